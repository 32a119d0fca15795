// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/supplierpolicyrecord.h"

#include "common/protocol/tabrecord.h"

SupplierPolicyRecord::SupplierPolicyRecord(QByteArray text)
    : m_text(std::move(text))
{ }

int SupplierPolicyRecord::number() const
{
    return TabRecord(m_text).integer(SupplierPolicyField::Number);
}

// The empty check is needed because number() gives 0 for an empty record, which would otherwise
// match a supplierNumber of 0.
bool SupplierPolicyRecord::belongsTo(int supplierNumber) const
{
    return !isEmpty() && number() == supplierNumber;
}

// Splits the stored text again on each call.
QString SupplierPolicyRecord::text(int field) const
{
    return TabRecord(m_text).text(field);
}
