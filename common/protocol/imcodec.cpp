// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/imcodec.h"

#include "common/protocol/textfields.h"

#include <limits>

namespace im {

namespace {

// Cuts the text at its first zero byte, or takes it whole when there is none. The result is a view
// into the caller's buffer, so it must not outlive that buffer.
QByteArrayView untilZero(QByteArrayView text)
{
    const qsizetype zero = text.indexOf('\0');
    return zero < 0 ? text : text.first(zero);
}

// The fields of text split at sep, at most limit (the rest is not split further).
QList<QByteArray> splitAt(QByteArrayView text, char sep, qsizetype limit)
{
    // A field always ends at its separator, the last one too: "a,b,c" split at commas with limit 2
    // gives "a" and "b", and "c" is in no field. Decoders therefore ask for one field more than
    // they read or exactly what they read, with the same result. Empty text gives one empty field,
    // a separator at the end gives a last empty field, and a limit of 0 gives an empty list.
    QList<QByteArray> fields;
    qsizetype start = 0;
    while (fields.size() < limit) {
        const qsizetype at = text.indexOf(sep, start);
        if (at < 0) {
            fields.append(text.sliced(start).toByteArray());
            break;
        }
        fields.append(text.sliced(start, at - start).toByteArray());
        start = at + 1;
    }
    return fields;
}

// A field the text does not have reads as empty. This lets the reply decoders accept short
// replies: the missing numbers become 0, the flags false and the texts empty.
QByteArray fieldAt(const QList<QByteArray> &fields, qsizetype n)
{
    return n < fields.size() ? fields.at(n) : QByteArray();
}

// A number as the client's tab-field reader takes it: leading digits with an optional '-',
// 0 when there are none.
int lenientInt(QByteArrayView field)
{
    // Leading spaces and a '+' are passed over as well, and reading stops at the first character
    // that is not a digit: " +7" gives 7 and "12abc" gives 12.
    qsizetype i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    qint64 value = 0;
    for (int digits = 0; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, ++digits) {
        // An eleventh digit makes the whole number 0, which also keeps the sum far inside 64 bits.
        // Leading zeros count as digits here.
        if (digits >= 10)
            return 0;
        value = value * 10 + (field[i] - '0');
    }
    // The limit is tested before the sign is applied, so -2147483648 gives 0 here, while strictId
    // accepts it.
    if (value > std::numeric_limits<int>::max())
        return 0;
    return negative ? int(-value) : int(value);
}

// An id in a payload the client writes: the whole field a decimal int, as the replies that
// give ids (read with lenientInt) may hold any of them, ten digits too.
std::optional<int> strictId(QByteArrayView field)
{
    const QByteArrayView digits = field.startsWith('-') ? field.sliced(1) : field;
    // Ten digits cover the whole range of int, and a value of that length cannot overflow the
    // 64-bit sum below.
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // The sign goes on before the range check, so the lowest int, -2147483648, passes and
    // 2147483648 does not.
    if (field.startsWith('-'))
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// Any number but 0 is true, so "2" and "-1" count as set. Empty or non-numeric text counts as not
// set.
bool flagField(QByteArrayView field)
{
    return lenientInt(field) != 0;
}

// Removes each listed character and puts nothing in its place: "a~b" without "~" is "ab". The list
// is a C string, so a zero byte cannot be one of the characters.
QByteArray without(QByteArray text, const char *chars)
{
    for (const char *c = chars; *c; ++c)
        text.replace(*c, QByteArray());
    return text;
}

QByteArray number(int value)
{
    return QByteArray::number(value);
}

// Fields joined by tabs with the zero byte; each field loses tabs and zero bytes.
QByteArray joinFields(const QList<QByteArray> &fields)
{
    // The fields are cleaned before they are joined, since a tab left inside one would shift all
    // the later fields for the decoder.
    QList<QByteArray> clean;
    clean.reserve(fields.size());
    for (const QByteArray &f : fields)
        clean.append(TextFields::noTabs(f));
    return TextFields::join(clean);
}

} // namespace

// DecodeIMMessage refuses a code that has no case here, so a new event needs its case as well as
// its enum value.
bool IsIMEvent(int code)
{
    switch (IMEvent(code)) {
    case IMEvent::PartyJoined:
    case IMEvent::PartyLeft:
    case IMEvent::Invitation:
    case IMEvent::InvitationRevoked:
    case IMEvent::Typing:
    case IMEvent::ChatMessage:
    case IMEvent::SearchShared:
    case IMEvent::PartyNotice:
        return true;
    }
    return false;
}

// A shared search has its criteria in field4, which moves its colour to field5. An empty field
// gives colour 0.
int IMMessage::colour() const
{
    return lenientInt(event == IMEvent::SearchShared ? field5 : field4);
}

// Only the number 1 means typing; unlike flagField, other non-zero numbers do not count.
bool IMMessage::typing() const
{
    return lenientInt(field4) == 1;
}

QByteArray IMMessage::text() const
{
    return field5;
}

QByteArray IMMessage::criteriaLine() const
{
    return PipesToTabs(field4);
}

// Refuses a body that is too long or has an unknown event code. Anything else decodes, with
// missing fields read as 0 or empty. The length is tested first, so an oversized body is never
// split.
std::optional<IMMessage> DecodeIMMessage(QByteArrayView body)
{
    if (body.size() > kMaxIMMessageBytes)
        return std::nullopt;
    const QList<QByteArray> f = splitAt(untilZero(body), '\t', 6);
    const int code = lenientInt(fieldAt(f, 0));
    if (!IsIMEvent(code))
        return std::nullopt;
    IMMessage m;
    m.event = IMEvent(code);
    m.conferenceId = lenientInt(fieldAt(f, 1));
    m.loginId = fieldAt(f, 2);
    m.name = fieldAt(f, 3);
    m.field4 = fieldAt(f, 4);
    // A text field may hold further tabs only if a peer broke the rules; keep what reads.
    m.field5 = fieldAt(f, 5);
    if (const qsizetype tab = m.field5.indexOf('\t'); tab >= 0)
        m.field5.truncate(tab);
    return m;
}

QByteArray EncodeIMMessage(const IMMessage &m)
{
    // The order here is the one DecodeIMMessage reads by position. All five tabs are written even
    // when fields are empty, and unlike the joinFields payloads the body gets no zero byte at its
    // end.
    QByteArray body = number(int(m.event)) + '\t' + number(m.conferenceId) + '\t'
        + TextFields::noTabs(m.loginId) + '\t' + TextFields::noTabs(m.name) + '\t'
        + TextFields::noTabs(m.field4) + '\t' + TextFields::noTabs(m.field5);
    return body;
}

IMMessage PartyJoinedEvent(int conferenceId, const QByteArray &loginId, const QByteArray &name,
                           int colour)
{
    return { IMEvent::PartyJoined, conferenceId, loginId, name, number(colour), {} };
}

IMMessage PartyLeftEvent(int conferenceId, const QByteArray &loginId, const QByteArray &name)
{
    return { IMEvent::PartyLeft, conferenceId, loginId, name, {}, {} };
}

// The login and name are those of the inviter; the invited login goes in field4.
IMMessage InvitationEvent(int conferenceId, const QByteArray &inviterLogin,
                          const QByteArray &inviterName, const QByteArray &inviteeLogin)
{
    return { IMEvent::Invitation, conferenceId, inviterLogin, inviterName, inviteeLogin, {} };
}

IMMessage InvitationRevokedEvent(int conferenceId, const QByteArray &loginId,
                                 const QByteArray &name)
{
    return { IMEvent::InvitationRevoked, conferenceId, loginId, name, {}, {} };
}

// IMMessage::typing reads this "1" or "0" back from field4.
IMMessage TypingEvent(int conferenceId, const QByteArray &loginId, const QByteArray &name,
                      bool typing)
{
    return { IMEvent::Typing, conferenceId, loginId, name, typing ? "1" : "0", {} };
}

IMMessage ChatMessageEvent(int conferenceId, const QByteArray &loginId, const QByteArray &name,
                           int colour, const QByteArray &text)
{
    return { IMEvent::ChatMessage, conferenceId, loginId, name, number(colour), text };
}

// The tabs of the criteria line become bars before the message is built, because EncodeIMMessage
// passes field4 through noTabs and the column breaks would be lost. IMMessage::criteriaLine turns
// them back.
IMMessage SearchSharedEvent(int conferenceId, const QByteArray &loginId, const QByteArray &name,
                            const QByteArray &criteriaLine, int colour)
{
    return { IMEvent::SearchShared, conferenceId, loginId, name, TabsToPipes(criteriaLine),
             number(colour) };
}

// The "0" fills the place a chat message uses for its colour, so that the text stays in field5,
// where IMMessage::text looks for it.
IMMessage PartyNoticeEvent(int conferenceId, const QByteArray &loginId, const QByteArray &name,
                           const QByteArray &text)
{
    return { IMEvent::PartyNotice, conferenceId, loginId, name, "0", text };
}

// PipesToTabs undoes this only for text that had no bars: a bar already in the text comes back as
// a tab.
QByteArray TabsToPipes(QByteArray text)
{
    return text.replace('\t', '|');
}

QByteArray PipesToTabs(QByteArray text)
{
    return text.replace('|', '\t');
}

QByteArray TildesToTabs(QByteArray text)
{
    return text.replace('~', '\t');
}

FlagReply DecodeFlagReply(QByteArrayView reply)
{
    const QList<QByteArray> f = splitAt(untilZero(reply), '\t', 2 + kMaxExtraFields);
    FlagReply r;
    r.flag = flagField(fieldAt(f, 0));
    r.message = fieldAt(f, 1);
    // Empty extra fields are kept, so the position in extra is the field number minus 2. Fields
    // past kMaxExtraFields are dropped.
    for (qsizetype i = 2; i < f.size(); ++i)
        r.extra.append(f.at(i));
    if (!r.extra.isEmpty()) {
        // The last field keeps nothing past a further tab.
        QByteArray &last = r.extra.last();
        if (const qsizetype tab = last.indexOf('\t'); tab >= 0)
            last.truncate(tab);
    }
    return r;
}

QByteArray EncodeFlagReply(bool flag, const QByteArray &message, const QList<QByteArray> &extra)
{
    QList<QByteArray> fields { flag ? "1" : "0", message };
    fields.append(extra);
    return joinFields(fields);
}

ResolveReply DecodeResolveReply(QByteArrayView reply)
{
    const QList<QByteArray> f = splitAt(untilZero(reply), '\t', 4);
    ResolveReply r;
    // The count is taken as sent and is not compared with the candidates read below, so the two
    // can differ. Code that walks the candidates must use the list's own size.
    r.count = lenientInt(fieldAt(f, 0));
    r.message = fieldAt(f, 1);
    const QList<QByteArray> parts = splitAt(fieldAt(f, 2), '~', 3 * kMaxCandidates);
    // Three parts make a candidate, and an incomplete group at the end is dropped: seven parts
    // give two candidates.
    for (qsizetype i = 0; i + 2 < parts.size() && r.candidates.size() < kMaxCandidates; i += 3)
        r.candidates.append({ parts.at(i), parts.at(i + 1), parts.at(i + 2) });
    return r;
}

QByteArray EncodeResolveReply(const QByteArray &message, const QList<CallCandidate> &candidates)
{
    QByteArrayList parts;
    for (const CallCandidate &c : candidates) {
        // With the tildes removed each candidate fills exactly three parts, which is what
        // DecodeResolveReply counts on.
        parts.append(without(c.key, "~"));
        parts.append(without(c.label, "~"));
        parts.append(without(c.route, "~"));
    }
    return joinFields({ number(int(candidates.size())), message, parts.join('~') });
}

QByteArray EncodePlaceCall(const PlaceCallRequest &request)
{
    return joinFields({ request.target, request.label, request.route, request.key });
}

std::optional<PlaceCallRequest> DecodePlaceCall(QByteArrayView payload)
{
    const QList<QByteArray> f = splitAt(untilZero(payload), '\t', 5);
    // All four fields must be there, though each may be empty. This check also guards the f.at
    // calls below.
    if (f.size() < 4)
        return std::nullopt;
    return PlaceCallRequest { f.at(0), f.at(1), f.at(2), f.at(3) };
}

QList<ContactRecord> DecodeContactList(QByteArrayView reply)
{
    QList<ContactRecord> records;
    const QByteArrayView text = untilZero(reply);
    // Walked field by field without splitting the whole text first.
    qsizetype pos = 0;
    // Returns the next tab field and moves past its tab. At the last field pos becomes size + 1,
    // which ends both this reader and the loop below; pos equal to the size still stands for one
    // empty field after a final tab.
    const auto next = [&]() -> QByteArray {
        if (pos > text.size())
            return {};
        qsizetype tab = text.indexOf('\t', pos);
        if (tab < 0)
            tab = text.size();
        QByteArray field = text.sliced(pos, tab - pos).toByteArray();
        pos = tab + 1;
        return field;
    };
    while (records.size() < kMaxContactRecords && pos <= text.size()) {
        const QByteArray first = next();
        // An empty first field ends the list, as happens after a final tab.
        if (first.isEmpty())
            break;
        ContactRecord r;
        // The record length depends on the first field: a group "F" has three fields and a person
        // five. Nothing else marks where a record starts, so the calls to next must stay in wire
        // order, one for each field. A record cut short is still added, with its missing fields 0
        // or empty.
        if (first == "F") {
            r.isGroup = true;
            r.id = lenientInt(next());
            r.name = next();
        } else {
            r.kind = first;
            r.id = lenientInt(next());
            r.loginId = next();
            r.name = next();
            r.online = lenientInt(next()) == 1;
        }
        records.append(std::move(r));
    }
    return records;
}

QByteArray EncodeContactList(const QList<ContactRecord> &records)
{
    QList<QByteArray> fields;
    for (const ContactRecord &r : records) {
        if (r.isGroup) {
            fields << "F" << number(r.id) << r.name;
        } else {
            // An empty kind would end the list for DecodeContactList, and "F" would make it read
            // the person as a group and lose its place. Both are written as "P".
            const QByteArray kind = r.kind.isEmpty() || r.kind == "F" ? QByteArray("P") : r.kind;
            fields << kind << number(r.id) << r.loginId << r.name << (r.online ? "1" : "0");
        }
    }
    return joinFields(fields);
}

JoinReply DecodeJoinReply(QByteArrayView reply)
{
    const QList<QByteArray> f = splitAt(untilZero(reply), '\t', 5);
    JoinReply r;
    r.flag = flagField(fieldAt(f, 0));
    r.message = fieldAt(f, 1);
    r.online = lenientInt(fieldAt(f, 2));
    const QList<QByteArray> parts = splitAt(fieldAt(f, 3), '~', 3 * kMaxParties);
    // Unlike the candidates of a resolve reply, an incomplete last party is kept: a login alone
    // gives an empty name and colour 0. An empty login ends the list.
    for (qsizetype i = 0; i < parts.size() && r.parties.size() < kMaxParties; i += 3) {
        if (parts.at(i).isEmpty())
            break;
        r.parties.append({ parts.at(i), fieldAt(parts, i + 1), lenientInt(fieldAt(parts, i + 2)) });
    }
    return r;
}

QByteArray EncodeJoinReply(const JoinReply &reply)
{
    QByteArrayList parts;
    for (const IMParty &p : reply.parties) {
        parts.append(without(p.loginId, "~"));
        parts.append(without(p.name, "~"));
        parts.append(number(p.colour));
    }
    return joinFields({ reply.flag ? "1" : "0", reply.message, number(reply.online),
                        parts.join('~') });
}

CallGroupList DecodeCallGroups(QByteArrayView reply)
{
    const QList<QByteArray> f = splitAt(untilZero(reply), '\t', 4);
    CallGroupList list;
    // The count comes from the peer, so it is bounded before it sizes the split and the loop. A
    // negative one becomes 0 and gives no groups.
    const int count = qBound(0, lenientInt(fieldAt(f, 0)), kMaxCallGroups);
    const QList<QByteArray> parts = splitAt(fieldAt(f, 1), '~', 5 * qsizetype(count));
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 5 * qsizetype(i);
        // The count may promise more groups than the text has: with a count of 3 and five parts,
        // only the first group is read.
        if (at >= parts.size())
            break;
        CallGroup g;
        g.id = lenientInt(parts.at(at));
        g.name = fieldAt(parts, at + 1);
        g.members = fieldAt(parts, at + 2);
        g.tryAnyone = flagField(fieldAt(parts, at + 3));
        g.schedule = fieldAt(parts, at + 4);
        // The last group's schedule keeps nothing a later "~" would have split off.
        if (const qsizetype tilde = g.schedule.indexOf('~'); tilde >= 0)
            g.schedule.truncate(tilde);
        list.groups.append(std::move(g));
    }
    // The selectable members are a comma list in the third field, and the first empty name ends
    // it.
    for (const QByteArray &m : splitAt(fieldAt(f, 2), ',', kMaxSelectableMembers)) {
        if (m.isEmpty())
            break;
        list.members.append(m);
    }
    return list;
}

QByteArray EncodeCallGroups(const CallGroupList &list)
{
    QByteArrayList parts;
    // The same capped count limits the loop and is written as the first field, so the number sent
    // matches the groups sent.
    const qsizetype count = qMin<qsizetype>(list.groups.size(), kMaxCallGroups);
    for (qsizetype i = 0; i < count; ++i) {
        const CallGroup &g = list.groups.at(i);
        // A schedule keeps its bars and commas, which DecodeSchedule needs; only the tilde, which
        // separates the parts of this list, is taken out.
        parts << number(g.id) << WithoutListMarks(g.name) << without(g.members, "~")
              << (g.tryAnyone ? "1" : "0") << without(g.schedule, "~");
    }
    QByteArrayList members;
    for (const QByteArray &m : list.members)
        members.append(without(m, ",~"));
    return joinFields({ number(int(count)), parts.join('~'), members.join(',') });
}

QByteArray EncodeSaveCallGroup(const CallGroup &group)
{
    // These fields do not go through joinFields, so their tabs are removed here. A tab left in
    // would end the field early in DecodeSaveCallGroup.
    return TextFields::joinList({ number(group.id), WithoutListMarks(group.name),
                                  without(group.members, "~\t"), group.tryAnyone ? "1" : "0",
                                  without(group.schedule, "~\t") });
}

std::optional<CallGroup> DecodeSaveCallGroup(QByteArrayView payload)
{
    const QList<QByteArray> f = splitAt(untilZero(payload), '\t', 6);
    // The field count is tested first, as all five fields are read with f.at below. The id must be
    // a whole number; text after the digits refuses the payload.
    const std::optional<int> id = f.size() < 5 ? std::nullopt : strictId(f.at(0));
    if (!id)
        return std::nullopt;
    CallGroup g;
    g.id = *id;
    g.name = f.at(1);
    g.members = f.at(2);
    // Only the exact text "1" sets the flag here, which is stricter than flagField in
    // DecodeCallGroups.
    g.tryAnyone = f.at(3) == "1";
    g.schedule = f.at(4);
    return g;
}

// Takes out the three separators that lists, schedules and payload fields are built with, so free
// text cannot split any of them.
QByteArray WithoutListMarks(QByteArray text)
{
    return without(std::move(text), "~|\t");
}

std::optional<int> ScheduleSlot(QByteArrayView time)
{
    const auto digit = [&](qsizetype i) { return i < time.size() && time[i] >= '0' && time[i] <= '9'; };
    // Only the four digits of "hh:mm" are checked; the character between them and anything after
    // them, such as seconds, are ignored.
    if (!digit(0) || !digit(1) || !digit(3) || !digit(4))
        return std::nullopt;
    const int hours = (time[0] - '0') * 10 + (time[1] - '0');
    const int minutes = (time[3] - '0') * 10 + (time[4] - '0');
    // A slot is half an hour counted from midnight: "08:30:00" gives 2 * 8 + 1 = 17. Minutes other
    // than 30 count as the full hour, so "08:45" gives 16. "24:00" gives 48, the end of the day,
    // and "24:30" gives 49 and is refused.
    const int slot = 2 * hours + (minutes == 30 ? 1 : 0);
    if (slot < 0 || slot > 48)
        return std::nullopt;
    return slot;
}

QByteArray ScheduleSlotText(int slot)
{
    // Slots outside the day are moved to its nearest end. Slot 17 gives "08:30:00" and slot 48
    // gives "24:00:00", which ScheduleSlot reads back as 48.
    slot = qBound(0, slot, 48);
    return QByteArray::number(slot / 2).rightJustified(2, '0') + ':'
        + (slot % 2 ? "30" : "00") + ":00";
}

CallGroupSchedule DecodeSchedule(QByteArrayView text)
{
    const QList<QByteArray> parts = splitAt(untilZero(text), '|', 4);
    CallGroupSchedule s;
    const QByteArray blocks = fieldAt(parts, 0);
    qsizetype pos = 0;
    // Works like the reader in DecodeContactList, with commas: the end is reached when pos is past
    // the size.
    const auto next = [&]() -> QByteArray {
        if (pos > blocks.size())
            return {};
        qsizetype comma = blocks.indexOf(',', pos);
        if (comma < 0)
            comma = blocks.size();
        QByteArray field = blocks.sliced(pos, comma - pos);
        pos = comma + 1;
        return field;
    };
    // Every block is read: a text of more than kMaxScheduleBlocks shows them all, and only the
    // writing keeps the first ones.
    while (pos <= blocks.size()) {
        const QByteArray day = next();
        // EncodeSchedule writes a comma after each block, so the field after the last one is empty
        // and ends the loop.
        if (day.isEmpty())
            break;
        const QByteArray begin = next();
        const QByteArray end = next();
        const int d = lenientInt(day);
        const std::optional<int> b = ScheduleSlot(begin);
        const std::optional<int> e = ScheduleSlot(end);
        // A block with a bad day or time, or one that does not end after it begins, is skipped.
        // Its three fields have already been taken, so the next block is still read from its day.
        if (d < 1 || d > 7 || !b || !e || *e <= *b)
            continue;
        s.blocks.append({ d, *b, *e });
    }
    s.afterHours = fieldAt(parts, 1);
    s.unavailable = fieldAt(parts, 2);
    return s;
}

QByteArray EncodeSchedule(const CallGroupSchedule &schedule)
{
    QByteArray text;
    const qsizetype count = qMin<qsizetype>(schedule.blocks.size(), kMaxScheduleBlocks);
    for (qsizetype i = 0; i < count; ++i) {
        const ScheduleBlock &b = schedule.blocks.at(i);
        // Day 2 from slot 17 to slot 34 is written as "2,08:30:00,17:00:00,".
        text += number(b.day) + ',' + ScheduleSlotText(b.begin) + ',' + ScheduleSlotText(b.end)
            + ',';
    }
    // The three bars are written even when the texts are empty, so an empty schedule is "|||" and
    // each part keeps its position.
    text += '|' + WithoutListMarks(schedule.afterHours) + '|'
        + WithoutListMarks(schedule.unavailable) + '|';
    return text;
}

QuickMessages DecodeQuickMessages(QByteArrayView list)
{
    const QList<QByteArray> f = splitAt(untilZero(list), '|', 21);
    QuickMessages m;
    for (int i = 0; i < 10; ++i) {
        // Titles are at even positions and texts at odd ones, so message 3 is in fields 6 and 7.
        // Message 0 has no title: whatever the peer put in field 0 is ignored.
        m.titles[i] = i == 0 ? QByteArray() : fieldAt(f, 2 * i);
        m.texts[i] = fieldAt(f, 2 * i + 1);
    }
    // The last text keeps nothing past a further bar.
    if (const qsizetype bar = m.texts[9].indexOf('|'); bar >= 0)
        m.texts[9].truncate(bar);
    return m;
}

QByteArray EncodeQuickMessages(const QuickMessages &messages)
{
    QByteArrayList fields;
    for (int i = 0; i < 10; ++i) {
        // The empty title of message 0 still takes its place; without it every later title and
        // text would move by one field.
        fields.append(i == 0 ? QByteArray() : without(messages.titles[i], "|\t"));
        fields.append(without(messages.texts[i], "|\t"));
    }
    return fields.join('|');
}

StartInfo DecodeStartInfo(QByteArrayView reply)
{
    const QList<QByteArray> f = splitAt(untilZero(reply), '\t', 3);
    StartInfo info;
    info.nickname = fieldAt(f, 0);
    // The whole set of messages is a single tab field, split at bars inside. EncodeQuickMessages
    // removes tabs from the texts for this reason.
    info.messages = DecodeQuickMessages(fieldAt(f, 1));
    return info;
}

QByteArray EncodeStartInfo(const StartInfo &info)
{
    return joinFields({ info.nickname, EncodeQuickMessages(info.messages) });
}

QByteArray EncodeSavePrefs(const StartInfo &info)
{
    return TextFields::joinList({ info.nickname.trimmed(), EncodeQuickMessages(info.messages) });
}

std::optional<StartInfo> DecodeSavePrefs(QByteArrayView payload)
{
    const QList<QByteArray> f = splitAt(untilZero(payload), '\t', 3);
    // Both fields are required here, while DecodeStartInfo accepts a short reply and leaves the
    // rest empty.
    if (f.size() < 2)
        return std::nullopt;
    StartInfo info;
    info.nickname = f.at(0);
    info.messages = DecodeQuickMessages(f.at(1));
    return info;
}

std::optional<PartyProfile> DecodePartyProfile(QByteArrayView reply)
{
    const QByteArrayView text = untilZero(reply);
    // An empty reply means no profile, but one that holds only tabs is a profile with empty
    // fields.
    if (text.isEmpty())
        return std::nullopt;
    const QList<QByteArray> f = splitAt(text, '\t', 4);
    return PartyProfile { fieldAt(f, 0), fieldAt(f, 1), fieldAt(f, 2) };
}

QByteArray EncodePartyProfile(const PartyProfile &profile)
{
    return joinFields({ profile.field0, profile.field1, profile.field2 });
}

QByteArray EncodeInviteParty(int conferenceId, const QByteArray &label, const QByteArray &key,
                             const QByteArray &party)
{
    return joinFields({ number(conferenceId), label, key, party });
}

std::optional<InviteRequest> DecodeInviteParty(QByteArrayView payload)
{
    const QList<QByteArray> f = splitAt(untilZero(payload), '\t', 5);
    // The conference id must be a whole number and all four fields present, in the order
    // EncodeInviteParty writes them.
    const std::optional<int> id = f.size() < 4 ? std::nullopt : strictId(f.at(0));
    if (!id)
        return std::nullopt;
    return InviteRequest { *id, f.at(1), f.at(2), f.at(3) };
}

QByteArray EncodeJoinConference(int conferenceId, const QByteArray &nickname)
{
    return joinFields({ number(conferenceId), nickname });
}

QByteArray EncodeLeaveConference(int conferenceId, const QByteArray &loginId)
{
    return joinFields({ number(conferenceId), loginId });
}

QByteArray EncodeTyping(int conferenceId, bool typing)
{
    // Conference 12 with typing on gives "12", a tab, "1", a tab and the zero byte. DecodeTyping
    // does not need the second tab.
    return number(conferenceId) + (typing ? "\t1\t" : "\t0\t") + '\0';
}

QByteArray EncodeSendMessage(int conferenceId, const QByteArray &text)
{
    return joinFields({ number(conferenceId), TextFields::blanked(text, true) });
}

QByteArray EncodeSendSearch(int conferenceId, const QByteArray &criteriaLine)
{
    // The tabs must become bars before joinFields, which would otherwise strip them and run the
    // criteria together.
    return joinFields({ number(conferenceId), TabsToPipes(criteriaLine) });
}

QByteArray EncodeShareAck(int conferenceId, const QByteArray &senderLogin)
{
    // DecodeShareAck reads the id and the login and passes over the "1".
    return joinFields({ number(conferenceId), senderLogin, "1" });
}

QByteArray EncodeIdAndText(int id, const QByteArray &text)
{
    return joinFields({ number(id), text });
}

QByteArray EncodeAddContact(int groupId, const QByteArray &loginId, const QByteArray &nickname)
{
    return joinFields({ number(groupId), loginId, nickname });
}

QByteArray EncodeMoveContact(int personId, int groupId)
{
    return joinFields({ number(personId), number(groupId) });
}

namespace {

// Field 0 as a strict number and the next field up to a tab, when at least fields are there.
std::optional<IdAndText> numberedText(QByteArrayView payload, int fields)
{
    // One field more than needed is asked for, and any further ones are ignored. A payload with
    // too few fields is refused before its number is read.
    const QList<QByteArray> f = splitAt(untilZero(payload), '\t', fields + 1);
    const std::optional<int> id = f.size() < fields ? std::nullopt : TextFields::strictInt(f.at(0));
    if (!id)
        return std::nullopt;
    return IdAndText { *id, fields > 1 ? f.at(1) : QByteArray() };
}

// Field 0 as a strict number and everything after its tab.
std::optional<IdAndText> idAndRest(QByteArrayView payload)
{
    const QByteArrayView text = untilZero(payload);
    const qsizetype tab = text.indexOf('\t');
    // A payload without a tab is accepted as a number with empty text, where numberedText with two
    // fields would refuse it. Tabs after the first stay in the text.
    const std::optional<int> id = TextFields::strictInt(tab < 0 ? text : text.first(tab));
    if (!id)
        return std::nullopt;
    return IdAndText { *id, tab < 0 ? QByteArray() : text.sliced(tab + 1).toByteArray() };
}

} // namespace

std::optional<IdAndText> DecodeJoinConference(QByteArrayView payload)
{
    // Read through idAndRest so that a payload with no nickname still joins; the nickname then
    // ends at the next tab.
    std::optional<IdAndText> request = idAndRest(payload);
    if (request) {
        if (const qsizetype tab = request->text.indexOf('\t'); tab >= 0)
            request->text.truncate(tab);
    }
    return request;
}

std::optional<IdAndText> DecodeLeaveConference(QByteArrayView payload)
{
    return numberedText(payload, 2);
}

std::optional<IdAndText> DecodeShareAck(QByteArrayView payload)
{
    return numberedText(payload, 2);
}

std::optional<IdAndText> DecodeIdAndText(QByteArrayView payload)
{
    return numberedText(payload, 2);
}

// The message is everything after the first tab, so further tabs in it do not cut it short.
std::optional<IdAndText> DecodeSendMessage(QByteArrayView payload)
{
    return idAndRest(payload);
}

std::optional<IdAndText> DecodeSendSearch(QByteArrayView payload)
{
    return idAndRest(payload);
}

std::optional<TypingRequest> DecodeTyping(QByteArrayView payload)
{
    const std::optional<IdAndText> request = numberedText(payload, 2);
    if (!request)
        return std::nullopt;
    // Any text other than exactly "1" means not typing.
    return TypingRequest { request->id, request->text == "1" };
}

std::optional<AddContactRequest> DecodeAddContact(QByteArrayView payload)
{
    const QList<QByteArray> f = splitAt(untilZero(payload), '\t', 4);
    const std::optional<int> id = f.size() < 3 ? std::nullopt : TextFields::strictInt(f.at(0));
    if (!id)
        return std::nullopt;
    return AddContactRequest { *id, f.at(1), f.at(2) };
}

std::optional<MoveContactRequest> DecodeMoveContact(QByteArrayView payload)
{
    const std::optional<IdAndText> request = numberedText(payload, 2);
    // The group arrives as text and must pass the same strict reading as the person's id; if
    // either fails, the request is refused.
    const std::optional<int> group
        = request ? TextFields::strictInt(request->text) : std::nullopt;
    if (!group)
        return std::nullopt;
    return MoveContactRequest { request->id, *group };
}

QByteArray EncodeTextPayload(const QByteArray &text)
{
    // Cutting at the first zero byte before adding one leaves exactly one, at the end.
    return untilZero(text).toByteArray() + '\0';
}

QByteArray EncodeNumberPayload(int value)
{
    return EncodeTextPayload(number(value));
}

QByteArray DecodeTextPayload(QByteArrayView payload)
{
    return untilZero(payload).toByteArray();
}

std::optional<int> DecodeNumberPayload(QByteArrayView payload)
{
    // The zero byte is cut off before trimming, since trimmed removes only white space and would
    // stop at it.
    return TextFields::strictInt(untilZero(payload).trimmed());
}

} // namespace im
