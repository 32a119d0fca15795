// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The connect against the stand-in server: greeting, login answers, takeover and the session
// start, as the user sees them.
#include "clientserverfixture.h"

#include "client/net/sessionstart.h"
#include "common/protocol/commands.h"
#include "common/win1252codec.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

using ConnectE2e = ClientServerFixture;

// Runs whole connects against a server process and checks each from three sides: the scripted
// dialogs and boxes, the client's Settings and connection state, and the server's own counts from
// control("stats"). A test starts its server first and queues the user's answers before the
// connect that asks for them. The counts run on as long as the server does, so the expected
// numbers add up over the connects of a test, including the login that LoggedInFixture makes.
TEST_F(ConnectE2e, GreetingAfterBannerLinesLogsInAndTheSessionStartFillsTheSettings)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    // Attached before the connect, as a spy misses signals emitted earlier.
    QSignalSpy loggedIn(&tcm, &TCM::loggedIn);

    ASSERT_TRUE(tcm.EnsureConnected());

    EXPECT_TRUE(tcm.IsConnected(true));
    EXPECT_EQ(loggedIn.count(), 1);
    EXPECT_EQ(ui.events, QStringList({ u"begin"_s, u"end"_s }));
    EXPECT_TRUE(ui.dialogs.isEmpty());
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(control("stats"), "OK 10=1 11=1 12=1");

    // What the generator of seed 1 gives "demo".
    EXPECT_EQ(Settings.CompanyID, 10001);
    EXPECT_EQ(Settings.Subtype, 0);
    struct Golden
    {
        // Names the failing row, since all rows share one EXPECT line.
        const char *field;
        QString value;
        const char *expected;
    };
    // The rows copy the strings out of Settings, so the table has to be built after the connect
    // has filled them.
    const Golden texts[] = {
        { "CompanyName", Settings.CompanyName, "Keystone Branding Group" },
        { "Contact", Settings.Contact, "Brian Anderson" },
        { "Title", Settings.Title, "Purchasing Manager" },
        { "MailCity", Settings.MailCity, "Seattle" },
        { "Email", Settings.Email, "brian.anderson@keystone-branding.example.com" },
        { "NewsText[0]", Settings.NewsText[0],
          "Cardinal Imprints Inc. now ships T-Shirts within 24 hours" },
        { "NewsText[9]", Settings.NewsText[9],
          "Lakeside Awards LLC announces free setup on Mugs through the end of the month" },
        { "TopCatName[0]", Settings.TopCatName[0], "Stress Balls" },
        { "PrefGroupLabel[0]", Settings.PrefGroupLabel[0], "Eco-Friendly" },
        { "MMDistLogoLink", Settings.MMDistLogoLink, "https://www.keystone-branding.example.com" },
    };
    for (const Golden &g : texts)
        EXPECT_EQ(g.value.toStdString(), g.expected) << g.field;
    EXPECT_EQ(Settings.MMAdID[0], 479249);
    EXPECT_EQ(Settings.MMDistLogoID, 8617);
    EXPECT_EQ(Settings.TopCatNum[0], 629);
    EXPECT_EQ(Settings.CurrencySymbol.toStdString(), "$");
    EXPECT_EQ(Settings.CurrencyFactor, 1.0);
    EXPECT_EQ(Settings.ServerFeatures, SessionStart::FeatureRequests);
    EXPECT_TRUE(Settings.RequestsAllowed);
    EXPECT_TRUE(Settings.SavePassword);
    EXPECT_FALSE(tcm.StayAliveActive());
}

TEST_F(ConnectE2e, MaintenanceGreetingShowsTheMaintenanceBoxAfterFourAttempts)
{
    ASSERT_NO_FATAL_FAILURE(startServer({ u"--maintenance"_s }));

    EXPECT_FALSE(tcm.EnsureConnected());

    EXPECT_EQ(ui.cancelChecks, 4) << "one check of Cancel after each attempt";
    EXPECT_EQ(boxes(), QStringList { u"information|TAVO Zidede is unavailable"_s });
    EXPECT_FALSE(tcm.IsConnected(false));
    EXPECT_FALSE(Settings.LoggedIn);
    // No counts follow the OK: none of the four attempts got as far as a counted command.
    EXPECT_EQ(control("stats"), "OK");
}

struct WrongLoginCase
{
    const char *status;
    ConnectUi::LoginAnswer wrong;
    // The Login ID the second dialog shows: a wrong ID is cleared, a wrong password not.
    QString secondDialogId;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrongLoginCase; without it the parameter would be printed as raw bytes.
void PrintTo(const WrongLoginCase &c, std::ostream *out)
{
    *out << c.status;
}

// The fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WrongLoginE2e : public ClientServerFixture,
                      public ::testing::WithParamInterface<WrongLoginCase>
{
};

TEST_P(WrongLoginE2e, IsAskedAgainUntilTheServerAcceptsTheLogin)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    // With the fixture's saved login the connect would succeed without a dialog, and the wrong
    // answer would never be used.
    Settings.LoginID.clear();
    SetPassword(Settings, QString());
    ui.logins.enqueue(GetParam().wrong);
    ui.logins.enqueue({ false, u"demo"_s, u"demo123"_s, true });

    ASSERT_TRUE(tcm.EnsureConnected());

    EXPECT_EQ(ui.dialogs, QList<bool>({ false, true })) << "the second with the retry notice";
    EXPECT_EQ(ui.dialogLoginIds, QStringList({ QString(), GetParam().secondDialogId }));
    EXPECT_TRUE(tcm.IsConnected(true));
    EXPECT_EQ(Settings.CompanyID, 10001);
    EXPECT_EQ(Settings.LoginID, u"demo"_s);
    EXPECT_EQ(Settings.Password, u"demo123"_s);
    EXPECT_EQ(boxes(), QStringList());
    // 10=2 is the refused login plus the accepted one; 11 and 12 stay at 1 because only the
    // accepted login gets that far.
    EXPECT_EQ(control("stats"), "OK 10=2 11=1 12=1");
}

// The BADPWD password differs from the right one only in its capital D, so that case also shows
// that passwords are case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Answers, WrongLoginE2e,
    ::testing::Values(
        WrongLoginCase { "BADID", { false, u"nosuchuser"_s, u"demo123"_s, true }, QString() },
        WrongLoginCase { "BADPWD", { false, u"demo"_s, u"Demo123"_s, true }, u"demo"_s }),
    [](const ::testing::TestParamInfo<WrongLoginCase> &info) {
        // Becomes the end of the test's name, so each status must be unique and hold only letters,
        // digits or underscores.
        return std::string(info.param.status);
    });

TEST_F(ConnectE2e, RefusedAccountShowsItsBoxAndStaysDisconnected)
{
    struct Case
    {
        QString loginId;
        QString box;
    };
    const Case cases[] = {
        { u"notallowed"_s, u"information|Account Not Allowed"_s },
        { u"noaccess"_s, u"information|Login Not Allowed"_s },
    };
    // One server for both cases, so their logins add up to the 10=2 checked at the end.
    ASSERT_NO_FATAL_FAILURE(startServer());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.loginId.toStdString());
        // Otherwise the second case would also find the box of the first.
        prompts.shown.clear();
        Settings.LoginID = c.loginId;

        EXPECT_FALSE(tcm.EnsureConnected());

        EXPECT_EQ(boxes(), QStringList { c.box });
        EXPECT_FALSE(tcm.IsConnected(false));
        EXPECT_FALSE(Settings.LoggedIn);
    }
    // Neither got as far as the update check.
    EXPECT_EQ(control("stats"), "OK 10=2");
}

// A second client logs in with the same account while the first holds it.
class TakeoverE2e : public LoggedInFixture
{
protected:
    // Leaves the second client unconnected, so that a test can queue the answer to the takeover
    // question first. Dialogs of the second client go to secondUi, while the boxes of both clients
    // land in the shared prompts.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoggedInFixture::SetUp());
        second.setConnectUi(&secondUi);
        second.setReadTimeoutMs(kWaitMs);
    }
    void TearDown() override
    {
        second.CloseSocket();
        LoggedInFixture::TearDown();
    }

    FakeConnectUi secondUi;
    TCM second;
};

TEST_F(TakeoverE2e, AcceptedTakeoverDisconnectsTheFirstClientWithTheServersReason)
{
    // The user's yes to the takeover question; it must be queued before the connect, which asks
    // during the call.
    prompts.questionAnswers.enqueue(true);

    ASSERT_TRUE(second.EnsureConnected());

    EXPECT_EQ(boxes(), QStringList { u"question|User Already Zidede"_s });
    EXPECT_TRUE(second.IsConnected(true));
    // One login by the first client and two by the second, before and after the question, make
    // 10=3; 11 and 12 count once per client.
    EXPECT_EQ(control("stats"), "OK 10=3 11=2 12=2");

    // The first client learns it at its next check of a pending disconnect.
    ASSERT_TRUE(waitFor([&] {
        tcm.CheckPendingDisconnect();
        // The question is already the first entry, so a size of 2 means that the first client's
        // notice has arrived, and last() below is that notice.
        return prompts.shown.size() == 2;
    }));
    EXPECT_FALSE(tcm.IsConnected(false));
    EXPECT_EQ(prompts.shown.last().kind, u"information"_s);
    EXPECT_EQ(prompts.shown.last().caption, u"Account In Use"_s);
    EXPECT_TRUE(
        prompts.shown.last().text.startsWith(u"Your account has just been logged in from "_s));
    EXPECT_TRUE(second.IsConnected(true));
}

// No answer is queued here, and the test relies on FakePrompts then declining the question.
TEST_F(TakeoverE2e, DeclinedTakeoverLeavesTheFirstClientConnected)
{
    EXPECT_FALSE(second.EnsureConnected());

    EXPECT_EQ(boxes(), QStringList { u"question|User Already Zidede"_s });
    EXPECT_FALSE(second.IsConnected(false));
    // The first connection still holds the session on the server.
    EXPECT_TRUE(tcm.IsConnected(false));
    const QByteArray account = tcm.RequestTextNoLogin(Command::AccountInfo, {});
    // The reply is raw Windows-1252 bytes, so the name is encoded before comparing. The tab makes
    // the whole first field match, not just its beginning.
    EXPECT_TRUE(
        account.startsWith(QByteArray(Win1252Codec::fromUnicode(Settings.CompanyName) + '\t')))
        << account.constData();
    // 10=2 is the first login plus the declined one, which never reaches 11 or 12; 15=1 is the
    // AccountInfo request just made, which needed no new login.
    EXPECT_EQ(control("stats"), "OK 10=2 11=1 12=1 15=1");
}

} // namespace
