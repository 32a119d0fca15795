// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/imcodec.h"

#include "tests/support/testdata.h"

#include <gtest/gtest.h>

namespace {

using namespace im;

// n entries "<prefix>1" .. "<prefix>n" joined by sep.
QByteArray numbered(const char *prefix, int n, char sep)
{
    // Joining puts a separator between entries only, so the result does not end in one:
    // numbered("m", 3, ',') gives "m1,m2,m3".
    QByteArrayList entries;
    // Counting from 1 makes the number in the last entry equal to the count of entries, which lets
    // the limit test name the last kept member from the limit itself.
    for (int i = 1; i <= n; ++i)
        entries.append(prefix + QByteArray::number(i));
    return entries.join(sep);
}

// The fields of a body are read by position: event number, conference number, login, nickname,
// then up to two texts. What the texts hold depends on the event: a chat message has its colour in
// the first and its words in the second, a shared search has the criteria first and the colour
// second.
TEST(IMMessageCodec, EventsReadTheirFields)
{
    const struct
    {
        // A plain literal turned into a QByteArray ends at its first zero byte, so a row that
        // needs bytes after a zero goes through WireBytes.
        QByteArray body;
        IMMessage expected;
    } cases[] = {
        { "1000\t12\tann\tAnn\t255", { IMEvent::PartyJoined, 12, "ann", "Ann", "255", {} } },
        { "1001\t12\tann\tAnn", { IMEvent::PartyLeft, 12, "ann", "Ann", {}, {} } },
        { "1010\t7\tbob\tBob\tDemo9\t", { IMEvent::Invitation, 7, "bob", "Bob", "Demo9", {} } },
        { "1011\t7\tbob\tBob", { IMEvent::InvitationRevoked, 7, "bob", "Bob", {}, {} } },
        { "1020\t12\tann\tAnn\t1", { IMEvent::Typing, 12, "ann", "Ann", "1", {} } },
        { "1021\t12\tann\tAnn\t16711680\thello <b>there</b>",
          { IMEvent::ChatMessage, 12, "ann", "Ann", "16711680", "hello <b>there</b>" } },
        { "1022\t12\tann\tAnn\tWidgets|1|2\t65280",
          { IMEvent::SearchShared, 12, "ann", "Ann", "Widgets|1|2", "65280" } },
        { "1023\t12\tann\tAnn\t0\tAnn has left",
          { IMEvent::PartyNotice, 12, "ann", "Ann", "0", "Ann has left" } },
        // Missing fields read empty or 0; a stray tab or the zero byte ends the last text.
        { "1021", { IMEvent::ChatMessage, 0, {}, {}, {}, {} } },
        { "1021\tx\ta\tA\t1\ttext\tmore", { IMEvent::ChatMessage, 0, "a", "A", "1", "text" } },
        { WireBytes("1021\t5\ta\tA\t1\thi\0\tjunk"),
          { IMEvent::ChatMessage, 5, "a", "A", "1", "hi" } },
    };
    for (const auto &c : cases) {
        const std::optional<IMMessage> m = DecodeIMMessage(c.body);
        // The ASSERT leaves the test here when nothing was decoded; with an EXPECT the next line
        // would dereference an empty optional.
        ASSERT_TRUE(m) << c.body.constData();
        EXPECT_EQ(*m, c.expected) << c.body.constData();
    }
}

// The first field decides whether a body is an event at all. 1002 lies in the gap between the
// known 1001 and 1010, -1000 is not read as 1000, and a leading tab makes the first field empty.
// The last row starts as a good chat message but is 13 bytes over kMaxIMMessageBytes, and it is
// dropped whole instead of being shortened.
TEST(IMMessageCodec, BodiesThatAreNoEventAreDropped)
{
    const QByteArray cases[] = {
        "",
        "abc",
        "999\t1\ta\tA",
        "1002\t1\ta\tA",
        "-1000\t1",
        "\t1000\t1",
        "1021\t1\ta\tA\t1\t" + QByteArray(kMaxIMMessageBytes, 'x'),
    };
    // The left(40) keeps a failure message readable, since one of these bodies is longer than the
    // message limit.
    for (const QByteArray &body : cases)
        EXPECT_EQ(DecodeIMMessage(body), std::nullopt) << body.left(40).constData();
}

// The accessors read meaning out of the two texts according to the event, so the same colour()
// call has to look in a different field for a joined party than for a shared search.
TEST(IMMessageCodec, AccessorsByEvent)
{
    const IMMessage joined = *DecodeIMMessage("1000\t1\ta\tA\t255");
    EXPECT_EQ(joined.colour(), 255);
    const IMMessage shared = *DecodeIMMessage("1022\t1\ta\tA\tWidgets|1||x\t65280");
    // The colour is the second text here; reading the first one, "Widgets|1||x", as a number would
    // give 0.
    EXPECT_EQ(shared.colour(), 65280);
    // Criteria travel with bars because a tab would end the field. criteriaLine() turns the bars
    // back into tabs and keeps empty criteria, so "1||x" becomes "1", an empty field and "x".
    EXPECT_EQ(shared.criteriaLine(), "Widgets\t1\t\tx");
    EXPECT_TRUE(DecodeIMMessage("1020\t1\ta\tA\t1")->typing());
    EXPECT_FALSE(DecodeIMMessage("1020\t1\ta\tA\t0")->typing());
    // A missing flag counts as not typing, the same as "0".
    EXPECT_FALSE(DecodeIMMessage("1020\t1\ta\tA")->typing());
    // A colour that is not a number reads as 0 and the message itself is still kept.
    EXPECT_EQ(DecodeIMMessage("1021\t1\ta\tA\tred\thi")->colour(), 0);
    EXPECT_EQ(DecodeIMMessage("1010\t1\ta\tA\tdemo9")->invitee(), "demo9");
}

// Each builder's event must equal what its own encoded body decodes to, so builder, encoder and
// decoder have to agree on the field order and on which texts an event uses.
TEST(IMMessageCodec, BuiltEventsReadBackAndLoseTabs)
{
    const IMMessage events[] = {
        PartyJoinedEvent(3, "ann", "Ann", 255),
        PartyLeftEvent(3, "ann", "Ann"),
        InvitationEvent(3, "bob", "Bob", "demo9"),
        InvitationRevokedEvent(3, "bob", "Bob"),
        TypingEvent(3, "ann", "Ann", true),
        TypingEvent(3, "ann", "Ann", false),
        ChatMessageEvent(3, "ann", "Ann", 16711680, "hello"),
        SearchSharedEvent(3, "ann", "Ann", "Widgets\t1\t2", 65280),
        PartyNoticeEvent(3, "ann", "Ann", "notice"),
    };
    for (const IMMessage &e : events) {
        const QByteArray body = EncodeIMMessage(e);
        EXPECT_EQ(DecodeIMMessage(body), e) << body.constData();
    }
    // The tab in the criteria survives the trip through the builder, unlike tabs in other fields,
    // because it is carried as a bar and restored by criteriaLine().
    EXPECT_EQ(SearchSharedEvent(3, "a", "A", "W\t1", 0).criteriaLine(), "W\t1");

    // A tab kept inside the login would push the nickname and everything after it one field along,
    // and a kept zero byte would end the message at "xy". Both are dropped and their neighbours
    // close up: "a\tb" becomes "ab" and "x\ty\0z" becomes "xyz".
    const IMMessage tabbed = ChatMessageEvent(3, "a\tb", "A\tB", 1, WireBytes("x\ty\0z"));
    EXPECT_EQ(DecodeIMMessage(EncodeIMMessage(tabbed)), ChatMessageEvent(3, "ab", "AB", 1, "xyz"));
}

// The reply is one flat run of tab-separated fields without a record mark or count. The letter in
// the first field tells how many fields belong to the record: F takes three (letter, id, name), P
// and X take five (letter, id, login, name, online flag). Reading one too many or too few would
// misread every record after it.
TEST(ContactListCodec, RecordsInOrder)
{
    const ContactRecord work { true, 3, "Work", {}, {}, false };
    // The initialiser has the name before the login, while the wire has the login before the name:
    // "P\t42\tann\tAnn\t1".
    const ContactRecord ann { false, 42, "Ann", "ann", "P", true };
    const ContactRecord home { true, 4, "Home", {}, {}, false };
    const ContactRecord bob { false, 7, "Bob", "bob", "X", false };
    const struct
    {
        QByteArray reply;
        QList<ContactRecord> expected;
    } cases[] = {
        { WireBytes("F\t3\tWork\tP\t42\tann\tAnn\t1\tF\t4\tHome\0"), { work, ann, home } },
        // A person before any group stays a person record.
        { "X\t7\tbob\tBob\t0\tF\t3\tWork", { bob, work } },
        // An empty first field ends the list; an online flag other than 1 is offline.
        { "F\t3\tWork\t\tP\t42\tann\tAnn\t1", { work } },
        { "X\t7\tbob\tBob\t2", { bob } },
        // A cut record reads what is there.
        { "P\t42\tann", { { false, 42, {}, "ann", "P", false } } },
        { "", {} },
        { WireBytes("\0F\t3\tWork"), {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeContactList(c.reply), c.expected) << c.reply.constData();

    // The order is kept as given, with bob ahead of any group. The parentheses round the expected
    // list are needed because the preprocessor would otherwise split the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(DecodeContactList(EncodeContactList({ bob, work, ann, home })),
              (QList<ContactRecord> { bob, work, ann, home }));
}

// A reply has three tab-separated fields: the count, a message, and the candidates as one run of
// fields joined by "~", three to a candidate. "K~L~" still has a third field, an empty one, and so
// makes a candidate; "k2~l2" has only two and does not.
TEST(ResolveReplyCodec, CandidatesInThrees)
{
    const struct
    {
        QByteArray reply;
        ResolveReply expected;
    } cases[] = {
        { "1\t\tK~L~R", { 1, {}, { { "K", "L", "R" } } } },
        { "2\t\tk1~Sales~r1~k2~Customer Service~r2",
          { 2, {}, { { "k1", "Sales", "r1" }, { "k2", "Customer Service", "r2" } } } },
        { "0\tNobody is online right now.\t", { 0, "Nobody is online right now.", {} } },
        // The count is the server's; a cut triple is no candidate.
        { "2\t\tk1~l1~r1~k2~l2", { 2, {}, { { "k1", "l1", "r1" } } } },
        { "1\t\tK~L~", { 1, {}, { { "K", "L", "" } } } },
        { "", { 0, {}, {} } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeResolveReply(c.reply), c.expected) << c.reply.constData();

    // The marks that separate fields are dropped from the values, so "k~1" is written as "k1" and
    // "L\tx" as "Lx". Left in, the "~" would shift all later triples by one field. The count of 2
    // comes from the length of the list.
    const QList<CallCandidate> two { { "k~1", "Sales", "r1" }, { "k2", "L\tx", "r2" } };
    EXPECT_EQ(DecodeResolveReply(EncodeResolveReply("m", two)),
              (ResolveReply { 2, "m", { { "k1", "Sales", "r1" }, { "k2", "Lx", "r2" } } }));
}

// Cutting the list at the limit must not leave the unread remainder in the last field, which would
// then read "r50~k51~l51~r51".
TEST(ResolveReplyCodec, CandidatesBeyondTheLimitLeaveTheLastKeptOneWhole)
{
    QByteArrayList parts;
    // One candidate more than the limit is the smallest input that goes over it.
    for (int i = 1; i <= kMaxCandidates + 1; ++i)
        parts << "k" + QByteArray::number(i) << "l" + QByteArray::number(i)
              << "r" + QByteArray::number(i);
    const ResolveReply r = DecodeResolveReply(QByteArray("51\t\t" + parts.join('~')));
    // The count is passed on as sent, even though only kMaxCandidates entries are kept. The
    // literals 51 and "k50" here rest on a limit of 50 and have to change with it.
    EXPECT_EQ(r.count, 51);
    // An ASSERT, because last() on an empty list is not allowed.
    ASSERT_EQ(r.candidates.size(), kMaxCandidates);
    EXPECT_EQ(r.candidates.last(), (CallCandidate { "k50", "l50", "r50" }));
}

// Fields are an accepted flag, a message, a count and the parties in threes joined by "~": login,
// nickname, colour. An empty login ends the list, so bob after "~~X~1" is not read. Unlike a
// candidate in a resolve reply, a cut party is kept: "ann" alone gives an empty nickname and
// colour 0.
TEST(JoinReplyCodec, PartiesUntilAnEmptyLogin)
{
    const struct
    {
        QByteArray reply;
        JoinReply expected;
    } cases[] = {
        { "1\t\t2\tann~Ann~255~bob~Bob~65280",
          { true, {}, 2, { { "ann", "Ann", 255 }, { "bob", "Bob", 65280 } } } },
        { "1\t\t1\tann~Ann~255~~X~1~bob~Bob~0", { true, {}, 1, { { "ann", "Ann", 255 } } } },
        { "1\t\t1\tann", { true, {}, 1, { { "ann", {}, 0 } } } },
        { "0\tThe conference has ended.", { false, "The conference has ended.", 0, {} } },
        { "", { false, {}, 0, {} } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeJoinReply(c.reply), c.expected) << c.reply.constData();

    // As in the resolve reply, "~" is taken out of logins and nicknames before they are joined
    // with it.
    const JoinReply reply { true, "ok", 2, { { "a~x", "A~", 1 }, { "b", "B", 2 } } };
    EXPECT_EQ(DecodeJoinReply(EncodeJoinReply(reply)),
              (JoinReply { true, "ok", 2, { { "ax", "A", 1 }, { "b", "B", 2 } } }));
}

// The reply nests its separators: tabs part the count, the groups and the selectable members; "~"
// parts the five fields of a group, and one group from the next; commas part members. A schedule
// has commas and bars of its own, which do no harm inside a "~" field.
TEST(CallGroupsCodec, GroupsAndSelectableMembers)
{
    // The second group has no members and no schedule. Its empty fields must still be counted, or
    // the third group would start in the wrong place.
    const QByteArray reply = "3\t"
                             "11~Sales~Ann,bob~0~1,08:00:00,17:00:00,|after|none|~"
                             "12~Customer Service~~1~~"
                             "13~Nights~carl~1~7,20:00:00,24:00:00,|||\t"
                             "ann,Bob,carl,dee,eve";
    const CallGroupList list = DecodeCallGroups(reply);
    const QList<CallGroup> groups {
        { 11, "Sales", "Ann,bob", false, "1,08:00:00,17:00:00,|after|none|" },
        { 12, "Customer Service", {}, true, {} },
        { 13, "Nights", "carl", true, "7,20:00:00,24:00:00,|||" },
    };
    EXPECT_EQ(list.groups, groups);
    EXPECT_EQ(list.members, (QList<QByteArray> { "ann", "Bob", "carl", "dee", "eve" }));
    EXPECT_EQ(DecodeCallGroups(EncodeCallGroups(list)), list);

    // Fewer groups than counted, members up to the first empty one.
    EXPECT_EQ(DecodeCallGroups("2\t1~A~x~1~\tann,,bob"),
              (CallGroupList { { { 1, "A", "x", true, {} } }, { "ann" } }));
    EXPECT_EQ(DecodeCallGroups(""), CallGroupList {});
    // A negative count reads as no groups, although a complete group follows it.
    EXPECT_EQ(DecodeCallGroups("-4\t1~A~x~1~"), CallGroupList {});
}

// Both lists are sent one entry over their limit in the same reply, so cutting the groups short
// must not disturb where the members begin.
TEST(CallGroupsCodec, ListsBeyondTheirLimitKeepTheFirstWhole)
{
    QByteArrayList parts;
    for (int i = 1; i <= kMaxCallGroups + 1; ++i)
        parts << QByteArray::number(i) << "G" + QByteArray::number(i) << "m"
              << "1"
              << "|||";
    const QByteArray members = numbered("m", kMaxSelectableMembers + 1, ',');
    // The 51 and, below, the 50 are written for a limit of 50 groups; the member limit is taken
    // from its constant and can change without touching this test.
    const CallGroupList list
        = DecodeCallGroups(QByteArray("51\t" + parts.join('~') + '\t' + members));
    ASSERT_EQ(list.groups.size(), kMaxCallGroups);
    // The whole last group is compared, since its schedule field is where the unread 51st group
    // would end up if the split stopped too early.
    EXPECT_EQ(list.groups.last(), (CallGroup { 50, "G50", "m", true, "|||" }));
    ASSERT_EQ(list.members.size(), kMaxSelectableMembers);
    EXPECT_EQ(list.members.last(), "m" + QByteArray::number(kMaxSelectableMembers));
}

// What is dropped depends on the field. The name loses "~" and "|" but keeps its leading blank,
// the member list keeps its commas, and the schedule keeps commas and bars, which are its own
// separators, and loses only the "~".
TEST(CallGroupsCodec, SavePayloadDropsListMarks)
{
    const CallGroup group { 0, " Sa~les|", "ann,b~ob", true, "1,08:00:00,17:00:00,|af~ter|x|" };
    const QByteArray payload = EncodeSaveCallGroup(group);
    EXPECT_EQ(payload, WireBytes("0\t Sales\tann,bob\t1\t1,08:00:00,17:00:00,|after|x|\t\0"));
    EXPECT_EQ(DecodeSaveCallGroup(payload),
              (CallGroup { 0, " Sales", "ann,bob", true, "1,08:00:00,17:00:00,|after|x|" }));
    // An id that is no number is refused, and so is a payload with too few fields; neither is read
    // as a group with defaults, and id 0 is a valid value of its own.
    EXPECT_EQ(DecodeSaveCallGroup(WireBytes("x\tA\t\t1\t\t\0")), std::nullopt);
    EXPECT_EQ(DecodeSaveCallGroup(WireBytes("1\tA\t\0")), std::nullopt);
    EXPECT_EQ(WithoutListMarks("a~b|c\td"), "abcd");
}

// Ids the replies give (a call group's from 7040, a conference's from 7000) come back in the
// payloads that name them.
TEST(CallGroupsCodec, PayloadsTakeBackEveryIdARepliesGives)
{
    // The ids cover zero, a negative one, nine and ten digits, and 2147483647, the largest 32-bit
    // value. A reader that limited the digits to nine would pass for 999999999 and fail for
    // 1234567890.
    for (const int id : { 0, 7, -1, 999999999, 1234567890, 2147483647 }) {
        const CallGroupList list
            = DecodeCallGroups(QByteArray("1\t" + QByteArray::number(id) + "~A~~1~"));
        ASSERT_EQ(list.groups.size(), 1);
        // Goes the full way round: the group read from the reply is written as a save payload and
        // read again, so the id is checked against all three steps.
        const std::optional<CallGroup> saved
            = DecodeSaveCallGroup(EncodeSaveCallGroup(list.groups[0]));
        ASSERT_TRUE(saved) << id;
        EXPECT_EQ(saved->id, id);
        const std::optional<InviteRequest> invite
            = DecodeInviteParty(EncodeInviteParty(id, "L", "K", "p"));
        ASSERT_TRUE(invite) << id;
        EXPECT_EQ(invite->conferenceId, id);
    }
    // 2147483648 is one more than a 32-bit int holds. A plus sign, a lone minus and digits
    // followed by a letter are refused as well, where a lenient conversion could yield 5, 0 or 12.
    for (const char *id : { "", "x", "12a", "+5", "2147483648", "99999999999", "-" }) {
        const QByteArray save = id + WireBytes("\tA\t\t1\t\t\0");
        EXPECT_EQ(DecodeSaveCallGroup(save), std::nullopt) << id;
        const QByteArray invite = id + WireBytes("\tL\tK\tp\0");
        EXPECT_EQ(DecodeInviteParty(invite), std::nullopt) << id;
    }
}

// A slot is a half hour counted from midnight: 08:30 is 8 * 2 + 1 = 17. Minutes between half hours
// round down, so 08:15 gives 16. Slot 48, "24:00:00", is allowed so that a block can end at
// midnight; 24:30 would be 49 and is refused. Hours need two digits.
TEST(ScheduleCodec, SlotsOfTimes)
{
    const struct
    {
        const char *time;
        std::optional<int> slot;
    } cases[] = {
        { "00:00:00", 0 },
        { "08:00:00", 16 },
        { "08:30:00", 17 },
        { "08:15:00", 16 },
        { "23:30:00", 47 },
        { "24:00:00", 48 },
        { "24:30:00", std::nullopt },
        { "8:00:00", std::nullopt },
        { "ab:00:00", std::nullopt },
        { "08:x0:00", std::nullopt },
        { "08:3", std::nullopt },
        { "", std::nullopt },
        { "99:00", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ScheduleSlot(c.time), c.slot) << c.time;
    // The way back halves the slot: 17 is 8 hours and one half hour left over, hence "08:30:00".
    for (const auto &[slot, text] : { std::pair { 0, "00:00:00" }, std::pair { 17, "08:30:00" },
                                      std::pair { 34, "17:00:00" }, std::pair { 48, "24:00:00" } })
        EXPECT_EQ(ScheduleSlotText(slot), text) << slot;
}

// The text is a run of day, start and end, each followed by a comma, and then two messages between
// bars. Days run from 1 to 7 and a block must end after it starts. A bad triple is stepped over as
// three fields, so the block after it is still read, while an empty day stops the reading of
// blocks. The messages are read in both cases.
TEST(ScheduleCodec, TextReadsBlocksAndMessages)
{
    // Builds one block more than the writing limit. The day cycles through 1 to 7 and block i
    // covers the half hour from slot i to i + 1, so the text begins
    // "1,00:00:00,00:30:00,2,00:30:00,01:00:00,".
    QByteArray thirtyOne;
    for (int i = 0; i < kMaxScheduleBlocks + 1; ++i)
        thirtyOne += QByteArray::number(i % 7 + 1) + ',' + ScheduleSlotText(i) + ','
            + ScheduleSlotText(i + 1) + ',';
    QList<ScheduleBlock> allThirtyOne;
    for (int i = 0; i < kMaxScheduleBlocks + 1; ++i)
        allThirtyOne.append({ i % 7 + 1, i, i + 1 });

    const struct
    {
        QByteArray text;
        CallGroupSchedule expected;
    } cases[] = {
        { "1,08:00:00,17:00:00,5,08:30:00,12:00:00,|||", { { { 1, 16, 34 }, { 5, 17, 24 } } } },
        { "", {} },
        { "|||", {} },
        { "7,00:00:00,24:00:00,|Closed.|Nobody here.|",
          { { { 7, 0, 48 } }, "Closed.", "Nobody here." } },
        { "1,08:15:00,09:00:00,||", { { { 1, 16, 18 } } } },
        // A bad triple loses its block only.
        { "0,08:00:00,09:00:00,2,08:00:00,09:00:00,|", { { { 2, 16, 18 } } } },
        { "8,08:00:00,09:00:00,2,08:00:00,09:00:00,|", { { { 2, 16, 18 } } } },
        { "1,xx:00:00,09:00:00,2,08:00:00,09:00:00,|", { { { 2, 16, 18 } } } },
        { "1,08:00:00,24:30:00,2,08:00:00,09:00:00,|", { { { 2, 16, 18 } } } },
        { "1,09:00:00,09:00:00,2,08:00:00,09:00:00,|", { { { 2, 16, 18 } } } },
        // An empty day ends the blocks; a missing last comma does not lose the block.
        { "1,08:00:00,09:00:00,,2,08:00:00,09:00:00,|", { { { 1, 16, 18 } } } },
        { "3,08:00:00,09:00:00|a|b|", { { { 3, 16, 18 } }, "a", "b" } },
        { "1,08:00:00|a", { {}, "a" } },
        // More blocks than a schedule may be written with are all read.
        { thirtyOne + "|||", { allThirtyOne } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeSchedule(c.text), c.expected) << c.text.constData();
}

// Writing produces one fixed form, so a schedule that was read and written again can differ from
// its source while meaning the same slots.
TEST(ScheduleCodec, TextWrittenOnHalfHoursWithCleanMessages)
{
    const char *example = "1,08:00:00,17:00:00,5,08:30:00,12:00:00,|||";
    EXPECT_EQ(EncodeSchedule(DecodeSchedule(example)), example);
    // Two things change: 08:15 was read as slot 16 and is written as 08:00:00, and the missing
    // third bar is added.
    EXPECT_EQ(EncodeSchedule(DecodeSchedule("2,08:15:00,09:00:00,||")), "2,08:00:00,09:00:00,|||");
    EXPECT_EQ(EncodeSchedule({}), "|||");
    // A bar inside a message would end it early, and "~" and tab are separators of the replies and
    // payloads that carry the schedule, so all three are dropped from the messages.
    EXPECT_EQ(EncodeSchedule({ {}, "after|hours~", "no\tone|" }), "|afterhours|noone|");

    CallGroupSchedule many;
    for (int i = 0; i < kMaxScheduleBlocks + 1; ++i)
        many.blocks.append({ 1, i, i + 1 });
    // The limit applies on writing only. The decoder reads every block it finds, so the shortened
    // list compared below is the work of EncodeSchedule.
    const CallGroupSchedule back = DecodeSchedule(EncodeSchedule(many));
    EXPECT_EQ(back.blocks, many.blocks.first(kMaxScheduleBlocks));
}

// The list is ten pairs laid end to end: title n is field 2n and its text is field 2n + 1. "Last"
// is field 18, so it is title 9, and "Text 9" is field 19.
TEST(QuickMessagesCodec, TwentyFieldsJoinedByBars)
{
    const QByteArray list = "ignored|Welcome!|Hi|Hello there|Bye|See you|||||||||||||Last|Text 9";
    const QuickMessages m = DecodeQuickMessages(list);
    // The first message has no title. The field is present on the wire, but its content is not
    // taken over.
    EXPECT_EQ(m.titles[0], "");
    EXPECT_EQ(m.texts[0], "Welcome!");
    EXPECT_EQ(m.titles[1], "Hi");
    EXPECT_EQ(m.texts[1], "Hello there");
    EXPECT_EQ(m.titles[2], "Bye");
    EXPECT_EQ(m.texts[2], "See you");
    EXPECT_EQ(m.titles[3], "");
    EXPECT_EQ(m.titles[9], "Last");
    EXPECT_EQ(m.texts[9], "Text 9");
    // Fields past the twentieth are left out, and they do not become part of text 9 either.
    EXPECT_EQ(DecodeQuickMessages(QByteArray(list + "|more|fields")).texts[9], "Text 9");

    // A list that ends early leaves the remaining titles and texts empty and is not an error.
    const QuickMessages shortList = DecodeQuickMessages("|Welcome!");
    EXPECT_EQ(shortList.texts[0], "Welcome!");
    EXPECT_EQ(shortList.titles[1], "");

    QuickMessages barred;
    barred.titles[0] = "never";
    barred.texts[0] = "wel|come";
    barred.titles[4] = "A|B";
    barred.texts[4] = "x\t|y";
    const QByteArray written = EncodeQuickMessages(barred);
    // Twenty fields need 19 bars whatever the values hold. The bar in "wel|come", if written,
    // would make 20 and move every later title into a text.
    EXPECT_EQ(written.count('|'), 19);
    const QuickMessages back = DecodeQuickMessages(written);
    EXPECT_EQ(back.titles[0], "");
    EXPECT_EQ(back.texts[0], "welcome");
    EXPECT_EQ(back.titles[4], "AB");
    EXPECT_EQ(back.texts[4], "xy");
}

TEST(QuickMessagesCodec, StartInfoAndSavePayload)
{
    StartInfo info;
    info.nickname = "  Chris ";
    info.messages.texts[0] = "Welcome!";
    info.messages.titles[1] = "Hi";
    info.messages.texts[1] = "Hello";
    // The blanks round the nickname survive here, because start info is written as it stands; only
    // the save payload below trims them.
    EXPECT_EQ(DecodeStartInfo(EncodeStartInfo(info)), info);

    const QByteArray payload = EncodeSavePrefs(info);
    // The bar right after the tab follows the empty title of the first message.
    EXPECT_TRUE(payload.startsWith("Chris\t|Welcome!|Hi|Hello|"));
    EXPECT_TRUE(payload.endsWith(WireBytes("\t\0")));
    StartInfo trimmed = info;
    trimmed.nickname = "Chris";
    EXPECT_EQ(DecodeSavePrefs(payload), trimmed);
    // Without a second field there is no message list to save, so the payload is refused. Start
    // info is more lenient: an empty one simply reads as empty values.
    EXPECT_EQ(DecodeSavePrefs(WireBytes("Chris\0")), std::nullopt);
    EXPECT_EQ(DecodeStartInfo("").nickname, "");
}

} // namespace

namespace {

// The conference and contact requests as the client writes them, read back as the stand-in
// reads them: the wire bytes of each, what they read as, and what does not read.
TEST(IMRequestCodec, ConferenceRequestsReadAsWritten)
{
    const struct
    {
        const char *what;
        QByteArray wire;
        // Empty in the rows that only test reading, such as malformed payloads or forms the
        // encoder does not write; the loop skips the comparison for them.
        QByteArray written;
        // The decoders share one signature, so each row can name its own and the table can show
        // how they differ: a join's nickname ends at a tab and may be missing, a leave needs its
        // login, and a message keeps the tabs after its first one.
        std::optional<IdAndText> (*decode)(QByteArrayView);
        std::optional<IdAndText> read;
    } cases[] = {
        { "join", WireBytes("12\tDana\0"), EncodeJoinConference(12, "Dana"), DecodeJoinConference,
          IdAndText { 12, "Dana" } },
        { "join without a nickname", WireBytes("12\0"), {}, DecodeJoinConference,
          IdAndText { 12, {} } },
        { "join, the nickname ends at a tab", WireBytes("12\tDa\tna\0"), {}, DecodeJoinConference,
          IdAndText { 12, "Da" } },
        { "leave", WireBytes("7\tbob\0"), EncodeLeaveConference(7, "bob"), DecodeLeaveConference,
          IdAndText { 7, "bob" } },
        { "leave without the login", WireBytes("7\0"), {}, DecodeLeaveConference, std::nullopt },
        { "message keeps what follows its first tab", WireBytes("3\tHi\tthere\0"), {},
          DecodeSendMessage, IdAndText { 3, "Hi\tthere" } },
        { "message, tabs written as blanks", WireBytes("3\tHi there\0"),
          EncodeSendMessage(3, "Hi\tthere"), DecodeSendMessage, IdAndText { 3, "Hi there" } },
        { "search, tabs written as bars", WireBytes("3\tmug|red\0"),
          EncodeSendSearch(3, "mug\tred"), DecodeSendSearch, IdAndText { 3, "mug|red" } },
        { "share acknowledged", WireBytes("3\tann\t1\0"), EncodeShareAck(3, "ann"),
          DecodeShareAck, IdAndText { 3, "ann" } },
        { "rename", WireBytes("41\tSuppliers\0"), EncodeIdAndText(41, "Suppliers"),
          DecodeIdAndText, IdAndText { 41, "Suppliers" } },
        { "rename to nothing", WireBytes("41\t\0"), EncodeIdAndText(41, {}), DecodeIdAndText,
          IdAndText { 41, {} } },
        { "no number", WireBytes("x\tDana\0"), {}, DecodeJoinConference, std::nullopt },
        { "a number with a sign", WireBytes("+5\tann\0"), {}, DecodeLeaveConference,
          std::nullopt },
        { "nothing", WireBytes("\0"), {}, DecodeSendMessage, std::nullopt },
    };
    for (const auto &c : cases) {
        // Reading is checked against the literal wire bytes and not against the encoder's output,
        // so a mistake made alike in encoder and decoder would still show.
        EXPECT_EQ(c.decode(c.wire), c.read) << c.what;
        if (!c.written.isEmpty()) {
            EXPECT_EQ(c.written, c.wire) << c.what;
        }
    }
}

// In these requests a field that is present but empty or odd differs from one that is absent:
// "9\tyes" reads as not typing and an empty contact name is accepted, while a payload without the
// field is refused.
TEST(IMRequestCodec, TypingAndContactRequestsReadAsWritten)
{
    // The typing request is written with a tab after the flag as well, but the decoder also takes
    // one without it.
    EXPECT_EQ(EncodeTyping(9, true), WireBytes("9\t1\t\0"));
    EXPECT_EQ(DecodeTyping(WireBytes("9\t1\t\0")), (TypingRequest { 9, true }));
    EXPECT_EQ(DecodeTyping(EncodeTyping(9, false)), (TypingRequest { 9, false }));
    EXPECT_EQ(DecodeTyping(WireBytes("9\tyes\0")), (TypingRequest { 9, false }));
    EXPECT_EQ(DecodeTyping(WireBytes("9\0")), std::nullopt);

    EXPECT_EQ(EncodeAddContact(4, "ann", "Ann B"), WireBytes("4\tann\tAnn B\0"));
    EXPECT_EQ(DecodeAddContact(WireBytes("4\tann\tAnn B\0")),
              (AddContactRequest { 4, "ann", "Ann B" }));
    EXPECT_EQ(DecodeAddContact(WireBytes("4\tann\t\0")), (AddContactRequest { 4, "ann", {} }));
    EXPECT_EQ(DecodeAddContact(WireBytes("4\tann\0")), std::nullopt);

    // Both values are numbers here, so an empty or non-numeric second field is refused instead of
    // being read as 0.
    EXPECT_EQ(EncodeMoveContact(15, 4), WireBytes("15\t4\0"));
    EXPECT_EQ(DecodeMoveContact(WireBytes("15\t4\0")), (MoveContactRequest { 15, 4 }));
    for (const QByteArray &refused : { WireBytes("15\tfour\0"), WireBytes("15\t\0"),
                                       WireBytes("15\0"), WireBytes("a\t4\0") })
        EXPECT_EQ(DecodeMoveContact(refused), std::nullopt) << refused.constData();
}

// A zero byte ends a single text both on writing and on reading, so "rest" is cut off, whereas a
// chat message drops the byte and keeps what follows. A payload without a zero byte is read to its
// end.
TEST(IMRequestCodec, PayloadsOfOneValue)
{
    EXPECT_EQ(EncodeTextPayload("ann"), WireBytes("ann\0"));
    EXPECT_EQ(EncodeTextPayload(WireBytes("ann\0rest")), WireBytes("ann\0"));
    EXPECT_EQ(DecodeTextPayload(WireBytes("ann\0rest")), "ann");
    EXPECT_EQ(DecodeTextPayload("ann"), "ann");

    EXPECT_EQ(EncodeNumberPayload(-1), WireBytes("-1\0"));
    // Blanks round a number are accepted but other characters are not, and 9999999999 is refused
    // because it does not fit an int.
    const struct
    {
        QByteArray wire;
        std::optional<int> read;
    } numbers[] = {
        { WireBytes("42\0"), 42 },     { WireBytes(" 1 \0"), 1 },   { WireBytes("0"), 0 },
        { WireBytes("4x\0"), std::nullopt }, { WireBytes("\0"), std::nullopt },
        { WireBytes("9999999999\0"), std::nullopt },
    };
    for (const auto &n : numbers)
        EXPECT_EQ(DecodeNumberPayload(n.wire), n.read) << n.wire.constData();
}

} // namespace
