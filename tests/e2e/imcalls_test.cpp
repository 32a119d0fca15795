// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "clientserverfixture.h"
#include "secondclient.h"

#include "client/net/imcalls.h"
#include "common/protocol/imcodec.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace im;

namespace {

// demo (tcm) and demo9 (other), each on a connection of its own, with the IM pushes each gets.
class IMCallsE2e : public LoggedInFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoggedInFixture::SetUp());
        other.setConnectUi(&ui);
        other.setReadTimeoutMs(kWaitMs);
        ASSERT_TRUE(LogInSecondClient(other, u"demo9"_s));
        // Settings is shared by the whole process, so this makes sure the second login has not
        // replaced demo's account in it.
        ASSERT_EQ(Settings.LoginID, u"demo"_s);
        // A short interval on both connections keeps nextEvent's waits brief.
        tcm.setPushIntervalMs(20);
        other.setPushIntervalMs(20);
    }
    void TearDown() override
    {
        // The second connection is this class's own, so it is closed here before the base class
        // ends its part.
        other.CloseSocket();
        LoggedInFixture::TearDown();
    }

    // The next event spy has not been asked for yet, waited for.
    static IMMessage nextEvent(QSignalSpy &spy, qsizetype &taken)
    {
        // taken counts the events already read: with three in the spy and taken at 2, the last is
        // returned at once and taken becomes 3. If nothing comes in time, the id -1 makes the
        // caller's comparison fail instead of reading past the end.
        if (!waitFor([&] { return spy.size() > taken; }))
            return { IMEvent::PartyJoined, -1, {}, {}, {}, {} };
        // A body that cannot be decoded comes back with id -2, which tells it apart from the -1 of
        // a wait that ran out.
        return DecodeIMMessage(spy.at(taken++).at(0).toByteArray())
            .value_or(IMMessage { IMEvent::PartyJoined, -2, {}, {}, {}, {} });
    }
    IMMessage demoEvent() { return nextEvent(demoPushes, demoTaken); }
    IMMessage demo9Event() { return nextEvent(demo9Pushes, demo9Taken); }

    // demo calls demo9 the way the manager does: resolve, place, create, join, invite.
    int call()
    {
        // Each reply feeds the next request: the candidate's label, route and key place the call,
        // and the first extra of that reply goes into the invitation. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value; value(0) gives an empty element
        // for an empty list, so a failed step does not crash the later ones.
        const ServerCall<ResolveReply> resolved = calls::imResolveCallee(tcm, "demo9");
        EXPECT_TRUE(resolved.answered());
        EXPECT_EQ(resolved.value.count, 1);
        const CallCandidate c = resolved.value.candidates.value(0);
        const ServerCall<FlagReply> placed
            = calls::imPlaceCall(tcm, { "demo9", c.label, c.route, c.key });
        EXPECT_TRUE(placed.answered()) << placed.value.message.constData();
        const ServerCall<qint32> id = calls::imCreateConference(tcm);
        EXPECT_TRUE(id.answered());
        EXPECT_TRUE(calls::imJoinConference(tcm, id.value, "Dana").answered());
        EXPECT_TRUE(
            calls::imInviteParty(tcm, id.value, c.label, c.key, placed.value.extra.value(0))
                .answered());
        return id.value;
    }

    // Declared before the spies, since demo9Pushes is constructed from its address and must also
    // be destroyed before it.
    TCM other;
    QSignalSpy demoPushes { &tcm, &TCM::imMessage };
    QSignalSpy demo9Pushes { &other, &TCM::imMessage };
    // Each spy has its own read position, so reading one side's events leaves the other's
    // untouched.
    qsizetype demoTaken = 0;
    qsizetype demo9Taken = 0;
};

} // namespace

TEST_F(IMCallsE2e, TwoClientsChatThroughTheirPushes)
{
    const int id = call();
    ASSERT_GT(id, 0);
    EXPECT_EQ(demo9Event(), InvitationEvent(id, "demo", "Dana", "demo9"));

    const ServerCall<JoinReply> joined = calls::imJoinConference(other, id, "Chris");
    ASSERT_TRUE(joined.answered());
    // demo joined its own conference in call(), so demo9 is the second party online.
    EXPECT_EQ(joined.value.online, 2);
    const IMMessage arrived = demoEvent();
    EXPECT_EQ(arrived.event, IMEvent::PartyJoined);
    EXPECT_EQ(arrived.loginId, "demo9");
    EXPECT_EQ(arrived.name, "Chris");

    EXPECT_TRUE(calls::imTyping(other, id, true).answered());
    EXPECT_EQ(demoEvent(), TypingEvent(id, "demo9", "Chris", true));
    ASSERT_TRUE(calls::imSendMessage(other, id, "Hello Dana").answered());
    const IMMessage shown = demoEvent();
    EXPECT_EQ(shown.text(), "Hello Dana");
    // demo9 is the second entry of its own join reply, behind demo, who joined first.
    EXPECT_EQ(shown.colour(), joined.value.parties.value(1).colour);
    // Events are read in order, so this also shows that demo9 was not sent its own joining or
    // typing. Reading the echo here moves demo9's position on for the checks below.
    EXPECT_EQ(demo9Event(), shown) << "the sender's own window shows it as relayed";

    // A shared search comes back as a notice once the other side has opened it.
    ASSERT_TRUE(calls::imSendSearch(other, id, "Mugs\tmug").answered());
    const IMMessage shared = demoEvent();
    EXPECT_EQ(shared.event, IMEvent::SearchShared);
    EXPECT_EQ(shared.criteriaLine(), "Mugs\tmug");
    EXPECT_TRUE(calls::imShareAck(tcm, id, "demo9").answered());
    // demo9's next event is the notice, so unlike a chat message the search was not echoed to its
    // sender.
    EXPECT_EQ(demo9Event().event, IMEvent::PartyNotice);

    const ServerCall<FlagReply> marked = calls::imSendMessage(tcm, id, "a!!EOM!!b");
    EXPECT_TRUE(marked.refused());
    EXPECT_FALSE(marked.value.message.isEmpty());

    // The caller drops the other party, which hears it too.
    EXPECT_TRUE(calls::imLeaveConference(tcm, id, "demo9").answered());
    EXPECT_EQ(demoEvent(), PartyLeftEvent(id, "demo9", "Chris"));
    EXPECT_EQ(demo9Event(), PartyLeftEvent(id, "demo9", "Chris"));
    EXPECT_TRUE(calls::imSendMessage(other, id, "still here?").refused());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(IMCallsE2e, AnInvitationIsRevokedWhenTheCallerLeavesFirst)
{
    const int id = call();
    EXPECT_EQ(demo9Event().event, IMEvent::Invitation);
    EXPECT_TRUE(calls::imLeaveConference(tcm, id, "demo").answered());
    EXPECT_EQ(demo9Event(), InvitationRevokedEvent(id, "demo", "Dana"));
    // The conference id is still known to demo9, but joining after the revocation is refused.
    EXPECT_TRUE(calls::imJoinConference(other, id, "Chris").refused());
}

TEST_F(IMCallsE2e, SuppliersAreReachedByTheirCallGroupsOrNotAtAll)
{
    // Sets the server's schedule clock to a Monday morning, so the number of answering groups does
    // not depend on when the test runs.
    ASSERT_EQ(control("schedule-clock 2025-12-15T10:00"), "OK");
    const ServerCall<ResolveReply> acme = calls::imResolveCallee(tcm, "50001");
    ASSERT_TRUE(acme.answered());
    EXPECT_EQ(acme.value.count, 2);
    ASSERT_EQ(control("schedule-clock 2025-12-20T10:00"), "OK");
    // On the Saturday one of the two groups still answers.
    EXPECT_EQ(calls::imResolveCallee(tcm, "50001").value.count, 1);

    // Northwind has no call groups: the caller falls back to a note.
    const ServerCall<ResolveReply> northwind = calls::imResolveCallee(tcm, "50002");
    ASSERT_TRUE(northwind.answered());
    // No candidate is still an answered call, with count 0 and a message, not a refusal.
    EXPECT_EQ(northwind.value.count, 0);
    EXPECT_FALSE(northwind.value.message.isEmpty());
}

TEST_F(IMCallsE2e, ContactsPreferencesAndCallGroupsAreKeptPerAccount)
{
    const ServerCall<QList<ContactRecord>> contacts = calls::imContactList(tcm);
    ASSERT_TRUE(contacts.answered());
    const auto chris = std::find_if(contacts.value.cbegin(), contacts.value.cend(),
                                    [](const ContactRecord &r) { return r.name == "Chris"; });
    ASSERT_NE(chris, contacts.value.cend());
    EXPECT_TRUE(chris->online) << "demo9 is logged in";
    ASSERT_TRUE(calls::imSetStatus(other, 0).answered());
    // Looks at the position found in the first list, so it relies on both replies having the same
    // order. demo9 is still connected; its status alone makes it offline.
    EXPECT_FALSE(calls::imContactList(tcm).value.value(chris - contacts.value.cbegin()).online);

    // Changes a copy of what the server holds, so the preferences not touched here are sent back
    // as they were.
    StartInfo prefs = calls::imStartInfo(other).value;
    prefs.nickname = "Chris";
    prefs.messages.titles[1] = "Hi";
    prefs.messages.texts[1] = "Hi | there";
    ASSERT_TRUE(calls::imSavePrefs(other, prefs).answered());
    const StartInfo read = calls::imStartInfo(other).value;
    EXPECT_EQ(read.nickname, "Chris");
    // The bar is taken out and both spaces around it stay, hence two in a row.
    EXPECT_EQ(read.messages.texts[1], "Hi  there") << "a bar would split the list";
    EXPECT_EQ(calls::imStartInfo(tcm).value.nickname, "Dana");

    const ServerCall<CallGroupList> groups = calls::imCallGroups(tcm);
    ASSERT_TRUE(groups.answered());
    EXPECT_EQ(groups.value.members, (QList<QByteArray> { "demo", "demoalert" }));
    CallGroup group { 0, "Weekend", "demoalert", false, "6,09:00:00,12:00:00,|Closed|Busy|" };
    const ServerCall<qint32> saved = calls::imSaveCallGroup(tcm, group);
    ASSERT_TRUE(saved.answered());
    // The group was sent with id 0 and the server's reply carries the id it was given, which is
    // needed before the two can compare equal.
    group.id = saved.value;
    EXPECT_EQ(calls::imCallGroups(tcm).value.groups.last(), group);
    // A bar in a message would split the schedule when read back: refused.
    group.schedule = "|Closed|on|weekends|";
    EXPECT_TRUE(calls::imSaveCallGroup(tcm, group).refused());
    // demo9 gives the id of a group that belongs to demo, and the server refuses to change it.
    EXPECT_TRUE(calls::imSaveCallGroup(other, { group.id, "Mine", "demo9", true, "|||" }).refused());
    EXPECT_TRUE(calls::imDeleteCallGroup(tcm, group.id).answered());
}
