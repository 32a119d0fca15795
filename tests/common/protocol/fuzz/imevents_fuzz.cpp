// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The instant-messaging readers under libFuzzer. Every input goes through each reader: a push
// body, a contact list, a join reply, a resolve reply, the call groups, a schedule text, a
// quick-message list and the start info. Any bytes must read: a crash, a hang, a leak or a
// sanitizer report is a finding, and so is a list over its limit, a field holding its own
// separator, a schedule block off the week, or a value that reads differently once written
// and read again.
#include "common/protocol/imcodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace im;

// Decodes arbitrary bytes and aborts as soon as a decoded value breaks a rule, so that libFuzzer
// records the input as a crash. The entry point at the end hands the same bytes to one check
// function per kind of message, and these report through check() and fail(). Two kinds of round
// trip are used. Where decoding already yields the final form, the value must come back equal at
// once; where the first pass may still tidy it, checkSettles() asks only that a second pass
// changes nothing.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// A plain function instead of assert(), so the checks stay active in builds that define NDEBUG.
void check(bool holds, const char *what)
{
    if (!holds)
        fail(what);
}

// Tab and zero byte are refused in any field; the caller adds the separators of its own format,
// such as "~" for parts within a field.
bool clean(const QByteArray &field, const char *separators = "")
{
    if (field.contains('\t') || field.contains('\0'))
        return false;
    // The loop ends at the terminating zero, so the default empty string adds nothing. A zero byte
    // could not be listed here, which is why it is tested above.
    for (const char *c = separators; *c; ++c) {
        if (field.contains(*c))
            return false;
    }
    return true;
}

// Written and read again, then once more: the second pass changes nothing.
template<typename T, typename Encode, typename Decode>
void checkSettles(const T &decoded, Encode encode, Decode decode, const char *what)
{
    // The first pass may drop or shorten something, so its result is not compared with the input
    // value. It becomes the reference for the second pass.
    const T once = decode(encode(decoded));
    check(decode(encode(once)) == once, what);
}

// Refused bytes end the check early, since being refused is a proper outcome. An accepted event
// must survive the round trip unchanged.
void checkEvent(const QByteArray &bytes)
{
    const std::optional<IMMessage> m = DecodeIMMessage(bytes);
    if (!m)
        return;
    check(IsIMEvent(int(m->event)), "an event of an unknown code");
    for (const QByteArray *f : { &m->loginId, &m->name, &m->field4, &m->field5 })
        check(clean(*f), "an event field with a tab");
    check(DecodeIMMessage(EncodeIMMessage(*m)) == m, "an event read back otherwise");
}

void checkContacts(const QByteArray &bytes)
{
    const QList<ContactRecord> records = DecodeContactList(bytes);
    // The second bound ties the list to the input: three bytes may not yield more than three
    // records, however high the fixed limit is.
    check(records.size() <= kMaxContactRecords && records.size() <= bytes.size(),
          "more contact records than allowed");
    for (const ContactRecord &r : records) {
        check(clean(r.name) && clean(r.loginId) && clean(r.kind), "a contact field with a tab");
        // Read the other way round, a record whose kind is empty or "F" must be marked as a group.
        check(r.isGroup || (!r.kind.isEmpty() && r.kind != "F"), "a person of a group's kind");
    }
    check(DecodeContactList(EncodeContactList(records)) == records,
          "a contact list read back otherwise");
}

void checkJoin(const QByteArray &bytes)
{
    const JoinReply reply = DecodeJoinReply(bytes);
    check(reply.parties.size() <= kMaxParties, "more parties than allowed");
    // The login id must not be empty, while an empty name is accepted.
    for (const IMParty &p : reply.parties)
        check(!p.loginId.isEmpty() && clean(p.loginId, "~") && clean(p.name, "~"),
              "a party field with a separator");
    check(DecodeJoinReply(EncodeJoinReply(reply)) == reply, "a join reply read back otherwise");
}

void checkResolve(const QByteArray &bytes)
{
    const ResolveReply reply = DecodeResolveReply(bytes);
    check(reply.candidates.size() <= kMaxCandidates, "more candidates than allowed");
    for (const CallCandidate &c : reply.candidates)
        check(clean(c.key, "~") && clean(c.label, "~") && clean(c.route, "~"),
              "a candidate part with a separator");
    // The encoder takes the message and the candidates separately, so both are compared one by one
    // afterwards.
    const ResolveReply back
        = DecodeResolveReply(EncodeResolveReply(reply.message, reply.candidates));
    check(back.candidates == reply.candidates && back.message == reply.message,
          "candidates read back otherwise");
}

// Called both with a schedule decoded straight from the input and with the schedule text found
// inside each call group.
void checkSchedule(const CallGroupSchedule &s)
{
    // Days run from 1 to 7. A block must have a length, so begin can be at most 47 while end may
    // be 48: 0 to 48 is a whole day and 10 to 10 is refused.
    for (const ScheduleBlock &b : s.blocks)
        check(b.day >= 1 && b.day <= 7 && b.begin >= 0 && b.begin < b.end && b.end <= 48,
              "a schedule block off the week");
    check(!s.afterHours.contains('|') && !s.unavailable.contains('|'), "a message with a bar");
    const CallGroupSchedule back = DecodeSchedule(EncodeSchedule(s));
    // A decoded schedule may hold more blocks than are kept when it is written. Only the first
    // kMaxScheduleBlocks have to come back, in the same order.
    check(back.blocks == s.blocks.first(qMin<qsizetype>(s.blocks.size(), kMaxScheduleBlocks)),
          "schedule blocks read back otherwise");
    checkSettles(s, EncodeSchedule, DecodeSchedule, "a schedule that does not settle");
}

void checkCallGroups(const QByteArray &bytes)
{
    const CallGroupList list = DecodeCallGroups(bytes);
    check(list.groups.size() <= kMaxCallGroups, "more call groups than allowed");
    check(list.members.size() <= kMaxSelectableMembers, "more members than allowed");
    for (const CallGroup &g : list.groups)
        check(clean(g.name, "~") && clean(g.members, "~") && clean(g.schedule, "~"),
              "a call group field with a separator");
    for (const QByteArray &m : list.members)
        check(!m.isEmpty() && clean(m, ","), "a member with a separator");
    checkSettles(list, EncodeCallGroups, DecodeCallGroups, "call groups that do not settle");
    for (const CallGroup &g : list.groups) {
        // Only the id and the tryAnyone flag are compared for the saved form; the text fields are
        // not required to come back the same.
        const std::optional<CallGroup> saved = DecodeSaveCallGroup(EncodeSaveCallGroup(g));
        check(saved && saved->id == g.id && saved->tryAnyone == g.tryAnyone,
              "a saved call group read back otherwise");
        // The schedule is still undecoded text within the group, so it gets its own decoding and
        // checks.
        checkSchedule(DecodeSchedule(g.schedule));
    }
}

void checkQuickMessages(const QByteArray &bytes)
{
    const StartInfo info = DecodeStartInfo(bytes);
    // Slot 0 is the welcome message, which has a text but no title; the loop below covers all ten
    // slots.
    check(info.messages.titles[0].isEmpty(), "a title for the welcome message");
    for (int i = 0; i < 10; ++i)
        check(!info.messages.titles[i].contains('|') && !info.messages.texts[i].contains('|'),
              "a quick message with a bar");
    checkSettles(info, EncodeStartInfo, DecodeStartInfo, "start info that does not settle");
    // The same bytes are also read as a bare quick-message list, without the start info around it.
    checkSettles(DecodeQuickMessages(bytes), EncodeQuickMessages, DecodeQuickMessages,
                 "quick messages that do not settle");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Makes one copy of the input that is shared by the readers below.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkEvent(bytes);
    checkContacts(bytes);
    checkJoin(bytes);
    checkResolve(bytes);
    checkCallGroups(bytes);
    checkSchedule(DecodeSchedule(bytes));
    // A text that names no slot is skipped. 48 is allowed because it can be the end of a block.
    if (const std::optional<int> slot = ScheduleSlot(bytes))
        check(*slot >= 0 && *slot <= 48, "a slot off the day");
    checkQuickMessages(bytes);
    return 0;
}
