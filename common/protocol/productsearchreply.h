// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The reply of the product search (Command::ProductSearch), one code for the stand-in that
// writes it and the client that reads it (docs/protocol.md):
//
//   int32 status, int32 count n, message and description as zero-terminated texts, then
//   n + 1 entries of 48 bytes; entry 0 is present and carries nothing.
//
// Integers and doubles are little-endian.

// One found product as the reply carries it.
struct SearchReplyEntry
{
    static constexpr int Size = 48;
    // The price of a product that has none.
    static constexpr double NoPrice = 9999999;

    qint32 ProductId = 0;
    qint32 SupplierId = 0;
    // NoPrice when the product has no price.
    double CatalogPrice = 0;
    double NetPrice = 0;
    qint32 CategoryId = 0;
    qint32 MinQuantity = 0;
    qint32 Popularity = 0;
    // Working days; 0 unknown (standard) or none (rush).
    qint16 StdProductionDays = 0;
    qint16 RushProductionDays = 0;
    // A price-code letter.
    char PriceCode = 0;
    qint8 Preference = 0;
    qint8 Verified = 0;

    bool operator==(const SearchReplyEntry &) const = default;
};

struct ProductSearchReply
{
    // ErrorStatus: the search was refused and message says why; WarningStatus: the message is
    // shown and the products follow; any other value: plain success.
    static constexpr qint32 ErrorStatus = -1;
    static constexpr qint32 WarningStatus = 0;

    qint32 status = 1;
    QByteArray message;
    QByteArray description;
    // The found products, 1 to n of the reply (its empty entry 0 is not kept).
    QList<SearchReplyEntry> entries;

    bool operator==(const ProductSearchReply &) const = default;
};

// The reply's bytes: the count is entries.size(), entry 0 is written as zero bytes. A zero
// byte inside the message or description would end it early, so it is written as a blank.
QByteArray EncodeProductSearchReply(qint32 status, const QByteArray &message,
                                    const QByteArray &description,
                                    const QList<SearchReplyEntry> &entries);
QByteArray EncodeProductSearchReply(const ProductSearchReply &reply);

// Reads a reply, never past its bytes and never allocating for more entries than the bytes
// hold. A reply with the error status is read up to its texts only (the rest is not looked
// at). nullopt, with *error saying what is wrong, when the texts lack their terminators, the
// count is negative, or fewer than count + 1 entries follow the texts; bytes after the last
// entry are ignored.
std::optional<ProductSearchReply> DecodeProductSearchReply(QByteArrayView bytes,
                                                           QString *error = nullptr);
