// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "twodemoaccounts.h"

#include "dirserver/app/dirserver.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/sessionregistry.h"

#include "common/protocol/commands.h"
#include "common/protocol/imcodec.h"
#include "common/protocol/sessioncodec.h"
#include "common/wireframe.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace im;

namespace {

// Monday 15 December 2025 and Saturday 20 December, Central time.
const char kMondayInHours[] = "schedule-clock 2025-12-15T10:00";
const char kMondayEvening[] = "schedule-clock 2025-12-15T17:00";
const char kSaturday[] = "schedule-clock 2025-12-20T10:00";
const char kTooFast[] = "You are sending too fast. Please wait a moment and send again.";

QByteArray text(RawClient &client, quint16 code, const QByteArray &payload = {})
{
    return client.requestText(code, payload);
}

// A request whose payload the codec built (with its zero byte).
QByteArray raw(RawClient &client, quint16 code, const QByteArray &payload)
{
    return WireFrame::replyText(client.request(code, payload));
}

qint32 number(RawClient &client, quint16 code, const QByteArray &payload)
{
    const QByteArray reply = client.request(code, payload);
    return reply.size() == 4 ? WireFrame::readInt32(reply.constData()) : -1;
}

bool ok(RawClient &client, quint16 code, const QByteArray &payload)
{
    return client.request(code, payload) == QByteArray(1, '\1');
}

FlagReply flagged(RawClient &client, quint16 code, const QByteArray &payload)
{
    return DecodeFlagReply(raw(client, code, payload));
}

// The next push as an event; an event of conference -1 when none came or it did not read.
IMMessage event(RawClient &client)
{
    const std::optional<QByteArray> push = client.readPush();
    std::optional<IMMessage> read;
    if (push && push->startsWith("IMM:"))
        read = DecodeIMMessage(push->mid(4));
    if (!read) {
        ADD_FAILURE() << "no event came";
        IMMessage none;
        none.conferenceId = -1;
        return none;
    }
    return *read;
}

class DirServerIM : public TwoDemoAccountsTest
{
protected:
    // demo (as Dana) calls the login on `party` into a new conference and both join, the party
    // as `name`. The joined event demo is sent is left for the caller: some tests read it later.
    int callIn(RawClient &party, const QByteArray &login, const QByteArray &name)
    {
        const int id = number(demo, Command::IMCreateConference, QByteArray(1, '\0'));
        EXPECT_GT(id, 0);
        EXPECT_TRUE(DecodeJoinReply(raw(demo, Command::IMJoinConference,
                                        EncodeJoinConference(id, "Dana")))
                        .flag);
        EXPECT_TRUE(
            flagged(demo, Command::IMInviteParty, EncodeInviteParty(id, login, login, login))
                .flag);
        EXPECT_EQ(event(party), InvitationEvent(id, "demo", "Dana", login));
        EXPECT_TRUE(
            DecodeJoinReply(raw(party, Command::IMJoinConference, EncodeJoinConference(id, name)))
                .flag);
        return id;
    }

    // Makes the connection logged in as demo2 a later session of demo7 while the earlier one is
    // still on. The server never lets two sessions of a login be (a takeover ends the earlier
    // session before the later one begins), but the messaging area must not count on that
    // order, as a session's end that comes inside a push is acted on later.
    void stageLaterSessionOfDemo7()
    {
        std::promise<void> staged;
        server.postOnServer([&](DirServer &s) {
            if (ClientConnection *c = s.sessions().holder(10002)) {
                s.sessions().release(c);
                c->clearSession();
                c->setSession(10007, QStringLiteral("demo7"));
                s.sessions().claim(c);
            }
            staged.set_value();
        });
        ASSERT_EQ(staged.get_future().wait_for(std::chrono::seconds(30)),
                  std::future_status::ready);
    }

    // demo calls demo9 into a new conference and both join; the joined event is read.
    int conferenceOfDemoAndDemo9()
    {
        const int id = callIn(demo9, "demo9", "Chris");
        EXPECT_EQ(event(demo).event, IMEvent::PartyJoined);
        return id;
    }
};

} // namespace

TEST_F(DirServerIM, ACallJoinsBothPartiesAndRelaysTheirEvents)
{
    const int id = number(demo, Command::IMCreateConference, QByteArray(1, '\0'));
    ASSERT_GT(id, 0);
    const JoinReply own = DecodeJoinReply(
        raw(demo, Command::IMJoinConference, EncodeJoinConference(id, "Dana")));
    EXPECT_TRUE(own.flag);
    EXPECT_EQ(own.online, 1);
    ASSERT_EQ(own.parties.size(), 1);
    EXPECT_EQ(own.parties[0].loginId, "demo");

    // Invited in another letter case; the invitee hears who invites it.
    EXPECT_TRUE(flagged(demo, Command::IMInviteParty, EncodeInviteParty(id, "demo9", "demo9", "DEMO9")).flag);
    EXPECT_EQ(event(demo9), InvitationEvent(id, "demo", "Dana", "DEMO9"));

    const JoinReply joined = DecodeJoinReply(
        raw(demo9, Command::IMJoinConference, EncodeJoinConference(id, "Chris")));
    ASSERT_TRUE(joined.flag);
    EXPECT_EQ(joined.online, 2);
    ASSERT_EQ(joined.parties.size(), 2);
    EXPECT_EQ(joined.parties[1].name, "Chris");
    EXPECT_NE(joined.parties[0].colour, joined.parties[1].colour);
    EXPECT_EQ(event(demo), PartyJoinedEvent(id, "demo9", "Chris", joined.parties[1].colour));

    // Typing goes to the others only; a message to every member, the sender included.
    EXPECT_TRUE(ok(demo9, Command::IMTyping, EncodeTyping(id, true)));
    EXPECT_EQ(event(demo), TypingEvent(id, "demo9", "Chris", true));
    EXPECT_TRUE(flagged(demo9, Command::IMSendMessage, EncodeSendMessage(id, "Hi there")).flag);
    const IMMessage message = ChatMessageEvent(id, "demo9", "Chris", joined.parties[1].colour,
                                               "Hi there");
    EXPECT_EQ(event(demo), message);
    EXPECT_EQ(event(demo9), message);

    // A shared search reaches the others with its tabs as bars; the acknowledgement comes back
    // to the sender as a notice.
    EXPECT_TRUE(flagged(demo, Command::IMSendSearch, EncodeSendSearch(id, "Mugs\tmug\t1")).flag);
    const std::optional<IMMessage> shared = event(demo9);
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(shared->event, IMEvent::SearchShared);
    EXPECT_EQ(shared->criteriaLine(), "Mugs\tmug\t1");
    EXPECT_EQ(shared->colour(), joined.parties[0].colour);
    raw(demo9, Command::IMShareAck, EncodeShareAck(id, "demo"));
    const std::optional<IMMessage> notice = event(demo);
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->event, IMEvent::PartyNotice);
    EXPECT_EQ(notice->loginId, "demo9");
    EXPECT_FALSE(notice->text().isEmpty());

    // Leaving is heard by the other party.
    EXPECT_TRUE(ok(demo9, Command::IMLeaveConference, EncodeLeaveConference(id, "demo9")));
    EXPECT_EQ(event(demo), PartyLeftEvent(id, "demo9", "Chris"));
    EXPECT_TRUE(demo9.staysQuiet(100));
}

TEST_F(DirServerIM, OnlyTheCallerDropsAndTheDroppedPartyHearsIt)
{
    const int id = conferenceOfDemoAndDemo9();
    EXPECT_FALSE(ok(demo9, Command::IMLeaveConference, EncodeLeaveConference(id, "demo")));
    EXPECT_TRUE(demo.staysQuiet(100));

    EXPECT_TRUE(ok(demo, Command::IMLeaveConference, EncodeLeaveConference(id, "Demo9")));
    EXPECT_EQ(event(demo), PartyLeftEvent(id, "demo9", "Chris"));
    EXPECT_EQ(event(demo9), PartyLeftEvent(id, "demo9", "Chris"));

    // No longer a member: nothing it sends is relayed.
    const FlagReply after = flagged(demo9, Command::IMSendMessage, EncodeSendMessage(id, "still?"));
    EXPECT_FALSE(after.flag);
    EXPECT_FALSE(after.message.isEmpty());
    EXPECT_FALSE(ok(demo9, Command::IMTyping, EncodeTyping(id, true)));
    EXPECT_TRUE(demo.staysQuiet(100));
}

TEST_F(DirServerIM, TheCallerLeavingBeforeTheInviteeJoinsRevokesTheInvitation)
{
    const int id = number(demo, Command::IMCreateConference, QByteArray(1, '\0'));
    raw(demo, Command::IMJoinConference, EncodeJoinConference(id, "Dana"));
    flagged(demo, Command::IMInviteParty, EncodeInviteParty(id, "demo9", "demo9", "demo9"));
    ASSERT_EQ(event(demo9).event, IMEvent::Invitation);

    EXPECT_TRUE(ok(demo, Command::IMLeaveConference, EncodeLeaveConference(id, "demo")));
    EXPECT_EQ(event(demo9), InvitationRevokedEvent(id, "demo", "Dana"));
    const JoinReply late = DecodeJoinReply(
        raw(demo9, Command::IMJoinConference, EncodeJoinConference(id, "Chris")));
    EXPECT_FALSE(late.flag);
    EXPECT_FALSE(late.message.isEmpty());
}

TEST_F(DirServerIM, RefusesStrangersAndTextsThatWouldBreakThePush)
{
    const int id = conferenceOfDemoAndDemo9();
    RawClient stranger(server.port());
    ASSERT_EQ(stranger.login("demoalert", "demo123"), "OK\t10003");
    EXPECT_FALSE(DecodeJoinReply(raw(stranger, Command::IMJoinConference,
                                     EncodeJoinConference(id, "Alex")))
                     .flag);
    EXPECT_FALSE(flagged(stranger, Command::IMSendMessage, EncodeSendMessage(id, "let me in")).flag);
    EXPECT_FALSE(flagged(stranger, Command::IMInviteParty, EncodeInviteParty(id, "x", "x", "demoalert")).flag);

    // The end mark anywhere in a relayed text is refused with the reason, and nothing is sent.
    const FlagReply marked = flagged(demo, Command::IMSendMessage,
                                     WireFrame::textPayload(QByteArray(QByteArray::number(id) + "\tcut!!EOM!!here")));
    EXPECT_FALSE(marked.flag);
    EXPECT_TRUE(marked.message.contains("!!EOM!!"));
    EXPECT_FALSE(flagged(demo, Command::IMSendSearch,
                         WireFrame::textPayload(QByteArray(QByteArray::number(id) + "\tMugs|!!EOM!!")))
                     .flag);
    EXPECT_TRUE(demo9.staysQuiet(100));

    // Tabs a client let through arrive as blanks.
    ASSERT_TRUE(flagged(demo, Command::IMSendMessage,
                        WireFrame::textPayload(QByteArray(QByteArray::number(id) + "\tone\ttwo")))
                    .flag);
    EXPECT_EQ(event(demo9).text(), "one two");
    EXPECT_EQ(event(demo).text(), "one two");

    // A name that would end every event about its party early.
    const int another = number(demo, Command::IMCreateConference, QByteArray(1, '\0'));
    EXPECT_FALSE(DecodeJoinReply(raw(demo, Command::IMJoinConference,
                                     EncodeJoinConference(another, "Da!!EOM!!na")))
                     .flag);

    // A conference that does not exist (a create that failed gives 0).
    EXPECT_FALSE(DecodeJoinReply(raw(demo, Command::IMJoinConference, EncodeJoinConference(0, "Dana"))).flag);
}

TEST_F(DirServerIM, ACallerHoldsABoundedNumberOfConferencesItHasNotLeft)
{
    QList<int> ids;
    for (int n = 0; n < 20; ++n) {
        ids.append(number(demo, Command::IMCreateConference, QByteArray(1, '\0')));
        ASSERT_GT(ids.last(), 0) << n;
    }
    EXPECT_EQ(number(demo, Command::IMCreateConference, QByteArray(1, '\0')), 0);
    // Giving one up makes room again.
    EXPECT_TRUE(ok(demo, Command::IMLeaveConference, EncodeLeaveConference(ids[0], "demo")));
    EXPECT_GT(number(demo, Command::IMCreateConference, QByteArray(1, '\0')), 0);
    EXPECT_GT(number(demo9, Command::IMCreateConference, QByteArray(1, '\0')), 0);
}

// The server writes to a connection whose peer has reset it before the server noticed: the
// socket may close inside the push, in the middle of the message's walk over the members. The
// members after it still get the message, and the party leaves after the relay. Whether the
// close comes inside the push depends on the order the server sees its sockets in, so a few
// rounds are run.
TEST_F(DirServerIM, AConnectionThatFailsUnderAPushLeavesAfterTheRelay)
{
    const int id = conferenceOfDemoAndDemo9();
    RawClient alert(server.port());
    ASSERT_EQ(alert.login("demoalert", "demo123"), "OK\t10003");
    ASSERT_TRUE(flagged(demo, Command::IMInviteParty, EncodeInviteParty(id, "a", "a", "demoalert")).flag);
    ASSERT_EQ(event(alert).event, IMEvent::Invitation);
    ASSERT_TRUE(DecodeJoinReply(raw(alert, Command::IMJoinConference, EncodeJoinConference(id, "Alex"))).flag);
    ASSERT_EQ(event(demo).event, IMEvent::PartyJoined);
    ASSERT_EQ(event(demo9).event, IMEvent::PartyJoined);

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // demo7 joins, and resets its connection while the server is busy.
        RawClient victim(server.port());
        ASSERT_EQ(victim.login("demo7", "demo123"), "OK\t10007");
        ASSERT_TRUE(flagged(demo, Command::IMInviteParty, EncodeInviteParty(id, "v", "v", "demo7")).flag);
        ASSERT_EQ(event(victim).event, IMEvent::Invitation);
        ASSERT_TRUE(DecodeJoinReply(raw(victim, Command::IMJoinConference, EncodeJoinConference(id, "Vic"))).flag);
        for (RawClient *member : { &demo, &demo9, &alert })
            ASSERT_EQ(event(*member).loginId, "demo7");

        server.post([] { QThread::msleep(200); });
        victim.resetConnection();
        const QByteArray text = "round " + QByteArray::number(round);
        demo.sendRequest(Command::IMSendMessage, EncodeSendMessage(id, text));
        // The leaving may come first, even before the reply, when the server saw the reset
        // before the request.
        QByteArrayList early;
        const std::optional<QByteArray> reply = demo.readReplyAfterPushes(early);
        ASSERT_TRUE(reply.has_value());
        EXPECT_TRUE(DecodeFlagReply(WireFrame::replyText(*reply)).flag);
        for (RawClient *member : { &demo, &demo9, &alert }) {
            const auto next = [&] {
                if (member == &demo && !early.isEmpty())
                    return DecodeIMMessage(early.takeFirst().mid(4)).value_or(IMMessage {});
                return event(*member);
            };
            const IMMessage first = next();
            const IMMessage second = next();
            const IMMessage &message = first.event == IMEvent::ChatMessage ? first : second;
            const IMMessage &left = first.event == IMEvent::ChatMessage ? second : first;
            EXPECT_EQ(message.text(), text);
            EXPECT_EQ(left, PartyLeftEvent(id, "demo7", "Vic"));
        }
    }
    EXPECT_EQ(demo.request(Command::StayAlive), QByteArray(1, '\1'));
}

TEST_F(DirServerIM, AClosedConnectionLeavesItsConferences)
{
    const int id = conferenceOfDemoAndDemo9();
    ASSERT_EQ(server.control("reset demo9"), "OK");
    EXPECT_EQ(event(demo), PartyLeftEvent(id, "demo9", "Chris"));
}

// A session taken over leaves its conferences at the takeover, once. Its connection closes only
// when its client has read the farewell, which may be after the new session of the login has
// been called into a conference; that close leaves the new session where it is.
TEST_F(DirServerIM, ATakenOverSessionLeavesOnceAndItsLateCloseKeepsTheNewSession)
{
    const int end = server.connectPair(4096);
    ASSERT_GE(end, 0);
    RawClient old(RawClient::Descriptor { end });
    ASSERT_EQ(old.login("demo7", "demo123"), "OK\t10007");
    const int first = callIn(old, "demo7", "Old");
    ASSERT_EQ(event(demo).event, IMEvent::PartyJoined);
    // A push its client does not read fills the old connection's buffer: what the server
    // sends it next waits.
    ASSERT_EQ(server.control("push demo7 MSG: " + QByteArray(32 * 1024, 'x')), "OK");

    RawClient taker(server.port());
    ASSERT_EQ(taker.login("demo7", "demo123", true), "OK\t10007");
    EXPECT_EQ(event(demo), PartyLeftEvent(first, "demo7", "Old"));
    const int second = callIn(taker, "demo7", "New");
    ASSERT_EQ(old.waitForClose(), RawClient::Close::Graceful);

    // Sent after the close, so after the leaving it may have queued; what demo was told about
    // the parties comes before the message.
    demo.sendRequest(Command::IMSendMessage, EncodeSendMessage(second, "still there?"));
    QByteArrayList early;
    const std::optional<QByteArray> reply = demo.readReplyAfterPushes(early);
    ASSERT_TRUE(reply.has_value());
    ASSERT_TRUE(DecodeFlagReply(WireFrame::replyText(*reply)).flag);
    QList<IMMessage> told;
    for (const QByteArray &push : std::as_const(early))
        told.append(DecodeIMMessage(push.mid(4)).value_or(IMMessage {}));
    while (told.isEmpty() || told.constLast().event != IMEvent::ChatMessage) {
        told.append(event(demo));
        ASSERT_NE(told.constLast().conferenceId, -1);
    }
    EXPECT_EQ(std::count_if(told.cbegin(), told.cend(),
                            [&](const IMMessage &e) { return e.event == IMEvent::PartyLeft; }),
              0);
    const IMMessage relayed = event(taker);
    EXPECT_EQ(relayed.event, IMEvent::ChatMessage);
    EXPECT_EQ(relayed.text(), "still there?");
}

// A session that calls at once, in the same packet as the login that takes its account over,
// keeps its conference: the old session left at the takeover, and its connection's close leaves
// nothing more.
TEST_F(DirServerIM, ACallRightBehindATakeoverKeepsItsConference)
{
    const int id = conferenceOfDemoAndDemo9();
    RawClient taker(server.port());
    taker.readGreeting();
    const QByteArray loginAndCall
        = WireFrame::encodeRequest(Command::Login, RawClient::loginPayload("demo9", "demo123", true))
        + WireFrame::encodeRequest(Command::IMCreateConference, QByteArray(1, '\0'));
    taker.send(loginAndCall);
    const std::optional<QByteArray> login = taker.readReply();
    ASSERT_TRUE(login.has_value());
    ASSERT_EQ(WireFrame::replyText(*login), "OK\t10009");
    const std::optional<QByteArray> created = taker.readReply();
    ASSERT_TRUE(created.has_value() && created->size() == 4);
    const int own = WireFrame::readInt32(created->constData());
    EXPECT_EQ(demo9.waitForClose(), RawClient::Close::Graceful);
    EXPECT_EQ(event(demo), PartyLeftEvent(id, "demo9", "Chris"));

    const JoinReply joined
        = DecodeJoinReply(raw(taker, Command::IMJoinConference, EncodeJoinConference(own, "New")));
    ASSERT_TRUE(joined.flag) << qPrintable(joined.message);
    ASSERT_TRUE(
        flagged(taker, Command::IMInviteParty, EncodeInviteParty(own, "demo", "demo", "demo"))
            .flag);
    EXPECT_EQ(event(demo), InvitationEvent(own, "demo9", "New", "demo"));
}

// A connection that logs in anew as someone else has left the conferences of its first login;
// its own later calls leave a new session of that login alone.
TEST_F(DirServerIM, AConnectionLoggedInAnewLeavesTheConferencesOfItsFirstLogin)
{
    const int id = conferenceOfDemoAndDemo9();
    ASSERT_EQ(demo9.login("demo7", "demo123"), "OK\t10007");
    RawClient again(server.port());
    ASSERT_EQ(again.login("demo9", "demo123"), "OK\t10009");
    const int own = number(again, Command::IMCreateConference, QByteArray(1, '\0'));
    ASSERT_GT(own, 0);
    ASSERT_TRUE(
        DecodeJoinReply(raw(again, Command::IMJoinConference, EncodeJoinConference(own, "Again")))
            .flag);
    EXPECT_EQ(event(demo), PartyLeftEvent(id, "demo9", "Chris"));

    ASSERT_TRUE(
        flagged(again, Command::IMInviteParty, EncodeInviteParty(own, "demo7", "demo7", "demo7"))
            .flag);
    EXPECT_EQ(event(demo9), InvitationEvent(own, "demo9", "Again", "demo7"));
    const JoinReply joined = DecodeJoinReply(
        raw(demo9, Command::IMJoinConference, EncodeJoinConference(own, "Seven")));
    ASSERT_TRUE(joined.flag) << qPrintable(joined.message);
    const IMMessage arrived = event(again);
    EXPECT_EQ(arrived.event, IMEvent::PartyJoined);
    EXPECT_EQ(arrived.loginId, "demo7");
}

// A login that ends while its connection stays open (it logs in again, as someone else or with
// a wrong password) leaves its conferences at once: the others are told before anything more is
// asked, and a new session of the login is sent nothing of them before it calls.
TEST_F(DirServerIM, ALoginEndedOnAnOpenConnectionLeavesItsConferencesAtOnce)
{
    const struct
    {
        QByteArray login;
        QByteArray againAs;
        QByteArray password;
        QByteArray status;
    } cases[] = {
        { "demo2", "demo7", "demo123", "OK\t10007" },
        { "demoalert", "demoalert", "wrong", "BADPWD\t0" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.login.toStdString() + " then " + c.againAs.toStdString());
        RawClient party(server.port());
        ASSERT_TRUE(party.login(c.login, "demo123").startsWith("OK\t"));
        const int id = number(demo, Command::IMCreateConference, QByteArray(1, '\0'));
        ASSERT_TRUE(
            DecodeJoinReply(raw(demo, Command::IMJoinConference, EncodeJoinConference(id, "Dana")))
                .flag);
        ASSERT_TRUE(
            flagged(demo, Command::IMInviteParty, EncodeInviteParty(id, c.login, c.login, c.login))
                .flag);
        ASSERT_EQ(event(party), InvitationEvent(id, "demo", "Dana", c.login));
        ASSERT_TRUE(
            DecodeJoinReply(raw(party, Command::IMJoinConference, EncodeJoinConference(id, "Pat")))
                .flag);
        ASSERT_EQ(event(demo).event, IMEvent::PartyJoined);

        ASSERT_EQ(party.login(c.againAs, c.password), c.status);
        EXPECT_EQ(event(demo), PartyLeftEvent(id, c.login, "Pat"));

        RawClient next(server.port());
        ASSERT_TRUE(next.login(c.login, "demo123").startsWith("OK\t"));
        ASSERT_TRUE(flagged(demo, Command::IMSendMessage, EncodeSendMessage(id, "anyone?")).flag);
        ASSERT_EQ(event(demo).event, IMEvent::ChatMessage);
        // What the new session is sent first comes after the message.
        ASSERT_EQ(server.control("push " + c.login + " MSG: mark"), "OK");
        EXPECT_EQ(next.readPush(), QByteArray("MSG:mark"));
    }
}

// An invitation reaches one session of the invitee: when that session ends, a later session of
// the login (here on the same connection) cannot join with it, and is not told when it goes.
TEST_F(DirServerIM, AnInvitationLapsesWithTheSessionItReached)
{
    const int id = number(demo, Command::IMCreateConference, QByteArray(1, '\0'));
    ASSERT_TRUE(
        DecodeJoinReply(raw(demo, Command::IMJoinConference, EncodeJoinConference(id, "Dana")))
            .flag);
    RawClient party(server.port());
    ASSERT_EQ(party.login("demo7", "demo123"), "OK\t10007");
    ASSERT_TRUE(
        flagged(demo, Command::IMInviteParty, EncodeInviteParty(id, "demo7", "demo7", "demo7"))
            .flag);
    ASSERT_EQ(event(party), InvitationEvent(id, "demo", "Dana", "demo7"));

    ASSERT_EQ(party.login("demo7", "demo123"), "OK\t10007");
    const JoinReply joined
        = DecodeJoinReply(raw(party, Command::IMJoinConference, EncodeJoinConference(id, "Pat")));
    EXPECT_FALSE(joined.flag);
    EXPECT_EQ(joined.message, "You have not been invited to this conference.");
    // The conference ends with demo, which would revoke an invitation still standing.
    ASSERT_TRUE(ok(demo, Command::IMLeaveConference, EncodeLeaveConference(id, "demo")));
    ASSERT_EQ(server.control("push demo7 MSG: mark"), "OK");
    EXPECT_EQ(party.readPush(), QByteArray("MSG:mark"));
}

// Two sessions of one login on two connections, the earlier one in a conference (staged: the
// later session takes the account while the earlier one is still a member). An event of the
// earlier session's conference is not sent to the later one, and the earlier session's end
// takes it alone out: the later session stays in the conference it joined.
TEST_F(DirServerIM, TwoSessionsOfALoginAreTwoParties)
{
    RawClient earlier(server.port());
    ASSERT_EQ(earlier.login("demo7", "demo123"), "OK\t10007");
    const int first = callIn(earlier, "demo7", "Old");
    EXPECT_EQ(event(demo).event, IMEvent::PartyJoined);

    RawClient later(server.port());
    ASSERT_EQ(later.login("demo2", "demo123"), "OK\t10002");
    stageLaterSessionOfDemo7();

    // What the first conference says is for the earlier session alone.
    ASSERT_TRUE(flagged(demo, Command::IMSendMessage, EncodeSendMessage(first, "to Old")).flag);
    EXPECT_EQ(event(demo).text(), "to Old");
    later.sendRequest(Command::StayAlive, {});
    QByteArrayList pushes;
    ASSERT_TRUE(later.readReplyAfterPushes(pushes).has_value());
    EXPECT_EQ(pushes.join(" | ").toStdString(), "") << "the later session was sent them";

    const int second = callIn(later, "demo7", "New");
    EXPECT_EQ(event(demo).event, IMEvent::PartyJoined);
    // The earlier session ends (a login again, refused): it leaves the first conference.
    ASSERT_EQ(earlier.login("demo7", "wrong"), "BADPWD\t0");
    EXPECT_EQ(event(demo), PartyLeftEvent(first, "demo7", "Old"));
    ASSERT_TRUE(flagged(later, Command::IMSendMessage, EncodeSendMessage(second, "still here")).flag)
        << "the later session was taken out too";
    const IMMessage heard = event(demo);
    EXPECT_EQ(heard.event, IMEvent::ChatMessage);
    EXPECT_EQ(heard.conferenceId, second);
    EXPECT_EQ(heard.text(), "still here");
    EXPECT_EQ(event(later).text(), "still here");
}

// Both sessions of one login in one conference, each invited while it was the login's current
// session (staged as above). The earlier session's connection closes: that session alone leaves,
// and the later one is still a member, hearing the others and heard by them.
TEST_F(DirServerIM, TheEarlierOfTwoSessionsOfALoginInOneConferenceLeavesAlone)
{
    RawClient earlier(server.port());
    ASSERT_EQ(earlier.login("demo7", "demo123"), "OK\t10007");
    const int id = number(demo, Command::IMCreateConference, QByteArray(1, '\0'));
    ASSERT_TRUE(
        DecodeJoinReply(raw(demo, Command::IMJoinConference, EncodeJoinConference(id, "Dana")))
            .flag);
    const auto invite = [&](RawClient &party) {
        ASSERT_TRUE(
            flagged(demo, Command::IMInviteParty, EncodeInviteParty(id, "demo7", "demo7", "demo7"))
                .flag);
        EXPECT_EQ(event(party), InvitationEvent(id, "demo", "Dana", "demo7"));
    };
    invite(earlier);
    RawClient later(server.port());
    ASSERT_EQ(later.login("demo2", "demo123"), "OK\t10002");
    stageLaterSessionOfDemo7();
    invite(later);

    for (const auto &[party, name] : { std::pair { &earlier, "Old" }, { &later, "New" } }) {
        const JoinReply joined
            = DecodeJoinReply(raw(*party, Command::IMJoinConference, EncodeJoinConference(id, name)));
        ASSERT_TRUE(joined.flag) << name << ": " << qPrintable(joined.message);
        EXPECT_EQ(event(demo),
                  PartyJoinedEvent(id, "demo7", name, joined.parties.constLast().colour));
    }

    earlier.resetConnection();
    EXPECT_EQ(event(demo), PartyLeftEvent(id, "demo7", "Old"));
    EXPECT_EQ(event(later), PartyLeftEvent(id, "demo7", "Old"));
    for (const auto &[from, line] : { std::pair { &demo, "anyone?" }, { &later, "still here" } }) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(flagged(*from, Command::IMSendMessage, EncodeSendMessage(id, line)).flag)
            << "the later session was taken out too";
        for (RawClient *to : { &demo, &later }) {
            const IMMessage heard = event(*to);
            EXPECT_EQ(heard.event, IMEvent::ChatMessage);
            EXPECT_EQ(heard.conferenceId, id);
            EXPECT_EQ(heard.text(), line);
        }
    }
}

namespace {

// Storms of logins on three connections beside a conference that demo holds (the host). Its
// members are login sessions: what ends one (a takeover by another connection, a login again
// on its connection as anyone, a wrong password, a close with requests it sent still unread)
// takes that session alone out, with one "left" to the others, and sends it nothing more; the
// current session of each login stays in. After each step the host sends a line, and
// check() sees that the host was told exactly who joined, left and spoke, that each member's
// connection gets the line with no "left" about itself, and that every other connection gets
// nothing of the conference before the reply to a request of its own.
class ConferenceStorm
{
public:
    enum class Do { LogIn, LogInWrongly, Join, Line, CloseWithRequestsUnread };
    struct Step
    {
        Do what;
        int on; // the connection, 0 to 2
        QByteArray login = {}; // for the logins
    };

    ConferenceStorm(LocalDirServer &server, RawClient &host)
        : m_server(server)
        , m_host(host)
    {
        // The host may still be told of an earlier storm's parties leaving.
        const QByteArray id = hostRequest(Command::IMCreateConference, QByteArray(1, '\0'));
        m_id = id.size() == 4 ? WireFrame::readInt32(id.constData()) : 0;
        EXPECT_GT(m_id, 0);
        EXPECT_TRUE(
            DecodeJoinReply(WireFrame::replyText(hostRequest(Command::IMJoinConference,
                                                             EncodeJoinConference(m_id, "Dana"))))
                .flag);
        for (Connection &c : m_connections)
            c.client = connected();
    }

    void run(const std::vector<Step> &steps)
    {
        for (size_t n = 0; n < steps.size(); ++n) {
            const Step &s = steps[n];
            const QByteArray step = QByteArray::number(n + 1) + ": " + QByteArray::number(s.on)
                + ' ' + kNames[int(s.what)] + ' ' + s.login;
            SCOPED_TRACE(step.constData());
            switch (s.what) {
            case Do::LogIn:
            case Do::LogInWrongly:
                logIn(s.on, s.login, s.what == Do::LogIn);
                break;
            case Do::Join:
                join(s.on);
                break;
            case Do::Line:
                line(s.on);
                break;
            case Do::CloseWithRequestsUnread:
                closeWithRequestsUnread(s.on);
                break;
            }
            check(step);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

private:
    static constexpr const char *kNames[]
        = { "logs in", "logs in wrongly", "joins", "sends a line", "closes with requests unread" };
    struct Connection
    {
        std::unique_ptr<RawClient> client;
        QByteArray login; // of its session; empty: none
        bool member = false; // its session is in the conference
    };

    std::unique_ptr<RawClient> connected() const
    {
        auto client = std::make_unique<RawClient>(m_server.port());
        client->readGreeting();
        return client;
    }

    static QByteArray told(const IMMessage &e)
    {
        switch (e.event) {
        case IMEvent::PartyJoined:
            return e.loginId + " joined";
        case IMEvent::PartyLeft:
            return e.loginId + " left";
        case IMEvent::ChatMessage:
            return e.loginId + " said " + e.text();
        default:
            return e.loginId + " event " + QByteArray::number(int(e.event));
        }
    }

    // A request of the host; what it was told before the reply is noted.
    QByteArray hostRequest(quint16 code, const QByteArray &payload)
    {
        m_host.sendRequest(code, payload);
        QByteArrayList pushes;
        const std::optional<QByteArray> reply = m_host.readReplyAfterPushes(pushes);
        for (const QByteArray &push : std::as_const(pushes)) {
            const std::optional<IMMessage> e = DecodeIMMessage(push.mid(4));
            if (e && e->conferenceId == m_id)
                m_hostWasTold.append(told(*e));
        }
        return reply.value_or(QByteArray());
    }

    // A request on a connection; the pushes before the reply are set aside.
    static QByteArray request(RawClient &client, quint16 code, const QByteArray &payload,
                              QByteArrayList *pushes = nullptr)
    {
        client.sendRequest(code, payload);
        QByteArrayList before;
        const std::optional<QByteArray> reply = client.readReplyAfterPushes(before);
        if (pushes)
            *pushes = before;
        return reply.value_or(QByteArray());
    }

    void endSession(Connection &c)
    {
        if (c.member)
            m_hostIsTold.append(c.login + " left");
        c.login.clear();
        c.member = false;
    }

    void logIn(int on, const QByteArray &login, bool rightPassword)
    {
        Connection &c = m_connections[on];
        endSession(c); // whatever the login's outcome
        const QByteArray reply = WireFrame::replyText(
            request(*c.client, Command::Login,
                    RawClient::loginPayload(login, rightPassword ? "demo123" : "wrong", true)));
        if (!rightPassword) {
            EXPECT_TRUE(reply.startsWith("BADPWD")) << reply.constData();
            return;
        }
        ASSERT_TRUE(reply.startsWith("OK\t")) << reply.constData();
        for (Connection &other : m_connections) {
            if (&other == &c || other.login != login)
                continue;
            endSession(other); // taken over: told so after what it was sent, and closed
            std::optional<QByteArray> push;
            while ((push = other.client->readPush()) && !push->startsWith("BYE:")) { }
            EXPECT_TRUE(push.has_value()) << "no farewell";
            EXPECT_EQ(other.client->waitForClose(), RawClient::Close::Graceful);
            other.client = connected();
        }
        c.login = login;
    }

    void invite(Connection &c)
    {
        ASSERT_TRUE(DecodeFlagReply(WireFrame::replyText(hostRequest(
                                        Command::IMInviteParty,
                                        EncodeInviteParty(m_id, c.login, c.login, c.login))))
                        .flag);
        EXPECT_EQ(event(*c.client).event, IMEvent::Invitation);
    }

    void join(int on)
    {
        Connection &c = m_connections[on];
        ASSERT_FALSE(c.login.isEmpty());
        invite(c);
        const JoinReply joined = DecodeJoinReply(WireFrame::replyText(request(
            *c.client, Command::IMJoinConference, EncodeJoinConference(m_id, "P" + c.login))));
        ASSERT_TRUE(joined.flag) << qPrintable(joined.message);
        m_hostIsTold.append(c.login + " joined");
        c.member = true;
    }

    void line(int on)
    {
        Connection &c = m_connections[on];
        ASSERT_TRUE(c.member);
        const QByteArray text = "from " + QByteArray::number(on);
        ASSERT_TRUE(DecodeFlagReply(WireFrame::replyText(request(*c.client, Command::IMSendMessage,
                                                                 EncodeSendMessage(m_id, text))))
                        .flag);
        m_hostIsTold.append(c.login + " said " + text);
    }

    // The connection sends keep-alives and a join and ends its stream at once, while the
    // server is held: it reads them all with the end, and its session ends there; the host
    // hears of the session joining only as often as of it leaving.
    void closeWithRequestsUnread(int on)
    {
        Connection &c = m_connections[on];
        ASSERT_FALSE(c.login.isEmpty());
        if (!c.member)
            invite(c);
        QByteArray requests;
        for (int n = 0; n < 2; ++n)
            requests += WireFrame::encodeRequest(Command::StayAlive, {});
        requests += WireFrame::encodeRequest(Command::IMJoinConference,
                                             EncodeJoinConference(m_id, "Late"));
        m_server.post([] { QThread::msleep(200); });
        c.client->send(requests);
        c.client->shutdownSending();
        EXPECT_EQ(c.client->waitForClose(), RawClient::Close::Graceful);
        m_closed = c.login;
        m_closedWasMember = c.member;
        c = Connection { connected(), {}, false };
    }

    void check(const QByteArray &step)
    {
        const QByteArray mark = "after " + step;
        ASSERT_TRUE(DecodeFlagReply(WireFrame::replyText(hostRequest(
                                        Command::IMSendMessage, EncodeSendMessage(m_id, mark))))
                        .flag);
        const IMMessage own = event(m_host);
        EXPECT_EQ(own.text(), mark);
        if (!m_closed.isEmpty()) {
            // Whether the server read the join before the end or not.
            const qsizetype joins = m_hostWasTold.removeAll(m_closed + " joined");
            const qsizetype leaves = m_hostWasTold.removeAll(m_closed + " left");
            EXPECT_EQ(leaves - joins, m_closedWasMember ? 1 : 0)
                << m_closed.constData() << " joined " << joins << " and left " << leaves;
        }
        EXPECT_EQ(m_hostWasTold.join("; ").toStdString(), m_hostIsTold.join("; ").toStdString());
        m_hostWasTold.clear();
        m_hostIsTold.clear();
        m_closed.clear();

        for (int n = 0; n < 3; ++n) {
            Connection &c = m_connections[n];
            SCOPED_TRACE(n);
            if (c.member) {
                for (IMMessage e = event(*c.client); e.text() != mark; e = event(*c.client)) {
                    ASSERT_NE(e.conferenceId, -1);
                    EXPECT_FALSE(e.event == IMEvent::PartyLeft
                                 && e.loginId.compare(c.login, Qt::CaseInsensitive) == 0)
                        << "its own session was told it left";
                }
                continue;
            }
            QByteArrayList pushes;
            request(*c.client, Command::StayAlive, {}, &pushes);
            for (const QByteArray &push : std::as_const(pushes)) {
                const std::optional<IMMessage> e = DecodeIMMessage(push.mid(4));
                EXPECT_FALSE(e && e->conferenceId == m_id)
                    << c.login.constData() << " was sent " << told(*e).constData();
            }
        }
    }

    LocalDirServer &m_server;
    RawClient &m_host;
    int m_id = 0;
    Connection m_connections[3];
    QByteArrayList m_hostIsTold; // what the steps since the last check tell the host
    QByteArrayList m_hostWasTold; // what it was told
    QByteArray m_closed; // the login of a session a close ended since the last check
    bool m_closedWasMember = false;
};

} // namespace

TEST(DirServerIMStorm, EachSessionLeavesAloneAndTheCurrentOneStays)
{
    using Do = ConferenceStorm::Do;
    DirServerOptions options;
    // Many requests in a moment: no budget refuses them.
    options.imSendsPerSecond = DirServerOptions::kMaxImSendsPerSecond;
    options.imConferenceBytesPerSecond = DirServerOptions::kMaxImConferenceBytesPerSecond;
    LocalDirServer server(options);
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
    RawClient host(server.port());
    ASSERT_EQ(host.login("demo", "demo123"), "OK\t10001");

    const struct
    {
        const char *storm;
        std::vector<ConferenceStorm::Step> steps;
    } storms[] = {
        { "takeovers, each followed by a join",
          { { Do::LogIn, 0, "demo7" },
            { Do::Join, 0 },
            { Do::LogIn, 1, "demo2" },
            { Do::Join, 1 },
            { Do::LogIn, 2, "demo7" },
            { Do::Join, 2 },
            { Do::Line, 1 },
            { Do::LogIn, 0, "demo7" },
            { Do::Join, 0 },
            { Do::Line, 0 },
            { Do::LogIn, 2, "demo2" },
            { Do::Join, 2 },
            { Do::Line, 2 } } },
        { "logins again as another account on the same connection",
          { { Do::LogIn, 0, "demo7" },
            { Do::Join, 0 },
            { Do::LogIn, 0, "demo2" },
            { Do::LogIn, 1, "demo7" },
            { Do::Join, 1 },
            { Do::Join, 0 },
            { Do::Line, 1 },
            { Do::LogIn, 1, "demoalert" },
            { Do::LogIn, 2, "demo7" },
            { Do::Join, 2 },
            { Do::Join, 1 },
            { Do::LogIn, 0, "demo7" },
            { Do::Join, 0 },
            { Do::Line, 1 } } },
        { "wrong passwords, for the login in the conference and for the connection's own",
          { { Do::LogIn, 0, "demo7" },
            { Do::Join, 0 },
            { Do::LogIn, 1, "demo2" },
            { Do::Join, 1 },
            { Do::LogInWrongly, 2, "demo7" },
            { Do::Line, 0 },
            { Do::LogInWrongly, 1, "demo7" },
            { Do::Line, 0 },
            { Do::LogInWrongly, 0, "demo7" },
            { Do::LogIn, 1, "demo7" },
            { Do::Join, 1 },
            { Do::LogIn, 2, "demo2" },
            { Do::Join, 2 },
            { Do::Line, 1 } } },
        { "closes with requests unread, a member's and an invitee's",
          { { Do::LogIn, 0, "demo7" },
            { Do::Join, 0 },
            { Do::CloseWithRequestsUnread, 0 },
            { Do::LogIn, 1, "demo7" },
            { Do::LogIn, 2, "demo2" },
            { Do::CloseWithRequestsUnread, 1 },
            { Do::LogIn, 0, "demo7" },
            { Do::Join, 2 },
            { Do::Line, 2 },
            { Do::Join, 0 },
            { Do::Line, 0 } } },
    };
    for (const auto &s : storms) {
        SCOPED_TRACE(s.storm);
        ConferenceStorm(server, host).run(s.steps);
    }
}

// The help desk ("999999") and the product search's research assistance desk
// ("#TAVOLiveAssist") are reached by their targets, join when invited and answer each message.
TEST_F(DirServerIM, TheDesksJoinWhenInvitedAndAnswerEachMessage)
{
    const struct
    {
        QByteArray target, login, name;
    } desks[] = {
        { "999999", "helpdesk", "TAVO Help Desk" },
        { "#TAVOLiveAssist", "liveassist", "TAVO Live Research Assistance" },
    };
    for (const auto &d : desks) {
        SCOPED_TRACE(d.target.constData());
        const ResolveReply resolved
            = DecodeResolveReply(text(demo9, Command::IMResolveCallee, d.target));
        ASSERT_EQ(resolved.count, 1) << resolved.message.constData();
        const CallCandidate desk = resolved.candidates.value(0);
        const FlagReply placed
            = flagged(demo9, Command::IMPlaceCall,
                      EncodePlaceCall({ d.target, desk.label, desk.route, desk.key }));
        ASSERT_TRUE(placed.flag);
        const QByteArray party = placed.extra.value(0);
        EXPECT_EQ(party, d.login);
        EXPECT_EQ(text(demo9, Command::IMLookupLogin, party), d.name);

        const int id = number(demo9, Command::IMCreateConference, QByteArray(1, '\0'));
        raw(demo9, Command::IMJoinConference, EncodeJoinConference(id, "Chris"));
        ASSERT_TRUE(flagged(demo9, Command::IMInviteParty,
                            EncodeInviteParty(id, desk.label, desk.key, party))
                        .flag);
        const std::optional<IMMessage> joined = event(demo9);
        ASSERT_TRUE(joined.has_value());
        EXPECT_EQ(joined->event, IMEvent::PartyJoined);
        EXPECT_EQ(joined->loginId, d.login);

        ASSERT_TRUE(
            flagged(demo9, Command::IMSendMessage, EncodeSendMessage(id, "How do I search?")).flag);
        EXPECT_EQ(event(demo9).loginId, "demo9");
        const std::optional<IMMessage> typing = event(demo9);
        ASSERT_TRUE(typing.has_value());
        EXPECT_EQ(typing->event, IMEvent::Typing);
        EXPECT_TRUE(typing->typing());
        const std::optional<IMMessage> answer = event(demo9);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->event, IMEvent::ChatMessage);
        EXPECT_EQ(answer->loginId, d.login);
        EXPECT_FALSE(answer->text().isEmpty());
        EXPECT_TRUE(demo9.staysQuiet(100));
    }
    // Only as written: another spelling is a login id nobody has.
    EXPECT_EQ(DecodeResolveReply(text(demo9, Command::IMResolveCallee, "#tavoliveassist")).count,
              0);
}

TEST_F(DirServerIM, ResolvesLoginsSuppliersAndCallGroupsByTheScheduleClock)
{
    struct Case
    {
        const char *clock;
        const char *target;
        QList<QByteArray> labels;
        const char *messagePart; // of a count-0 reply
    };
    const Case cases[] = {
        { kMondayInHours, "demo", { "demo" }, "" },
        { kMondayInHours, "nosuchuser", {}, "nosuchuser" },
        { kMondayInHours, "demo9", {}, "yourself" },
        { kMondayInHours, "50001", { "Sales", "Customer Service" }, "" },
        { kMondayEvening, "50001", { "Customer Service" }, "" },
        { kSaturday, "50001", { "Customer Service" }, "" },
        { kMondayInHours, "50002", {}, "TAVOim" },
        // demo's organization: the order desk in hours; its art department tries anyone.
        { kMondayInHours, "10001", { "Order Desk", "Art Department" }, "" },
        { kSaturday, "10001", { "Art Department" }, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.clock) + " " + c.target);
        ASSERT_EQ(server.control(c.clock), "OK");
        const ResolveReply r = DecodeResolveReply(text(demo9, Command::IMResolveCallee, c.target));
        EXPECT_EQ(r.count, c.labels.size());
        QList<QByteArray> labels;
        for (const CallCandidate &candidate : r.candidates)
            labels.append(candidate.label);
        EXPECT_EQ(labels, c.labels);
        if (c.labels.isEmpty()) {
            EXPECT_TRUE(r.message.contains(c.messagePart)) << r.message.constData();
        }
    }
}

TEST_F(DirServerIM, AGroupNobodyCanAnswerGivesItsOwnMessage)
{
    // Sales out of hours: its after-hours message, and a place call made earlier is refused
    // now.
    ASSERT_EQ(server.control(kMondayInHours), "OK");
    const ResolveReply open = DecodeResolveReply(text(demo, Command::IMResolveCallee, "50001"));
    ASSERT_EQ(open.count, 2);
    const CallCandidate sales = open.candidates[0];
    ASSERT_EQ(server.control(kSaturday), "OK");
    const FlagReply closed = flagged(demo, Command::IMPlaceCall,
                                     EncodePlaceCall({ "50001", sales.label, sales.route, sales.key }));
    EXPECT_FALSE(closed.flag);
    EXPECT_EQ(closed.message, "Acme Sales is open Monday to Friday, 8 AM to 5 PM Central.");

    // demo's order desk in hours with demo not available and demoalert not logged in: the
    // message for nobody online; the art department tries anyone and finds nobody either.
    ASSERT_EQ(server.control(kMondayInHours), "OK");
    ASSERT_TRUE(ok(demo, Command::IMSetStatus, WireFrame::textPayload("0")));
    const ResolveReply nobody = DecodeResolveReply(text(demo9, Command::IMResolveCallee, "10001"));
    EXPECT_EQ(nobody.count, 0);
    EXPECT_EQ(nobody.message, "Nobody at our order desk can take a call right now.");
    ASSERT_EQ(server.control(kMondayEvening), "OK");
    EXPECT_EQ(DecodeResolveReply(text(demo9, Command::IMResolveCallee, "10001")).message,
              "Our order desk is open Monday to Friday, 8 AM to 5 PM Central.");
}

TEST_F(DirServerIM, APlacedCallNeedsTheCalleeOnlineAndAvailable)
{
    const auto place = [&](const QByteArray &login) {
        return flagged(demo, Command::IMPlaceCall,
                       EncodePlaceCall({ login, login, "login:" + login, login }));
    };
    const FlagReply placed = place("Demo9");
    EXPECT_TRUE(placed.flag);
    EXPECT_EQ(placed.extra.value(0), "Demo9");
    EXPECT_FALSE(place("demoalert").flag) << "not logged in";
    EXPECT_FALSE(place("demo").flag) << "oneself";
    EXPECT_FALSE(place("nosuchuser").flag);
    EXPECT_FALSE(flagged(demo, Command::IMPlaceCall, EncodePlaceCall({ "x", "x", "", "x" })).flag);
    EXPECT_FALSE(flagged(demo, Command::IMPlaceCall,
                         EncodePlaceCall({ "x", "x", "group:S50001:999999", "x" }))
                     .flag);

    // Not available through the status command, then through the session start.
    ASSERT_TRUE(ok(demo9, Command::IMSetStatus, WireFrame::textPayload("0")));
    EXPECT_FALSE(place("demo9").flag);
    ASSERT_TRUE(ok(demo9, Command::IMSetStatus, WireFrame::textPayload("1")));
    EXPECT_TRUE(place("demo9").flag);
    SessionStartRequest start;
    start.imStatus = 0;
    demo9.request(Command::StartSession, EncodeSessionStartRequest(start));
    EXPECT_FALSE(place("demo9").flag);
    EXPECT_FALSE(ok(demo9, Command::IMSetStatus, WireFrame::textPayload("maybe")));
}

TEST_F(DirServerIM, TheSampleContactListShowsWhoIsOnline)
{
    const QList<ContactRecord> list = DecodeContactList(text(demo, Command::IMContactList));
    ASSERT_EQ(list.size(), 5);
    EXPECT_TRUE(list[0].isGroup);
    EXPECT_EQ(list[0].name, "Colleagues");
    // People in nickname order with their presence: demo9 is logged in, demoalert is not, the
    // help desk always is.
    EXPECT_EQ(list[1].name, "Alex");
    EXPECT_EQ(list[1].loginId, "demoalert");
    EXPECT_FALSE(list[1].online);
    EXPECT_EQ(list[2].name, "Chris");
    EXPECT_EQ(list[2].loginId, "demo9");
    EXPECT_TRUE(list[2].online);
    EXPECT_EQ(list[3].name, "Support");
    EXPECT_EQ(list[4].loginId, "helpdesk");
    EXPECT_TRUE(list[4].online);

    ASSERT_TRUE(ok(demo9, Command::IMSetStatus, WireFrame::textPayload("0")));
    EXPECT_FALSE(DecodeContactList(text(demo, Command::IMContactList)).value(2).online);
    EXPECT_TRUE(DecodeContactList(text(demo9, Command::IMContactList)).isEmpty());
}

TEST_F(DirServerIM, ContactEditsChangeOnlyTheOwnList)
{
    const int group = number(demo9, Command::IMNewGroup, WireFrame::textPayload("Buyers"));
    ASSERT_GT(group, 0);
    const int other = number(demo9, Command::IMNewGroup, WireFrame::textPayload("Others"));
    const FlagReply added = flagged(demo9, Command::IMAddContact, EncodeAddContact(group, "DEMO", "Dana"));
    ASSERT_TRUE(added.flag);
    const int person = added.extra.value(0).toInt();
    EXPECT_GT(person, 0);
    EXPECT_EQ(added.extra.value(1), "1");
    EXPECT_TRUE(flagged(demo9, Command::IMRenameGroup, EncodeIdAndText(group, "Key Buyers")).flag);
    EXPECT_TRUE(flagged(demo9, Command::IMRenameContact, EncodeIdAndText(person, "Dana D.")).flag);
    EXPECT_TRUE(flagged(demo9, Command::IMMoveContact, EncodeMoveContact(person, other)).flag);

    const QList<ContactRecord> list = DecodeContactList(text(demo9, Command::IMContactList));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].name, "Key Buyers");
    EXPECT_EQ(list[1].name, "Others");
    EXPECT_EQ(list[2].name, "Dana D.");
    EXPECT_EQ(list[2].loginId, "DEMO");

    // Another account's ids, unknown logins, empty names and duplicates are refused.
    const QList<ContactRecord> demoList = DecodeContactList(text(demo, Command::IMContactList));
    const int demoGroup = demoList[0].id;
    const int demoPerson = demoList[1].id;
    struct Refusal
    {
        const char *what;
        quint16 code;
        QByteArray payload;
    };
    const Refusal refusals[] = {
        { "rename another's group", Command::IMRenameGroup, EncodeIdAndText(demoGroup, "Mine") },
        { "delete another's group", Command::IMDeleteGroup, WireFrame::textPayload(QByteArray::number(demoGroup)) },
        { "add to another's group", Command::IMAddContact, EncodeAddContact(demoGroup, "demo", "x") },
        { "rename another's person", Command::IMRenameContact, EncodeIdAndText(demoPerson, "x") },
        { "move another's person", Command::IMMoveContact, EncodeMoveContact(demoPerson, group) },
        { "move into another's group", Command::IMMoveContact, EncodeMoveContact(person, demoGroup) },
        { "delete another's person", Command::IMDeleteContact, WireFrame::textPayload(QByteArray::number(demoPerson)) },
        { "unknown login", Command::IMAddContact, EncodeAddContact(group, "nosuchuser", "x") },
        { "already there", Command::IMAddContact, EncodeAddContact(other, "demo", "again") },
        { "empty group name", Command::IMRenameGroup, EncodeIdAndText(group, "  ") },
        { "empty nickname", Command::IMRenameContact, EncodeIdAndText(person, "") },
        { "unreadable", Command::IMRenameGroup, WireFrame::textPayload("x\ty") },
    };
    for (const Refusal &r : refusals) {
        const FlagReply reply = flagged(demo9, r.code, r.payload);
        EXPECT_FALSE(reply.flag) << r.what;
        EXPECT_FALSE(reply.message.isEmpty()) << r.what;
    }
    EXPECT_EQ(DecodeContactList(text(demo, Command::IMContactList)), demoList);
    EXPECT_EQ(number(demo9, Command::IMNewGroup, WireFrame::textPayload(" ")), 0);

    // Deleting a group takes its people with it.
    EXPECT_TRUE(flagged(demo9, Command::IMDeleteContact, WireFrame::textPayload(QByteArray::number(person))).flag);
    EXPECT_TRUE(flagged(demo9, Command::IMDeleteGroup, WireFrame::textPayload(QByteArray::number(group))).flag);
    EXPECT_EQ(DecodeContactList(text(demo9, Command::IMContactList)).size(), 1);
}

TEST_F(DirServerIM, LookupAndDetailsNameTheParty)
{
    EXPECT_EQ(text(demo9, Command::IMLookupLogin, "demo"), "Dana");
    EXPECT_EQ(text(demo9, Command::IMLookupLogin, "HelpDesk"), "TAVO Help Desk");
    EXPECT_EQ(text(demo9, Command::IMLookupLogin, "nosuchuser"), "nosuchuser");
    const std::optional<PartyProfile> profile
        = DecodePartyProfile(text(demo9, Command::IMPartyDetails, "demo"));
    ASSERT_TRUE(profile.has_value());
    EXPECT_FALSE(profile->field0.isEmpty());
    EXPECT_FALSE(DecodePartyProfile(text(demo9, Command::IMPartyDetails, "nosuchuser")).has_value());
}

TEST_F(DirServerIM, CallGroupsAreTheOrganizationsAndRefuseWhatWouldNotReadBack)
{
    RawClient alert(server.port());
    ASSERT_EQ(alert.login("demoalert", "demo123"), "OK\t10003");
    const CallGroupList list = DecodeCallGroups(text(alert, Command::IMCallGroups));
    EXPECT_EQ(list.members, (QList<QByteArray> { "demo", "demoalert" }));
    ASSERT_EQ(list.groups.size(), 2);
    EXPECT_EQ(list.groups[0].name, "Order Desk");
    EXPECT_EQ(list.groups[0].members, "demo,demoalert");
    EXPECT_FALSE(list.groups[0].tryAnyone);
    EXPECT_EQ(DecodeSchedule(list.groups[0].schedule).blocks.size(), 5);
    EXPECT_TRUE(list.groups[1].tryAnyone);
    EXPECT_TRUE(DecodeCallGroups(text(demo9, Command::IMCallGroups)).groups.isEmpty());

    // A new group, then changed: the id stays; demo sees what demoalert saved.
    CallGroup group { 0, "Rush Orders", "DEMO", false, "1,08:00:00,12:00:00,|Closed|Busy|" };
    const int id = number(alert, Command::IMSaveCallGroup, EncodeSaveCallGroup(group));
    ASSERT_GT(id, 0);
    group.id = id;
    group.name = "Rush";
    EXPECT_EQ(number(alert, Command::IMSaveCallGroup, EncodeSaveCallGroup(group)), id);
    const CallGroupList after = DecodeCallGroups(text(demo, Command::IMCallGroups));
    ASSERT_EQ(after.groups.size(), 3);
    EXPECT_EQ(after.groups[2].name, "Rush");
    EXPECT_EQ(after.groups[2].members, "DEMO");

    // Raw payloads, as a client that does not clean them would send.
    const auto save = [](const QByteArray &id, const QByteArray &name, const QByteArray &members,
                         const QByteArray &anyone, const QByteArray &schedule) {
        return WireFrame::textPayload(QByteArray(id + '\t' + name + '\t' + members + '\t'
                                                 + anyone + '\t' + schedule + '\t'));
    };
    struct Refusal
    {
        const char *what;
        RawClient *client;
        QByteArray payload;
    };
    const QByteArray idText = QByteArray::number(id);
    const Refusal refusals[] = {
        { "tilde in the name", &alert, save("0", "A~B", "demo", "0", "|||") },
        { "bar in the name", &alert, save("0", "A|B", "demo", "0", "|||") },
        { "blank name", &alert, save("0", "  ", "demo", "0", "|||") },
        { "tilde in a message", &alert, save("0", "A", "demo", "0", "|after~hours|busy|") },
        { "bar in a message", &alert, save("0", "A", "demo", "0", "|after|hours|busy|") },
        { "no members without try anyone", &alert, save("0", "A", "", "0", "|||") },
        { "a member of another organization", &alert, save("0", "A", "demo9", "0", "|||") },
        { "another organization's group", &demo9, save(idText, "Mine", "demo9", "1", "|||") },
        { "an id that was never given", &alert, save("999999", "A", "demo", "1", "|||") },
        { "unreadable", &alert, WireFrame::textPayload("x\ty") },
    };
    for (const Refusal &r : refusals)
        EXPECT_EQ(number(*r.client, Command::IMSaveCallGroup, r.payload), 0) << r.what;
    EXPECT_EQ(DecodeCallGroups(text(demo, Command::IMCallGroups)), after);

    EXPECT_FALSE(ok(demo9, Command::IMDeleteCallGroup, WireFrame::textPayload(idText)));
    EXPECT_TRUE(ok(alert, Command::IMDeleteCallGroup, WireFrame::textPayload(idText)));
    EXPECT_FALSE(ok(alert, Command::IMDeleteCallGroup, WireFrame::textPayload(idText)));
    EXPECT_EQ(DecodeCallGroups(text(demo, Command::IMCallGroups)).groups.size(), 2);
}

TEST_F(DirServerIM, AnOrganizationKeepsAtMostFiftyCallGroups)
{
    const int held = DecodeCallGroups(text(demo, Command::IMCallGroups)).groups.size();
    for (int n = held; n < kMaxCallGroups; ++n) {
        const CallGroup g { 0, "Group " + QByteArray::number(n), "demo", false, "|||" };
        ASSERT_GT(number(demo, Command::IMSaveCallGroup, EncodeSaveCallGroup(g)), 0);
    }
    EXPECT_EQ(number(demo, Command::IMSaveCallGroup,
                     EncodeSaveCallGroup({ 0, "One too many", "demo", false, "|||" })),
              0);
    EXPECT_EQ(DecodeCallGroups(text(demo, Command::IMCallGroups)).groups.size(), kMaxCallGroups);
}

TEST_F(DirServerIM, PreferencesAreKeptPerAccount)
{
    const StartInfo sample = DecodeStartInfo(text(demo, Command::IMStartInfo));
    EXPECT_EQ(sample.nickname, "Dana");
    EXPECT_FALSE(sample.messages.texts[0].isEmpty());
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(sample.messages.titles[n].isEmpty()) << n;
        EXPECT_FALSE(sample.messages.texts[n].isEmpty()) << n;
    }
    EXPECT_TRUE(sample.messages.titles[4].isEmpty());
    EXPECT_EQ(DecodeStartInfo(text(demo9, Command::IMStartInfo)), StartInfo {});

    StartInfo mine;
    mine.nickname = "Chris T.";
    mine.messages.texts[0] = "Welcome!";
    mine.messages.titles[9] = "Bye";
    mine.messages.texts[9] = "Talk soon.";
    ASSERT_TRUE(ok(demo9, Command::IMSavePrefs, EncodeSavePrefs(mine)));
    EXPECT_EQ(DecodeStartInfo(text(demo9, Command::IMStartInfo)), mine);
    EXPECT_EQ(DecodeStartInfo(text(demo, Command::IMStartInfo)), sample);

    EXPECT_FALSE(ok(demo9, Command::IMSavePrefs, WireFrame::textPayload("only a nickname")));
    mine.messages.texts[1] = QByteArray(501, 'x');
    EXPECT_FALSE(ok(demo9, Command::IMSavePrefs, EncodeSavePrefs(mine)));
}

TEST_F(DirServerIM, UnreadableRequestsAreRefusedAndTheConnectionServesOn)
{
    const QByteArray garbage = WireFrame::textPayload("\x01\xff~|\t\t\t!!EOM");
    for (const quint16 code : { Command::IMInviteParty, Command::IMJoinConference,
                                Command::IMLeaveConference, Command::IMTyping,
                                Command::IMSendMessage, Command::IMSendSearch,
                                Command::IMShareAck, Command::IMPlaceCall,
                                Command::IMDeleteGroup, Command::IMAddContact,
                                Command::IMMoveContact, Command::IMSaveCallGroup,
                                Command::IMDeleteCallGroup, Command::IMSetStatus }) {
        const QByteArray reply = demo.request(code, garbage);
        EXPECT_FALSE(reply.isEmpty()) << code;
        EXPECT_NE(reply, QByteArray(1, '\1')) << code;
        EXPECT_FALSE(reply.startsWith("1\t")) << code;
    }
    EXPECT_EQ(demo.request(Command::StayAlive), QByteArray(1, '\1'));
    EXPECT_TRUE(demo9.staysQuiet(100));

    // Before a login every command is refused.
    RawClient anonymous(server.port());
    anonymous.readGreeting();
    EXPECT_EQ(number(anonymous, Command::IMCreateConference, QByteArray(1, '\0')), 0);
    EXPECT_TRUE(DecodeContactList(text(anonymous, Command::IMContactList)).isEmpty());
}

TEST_F(DirServerIM, TheScheduleClockTakesACentralTimeOrNow)
{
    EXPECT_EQ(server.control(kSaturday), "OK");
    EXPECT_EQ(server.control("schedule-clock now"), "OK");
    EXPECT_TRUE(server.control("schedule-clock tomorrow").startsWith("ERR "));
    EXPECT_TRUE(server.control("schedule-clock").startsWith("ERR "));
}

// The budget counts what a sender sends, not the copies the server makes: in a full conference
// (50 members) a sender sending a few messages a second reaches every member with every
// message, its own copy included.
TEST(DirServerIMBudget, EveryMemberOfAFullConferenceGetsEveryMessage)
{
    constexpr int kMembers = 50;
    constexpr int kMessages = 5;
    DirServerOptions options;
    options.scale = 7; // 56 filler accounts
    LocalDirServer server(options);
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
    std::vector<std::unique_ptr<RawClient>> members;
    members.push_back(std::make_unique<RawClient>(server.port()));
    ASSERT_EQ(members[0]->login("demo", "demo123"), "OK\t10001");
    const int id = number(*members[0], Command::IMCreateConference, QByteArray(1, '\0'));
    ASSERT_TRUE(DecodeJoinReply(raw(*members[0], Command::IMJoinConference,
                                    EncodeJoinConference(id, "Dana")))
                    .flag);
    // Each newcomer invites the next, as people would pass a conference on.
    for (int n = 1; n < kMembers; ++n) {
        const QByteArray login = "user" + QByteArray::number(n).rightJustified(3, '0');
        auto joining = std::make_unique<RawClient>(server.port());
        const QByteArray password = "pass" + login.mid(4);
        ASSERT_EQ(joining->login(login, password).left(3), "OK\t") << login.constData();
        ASSERT_TRUE(flagged(*members.back(), Command::IMInviteParty,
                            EncodeInviteParty(id, login, login, login))
                        .flag)
            << login.constData();
        ASSERT_EQ(event(*joining).event, IMEvent::Invitation) << login.constData();
        const JoinReply joined = DecodeJoinReply(
            raw(*joining, Command::IMJoinConference, EncodeJoinConference(id, login)));
        ASSERT_TRUE(joined.flag) << qPrintable(joined.message);
        for (const auto &member : members)
            ASSERT_EQ(event(*member).event, IMEvent::PartyJoined) << login.constData();
        members.push_back(std::move(joining));
    }

    // Sent one after another, each as soon as its reply is in: the sender's own copies may
    // come before the next reply.
    RawClient &sender = *members[0];
    QByteArrayList ownCopies;
    for (int m = 0; m < kMessages; ++m) {
        sender.sendRequest(Command::IMSendMessage,
                           EncodeSendMessage(id, "message " + QByteArray::number(m)));
        const std::optional<QByteArray> reply = sender.readReplyAfterPushes(ownCopies);
        ASSERT_TRUE(reply) << m;
        const FlagReply sent = DecodeFlagReply(WireFrame::replyText(*reply));
        ASSERT_TRUE(sent.flag) << m << ": " << sent.message.constData();
    }
    for (std::size_t n = 0; n < members.size(); ++n) {
        for (int m = 0; m < kMessages; ++m) {
            const IMMessage copy = n == 0 && !ownCopies.isEmpty()
                ? DecodeIMMessage(ownCopies.takeFirst().mid(4)).value_or(IMMessage {})
                : event(*members[n]);
            EXPECT_EQ(copy.event, IMEvent::ChatMessage) << n << ", " << m;
            EXPECT_EQ(copy.text(), "message " + QByteArray::number(m)) << n;
        }
    }
}

// A client sending without end is refused past its budget, with the reason; what is refused
// is relayed to nobody, and another sender is not held up.
TEST(DirServerIMBudget, SendsPastTheBudgetAreRefusedWithTheReason)
{
    DirServerOptions options;
    options.imSendsPerSecond = 2;
    LocalDirServer server(options);
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
    RawClient demo(server.port());
    RawClient demo9(server.port());
    ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    ASSERT_EQ(demo9.login("demo9", "demo123"), "OK\t10009");
    const int id = number(demo, Command::IMCreateConference, QByteArray(1, '\0'));
    raw(demo, Command::IMJoinConference, EncodeJoinConference(id, "Dana"));
    ASSERT_TRUE(flagged(demo, Command::IMInviteParty, EncodeInviteParty(id, "demo9", "demo9", "demo9")).flag);
    ASSERT_EQ(event(demo9).event, IMEvent::Invitation);
    ASSERT_TRUE(DecodeJoinReply(raw(demo9, Command::IMJoinConference, EncodeJoinConference(id, "Chris"))).flag);
    ASSERT_EQ(event(demo).event, IMEvent::PartyJoined);

    QByteArrayList relayed;
    QByteArrayList ownCopies;
    FlagReply refused;
    for (int m = 0; m < 50 && refused.message.isEmpty(); ++m) {
        const QByteArray text = "flood " + QByteArray::number(m);
        demo.sendRequest(Command::IMSendMessage, EncodeSendMessage(id, text));
        const std::optional<QByteArray> reply = demo.readReplyAfterPushes(ownCopies);
        ASSERT_TRUE(reply) << m;
        const FlagReply sent = DecodeFlagReply(WireFrame::replyText(*reply));
        if (sent.flag)
            relayed.append(text);
        else
            refused = sent;
    }
    ASSERT_FALSE(refused.message.isEmpty()) << "no send was refused";
    EXPECT_TRUE(refused.message.contains("too fast")) << refused.message.constData();
    for (const QByteArray &text : relayed)
        EXPECT_EQ(event(demo9).text(), text);
    EXPECT_TRUE(demo9.staysQuiet(100)) << "a refused message was relayed";
    EXPECT_TRUE(flagged(demo9, Command::IMSendMessage, EncodeSendMessage(id, "still here")).flag);
}

// What a conference pushes to each member is bounded whoever sends it: two senders, each well
// inside its own budget, are refused together once their conference's bytes of the second are
// spent, and a member that only listens gets no more than the budget each second.
TEST(DirServerIMBudget, AConferencesSendersShareWhatItPushesEachMember)
{
    constexpr int kBytesPerSecond = DirServerOptions::kMinImConferenceBytesPerSecond;
    constexpr qsizetype kTextBytes = 3000;
    DirServerOptions options;
    options.imConferenceBytesPerSecond = kBytesPerSecond;
    LocalDirServer server(options);
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
    RawClient demo(server.port());
    RawClient demo9(server.port());
    RawClient listener(server.port());
    ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    ASSERT_EQ(demo9.login("demo9", "demo123"), "OK\t10009");
    ASSERT_EQ(listener.login("user001", "pass001"), "OK\t20001");
    const int id = number(demo, Command::IMCreateConference, QByteArray(1, '\0'));
    ASSERT_TRUE(
        DecodeJoinReply(raw(demo, Command::IMJoinConference, EncodeJoinConference(id, "Dana")))
            .flag);
    for (RawClient *joining : { &demo9, &listener }) {
        const QByteArray login = joining == &demo9 ? "demo9" : "user001";
        ASSERT_TRUE(
            flagged(demo, Command::IMInviteParty, EncodeInviteParty(id, login, login, login)).flag);
        ASSERT_EQ(event(*joining).event, IMEvent::Invitation);
        ASSERT_TRUE(DecodeJoinReply(
                        raw(*joining, Command::IMJoinConference, EncodeJoinConference(id, login)))
                        .flag);
        ASSERT_EQ(event(demo).event, IMEvent::PartyJoined);
    }
    ASSERT_EQ(event(demo9).event, IMEvent::PartyJoined);

    QElapsedTimer clock;
    clock.start();
    int accepted = 0;
    QList<QByteArray> refusedBy;
    for (int m = 0; m < 20; ++m) {
        RawClient &sender = m % 2 ? demo9 : demo;
        QByteArrayList ownCopies;
        sender.sendRequest(Command::IMSendMessage,
                           EncodeSendMessage(id, QByteArray(kTextBytes, 'a' + char(m))));
        const std::optional<QByteArray> reply = sender.readReplyAfterPushes(ownCopies);
        ASSERT_TRUE(reply) << m;
        const FlagReply sent = DecodeFlagReply(WireFrame::replyText(*reply));
        if (sent.flag) {
            ++accepted;
        } else {
            EXPECT_EQ(sent.message, kTooFast) << m;
            refusedBy.append(m % 2 ? "demo9" : "demo");
        }
    }
    const qint64 seconds = clock.elapsed() / 1000 + 1;
    EXPECT_TRUE(refusedBy.contains("demo") && refusedBy.contains("demo9"))
        << "refused: " << refusedBy.join(',').constData();

    // The listener gets every accepted message and nothing refused, within the bound.
    qsizetype received = 0;
    for (int m = 0; m < accepted; ++m) {
        const std::optional<QByteArray> push = listener.readPush();
        ASSERT_TRUE(push) << m;
        EXPECT_EQ(DecodeIMMessage(push->mid(4)).value_or(IMMessage {}).event, IMEvent::ChatMessage);
        received += push->size() + WireFrame::kPushEndSize;
    }
    EXPECT_TRUE(listener.staysQuiet(100)) << "a refused message was relayed";
    EXPECT_LE(received, seconds * (kBytesPerSecond + kTextBytes + 100));
}
