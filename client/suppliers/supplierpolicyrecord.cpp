// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierpolicyrecord.h"

#include "client/base/tabfields.h"
#include "common/win1252codec.h"

// Holds a supplier's policies as the undecoded tab-separated text and cuts a field out only when
// asked; text() then decodes it from Windows-1252, and an empty record belongs to no supplier.
SupplierPolicyRecord::SupplierPolicyRecord(QByteArray text)
    : m_text(std::move(text))
{ }

int SupplierPolicyRecord::number() const
{
    return GetTabFieldInt(m_text, SupplierPolicyField::Number);
}

bool SupplierPolicyRecord::belongsTo(int supplierNumber) const
{
    return !isEmpty() && number() == supplierNumber;
}

QString SupplierPolicyRecord::text(int field) const
{
    return Win1252Codec::toUnicode(GetTabField(m_text, field));
}
