// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The parts of the supplier records that are lists, and the supplier window's streams and
// requests (docs/protocol.md: fields 118 and 122 of the supplier record, commands 1077, 1081
// and 1092), for the client and the stand-in. Field numbers: supplierrecordfields.h.

// Field 118: the number of shows, then six "~" entries a show: id, name, start date, one entry
// the client does not read, booth, visit ("1": the user plans to visit).
struct SupplierTradeShow
{
    qint32 id = 0;
    QByteArray name;
    QByteArray startDate;
    QByteArray booth;
    bool visit = false;

    bool operator==(const SupplierTradeShow &) const = default;
};
// "~" inside a text would shift every later entry; it is dropped, as are tabs.
QByteArray EncodeSupplierTradeShows(const QList<SupplierTradeShow> &shows);
// At most as many shows as the count says and the entries hold: a count that is not a number,
// or below 1, gives none; a show cut short by the end of the field is not read.
QList<SupplierTradeShow> DecodeSupplierTradeShows(QByteArrayView field);

// Field 122: "~" triples id, company, contact name; the list ends at the first id that is
// missing, not a number, 0 or negative.
struct SupplierRepresentative
{
    qint32 id = 0;
    QByteArray company;
    QByteArray contact;

    bool operator==(const SupplierRepresentative &) const = default;
};
QByteArray EncodeSupplierRepresentatives(const QList<SupplierRepresentative> &reps);
QList<SupplierRepresentative> DecodeSupplierRepresentatives(QByteArrayView field);

// Command 1077: the media resources of a supplier. The reply is int32 count, then per item an
// int32-length-prefixed text (title, media id, description, file type, tab-separated, with its
// zero byte) and an int32-length-prefixed JPEG thumbnail (length below 1: none).
struct MediaItem
{
    QByteArray title;
    qint32 mediaId = 0;
    QByteArray description;
    QByteArray fileType; // the file name's extension without the dot
    QByteArray thumbnail; // JPEG; empty: none

    bool operator==(const MediaItem &) const = default;
};
namespace MediaItemField {
enum : int { Title = 0, MediaId = 1, Description = 2, FileType = 3 };
}
QByteArray EncodeMediaListReply(const QList<MediaItem> &items);
struct MediaListReply
{
    QList<MediaItem> items; // every item read whole, in order
    bool complete = false; // false: the reply ended inside the items its count announced
};
// Reads never past the reply's end: an item whose text or picture runs past it is not taken,
// nor any after it. A count below 1 gives no items.
MediaListReply DecodeMediaListReply(QByteArrayView reply);

// Command 1081: the supplier number in decimal as a zero-terminated text; the reply a file
// (the PDF catalog). Nothing unless the text is a positive decimal number.
QByteArray EncodeCatalogPdfRequest(qint32 supplierNumber);
std::optional<qint32> DecodeCatalogPdfRequest(QByteArrayView payload);

// Command 1092: a visit mark. From a supplier's show list (no exhibitor id known):
// "0", visit, supplier number, show id, each followed by a tab; from the trade-show planner:
// exhibitor id, visit, each followed by a tab. The reply is a StatusReply (optionscodec.h).
struct ShowVisitRequest
{
    qint32 exhibitorId = 0; // 0: by supplier and show
    bool visit = false;
    qint32 supplierNumber = 0;
    qint32 showId = 0;

    bool operator==(const ShowVisitRequest &) const = default;
};
QByteArray EncodeShowVisitRequest(const ShowVisitRequest &request);
// Nothing unless the fields are decimal numbers, the visit 0 or 1, and a request without an
// exhibitor id names a supplier and a show.
std::optional<ShowVisitRequest> DecodeShowVisitRequest(QByteArrayView payload);
