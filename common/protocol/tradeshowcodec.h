// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The trade-show planner's requests and replies (docs/protocol.md: commands 1090, 1091, 1093;
// the visit mark 1092 is in suppliercodec.h), for the client and the stand-in. Texts travel as
// Windows-1252 fields each followed by a tab; a tab, line break or zero byte inside a text
// would shift the fields after it and becomes a blank. A count in a reply never reaches past
// the entries actually present.

// Command 1090: start date, stop date ("mm/dd/yy"), the small, medium and large flags, radius,
// zip (both empty unless the search is bounded by distance) and the search text, each followed
// by a tab.
struct ShowSearchRequest
{
    QString startDate;
    QString stopDate;
    bool small = true; // fewer than 100 booths
    bool medium = true; // 100 to 500
    bool large = true; // more than 500
    QString radius;
    QString zip;
    QString search;

    bool operator==(const ShowSearchRequest &) const = default;
};
QByteArray EncodeShowSearchRequest(const ShowSearchRequest &request);
// Nothing unless the text holds the eight fields and the flags read 0 or 1.
std::optional<ShowSearchRequest> DecodeShowSearchRequest(QByteArrayView payload);

// The reply: count, then id, name, city, start date a show.
struct ShowListEntry
{
    qint32 id = 0;
    QString name;
    QString city;
    QString startDate;

    bool operator==(const ShowListEntry &) const = default;
};
QByteArray EncodeShowSearchReply(const QList<ShowListEntry> &shows);
// At most as many shows as the count says and the fields hold; a show cut short is not read.
QList<ShowListEntry> DecodeShowSearchReply(QByteArrayView reply);

// Command 1091: show id, tab, search text, tab, group selection (no trailing tab).
struct ShowExhibitorsRequest
{
    qint32 showId = 0;
    QString search;
    QString groups; // a preference group selection; empty: all suppliers

    bool operator==(const ShowExhibitorsRequest &) const = default;
};
QByteArray EncodeShowExhibitorsRequest(const ShowExhibitorsRequest &request);
// Nothing unless the text holds the three fields and a positive show id.
std::optional<ShowExhibitorsRequest> DecodeShowExhibitorsRequest(QByteArrayView payload);

// The reply: the show's information as simple HTML, count, then exhibitor id, supplier number
// (TAVO #), supplier name, booth number and visit flag an exhibitor.
struct ShowExhibitor
{
    qint32 exhibitorId = 0;
    QString supplierNumber;
    QString name;
    QString booth;
    bool visit = false;

    bool operator==(const ShowExhibitor &) const = default;
};
struct ShowExhibitorsReply
{
    QString showInfo;
    QList<ShowExhibitor> exhibitors;

    bool operator==(const ShowExhibitorsReply &) const = default;
};
QByteArray EncodeShowExhibitorsReply(const ShowExhibitorsReply &reply);
ShowExhibitorsReply DecodeShowExhibitorsReply(QByteArrayView reply);

// Command 1093: the show id as a zero-terminated decimal text.
QByteArray EncodeWalkListRequest(qint32 showId);
std::optional<qint32> DecodeWalkListRequest(QByteArrayView payload);

// The reply: fifteen fields about the show, the number of exhibitors to visit (field 15), then
// booth, TAVO #, supplier and line name a stop.
namespace WalkListField {
enum : int {
    ShowName = 0,
    Venue = 1,
    FirstDay = 2,
    LastDay = 3,
    ExhibitsOpen = 4,
    ExhibitsClose = 5,
    Address = 6,
    City = 7,
    State = 8,
    Zip = 9,
    Address2 = 10,
    Phone = 11,
    Fax = 12,
    Email = 13,
    Web = 14,
    Count = 15,
};
}
inline constexpr int WalkListHeadFields = 15;
struct WalkListStop
{
    QString booth;
    QString supplierNumber;
    QString supplier;
    QString line;

    bool operator==(const WalkListStop &) const = default;
};
struct WalkList
{
    QList<QString> head; // WalkListHeadFields texts, WalkListField order
    QList<WalkListStop> stops;

    QString field(int n) const { return n >= 0 && n < head.size() ? head.at(n) : QString(); }
    bool operator==(const WalkList &) const = default;
};
QByteArray EncodeWalkListReply(const WalkList &list);
// Nothing when the reply does not reach its count field or the count is not a number; else
// at most as many stops as the count says and the fields hold.
std::optional<WalkList> DecodeWalkListReply(QByteArrayView reply);
