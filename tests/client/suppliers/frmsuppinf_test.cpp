// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/frmsuppinf.h"

#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/mainactions.h"
#include "client/mainwindow/maintabarea.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmratehist.h"
#include "client/suppliers/frmsuppcorr.h"
#include "client/suppliers/frmsupprate.h"
#include "client/catalog/frmsuppsendnote.h"
#include "client/suppliers/frmtradeshow.h"
#include "client/suppliers/ratingradiogroup.h"
#include "client/suppliers/suppinfoutils.h"
#include "client/suppliers/suppliercatalogtab.h"
#include "client/suppliers/supplierinfohooks.h"
#include "client/suppliers/suppliermatches.h"
#include "client/suppliers/suppliershowlist.h"
#include "client/suppliers/supplierpersonaltabs.h"
#include "client/widgets/sessiontabbar.h"
#include "common/protocol/commands.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/protocol/tradeshowcodec.h"
#include "common/wireframe.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/supplierwindowsession.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/testdata.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;
namespace F = SupplierField;

namespace {

// A supplier as the directory sends it, every field of the Main and Contacts tabs set.
std::map<int, QByteArray> goldenFields()
{
    return {
        { F::Number, "4711" },
        { F::CompanyName, "Acme Promotions Inc." },
        { F::LineName, "Acme & Sons" },
        { F::Owner, "Ada Owner" },
        { F::Contact, "Carl Contact" },
        { F::MailStreet, "1 Main St" },
        { F::MailCity, "Springfield" },
        { F::MailState, "IL" },
        { F::MailZip, "62701" },
        { F::MailCountry, "US" },
        { F::ShipStreet, "9 Dock Rd" },
        { F::ShipCity, "Toronto" },
        { F::ShipState, "ON" },
        { F::ShipZip, "M5V 1A1" },
        { F::ShipCountry, "CA" },
        { F::Phone, "217-555-0100" },
        { F::TollFreePhone, "800-555-0100" },
        { F::Fax, "217-555-0199" },
        { F::TollFreeFax, "800-555-0199" },
        { F::CatalogYear, "2026" },
        { F::CatalogYearText, "2026 Catalog" },
        { F::CatalogExpiry, "12/31/2099" },
        { F::CatalogCurrency, "USD" },
        { F::RushService, "S" },
        { F::ProductionTimeLow, "5" },
        { F::ProductionTimeHigh, "10" },
        { F::DirectoryNote, "Closed on Fridays." },
        { F::SalesPolicy, "R" },
        { F::SalesPolicyRemark, "call first" },
        { F::ArtContact, "" },
        { F::UnionShop, "Y" },
        { F::PpaiNumber, "123456" },
        { F::Upic, "ACME" },
        { F::PppcNumber, "7788" },
        { F::Email, "Sales@Acme.COM" },
        { F::Web, "WWW.Acme.com" },
        { F::CreditCards, "Visa, MC" },
        { F::HasSpecials, "1" },
        { F::OwnerEmail, "ADA@acme.com" },
        { F::OwnerPhone, "" },
        { F::ContactEmail, "carl@acme.com" },
        { F::ContactPhone, "217-555-0111" },
        { F::ContactExtension, "42" },
        { F::SalesManager, "Sam Sales" },
        { F::SalesManagerPhone, "217-555-0122" },
        { F::ServiceManagerPhone, "217-555-0133" },
        { F::CreditManager, "Cree Credit" },
        { F::CreditManagerPhone, "217-555-0144" },
        { F::CreditManagerExtension, "7" },
        { F::ArtContactPhone, "217-555-0155" },
        { F::OpensAt, "8:00 AM" },
        { F::ClosesAt, "5:00 PM" },
        { F::TimeZone, "Central" },
        { F::YearEstablished, "1950" },
        { F::AnnualSales, "$5M" },
        { F::Employees, "40" },
        { F::MinorityOwned, "1" },
        { F::SalesEmail, "Orders@Acme.com" },
        { F::OrdersEmail, "" },
        { F::ServiceEmail, "help@acme.com" },
        { F::Representatives, "31~North Reps~Nora North~32~South Reps~Sid South" },
    };
}

class SuppInfTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        Settings.PersonalIDPath.clear();
        Settings.UseRegularPhoneNums = false;
        Settings.DisableEmailLinks = false;
        Settings.DisableWebLinks = false;
        Settings.RequestsAllowed = true;
        OpenSupplierInfoSession(&tabs);
        window = std::make_unique<TfrmSuppInf>(1);
        window->resize(1100, 720);
    }
    void TearDown() override
    {
        window.reset();
        SetSessionTabStrip(nullptr);
        neighbourServices() = NeighbourServices {};
        LoggedInPeerTest::TearDown();
    }
    void show(const std::map<int, QByteArray> &fields, bool prevNext = false)
    {
        Sessions[1].SupplierText = SupplierRecordText(fields);
        window->ShowSupplier(nullptr, 0, true, prevNext);
    }

    FakeTabStrip tabs;
    std::unique_ptr<TfrmSuppInf> window;
};

TEST_F(SuppInfTest, DisplaySupplierFillsTheMainAndContactTabs)
{
    show(goldenFields());
    const TfrmSuppInf &w = *window;
    EXPECT_EQ(w.windowTitle(), u"Supplier : Acme & Sons (4711)"_s);
    EXPECT_EQ(w.Title->text(), u" Acme && Sons (4711)"_s);
    const std::pair<QLineEdit *, QString> expected[] = {
        { w.tabs()->Supplier, u" Acme Promotions Inc."_s },
        { w.tabs()->Line, u" Acme & Sons"_s },
        { w.tabs()->ID, u" 4711"_s },
        { w.tabs()->PPAI, u" 123456"_s },
        { w.tabs()->UPIC, u" ACME"_s },
        { w.tabs()->PPAC, u" 7788"_s },
        { w.tabs()->PersID, u" "_s },
        { w.tabs()->Maddr1, u" 1 Main St"_s },
        // "US" adds nothing, another country two blanks and its code.
        { w.tabs()->Maddr2, u" Springfield, IL  62701"_s },
        { w.tabs()->Saddr1, u" 9 Dock Rd"_s },
        { w.tabs()->Saddr2, u" Toronto, ON  M5V 1A1  CA"_s },
        { w.tabs()->EMail, u" sales@acme.com"_s },
        { w.tabs()->Web, u" www.acme.com"_s },
        { w.tabs()->Tel, u" 217-555-0100"_s },
        { w.tabs()->Tel800, u" 800-555-0100"_s },
        { w.tabs()->Fax, u" 217-555-0199"_s },
        { w.tabs()->Fax800, u" 800-555-0199"_s },
        { w.tabs()->PTimeLo, u" 5"_s },
        { w.tabs()->PTimeHi, u" 10"_s },
        { w.tabs()->Rush, u" Selected Items"_s },
        { w.tabs()->Policy, u" Restricted - call first"_s },
        { w.tabs()->CCards, u" Visa, MC"_s },
        { w.tabs()->BizHrs, u" 8:00 AM - 5:00 PM"_s },
        { w.tabs()->TimeZone, u" Central"_s },
        { w.tabs()->CatYear, u" 2026 Catalog"_s },
        { w.tabs()->CatExp, u" 12/31/2099"_s },
        { w.tabs()->CatCurrency, u" USD"_s },
        { w.tabs()->AvgSales, u" $5M"_s },
        { w.tabs()->NumEmpl, u" 40"_s },
        { w.tabs()->Union, u" Yes"_s },
        { w.tabs()->YearEst, u" 1950"_s },
        { w.tabs()->MinorityOwned, u" Yes"_s },
        // Contacts: the owner has no phone of their own (the toll-free number stands in), an
        // extension follows its number, and a contact without a name has no phone even when
        // the record holds one.
        { w.tabs()->Principal, u" Ada Owner"_s },
        { w.tabs()->PrincipalEml, u" ada@acme.com"_s },
        { w.tabs()->PrincipalTel, u" 800-555-0100"_s },
        { w.tabs()->PPContact, u" Carl Contact"_s },
        { w.tabs()->PPContactEml, u" carl@acme.com"_s },
        { w.tabs()->PPContactTel, u" 217-555-0111 x42"_s },
        { w.tabs()->SalesMgr, u" Sam Sales"_s },
        { w.tabs()->SalesMgrTel, u" 217-555-0122"_s },
        { w.tabs()->CSMgr, u" "_s },
        { w.tabs()->CSMgrTel, u" "_s },
        { w.tabs()->CredMgrTel, u" 217-555-0144 x7"_s },
        { w.tabs()->ArtContactTel, u" "_s },
        // General addresses keep their case.
        { w.tabs()->GenSalesEmail, u" Orders@Acme.com"_s },
        { w.tabs()->GenOrdersEmail, u" "_s },
        { w.tabs()->GenCustServEmail, u" help@acme.com"_s },
    };
    for (const auto &[edit, text] : expected)
        EXPECT_EQ(edit->text(), text)
            << edit->objectName().toStdString() << " / " << text.toStdString();
    EXPECT_EQ(w.tabs()->Policy->toolTip(),
              u"This supplier only sells to a limited number of selected distributors.  Call "
              "them for more info."_s);
    EXPECT_EQ(w.tabs()->Note->toPlainText(), u"Closed on Fridays."_s);
    EXPECT_FALSE(w.tabs()->NotePic->isHidden());
    ASSERT_EQ(w.tabs()->RepList->topLevelItemCount(), 2);
    EXPECT_EQ(w.tabs()->RepList->topLevelItem(1)->text(0), u"South Reps"_s);
    EXPECT_EQ(w.tabs()->RepList->topLevelItem(1)->data(0, IdListRole).toInt(), 32);
    // Links: filled mail fields and the web field are links, empty ones plain.
    EXPECT_EQ(w.LinkMode(w.tabs()->EMail), 1);
    EXPECT_EQ(w.LinkMode(w.tabs()->Web), 1);
    EXPECT_EQ(w.LinkMode(w.tabs()->GenOrdersEmail), 0);
    EXPECT_EQ(w.tabs()->Web->toolTip(), u"Click to go to this website"_s);
}

// The window reads a showing record afresh: a second supplier leaves nothing of the first.
TEST_F(SuppInfTest, AnotherSupplierReplacesEveryField)
{
    show(goldenFields());
    show({ { F::Number, "5" }, { F::CatalogYear, "1990" } });
    const TfrmSuppInf &w = *window;
    EXPECT_EQ(w.tabs()->Supplier->text(), u" "_s);
    EXPECT_EQ(w.tabs()->Maddr2->text(), QString());
    EXPECT_EQ(w.tabs()->Rush->text(), u" No"_s);
    EXPECT_EQ(w.tabs()->Policy->text(), u" Open"_s);
    EXPECT_EQ(w.tabs()->Union->text(), u" No"_s);
    EXPECT_TRUE(w.tabs()->NotePic->isHidden());
    EXPECT_EQ(w.tabs()->RepList->topLevelItemCount(), 0);
    EXPECT_EQ(w.LinkMode(w.tabs()->EMail), 0);
}

// The representatives list ends at the first entry whose id is no number or below 1, so a
// damaged field cannot invent rows.
TEST_F(SuppInfTest, RepresentativesStopAtTheFirstBadEntry)
{
    struct Case
    {
        QByteArray list;
        int rows;
    };
    const Case cases[] = {
        { "31~A~B~x~C~D~33~E~F", 1 },
        { "31~A~B~0~C~D", 1 },
        { "~~~~~~", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list.constData());
        show(WithField(goldenFields(), F::Representatives, c.list));
        EXPECT_EQ(window->tabs()->RepList->topLevelItemCount(), c.rows);
    }
}

// The catalog fields and the product buttons follow the catalog year and the no-products
// flag; an expired catalog date shows red.
TEST_F(SuppInfTest, CatalogFieldsAndProductButtons)
{
    struct Case
    {
        const char *name;
        QByteArray year, expiry, noProducts;
        QString catYear, catExp;
        bool productButtons;
        QColor expColour;
    };
    const Case cases[] = {
        { "current", "2026", "12/31/2099", "", u" 2026 Catalog"_s, u" 12/31/2099"_s, true,
          Qt::black },
        { "expired", "2026", "01/31/2001", "", u" 2026 Catalog"_s, u" 01/31/2001"_s, true,
          Qt::red },
        { "1994 is no catalog", "1994", "01/31/2001", "", u" N/A"_s, u" N/A"_s, false, Qt::black },
        { "no year", "", "", "", u" N/A"_s, u" N/A"_s, false, Qt::black },
        { "no products", "2026", "12/31/2099", "1", u"None"_s, QString(), true, Qt::black },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto fields = goldenFields();
        fields[F::CatalogYear] = c.year;
        fields[F::CatalogExpiry] = c.expiry;
        fields[F::NoProducts] = c.noProducts;
        show(fields);
        EXPECT_EQ(window->tabs()->CatYear->text(), c.catYear);
        EXPECT_EQ(window->tabs()->CatExp->text(), c.catExp);
        if (c.catYear == u" N/A"_s) {
            EXPECT_EQ(window->tabs()->CatCurrency->text(), u" N/A"_s);
        }
        EXPECT_EQ(window->ProdsBtn->isEnabled(), c.productButtons);
        EXPECT_EQ(window->SrchBtn->isEnabled(), c.productButtons);
        if (c.noProducts.isEmpty()) {
            EXPECT_EQ(window->tabs()->CatExp->palette().color(QPalette::Text), c.expColour);
        }
    }
}

// In a tab of the main window at its first size, a catalog's expiry date shows whole whatever
// its month, beside a year that fits too.
TEST_F(SuppInfTest, TheCatalogsExpiryDateShowsWholeInATabsRoom)
{
    auto fields = goldenFields();
    fields[F::CatalogYear] = "2026";
    fields[F::CatalogYearText] = "2026";
    fields[F::CatalogExpiry] = "11/19/2099";
    show(fields);
    window->resize(946, 610);
    window->show();
    QCoreApplication::processEvents();
    for (QLineEdit *field : { window->tabs()->CatYear, window->tabs()->CatExp }) {
        SCOPED_TRACE(field->text().toStdString());
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()),
                  field->contentsRect().width() - 2 * frame - 4);
    }
}

// A product-search tab has four buttons centred at fifths of the width, a supplier or specials
// tab six at sevenths.
TEST_F(SuppInfTest, ButtonBarByKindOfTab)
{
    struct Case
    {
        char kind;
        QList<QPushButton *> placed;
        int parts;
    };
    const TfrmSuppInf &w = *window;
    const Case cases[] = {
        { 'P', { w.SpecsBtn, w.RequestBtn, w.SendNoteBtn, w.CorrectBtn }, 5 },
        { 'S',
          { w.ProdsBtn, w.SrchBtn, w.SpecsBtn, w.RequestBtn, w.SendNoteBtn, w.CorrectBtn },
          7 },
        { 'C',
          { w.ProdsBtn, w.SrchBtn, w.SpecsBtn, w.RequestBtn, w.SendNoteBtn, w.CorrectBtn },
          7 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        Sessions[1].ResultKind = c.kind;
        show(goldenFields());
        EXPECT_EQ(w.ProdsBtn->isHidden(), c.kind == 'P');
        EXPECT_EQ(w.SrchBtn->isHidden(), c.kind == 'P');
        const int width = w.width();
        for (int i = 0; i < c.placed.size(); ++i) {
            QPushButton *b = c.placed[i];
            EXPECT_EQ(b->x(), (i + 1) * width / c.parts - b->width() / 2) << i;
            EXPECT_FALSE(b->isHidden()) << i;
        }
    }
    // The rest of the bar: specials by f58, requests by the setting, corrections always.
    Settings.RequestsAllowed = false;
    show(WithField(goldenFields(), F::HasSpecials, ""));
    EXPECT_FALSE(w.SpecsBtn->isEnabled());
    EXPECT_FALSE(w.RequestBtn->isEnabled());
    EXPECT_TRUE(w.CorrectBtn->isEnabled());
    window->DisableActionButtons();
    EXPECT_FALSE(w.CorrectBtn->isEnabled());
    window->ArrangeActionButtons();
    EXPECT_TRUE(w.CorrectBtn->isEnabled());
}

// Without a mail address the note cannot be sent and the field is plain text; with one, the
// setting decides between click and double-click.
TEST_F(SuppInfTest, MailFieldAndSendNote)
{
    const TfrmSuppInf &w = *window;
    show(WithField(goldenFields(), F::Email, ""));
    EXPECT_FALSE(w.SendNoteBtn->isEnabled());
    EXPECT_EQ(w.LinkMode(w.tabs()->EMail), 0);
    EXPECT_EQ(w.tabs()->EMail->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(w.tabs()->EMail->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_TRUE(w.tabs()->EMail->toolTip().isEmpty());

    show(goldenFields());
    EXPECT_TRUE(w.SendNoteBtn->isEnabled());
    EXPECT_EQ(w.LinkMode(w.tabs()->EMail), 1);
    EXPECT_EQ(w.tabs()->EMail->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(w.tabs()->EMail->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(w.tabs()->EMail->toolTip(), u"Click to send email"_s);

    Settings.DisableEmailLinks = true;
    show(goldenFields());
    EXPECT_EQ(w.LinkMode(w.tabs()->EMail), 2);
    EXPECT_EQ(w.tabs()->EMail->toolTip(), u"Double-click to send email"_s);
    EXPECT_EQ(w.LinkMode(w.tabs()->Web), 1);
}

// The ratings panel needs two reports and a rateable supplier; the rate link's words and
// colour follow the user's own rating.
TEST_F(SuppInfTest, RatingsPanelAndRateLink)
{
    struct Case
    {
        const char *name;
        QByteArray reports, rateable, own, few;
        bool panel;
        QString rateText; // empty: the link is hidden
        QString colour;
    };
    const QString rateNow = u"» Click here to rate this supplier now"_s;
    const Case cases[] = {
        { "rated", "12", "1", "", "", true, rateNow, u"navy"_s },
        { "own current", "12", "1", "1", "", true, u"» Click here to review your rating"_s,
          u"navy"_s },
        { "own outdated", "12", "1", "2", "", true,
          u"» Your rating is outdated!  Click here to update."_s, u"red"_s },
        { "one report", "1", "1", "", "", false, rateNow, u"navy"_s },
        { "not rateable", "12", "", "", "Ratings are off.", false, QString(), QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto fields = goldenFields();
        fields[F::RatingReports] = c.reports;
        fields[F::CanBeRated] = c.rateable;
        fields[F::OwnRating] = c.own;
        fields[F::FewRatingsText] = c.few;
        fields[F::CompositeGrade] = "B";
        fields[F::ProductQualityGrade] = "A";
        fields[F::ProductQualityGrade + 1] = "9";
        fields[F::RatingTrend] = "D";
        show(fields);
        const TfrmSuppInf &w = *window;
        EXPECT_EQ(w.tabs()->RatingsPanel->isHidden(), !c.panel);
        EXPECT_EQ(w.tabs()->ChartLink->isHidden(), !c.panel);
        EXPECT_EQ(w.tabs()->NoRatingsMsg->isHidden(), c.panel);
        if (c.panel) {
            EXPECT_EQ(w.tabs()->CompositeRating->text(), u"B"_s);
            EXPECT_EQ(w.tabs()->RateProdQual->text(), u"A"_s);
            EXPECT_EQ(w.tabs()->NumRates->text(), u" 12"_s);
            EXPECT_TRUE(w.tabs()->TrendUpPic->isHidden());
            EXPECT_FALSE(w.tabs()->TrendDownPic->isHidden());
            // "B" stands at 60% of the bar.
            EXPECT_EQ(w.tabs()->RatingBarPointer->x(),
                      w.tabs()->RatingBar->x() + w.tabs()->RatingBar->width() * 60 / 100);
        } else if (!c.few.isEmpty()) {
            EXPECT_EQ(w.tabs()->NoRatingsMsg->text(), QString::fromLatin1(c.few));
        } else {
            EXPECT_TRUE(
                w.tabs()->NoRatingsMsg->text().startsWith(u"Average ratings will be displayed"_s));
        }
        EXPECT_EQ(w.tabs()->RateBtn->isHidden(), c.rateText.isEmpty());
        if (!c.rateText.isEmpty()) {
            EXPECT_EQ(w.tabs()->RateBtn->text(), c.rateText);
            EXPECT_TRUE(w.tabs()->RateBtn->styleSheet().contains(c.colour));
        }
    }
}

TEST_F(SuppInfTest, IconsFollowTheirFlags)
{
    Settings.Subtype = 3;
    auto fields = goldenFields();
    fields[F::SubscribingMember] = "1";
    fields[F::MyNote] = "mine";
    fields[F::NewSupplier] = "1";
    show(fields);
    const TfrmSuppInf &w = *window;
    EXPECT_TRUE(w.tabs()->SubIcon->isHidden()); // a member, but the account is of another subtype
    EXPECT_TRUE(w.tabs()->PersContactPic->isHidden());
    EXPECT_FALSE(w.tabs()->PersNotePic->isHidden());
    EXPECT_TRUE(w.tabs()->UpdatePic->isHidden());
    EXPECT_FALSE(w.tabs()->NewSupp->isHidden());
    EXPECT_TRUE(w.tabs()->TalkNowActive->isHidden());
    EXPECT_FALSE(w.tabs()->TalkNowBtn->isHidden());
    Settings.Subtype = 9;
    fields[F::TalkNow] = "1";
    show(fields);
    EXPECT_FALSE(w.tabs()->SubIcon->isHidden());
    EXPECT_FALSE(w.tabs()->TalkNowActive->isHidden());
}

// < and > move through the tab's supplier match list, asking for each supplier's record and
// marking its entry viewed; the ends disable the buttons.
TEST_F(SuppInfTest, PrevNextWalkTheMatchListAndMarkViewed)
{
    SessionRec &rec = Sessions[1];
    rec.SupplierMatches = { { 11, 0, 0 }, { 12, 0, 0 }, { 13, 0, 0 } };
    rec.States.get<SupplierMatchPlace>().index = 0;
    show(WithField(goldenFields(), F::Number, "11"), true);
    EXPECT_FALSE(window->PrevBtn->isHidden());
    EXPECT_FALSE(window->PrevBtn->isEnabled());
    EXPECT_TRUE(window->NextBtn->isEnabled());

    for (int id : { 12, 13 })
        peer.expectRequest(Command::SupplierRecord, Int32Bytes(id))
            .sendReply(
                SupplierRecordText(WithField(goldenFields(), F::Number, QByteArray::number(id))));
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(12))
        .sendReply(SupplierRecordText(WithField(goldenFields(), F::Number, "12")));
    connectToPeer();
    window->NextBtnClick();
    EXPECT_EQ(window->tabs()->ID->text(), u" 12"_s);
    window->NextBtnClick();
    EXPECT_EQ(window->tabs()->ID->text(), u" 13"_s);
    EXPECT_EQ(rec.States.get<SupplierMatchPlace>().index, 2);
    EXPECT_TRUE(window->PrevBtn->isEnabled());
    EXPECT_FALSE(window->NextBtn->isEnabled());
    window->NextBtnClick(); // past the end: nothing
    EXPECT_EQ(rec.States.get<SupplierMatchPlace>().index, 2);
    window->PrevBtnClick();
    EXPECT_EQ(window->tabs()->ID->text(), u" 12"_s);
    expectPeerDone();
    EXPECT_EQ(rec.SupplierMatches[0].Viewed, 0);
    EXPECT_EQ(rec.SupplierMatches[1].Viewed, 1);
    EXPECT_EQ(rec.SupplierMatches[2].Viewed, 1);

    // While My Supplier Info is edited, nothing moves.
    window->tabs()->FEditing = true;
    window->PrevBtnClick();
    EXPECT_EQ(rec.States.get<SupplierMatchPlace>().index, 1);
    EXPECT_EQ(boxes(), QStringList { u"information|Edit in Progress"_s });
}

// Alt+Left is Back: refused while editing, otherwise the caller comes back.
TEST_F(SuppInfTest, AltLeftGoesBackUnlessEditing)
{
    QWidget caller;
    show(goldenFields());
    window->FCaller = &caller;
    window->show();
    QCoreApplication::processEvents();
    window->tabs()->FEditing = true;
    QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(boxes(), QStringList { u"information|Edit in Progress"_s });
    EXPECT_EQ(tabs.activeSessionWindow(), nullptr);
    // Nor can another tab be chosen.
    window->PageControl1->setCurrentWidget(window->tabs()->ContactTab);
    EXPECT_EQ(window->PageControl1->currentWidget(), window->tabs()->PersTab);

    prompts.shown.clear();
    window->tabs()->FEditing = false;
    QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(tabs.activeSessionWindow(), &caller);
}

// Links from the record open only as what they claim to be: web addresses as http(s), mail
// addresses as plain addresses handed over as such.
TEST_F(SuppInfTest, LinksOpenOnlySafeAddresses)
{
    struct Case
    {
        QByteArray web;
        bool opened;
    };
    const Case cases[] = {
        { "www.acme.com", true },
        { "https://acme.com/x", true },
        { "javascript:alert(1)", false },
        { "file:///etc/passwd", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.web.constData());
        FakeDesktopShell shell;
        show(WithField(goldenFields(), F::Web, c.web));
        QTest::mouseClick(window->tabs()->Web, Qt::LeftButton);
        EXPECT_EQ(shell.urls.size(), c.opened ? 1 : 0);
    }
    struct MailCase
    {
        QByteArray address;
        bool opened;
    };
    const MailCase mails[] = {
        { "sales@acme.com", true },
        { "x@acme.com?bcc=spy@evil.com", false },
        { "javascript:alert(1)", false },
    };
    for (const MailCase &m : mails) {
        SCOPED_TRACE(m.address.constData());
        FakeDesktopShell shell;
        show(WithField(goldenFields(), F::Email, m.address));
        QTest::mouseClick(window->tabs()->EMail, Qt::LeftButton);
        ASSERT_EQ(shell.urls.size(), m.opened ? 1 : 0);
        if (m.opened) {
            EXPECT_EQ(shell.urls[0].path(), QString::fromLatin1(m.address));
        }
    }
}

// The map link asks for the shipping address when there is one, else the mailing address,
// with the query encoded so the company's name cannot change the link.
TEST_F(SuppInfTest, MapLinkEncodesTheAddress)
{
    show(WithField(goldenFields(), F::CompanyName, "A&B #1"));
    QUrl link(window->MapLink());
    EXPECT_EQ(link.scheme(), u"https"_s);
    EXPECT_EQ(link.path(), u"/maps"_s);
    EXPECT_EQ(QUrlQuery(link).queryItemValue(u"q"_s, QUrl::FullyDecoded),
              u"9 Dock Rd+M5V 1A1+(A&B #1)"_s);
    auto mailOnly = goldenFields();
    mailOnly[F::ShipStreet] = "";
    show(mailOnly);
    link = QUrl(window->MapLink());
    EXPECT_TRUE(QUrlQuery(link)
                    .queryItemValue(u"q"_s, QUrl::FullyDecoded)
                    .startsWith(u"1 Main St+62701+("_s));
}

// A supplier number asks for its record once; showing the window again asks for nothing.
TEST_F(SuppInfTest, ShowSupplierAsksOnceAndNotOnReactivation)
{
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(4711))
        .sendReply(SupplierRecordText(goldenFields()));
    connectToPeer();
    window->ShowSupplier(nullptr, 4711, true, false);
    EXPECT_EQ(window->tabs()->Supplier->text(), u" Acme Promotions Inc."_s);
    EXPECT_TRUE(window->PrevBtn->isHidden());
    tabs.ShowMdiChild(window.get());
    tabs.ShowMdiChild(nullptr);
    tabs.ShowMdiChild(window.get());
    window->show();
    window->hide();
    window->show();
    // The next request the peer sees must be this one: a stray one in between fails its step.
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(1))
        .sendReply(SupplierRecordText(WithField(goldenFields(), F::Number, "1")));
    EXPECT_TRUE(window->LoadSupplier(1, true));
    expectPeerDone();
    EXPECT_EQ(peer.received().size(), 2);
}

// A supplier gone from the directory shows as empty fields (the reply is empty).
TEST_F(SuppInfTest, EmptyReplyShowsEmptyFields)
{
    show(goldenFields());
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(99)).sendReply(QByteArray());
    connectToPeer();
    window->ShowSupplier(nullptr, 99, true, false);
    expectPeerDone();
    EXPECT_EQ(window->tabs()->Supplier->text(), u" "_s);
    EXPECT_EQ(window->tabs()->RepList->topLevelItemCount(), 0);
}

// Typing into a read-only field explains how to update; the personal ID explains where IDs
// are kept unless typing there is allowed.
TEST_F(SuppInfTest, KeysInReadOnlyFields)
{
    show(goldenFields());
    window->show();
    QTest::keyClick(window->tabs()->Supplier, Qt::Key_A);
    QTest::keyClick(window->tabs()->PersID, Qt::Key_B);
    EXPECT_EQ(boxes(),
              (QStringList { u"information|How to update supplier information"_s,
                             u"information|How to configure personal IDs"_s }));
    EXPECT_EQ(window->tabs()->Supplier->text(), u" Acme Promotions Inc."_s);
}

// Typed here, the personal ID keeps to what its file carries, however it arrives.
TEST_F(SuppInfTest, ThePersonalIdKeepsToWhatItsFileCarries)
{
    Settings.PersIDEnterFromDetail = true;
    show(goldenFields());
    ExpectWin1252Field(window->tabs()->PersID);
}

// Hooks not wired yet say so instead of doing nothing.
TEST_F(SuppInfTest, UnwiredActionsSayNotAvailable)
{
    show(goldenFields());
    window->RequestBtnClick();
    window->TalkNowBtnClick();
    ASSERT_EQ(prompts.shown.size(), 2);
    for (const FakePrompts::Shown &box : prompts.shown)
        EXPECT_TRUE(box.text.endsWith(u" is not available yet."_s)) << box.text.toStdString();
}

// The specials button reports a supplier without specials; All Products reports a search
// that found nothing, with the supplier as its only criterion.
TEST_F(SuppInfTest, SpecialsAndProductsThroughTheirHooks)
{
    show(goldenFields());
    int asked = 0;
    neighbourServices().showSpecials = [&](int slot, QWidget *back, qint32 supplier) {
        ++asked;
        EXPECT_EQ(slot, 1);
        EXPECT_EQ(back, window.get());
        EXPECT_EQ(supplier, 4711);
        return false;
    };
    window->SpecsBtnClick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(boxes(), QStringList { u"information|No Specials Available"_s });

    prompts.shown.clear();
    Sessions[1].CriteriaLine = "old";
    neighbourServices().searchProducts = [&](QWidget *, int slot) {
        EXPECT_EQ(slot, 1);
        EXPECT_EQ(Sessions[1].Criteria.SupplierId, 4711);
        EXPECT_TRUE(Sessions[1].CriteriaLine.isEmpty());
    };
    window->ProdsBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"information|No Products Found"_s });
}

// A supplier information tab (the home page's quick find, a special's "Supplier Info") gets
// its window when it opens, and its first activation shows the tab's supplier.
TEST_F(SuppInfTest, SupplierTabShowsItsSupplierOnFirstActivation)
{
    window.reset();
    for (SessionRec &rec : Sessions)
        rec = SessionRec();
    CurSession = 0;
    ResetSessionHooks();
    RegisterHomeSession();
    tabs.ShowMdiChild(&tabs.home);
    RegisterSupplierInfoTab();
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(4711))
        .sendReply(SupplierRecordText(goldenFields()));
    connectToPeer();
    ASSERT_TRUE(OpenSessionTab(stSupplierInfo, "4711"));
    expectPeerDone();
    auto *shown = qobject_cast<TfrmSuppInf *>(tabs.activeSessionWindow());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, Sessions[CurSession].SupplierForm.data());
    EXPECT_EQ(shown->tabs()->Supplier->text(), u" Acme Promotions Inc."_s);
    EXPECT_FALSE(shown->SpecsBtn->isHidden());
    EXPECT_TRUE(shown->PrevBtn->isHidden());
    EXPECT_FALSE(shown->ProdsBtn->isHidden()); // a supplier tab
    CloseAllSessions();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterSupplierInfoTab();
    ResetSessionHooks();
}

// A note typed into My Supplier Info while it is edited survives every way of closing the tab
// and the exit: each stops with "Edit in Progress", as Back does. Once the edit is over the
// tab closes as before.
TEST_F(SuppInfTest, AnEditInProgressKeepsTheTabThroughItsClosingAndTheExit)
{
    window.reset();
    TfrmMain main(&cm);
    // The tabs and their hooks go before the main window, whatever the outcome.
    const auto cleanUp = qScopeGuard([] {
        CloseAllSessions();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UnregisterSupplierInfoTab();
        ResetSessionHooks();
    });
    // The main window has loaded the store; the test's own values from here on.
    Settings.HideLowScreenResMsg = true;
    Settings.PasswordHash.clear();
    main.show();
    for (SessionRec &rec : Sessions)
        rec = SessionRec();
    CurSession = 0;
    ResetSessionHooks();
    RegisterHomeSession();
    RegisterSupplierInfoTab();
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(4711))
        .sendReply(SupplierRecordText(
            WithField(WithField(goldenFields(), F::MayEditPersonal, "1"), F::MyNote, "Call Bob")));
    connectToPeer();
    ASSERT_TRUE(OpenSessionTab(stSupplierInfo, "4711"));
    expectPeerDone();
    MainTabArea &area = *main.TabArea;
    const int slot = CurSession;
    // Followed, not held: a close that wrongly goes through deletes them.
    QPointer<TfrmSuppInf> supplier = qobject_cast<TfrmSuppInf *>(area.activeSessionWindow());
    ASSERT_TRUE(supplier);
    supplier->PageControl1->setCurrentWidget(supplier->tabs()->PersTab);
    supplier->EditPersBtnClick();
    ASSERT_TRUE(supplier->tabs()->FEditing);
    QPointer<QPlainTextEdit> note = supplier->personalTabs()->PersNote;
    note->moveCursor(QTextCursor::End);
    QTest::keyClicks(note, u" after 5"_s);
    ASSERT_EQ(note->toPlainText(), u"Call Bob after 5"_s);

    struct Way
    {
        const char *name;
        int currentTab;
        std::function<void()> close;
    };
    const Way ways[] = {
        { "the close button", 1,
          [&] {
              QTest::mouseClick(area.findChild<QToolButton *>(u"CloseTabButton"_s), Qt::LeftButton);
          } },
        { "Close all tabs", 1, [&] { area.CloseAllTabs(); } },
        { "Close tabs to the right of this one", 0, [&] { area.CloseTabsToTheRight(); } },
        { "File > Exit", 1, [&] { main.Actions->FileExit1->trigger(); } },
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        area.Tabs->setCurrentIndex(way.currentTab);
        QCoreApplication::processEvents();
        prompts.shown.clear();
        way.close();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes(), QStringList { u"information|Edit in Progress"_s });
        EXPECT_TRUE(main.isVisible());
        ASSERT_EQ(area.Tabs->count(), 2);
        ASSERT_TRUE(supplier && note) << "the supplier window was closed";
        EXPECT_TRUE(Sessions[slot].InUse);
        EXPECT_EQ(area.activeSessionWindow(), supplier.data());
        EXPECT_TRUE(supplier->tabs()->FEditing);
        EXPECT_EQ(note->toPlainText(), u"Call Bob after 5"_s);
    }

    // Cancelled, the edit no longer holds the tab.
    supplier->CancelPersBtnClick();
    prompts.shown.clear();
    prompts.hideableAnswers.enqueue({ true, false });
    QTest::mouseClick(area.findChild<QToolButton *>(u"CloseTabButton"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes(), QStringList { u"hideable|Close Tab?"_s });
    EXPECT_EQ(area.Tabs->count(), 1);
    EXPECT_FALSE(Sessions[slot].InUse);
}

// A product search tab lists no products of a catalog page: the button is hidden and a
// double click on the index opens the page picture, keeping the tab's criteria and results.
TEST_F(SuppInfTest, ProductSearchTabNeverListsACatalogPage)
{
    peer.expectRequest(Command::CatalogIndex, Int32Bytes(4711))
        .sendReply(WireFrame::textPayload("  1  P001 Pens\t  2  P002 Mugs\t"));
    connectToPeer();
    Sessions[1].ResultKind = 'P';
    Sessions[1].Criteria.SupplierId = 99; // the tab's own search
    int searches = 0;
    neighbourServices().searchProducts = [&searches](QWidget *, int) { ++searches; };
    show(goldenFields());
    window->PageControl1->setCurrentWidget(window->tabs()->CatIndexTab);
    SupplierCatalogTab *catalog = window->tabs()->catalogTab();
    ASSERT_EQ(catalog->IndexList->count(), 2);
    EXPECT_TRUE(catalog->ListProdsBtn->isHidden());
    EXPECT_TRUE(DoubleClickCatalogEntry(*catalog, 1)) << "the page picture, not its products";
    EXPECT_EQ(searches, 0);
    EXPECT_EQ(Sessions[1].Criteria.SupplierId, 99);
    expectPeerDone();

    // A supplier tab offers it again.
    Sessions[1].ResultKind = 'S';
    show(goldenFields());
    EXPECT_FALSE(catalog->ListProdsBtn->isHidden());
}

// A double click on one of the supplier's shows opens the planner and selects that show there.
TEST_F(SuppInfTest, TradeShowDoubleClickSelectsTheShowInThePlanner)
{
    peer.expectAnyRequest() // the planner's first search
        .sendReply(EncodeShowSearchReply({ { 77, "Summer Expo", "Denver", "7/14/2025" },
                                           { 78, "Fall Fair", "Austin", "9/1/2025" } }))
        .expectRequest(Command::ShowExhibitors, EncodeShowExhibitorsRequest({ 78, {}, {} }))
        .sendReply(EncodeShowExhibitorsReply({ "<b>Fall Fair</b>", {} }));
    connectToPeer();
    int opened = 0;
    FakeCommandBinder commands(true);
    commands.setCommand(MainCommand::Tradeshows, [&opened] {
        ++opened;
        frmTradeshow = new TfrmTradeshow;
        frmTradeshow->show();
    });
    show(WithField(goldenFields(), F::TradeShows,
                   "2~77~Summer Expo~7/14/2025~x~B12~0~78~Fall Fair~9/1/2025~x~C3~1"));
    SupplierShowList *shows = window->tabs()->showList();
    ASSERT_EQ(shows->topLevelItemCount(), 2);
    Q_EMIT shows->itemDoubleClicked(shows->topLevelItem(1), 1);
    expectPeerDone();
    EXPECT_EQ(opened, 1);
    ASSERT_NE(frmTradeshow, nullptr);
    const std::unique_ptr<TfrmTradeshow> planner(frmTradeshow);
    ASSERT_NE(planner->ShowList->currentItem(), nullptr);
    EXPECT_EQ(planner->ShowList->currentItem()->text(0), u"Fall Fair"_s);
    EXPECT_EQ(planner->CurrentShowId, 78);
}

// A look at the window at the main window's usual size: set TAVO_SUPPINF_SHOT to a PNG path.
TEST_F(SuppInfTest, Screenshot)
{
    const QByteArray path = qgetenv("TAVO_SUPPINF_SHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "TAVO_SUPPINF_SHOT not set";
    auto fields = goldenFields();
    fields[F::RatingReports] = "12";
    fields[F::CanBeRated] = "1";
    fields[F::CompositeGrade] = "A";
    fields[F::ProductQualityGrade] = "A";
    fields[F::ProductQualityGrade + 1] = "9";
    fields[F::DeliveryGrade] = "B";
    fields[F::DeliveryGrade + 1] = "4";
    fields[F::RatingTrend] = "U";
    fields[F::NewSupplier] = "1";
    fields[F::SubscribingMember] = "1";
    fields[F::TalkNow] = "1";
    show(fields);
    window->show();
    QTest::qWait(50);
    window->grab().save(QString::fromLocal8Bit(path));
    window->PageControl1->setCurrentWidget(window->tabs()->ContactTab);
    QTest::qWait(50);
    window->grab().save(QString::fromLocal8Bit(path).replace(u".png"_s, u"-contacts.png"_s));
}

} // namespace

namespace {

// Going from General Info to Artwork for one supplier asks for its policies once; another
// supplier asks again, and its policies replace the first one's in both tabs.
TEST_F(SuppInfTest, ThePolicyTabsShareOneRequestPerSupplier)
{
    const auto policies = [](const QByteArray &number, const QByteArray &shipping) -> QByteArray {
        QByteArrayList f(SupplierPolicyField::Count);
        f[SupplierPolicyField::Number] = number;
        f[SupplierPolicyField::Shipping] = shipping;
        f[SupplierPolicyField::ImprintMethods] = "Screen print";
        return f.join('\t') + '\t';
    };
    show(goldenFields());
    peer.expectRequest(Command::SupplierPolicies, Int32Bytes(4711))
        .sendReply(policies("4711", "FOB Dallas"));
    connectToPeer();
    window->PageControl1->setCurrentWidget(window->tabs()->GenInfoTab);
    window->PageControl1->setCurrentWidget(window->tabs()->ArtTab);
    window->PageControl1->setCurrentWidget(window->tabs()->GenInfoTab);
    auto *shipping = window->tabs()->GenInfoTab->findChild<QLabel *>(u"ShipFld"_s);
    auto *methods = window->tabs()->ArtTab->findChild<QLabel *>(u"ImpMethFld"_s);
    ASSERT_TRUE(shipping && methods);
    EXPECT_EQ(shipping->text(), u" FOB Dallas"_s);
    EXPECT_EQ(methods->text(), u" Screen print"_s);

    peer.expectRequest(Command::SupplierRecord, Int32Bytes(12))
        .sendReply(SupplierRecordText(WithField(goldenFields(), F::Number, "12")));
    peer.expectRequest(Command::SupplierPolicies, Int32Bytes(12)).sendReply(policies("12", "FOB Reno"));
    EXPECT_TRUE(window->LoadSupplier(12, true));
    expectPeerDone();
    EXPECT_EQ(peer.received().size(), 3);
    EXPECT_EQ(shipping->text(), u" FOB Reno"_s);
}

} // namespace

namespace {

// Runs step on the modal dialog the handler opens, once ready() holds; a dialog still open
// after five seconds is closed so that a failing test cannot hang.
void onModalDialog(const std::function<bool()> &ready, const std::function<void()> &step)
{
    auto *poll = new QTimer;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, [=]() mutable {
        if (ready()) {
            poll->deleteLater();
            step();
        } else if (waited.elapsed() > 5000) {
            poll->deleteLater();
            ADD_FAILURE() << "the dialog did not become ready";
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    poll->start(10);
}

// Cancel sends nothing, but the window still asks for the supplier again.
TEST_F(SuppInfTest, RatingReloadsTheSupplierWhateverTheUserDid)
{
    show(goldenFields());
    peer.expectRequest(Command::GetMyRating, Int32Bytes(4711))
        .sendReply(WireFrame::textPayload("1\t1\t1\t1\t1\t0\t\t01/02/2026\t0\t"));
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(4711))
        .sendReply(SupplierRecordText(WithField(goldenFields(), F::CompanyName, "Acme Renamed")));
    connectToPeer();
    onModalDialog([] { return frmSuppRate && !frmSuppRate->LastUpdated->text().isEmpty(); },
                  [] {
                      frmSuppRate->ProdQuality->SetItemIndex(0);
                      frmSuppRate->CancelBtn->click();
                  });
    window->RateBtnClick();
    expectPeerDone();
    EXPECT_EQ(frmSuppRate, nullptr);
    EXPECT_EQ(peer.received().size(), 2);
    EXPECT_EQ(window->tabs()->Supplier->text(), u" Acme Renamed"_s);
}

TEST_F(SuppInfTest, TheChartShowsTheSuppliersHistory)
{
    show(goldenFields());
    peer.expectRequest(Command::RatingHistory, Int32Bytes(4711))
        .sendReply(WireFrame::textPayload("2\t10\t20\tJan\tFeb\t"));
    connectToPeer();
    QList<QPointF> drawn;
    onModalDialog([] { return frmRateHist && frmRateHist->Msg->isHidden(); },
                  [&] {
                      drawn = frmRateHist->RatingsSeries->points();
                      frmRateHist->CloseBtn->click();
                  });
    window->TrendUpPicClick();
    expectPeerDone();
    EXPECT_EQ(drawn, (QList<QPointF> { { 0, 10 }, { 1, 15 } }));
}

// Send Note writes to the supplier without a subject; Send Update to the service with one.
TEST_F(SuppInfTest, NoteAndUpdateGoThroughTheirDialogs)
{
    show(goldenFields());
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(4711))
        .sendReply(SupplierRecordText(goldenFields()));
    peer.expectRequest(
            Command::SendSupplierNote,
            WireFrame::textPayload("4711\tAcme Promotions Inc.\tSales@Acme.COM\t\tHello\t0"))
        .sendReply(WireFrame::textPayload("1\t\t"));
    peer.expectRequest(
            Command::SupplierCorrection,
            WireFrame::textPayload("4711\tRe: Supplier Information Update\r\n\r\nNew fax"))
        .sendReply(QByteArray(1, '\x01'));
    connectToPeer();
    onModalDialog([] { return frmSuppSendNote && !frmSuppSendNote->To->text().isEmpty(); },
                  [] {
                      frmSuppSendNote->Msg->setPlainText(u"Hello"_s);
                      frmSuppSendNote->SendBtn->click();
                  });
    window->SendNoteBtnClick();
    onModalDialog([] { return frmSuppCorr != nullptr; },
                  [] {
                      EXPECT_EQ(frmSuppCorr->SuppNameLbl->text(),
                                u"Acme Promotions Inc. (TAVO #4711)"_s);
                      frmSuppCorr->Msg->setPlainText(u"New fax"_s);
                      frmSuppCorr->SendBtn->click();
                  });
    window->CorrectBtnClick();
    expectPeerDone();
    EXPECT_TRUE(prompts.shown.isEmpty());
}

} // namespace
