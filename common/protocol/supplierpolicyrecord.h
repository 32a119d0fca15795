// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/supplierrecordfields.h"

#include <QByteArray>
#include <QString>

// A supplier's standard policies (command 1005), field numbers from SupplierPolicyField: the
// supplier's number, then texts. A missing field reads as empty.
class SupplierPolicyRecord
{
public:
    SupplierPolicyRecord() = default;
    explicit SupplierPolicyRecord(QByteArray text);

    const QByteArray &bytes() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    // Field 0, the supplier the policies belong to; 0 for an empty record.
    int number() const;
    // True when the record holds the policies of that supplier (an empty one belongs to none).
    bool belongsTo(int supplierNumber) const;
    // The field as the window shows it (Windows-1252 decoded).
    QString text(int field) const;

private:
    QByteArray m_text;
};
