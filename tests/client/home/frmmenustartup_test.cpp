// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The end of start-up, run by the home page's timer inside the program's main window.
#include "client/base/featurepassword.h"
#include "client/base/settings.h"
#include "client/dialogs/frmsplash.h"
#include "client/home/frmmenu.h"
#include "client/home/frmwelcome.h"
#include "client/home/homelinklabel.h"
#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/maintabarea.h"
#include "client/net/imhooks.h"
#include "client/net/tcm.h"
#include "client/session/sessions.h"
#include "platform/settingsstore.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the end of start-up for real: a main window, a splash and a home page are created, and the
// page's timer decides about password, welcome window, connecting, messenger and release notes.
// Prompts, connect window and desktop are fakes that record what they were asked, and the tests
// read the outcome from them. SetUp() builds the main window, then a test adjusts Settings and
// calls runStartup(), which waits until start-up has finished or the exit is confirmed. A test
// that runs it more than once deletes the page in between.
class FrmMenuStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CM = &cm;
        cm.setConnectUi(&ui);
        cm.setReadTimeoutMs(3000);
        // Set before the main window is made, and taken back in TearDown() only after that window
        // is gone.
        SetHomePageFactory(TheHomePage);
        main = std::make_unique<TfrmMain>(&cm);
        frmMain = main.get();

        // The main window has loaded the store; the test's own values from here on.
        Settings = userrec();
        Settings.LoginID = u"ann"_s;
        // A connect gives up at once, so whether one was tried shows in the connect's events.
        QTcpServer closed;
        EXPECT_TRUE(closed.listen(QHostAddress::LocalHost));
        Settings.ServerName = u"127.0.0.1:%1"_s.arg(closed.serverPort());
        ui.cancelAtCheck = 0;
    }

    void TearDown() override
    {
        main.reset();
        SetHomePageFactory(nullptr);
        // Null after a start-up that ended as expected; only one that broke off leaves a splash to
        // delete.
        delete frmSplash;
        frmSplash = nullptr;
        SettingsStore(u"TAVOim"_s).eraseSection(u"Startup"_s);
        cm.setConnectUi(nullptr);
    }

    // Creates the splash and the home page as the program does and lets the page's timer run
    // the end of start-up. False when it did not end.
    bool runStartup(const QStringList &arguments = { u"tavoclient"_s }, bool shiftHeld = false)
    {
        frmSplash = new TfrmSplash;
        frmSplash->show();
        TfrmMenu::Timings timings;
        // One millisecond, so that a test does not wait for the splash's normal time.
        timings.splashMs = 1;
        page = new TfrmMenu(timings);
        frmMenu = page;
        // Arguments and Shift state can still be set after the page is made, because its timer
        // fires only once events are processed in the wait below.
        page->setCommandLine(arguments);
        page->setShiftHeld([shiftHeld] { return shiftHeld; });
        main->ShowMdiChild(page);
        QSignalSpy finished(page, &TfrmMenu::startupFinished);
        // There are two good ends: the page reports that it finished, or the client was told to
        // exit. In both the splash has to be gone, and after ten seconds the wait gives up.
        return QTest::qWaitFor(
            [&] { return !frmSplash && (finished.count() > 0 || main->ExitConfirmed); }, 10000);
    }

    bool connectTried() const { return ui.events.contains(u"begin"_s); }

    // Declared first and so destroyed last, after everything below that works with the globals.
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    FakeConnectUi ui;
    FakeDesktopShell shell;
    // Stands before main, which holds a pointer to it and is therefore destroyed first.
    TCM cm;
    std::unique_ptr<TfrmMain> main;
    TfrmMenu *page = nullptr;
};

TEST_F(FrmMenuStartupTest, ConnectsOnStartUnlessShiftIsHeldOrTheUserChoseNotTo)
{
    struct Case
    {
        const char *name;
        bool connectOnStart;
        bool shiftHeld;
        bool connects;
    };
    const Case cases[] = {
        { "connect on start", true, false, true },
        { "Shift held", true, true, false },
        { "connect on start off", false, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fake keeps its events from run to run, so without this a connect in the first case
        // would count for the later ones.
        ui.events.clear();
        Settings.ConnectOnStart = c.connectOnStart;
        ASSERT_TRUE(runStartup({ u"tavoclient"_s }, c.shiftHeld));

        EXPECT_EQ(connectTried(), c.connects);
        // Everything else as usual: the splash is gone and the home tab registered.
        EXPECT_EQ(frmSplash, nullptr);
        EXPECT_EQ(CurSession, 0);
        EXPECT_EQ(Sessions[0].ShownForm.data(), page);
        EXPECT_FALSE(main->ExitConfirmed);
        delete page;
    }
}

TEST_F(FrmMenuStartupTest, ReleaseNotesOpenAfterAnUpdateNamedAsTheFirstArgument)
{
    // Only the argument right after the program's name counts, in upper or lower case; "/Updated"
    // in second place opens nothing.
    const std::pair<QStringList, bool> cases[] = {
        { { u"tavoclient"_s, u"/UPDATED"_s }, true },
        { { u"tavoclient"_s, u"/updated"_s, u"x"_s }, true },
        { { u"tavoclient"_s, u"x"_s, u"/Updated"_s }, false },
        { { u"tavoclient"_s }, false },
    };
    for (const auto &[arguments, opens] : cases) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        shell.urls.clear();
        ASSERT_TRUE(runStartup(arguments));
        if (opens) {
            ASSERT_EQ(shell.urls.size(), 1);
            EXPECT_TRUE(shell.urls[0].path().contains(u"/relnotes/online/"_s))
                << qPrintable(shell.urls[0].toString());
        } else {
            EXPECT_TRUE(shell.urls.isEmpty());
        }
        delete page;
    }
}

TEST_F(FrmMenuStartupTest, InstantMessagingStartsWithTheClientWhenTheUserAskedForIt)
{
    // The first run is the comparison: without the setting the status is 1 and no connect is
    // tried.
    ASSERT_TRUE(runStartup());
    EXPECT_FALSE(connectTried());
    EXPECT_EQ(IMStatus, 1);
    delete page;

    SettingsStore im(u"TAVOim"_s);
    im.writeBool(u"Startup"_s, u"StartIMWithTOL"_s, true);
    im.writeInteger(u"Startup"_s, u"StartStatus"_s, 0);
    im.sync();
    ASSERT_TRUE(runStartup());
    EXPECT_EQ(IMStatus, 0);
    // The messenger connects first, even without connect on start.
    EXPECT_TRUE(connectTried());
}

TEST_F(FrmMenuStartupTest, FirstRunShowsTheWelcomeBeforeConnecting)
{
    Settings.FirstRun = true;
    Settings.ConnectOnStart = true;
    bool welcomed = false;
    bool connectedBeforeWelcome = false;
    // The welcome window is modal and holds up the start-up. This timer keeps firing in the
    // window's event loop and closes it.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *welcome = qobject_cast<TfrmWelcome *>(QApplication::activeModalWidget())) {
            welcomed = true;
            // Noted before the window is closed, because the connect that follows would hide a
            // wrong order.
            connectedBeforeWelcome = connectTried();
            welcome->reject();
        }
    });
    closer.start();

    ASSERT_TRUE(runStartup());
    EXPECT_TRUE(welcomed);
    EXPECT_FALSE(connectedBeforeWelcome);
    EXPECT_TRUE(connectTried());
}

TEST_F(FrmMenuStartupTest, RefusedStartUpPasswordEndsTheClientWithoutTheExitQuestion)
{
    // No answer is queued for the password prompt, and the test expects this to count as a
    // refusal.
    SetPassword(Settings, u"Secret"_s);
    Settings.PasswordFor = FeatureBit::StartUp;
    Settings.ConnectOnStart = true;

    ASSERT_TRUE(runStartup());

    EXPECT_TRUE(main->ExitConfirmed);
    EXPECT_FALSE(connectTried());
    QStringList kinds;
    for (const FakePrompts::Shown &shown : prompts.shown)
        kinds << shown.kind;
    EXPECT_EQ(kinds, QStringList { u"password"_s }) << "no Exit? question";
}

TEST_F(FrmMenuStartupTest, EscapeAsksBeforeTheClientEndsAndExitDoesNot)
{
    ASSERT_TRUE(runStartup());
    // The answer to the Exit question keeps the client running, so the same page can be used for
    // the Exit link below.
    prompts.hideableAnswers.enqueue({ false, false });
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, u"Exit?"_s);
    EXPECT_FALSE(main->ExitConfirmed);

    QTest::mouseClick(page->ExitLink, Qt::LeftButton);
    EXPECT_TRUE(main->ExitConfirmed);
    EXPECT_EQ(prompts.shown.size(), 1) << "no second question";
}

} // namespace
