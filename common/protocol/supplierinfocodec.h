// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

// What the user writes about a supplier (docs/protocol.md): the private supplier information
// (1028), all of a supplier's products preferred or not (1065), a request for the supplier's
// order tracking (1075), a note to the supplier (1033) and a correction to the service (1018).
// Tabs and zero bytes inside a text would shift or cut the fields after it; the encoders drop
// them, line breaks stay.

// Command 1028: sixteen fields, each followed by a tab, as a zero-terminated text. Rule letters
// are "P", "L", "X" or "Q", empty for the standard prices.
struct MySupplierInfo
{
    QByteArray supplier; // the supplier number as text
    QByteArray contact;
    QByteArray contactPhone;
    QByteArray contactEmail;
    QByteArray note;
    int prefGroup = 0; // 0 none, 1 to 5
    QByteArray catalogOnHand;
    QByteArray catalogRule;
    QByteArray catalogAmount;
    QByteArray customerNumber;
    bool excluded = false;
    bool otherPricing = false;
    QByteArray netRule;
    QByteArray netAmount;
    QByteArray pricingNote;
    QByteArray pricingDetail;

    bool operator==(const MySupplierInfo &) const = default;
};
inline constexpr int MySupplierInfoFieldCount = 16;
QByteArray EncodeMySupplierInfo(const MySupplierInfo &info);
// Nothing unless the text holds the sixteen fields and a number in the group's place.
std::optional<MySupplierInfo> DecodeMySupplierInfo(QByteArrayView payload);

// The reply of 1028 and of 1033: saved or accepted, and a text for the user that may be empty.
// 1028 says "OK" in field 0, 1033 the flag "1"; anything else is a refusal.
struct MessageReply
{
    bool ok = false;
    QByteArray message;

    bool operator==(const MessageReply &) const = default;
};
QByteArray EncodeSaveReply(const MessageReply &reply);
MessageReply DecodeSaveReply(QByteArrayView reply);
QByteArray EncodeNoteReply(const MessageReply &reply);
MessageReply DecodeNoteReply(QByteArrayView reply);

// Command 1065: supplier number, tab, "0" (all products preferred) or "1" (not preferred),
// zero-terminated, no trailing tab.
struct ProductsPreferredRequest
{
    qint32 supplierId = 0;
    bool notPreferred = false;

    bool operator==(const ProductsPreferredRequest &) const = default;
};
QByteArray EncodeProductsPreferredRequest(const ProductsPreferredRequest &request);
std::optional<ProductsPreferredRequest> DecodeProductsPreferredRequest(QByteArrayView payload);

// Command 1075: the supplier number as a zero-terminated decimal text.
QByteArray EncodeOrderTrackingRequest(qint32 supplierId);
std::optional<qint32> DecodeOrderTrackingRequest(QByteArrayView payload);

// Command 1033: six fields separated by tabs, none after the last, zero-terminated.
struct SupplierNote
{
    qint32 supplierId = 0;
    QByteArray supplierName;
    QByteArray supplierEmail;
    QByteArray subject;
    QByteArray message; // line breaks as CR LF
    bool notOnIM = false;

    bool operator==(const SupplierNote &) const = default;
};
QByteArray EncodeSupplierNote(const SupplierNote &note);
std::optional<SupplierNote> DecodeSupplierNote(QByteArrayView payload);

// Command 1018: supplier number, tab, then "Re: " + subject + CR LF CR LF when there is a
// subject, then the message; zero-terminated. The reply is the success byte.
struct SupplierCorrection
{
    qint32 supplierId = 0;
    QByteArray text; // the subject line and the message as sent

    bool operator==(const SupplierCorrection &) const = default;
};
QByteArray EncodeSupplierCorrection(qint32 supplierId, const QByteArray &subject,
                                    const QByteArray &message);
std::optional<SupplierCorrection> DecodeSupplierCorrection(QByteArrayView payload);
