// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The special offers (docs/protocol.md, commands 1026 and 1027) and the catalog index (1021),
// for the client and the stand-in.

// Command 1026: the supplier's TAVO number (0: every supplier) and two numbers a and b that
// narrow the list to one product's specials (0: not filtering), joined by tabs.
struct SpecialListRequest
{
    int supplierNumber = 0;
    int a = 0;
    int b = 0;

    bool operator==(const SpecialListRequest &) const = default;
};
QByteArray EncodeSpecialListRequest(const SpecialListRequest &request);
// Nothing unless there are exactly three decimal fields.
std::optional<SpecialListRequest> DecodeSpecialListRequest(QByteArrayView payload);

// The reply: int32 count N, then N int32 special numbers, newest first.
QByteArray EncodeSpecialListReply(const QList<qint32> &specials);
// Nothing when the count is negative or the reply holds fewer numbers than it announces.
std::optional<QList<qint32>> DecodeSpecialListReply(QByteArrayView reply);

// Command 1027: the payload is the 4-byte special number; the reply the special's tab text,
// empty when the special no longer exists. Its fields:
namespace SpecialField {
enum : int {
    Number = 0,
    SupplierNumber = 1,
    Title = 2,
    Categories = 3,
    Expires = 5,
    Description = 6,
    HasSheet = 7, // "Y" when a scanned special sheet exists
};
inline constexpr int Count = 8;
} // namespace SpecialField

// A special's record as the fields above carry it.
struct SpecialRecord
{
    qint32 number = 0;
    qint32 supplierNumber = 0;
    QByteArray title;
    QByteArray categories;
    QByteArray expires;
    QByteArray description;
    bool hasSheet = false;

    bool operator==(const SpecialRecord &) const = default;
};
// Tabs and zero bytes inside the texts become blanks.
QByteArray EncodeSpecialRecord(const SpecialRecord &special);
// Reads the reply body (up to its first zero byte); never past its end. A field the reply does
// not reach reads as empty (a number as 0), so the empty reply gives the empty record.
SpecialRecord DecodeSpecialRecord(QByteArrayView reply);

// Command 1021: the payload is the 4-byte supplier id; the reply the index lines, each followed
// by a tab, in the order to show; an empty reply: the supplier has provided no catalog.
// Characters 6 to 9 (counted from 1) of a line hold its page name, padded with blanks.
QByteArray EncodeCatalogIndexReply(const QList<QByteArray> &lines);
// The lines up to the first empty one (or the end).
QList<QByteArray> DecodeCatalogIndexReply(QByteArrayView reply);
// The page name of an index line: characters 6 to 9, blanks trimmed.
QByteArray CatalogIndexPageName(QByteArrayView line);
