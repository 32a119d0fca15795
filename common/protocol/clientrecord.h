// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/clientrecordfields.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One of a client's two addresses.
struct ClientPostalAddress
{
    QString address;
    QString address2;
    QString city;
    QString state;
    QString zip;
    QString country;

    bool operator==(const ClientPostalAddress &) const = default;
};

// One client record (the reply of 1035, the address book picker's choice) as the windows, the
// publisher and the reports read it: one named accessor per field, so no caller counts fields.
// The reader keeps its own (implicitly shared) copy of the bytes.
//
// Texts are decoded from Windows-1252. The record ends at a zero byte; a missing field, a
// record cut short and an empty record read as empty, 0 or false, never as a failure, and no
// accessor looks past the bytes.
class ClientRecord
{
public:
    ClientRecord() = default;
    explicit ClientRecord(QByteArray text);
    // The record of a client with these save values (fields 3 onward), as the server sends it.
    static ClientRecord fromValues(qint32 clientId, const QByteArray &owner,
                                   const QList<QByteArray> &values);

    const QByteArray &bytes() const { return m_text; }
    bool isEmpty() const { return m_fields.isEmpty(); }

    // 0 when field 0 is not a number: a client not stored yet.
    int id() const;
    QString owner() const { return text(ClientField::Owner); }
    QString fileAs() const { return text(ClientField::FileAs); }
    QString name() const { return text(ClientField::Name); }
    QString title() const { return text(ClientField::Title); }
    QString company() const { return text(ClientField::Company); }
    QString email() const { return text(ClientField::Email); }
    QString web() const { return text(ClientField::Web); }
    QString im() const { return text(ClientField::Im); }
    QString accountNumber() const { return text(ClientField::AccountNumber); }
    QString bizPhone() const { return text(ClientField::BizPhone); }
    QString bizFax() const { return text(ClientField::BizFax); }
    QString mobile() const { return text(ClientField::Mobile); }
    QString home() const { return text(ClientField::Home); }
    ClientPostalAddress mailingAddress() const { return address(ClientField::MailAddress); }
    ClientPostalAddress shippingAddress() const { return address(ClientField::ShipAddress); }
    QString memo() const { return text(ClientField::Memo); }
    // Only the integer 1 marks the client private.
    bool isPrivate() const;
    // The price adjustment; the client has one of its own only when its description is there.
    QString pricingText() const { return text(ClientField::PricingText); }
    bool hasPriceAdjustment() const { return !raw(ClientField::PricingText).isEmpty(); }
    int adjustType() const;
    QString adjustPercent() const { return text(ClientField::AdjustPercent); }
    QString adjustFixed() const { return text(ClientField::AdjustFixed); }
    QString adjustColumns() const { return text(ClientField::AdjustColumns); }
    QString taxRate() const { return text(ClientField::TaxRate); }

    // The values a save sends (fields 3 to 34) as the record holds them; a field the record
    // does not reach is empty.
    QList<QByteArray> values() const;

    // A field's own bytes (copied as they are into a presentation's address block), and its
    // text, for the editor that shows every field in a control of its own.
    QByteArray raw(int field) const;
    QString text(int field) const;

private:
    ClientPostalAddress address(int first) const;

    QByteArray m_text;
    QList<QByteArray> m_fields;
};
