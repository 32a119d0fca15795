// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/frmmain.h"

#include "client/base/messageboxes.h"
#include "client/base/passwordhashjob.h"
#include "client/base/settings.h"
#include "client/dialogs/frmplaceholder.h"
#include "client/mainwindow/mainactions.h"
#include "client/mainwindow/mainstatusbar.h"
#include "client/mainwindow/maintabarea.h"
#include "client/mainwindow/maintoolbar.h"
#include "client/net/tcm.h"
#include "client/session/maincommandbinder.h"
#include "client/session/sessions.h"
#include "client/session/sessionwindow.h"
#include "client/widgets/sessiontabbar.h"
#include "common/passwordhash.h"
#include "platform/settingsstore.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/heldthreadpool.h"
#include "tests/support/scriptedpeer.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A session window that binds the shared commands it was given and records which of them
// reached it. Its edit box lets the edit commands act on something.
class FakeSessionWindow : public QWidget, public SessionWindow
{
public:
    FakeSessionWindow(TfrmMain &main, QList<QAction *> supports, bool showsSortPanel)
        : main(main)
        , supports(std::move(supports))
        , showsSortPanel(showsSortPanel)
        , edit(new QLineEdit(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(edit);
    }

    void BindMainActions(MainCommandBinder &) override
    {
        for (QAction *action : std::as_const(supports))
            main.Actions->bind(action, this, [this, action] { triggered << action; });
        if (showsSortPanel) {
            main.ToolBar->setSortPanelVisible(true);
            main.ToolBar->setEditButtonsVisible(false);
            main.ToolBar->setCopyAction(main.Actions->EditCopyProd);
        }
    }
    QWidget *sessionWidget() override { return this; }
    bool mayCloseTab() override
    {
        ++asked;
        return !editing;
    }

    TfrmMain &main;
    QList<QAction *> supports;
    bool showsSortPanel;
    QLineEdit *edit;
    QList<QAction *> triggered;
    // An edit in progress: the window refuses to let its tab close.
    bool editing = false;
    int asked = 0;
};

void runEventLoopTurn()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FrmMainTest : public ::testing::Test
{
protected:
    FrmMainTest()
    {
        Settings = userrec();
        SetPlaceholderFactory(
            [](const QString &feature) -> QWidget * { return new TfrmPlaceholder(feature); });
        window = std::make_unique<TfrmMain>(CM);
        MainActions &a = *window->Actions;
        // Kinds of windows: one binding Back, Print and Send, one binding only its page help,
        // one binding the product entries; the address book has no window yet (placeholder).
        addWindowKind(stSpecials, { a.BackBtn, a.FilePrint, a.FileSend, a.FileSendPDF }, true);
        addWindowKind(stTradeshows, { a.PageHelp }, false);
        addWindowKind(stOrderTracking,
                      { a.FileExport, a.ExportExcelSummary, a.EditCopyProd, a.FileSendVLLink,
                        a.FileNew, a.FileOpen, a.FileSave },
                      false);
        addWindowKind(stProjectCenter, {}, false);
        // A test run alone may have the offscreen platform's smaller screen.
        Settings.HideLowScreenResMsg = true;
        window->show();
        QApplication::setActiveWindow(window.get());
    }

    ~FrmMainTest() override
    {
        CloseAllSessions();
        runEventLoopTurn();
        window.reset();
        runEventLoopTurn();
        ResetSessionHooks();
        SetPlaceholderFactory(nullptr);
        Sessions[0] = SessionRec();
        CurSession = 0;
        Settings = userrec();
    }

    void addWindowKind(int type, QList<QAction *> supports, bool showsSortPanel)
    {
        SetSessionBuildHook(type, [this, supports, showsSortPanel](int slot) {
            auto *form = new FakeSessionWindow(*window, supports, showsSortPanel);
            Sessions[slot].DetailForm = form;
            SessionTabs()->ShowMdiChild(form);
        });
    }

    QStringList tabCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < window->TabArea->Tabs->count(); ++i)
            captions << window->TabArea->Tabs->tabText(i);
        return captions;
    }

    // Every shared command is bound to the shown window or disabled (page help falls back to
    // the help contents), and triggering the enabled ones reaches the shown window alone.
    void expectBoundToShownWindowOrDisabled()
    {
        MainActions &a = *window->Actions;
        QWidget *shown = window->TabArea->activeSessionWindow();
        auto *fake = dynamic_cast<FakeSessionWindow *>(shown);
        QList<FakeSessionWindow *> all;
        for (QWidget *child : window->findChildren<QWidget *>()) {
            if (auto *each = dynamic_cast<FakeSessionWindow *>(child))
                all << each;
        }
        for (FakeSessionWindow *each : all)
            each->triggered.clear();
        for (QAction *action : a.sharedActions()) {
            SCOPED_TRACE(action->objectName().toStdString());
            if (fake && fake->supports.contains(action)) {
                EXPECT_TRUE(action->isEnabled());
                EXPECT_TRUE(action->isVisible());
                EXPECT_EQ(a.boundTo(action), shown);
            } else if (action == a.PageHelp) {
                EXPECT_TRUE(action->isEnabled());
                EXPECT_EQ(a.boundTo(action), &a);
            } else {
                EXPECT_FALSE(action->isEnabled());
                EXPECT_EQ(a.boundTo(action), nullptr);
            }
            if (action->isEnabled() && action != a.PageHelp)
                action->trigger();
        }
        for (FakeSessionWindow *each : all) {
            if (each == fake)
                EXPECT_EQ(each->triggered.size(),
                          each->supports.size() - each->supports.contains(a.PageHelp));
            else
                EXPECT_TRUE(each->triggered.isEmpty());
        }
        const bool productWindow = fake && fake->showsSortPanel;
        EXPECT_EQ(window->ToolBar->sortPanelVisible(), productWindow);
        EXPECT_EQ(window->ToolBar->editButtonsVisible(), !productWindow);
        EXPECT_EQ(window->ToolBar->copyAction(), productWindow ? a.EditCopyProd : a.EditCopy1);
    }

    FakePrompts prompts;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(FrmMainTest, StartsWithTheHomeTabAndNeutralCommands)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("TAVO Zidede"));
    EXPECT_EQ(window->minimumSize(), QSize(960, 720));
    EXPECT_EQ(tabCaptions(), QStringList { QStringLiteral("Home") });
    SessionTabBar *tabs = window->TabArea->Tabs;
    const auto side = static_cast<QTabBar::ButtonPosition>(
        tabs->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabs));
    EXPECT_EQ(tabs->tabButton(0, side), nullptr);
    ASSERT_TRUE(OpenSessionTab(stTradeshows, {}));
    EXPECT_NE(tabs->tabButton(1, side), nullptr);
    ShowHomeTab();
    expectBoundToShownWindowOrDisabled();
    EXPECT_EQ(window->StatusBar->panelText(MainStatusBar::OnlineTimePanel),
              QStringLiteral("Offline"));
    EXPECT_TRUE(window->Actions->CommConnect->isEnabled());
    EXPECT_FALSE(window->Actions->CommDisconnect->isEnabled());
}

TEST_F(FrmMainTest, ResizedWindowSettlesInItsShapeAndStaysThere)
{
    // As a drag of the frame leaves it.
    window->resize(1030, 720);
    const QSize shaped(1030, 743);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == shaped; }, 2000))
        << window->size().width() << "x" << window->size().height();
    // The shaped size is not shaped again (a rounding would creep the window smaller).
    QTest::qWait(600);
    EXPECT_EQ(window->size(), shaped);
}

TEST_F(FrmMainTest, AfterEachTabSwitchSharedCommandsBelongToTheNewWindowOrAreDisabled)
{
    MainActions &a = *window->Actions;
    for (const int type :
         { stSpecials, stTradeshows, stOrderTracking, stClientAddressBook, stProjectCenter }) {
        ASSERT_TRUE(OpenSessionTab(type, {}));
        runEventLoopTurn();
        expectBoundToShownWindowOrDisabled();
    }
    EXPECT_EQ(tabCaptions(),
              (QStringList { "Home", "Specials", "Tradeshows", "Order Tracking",
                             "Client Address Book", "Project Center" }));

    // Clicks on tabs, built windows shown again, the home page, the keys.
    for (const int index : { 1, 3, 2, 0, 4, 1, 5, 3, 3, 0 }) {
        SCOPED_TRACE(index);
        window->TabArea->Tabs->setCurrentIndex(index);
        runEventLoopTurn();
        EXPECT_EQ(window->TabArea->Tabs->currentIndex(), index);
        expectBoundToShownWindowOrDisabled();
    }
    for (QAction *key : { a.NextTab, a.NextTab, a.PreviousTab, a.PreviousTab, a.PreviousTab }) {
        key->trigger();
        runEventLoopTurn();
        expectBoundToShownWindowOrDisabled();
    }
    EXPECT_EQ(window->TabArea->Tabs->currentIndex(), 5);

    // Closing the shown tab shows another one.
    window->TabArea->Tabs->setCurrentIndex(1);
    prompts.hideableAnswers.enqueue({ true, false });
    window->TabArea->TabsTabClose(1);
    runEventLoopTurn();
    EXPECT_EQ(tabCaptions().size(), 5);
    expectBoundToShownWindowOrDisabled();
}

// Alt and a letter reach the shown window's control, as in a window of its own: the menus whose
// letters it uses give them up while it shows, and take them back after.
TEST_F(FrmMainTest, TheShownWindowsLettersComeBeforeTheMenus)
{
    const auto menuTitles = [this] {
        QStringList titles;
        for (const QAction *menu : window->menuBar()->actions())
            titles << menu->text();
        return titles;
    };
    const QStringList own { u"&File"_s,     u"&Edit"_s,  u"&Communications"_s,
                            u"&Services"_s, u"&Tools"_s, u"&Reports"_s,
                            u"&Help"_s };
    EXPECT_EQ(menuTitles(), own);

    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *start = new QPushButton(u"&Start Search"_s, &form);
    layout->addWidget(start);
    layout->addWidget(new QPushButton(u"Ca&talog"_s, &form));
    int pressed = 0;
    QObject::connect(start, &QPushButton::clicked, [&] { ++pressed; });
    window->ShowMdiChild(&form);
    // The menus whose letters they take move to letters no one holds.
    EXPECT_EQ(menuTitles(),
              (QStringList { u"&File"_s, u"&Edit"_s, u"&Communications"_s, u"Ser&vices"_s,
                             u"T&ools"_s, u"&Reports"_s, u"&Help"_s }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(start, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pressed == 1; }, 2000));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
    // The menu stays in reach by its new letter.
    QTest::keyClick(start, Qt::Key_V, Qt::AltModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), u"Ser&vices"_s);
    menu->close();

    window->ShowMdiChild(nullptr);
    EXPECT_EQ(menuTitles(), own);
}

// A letter whose control is hidden or disabled stays its menu's, a control takes it once it
// can act, and Alt with a letter types nothing into the field that has the focus.
TEST_F(FrmMainTest, AltAndALetterOpenAMenuOrPressAControlAndNeverType)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *field = new QLineEdit(&form);
    auto *filter = new QPushButton(u"Cancel &Filter"_s, &form);
    auto *select = new QPushButton(u"&Select"_s, &form);
    auto *close = new QPushButton(u"&Close"_s, &form);
    for (QWidget *w : { static_cast<QWidget *>(field), static_cast<QWidget *>(filter),
                        static_cast<QWidget *>(select), static_cast<QWidget *>(close) })
        layout->addWidget(w);
    filter->setEnabled(false);
    select->setVisible(false);
    close->setVisible(false);
    int filtered = 0;
    QObject::connect(filter, &QPushButton::clicked, [&] { ++filtered; });
    window->ShowMdiChild(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    const struct
    {
        Qt::Key key;
        QString menu; // empty: none opens
    } cases[] = {
        { Qt::Key_F, u"&File"_s },
        { Qt::Key_S, u"&Services"_s },
        { Qt::Key_C, u"&Communications"_s },
        { Qt::Key_Z, QString() },
    };
    // A closed menu can leave itself the active window on the test platform.
    const auto typeInField = [&](Qt::Key key) {
        window->activateWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 30000));
        field->setFocus();
        QTest::keyClick(field, key, Qt::AltModifier);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_NO_FATAL_FAILURE(typeInField(c.key));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        EXPECT_EQ(menu ? menu->title() : QString(), c.menu);
        if (menu)
            menu->close();
        EXPECT_EQ(field->text(), QString());
    }

    filter->setEnabled(true);
    ASSERT_NO_FATAL_FAILURE(typeInField(Qt::Key_F));
    EXPECT_TRUE(QTest::qWaitFor([&] { return filtered == 1; }, 30000));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";
    EXPECT_EQ(field->text(), QString());
    ASSERT_NO_FATAL_FAILURE(typeInField(Qt::Key_I));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), u"F&ile"_s);
    menu->close();
    window->ShowMdiChild(nullptr);
}

// Boxes about the connection belong to the main window, whatever window is in front.
TEST_F(FrmMainTest, NamesItselfTheOwnerOfTheProgramsBoxes)
{
    EXPECT_EQ(MainBoxOwner(), window.get());
    window.reset();
    EXPECT_EQ(MainBoxOwner(), nullptr);
}

TEST_F(FrmMainTest, CloseTabAsksAndANoWithTheBoxTickedAsksAgain)
{
    ASSERT_TRUE(OpenSessionTab(stTradeshows, {}));
    runEventLoopTurn();

    prompts.hideableAnswers.enqueue({ false, true });
    window->TabArea->TabsTabClose(1);
    runEventLoopTurn();
    EXPECT_EQ(tabCaptions().size(), 2);
    EXPECT_FALSE(Settings.HideCloseTabMsg);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Close Tab?"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Are you sure you want to close this tab?"));

    // The home tab is never asked about.
    window->TabArea->TabsTabClose(0);
    EXPECT_EQ(prompts.shown.size(), 1);

    prompts.hideableAnswers.enqueue({ true, true });
    window->TabArea->TabsTabClose(1);
    runEventLoopTurn();
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(tabCaptions(), QStringList { QStringLiteral("Home") });
    EXPECT_TRUE(Settings.HideCloseTabMsg);
    EXPECT_FALSE(Sessions[1].InUse);

    // Now closing goes without asking.
    ASSERT_TRUE(OpenSessionTab(stTradeshows, {}));
    window->TabArea->TabsTabClose(1);
    runEventLoopTurn();
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(tabCaptions().size(), 1);
}

TEST_F(FrmMainTest, ClosingATabWhileARequestWaitsEndsTheRequestThenClosesTheTab)
{
    SessionTabBar *tabs = window->TabArea->Tabs;
    const auto side = static_cast<QTabBar::ButtonPosition>(
        tabs->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabs));
    // The tab's own close button, and the one at the end of the strip.
    for (const bool ownButton : { true, false }) {
        SCOPED_TRACE(ownButton);
        prompts.shown.clear();
        ASSERT_TRUE(OpenSessionTab(stTradeshows, {}));
        runEventLoopTurn();
        QWidget *close = ownButton ? tabs->tabButton(1, side)
                                   : window->TabArea->findChild<QToolButton *>(u"CloseTabButton"_s);
        ASSERT_NE(close, nullptr);
        ScriptedPeer peer;
        peer.expectRequest(15).expectClosed();
        TCM cm;
        cm.setReadTimeoutMs(60000);
        Settings.LoggedIn = true;
        ASSERT_TRUE(cm.ConnectToHost(u"127.0.0.1"_s, peer.port(), 5000));
        prompts.hideableAnswers.enqueue({ true, false });
        QTimer::singleShot(50, [&] { QTest::mouseClick(close, Qt::LeftButton); });

        EXPECT_FALSE(cm.RequestOK(15));
        // Ended at once and quietly; the tab closes only once the request has returned.
        EXPECT_FALSE(cm.IsConnected(false));
        EXPECT_EQ(tabCaptions().size(), 2);
        EXPECT_TRUE(prompts.shown.isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return tabCaptions().size() == 1; }, 5000));
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Close Tab?"));
        EXPECT_TRUE(peer.waitIdle());
        EXPECT_TRUE(peer.failures().isEmpty()) << peer.failures().join('\n').toStdString();
        runEventLoopTurn();
    }
}

TEST_F(FrmMainTest, TabMenuClosesAroundTheCurrentTab)
{
    MainTabArea &area = *window->TabArea;
    for (const int type : { stSpecials, stTradeshows, stOrderTracking, stProjectCenter })
        ASSERT_TRUE(OpenSessionTab(type, {}));
    area.Tabs->setCurrentIndex(2);
    runEventLoopTurn();

    area.CloseTabsToTheRight();
    runEventLoopTurn();
    EXPECT_EQ(tabCaptions(), (QStringList { "Home", "Specials", "Tradeshows" }));
    area.CloseOtherTabs();
    runEventLoopTurn();
    EXPECT_EQ(tabCaptions(), (QStringList { "Home", "Tradeshows" }));
    EXPECT_EQ(area.Tabs->currentIndex(), 1);
    area.CloseAllTabs();
    runEventLoopTurn();
    EXPECT_EQ(tabCaptions(), QStringList { QStringLiteral("Home") });
    EXPECT_EQ(CurSession, 0);
    for (int slot = 1; slot < SessionSlotCount; ++slot)
        EXPECT_FALSE(Sessions[slot].InUse) << slot;
    // None of these asks.
    EXPECT_TRUE(prompts.shown.isEmpty());
    expectBoundToShownWindowOrDisabled();
}

// "Other" and "this one" are the tab the user right-clicked, not the one shown before: the
// right-click brings that tab forward and the menu acts on it. Off the tabs the menu acts on
// the current tab; a dismissed menu closes nothing.
TEST_F(FrmMainTest, TheTabMenuActsOnTheRightClickedTab)
{
    MainTabArea &area = *window->TabArea;
    SessionTabBar *tabs = area.Tabs;
    // Past the last tab: no tab under the mouse.
    constexpr int offTheTabs = -1;
    const QString all = u"Close all tabs"_s;
    const QString others = u"Close other tabs"_s;
    const QString right = u"Close tabs to the right of this one"_s;
    struct Case
    {
        const char *what;
        int currentTab;
        int clickedTab;
        QString entry; // none: the menu is dismissed
        const char *remaining;
        const char *current;
    };
    const Case cases[] = {
        { "others than a tab left of the current", 3, 2, others, "Home, Tradeshows", "Tradeshows" },
        { "others than a tab right of the current", 1, 2, others, "Home, Tradeshows",
          "Tradeshows" },
        { "right of a tab left of the current", 3, 1, right, "Home, Specials", "Specials" },
        { "right of the home tab", 3, 0, right, "Home", "Home" },
        { "others than the home tab", 2, 0, others, "Home", "Home" },
        { "all", 1, 2, all, "Home", "Home" },
        { "off the tabs: right of the current", 2, offTheTabs, right, "Home, Specials, Tradeshows",
          "Tradeshows" },
        { "dismissed", 3, 1, {}, "Home, Specials, Tradeshows, Order Tracking", "Specials" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        area.CloseAllTabs();
        runEventLoopTurn();
        ASSERT_EQ(tabs->count(), 1);
        for (const int type : { stSpecials, stTradeshows, stOrderTracking })
            ASSERT_TRUE(OpenSessionTab(type, {}));
        tabs->setCurrentIndex(c.currentTab);
        runEventLoopTurn();
        ASSERT_EQ(tabs->currentIndex(), c.currentTab);
        prompts.shown.clear();

        const QPoint at = c.clickedTab == offTheTabs
            ? QPoint(tabs->tabRect(tabs->count() - 1).right() + 20, tabs->height() / 2)
            : tabs->tabRect(c.clickedTab).center();
        ASSERT_TRUE(tabs->rect().contains(at));
        ASSERT_EQ(tabs->tabAt(at), c.clickedTab);
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, tabs->mapToGlobal(at));
        QApplication::sendEvent(tabs, &rightClick);
        ASSERT_TRUE(QTest::qWaitFor([&] { return area.TabMenu->isVisible(); }, 5000));
        if (!c.entry.isEmpty()) {
            QAction *entry = nullptr;
            for (QAction *action : area.TabMenu->actions()) {
                if (action->text() == c.entry)
                    entry = action;
            }
            ASSERT_NE(entry, nullptr);
            area.TabMenu->setActiveAction(entry);
            QTest::keyClick(area.TabMenu, Qt::Key_Return);
        } else {
            QTest::keyClick(area.TabMenu, Qt::Key_Escape);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !area.TabMenu->isVisible(); }, 5000));
        runEventLoopTurn();

        EXPECT_EQ(tabCaptions().join(u", "_s).toStdString(), c.remaining);
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()).toStdString(), c.current);
        EXPECT_EQ(CurSession, tabs->slotAt(tabs->currentIndex()));
        EXPECT_TRUE(prompts.shown.isEmpty());
    }
}

// Every way of closing a tab, and the exit, asks the tab's windows first, whether or not the
// tab is the current one; a refusal keeps every tab and what was typed, brings the refusing
// tab forward and asks nothing more.
TEST_F(FrmMainTest, AWindowWithAnEditInProgressKeepsItsTabThroughEveryWayOfClosing)
{
    MainTabArea &area = *window->TabArea;
    SessionTabBar *tabs = area.Tabs;
    for (const int type : { stSpecials, stTradeshows, stOrderTracking })
        ASSERT_TRUE(OpenSessionTab(type, {}));
    runEventLoopTurn();
    // Followed, not held: a close that wrongly goes through deletes it.
    QPointer<FakeSessionWindow> edited
        = dynamic_cast<FakeSessionWindow *>(Sessions[2].DetailForm.data());
    ASSERT_TRUE(edited);
    edited->editing = true;
    edited->edit->setText(u"typed, not saved"_s);
    const auto side = static_cast<QTabBar::ButtonPosition>(
        tabs->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabs));

    struct Way
    {
        const char *name;
        int currentTab;
        std::function<void()> close;
    };
    const Way ways[] = {
        { "the close button at the end of the strip", 2,
          [&] {
              QTest::mouseClick(area.findChild<QToolButton *>(u"CloseTabButton"_s), Qt::LeftButton);
          } },
        { "the tab's own close button", 1,
          [&] { QTest::mouseClick(tabs->tabButton(2, side), Qt::LeftButton); } },
        { "Close all tabs", 3, [&] { area.CloseAllTabs(); } },
        { "Close other tabs", 1, [&] { area.CloseOtherTabs(); } },
        { "Close tabs to the right of this one", 0, [&] { area.CloseTabsToTheRight(); } },
        { "File > Exit", 3, [&] { window->Actions->FileExit1->trigger(); } },
        { "the window's close box", 1,
          [&] {
              Settings.HideExitMsg = true;
              EXPECT_FALSE(window->close());
          } },
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        tabs->setCurrentIndex(way.currentTab);
        runEventLoopTurn();
        prompts.shown.clear();
        edited->asked = 0;
        way.close();
        runEventLoopTurn();
        ASSERT_TRUE(edited) << "the edited window was closed";
        EXPECT_EQ(edited->asked, 1);
        EXPECT_TRUE(prompts.shown.isEmpty()) << "no question after the refusal";
        // The next ways need every tab where it was.
        ASSERT_EQ(tabCaptions(),
                  (QStringList { "Home", "Specials", "Tradeshows", "Order Tracking" }));
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_TRUE(Sessions[slot].InUse) << slot;
        EXPECT_EQ(tabs->currentIndex(), 2);
        EXPECT_EQ(area.activeSessionWindow(), edited.data());
        EXPECT_EQ(edited->edit->text(), u"typed, not saved"_s);
        EXPECT_TRUE(window->isVisible());
    }

    // The edit ended: the tab closes as before, after its question.
    edited->editing = false;
    prompts.hideableAnswers.enqueue({ true, false });
    area.TabsTabClose(2);
    runEventLoopTurn();
    EXPECT_EQ(tabCaptions(), (QStringList { "Home", "Specials", "Order Tracking" }));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, u"Close Tab?"_s);
}

TEST_F(FrmMainTest, DraggingTheHomeTabPutsItBack)
{
    ASSERT_TRUE(OpenSessionTab(stTradeshows, {}));
    ASSERT_TRUE(OpenSessionTab(stProjectCenter, {}));
    runEventLoopTurn();
    SessionTabBar *tabs = window->TabArea->Tabs;
    const QPoint from = tabs->tabRect(0).center();
    const QPoint to = tabs->tabRect(2).center();
    QTest::mousePress(tabs, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(tabs, from + (to - from) * step / 10);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, to);
    runEventLoopTurn();

    EXPECT_EQ(tabs->slotAt(0), 0);
    EXPECT_EQ(tabCaptions(), (QStringList { "Home", "Tradeshows", "Project Center" }));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("information"));
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Cannot move tab"));
}

TEST_F(FrmMainTest, ServiceCommandsKeepOneTabEach)
{
    MainActions &a = *window->Actions;
    a.ToolsProjectCenter->trigger();
    a.ToolsTradeshows->trigger();
    runEventLoopTurn();
    EXPECT_EQ(window->TabArea->Tabs->currentIndex(), 2);
    a.ToolsProjectCenter->trigger();
    runEventLoopTurn();
    EXPECT_EQ(tabCaptions(), (QStringList { "Home", "Project Center", "Tradeshows" }));
    EXPECT_EQ(window->TabArea->Tabs->currentIndex(), 1);

    // A service without a window yet opens a tab that says so.
    a.ToolsPublications->trigger();
    runEventLoopTurn();
    EXPECT_EQ(tabCaptions().last(), QStringLiteral("Publications"));
    EXPECT_NE(dynamic_cast<TfrmPlaceholder *>(window->TabArea->activeSessionWindow()), nullptr);
    a.HomeBtn->trigger();
    runEventLoopTurn();
    EXPECT_EQ(window->TabArea->Tabs->currentIndex(), 0);
}

TEST_F(FrmMainTest, CommandsWithoutTheirWindowSaySoInABox)
{
    MainActions &a = *window->Actions;
    struct Case
    {
        QAction *action;
        const char *caption;
    };
    const Case cases[] = {
        { a.ToolsPersIDs, "Personal IDs" },
        { a.ReportsSuppPersonalInfo, "Supplier Personal Information" },
    };
    for (const Case &c : cases) {
        prompts.shown.clear();
        c.action->trigger();
        ASSERT_EQ(prompts.shown.size(), 1) << c.caption;
        EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("information"));
        EXPECT_EQ(prompts.shown[0].caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(prompts.shown[0].text, TfrmPlaceholder::notAvailableText());
    }

    // Help is there: page help and the help contents never say it is not.
    prompts.shown.clear();
    a.PageHelp->trigger();
    a.HelpContents->trigger();
    EXPECT_TRUE(prompts.shown.isEmpty());

    // The preference-group list has its report: it asks first (answered No here).
    prompts.shown.clear();
    a.ReportsPrefGroupList->trigger();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("question"));
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Generate Report?"));
}

TEST_F(FrmMainTest, EditCommandsActOnTheFocusedEditBox)
{
    ASSERT_TRUE(OpenSessionTab(stTradeshows, {}));
    runEventLoopTurn();
    auto *form = dynamic_cast<FakeSessionWindow *>(window->TabArea->activeSessionWindow());
    ASSERT_NE(form, nullptr);
    MainActions &a = *window->Actions;
    form->edit->setFocus();
    runEventLoopTurn();
    if (QApplication::focusWidget() != form->edit)
        GTEST_SKIP() << "the platform gives no focus";
    form->edit->setText(QStringLiteral("pens"));
    ASSERT_TRUE(a.EditSelectAll1->isEnabled());
    a.EditSelectAll1->trigger();
    EXPECT_EQ(form->edit->selectedText(), QStringLiteral("pens"));
    a.EditDelete1->trigger();
    EXPECT_TRUE(form->edit->text().isEmpty());
    a.EditUndo1->trigger();
    EXPECT_EQ(form->edit->text(), QStringLiteral("pens"));

    form->edit->setReadOnly(true);
    a.EditDelete1->trigger();
    EXPECT_EQ(form->edit->text(), QStringLiteral("pens"));
}

TEST_F(FrmMainTest, FileExitClosesWithoutTheQuestionAndTheCloseBoxAsks)
{
    ASSERT_TRUE(OpenSessionTab(stTradeshows, {}));
    runEventLoopTurn();

    // The close box: No keeps the window and its tabs.
    prompts.hideableAnswers.enqueue({ false, false });
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(tabCaptions().size(), 2);
    EXPECT_TRUE(Sessions[1].InUse);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Exit?"));

    Settings.CacheCleanCnt = 3;
    window->Actions->FileExit1->trigger();
    EXPECT_TRUE(window->ExitConfirmed);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_FALSE(Sessions[1].InUse);
    EXPECT_EQ(Settings.CacheCleanCnt, 4);
}

TEST_F(FrmMainTest, CloseBoxWithTheQuestionHiddenExits)
{
    Settings.HideExitMsg = true;
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(FrmMainTest, AModuleAnswersThePublisherCommandAndItsCloseQueryCanKeepTheClient)
{
    MainCommandBinder *binder = mainCommandBinder();
    ASSERT_NE(binder, nullptr);
    int shown = 0;
    binder->setCommand(MainCommand::Presentation, [&shown] { ++shown; });
    window->Actions->ToolsPresentation->trigger();
    EXPECT_EQ(shown, 1);

    bool agrees = false;
    int asked = 0;
    binder->addCloseQuery([&] {
        ++asked;
        return agrees;
    });
    Settings.HideExitMsg = true;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(asked, 1);
    agrees = true;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(asked, 2);
}

// A window that held the exit runs it again once it can be asked: the exit goes on as the user
// confirmed it, "Exit?" not asked a second time.
TEST_F(FrmMainTest, AnExitAWindowHeldRunsAgainWithoutAskingExitAgain)
{
    MainCommandBinder *binder = mainCommandBinder();
    ASSERT_NE(binder, nullptr);
    bool busy = true;
    int held = 0;
    int asked = 0;
    binder->addCloseQuery(
        [&asked] {
            ++asked;
            return true;
        },
        {},
        [&] {
            held += busy;
            return busy;
        });
    // An earlier exit in this process may have stored the box hidden.
    Settings.HideExitMsg = false;
    prompts.hideableAnswers.enqueue({ true, false });
    EXPECT_FALSE(window->close());
    EXPECT_EQ(held, 1);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(window->isVisible());

    busy = false;
    binder->resumeExit();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 10000));
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Exit?"));
}

TEST_F(FrmMainTest, ConnectionSignalsDriveTheCommandsAndTheStatusBar)
{
    window.reset();
    ClientGlobalsGuard globals;
    TCM cm;
    CM = &cm;
    window = std::make_unique<TfrmMain>(&cm);
    MainActions &a = *window->Actions;

    Q_EMIT cm.loggedIn(QStringLiteral("demo"));
    EXPECT_FALSE(a.CommConnect->isEnabled());
    EXPECT_TRUE(a.CommDisconnect->isEnabled());
    EXPECT_EQ(window->StatusBar->panelText(MainStatusBar::UserPanel), QStringLiteral("demo"));

    Q_EMIT cm.transferProgress('R', 500, 2000);
    EXPECT_EQ(window->StatusBar->panelText(MainStatusBar::TransferPanel),
              QStringLiteral("Receiving 25% of 2000 bytes"));

    Q_EMIT cm.connectionClosed();
    EXPECT_TRUE(a.CommConnect->isEnabled());
    EXPECT_FALSE(a.CommDisconnect->isEnabled());
    EXPECT_TRUE(window->StatusBar->panelText(MainStatusBar::UserPanel).isEmpty());
    EXPECT_EQ(window->StatusBar->panelText(MainStatusBar::OnlineTimePanel),
              QStringLiteral("Offline"));
    window.reset();
}

// On a 1280 x 800 screen (CTest gives the offscreen platform one), with the settings cleared
// afterwards.
class FrmMainOnTheScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(area.size(), QSize(1280, 800)) << "QT_QPA_PLATFORM=offscreen:configfile=<build>/"
                                                    "tests/client/mainwindow/screen-1280x800.json";
        Settings = userrec();
    }

    void TearDown() override
    {
        Settings = userrec();
        QSettings(SettingsStore().fileName(), QSettings::IniFormat).clear();
    }

    static std::string describe(const QRect &r)
    {
        return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    }

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ClientGlobalsGuard globals;
    FakePrompts prompts;
};

// A width kept from a drag that took the window past the screen's bottom comes back cut to
// fit, and a drag that the shape would take past the bottom settles inside. The window keeps its shape both times.
TEST_F(FrmMainOnTheScreen, OpensAndStaysInsideTheAvailableArea)
{
    SettingsStore().writeInteger(u"User"_s, u"Screen Width"_s, 1180);
    const auto shaped = [](QSize size) {
        return std::abs(size.height() - int(size.width() * 96.0 / 133.0)) <= 1;
    };
    {
        TfrmMain window(nullptr);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(area.contains(window.frameGeometry())) << describe(window.frameGeometry());
        EXPECT_GT(window.width(), 960) << "the kept width counts as far as the screen has room";
        EXPECT_TRUE(shaped(window.size())) << describe(window.geometry());

        window.resize(1180, window.height());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window.width() < 1180 && area.contains(window.frameGeometry()); }, 5000))
            << describe(window.frameGeometry());
        EXPECT_TRUE(shaped(window.size())) << describe(window.geometry());
    }
}

// A window near the screen's corner, widened by a drag so its shape takes it past the right
// and bottom edges, keeps its new size and comes back inside the available area.
TEST_F(FrmMainOnTheScreen, AWindowGrownPastTheEdgeComesBackInside)
{
    {
        TfrmMain window(nullptr);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The frame 10 pixels inside the bottom right corner.
        const QSize frame = window.frameGeometry().size();
        const QPoint corner(area.right() + 1 - 10 - frame.width(),
                            area.bottom() + 1 - 10 - frame.height());
        window.move(corner);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == corner; }, 5000))
            << describe(window.frameGeometry());

        const int widened = window.width() + 60;
        window.resize(widened, window.height());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return window.width() == widened && window.height() == int(widened * 96.0 / 133.0)
                    && area.contains(window.frameGeometry());
            },
            5000))
            << describe(window.frameGeometry());
    }
}

// The first start after the password was saved: the main window shows while the password's
// hash is still to be made; the hash then comes into Settings on the GUI thread, unasked, and
// is saved with them.
TEST(FrmMainFirstStart, ShowsTheWindowBeforeThePasswordHashIsMade)
{
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    Settings = userrec();
    Settings.LoginID = QStringLiteral("demo");
    Settings.SavePassword = true;
    Settings.Password = QStringLiteral("kept");
    Settings.HideLowScreenResMsg = true;
    ASSERT_TRUE(SaveSettings());
    const auto storedHash = [] {
        return SettingsStore().readString(QStringLiteral("Login"), QStringLiteral("Password Hash"),
                                          QString());
    };
    ASSERT_TRUE(storedHash().isEmpty());
    {
        HeldThreadPool pool(PasswordHashJob::pool());
        TfrmMain window(nullptr);
        window.show();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(Settings.Password, QStringLiteral("kept"));
        EXPECT_TRUE(Settings.PasswordHash.isEmpty());
        // Handed to a worker once the event loop turns, not made on this thread.
        QCoreApplication::processEvents();
        EXPECT_TRUE(Settings.PasswordHash.isEmpty());

        pool.release();
        EXPECT_TRUE(QTest::qWaitFor([] { return !Settings.PasswordHash.isEmpty(); }));
        EXPECT_FALSE(Settings.PasswordHashInProgress);
        EXPECT_TRUE(PasswordHash::verify(QStringLiteral("kept"), Settings.PasswordHash.toLatin1()));
        ASSERT_TRUE(SaveSettings());
    }
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("kept"), storedHash().toLatin1()));

    // The next tests start from an empty profile again.
    Settings = userrec();
    SaveSettings();
    QSettings(SettingsStore().fileName(), QSettings::IniFormat).clear();
}

} // namespace
