// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/tradeshowcodec.h"

#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <algorithm>

namespace {

// Each field followed by a tab, as a zero-terminated text.
class FieldWriter
{
public:
    FieldWriter &text(const QString &t)
    {
        // fieldBytes() has already blanked tabs inside the text, so the tab added next is the only
        // one and field positions stay fixed.
        m_out += TabRecord::fieldBytes(t);
        m_out += '\t';
        return *this;
    }
    FieldWriter &number(qint64 n)
    {
        m_out += QByteArray::number(n);
        m_out += '\t';
        return *this;
    }
    FieldWriter &flag(bool f) { return number(f ? 1 : 0); }
    QByteArray payload() const { return WireFrame::textPayload(m_out); }

private:
    QByteArray m_out;
};

// The entries a count announces, bounded by the fields present after the count field.
int boundedCount(const TabRecord &record, int countField, int fieldsPerEntry)
{
    // A missing or unreadable count reads as 0 and, like a negative one, yields no entries.
    const int count = record.integer(countField);
    if (count < 1)
        return 0;
    // The division rounds down, which leaves out an entry cut short: with the count in field 0,
    // four fields an entry and 10 fields in all, 9 / 4 gives 2, even if the count says 5.
    const int present = std::max(0, record.count() - countField - 1) / fieldsPerEntry;
    return std::min(count, present);
}

} // namespace

QByteArray EncodeShowSearchRequest(const ShowSearchRequest &r)
{
    // The writer is a temporary that lives to the end of this statement, so the chained references
    // stay valid until payload() has built the result. The order of the calls is the wire order
    // the decoder indexes.
    return FieldWriter()
        .text(r.startDate)
        .text(r.stopDate)
        .flag(r.small)
        .flag(r.medium)
        .flag(r.large)
        .text(r.radius)
        .text(r.zip)
        .text(r.search)
        .payload();
}

std::optional<ShowSearchRequest> DecodeShowSearchRequest(QByteArrayView payload)
{
    // Eight fields each followed by a tab: nine pieces, the last empty.
    const std::optional<QList<QByteArray>> f = TextFields::split(payload, 9);
    if (!f || !f->last().isEmpty())
        return std::nullopt;
    // A blank or "2" refuses the whole request here, whereas TabRecord::flag() in the replies
    // would quietly read it as false.
    const auto small = TextFields::strictFlag(f->at(2));
    const auto medium = TextFields::strictFlag(f->at(3));
    const auto large = TextFields::strictFlag(f->at(4));
    if (!small || !medium || !large)
        return std::nullopt;
    const auto text = [&](int n) { return Win1252Codec::toUnicode(f->at(n)); };
    return ShowSearchRequest {
        text(0), text(1), *small, *medium, *large, text(5), text(6), text(7)
    };
}

QByteArray EncodeShowSearchReply(const QList<ShowListEntry> &shows)
{
    FieldWriter w;
    w.number(shows.size());
    for (const ShowListEntry &s : shows)
        w.number(s.id).text(s.name).text(s.city).text(s.startDate);
    return w.payload();
}

QList<ShowListEntry> DecodeShowSearchReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    const int count = boundedCount(record, 0, 4);
    QList<ShowListEntry> shows;
    shows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Field 0 is the count, so the first show starts at field 1 and the second at 1 + 1 * 4 =
        // 5.
        const int at = 1 + i * 4;
        shows.append(
            { record.integer(at), record.text(at + 1), record.text(at + 2), record.text(at + 3) });
    }
    return shows;
}

QByteArray EncodeShowExhibitorsRequest(const ShowExhibitorsRequest &r)
{
    // join() puts no tab after the last field, unlike FieldWriter. The decoder relies on that: a
    // closing tab would make a fourth piece and fail its check for three.
    return TextFields::join({ QByteArray::number(r.showId), TabRecord::fieldBytes(r.search),
                              TabRecord::fieldBytes(r.groups) });
}

std::optional<ShowExhibitorsRequest> DecodeShowExhibitorsRequest(QByteArrayView payload)
{
    const std::optional<QList<QByteArray>> f = TextFields::split(payload, 3);
    if (!f)
        return std::nullopt;
    const std::optional<int> showId = TextFields::strictInt(f->at(0));
    if (!showId || *showId <= 0)
        return std::nullopt;
    return ShowExhibitorsRequest { *showId, Win1252Codec::toUnicode(f->at(1)),
                                   Win1252Codec::toUnicode(f->at(2)) };
}

QByteArray EncodeShowExhibitorsReply(const ShowExhibitorsReply &reply)
{
    FieldWriter w;
    // The information text comes before the count, so the count is field 1 here, not field 0 as in
    // the search reply. Line breaks in the HTML go out as blanks.
    w.text(reply.showInfo).number(reply.exhibitors.size());
    for (const ShowExhibitor &e : reply.exhibitors)
        w.number(e.exhibitorId).text(e.supplierNumber).text(e.name).text(e.booth).flag(e.visit);
    return w.payload();
}

ShowExhibitorsReply DecodeShowExhibitorsReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    ShowExhibitorsReply out;
    out.showInfo = record.text(0);
    // There is no failure result: a reply without a readable count gives an empty exhibitor list,
    // with whatever information text was present.
    const int count = boundedCount(record, 1, 5);
    out.exhibitors.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Two fields precede the entries and each takes five, so the second exhibitor starts at 2
        // + 1 * 5 = 7.
        const int at = 2 + i * 5;
        out.exhibitors.append({ record.integer(at), record.text(at + 1), record.text(at + 2),
                                record.text(at + 3), record.flag(at + 4) });
    }
    return out;
}

QByteArray EncodeWalkListRequest(qint32 showId)
{
    return WireFrame::textPayload(QByteArray::number(showId));
}

std::optional<qint32> DecodeWalkListRequest(QByteArrayView payload)
{
    // The temporary text lasts until strictInt() returns, and the result is a number rather than a
    // view into it.
    const std::optional<int> id = TextFields::strictInt(WireFrame::replyText(payload));
    if (!id || *id <= 0)
        return std::nullopt;
    return *id;
}

QByteArray EncodeWalkListReply(const WalkList &list)
{
    FieldWriter w;
    // field() gives an empty text for an index the head does not hold, so a short head still fills
    // fifteen fields and the count stays at field 15.
    for (int n = 0; n < WalkListHeadFields; ++n)
        w.text(list.field(n));
    w.number(list.stops.size());
    for (const WalkListStop &s : list.stops)
        w.text(s.booth).text(s.supplierNumber).text(s.supplier).text(s.line);
    return w.payload();
}

std::optional<WalkList> DecodeWalkListReply(QByteArrayView reply)
{
    const TabRecord record(reply);
    // integer() gives 0 both for a real zero and for text that is no number, so the raw field
    // decides between them: " 0 " is an empty list, "abc" is refused. A negative count passes here
    // and boundedCount() turns it into no stops.
    if (record.count() <= WalkListField::Count
        || (record.integer(WalkListField::Count) == 0
            && record.raw(WalkListField::Count).trimmed() != "0"))
        return std::nullopt;
    WalkList list;
    for (int n = 0; n < WalkListHeadFields; ++n)
        list.head.append(record.text(n));
    const int count = boundedCount(record, WalkListField::Count, 4);
    list.stops.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The first stop starts at field 16, right after the count, and the second at field 20.
        const int at = WalkListField::Count + 1 + i * 4;
        list.stops.append(
            { record.text(at), record.text(at + 1), record.text(at + 2), record.text(at + 3) });
    }
    return list;
}
