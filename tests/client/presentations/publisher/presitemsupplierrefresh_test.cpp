// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "common/protocol/commands.h"
#include "common/protocol/recordid.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/wireframe.h"
#include "tests/client/catalog/samplerecords.h"
#include "tests/client/support/loggedinpeer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Has no web address, so the web link button must stay disabled while the e-mail one is enabled.
// The capitals in the e-mail address show that it is lowered on its way into the item.
QByteArray acmeRecord()
{
    return WireRecord(SupplierField::Count,
                      { { SupplierField::Number, u"50001"_s },
                        { SupplierField::CompanyName, u"Acme Promotions"_s },
                        { SupplierField::MailCity, u"Dayton"_s },
                        { SupplierField::Email, u"Sales@Acme.example"_s } });
}

// The item page over a connection to a scripted server, with the supplier tab's password
// check-point answering from quietAnswer and askAnswer.
class PresItemSupplierRefresh : public LoggedInPeerTest
{
protected:
    // The context is completed before the page is built from it, and the item has its automatic
    // update on before the page gets it.
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        context.prompts = &prompts;
        context.cm = &cm;
        // Logs each check before answering, so tests can tell both how often the page checked and
        // whether it did so quietly or by asking.
        context.featureCheck = [this](int bit, bool quiet) {
            checks << std::pair { bit, quiet };
            return quiet ? quietAnswer : askAnswer;
        };
        item.AutoUpdateSuppInfo = true;
        page = std::make_unique<PresItemPage>(context);
        page->setItem(&item);
    }
    // The page goes before the base class takes the connection down, since its context points at
    // objects outside the page.
    void TearDown() override
    {
        page.reset();
        LoggedInPeerTest::TearDown();
    }
    QLineEdit *edit(const QString &name) { return page->findChild<QLineEdit *>(name); }
    // Types key by key, so each digit is a change of its own: 50001 passes through 5, 50, 500 and
    // 5000, and none of these may reach the server.
    void typeNumber(const QString &text)
    {
        QLineEdit *field = edit(u"TAVOID"_s);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    QTabWidget *pager() { return page->findChild<QTabWidget *>(u"ProdPage"_s); }
    // Goes to the first tab beforehand, because selecting a tab that is already current gives no
    // change signal and the page would not notice.
    void showSupplierTab()
    {
        pager()->setCurrentIndex(0);
        pager()->setCurrentWidget(page->findChild<QWidget *>(u"SuppInfoTab"_s));
    }
    // Tells whether the tab is offered at all, not whether it is the current one.
    bool supplierTabVisible()
    {
        return pager()->isTabVisible(
            pager()->indexOf(page->findChild<QWidget *>(u"SuppInfoTab"_s)));
    }

    PublisherContext context;
    PresentationItem item;
    std::unique_ptr<PresItemPage> page;
    // Both grant by default; a test sets them to false to play a refused password.
    bool quietAnswer = true;
    bool askAnswer = true;
    // The bit and the quiet flag of each check, in call order.
    QList<std::pair<int, bool>> checks;
};

// Two replies are scripted: one for the typed number and one for the forced refresh. A third
// request would break the silence that follows them.
TEST_F(PresItemSupplierRefresh, AsksOnceForANumberUnlessForced)
{
    peer.expectRequest(Command::SupplierRecord, EncodeRecordId(50001))
        .sendReply(WireFrame::textPayload(acmeRecord()))
        .expectRequest(Command::SupplierRecord, EncodeRecordId(50001))
        .sendReply(WireFrame::textPayload(acmeRecord()))
        .expectSilence(200);
    connectToPeer();
    QSignalSpy changed(page.get(), &PresItemPage::changed);

    typeNumber(u"50001"_s); // "5", "50"...: below the first supplier, nothing asked
    EXPECT_EQ(item.CoName, "Acme Promotions");
    EXPECT_EQ(item.SuppEmail, "sales@acme.example");
    EXPECT_EQ(edit(u"CoName"_s)->text(), u"Acme Promotions"_s);
    EXPECT_EQ(edit(u"SuppCity"_s)->text(), u"Dayton"_s);
    // The page remembers which number its block belongs to; this is what lets the unforced refresh
    // below succeed without a request.
    EXPECT_EQ(page->shownSupplierNumber(), 50001);
    EXPECT_TRUE(page->findChild<QPushButton *>(u"SuppEmailLink"_s)->isEnabled());
    EXPECT_FALSE(page->findChild<QPushButton *>(u"SuppWebLink"_s)->isEnabled());
    EXPECT_TRUE(edit(u"CoName"_s)->isReadOnly());
    // At least one signal for each of the five digits typed; filling the block may add more.
    EXPECT_GE(changed.count(), 5);

    showSupplierTab(); // the same number: not asked again
    // Unforced, it returns true from what is already shown. Forced, it uses up the second scripted
    // reply.
    EXPECT_TRUE(page->RefreshSupplierInfo(false));
    EXPECT_TRUE(page->RefreshSupplierInfo(true));
    expectPeerDone();
    EXPECT_EQ(peer.received().size(), 2);
    // Granted quietly each time, so the page had no reason to go on to the asking form.
    EXPECT_TRUE(std::all_of(checks.begin(), checks.end(), [](const auto &check) {
        return check == std::pair { 32, true };
    }));
}

TEST_F(PresItemSupplierRefresh, ShowingTheTabRefreshesTheBlockOfANewNumber)
{
    peer.expectRequest(Command::SupplierRecord, EncodeRecordId(50001))
        .sendReply(WireFrame::textPayload(acmeRecord()));
    connectToPeer();
    // Set on the item directly, so no edit signal fires and the page learns of the number from
    // refresh().
    item.TAVOID = "50001"; // as an import leaves it
    page->refresh();
    EXPECT_EQ(item.CoName, "") << "showing the item asks nothing";
    showSupplierTab();
    EXPECT_EQ(item.CoName, "Acme Promotions");
    expectPeerDone();
}

TEST_F(PresItemSupplierRefresh, NumbersBelowTheFirstSupplierEmptyTheBlockWithoutAsking)
{
    // The server expects no request at all, so a lookup for one of these numbers would fail the
    // test.
    peer.expectSilence(300);
    connectToPeer();
    for (const QByteArray &number : { QByteArray("4999"), QByteArray("1001"), QByteArray("abc") }) {
        item.TAVOID = number;
        item.CoName = "Old Supplier";
        item.SuppCity = "Somewhere";
        // Pretends that another supplier is on show, so the 0 expected below must come from a
        // reset and not from the starting value. The old name and city are put back in each round
        // for the same reason.
        page->setShownSupplierNumber(50002);
        page->refresh();
        EXPECT_FALSE(page->RefreshSupplierInfo(false)) << number.constData();
        EXPECT_EQ(item.CoName, "") << number.constData();
        EXPECT_EQ(item.SuppCity, "");
        EXPECT_EQ(edit(u"CoName"_s)->text(), QString());
        EXPECT_EQ(page->shownSupplierNumber(), 0);
    }
    expectPeerDone();
    EXPECT_TRUE(peer.received().isEmpty());
}

TEST_F(PresItemSupplierRefresh, ANumberWithoutASupplierSaysSo)
{
    // An empty payload is the server's answer for an unknown number.
    peer.expectRequest(Command::SupplierRecord, EncodeRecordId(59999))
        .sendReply(WireFrame::textPayload(""));
    connectToPeer();
    item.TAVOID = "59999";
    item.SuppCity = "Somewhere";
    page->refresh();
    // Returns false although the server answered. The number is still remembered as 59999, unlike
    // a number below the first supplier, which leaves 0.
    EXPECT_FALSE(page->RefreshSupplierInfo(false));
    EXPECT_EQ(item.CoName, "*** No supplier exists for the specified TAVO ID ***");
    EXPECT_EQ(item.SuppCity, "");
    EXPECT_EQ(page->shownSupplierNumber(), 59999);
    expectPeerDone();
}

TEST_F(PresItemSupplierRefresh, WithoutAutomaticUpdateOnlyTheNumberChanges)
{
    peer.expectSilence(300);
    connectToPeer();
    // Changed on the item after setItem, so refresh() is needed before the name field becomes
    // editable.
    item.AutoUpdateSuppInfo = false;
    item.CoName = "Kept";
    page->refresh();
    EXPECT_FALSE(edit(u"CoName"_s)->isReadOnly());
    typeNumber(u"50001"_s);
    EXPECT_EQ(item.TAVOID, "50001");
    EXPECT_EQ(item.CoName, "Kept");
    expectPeerDone();
    // With the update off, not even the password check is made.
    EXPECT_TRUE(checks.isEmpty());

    // Turning the update on locks the block and asks at once.
    peer.expectRequest(Command::SupplierRecord, EncodeRecordId(50001))
        .sendReply(WireFrame::textPayload(acmeRecord()));
    // The reply was scripted after the first part had finished, so the request can only come from
    // this click.
    QTest::mouseClick(page->findChild<QCheckBox *>(u"AutoUpdateSuppInfo"_s), Qt::LeftButton);
    EXPECT_TRUE(item.AutoUpdateSuppInfo);
    EXPECT_TRUE(edit(u"CoName"_s)->isReadOnly());
    EXPECT_EQ(item.CoName, "Acme Promotions");
    expectPeerDone();
}

TEST_F(PresItemSupplierRefresh, APasswordRefusedHidesTheTab)
{
    peer.expectSilence(300);
    connectToPeer();
    item.TAVOID = "50001";
    item.CoName = "Kept";
    page->refresh();
    // Both forms refuse, so the forced refresh tries the quiet check, then asks, then gives up and
    // hides the tab.
    quietAnswer = false;
    askAnswer = false;
    EXPECT_FALSE(page->RefreshSupplierInfo(true));
    EXPECT_FALSE(supplierTabVisible());
    // Exactly two entries, quiet before asking: showing the item and refreshing the page made no
    // check of their own.
    EXPECT_EQ(checks, (QList<std::pair<int, bool>> { { 32, true }, { 32, false } }));
    EXPECT_EQ(item.CoName, "Kept");
    expectPeerDone();

    // Granted when asked: the tab comes back and the block is filled.
    peer.expectRequest(Command::SupplierRecord, EncodeRecordId(50001))
        .sendReply(WireFrame::textPayload(acmeRecord()));
    // The quiet answer stays false, so the grant must come from asking. The forced call must work
    // although the tab is hidden at this point.
    askAnswer = true;
    EXPECT_TRUE(page->RefreshSupplierInfo(true));
    EXPECT_TRUE(supplierTabVisible());
    EXPECT_EQ(item.CoName, "Acme Promotions");
    expectPeerDone();
}

TEST_F(PresItemSupplierRefresh, WithoutAConnectionTheBlockStays)
{
    // An ASSERT inside a helper leaves only the helper; the wrapper ends this test too if the
    // setup fails.
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    item.TAVOID = "50001";
    item.CoName = "Kept";
    page->refresh();
    EXPECT_FALSE(page->RefreshSupplierInfo(true));
    EXPECT_EQ(item.CoName, "Kept");
    // Still 0: a number that could not be looked up must not pass for one already shown, or a
    // later unforced refresh would not ask for it.
    EXPECT_EQ(page->shownSupplierNumber(), 0);
}

} // namespace
