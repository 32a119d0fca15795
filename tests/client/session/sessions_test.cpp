// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmplaceholder.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/session/sessionwindow.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/support/fakeprompts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Drives the session table and a fake tab strip together: tabs are opened, closed, moved and
// cycled, and the outcome is read from the strip, the Sessions slots and CurSession. Home holds
// slot 0, so the first tab a test opens gets slot 1. A closed tab leaves the strip at once, but
// its slot is released at the next activation, which may wait for the event loop. The table and
// its hooks are global, so the fixture resets them before and after a test. This window stands for
// a session's own window and can close its tab from inside one of its methods.
class TestWindow : public QWidget, public SessionWindow
{
public:
    void BindMainActions(MainCommandBinder &) override { ++binds; }
    QWidget *sessionWidget() override { return this; }

    // A handler of the window that closes the window's own tab, then goes on using the window.
    void closeOwnTab(bool openAnotherTab)
    {
        // After this call the object must still exist, because the lines that follow write to its
        // members.
        CloseSessionTab(SessionTabs()->currentSessionTab());
        if (openAnotherTab)
            OpenSessionTab(stTradeshows, {});
        setWindowTitle(QStringLiteral("closed"));
        ++binds;
    }

    // Also raised at the end of closeOwnTab(), as a write to the object after its tab has gone.
    int binds = 0;
};

// Lets the table's deferred work run: the activation after a removal, then the destruction of
// released windows.
void runEventLoopTurn()
{
    QCoreApplication::processEvents();
    // processEvents() does not deliver deferred deletes, so they are sent by hand. They come
    // second because the activation run before is what releases the windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Connects the global session table to a fake strip with a home window, and takes it apart again
// after the test.
class SessionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetTable();
        SetPlaceholderFactory(
            [](const QString &feature) -> QWidget * { return new TfrmPlaceholder(feature); });
        // The table works through this pointer, so it is set before the first call that deals with
        // tabs.
        SetSessionTabStrip(&strip);
        RegisterHomeSession();
        strip.ShowMdiChild(&strip.home);
    }

    void TearDown() override
    {
        // Sessions are closed while the strip is still connected. The event loop turn then
        // destroys their windows, and only after that is the pointer to the strip taken back,
        // since the strip dies with the fixture.
        CloseAllSessions();
        runEventLoopTurn();
        SetSessionTabStrip(nullptr);
        SetPlaceholderFactory(nullptr);
        resetTable();
    }

    static void resetTable()
    {
        // Assigning a fresh record puts all fields of the slot back to their defaults.
        for (SessionRec &rec : Sessions)
            rec = SessionRec();
        CurSession = 0;
        // Hooks can hold references to locals of a finished test, so they must be gone before
        // another test opens a tab.
        ResetSessionHooks();
    }

    // Product detail tabs build a TestWindow of their own.
    void buildTestWindows()
    {
        // Storing the window in the slot lets the table release it with the tab; ShowMdiChild()
        // makes it the active window. A hook that leaves out the second step counts as having
        // shown nothing.
        SetSessionBuildHook(stProductDetail, [](int slot) {
            auto *window = new TestWindow;
            Sessions[slot].DetailForm = window;
            SessionTabs()->ShowMdiChild(window);
        });
    }

    // Gives the slots in order of tab position: in { 0, 3, 4, 1, 2 } the tab at position 1 belongs
    // to slot 3.
    QList<int> tabSlots() const
    {
        QList<int> slots;
        for (const FakeTabStrip::Tab &tab : strip.tabs)
            slots.append(tab.slot);
        return slots;
    }

    FakePrompts prompts;
    FakeTabStrip strip;
};

TEST_F(SessionsTest, NewTabTakesLowestFreeSlotAndTheEleventhIsRefused)
{
    // Ten tabs fill slots 1 to 10; with home in slot 0 the table is full at eleven.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(OpenSessionTab(stProductList, "1,2"));
    EXPECT_EQ(tabSlots(), QList<int>({ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    EXPECT_EQ(CurSession, 10);

    EXPECT_FALSE(OpenSessionTab(stProductList, "1,2"));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Maximum sessions reached"));
    EXPECT_EQ(strip.tabs.size(), 11);

    // A closed tab's slot is free again once another tab has been activated, and the new tab
    // takes it whatever the positions of the tabs.
    CloseSessionTab(3);
    // The strip is down to ten tabs, but slot 3 still waits for its release, so the open is
    // refused once more.
    EXPECT_FALSE(OpenSessionTab(stProductList, "1,2"));
    runEventLoopTurn();
    ASSERT_TRUE(OpenSessionTab(stProductList, "1,2"));
    // The new tab goes to the end of the strip although its slot is 3: position and slot are
    // independent.
    EXPECT_EQ(tabSlots(), QList<int>({ 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 3 }));
    EXPECT_EQ(CurSession, 3);
}

TEST_F(SessionsTest, TabClosedFromHandlerOfItsOwnWindowIsReleasedAtNextActivation)
{
    // Closing alone defers the activation to the event loop; opening another tab in the same
    // handler activates at once, and the closed tab's windows must still outlive the handler.
    for (const bool openAnotherTab : { false, true }) {
        SCOPED_TRACE(openAnotherTab);
        buildTestWindows();
        ASSERT_TRUE(OpenSessionTab(stProductDetail, "77"));
        const int slot = CurSession;
        // QPointer turns null when the window is destroyed, so it can be tested safely at any
        // later point.
        QPointer<TestWindow> window = dynamic_cast<TestWindow *>(Sessions[slot].DetailForm.data());
        ASSERT_TRUE(window);
        ASSERT_EQ(strip.active.data(), window.data());

        window->closeOwnTab(openAnotherTab);
        // The window has outlived the handler that closed its tab.
        EXPECT_TRUE(window);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("closed"));
        EXPECT_EQ(strip.tabs.size(), openAnotherTab ? 2 : 1);
        // Without another activation the record is still held and marked for closing. When another
        // tab was opened, that activation may have released it already, so nothing is checked
        // here.
        if (!openAnotherTab) {
            EXPECT_TRUE(Sessions[slot].InUse);
            EXPECT_TRUE(Sessions[slot].ClosePending);
        }

        runEventLoopTurn();
        EXPECT_FALSE(window);
        // This also shows that the tab opened in the handler did not take the closing tab's slot,
        // or the slot would be in use now.
        EXPECT_FALSE(Sessions[slot].InUse);
        EXPECT_FALSE(Sessions[slot].ClosePending);
        EXPECT_FALSE(Sessions[slot].DetailForm);
        EXPECT_FALSE(Sessions[slot].ShownForm);
        EXPECT_EQ(CurSession, strip.sessionTabSlot(strip.current));
        EXPECT_FALSE(strip.active.isNull());

        // Brings table and strip back to home alone for the next round. The loop closes position 1
        // again and again because later tabs move down into it.
        CloseAllSessions();
        while (strip.tabs.size() > 1)
            CloseSessionTab(1);
        runEventLoopTurn();
    }
}

TEST_F(SessionsTest, TabThatRemovesItselfOnFirstActivationIsReleased)
{
    // A product that cannot be opened: the build removes its own tab.
    QPointer<QWidget> detail;
    // The build runs during the activation inside OpenSessionTab(), so the tab is closed while it
    // is still being opened. The window is stored but never shown.
    SetSessionBuildHook(stProductDetail, [&detail](int slot) {
        detail = Sessions[slot].DetailForm = new TestWindow;
        CloseSessionTab(SessionTabs()->currentSessionTab());
    });
    ASSERT_TRUE(OpenSessionTab(stSupplierInfo, "5"));
    QWidget *supplierTabWindow = strip.active;

    OpenSessionTab(stProductDetail, "0");
    // Slot 2 is already empty when OpenSessionTab() returns, with no event loop turn needed.
    EXPECT_FALSE(Sessions[2].InUse);
    EXPECT_FALSE(Sessions[2].DetailForm);
    EXPECT_EQ(tabSlots(), QList<int>({ 0, 1 }));

    runEventLoopTurn();
    EXPECT_FALSE(detail);
    // The supplier tab, active before the failed open, is current again with the same window.
    EXPECT_EQ(CurSession, 1);
    EXPECT_EQ(strip.active.data(), supplierTabWindow);
}

TEST_F(SessionsTest, FindSessionTabFollowsTheTabsAfterTheyWereMoved)
{
    ASSERT_TRUE(OpenSessionTab(stTradeshows, {}));
    ASSERT_TRUE(OpenSessionTab(stProjectCenter, {}));
    ASSERT_TRUE(OpenSessionTab(stOrderTracking, {}));
    ASSERT_TRUE(OpenSessionTab(stProjectCenter, {}));
    // The slots go from { 0, 1, 2, 3, 4 } to { 0, 3, 1, 2, 4 } with this move and to { 0, 3, 4, 1,
    // 2 } with the next.
    strip.moveTab(3, 1);
    strip.moveTab(4, 2);
    ASSERT_EQ(tabSlots(), QList<int>({ 0, 3, 4, 1, 2 }));

    // The result is a tab position, not a slot: slot 3 now stands at position 1.
    EXPECT_EQ(FindSessionTab(stOrderTracking), 1);
    EXPECT_EQ(FindSessionTab(stTradeshows), 3);
    EXPECT_EQ(FindSessionTab(stProjectCenter), 4); // the lowest slot, not the first position
    EXPECT_EQ(FindSessionTab(stClientAddressBook), -1);

    CloseSessionTab(1);
    // The closed tab is no longer found, even though no event loop turn has released its slot.
    EXPECT_EQ(FindSessionTab(stOrderTracking), -1);
}

// The dots come on top of the limit: 20 characters stay as they are, while 21 become 20 plus three
// dots.
TEST_F(SessionsTest, CaptionsAreCutAfterTwentyCharacters)
{
    ASSERT_TRUE(OpenSessionTab(stProductList, "1"));
    const struct
    {
        QString text;
        QString shown;
    } cases[] = {
        { QStringLiteral("12345678901234567890"), QStringLiteral("12345678901234567890") },
        { QStringLiteral("123456789012345678901"), QStringLiteral("12345678901234567890...") },
        { QString(), QString() },
    };
    for (const auto &c : cases) {
        SetTabCaption(c.text);
        EXPECT_EQ(strip.tabs[strip.current].caption, c.shown) << c.text.toStdString();
    }
}

TEST_F(SessionsTest, TabCaptionsAndImagesByType)
{
    // The limit covers the whole caption: "TAVO #" takes 6 characters, so 14 digits of the long
    // number fit before the dots. The catalog caption is made from the third and fifth fields of
    // its argument, 500 and 12.
    const struct
    {
        TSessionType type;
        QByteArray argument;
        QString caption;
        int image;
    } cases[] = {
        { stSupplierInfo, "1234", QStringLiteral("TAVO #1234"), 44 },
        { stSupplierInfo, "12345678901234567890", QStringLiteral("TAVO #12345678901234..."), 44 },
        { stCatalogPage, "Acme Pens\tC\t500\t2024\t12\t?\t12/31/2025",
          QStringLiteral("TAVO #500 pg 12"), 46 },
        { stSpecials, {}, QStringLiteral("Specials"), -1 },
        { stClientAddressBook, {}, QStringLiteral("Client Address Book"), 30 },
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(OpenSessionTab(c.type, c.argument));
        EXPECT_EQ(strip.tabs[strip.current].caption, c.caption);
        EXPECT_EQ(strip.tabs[strip.current].image, c.image);
    }
}

TEST_F(SessionsTest, CycleTabsWrapsAround)
{
    ASSERT_TRUE(OpenSessionTab(stSpecials, {}));
    ASSERT_TRUE(OpenSessionTab(stPublications, {}));
    ASSERT_EQ(strip.current, 2);

    // With three tabs, forward from position 2 wraps to 0, and back from 0 wraps to 2.
    CycleTabs(true);
    EXPECT_EQ(strip.current, 0);
    EXPECT_EQ(CurSession, 0);
    EXPECT_EQ(strip.active.data(), &strip.home);
    CycleTabs(false);
    EXPECT_EQ(strip.current, 2);
    EXPECT_EQ(CurSession, 2);
    CycleTabs(false);
    EXPECT_EQ(strip.current, 1);
    EXPECT_EQ(CurSession, 1);
}

TEST_F(SessionsTest, TypesWithoutWindowsShowPlaceholder)
{
    ASSERT_TRUE(OpenSessionTab(stTradeshows, "3"));
    auto *placeholder = qobject_cast<TfrmPlaceholder *>(strip.active.data());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(Sessions[1].PlaceholderForm.data(), placeholder);
    auto *label = placeholder->findChild<QLabel *>(QStringLiteral("NotAvailableLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("This feature is not available yet."));

    ShowHomeTab();
    EXPECT_EQ(strip.active.data(), &strip.home);
    // Coming back to the tab shows the same placeholder object and does not build a second one.
    CycleTabs(true);
    EXPECT_EQ(strip.active.data(), placeholder);

    QPointer<QWidget> watch = placeholder;
    CloseSessionTab(1);
    runEventLoopTurn();
    EXPECT_FALSE(watch);
}

TEST_F(SessionsTest, TabIsBuiltOnFirstActivationOnlyUnlessItShowedNothing)
{
    int detailBuilds = 0;
    SetSessionBuildHook(stProductDetail, [&detailBuilds](int slot) {
        ++detailBuilds;
        Sessions[slot].DetailForm = new TestWindow;
        SessionTabs()->ShowMdiChild(Sessions[slot].DetailForm);
    });
    // A product search while offline shows nothing.
    int searchBuilds = 0;
    // The hook shows no window, so ShownForm stays null and the next activation builds again.
    SetSessionBuildHook(stProductSearch, [&searchBuilds](int) { ++searchBuilds; });

    ASSERT_TRUE(OpenSessionTab(stProductDetail, "5"));
    QWidget *detail = strip.active;
    EXPECT_EQ(Sessions[1].ResultKind, 'R');
    ASSERT_TRUE(OpenSessionTab(stProductSearch, {}));
    EXPECT_TRUE(strip.active.isNull());
    EXPECT_EQ(Sessions[2].ResultKind, 'P');

    CycleTabs(false);
    EXPECT_EQ(strip.active.data(), detail);
    CycleTabs(true);
    EXPECT_FALSE(Sessions[1].ShownForm.isNull());
    EXPECT_TRUE(Sessions[2].ShownForm.isNull());
    CycleTabs(false);
    CycleTabs(true);
    EXPECT_EQ(detailBuilds, 1);
    // The search tab was activated when opened and by two forward steps, which makes three builds.
    // The detail tab was activated as often but built once.
    EXPECT_EQ(searchBuilds, 3);
}

TEST_F(SessionsTest, WindowsThatCannotBeCreatedLeaveNoTab)
{
    QPointer<QWidget> created;
    // Hooks run in the order they were added. The first creates a window and succeeds, the second
    // fails, so the open has to undo what the first one did.
    AddSessionOpenHook([&created](int slot) {
        created = Sessions[slot].DetailForm = new QWidget;
        return true;
    });
    AddSessionOpenHook([](int) { return false; });

    EXPECT_FALSE(OpenSessionTab(stProductSearch, {}));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Low Resources"));
    EXPECT_EQ(strip.tabs.size(), 1);
    EXPECT_FALSE(Sessions[1].InUse);
    EXPECT_EQ(CurSession, 0);
    runEventLoopTurn();
    // The window made by the first hook is destroyed as well, not left without an owner.
    EXPECT_FALSE(created);
}

// The result set goes as a whole, so a later tab on the slot never starts with counts, a last
// request or tags that belong to results it does not hold.
TEST_F(SessionsTest, ReleasingASlotEmptiesItsResultSet)
{
    ASSERT_TRUE(OpenSessionTab(stProductSearch, {}));
    // The reference stays usable after the close because the record remains in the table and is
    // merely emptied.
    SessionRec &rec = Sessions[1];
    ProductListEntry tagged;
    tagged.ProductId = 5;
    tagged.Tagged = 1;
    rec.Results = { ProductListEntry {}, tagged };
    rec.ResultOrder = { 0, 1 };
    // Non-zero values throughout, so that a field left out of the release would show up below.
    rec.ResultCount = rec.ShownCount = rec.CurrentResult = rec.TagCount = 1;
    rec.LastResultCount = 1;
    rec.LastRequest = "0\tmug\t";
    rec.SearchDescription = "mug";

    CloseSessionTab(1);
    runEventLoopTurn();
    EXPECT_FALSE(rec.InUse);
    EXPECT_TRUE(rec.Results.isEmpty());
    EXPECT_TRUE(rec.ResultOrder.isEmpty());
    EXPECT_EQ(rec.ResultCount, 0);
    EXPECT_EQ(rec.ShownCount, 0);
    EXPECT_EQ(rec.CurrentResult, 0);
    EXPECT_EQ(rec.TagCount, 0);
    EXPECT_EQ(rec.LastResultCount, 0);
    EXPECT_TRUE(rec.LastRequest.isEmpty());
    EXPECT_TRUE(rec.SearchDescription.isEmpty());
}

TEST_F(SessionsTest, CloseAllSessionsActivatesHomeAndReleasesEverySlot)
{
    int closed = 0;
    AddSessionCloseHook([&closed](int) { ++closed; });
    ASSERT_TRUE(OpenSessionTab(stProjectCenter, {}));
    ASSERT_TRUE(OpenSessionTab(stOrderTracking, {}));

    // No event loop turn follows: unlike CloseSessionTab(), this releases the slots before it
    // returns.
    CloseAllSessions();
    EXPECT_EQ(CurSession, 0);
    EXPECT_EQ(strip.active.data(), &strip.home);
    // The close hook ran once for each of the two opened tabs and not for home.
    EXPECT_EQ(closed, 2);
    for (const SessionRec &rec : Sessions)
        EXPECT_FALSE(rec.InUse);
}

} // namespace
