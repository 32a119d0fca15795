// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppliertabs.h"

#include "client/base/decimalvalidator.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessionpicturerequest.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmratehist.h"
#include "client/suppliers/supplierartworktab.h"
#include "client/suppliers/suppliercatalogtab.h"
#include "client/suppliers/supplierinfohooks.h"
#include "client/suppliers/supplierpersonaltabs.h"
#include "common/protocol/commands.h"
#include "common/protocol/supplierinfocodec.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/wireframe.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/supplierwindowsession.h"
#include "tests/support/testdata.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
namespace F = SupplierField;

namespace {

// Baseline record that the tests start from, keyed by field number with the raw bytes as values.
// It comes back by value, so a test can change its own copy before passing it to show(). Some
// values double as expectations elsewhere: 4711 is the number in the expected requests, and group
// 3 must match the index of PrefGroup. MyContact, MyNote and the rating fields are left out, and
// tests that need them add them.
std::map<int, QByteArray> supplierFields()
{
    return {
        { F::Number, "4711" },
        { F::CompanyName, "Acme Promotions Inc." },
        { F::LineName, "Acme" },
        { F::Email, "sales@acme.com" },
        { F::CatalogYear, "2026" },
        { F::Owner, "Ada Owner" },
        { F::OwnerEmail, "ada@acme.com" },
        { F::MyPrefGroup, "3" },
        { F::MayEditPersonal, "1" },
    };
}

// A window with pages of its own before the supplier's, as the product detail window has.
class DetailHost : public QWidget
{
public:
    // The two product pages go into the pager before SupplierTabs is built, so the supplier's
    // pages start at index 2. The callbacks do nothing but record that they ran, plus one optional
    // hook, which lets a test tell what the tabs do themselves from what they hand to their
    // window.
    explicit DetailHost(SupplierTabs::Variant variant)
    {
        auto *layout = new QVBoxLayout(this);
        pager = new QTabWidget(this);
        layout->addWidget(pager);
        productPage = new QWidget;
        pager->addTab(productPage, u"&Product"_s);
        pager->addTab(new QWidget, u"&Additional Product Info"_s);
        productPrefGroupIcon = new QLabel(productPage);
        SupplierTabsHost host;
        host.setActionButtonsEnabled = [this](bool enabled) { buttonCalls << enabled; };
        host.afterPersonalSave = [this] { calls << u"afterPersonalSave"_s; };
        host.afterPreferenceChange = [this] {
            calls << u"afterPreferenceChange"_s;
            if (onPreferenceChange)
                onPreferenceChange();
        };
        host.showPersonalTab = [this] { calls << u"showPersonalTab"_s; };
        host.productPrefGroupIcon = productPrefGroupIcon;
        // The 1 is the session number; the fixture writes its supplier text to the same
        // Sessions[1].
        tabs = new SupplierTabs(1, variant, pager, this, std::move(host));
        // Start on a product page, so that a test can tell whether the supplier's tabs changed the
        // page on their own.
        pager->setCurrentWidget(productPage);
        resize(1100, 720);
    }

    QTabWidget *pager = nullptr;
    QWidget *productPage = nullptr;
    QLabel *productPrefGroupIcon = nullptr;
    SupplierTabs *tabs = nullptr;
    // Arguments of setActionButtonsEnabled in call order. An edit that starts and ends leaves {
    // false, true }, so a missing or repeated call shows up as well.
    QList<bool> buttonCalls;
    QStringList calls;
    // Runs inside afterPreferenceChange, after the call is logged, so a test can look at the state
    // at that very moment. Empty unless a test sets it.
    std::function<void()> onPreferenceChange;
};

// Fixture with supplier session 1 open and a product detail window around it. Tests that compare
// the two variants replace host with a window of their own.
class SupplierTabsDetailTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        // Settings is shared by the whole test program, so the values these tests depend on are
        // set afresh here. The index double click test, for one, needs ShowCatPageOnIndexClick to
        // be off.
        Settings.PersonalIDPath.clear();
        Settings.DisableEmailLinks = false;
        Settings.DisableWebLinks = false;
        Settings.ShowCatPageOnIndexClick = false;
        OpenSupplierInfoSession(&strip);
        host = std::make_unique<DetailHost>(SupplierTabs::Variant::ProductDetail);
    }
    void TearDown() override
    {
        // The window goes first, while the session's surroundings still exist. The global strip
        // pointer is cleared next because strip is a member and dies with the fixture.
        host.reset();
        SetSessionTabStrip(nullptr);
        neighbourServices() = NeighbourServices {};
        LoggedInPeerTest::TearDown();
    }
    // Puts the record straight into session 1 and displays it, without a reply from the peer. It
    // does not make the window visible: tests that send clicks or keys call host->show() for that.
    void show(const std::map<int, QByteArray> &fields)
    {
        Sessions[1].SupplierText = SupplierRecordText(fields);
        host->tabs->DisplaySupplier();
    }
    // Looks the tabs up through host on every call. A reference kept from before host was replaced
    // would dangle, so take a new one after each replacement.
    SupplierTabs &tabs() { return *host->tabs; }

    FakeTabStrip strip;
    std::unique_ptr<DetailHost> host;
};

TEST_F(SupplierTabsDetailTest, SupplierPagesFollowTheProductPagesWithTheirOwnCaptions)
{
    const QTabWidget *pager = host->pager;
    // Two product pages plus seven supplier pages.
    ASSERT_EQ(pager->count(), 9);
    const std::pair<QWidget *, QString> pages[] = {
        { tabs().BasicTab, u"Supplier"_s },
        { tabs().ContactTab, u"Supplier &Contacts"_s },
        { tabs().GenInfoTab, u"&General Info"_s },
        { tabs().ArtTab, u"&Artwork"_s },
        { tabs().CatIndexTab, u"Catalog Inde&x"_s },
        { tabs().MultimediaTab, u"&Media Resources"_s },
        { tabs().PersTab, u"M&y Supplier Info"_s },
    };
    int index = 2;
    for (const auto &[page, caption] : pages) {
        EXPECT_EQ(pager->widget(index), page) << index;
        EXPECT_EQ(pager->tabText(index), caption) << index;
        ++index;
    }
    EXPECT_EQ(pager->tabText(0), u"&Product"_s);
    // The product page keeps the plain names; the supplier's controls take the "Supp" ones.
    for (const char *name : { "SuppTab", "ContactsTab", "MediaTab", "MyInfoTab",
                              "SuppPrefGroupIcon", "SuppPersContactPic", "SuppPersNotePic",
                              "SuppTalkNowActive", "SuppTalkNowBtn", "Label158" })
        EXPECT_NE(host->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    // These are object names, not C++ members: the tabs still have members called PrefGroupIcon,
    // PersContactPic and Label85, but no widget in this window may be found under those names.
    for (const char *name : { "PrefGroupIcon", "PersContactPic", "Label85" })
        EXPECT_EQ(host->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(tabs().personalTabs()->SetProdPrefLink->text(),
              u"<a href=\"#\">\u00bb Set all of this supplier's products as preferred</a>"_s);
    EXPECT_EQ(tabs().personalTabs()->Label85->text(),
              u"<a href=\"#\">\u00bb Set all of this supplier's products as not preferred</a>"_s);
}

// Where the two windows' forms differ, each variant keeps its own.
TEST_F(SupplierTabsDetailTest, FormDifferencesByWindow)
{
    struct Case
    {
        SupplierTabs::Variant variant;
        const char *artNote;
        bool contactKeysExplain;
        // Read from a window that has not displayed a supplier yet; after show() the mail field's
        // mode is 1 in either variant.
        int linkModeBeforeAnySupplier;
    } cases[] = {
        { SupplierTabs::Variant::ProductDetail,
          "For artwork questions, click the Supplier Contacts tab for art contact information.",
          false, 2 },
        { SupplierTabs::Variant::SupplierWindow,
          "For artwork questions, click the Contacts tab for art contact information.", true, 0 },
    };
    for (const Case &c : cases) {
        // A new window per case, because the link modes below are only meaningful before the first
        // display.
        host = std::make_unique<DetailHost>(c.variant);
        SupplierTabs &t = tabs();
        EXPECT_EQ(t.artworkTab()->Label177->text(), QString::fromLatin1(c.artNote));
        EXPECT_EQ(t.LinkMode(t.EMail), c.linkModeBeforeAnySupplier);
        EXPECT_EQ(t.LinkMode(t.GenSalesEmail), c.linkModeBeforeAnySupplier);
        EXPECT_EQ(t.LinkMode(t.Web), c.linkModeBeforeAnySupplier);
        // Both windows' percentages keep the number rule.
        for (QLineEdit *amount :
             { t.personalTabs()->SuppPrcPAmt, t.personalTabs()->SuppNetQAmt }) {
            // Stops the test here if the field has no validator, since the next line dereferences
            // it.
            ASSERT_TRUE(DecimalValidator::of(amount));
            EXPECT_EQ(DecimalValidator::of(amount)->kind(), DecimalValidator::Kind::Count);
        }

        show(supplierFields());
        // Once shown, a filled mail field opens on a click in both windows.
        EXPECT_EQ(t.LinkMode(t.EMail), 1);
        host->show();
        // Drops earlier boxes so that only those caused by the keys count. The supplier window
        // then gives two, one for each field typed in, and the product detail none.
        prompts.shown.clear();
        const QString how = u"information|How to update supplier information"_s;
        QTest::keyClick(t.Principal, Qt::Key_A);
        QTest::keyClick(t.GenSalesEmail, Qt::Key_A);
        const QStringList contactBoxes
            = c.contactKeysExplain ? QStringList { how, how } : QStringList {};
        EXPECT_EQ(boxes(), contactBoxes);
        prompts.shown.clear();
        // The Main page's fields and the note explain in both.
        QTest::keyClick(t.Supplier, Qt::Key_A);
        QTest::keyClick(t.Note, Qt::Key_A);
        EXPECT_EQ(boxes(), (QStringList { how, how }));
        host->hide();
    }
}

TEST_F(SupplierTabsDetailTest, SuppIconsFollowTheirFieldsAndTheProductPageGetsTheGroup)
{
    struct Case
    {
        QByteArray contact, note, talkNow;
    } cases[] = {
        { "Pat", "", "" },
        { "", "Call first", "1" },
        { "", "", "" },
    };
    for (const Case &c : cases) {
        auto fields = supplierFields();
        fields[F::MyContact] = c.contact;
        fields[F::MyNote] = c.note;
        fields[F::TalkNow] = c.talkNow;
        // Set in every case, so that UpdatePic staying hidden below is not merely due to an empty
        // field.
        fields[F::BeingUpdated] = "1";
        show(fields);
        const auto pic = [this](const char *name) {
            return host->findChild<QWidget *>(QString::fromLatin1(name));
        };
        // isHidden() reads the widget's own flag rather than its visibility on screen, so this
        // works although the window is never shown. With contact "Pat" alone, this picture is not
        // hidden while the note and talk-now ones are.
        EXPECT_EQ(pic("SuppPersContactPic")->isHidden(), c.contact.isEmpty());
        EXPECT_EQ(pic("SuppPersNotePic")->isHidden(), c.note.isEmpty());
        EXPECT_EQ(pic("SuppTalkNowActive")->isHidden(), c.talkNow.isEmpty());
        // The supplier page has no "being updated" picture of its own here.
        EXPECT_TRUE(tabs().UpdatePic->isHidden());
    }
    // Group 3: both the supplier page's and the product page's picture show it.
    EXPECT_FALSE(tabs().PrefGroupIcon->isHidden());
    // Still the last record of the loop, which kept group 3 from supplierFields().
    EXPECT_FALSE(host->productPrefGroupIcon->isHidden());
    EXPECT_EQ(tabs().personalTabs()->PrefGroup->currentIndex(), 3);
    show(WithField(supplierFields(), F::MyPrefGroup, "0"));
    EXPECT_TRUE(tabs().PrefGroupIcon->isHidden());
    EXPECT_TRUE(host->productPrefGroupIcon->isHidden());
}

TEST_F(SupplierTabsDetailTest, PersonalPicturesGoThroughTheWindow)
{
    show(WithField(supplierFields(), F::MyContact, "Pat"));
    host->show();
    QTest::mouseClick(tabs().PersContactPic, Qt::LeftButton);
    EXPECT_EQ(host->calls, QStringList { u"showPersonalTab"_s });
    // The callback only logs, so the page must not have moved; a switch made by the tabs
    // themselves would show here.
    EXPECT_EQ(host->pager->currentWidget(), host->productPage);
}

TEST_F(SupplierTabsDetailTest, ACatalogWithoutEntriesSaysOnlyThatItIsMissing)
{
    peer.expectRequest(Command::CatalogIndex, Int32Bytes(4711))
        .sendReply(WireFrame::textPayload(""));
    connectToPeer();
    show(supplierFields());
    // Selecting the page is what sends the index request. The message is read right after, without
    // waiting, so the reply has to be handled before this call returns.
    host->pager->setCurrentWidget(tabs().CatIndexTab);
    EXPECT_EQ(tabs().catalogTab()->CatalogMsg->text(),
              u"This supplier has not provided a catalog."_s);
    EXPECT_FALSE(tabs().catalogTab()->CatalogMsg->isHidden());
    expectPeerDone();
}

// The product detail never lists a page's products: a double click asks for the page picture
// even with "ShowCatPageOnIndexClick" off.
TEST_F(SupplierTabsDetailTest, IndexDoubleClickOpensThePagePicture)
{
    peer.expectRequest(Command::CatalogIndex, Int32Bytes(4711))
        .sendReply(WireFrame::textPayload("  1  P001 Pens\t  2  P002 Mugs\t"));
    connectToPeer();
    show(supplierFields());
    host->pager->setCurrentWidget(tabs().CatIndexTab);
    SupplierCatalogTab *catalog = tabs().catalogTab();
    ASSERT_EQ(catalog->IndexList->count(), 2);
    EXPECT_TRUE(catalog->ListProdsBtn->isHidden());
    // Rows count from zero: row 1 is the second entry, so the page name below must be P002.
    EXPECT_TRUE(DoubleClickCatalogEntry(*catalog, 1));
    EXPECT_EQ(Sessions[1].Picture.kind, 'C');
    EXPECT_EQ(PictureBlockText(Sessions[1].Picture.pageName), QByteArray("P002"));
    expectPeerDone();
}

TEST_F(SupplierTabsDetailTest, EditingMySupplierInfoHoldsTheWindowButtonsAndCancelFetchesNothing)
{
    connectToPeer();
    show(supplierFields());
    // My Supplier Info has to be the current page before editing starts, or the attempt to leave
    // it below would test nothing.
    host->pager->setCurrentWidget(tabs().PersTab);
    tabs().EditPersBtnClick();
    ASSERT_TRUE(tabs().FEditing);
    EXPECT_EQ(host->buttonCalls, QList<bool> { false });
    // Leaving My Supplier Info for a product page is refused while editing.
    host->pager->setCurrentWidget(host->productPage);
    EXPECT_EQ(host->pager->currentWidget(), tabs().PersTab);
    EXPECT_EQ(boxes(), QStringList { u"information|Edit in Progress"_s });

    tabs().personalTabs()->PersContact->setText(u"Typed"_s);
    // Counted after typing and before cancelling, so that any request caused by the cancel changes
    // the number.
    const auto before = peer.received().size();
    tabs().CancelPersBtnClick();
    EXPECT_FALSE(tabs().FEditing);
    EXPECT_EQ(host->buttonCalls, (QList<bool> { false, true }));
    EXPECT_TRUE(host->calls.isEmpty());
    // The record has no MyContact, so dropping "Typed" brings back an empty field.
    EXPECT_EQ(tabs().personalTabs()->PersContact->text(), QString());
    peer.expectSilence(100);
    expectPeerDone();
    EXPECT_EQ(peer.received().size(), before);
}

// Saving hands the refetch to the window (the product and the supplier again) instead of
// fetching the supplier itself.
TEST_F(SupplierTabsDetailTest, SavingMySupplierInfoLeavesTheRefetchToTheWindow)
{
    show(supplierFields());
    // The same handler starts and ends an edit: this first call opens the fields, the second one
    // below saves them.
    tabs().EditPersBtnClick();
    tabs().personalTabs()->PersContact->setText(u"Robin"_s);
    // Taken after typing, so the expected request carries "Robin" together with whatever else the
    // page holds.
    const MySupplierInfo info = tabs().personalTabs()->mySupplierInfo();
    peer.expectRequest(Command::SaveMySupplierInfo, EncodeMySupplierInfo(info))
        .sendReply(QByteArray("OK\t\t"));
    connectToPeer();
    tabs().EditPersBtnClick();
    EXPECT_FALSE(tabs().FEditing);
    EXPECT_EQ(host->buttonCalls, (QList<bool> { false, true }));
    EXPECT_EQ(host->calls, QStringList { u"afterPersonalSave"_s });
    // Allows time for a stray fetch to arrive; the peer expects nothing beyond the save.
    peer.expectSilence(100);
    expectPeerDone();
}

// The rating history chart opens from the composite grade and the bar only in the supplier
// window; the link opens it in both.
TEST_F(SupplierTabsDetailTest, RatingChartOpeners)
{
    auto fields = supplierFields();
    fields[F::RatingReports] = "12";
    fields[F::CanBeRated] = "1";
    fields[F::CompositeGrade] = "B";
    struct Case
    {
        SupplierTabs::Variant variant;
        // A pointer to member, because each case builds a new window and the label exists only
        // then. It is applied to the current tabs() at the click.
        QLabel *SupplierTabs::*control;
        bool opens;
    } cases[] = {
        { SupplierTabs::Variant::ProductDetail, &SupplierTabs::CompositeRating, false },
        { SupplierTabs::Variant::ProductDetail, &SupplierTabs::RatingBar, false },
        { SupplierTabs::Variant::ProductDetail, &SupplierTabs::ChartLink, true },
        { SupplierTabs::Variant::SupplierWindow, &SupplierTabs::CompositeRating, true },
        { SupplierTabs::Variant::SupplierWindow, &SupplierTabs::RatingBar, true },
    };
    for (const Case &c : cases) {
        // Queued for all cases before connecting: three of the five open the chart, so three
        // requests are expected, in case order.
        if (c.opens)
            peer.expectRequest(Command::RatingHistory, Int32Bytes(4711))
                .sendReply(WireFrame::textPayload("2\t10\t20\tJan\tFeb\t"));
    }
    connectToPeer();
    for (const Case &c : cases) {
        host = std::make_unique<DetailHost>(c.variant);
        show(fields);
        host->show();
        bool opened = false;
        int waited = 0;
        // Closes the chart once it has its history (or after five seconds); a chart that should
        // not have opened is closed as well, so the case fails instead of hanging.
        QTimer poll;
        // A tick does nothing while no chart exists. Once there is one, waited grows only while
        // its message is still showing, and 500 ticks of 10 ms make the five seconds.
        QObject::connect(&poll, &QTimer::timeout, [&opened, &waited] {
            if (frmRateHist && (frmRateHist->Msg->isHidden() || ++waited > 500)) {
                opened = true;
                frmRateHist->CloseBtn->click();
            }
        });
        // Must run before the click, because the chart keeps control until it is closed and only
        // the timer can close it.
        poll.start(10);
        QTest::mouseClick(tabs().*c.control, Qt::LeftButton);
        poll.stop();
        EXPECT_EQ(opened, c.opens) << (tabs().*c.control)->objectName().toStdString();
        host->hide();
    }
    expectPeerDone();
}

// The product is shown again after the preference change even when the server refused it,
// once the failure has been told.
TEST_F(SupplierTabsDetailTest, NotPreferredLinkRedrawsTheProductAfterARefusal)
{
    show(supplierFields());
    // The length is given so that the closing zero byte is kept: four digits, a tab, the 1 and the
    // zero make 7. The one-byte reply needs its length for the same reason, as it would otherwise
    // be an empty array.
    peer.expectRequest(Command::SetSupplierProductsPreferred, QByteArray("4711\t1\0", 7))
        .sendReply(QByteArray("\x00", 1));
    connectToPeer();
    // Answers the "Are you sure?" question with yes; it must be queued before the link is
    // activated.
    prompts.questionAnswers << true;
    QStringList boxesAtRedraw;
    // Copies the boxes at the moment of the redraw. Comparing them only at the end would not show
    // whether the warning came before it.
    host->onPreferenceChange = [&] { boxesAtRedraw = boxes(); };
    QLabel *notPreferred = host->findChild<QLabel *>(u"Label158"_s);
    ASSERT_NE(notPreferred, nullptr);
    Q_EMIT notPreferred->linkActivated(u"#"_s);
    expectPeerDone();
    EXPECT_EQ(host->calls, QStringList { u"afterPreferenceChange"_s });
    EXPECT_EQ(boxesAtRedraw,
              (QStringList { u"question|Are you sure?"_s, u"warning|Error saving"_s }));
}

} // namespace
