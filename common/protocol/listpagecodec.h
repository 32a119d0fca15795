// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// Command 1002, a page of the match list (docs/protocol.md), for the client and the stand-in.
//
// Request, little-endian: int32 count = n + the ListPageOption sum, then m int32 product ids
// (the cells being refilled, in cell order; the first n are valid, the rest 0).
// Reply: per requested product, in request order, its ListPageEntry text with a zero byte,
// int32 picture size s, then s bytes of JPEG when s > 0.

// The hundreds added to the count of ids.
namespace ListPageOption {
enum : int {
    Pictures = 100, // thumbnails wanted
    Tiles = 200, // a tile view
    SideBySide = 400,
    HighRes = 800, // high-resolution thumbnails
    CompanyNames = 1600, // field 4 carries the company name instead of the line name
};
}

// The fields of a ListPageEntry text.
namespace ListPageField {
enum : int {
    CatalogPage = 0,
    ItemNumber = 1, // empty: the product cannot be opened
    Name = 2,
    Keywords = 3,
    LineName = 4, // or the company name under ListPageOption::CompanyNames
    Flags = 5, // any of 'N' new, 'S' special, 'P' popular, 'V' verified, 'Q' no catalog picture
    ProductionDays = 6,
    UpperProductionDays = 7,
};
}

struct ListPageRequest
{
    // The valid ids (n = validCount) and the options; ids holds m slots, the unused ones 0.
    int validCount = 0;
    int options = 0;
    QList<qint32> ids;

    int count() const { return validCount + options; }
    // Whether the options hold option (a ListPageOption). The hundreds overlap as bits of the
    // count (800 & 100 is not 0), so they are tested in hundreds.
    bool has(int option) const { return ((options / 100) & (option / 100)) != 0; }
    bool operator==(const ListPageRequest &) const = default;
};

// 4 x (m + 1) bytes.
QByteArray EncodeListPageRequest(const ListPageRequest &request);
// Nothing unless the payload is a whole number of int32 (at least the count), n lies within
// 0..99 and within the slots that follow, and the options are sums of ListPageOption values.
std::optional<ListPageRequest> DecodeListPageRequest(QByteArrayView payload);

struct ListPageItem
{
    QByteArray text; // the ListPageEntry, without its zero byte
    QByteArray jpeg; // empty: no picture

    bool operator==(const ListPageItem &) const = default;
};

// A text's zero bytes would end it early on the wire: they are dropped.
QByteArray EncodeListPageReply(const QList<ListPageItem> &items);

// Reads n items from the reply, never past its end. A picture size of 0 or less gives an
// empty picture. Nothing, with error set, when the reply ends inside an item (a missing zero
// byte, a short size or a picture longer than what is left) or has bytes left after the last.
std::optional<QList<ListPageItem>> DecodeListPageReply(QByteArrayView reply, int n,
                                                       QString *error = nullptr);
