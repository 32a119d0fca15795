// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/sort/frmsort.h"

#include "client/search/sort/frmsortgo.h"
#include "client/search/sort/listsort.h"
#include "client/search/form/searchformhooks.h"
#include "client/search/sort/sortkeys.h"
#include "client/search/sort/productsortrun.h"
#include "client/session/sessions.h"
#include "common/passwordhash.h"
#include "common/protocol/commands.h"
#include "common/protocol/sortkeyscodec.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// The value of PasswordFor with no feature protected.
constexpr int NoneProtected = 17825792;
// Slot that the fixture fills and that the tests below pass to the sort calls.
constexpr int kSlot = 1;

// Fixture for sorts that work on the list of one session slot. The constructor fills the slot with
// three products in a known order, and a test then calls the sort and reads the order back through
// quantities() and the applied keys through SortState. The base class supplies the scripted peer
// and the recorded prompts.
class ListSortTest : public LoggedInPeerTest
{
protected:
    ListSortTest()
    {
        Settings = userrec();
        CurSession = kSlot;
        SessionRec &tab = Sessions[kSlot];
        tab = SessionRec();
        // Entry 0 is a blank placeholder. Products are numbered from 1, so ResultCount is 3 while
        // Results holds four entries.
        tab.Results = { ProductListEntry {} };
        // Quantities 10, 30, 20 of suppliers 1, 3, 2.
        for (int i = 1; i <= 3; ++i) {
            ProductListEntry e;
            e.ProductId = 100 + i;
            // For i = 1, 2, 3 this gives 3 % 3 + 1 = 1, 5 % 3 + 1 = 3 and 7 % 3 + 1 = 2. The
            // starting order is thus neither ascending nor descending, so a sort in either
            // direction visibly moves entries.
            e.SupplierId = (i * 2 + 1) % 3 + 1;
            e.MinQuantity = e.SupplierId * 10;
            // Equal prices make a sort by price or profit a sort of ties, so tests of those keys
            // check SortState rather than the order.
            e.CatalogPrice = 5;
            e.NetPrice = 4;
            tab.Results.append(e);
        }
        tab.ResultCount = 3;
        tab.ShownCount = 3;
        // The first two numbers are the key and sub-key that SortDescription names, the next two
        // are the pair the dialog opens on, and the last two are the directions of those keys: 1
        // ascending, -1 descending. A key of -1 means none.
        tab.SortState = { 5, -1, 5, -1, 1, 1 };
    }
    // The hook set by answerZips captures this fixture, so it has to go before the fixture does.
    ~ListSortTest() override { searchFormHooks().inputText = nullptr; }

    SessionRec &tab() { return Sessions[kSlot]; }
    QList<qint32> quantities()
    {
        QList<qint32> out;
        for (int i = 1; i <= tab().ResultCount; ++i)
            out << tab().Results[i].MinQuantity;
        return out;
    }
    // The zip codes asked for are answered in turn; what each box was preset with is kept.
    void answerZips(QList<std::optional<QString>> answers)
    {
        // The lambda owns its copy of the answers and is mutable so that takeFirst can use them up
        // from one call to the next.
        searchFormHooks().inputText
            = [this, answers](QWidget *, const QString &caption, const QString &prompt,
                              const QString &text) mutable {
                  zipBoxes << caption + u'|' + prompt + u'|' + text;
                  // A script that has run out answers like a cancelled box. A sort that asks too
                  // often therefore ends instead of asking forever.
                  return answers.isEmpty() ? std::nullopt : answers.takeFirst();
              };
    }
    void protectNetPrices()
    {
        // Adds bit 128 to the unprotected value, which is what makes the net price and profit keys
        // ask for the password.
        Settings.PasswordFor = NoneProtected | 128;
        Settings.PasswordHash = QString::fromLatin1(PasswordHash::hash(QStringLiteral("Secret")));
    }
    // Runs what the test does with the dialog once it shows.
    void whenDialogShows(std::function<void(TfrmSort &)> act)
    {
        // SortListByKey does not return while the dialog is open, so the action has to be queued
        // before that call. The zero timer fires once the dialog's event loop runs. The action is
        // captured by copy because whenDialogShows has returned by then.
        QTimer::singleShot(0, [act] {
            // A failed ASSERT leaves just this lambda, so the action is skipped and the test
            // itself goes on.
            ASSERT_NE(frmSort, nullptr);
            act(*frmSort);
        });
    }

    QStringList zipBoxes;
};

TEST_F(ListSortTest, DirectSortRunsByItselfInTheKeysDefaultDirection)
{
    // A last argument of 0 leaves the direction to the key: minimum quantity sorts ascending (1),
    // popularity further down descending (-1).
    EXPECT_EQ(SortListByKey(nullptr, kSlot, SortKey::MinQuantity, 0), ListSortEnd::Sorted);
    EXPECT_EQ(quantities(), QList<qint32>({ 10, 20, 30 }));
    EXPECT_EQ(tab().SortState, (std::array<int, 6> { 5, -1, 5, -1, 1, 1 }));

    EXPECT_EQ(SortListByKey(nullptr, kSlot, SortKey::Popularity, 0), ListSortEnd::Sorted);
    EXPECT_EQ(tab().SortState, (std::array<int, 6> { 10, -1, 10, -1, -1, 1 }));
    // Neither the dialog nor the progress window is left behind by a direct sort.
    EXPECT_EQ(frmSort, nullptr);
    EXPECT_EQ(frmSortGo, nullptr);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ListSortTest, ReverseTurnsBothDirectionsRound)
{
    // The keys stay as they are and both directions change sign, so 1, 1 becomes -1, -1.
    EXPECT_EQ(ReverseListSort(nullptr, kSlot), ListSortEnd::Sorted);
    EXPECT_EQ(quantities(), QList<qint32>({ 30, 20, 10 }));
    EXPECT_EQ(tab().SortState, (std::array<int, 6> { 5, -1, 5, -1, -1, -1 }));
    // The server's order has nothing to reverse.
    tab().SortState = { -1, -1, -1, -1, 1, 1 };
    EXPECT_EQ(ReverseListSort(nullptr, kSlot), ListSortEnd::Unsorted);
}

// The zip code is asked until one is given, preset with the last one used; the direct
// proximity sort keeps the in-country setting even though the dialog never showed its box.
TEST_F(ListSortTest, ProximityAsksTheZipAndKeepsTheInCountrySetting)
{
    Settings.ProximityZip = QStringLiteral("10001");
    Settings.ProximitySortInCountry = true;
    // The empty answer brings the warning and a second box, preset with 10001 again. The second
    // answer ends the asking and is the one sent to the peer.
    answerZips({ QString(), QStringLiteral("60601") });
    peer.expectRequest(Command::ProximityOrigin, WireFrame::textPayload("60601"))
        .sendReply(EncodeProximityOrigin({ 100, 100, "US" }));
    // The locations are those of suppliers 1, 2 and 3; id 0 gets none. From the origin 100, 100
    // they lie 3, 1 and 2 away, so by distance alone supplier 2 would lead. The in-country setting
    // puts it last, which gives suppliers 3, 1, 2 and quantities 30, 10, 20.
    peer.expectRequest(Command::SupplierLocations, WireFrame::textPayload("0,1,2,3"))
        .sendReply(EncodeSupplierLocationsReply(
            { { 100, 103, "US" }, { 100, 101, "CA" }, { 100, 102, "US" } }));
    // The replies are scripted before the connection is made, so the peer has them when the sort
    // asks.
    connectToPeer();

    EXPECT_EQ(SortListByKey(nullptr, kSlot, SortKey::Proximity, 0), ListSortEnd::Sorted);
    expectPeerDone();
    const QString box = QStringLiteral("Proximity Zip Code|Measure from what zip code?|10001");
    EXPECT_EQ(zipBoxes, QStringList({ box, box }));
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("warning|No zip code entered") });
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Please enter a zip code or click Cancel."));
    EXPECT_TRUE(Settings.ProximitySortInCountry);
    EXPECT_EQ(Settings.ProximityZip, QStringLiteral("60601"));
    // The key joins the zip code and the in-country flag, so a change of either one gives a
    // different key.
    EXPECT_EQ(SortCacheOf(tab()).ProximityKey, QByteArray("60601\t1"));
    // Supplier 2 is in another country.
    EXPECT_EQ(quantities(), QList<qint32>({ 30, 10, 20 }));
    EXPECT_EQ(tab().SortState[2], SortKey::Proximity);
}

TEST_F(ListSortTest, ProximityWithoutAnySavedZipOffersTheUsersOwn)
{
    // ProximityZip is empty after the fixture's reset, so the box falls back to the mailing zip
    // code.
    Settings.MailZip = QStringLiteral("94105");
    answerZips({ std::nullopt });
    EXPECT_EQ(SortListByKey(nullptr, kSlot, SortKey::Proximity, 0), ListSortEnd::ZipCancelled);
    EXPECT_EQ(
        zipBoxes,
        QStringList { QStringLiteral("Proximity Zip Code|Measure from what zip code?|94105") });
    EXPECT_EQ(quantities(), QList<qint32>({ 10, 30, 20 }));
}

TEST_F(ListSortTest, NetPricesAndProfitNeedThePassword)
{
    protectNetPrices();
    // No password is scripted yet, so the prompt is refused for both keys and the list keeps its
    // order.
    for (int key : { SortKey::NetPrice, SortKey::ProfitAmount }) {
        EXPECT_EQ(SortListByKey(nullptr, kSlot, key, 0), ListSortEnd::Unsorted) << key;
        EXPECT_EQ(quantities(), QList<qint32>({ 10, 30, 20 }));
    }
    EXPECT_EQ(boxes(), QStringList({ QStringLiteral("password|"), QStringLiteral("password|") }));
    prompts.passwords << QStringLiteral("Secret");
    EXPECT_EQ(SortListByKey(nullptr, kSlot, SortKey::NetPrice, 0), ListSortEnd::Sorted);
    EXPECT_EQ(tab().SortState[0], SortKey::NetPrice);
}

// "Begin Sorting" with "--Select--" in both lists still runs the ordering: the Hoare exchanges
// move equal entries, and the sort is the server's order again.
TEST_F(ListSortTest, BeginSortingWithNoKeyStillOrders)
{
    whenDialogShows([](TfrmSort &dialog) {
        // List index is key plus one, because index 0 is "--Select--": key 5 sits at index 6.
        EXPECT_EQ(dialog.SortType1->currentIndex(), 6);
        dialog.SortType1->setCurrentIndex(0);
        // The index was set from code, which the combo box does not treat as a user's choice, so
        // the handler is called by hand.
        dialog.SortType1Change(dialog.SortType1);
        dialog.SortBtn->click();
    });
    EXPECT_EQ(SortListByKey(nullptr, kSlot, kMultipleSortKey, 0), ListSortEnd::Sorted);
    EXPECT_EQ(quantities(), QList<qint32>({ 30, 20, 10 }));
    // Both key pairs are cleared to -1 and the directions are left alone. SortDescription turns
    // the missing key into "Default".
    EXPECT_EQ(tab().SortState, (std::array<int, 6> { -1, -1, -1, -1, 1, 1 }));
    EXPECT_EQ(SortDescription(tab().SortState[0], tab().SortState[1]), QStringLiteral("Default"));
}

TEST_F(ListSortTest, CancelledDialogSortsNothing)
{
    whenDialogShows([](TfrmSort &dialog) { dialog.CancelBtn->click(); });
    // A key of -1 opens the dialog, as kMultipleSortKey does in the test above.
    EXPECT_EQ(SortListByKey(nullptr, kSlot, -1, 0), ListSortEnd::Unsorted);
    EXPECT_EQ(quantities(), QList<qint32>({ 10, 30, 20 }));
}

TEST_F(ListSortTest, RefusedPasswordKeepsTheDialogOpen)
{
    protectNetPrices();
    whenDialogShows([](TfrmSort &dialog) {
        dialog.SortType2->setCurrentIndex(SortKey::ProfitAmount + 1);
        dialog.SortBtn->click();
        // click() runs the handler before it returns, so the refused password has already been
        // dealt with here.
        EXPECT_TRUE(dialog.isVisible());
        // The dialog has to be closed by hand, or SortListByKey would never return.
        dialog.reject();
    });
    EXPECT_EQ(SortListByKey(nullptr, kSlot, -1, 0), ListSortEnd::Unsorted);
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("password|") });
    EXPECT_EQ(tab().SortState, (std::array<int, 6> { 5, -1, 5, -1, 1, 1 }));
}

// Fixture that drives the dialog directly, without running it modally and without sorting
// anything. Tests set up tab and Settings first and then call show().
class SortDialogTest : public ::testing::Test
{
protected:
    SortDialogTest()
    {
        Settings = userrec();
        // The dialog reads the session when it is shown, so a test can still change tab between
        // this call and show().
        dialog.setSort(&tab, nullptr);
    }

    // Picks a key as a user would: key 0 is list index 1, after "--Select--". The handler is
    // called directly since setting the index from code does not count as a user's choice.
    void choose(QComboBox *list, int key)
    {
        list->setCurrentIndex(key + 1);
        dialog.SortType1Change(list);
    }

    // Declared first, so it is constructed before the dialog and destroyed after it.
    ClientGlobalsGuard globals;
    SessionRec tab;
    TfrmSort dialog;
};

TEST_F(SortDialogTest, OpensOnTheAppliedSort)
{
    // The dialog takes its lists from the third and fourth numbers, 15 and 19, even though the
    // first two say that no key is applied. The directions -1 and 1 select descending for the
    // first list and ascending for the second.
    tab.SortState = { -1, -1, 15, 19, -1, 1 };
    Settings.ProximityZip = QStringLiteral("60601");
    Settings.ProximitySortInCountry = true;
    dialog.show();
    EXPECT_EQ(dialog.SortType1->currentText(), QStringLiteral("- Line Name"));
    EXPECT_TRUE(dialog.Sort1Descend->isChecked());
    EXPECT_EQ(dialog.SortType2->currentText(), QStringLiteral("- Proximity (supplier location)"));
    EXPECT_TRUE(dialog.Sort2Ascend->isChecked());
    EXPECT_TRUE(dialog.ProxOptions->isVisible());
    EXPECT_EQ(dialog.ProxZip->text(), QStringLiteral("60601"));
    EXPECT_TRUE(dialog.StayWithinCountry->isChecked());
    EXPECT_FALSE(dialog.AutoStart->isActive());
}

TEST_F(SortDialogTest, RestrictedAccountsSortByCatalogPriceOnly)
{
    Settings.Subtype = 7;
    dialog.show();
    // isVisible is false for children of a window that is not shown, so this check means something
    // only after show().
    EXPECT_FALSE(dialog.SortType1Box->isVisible());
    EXPECT_FALSE(dialog.SortType2Box->isVisible());
    EXPECT_TRUE(dialog.Label1->text().startsWith(
        QStringLiteral("Click on \"Begin Sorting\" to sort your product list by catalog price.")));
}

TEST_F(SortDialogTest, ChoosingAKeyFollowsItsRules)
{
    Settings.MailZip = QStringLiteral("94105");
    dialog.show();
    choose(dialog.SortType1, SortKey::Popularity);
    EXPECT_TRUE(dialog.Sort1Descend->isChecked());
    // Popularity has just selected descending, so the ascending button shows that this key really
    // changed the direction.
    choose(dialog.SortType1, SortKey::CatalogPrice);
    EXPECT_TRUE(dialog.Sort1Ascend->isChecked());
    // A heading goes back to "--Select--" and leaves the directions.
    choose(dialog.SortType1, 0);
    EXPECT_EQ(dialog.SortType1->currentIndex(), 0);
    EXPECT_TRUE(dialog.Sort1Ascend->isChecked());
    choose(dialog.SortType2, SortKey::SupplierMatches);
    EXPECT_TRUE(dialog.Sort2Descend->isChecked());
    EXPECT_FALSE(dialog.ProxOptions->isVisible());

    choose(dialog.SortType2, SortKey::Proximity);
    EXPECT_TRUE(dialog.ProxOptions->isVisible());
    // No proximity zip code is saved, so the mailing zip code is offered here as well.
    EXPECT_EQ(dialog.ProxZip->text(), QStringLiteral("94105"));
    EXPECT_TRUE(dialog.Sort2Ascend->isChecked());
    // The options stay while either list is on proximity, and go with a key chosen after it.
    choose(dialog.SortType1, 14);
    // Key 14 keeps its place at index 15, unlike the heading at key 0, which fell back to index 0.
    EXPECT_EQ(dialog.SortType1->currentIndex(), 15);
    EXPECT_TRUE(dialog.ProxOptions->isVisible());
    choose(dialog.SortType2, SortKey::Verified);
    EXPECT_FALSE(dialog.ProxOptions->isVisible());
}

TEST_F(SortDialogTest, ProgressWindowCancelShowsTheDialogAgain)
{
    dialog.show();
    // The progress window is given the dialog so that it can hide it while sorting and bring it
    // back on cancel.
    TfrmSortGo progress(nullptr, &dialog);
    progress.show();
    EXPECT_FALSE(dialog.isVisible());
    progress.CancelBtn->click();
    // The cancel is left in this flag on the dialog, apart from the change of windows.
    EXPECT_EQ(dialog.Cancelled, 1);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(dialog.isVisible());
}

TEST(SortDescriptionText, NamesTheKeyAndASubKey)
{
    EXPECT_EQ(SortDescription(-1, -1), QStringLiteral("Default"));
    EXPECT_EQ(SortDescription(1, -1), QStringLiteral("Catalog Prices"));
    EXPECT_EQ(SortDescription(15, 1), QStringLiteral("Line Name; Catalog Prices"));
    // A sub-key of 0 adds nothing after the main key, just like -1.
    EXPECT_EQ(SortDescription(19, 0), QStringLiteral("Supplier Proximity"));
    // A key without a text of its own gets a placeholder, and the sub-key is still added after it.
    EXPECT_EQ(TfrmSort::SortDescription(6, 22), QStringLiteral("* Unknown *; Supplier Matches"));
}

} // namespace
