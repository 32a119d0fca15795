// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The connect as the program runs it: TCM::EnsureConnected with its real socket and windows,
// against a scripted peer (byte-exact) and against the stand-in server.
#include "client/net/tcm.h"

#include "client/app/widgetconnectui.h"
#include "client/base/clientversion.h"
#include "client/base/settings.h"
#include "client/dialogs/frmconnect.h"
#include "common/protocol/commands.h"
#include "common/scrambletext.h"
#include "common/wireframe.h"
#include "tests/support/dirserverprocess.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/scriptedpeer.h"

#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The process-wide Settings is replaced for the length of a test and put back afterwards.
// ServerName is left to the tests, because the port is known only once the peer or the server has
// been made.
class TcmConnectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = Settings;
        Settings = userrec();
        Settings.LoginID = u"ann"_s;
        SetPassword(Settings, u"secret"_s);
        Settings.SavePassword = true;
        Settings.StayAliveMins = 4;
        // A read that gets nothing gives up after 5 seconds. The cancel test depends on this being
        // far longer than the 50 ms of its clicker.
        cm.setReadTimeoutMs(5000);
        // The real connect window is wanted here, as the cancel test finds it through frmConnect
        // and clicks its button.
        SetConnectUiFactory([](TCM &tcm) -> std::unique_ptr<ConnectUi> {
            return std::make_unique<WidgetConnectUi>(tcm);
        });
    }
    void TearDown() override
    {
        SetConnectUiFactory(nullptr);
        cm.CloseSocket();
        Settings = m_saved;
    }

    // Collects the boxes that would have been shown. Declared before cm, so it is destroyed after
    // it and is there for as long as cm lives.
    FakePrompts prompts;
    TCM cm;

private:
    userrec m_saved;
};

TEST_F(TcmConnectTest, GreetingLoginUpdateCheckAndSessionOverTheWire)
{
    ScriptedPeer peer;
    Settings.ServerName = u"127.0.0.1:"_s + QString::number(peer.port());
    // 91 fields, so index 90 is the last; those not set here go out empty between their tabs.
    QByteArrayList session(91);
    session[0] = "2";
    session[2] = "Acme";
    session[90] = "2048";
    // The whole script is laid down first, since EnsureConnected runs the exchange to its end
    // before it returns. The login is accepted unseen because it holds this machine's name and the
    // client's version; its bytes are compared further down.
    peer.send("Directory server\r\nTAVOHELLO 1\r\n")
        .expectAnyRequest()
        .sendReply(WireFrame::textPayload("OK\t77\t"))
        .expectRequest(Command::UpdateList, WireFrame::textPayload("0\t"))
        .sendReply(WireFrame::textPayload("0\t0\t0"))
        .expectRequest(Command::StartSession, WireFrame::textPayload("0\t0\t4\t\t1\t"))
        .sendReply(WireFrame::textPayload(session.join('\t')));

    ASSERT_TRUE(cm.EnsureConnected());
    ASSERT_TRUE(peer.waitIdle());
    EXPECT_EQ(peer.failures(), QStringList());
    const QByteArray login = peer.received().value(0);
    EXPECT_EQ(WireFrame::readUInt16(login.constData()), 10);
    // The payload starts after six bytes of header. The password has to travel as ScrambleText
    // makes it, not as typed.
    EXPECT_EQ(login.mid(6),
              WireFrame::textPayload(
                  QByteArray("ann\t" + ScrambleText("secret") + "\t0\t" + ClientVersion.toLatin1()
                             + "\t0\t" + QSysInfo::machineHostName().toLatin1() + "\t\t0")));
    EXPECT_TRUE(cm.IsConnected(true));
    // 77 was sent in the login's reply, while the subtype and the company name come from fields 0
    // and 2 of the session reply.
    EXPECT_EQ(Settings.CompanyID, 77);
    EXPECT_EQ(Settings.Subtype, 2);
    EXPECT_EQ(Settings.CompanyName, u"Acme"_s);
    EXPECT_TRUE(Settings.RequestsAllowed);
    EXPECT_TRUE(prompts.shown.isEmpty());

    // Standing and logged in: nothing goes out.
    peer.expectSilence(200);
    EXPECT_TRUE(cm.EnsureConnected());
    EXPECT_TRUE(peer.waitIdle());
    EXPECT_EQ(peer.failures(), QStringList());
}

TEST_F(TcmConnectTest, CancelDuringTheGreetingEndsTheConnectAtOnce)
{
    // The server says something, then keeps the rest of its greeting back.
    ScriptedPeer peer;
    Settings.ServerName = u"127.0.0.1:"_s + QString::number(peer.port());
    // No TAVOHELLO line follows, so the client goes on waiting; the peer then expects the client
    // to close the connection.
    peer.send("Directory server\r\n").expectClosed();
    bool clicked = false;
    QTimer clicker;
    // EnsureConnected does not return while it waits, so the click has to come from a timer run by
    // the events handled meanwhile. Ticks before the window exists do nothing, and clicked keeps
    // later ticks from clicking again.
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (frmConnect && !clicked) {
            clicked = true;
            QTest::mouseClick(frmConnect->CancelBtn, Qt::LeftButton);
        }
    });
    clicker.start(50);

    EXPECT_FALSE(cm.EnsureConnected());
    // Without this, a connect that failed for another reason would also satisfy the check above.
    EXPECT_TRUE(clicked);
    // The wait for the greeting ended on the click, not on its time-out.
    EXPECT_EQ(cm.LastSocketError(), u"Cancelled."_s);
    EXPECT_FALSE(cm.IsConnected(false));
    EXPECT_EQ(frmConnect, nullptr);
    EXPECT_TRUE(prompts.shown.isEmpty());
    // No second attempt.
    EXPECT_TRUE(peer.waitIdle());
    EXPECT_EQ(peer.failures(), QStringList());
}

TEST_F(TcmConnectTest, SampleAccountsLogInToTheStandInServer)
{
    DirServerProcess server;
    ASSERT_TRUE(server.isReady()) << server.failure().toStdString();
    Settings.ServerName = u"127.0.0.1:"_s + QString::number(server.port());
    Settings.StayAliveAuto = true;
    Settings.StayAliveMins = 10;

    struct Case
    {
        QString loginId;
        int companyId;
        int subtype;
        int features;
        bool stayAlive;
        int stayAliveMins;
        QString currencySymbol;
    };
    const Case cases[] = {
        { u"demo"_s, 10001, 0, 0x800, false, 10, u"$"_s },
        { u"demo9"_s, 10009, 9, 0x900, true, 4, u"C$"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.loginId.toStdString());
        // A connection that stands and is logged in makes EnsureConnected return true without
        // sending anything, so the second account would never log in if the first one's socket
        // stayed open.
        cm.CloseSocket();
        Settings.LoginID = c.loginId;
        SetPassword(Settings, u"demo123"_s);
        Settings.SavePassword = true;
        // Both values go back to false and 10 before each login. So the true and 4 expected for
        // demo9 can only come from its connect, and demo has to leave them as they are.
        Settings.StayAlive = false;
        Settings.StayAliveMins = 10;

        ASSERT_TRUE(cm.EnsureConnected());
        EXPECT_TRUE(Settings.LoggedIn);
        EXPECT_EQ(Settings.CompanyID, c.companyId);
        EXPECT_EQ(Settings.Subtype, c.subtype);
        EXPECT_EQ(Settings.ServerFeatures, c.features);
        EXPECT_FALSE(Settings.CompanyName.isEmpty());
        EXPECT_FALSE(Settings.PrefGroupLabel[0].isEmpty());
        EXPECT_EQ(Settings.CurrencySymbol, c.currencySymbol);
        EXPECT_EQ(Settings.StayAlive, c.stayAlive);
        EXPECT_EQ(Settings.StayAliveMins, c.stayAliveMins);
        EXPECT_EQ(cm.StayAliveActive(), c.stayAlive);
        EXPECT_TRUE(prompts.shown.isEmpty());
    }
}

} // namespace
