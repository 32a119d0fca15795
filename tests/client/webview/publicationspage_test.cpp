// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publications page on the real engine, opened and closed as the program does it, many
// times over: the tab shows the one publications window and hides it again when it closes,
// and the program's end deletes the window, perhaps while a page is still on its way. The
// sanitizer pass runs it too.
#include "client/dialogs/frmpubs.h"
#include "client/dialogs/pubbrowser.h"
#include "client/mainwindow/maintabarea.h"
#include "client/session/sessions.h"
#include "client/webview/webenginepubbrowser.h"
#include "common/protocol/commands.h"
#include "common/protocol/publicationscodec.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/webview/engineloop.h"

#include <QLabel>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Serves every request one page whose title is its path without the slash: "/spring" gives a
// page titled "spring".
class PageServer : public QTcpServer
{
public:
    PageServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    const QByteArray request = socket->readAll();
                    const QByteArray path = request.split(' ').value(1);
                    const QByteArray body = "<html><head><title>" + path.mid(1)
                        + "</title></head><body><p>Catalog</p></body></html>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                                  + QByteArray::number(body.size())
                                  + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QByteArray page(const char *name) const
    {
        return "http://127.0.0.1:" + QByteArray::number(serverPort()) + '/' + name;
    }
};

class PublicationsPageTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        ASSERT_TRUE(kEnginePrepared);
        ASSERT_TRUE(server.isListening());
        SetPubBrowserFactory(
            [](QWidget *parent) -> PubBrowser * { return new WebEnginePubBrowser(parent); });
        SetSessionBuildHook(stPublications, BuildPublicationsTab);
        // The home tab shows a page of its own when the publications tab closes.
        SetHomePageFactory([this]() -> QWidget * {
            if (!home)
                home = new QWidget;
            return home;
        });
        SetSessionTabStrip(&tabs);
        RegisterHomeSession();
        tabs.resize(960, 600);
        tabs.show();
    }
    void TearDown() override
    {
        CloseAllSessions();
        delete frmPubs;
        frmPubs = nullptr;
        SetSessionTabStrip(nullptr);
        SetHomePageFactory(nullptr);
        ResetSessionHooks();
        SetPubBrowserFactory(nullptr);
        LoggedInPeerTest::TearDown();
    }

    // The page the window shows has this title by now.
    ::testing::AssertionResult showsPage(const QString &title)
    {
        const auto shown = [&] {
            return frmPubs && frmPubs->BrowserWindow && frmPubs->BrowserWindow->title() == title;
        };
        if (runUntil(shown, kLoadWaitMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "no page \"" << title.toStdString() << "\" within " << kLoadWaitMs << " ms";
    }

    PageServer server;
    FakeCommandBinder commands;
    MainTabArea tabs { {}, commands };
    QPointer<QWidget> home;
};

TEST_F(PublicationsPageTest, OpensAndClosesAgainAndAgain)
{
    const QList<PublicationRecord> list {
        { "Catalogs", "Spring", server.page("spring"), "", "", false, false },
        { "Catalogs", "Fall", server.page("fall"), "", "", false, false },
    };
    peer.expectRequest(Command::Publications).sendReply(EncodePublicationsReply(list));
    connectToPeer();
    frmPubs = new TfrmPubs(&tabs);

    for (int round = 0; round < 6; ++round) {
        ASSERT_TRUE(OpenSessionTab(stPublications, {})) << round;
        ASSERT_EQ(tabs.activeSessionWindow(), frmPubs) << round;
        // The list came once; each show goes on with the page shown last.
        ASSERT_TRUE(showsPage(round % 2 ? u"fall"_s : u"spring"_s)) << round;
        ASSERT_EQ(frmPubs->LinkLbls.size(), 2);
        frmPubs->PubLinkClick(frmPubs->LinkLbls[round % 2 ? 0 : 1]);
        // Every other tab closes before its page came.
        if (round % 2 == 0) {
            ASSERT_TRUE(showsPage(u"fall"_s)) << round;
        }
        CloseSessionTab(tabs.currentSessionTab());
        // The tab strip shows the home page at the next turn of the event loop.
        EXPECT_TRUE(runUntil([&] { return tabs.activeSessionWindow() == home; }, 2000)) << round;
        EXPECT_FALSE(frmPubs->isVisible()) << round;
    }
    expectPeerDone();

    // The program's end takes the window with a page on its way, and the next start makes a
    // new one, whose engine view starts afresh.
    QPointer<PubBrowser> browser = frmPubs->BrowserWindow;
    ASSERT_TRUE(OpenSessionTab(stPublications, {}));
    frmPubs->PubLinkClick(frmPubs->LinkLbls[0]);
    delete frmPubs;
    frmPubs = nullptr;
    EXPECT_TRUE(browser.isNull());
    runUntil([] { return false; }, 300);

    CloseAllSessions();
    peer.expectRequest(Command::Publications).sendReply(EncodePublicationsReply(list));
    frmPubs = new TfrmPubs(&tabs);
    ASSERT_TRUE(OpenSessionTab(stPublications, {}));
    EXPECT_TRUE(showsPage(u"spring"_s));
    expectPeerDone();
}

} // namespace
