// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/frmprddtl.h"

#include "client/base/featurepassword.h"
#include "client/base/tabfields.h"
#include "client/detail/productdetailhooks.h"
#include "client/detail/productslideshow.h"
#include "client/print/dmprint.h"
#include "client/search/matchlist/frmprdlst.h"
#include "client/search/matchlist/listgeometry.h"
#include "client/session/neighbourservices.h"
#include "client/suppliers/supplierpersonaltabs.h"
#include "client/suppliers/suppliertabs.h"
#include "client/session/sessions.h"
#include "common/passwordhash.h"
#include "common/protocol/commands.h"
#include "common/protocol/productdetailcodec.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/productrecordtext.h"
#include "tests/client/support/supplierwindowsession.h"
#include "tests/support/testdata.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
namespace F = ProductField;
namespace S = SupplierField;

namespace {

// Drives the product detail window against a scripted server: opening and stepping through
// products, the slide show, the preferred mark, net prices, printing, copying and the supplier
// pages. Each test scripts the requests it expects, acts on the window, then checks the widgets
// together with Sessions[1], the tab state that the window reads and writes. The peer fails a test
// on a request that was not scripted or not sent, so the number of fetches is tested too. The held
// supplier record carries this same number, which keeps an ordinary product from causing a
// supplier request.
constexpr qint32 kSupplier = 4711;

// A product of supplier 4711 with every field the product tabs show.
std::map<int, QByteArray> productFields(qint32 id)
{
    return {
        { F::Id, QByteArray::number(id) },
        { F::ProductNumber, "88" },
        { F::Category, "Pens" },
        { F::SupplierNumber, QByteArray::number(kSupplier) },
        { F::CatalogPage, "12" },
        { F::MoreCatalogPages, "13" },
        { F::ItemNumber, "AB-1" },
        { F::Name, "Click & Write Pen" },
        { F::Tpc, "TPC9" },
        { F::Description, "A pen." },
        { F::Keywords, "pen, ink" },
        { F::Colors, "Blue" },
        { F::Themes, "Office" },
        { F::ImprintArea, "1 x 2" },
        { F::DecorationMethod, "Pad print" },
        { F::DecorationCodes, "PP" },
        { F::Quantity, "100" },
        { F::Quantity + 1, "250" },
        { F::CatalogPrice, "2.00" },
        { F::CatalogPrice + 1, "1.80" },
        { F::NetPrice, "1.20" },
        { F::NetPrice + 1, "1.08" },
        { F::ListPrice, "2.00" },
        { F::PriceCode, "2C" },
        { F::SetupCharge, "40" },
        { F::SetupChargeCode, "V" },
        { F::PriceIncludes, "One colour" },
        { F::MadeIn, "USA" },
        { F::EnvironmentFriendly, "true" },
        { F::Recyclable, "1" },
        { F::CatalogYear, "1990" },
        { F::Packaging, "Bulk" },
        { F::UnitsPerCarton, "500" },
        { F::ProductionTimeLow, "5" },
        { F::ProductionTimeHigh, "0" },
        { F::ComplianceNote, "Prop 65" },
        { F::MoreComplianceNote, "CPSIA" },
        { F::Comment, "Great seller" },
        { F::New, "1" },
        { F::PictureVariants, "B" },
        // Not pictured: the window asks for no thumbnail, so each script holds only the records.
        { F::NotPictured, "1" },
        { F::SpecialAvailable, "1" },
        { F::Preferred, "2" },
        { F::Verified, "1" },
        { F::VerifiedOn, "3/4/2026" },
        { F::EndUserVisible, "0" },
    };
}

// Starts from the standard product and lets the given fields win, so a test names only what
// differs. productText(103, { { F::SupplierNumber, "5000" } }) is the usual record with the id 103
// and another supplier.
QByteArray productText(qint32 id, std::map<int, QByteArray> changes = {})
{
    std::map<int, QByteArray> fields = productFields(id);
    for (const auto &[field, value] : changes)
        fields[field] = value;
    return ProductRecordText(fields);
}

// Gives each test a window on tab 1 with a result list of five products. The window is built but
// nothing is opened or connected yet, so a test can still change settings, the session or the
// script first.
class PrdDtlTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        Settings.Subtype = 0;
        Settings.ShowNets = true;
        // No password is set by default, so no test is asked for one unless it sets the hash
        // itself.
        Settings.PasswordHash.clear();
        Settings.CurrencySymbol = u"$"_s;
        Settings.RequestsAllowed = true;
        Settings.PrintDtlOps = 0;
        // Prepares the session and the tab strip first; the lines below then turn tab 1 into a
        // product search.
        OpenSupplierInfoSession(&tabs);
        Sessions[1].SessionType = stProductSearch;
        Sessions[1].ResultKind = 'P';
        tabs.addSessionTab(u"Products"_s, 0, 1);
        tabs.current = 1;
        // The tab already holds the supplier: no supplier request unless asked for.
        Sessions[1].SupplierText = SupplierRecordText(
            { { S::Number, "4711" }, { S::LineName, "Acme Line" }, { S::MyNote, "Call Bob" } });
        // Positions 1 and 2 belong to one supplier, 3 and 4 to a second, 5 to a third. This gives
        // supplier steps something to skip in both directions.
        setResults({ kSupplier, kSupplier, 5000, 5000, 6000 });
        // Built last because the constructor already reads the settings, for example whether the
        // net rows start out shown.
        window = std::make_unique<TfrmPrdDtl>(1);
    }
    void TearDown() override
    {
        // The window goes first, while the tab strip and the session it works with are still in
        // place.
        window.reset();
        SetSessionTabStrip(nullptr);
        // The hooks are global and hold lambdas that refer to a test's local variables, so they
        // must not outlive the test.
        productDetailHooks() = ProductDetailHooks {};
        LoggedInPeerTest::TearDown();
    }
    // Products 101, 102, ... of the given suppliers, shown in that order.
    void setResults(const QList<qint32> &suppliers)
    {
        SessionRec &r = Sessions[1];
        // Positions count from 1, so entry 0 of both lists is only a filler. ResultOrder maps a
        // position to an index in Results; here the two are equal.
        r.Results = { ProductListEntry {} };
        r.ResultOrder = { 0 };
        for (int i = 0; i < suppliers.size(); ++i) {
            ProductListEntry e;
            // Position p therefore holds product 100 + p, a rule that expectDetail and open rely
            // on.
            e.ProductId = 101 + i;
            e.SupplierId = suppliers[i];
            r.Results << e;
            r.ResultOrder << i + 1;
        }
        // Counts the products without the filler entry: five suppliers give 5, while Results has
        // six entries.
        r.ResultCount = r.ShownCount = int(suppliers.size());
        r.CurrentResult = 1;
    }
    // The server answers the detail request of the product at that position.
    void expectDetail(int position, const QByteArray &reply)
    {
        const qint32 id = 100 + position;
        peer.expectRequest(Command::ProductDetail, Int32Bytes(id)).sendReply(reply);
    }
    void expectDetail(int position) { expectDetail(position, productText(100 + position)); }
    // Scripts the reply, connects and opens the product at that position, with backForm as the
    // window to return to. Further fetches in the same test only need expectDetail, since the
    // connection stays up.
    bool open(int position = 1)
    {
        expectDetail(position);
        connectToPeer();
        return window->OpenProduct({ .position = position, .productId = 100 + position }, &backForm,
                                   false);
    }
    // Shown as far as the window decides it (a page that is not the current tab aside).
    static bool shownTo(const QWidget *w) { return !w->isHidden(); }

    // Declared before the window and so destroyed after it, as the tab strip must outlast the
    // window that uses it.
    FakeTabStrip tabs;
    QWidget backForm;
    std::unique_ptr<TfrmPrdDtl> window;
};

TEST_F(PrdDtlTest, OpenProductShowsTheRecordOnBothTabs)
{
    // Opening comes first and must succeed, since the checks below would otherwise only describe
    // an empty window.
    ASSERT_TRUE(open());
    expectPeerDone();
    TfrmPrdDtl &w = *window;
    EXPECT_EQ(w.windowTitle(), u"Product : AB-1 Click & Write Pen"_s);
    EXPECT_EQ(w.Title->text(), u" AB-1 Click & Write Pen"_s);
    EXPECT_EQ(w.PrName->text(), u"Click & Write Pen"_s);
    EXPECT_EQ(w.Category->text(), u" Pens"_s);
    EXPECT_EQ(w.TAVONum->text(), u" 4711"_s);
    EXPECT_EQ(w.LineName->text(), u" Acme Line"_s);
    // Joined from two fields of the record, "12" and "13".
    EXPECT_EQ(w.Page->text(), u" 12,13"_s);
    EXPECT_TRUE(w.PicBtn->isEnabled());
    EXPECT_EQ(w.Num->text(), u"1"_s);
    EXPECT_EQ(w.Total->text(), u" 5"_s);
    EXPECT_EQ(w.PriceLbl->text(), u"Price ($):"_s);
    EXPECT_EQ(w.Prc[1]->text(), u" 1.80"_s);
    EXPECT_EQ(w.Comment->toPlainText(), u"Great seller"_s);
    EXPECT_FALSE(shownTo(w.ListPrcLbl));
    EXPECT_TRUE(shownTo(w.NewProd));
    EXPECT_FALSE(shownTo(w.HotProdPic));
    // The record does carry a catalog year, 1990, but the page shows "N/A" in its place.
    EXPECT_EQ(w.ProdCatYear->text(), u"N/A"_s);
    EXPECT_EQ(w.ProdCatExp->text(), u"N/A"_s);
    EXPECT_TRUE(shownTo(w.VerifiedLogo));
    EXPECT_EQ(w.VerifiedLogo->toolTip(), u"Information verified by supplier on 3/4/2026"_s);
    EXPECT_TRUE(w.SpecsBtn->isEnabled());
    // The supplier record in SetUp has a personal note but no personal contact, so only the first
    // of the two pictures appears.
    EXPECT_TRUE(shownTo(w.PersNotePic));
    EXPECT_FALSE(shownTo(w.PersContactPic));

    EXPECT_EQ(w.Package->text(), u" Bulk"_s);
    EXPECT_EQ(w.ProdTimeLo->text(), u" 5"_s);
    // The record says "0" for the upper production time, which is shown as blank and not as a
    // number.
    EXPECT_EQ(w.ProdTimeHi->text(), u" "_s);
    EXPECT_EQ(w.ComplianceInfo->toPlainText(), u"Prop 65; CPSIA"_s);
    // Only "1" is a set flag.
    EXPECT_EQ(w.EnvFriendly->text(), u"N/A"_s);
    // Compare the three flags: "true" is not recognised and gives "N/A", "1" gives "Yes", and "0"
    // in the next check gives "No".
    EXPECT_EQ(w.Recyc->text(), u" Yes"_s);
    EXPECT_EQ(w.ShowEndUsers->text(), u" No"_s);
    // Field 96 "2" is no preferred mark.
    EXPECT_FALSE(w.PrefProdBox->isChecked());
    EXPECT_FALSE(shownTo(w.PrefProdPic));
    EXPECT_EQ(w.ImprintArea->text(), u" 1 x 2"_s);
    EXPECT_FALSE(w.HiDefPicLink->isEnabled());
    // The charge "40" is written with two decimals, followed by its code in parentheses.
    EXPECT_EQ(w.SetupChg->text(), u" 40.00 (V)"_s);

    EXPECT_EQ(Sessions[1].Results[1].Viewed, 1);
    // The session keeps the reply exactly as it came. Later steps, such as saving the preferred
    // mark, work on this text and not on the widgets.
    EXPECT_EQ(Sessions[1].ProductText, productText(101));
    EXPECT_EQ(w.BackForm, &backForm);
}

TEST_F(PrdDtlTest, OpenProductCaptionsASingleProductTab)
{
    expectDetail(1);
    connectToPeer();
    // The last argument asks for the tab itself to be captioned after the product.
    ASSERT_TRUE(window->OpenProduct({ .position = 1, .productId = 101 }, nullptr, true));
    // The "&" of the name is doubled because Qt takes a single one in a tab caption as the mark of
    // a shortcut key. Only the start is compared, which leaves the rest of the caption open.
    EXPECT_TRUE(tabs.tabs[1].caption.startsWith(u"AB-1 Click && Write"_s))
        << tabs.tabs[1].caption.toStdString();
}

TEST_F(PrdDtlTest, AProductNoLongerAvailableWarnsAndKeepsTheShownOne)
{
    ASSERT_TRUE(open());
    Sessions[1].CurrentResult = 2;
    // An empty reply is how the server says that the product no longer exists.
    expectDetail(2, QByteArray());
    EXPECT_FALSE(window->ShowProduct(false, false));
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"warning|Product No Longer Available"_s });
    EXPECT_EQ(prompts.shown.at(0).text,
              u"I'm sorry.  This product is no longer available in the system.  This "
              "supplier's catalog might have been updated."_s);
    EXPECT_EQ(window->Num->text(), u"1"_s);
    EXPECT_EQ(window->PrName->text(), u"Click & Write Pen"_s);
    // The window goes on showing product 1, but the tab no longer holds a record. The product that
    // failed is not counted as viewed either.
    EXPECT_EQ(Sessions[1].ProductText, QByteArray());
    EXPECT_EQ(Sessions[1].Results[2].Viewed, 0);
}

// The list hands the product over as a value: the window asks for that product and takes its
// position, whatever the tab's position said before.
TEST_F(PrdDtlTest, OpenProductShowsTheProductItIsGiven)
{
    Sessions[1].CurrentResult = 1;
    // The tab stands at position 1 while product 3 is handed over. Only a request for 103 is
    // scripted, so asking for the tab's old position would fail the test.
    ASSERT_TRUE(open(3));
    expectPeerDone();
    EXPECT_EQ(Sessions[1].CurrentResult, 3);
    EXPECT_EQ(window->Num->text(), u"3"_s);
    EXPECT_EQ(Sessions[1].ProductText, productText(103));
    EXPECT_EQ(Sessions[1].Results[3].Viewed, 1);
    EXPECT_EQ(Sessions[1].Results[1].Viewed, 0);
}

// Position 9 of 5 is set to the last valid one, 5, yet the call still returns false and fetches
// nothing. The caller is left with a usable position and can try again.
TEST_F(PrdDtlTest, APositionBeyondTheListIsPulledBackAndNothingIsAsked)
{
    connectToPeer();
    Sessions[1].CurrentResult = 9;
    EXPECT_FALSE(window->ShowProduct(false, false));
    EXPECT_EQ(Sessions[1].CurrentResult, 5);
    // Listens for 50 ms so that a request sent late would be caught as well.
    peer.expectSilence(50);
    expectPeerDone();
}

TEST_F(PrdDtlTest, ANewSupplierIsFetchedAndAMissingOneStopsTheShow)
{
    ASSERT_TRUE(open());
    Sessions[1].CurrentResult = 3;
    // Position 3 belongs to supplier 5000 while the tab holds 4711, so the product's reply must be
    // followed by a request for the supplier.
    expectDetail(3, productText(103, { { F::SupplierNumber, "5000" } }));
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(5000)).sendReply(QByteArray());
    EXPECT_FALSE(window->ShowProduct(false, false));
    expectPeerDone();
    EXPECT_EQ(boxes(), QStringList { u"warning|Supplier No Longer Available!"_s });
    // The product itself did arrive, but without its supplier it is not shown: the window stays at
    // position 1.
    EXPECT_EQ(window->Num->text(), u"1"_s);
}

// The three backward buttons need a position above 1, the three forward ones a position below the
// count. With a single product all six are off.
TEST_F(PrdDtlTest, NavigationButtonsFollowThePosition)
{
    const struct
    {
        int position, count;
        bool prev, next;
    } cases[] = {
        { 1, 5, false, true },
        { 3, 5, true, true },
        { 5, 5, true, false },
        { 1, 1, false, false },
    };
    for (const auto &c : cases) {
        // Position and count are written straight into the session, so UpdateNavigation is tested
        // alone and no product has to be fetched.
        Sessions[1].CurrentResult = c.position;
        Sessions[1].ShownCount = c.count;
        window->UpdateNavigation();
        SCOPED_TRACE(c.position);
        EXPECT_EQ(window->PrevBtn->isEnabled(), c.prev);
        EXPECT_EQ(window->PrevSuppBtn->isEnabled(), c.prev);
        EXPECT_EQ(window->GoRevBtn->isEnabled(), c.prev);
        EXPECT_EQ(window->NextBtn->isEnabled(), c.next);
        EXPECT_EQ(window->NextSuppBtn->isEnabled(), c.next);
        EXPECT_EQ(window->GoBtn->isEnabled(), c.next);
    }
    // A running slide show keeps its buttons as it set them.
    connectToPeer();
    window->GoBtnClick(1);
    // Position 3 of 5 would normally enable both start buttons; they must stay off because the
    // show is running.
    Sessions[1].CurrentResult = 3;
    window->UpdateNavigation();
    EXPECT_FALSE(window->GoBtn->isEnabled());
    EXPECT_FALSE(window->GoRevBtn->isEnabled());
    window->StopBtnClick();
}

// A step forward lands on the first product of the next supplier, a step back on the last product
// of the previous one: from 4 back to 2, not to 1. With no further supplier the step goes to the
// end of the list, so 2 goes back to 1 and 5 stays at 5.
TEST_F(PrdDtlTest, SupplierStepsLandOnTheNeighbouringSupplierOrTheEnds)
{
    // Suppliers by position: 4711 4711 5000 5000 6000.
    const struct
    {
        int from;
        bool forward;
        int to;
    } cases[] = {
        { 1, true, 3 }, { 4, true, 5 }, { 5, true, 5 }, { 4, false, 2 }, { 2, false, 1 },
    };
    ASSERT_TRUE(open());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        Sessions[1].CurrentResult = c.from;
        // The reply names supplier 4711 whatever the list says, so no supplier request gets in the
        // way. A step that stays where it is, from 5 to 5, still fetches the product again.
        expectDetail(c.to);
        if (c.forward)
            window->NextSuppBtnClick();
        else
            window->PrevSuppBtnClick();
        EXPECT_EQ(Sessions[1].CurrentResult, c.to);
        EXPECT_EQ(window->Num->text(), QString::number(c.to));
    }
    expectPeerDone();
}

TEST_F(PrdDtlTest, NumJumpsToATypedPositionAndRefusesOthers)
{
    ASSERT_TRUE(open());
    // 0 and 6 lie just outside the list of five, and an empty text is no number. setText is used
    // because it gets past the filter that applies to typed keys.
    for (const QString &typed : { u"0"_s, u"6"_s, u""_s, u"-1"_s }) {
        prompts.shown.clear();
        window->Num->setText(typed);
        QTest::keyClick(window->Num, Qt::Key_Return);
        EXPECT_EQ(boxes(), QStringList { u"information|Invalid Selection"_s })
            << typed.toStdString();
        EXPECT_EQ(prompts.shown.at(0).text,
                  u"Please enter a number between 1 and 5 to move to that product."_s);
        EXPECT_EQ(Sessions[1].CurrentResult, 1);
    }
    // Letters never reach the field.
    window->Num->clear();
    // Real key presses this time, so the filter applies and only the "4" gets through.
    QTest::keyClicks(window->Num, u"4x"_s);
    EXPECT_EQ(window->Num->text(), u"4"_s);
    prompts.shown.clear();
    expectDetail(4);
    // The keypad's Enter key must work like Return, which the loop above used.
    QTest::keyClick(window->Num, Qt::Key_Enter);
    expectPeerDone();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(Sessions[1].CurrentResult, 4);
}

TEST_F(PrdDtlTest, NetRowsToggleAndAskForTheirPasswordEachTimeTheyAreShown)
{
    Settings.PasswordFor = 17825792 | FeatureBit::NetPrices;
    // Only the hash is stored in the settings; the password typed at the prompt is checked against
    // it.
    Settings.PasswordHash = QString::fromLatin1(PasswordHash::hash(u"Secret"_s));
    Settings.UnlockedFeatures = 0;
    // Locked rows start hidden however "Show Nets" reads.
    window = std::make_unique<TfrmPrdDtl>(1);
    EXPECT_FALSE(window->netsShown());
    EXPECT_EQ(window->NetsBtn->text(), u"Show &Nets/Prf."_s);

    // One answer for each of the two showings below. Hiding uses none, so the list must be empty
    // at the end.
    prompts.passwords << u"Secret"_s << u"Secret"_s;
    window->NetsBtnClick();
    EXPECT_TRUE(window->netsShown());
    EXPECT_TRUE(shownTo(window->Net[0]));
    EXPECT_TRUE(shownTo(window->Label19));
    EXPECT_EQ(window->NetsBtn->text(), u"Hide &Nets/Prf."_s);
    EXPECT_TRUE(Settings.ShowNets);
    // Bit 2 of the print options follows the rows in reverse: it is 0 while they are shown and set
    // while they are hidden.
    EXPECT_EQ(Settings.PrintDtlOps & 2, 0);

    window->NetsBtnClick();
    EXPECT_FALSE(window->netsShown());
    EXPECT_FALSE(shownTo(window->Prof[5]));
    EXPECT_FALSE(Settings.ShowNets);
    EXPECT_EQ(Settings.PrintDtlOps & 2, 2);
    // Hiding leaves the feature locked, which is why the next showing has to ask again.
    EXPECT_EQ(Settings.UnlockedFeatures & FeatureBit::NetPrices, 0);

    window->NetsBtnClick();
    EXPECT_TRUE(window->netsShown());
    // Asked once for each showing, never for hiding.
    EXPECT_TRUE(prompts.passwords.isEmpty());
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown.at(1).kind, u"password"_s);

    // Hidden again, and the password cancelled: the rows stay hidden.
    window->NetsBtnClick();
    window->NetsBtnClick();
    // The third prompt finds no answer left in the list and counts as cancelled. The saved setting
    // must stay off along with the rows.
    EXPECT_EQ(prompts.shown.size(), 3);
    EXPECT_FALSE(window->netsShown());
    EXPECT_FALSE(Settings.ShowNets);
}

// Both conditions must hold: the setting is on and the account is not of subtype 7. The third case
// has the setting on and is still hidden.
TEST_F(PrdDtlTest, NetRowsStartShownOnlyWhenAllowed)
{
    const struct
    {
        bool showNets;
        int subtype;
        bool shown;
    } cases[] = { { true, 0, true }, { false, 0, false }, { true, 7, false } };
    for (const auto &c : cases) {
        Settings.ShowNets = c.showNets;
        Settings.Subtype = c.subtype;
        TfrmPrdDtl w(1);
        EXPECT_EQ(w.netsShown(), c.shown) << c.showNets << c.subtype;
        // The window is never put on screen, so isVisible would be false in every case.
        // isVisibleTo asks whether the row would appear if the window did.
        EXPECT_EQ(w.Net[0]->isVisibleTo(&w), c.shown);
    }
}

TEST_F(PrdDtlTest, TheSlideShowStepsAndStopsAtTheEnd)
{
    // Starting at 4 of 5 leaves exactly one step before the end.
    ASSERT_TRUE(open(4));
    // Calls the handler with the slider's present value, which must set the timer to 6000 ms.
    window->AutoGoRateChange(window->AutoGoRate->value());
    EXPECT_EQ(window->SlideShow->interval(), 6000);
    window->GoBtnClick(1);
    EXPECT_TRUE(window->slideShowRunning());
    EXPECT_TRUE(window->StopBtn->isEnabled());
    EXPECT_TRUE(shownTo(window->AutoGoRate));
    expectDetail(5);
    // The test calls the tick itself, so it does not have to wait for the timer.
    window->AutoGoTimerTimer();
    EXPECT_EQ(Sessions[1].CurrentResult, 5);
    // At the last product a tick sends no request; it stops the show. Afterwards only the backward
    // start button is on, as the position has no next product.
    window->AutoGoTimerTimer();
    expectPeerDone();
    EXPECT_FALSE(window->slideShowRunning());
    EXPECT_FALSE(window->GoBtn->isEnabled());
    EXPECT_TRUE(window->GoRevBtn->isEnabled());
    EXPECT_FALSE(window->StopBtn->isEnabled());
    EXPECT_FALSE(shownTo(window->AutoLabel1));

    // Backwards, and a press on a label stops it.
    window->GoBtnClick(-1);
    expectDetail(4);
    window->AutoGoTimerTimer();
    expectPeerDone();
    EXPECT_EQ(Sessions[1].CurrentResult, 4);
    // A press anywhere on the window's labels counts as the user stepping in, so the show ends
    // without the Stop button.
    QTest::mousePress(window->Label18, Qt::LeftButton);
    EXPECT_FALSE(window->slideShowRunning());
}

TEST_F(PrdDtlTest, ATickOrAClickWhileAProductIsFetchedWaitsForIt)
{
    ASSERT_TRUE(open(1));
    window->GoBtnClick(1);
    // The reply is held back for 300 ms, and the timer below fires after 50 ms, so its actions
    // fall in the middle of the fetch.
    peer.expectRequest(Command::ProductDetail, Int32Bytes(102))
        .wait(300)
        .sendReply(productText(102));
    // The request lets timers run while it waits.
    QTimer::singleShot(50, window.get(), [this] {
        // All three would normally send a request of their own. While a fetch is under way they
        // must send none, or replies could be matched to the wrong product.
        window->AutoGoTimerTimer();
        window->NextBtnClick();
        window->PrefProdBox->click();
    });
    window->NextBtnClick();
    peer.expectSilence(100);
    expectPeerDone();
    // One step only, from 1 to 2: neither the tick nor the second click is made up for later.
    EXPECT_EQ(Sessions[1].CurrentResult, 2);
    EXPECT_EQ(window->Num->text(), u"2"_s);
    EXPECT_EQ(boxes(), QStringList());
    window->StopBtnClick();
}

TEST_F(PrdDtlTest, TheSlideShowStopsWhenTheConnectionIsLost)
{
    ASSERT_TRUE(open(1));
    window->GoBtnClick(1);
    // The connection goes while the show waits for its next tick. That tick must end the show and
    // leave the position alone, or the timer would go on failing at each interval.
    cm.Disconnect();
    window->AutoGoTimerTimer();
    EXPECT_FALSE(window->slideShowRunning());
    EXPECT_EQ(Sessions[1].CurrentResult, 1);
}

TEST_F(PrdDtlTest, ThePreferredMarkIsSavedAndWrittenIntoTheRecord)
{
    ASSERT_TRUE(open());
    // The product's id is sent as text together with the new state, and a reply of a single byte 1
    // means that it was saved.
    peer.expectRequest(Command::SetProductPreferred, EncodeProductPreferredRequest("101", true))
        .sendReply(QByteArray(1, '\x01'));
    window->PrefProdBox->click();
    expectPeerDone();
    // The record started with "2", which is no mark. It is changed only after the server agreed,
    // so the tab and the server hold the same state.
    EXPECT_EQ(GetTabField(Sessions[1].ProductText, F::Preferred), "1");
    EXPECT_TRUE(shownTo(window->PrefProdPic));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(PrdDtlTest, ARefusedPreferredMarkPutsTheBoxBackAndKeepsTheRecord)
{
    ASSERT_TRUE(open());
    // A running show is part of the test: clicking the box must stop it, so that the window does
    // not move on to another product during the change.
    window->GoBtnClick(1);
    // A single byte 0 is the refusal. The box then goes back to unchecked, and the record keeps
    // its "2".
    peer.expectRequest(Command::SetProductPreferred, EncodeProductPreferredRequest("101", true))
        .sendReply(QByteArray(1, '\0'));
    window->PrefProdBox->click();
    expectPeerDone();
    EXPECT_FALSE(window->slideShowRunning());
    EXPECT_FALSE(window->PrefProdBox->isChecked());
    EXPECT_EQ(GetTabField(Sessions[1].ProductText, F::Preferred), "2");
    EXPECT_FALSE(shownTo(window->PrefProdPic));
    EXPECT_EQ(boxes(), QStringList { u"information|Could not save change"_s });
}

TEST_F(PrdDtlTest, APreferredMarkOfflineKeepsTheBoxAndTheRecord)
{
    // The record is put into the session by hand, since no product can be opened without a
    // connection.
    Sessions[1].ProductText = productText(101);
    refuseConnect();
    window->PrefProdBox->click();
    // Unlike after a refusal, the box stays checked here, while the record is left as it was.
    EXPECT_TRUE(window->PrefProdBox->isChecked());
    EXPECT_EQ(GetTabField(Sessions[1].ProductText, F::Preferred), "2");
    ASSERT_FALSE(prompts.shown.isEmpty());
    // Only the last box is compared, which leaves room for others shown while connecting.
    EXPECT_EQ(prompts.shown.last().caption, u"Could not save change"_s);
    EXPECT_EQ(prompts.shown.last().text,
              u"Your change could not be saved because a connection could not be made."_s);
}

TEST_F(PrdDtlTest, APreferredMarkPadsAShortRecordAndIsSilentWhileFilling)
{
    // This record stops after five fields, far short of the preferred mark at field 96.
    Sessions[1].ProductText = "101\t\t\t\t4711";
    connectToPeer();
    // Filling is set while the window puts a record into its widgets. A change to the box at that
    // time comes from the record and must not be sent back to the server.
    window->Filling = true;
    window->PrefProdBox->click();
    window->Filling = false;
    peer.expectSilence(50);
    expectPeerDone();

    // The silent click left the box checked. It is cleared so that the next click turns it on,
    // which is what the scripted request expects.
    window->PrefProdBox->setChecked(false);
    peer.expectRequest(Command::SetProductPreferred, EncodeProductPreferredRequest("101", true))
        .sendReply(QByteArray(1, '\x01'));
    window->PrefProdBox->click();
    expectPeerDone();
    // The missing fields are added as blanks: the four tabs become 97, one after each of the
    // fields 0 to 96. Without them the mark would land in the wrong field.
    EXPECT_EQ(Sessions[1].ProductText.count('\t'), F::Preferred + 1);
    EXPECT_EQ(GetTabFieldInt(Sessions[1].ProductText, F::Preferred), 1);
}

// Leaving stops the slide show and brings up the window the user came from, but the detail window
// is only marked as closing and not destroyed.
TEST_F(PrdDtlTest, LeavingShowsTheBackFormAndKeepsTheWindow)
{
    ASSERT_TRUE(open());
    window->GoBtnClick(1);
    // Sent as an event to the window, so the way from the key press to the handler is tested too.
    // It must be accepted, or it would travel on to a parent.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &esc);
    EXPECT_TRUE(esc.isAccepted());
    EXPECT_EQ(tabs.activeSessionWindow(), &backForm);
    EXPECT_TRUE(window->Closing);
    EXPECT_FALSE(window->slideShowRunning());

    // Alt+Left too; without a back form nothing new is shown.
    tabs.ShowMdiChild(window.get());
    window->BackForm = nullptr;
    QKeyEvent altLeft(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    // FormKeyDown returns true when it has used the key. Left without Alt is not used, so it still
    // reaches the widgets, where it may move a text cursor.
    EXPECT_TRUE(window->FormKeyDown(altLeft));
    EXPECT_EQ(tabs.activeSessionWindow(), window.get());
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    EXPECT_FALSE(window->FormKeyDown(left));
}

TEST_F(PrdDtlTest, HelpAndMainActionsGoThroughTheBinder)
{
    FakeCommandBinder binder(true);
    // Help is clicked before the window has bound its actions, so the request must reach the
    // binder without that step.
    window->HelpBtnClick();
    window->BindMainActions(binder);
    EXPECT_EQ(binder.helpContexts, QList<int> { 23 });
    EXPECT_EQ(binder.boundTo(MainCommand::PageHelp), window.get());
}

// Another view chosen in the main window's view box while a product is shown brings the
// match list back in that view; "Detail" itself changes nothing.
TEST_F(PrdDtlTest, TheViewBoxOverTheDetailBringsTheListBackInTheChosenView)
{
    // The list asks for its page once it is back.
    peer.expectAnyRequest().sendReply(QByteArray());
    connectToPeer();
    Settings.ProdListType = lvList;
    // A real match list for the same tab, entered in the session below so that the detail window
    // can find it.
    TfrmPrdLst list(1);
    Sessions[1].ListForm = &list;
    QComboBox view;
    view.addItems({ u"List"_s, u"Large Tile"_s, u"Medium Tile"_s, u"Small Tile"_s,
                    u"Side-by-Side"_s, u"Detail"_s });
    // Set before the actions are bound, so the only change the window gets to see is the one made
    // further down.
    view.setCurrentIndex(lvDetail);
    FakeCommandBinder binder(true);
    binder.viewBox = &view;
    bool shown = true;
    QList<int> closed;
    // The services are global, and the replacements below refer to local variables, so the old
    // ones are kept to be put back.
    const NeighbourServices saved = neighbourServices();
    neighbourServices().isProductShown = [&shown](int) { return shown; };
    // Clears the flag as well, so that from then on the list is told that no product covers it.
    neighbourServices().closeProduct = [&](int slot) {
        closed << slot;
        shown = false;
    };
    window->BindMainActions(binder);
    EXPECT_TRUE(binder.listViewPanel);

    view.setCurrentIndex(lvSmallTile);
    // Restored before the checks, so the replaced services are gone whatever the results are.
    neighbourServices() = saved;
    EXPECT_EQ(closed, QList<int> { 1 });
    // The choice is kept twice: for this tab, and in the settings for lists opened later.
    EXPECT_EQ(Sessions[1].ListView, lvSmallTile);
    EXPECT_EQ(Settings.ProdListType, lvSmallTile);
}

TEST_F(PrdDtlTest, ThePriceBasisNoteExplainsItselfWithTheDetail)
{
    // No product is opened: the text is built from the tab's supplier record alone. Only its end
    // is compared, since the part before it depends on the pricing settings.
    Sessions[1].SupplierText
        = SupplierRecordText({ { S::Number, "4711" }, { S::PricingNoteDetail, "Ask for Jane." } });
    window->AlterMsgClick();
    ASSERT_EQ(boxes(), QStringList { u"information|Price Customization Description"_s });
    EXPECT_TRUE(
        prompts.shown.at(0).text.endsWith(u"\r\n\r\nDetailed Information:\r\nAsk for Jane."_s));
}

// Print, Save and Send ask for the report's options first; a cancelled dialog runs nothing,
// a confirmed one draws the shown product through the print service.
TEST_F(PrdDtlTest, TheReportRunsAfterItsOptions)
{
    ASSERT_TRUE(open());
    expectPeerDone();
    TdmPrint print;
    // The report reaches the print service through this global pointer, so it has to be set before
    // the first export.
    dmPrint = &print;
    QTemporaryDir dir;
    const QString file = dir.filePath(u"product.pdf"_s);
    QList<char> modes;
    // The hook holds a reference to this variable, so the same hook first cancels and later
    // confirms.
    bool go = false;
    productDetailHooks().reportOptions = [&modes, &go](QWidget *, char mode) {
        modes << mode;
        return go;
    };

    window->ExportRptClick();
    EXPECT_TRUE(prompts.shown.isEmpty()) << "a cancelled options dialog asks for no file";
    go = true;
    // Answers the save prompt in advance. The cancelled run above must not have asked for a name,
    // which the empty prompt list shows.
    prompts.fileNames << file;
    window->ExportRptClick();
    // The hook was called once for each click, both times with the export mode.
    EXPECT_EQ(modes, (QList<char> { 'E', 'E' }));
    EXPECT_EQ(boxes(), QStringList { u"save|Export Product Detail"_s });
    // The start of the file proves that a PDF was really written and not just that the dialogs
    // were passed.
    EXPECT_TRUE(ReadFileBytes(file).startsWith("%PDF")) << qPrintable(file);
}

// Copy to Clipboard: the options first, then the product's text.
TEST_F(PrdDtlTest, CopyPutsTheProductTextOnTheClipboard)
{
    ASSERT_TRUE(open());
    expectPeerDone();
    Settings.ProductClipOptions = 0;
    bool asked = false;
    productDetailHooks().copyOptions = [&asked](QWidget *) {
        asked = true;
        return true;
    };
    // Emptied first, or text from an earlier copy could make the checks pass.
    QGuiApplication::clipboard()->clear();
    window->CopyProductClick();
    EXPECT_TRUE(asked);
    const QString text = QGuiApplication::clipboard()->text();
    // The "&" stays single here, because the clipboard takes plain text and not a caption.
    EXPECT_TRUE(text.startsWith(u"Click & Write Pen\n"_s)) << qPrintable(text);
    EXPECT_TRUE(text.contains(u"AB-1"_s)) << qPrintable(text);

    productDetailHooks().copyOptions = [](QWidget *) { return false; };
    QGuiApplication::clipboard()->clear();
    window->CopyProductClick();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty()) << "a cancelled copy copies nothing";
}

// The supplier's pages follow the product's: while My Supplier Info is edited the product's
// navigation and actions are held and the window is not left; afterwards they follow the
// position again (the first product: no way back).
TEST_F(PrdDtlTest, EditingMySupplierInfoHoldsTheProductsButtons)
{
    // The right to edit comes from the supplier record, so it has to be in the session before the
    // product is opened.
    Sessions[1].SupplierText = SupplierRecordText(
        { { S::Number, "4711" }, { S::LineName, "Acme Line" }, { S::MayEditPersonal, "1" } });
    ASSERT_TRUE(open());
    expectPeerDone();
    TfrmPrdDtl &w = *window;
    const int supplierPage = w.PageControl1->indexOf(w.SupplierPages->BasicTab);
    // The supplier's pages must come after the additional product page, and must already show the
    // record's line name.
    ASSERT_GT(supplierPage, w.PageControl1->indexOf(w.AdvOfficePager12));
    EXPECT_EQ(w.SupplierPages->Line->text().trimmed(), u"Acme Line"_s);

    w.PageControl1->setCurrentWidget(w.SupplierPages->PersTab);
    w.SupplierPages->EditPersBtnClick();
    ASSERT_TRUE(w.SupplierPages->FEditing);
    // Everything that could change the product or the supplier under the open edit. The two
    // backward buttons are listed too, although at position 1 they are off in any case.
    const QList<QPushButton *> held { w.AddToPresBtn, w.AddProjCtrBtn, w.NetsBtn, w.SendUpdateBtn,
                                      w.SpecsBtn,     w.RequestBtn,    w.PrevBtn, w.NextBtn,
                                      w.PrevSuppBtn,  w.NextSuppBtn };
    for (QPushButton *b : held)
        EXPECT_FALSE(b->isEnabled()) << qPrintable(b->text());
    prompts.shown.clear();
    // Leaving is turned down with an explanation, because the typed text would be lost.
    w.BackBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"information|Edit in Progress"_s });

    // Nor may its tab close, and the typed note stays.
    QPlainTextEdit *note = w.SupplierPages->personalTabs()->PersNote;
    note->setPlainText(u"Call Bob after 5"_s);
    // Entered in the session so that SessionsMayClose can find the window and ask it.
    Sessions[1].DetailForm = window.get();
    prompts.shown.clear();
    // The question alone must not end the edit: the edit state and the note are checked again
    // after the refusal.
    EXPECT_FALSE(SessionsMayClose({ 1 }));
    EXPECT_EQ(boxes(), QStringList { u"information|Edit in Progress"_s });
    EXPECT_TRUE(w.SupplierPages->FEditing);
    EXPECT_EQ(note->toPlainText(), u"Call Bob after 5"_s);

    w.SupplierPages->CancelPersBtnClick();
    prompts.shown.clear();
    // With the edit cancelled the same question is answered with yes, and no box appears.
    EXPECT_TRUE(SessionsMayClose({ 1 }));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(w.SupplierPages->FEditing);
    // Without the two backward buttons this time, since those have to stay off at the first
    // product.
    for (QPushButton *b : { w.AddToPresBtn, w.AddProjCtrBtn, w.NetsBtn, w.SendUpdateBtn, w.SpecsBtn,
                            w.RequestBtn, w.NextBtn, w.NextSuppBtn })
        EXPECT_TRUE(b->isEnabled()) << qPrintable(b->text());
    EXPECT_FALSE(w.PrevBtn->isEnabled());
    EXPECT_FALSE(w.PrevSuppBtn->isEnabled());
    expectPeerDone();
}

// An account of subtype 7 sees nothing of the supplier: only the product's two pages.
TEST_F(PrdDtlTest, Subtype7SeesOnlyTheProductPages)
{
    // Set after the window was built, so it is opening the product that has to apply the
    // restriction.
    Settings.Subtype = 7;
    ASSERT_TRUE(open());
    expectPeerDone();
    QStringList visible;
    for (int i = 0; i < window->PageControl1->count(); ++i) {
        // The supplier's pages are still part of the tab widget and only hidden, so counting the
        // pages would not show the difference.
        if (window->PageControl1->isTabVisible(i))
            visible << window->PageControl1->tabText(i);
    }
    EXPECT_EQ(visible, (QStringList { u"Product"_s, u"Additiona&l Product Info"_s }));
}

// A key in the supplier page's personal ID explains where IDs are kept, unless the settings
// let the user type them here.
TEST_F(PrdDtlTest, PersonalIdsAreExplainedOnlyWhileTypingIsOff)
{
    Settings.PersIDEnterFromDetail = true;
    // True lets the key through to the field. In the second half the answer is false, which holds
    // the key back, and the box tells the user where to go.
    EXPECT_TRUE(window->SupplierPages->PersIDKeyPress());
    EXPECT_TRUE(prompts.shown.isEmpty());

    Settings.PersIDEnterFromDetail = false;
    EXPECT_FALSE(window->SupplierPages->PersIDKeyPress());
    EXPECT_EQ(boxes(), QStringList { u"information|How to configure personal IDs"_s });
    EXPECT_EQ(prompts.shown.value(0).text,
              u"To add or change personal IDs, choose Tools | Personal IDs."_s);
}

} // namespace
