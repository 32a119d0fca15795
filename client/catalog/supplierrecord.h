// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/suppliercodec.h"
#include "common/protocol/supplierrecordfields.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <array>

// A yes/no field that may also be silent: 1 yes, -1 no, anything else not stated.
enum class TriState { NotStated, Yes, No };

// One supplier record (commands 1004 and 1086) as the windows read it, field numbers from
// SupplierField. The session owns the record's text; a reader keeps its own copy, so it stays
// valid when the session fetches the record again.
//
// Every accessor reads a missing field as empty, 0, false or not stated, so a record cut short
// (or an empty one, for a supplier no longer in the directory) shows as empty fields, never
// as a failure.
class SupplierRecord
{
public:
    SupplierRecord() = default;
    explicit SupplierRecord(QByteArray text);

    const QByteArray &bytes() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    // Field 0, the supplier's "TAVO #"; 0 for an empty record.
    int number() const;

    // The texts every view of a supplier shows.
    QString numberText() const { return text(SupplierField::Number); }
    QString companyName() const { return text(SupplierField::CompanyName); }
    QString lineName() const { return text(SupplierField::LineName); }

    QByteArray raw(int field) const;
    // The field as the window shows it, unchanged (Windows-1252 decoded).
    QString text(int field) const;
    int integer(int field) const;
    // A decimal number with '.'; 0 when the field is none.
    double amount(int field) const;
    // True only for the integer 1.
    bool flag(int field) const;
    TriState triState(int field) const;
    // The one-letter code of the field, compared as the whole field: '\0' unless the field is
    // exactly one character (so "YES" and " Y" are no 'Y'). Case is kept.
    char letter(int field) const;
    // "A+", "A", "B", "C" or "D" exactly; empty for anything else.
    QString grade(int field) const;
    // A month/day/year date; invalid when the field holds none.
    QDate date(int field) const;

    // A catalog year above 1994: the directory holds a current catalog of the supplier.
    bool HasCurrentCatalog() const;
    // The lists inside the record (fields 118 and 122).
    QList<SupplierTradeShow> tradeShows() const;
    QList<SupplierRepresentative> representatives() const;
    // The charge whose amount is in amountField and its price code in the next field, as
    // FormatChargeText writes it; empty when there is no charge.
    QString chargeText(int amountField) const;

private:
    QByteArray m_text;
};

// A charge pair of a record: " " + the amount in price format + " (" + its code + ")"
// (" 1,234.50 (C)"); empty when the amount is 0, empty or not a number.
QString FormatChargeText(QByteArrayView record, int amountField, int codeField);

// The amount fields of the record's charge pairs, in the order the Artwork tab lists them.
inline constexpr std::array<int, 6> SupplierChargeFields = {
    SupplierField::PmsCharge,    SupplierField::CopyChangeCharge, SupplierField::ArtChargeHour,
    SupplierField::ArtChargeJob, SupplierField::ProofCharge,      SupplierField::SpecSampleCharge,
};
