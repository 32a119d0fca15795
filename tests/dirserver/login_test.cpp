// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sends logins and commands over raw connections to a local directory server and compares the
// replies with exact bytes. A login answers with a status, a tab and the account's number, or 0
// when the login id or password is wrong. The session belongs to the connection: a StayAlive reply
// of 1 shows that it holds one, 0 that it does not. Several tests end with such a request, which
// also shows that the connection still works after a refusal.
class DirServerLogin : public ::testing::Test
{
protected:
    // A fatal failure here makes googletest skip the test body, so no test talks to a server that
    // did not start.
    void SetUp() override { ASSERT_TRUE(server.isReady()) << qPrintable(server.failure()); }
    LocalDirServer server;
};

} // namespace

// The number tells how far a login got. With the right password "notallowed" is refused under its
// number 10005, but with a wrong one it gets BADPWD and 0, so the password is judged before the
// account's right to log in.
TEST_F(DirServerLogin, AnswersEachSampleAccountWithItsStatus)
{
    struct Case
    {
        const char *loginId;
        const char *password;
        const char *reply;
    };
    const Case cases[] = {
        { "demo", "demo123", "OK\t10001" },
        { "DEMO7", "demo123", "OK\t10007" }, // login ids ignore letter case
        { "demo9", "DEMO123", "BADPWD\t0" }, // passwords do not
        { "demo2", "", "BADPWD\t0" },
        { "nobody", "demo123", "BADID\t0" },
        { "", "", "BADID\t0" },
        { "notallowed", "demo123", "ACCT_NOT_ALLOWED\t10005" },
        { "noaccess", "demo123", "LOGIN_NO_ACCESS\t10004" },
        { "notallowed", "wrong", "BADPWD\t0" },
        // The fillers share the hash of their passwords' stem, bound to each one's ending.
        { "user001", "pass001", "OK\t20001" },
        { "USER008", "pass008", "OK\t20008" },
        { "user008", "pass001", "BADPWD\t0" }, // another filler's password
        { "user001", "pass", "BADPWD\t0" }, // the stem alone
        { "user001", "pass0010", "BADPWD\t0" },
        { "user001", "PASS001", "BADPWD\t0" },
        { "user001", "demo123", "BADPWD\t0" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.loginId);
        // A new connection for each row, closed at the end of the pass, so that a login that
        // succeeded does not carry its session into the next row.
        RawClient client(server.port());
        EXPECT_EQ(client.login(c.loginId, c.password), c.reply);
    }
}

// The status matters here: BADID says that no account matched. If "demo%" or "dem_" were taken as
// patterns they would find demo, and the reply would be about the password instead.
TEST_F(DirServerLogin, QuotesAndSqlInTheLoginIdAreOnlyText)
{
    RawClient client(server.port());
    for (const char *loginId : { "demo' OR '1'='1", "demo'--", "x'; DROP TABLE accounts; --",
                                 "\"demo\"", "demo%", "dem_" }) {
        SCOPED_TRACE(loginId);
        EXPECT_EQ(client.login(loginId, "demo123' OR '1'='1"), "BADID\t0");
    }
    // The accounts are still there after the DROP TABLE text, and the connection that sent the
    // refused ids can still log in.
    EXPECT_EQ(client.login("demo", "demo123"), "OK\t10001");
}

TEST_F(DirServerLogin, SecondLoginOfAnAccountIsRefusedUnlessItTakesOver)
{
    RawClient first(server.port());
    ASSERT_EQ(first.login("demo", "demo123"), "OK\t10001");

    RawClient second(server.port());
    EXPECT_EQ(second.login("demo", "demo123"), "ALREADY_LOGGED_IN\t10001");
    EXPECT_EQ(first.request(Command::StayAlive), QByteArray(1, '\1'))
        << "the first keeps its session";

    // The third argument asks to take the account over, on the same connection that was just
    // refused.
    EXPECT_EQ(second.login("demo", "demo123", true), "OK\t10001");
    // The push has to be read before waiting for the close, since it is the last thing the first
    // connection receives.
    const std::optional<QByteArray> bye = first.readPush();
    ASSERT_TRUE(bye.has_value());
    const WireFrame::PushMessage message = WireFrame::splitPush(*bye);
    EXPECT_EQ(message.kind, "BYE:");
    const QByteArrayList fields = message.body.split('\t');
    // Fatal, because at() below must not go past the end of the list.
    ASSERT_EQ(fields.size(), 3);
    EXPECT_FALSE(fields.at(1).isEmpty());
    EXPECT_FALSE(fields.at(2).isEmpty());
    EXPECT_EQ(first.waitForClose(), RawClient::Close::Graceful);
    EXPECT_EQ(second.request(Command::StayAlive), QByteArray(1, '\1'));
}

// The control line writes the id as "Demo9" and the login as "demo9", so the script ignores letter
// case too. The refusal is used up by one login: the password is right both times, and the second
// try gets OK.
TEST_F(DirServerLogin, ScriptedRefusalAnswersTheNextLoginOnly)
{
    ASSERT_EQ(server.control("refuse-login Demo9 LOGIN_NO_ACCESS"), "OK");
    RawClient client(server.port());
    EXPECT_EQ(client.login("demo9", "demo123"), "LOGIN_NO_ACCESS\t10009");
    EXPECT_EQ(client.request(Command::StayAlive), QByteArray(1, '\0'))
        << "a refused login leaves no session";
    EXPECT_EQ(client.login("demo9", "demo123"), "OK\t10009");

    // "Ask to take over" even with no other connection.
    ASSERT_EQ(server.control("refuse-login demo9 ALREADY_LOGGED_IN"), "OK");
    RawClient other(server.port());
    EXPECT_EQ(other.login("demo9", "demo123"), "ALREADY_LOGGED_IN\t10009");
}

TEST(DirServerBeforeLogin, CommandsGetTheRefusalReply)
{
    // An update on offer, so that the update commands would have something to give.
    QTemporaryDir folder;
    // The name has to match the one that UpdateFile asks for below.
    QFile file(folder.filePath("tavoclient"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("program");
    // Closing flushes the content to disk before the server is started on the folder.
    file.close();
    LocalDirServer server({ .updateFolder = folder.path() });
    // There is no fixture here, because the server needs its update folder at construction, so the
    // readiness check is repeated.
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
    ASSERT_EQ(server.control("update mandatory"), "OK");

    struct Case
    {
        quint16 code;
        QByteArray payload;
        QByteArray expected;
    };
    // A text reply is the empty text, its zero byte alone; a file or a stream is empty.
    const QByteArray emptyText(1, '\0');
    // Explicit lengths keep the zero bytes at which a plain literal would end: the supplier
    // payload is four bytes, 50001 with the low byte first. Commands that answer with a number are
    // refused with four zero bytes.
    const Case cases[] = {
        { Command::StartSession, WireFrame::textPayload("1\t1\t4\t\t0\t"), emptyText },
        { Command::UpdateList, WireFrame::textPayload("0\t"), emptyText },
        { Command::UpdateFile, WireFrame::textPayload("tavoclient"), {} },
        { Command::StayAlive, {}, QByteArray(1, '\0') },
        { Command::AccountInfo, {}, emptyText },
        { Command::WebLinkBase, WireFrame::textPayload("1\t"), emptyText },
        { Command::RotateAds, {}, emptyText },
        { Command::WordList, WireFrame::textPayload("0\t0\tMUG\t0\t20"), emptyText },
        { Command::SupplierRecord, QByteArray("\x51\xc3\0\0", 4), emptyText },
        { Command::ProductSearch, WireFrame::textPayload("mug"), {} },
        { Command::ProductPicture, QByteArray(16, '\0'), {} },
        { Command::CategoryNumber, WireFrame::textPayload("Mugs"), QByteArray(4, '\0') },
        { Command::AdPictureId, QByteArray(4, '\0'), QByteArray(4, '\0') },
        { Command::PictureFile, QByteArray(4, '\1'), {} },
        { Command::AdDetails, QByteArray(4, '\1'), emptyText },
        { Command::FilterList, WireFrame::textPayload("0"), emptyText },
        { Command::SupplierLookup, WireFrame::textPayload("4\tACMEPR\t"), emptyText },
        { Command::SearchLists, {}, emptyText },
        { Command::SupplierQuickFind, WireFrame::textPayload("acme"), QByteArray(4, '\0') },
    };
    RawClient client(server.port());
    // No login comes first, so the greeting is taken off the connection here, before the first
    // reply is read.
    client.readGreeting();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(client.request(c.code, c.payload), c.expected);
    }
    // Refused, and still in step: after a login on the same connection the same requests
    // are answered.
    EXPECT_EQ(client.login("demo", "demo123"), "OK\t10001");
    EXPECT_EQ(client.request(Command::StayAlive), QByteArray(1, '\1'));
    EXPECT_TRUE(client.requestText(Command::UpdateList, "0\t").startsWith("2\ttavoclient\t"));
    // A file reply has its file time after the content, so the comparison stops at the seven bytes
    // of "program".
    EXPECT_EQ(client.request(Command::UpdateFile, WireFrame::textPayload("tavoclient")).left(7),
              "program");
}

TEST_F(DirServerLogin, UnknownCommandGetsAnEmptyReply)
{
    RawClient client(server.port());
    ASSERT_EQ(client.login("demo", "demo123"), "OK\t10001");
    client.sendRequest(999, "x");
    // No bytes at all, unlike the single zero byte of an empty text.
    EXPECT_EQ(client.readReply(), QByteArray());
    EXPECT_EQ(client.request(Command::StayAlive), QByteArray(1, '\1'));
}
