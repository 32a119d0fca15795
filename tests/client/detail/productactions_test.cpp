// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productactions.h"

#include "client/detail/productdetailhooks.h"
#include "client/search/offers/frmoffers.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmsuppcorr.h"
#include "common/protocol/commands.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/specialscodec.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/wireframe.h"
#include "tests/client/detail/productsession.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/productrecordtext.h"
#include "tests/client/support/supplierwindowsession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Mug A-100, product 555 (product number 88, specials key 99) of supplier 4711.
QByteArray mugRecord()
{
    // The name is written with the Latin-1 byte \xe9, while the tests below compare against UTF-16
    // literals holding the same code point, so a wrong decoding of the record would show up as a
    // mismatch.
    return ProductRecordText({ { ProductField::Id, "555" },
                               { ProductField::ProductNumber, "88" },
                               { ProductField::SpecialsKey, "99" },
                               { ProductField::SupplierNumber, "4711" },
                               { ProductField::ItemNumber, "A-100" },
                               { ProductField::Name, "Mug \xe9t\xe9" },
                               { ProductField::Tpc, "ZX91" } });
}

// Runs step on the modal dialog the action opens, once ready() holds; a dialog still open
// after five seconds is closed so that a failing test cannot hang.
void onModalDialog(const std::function<bool()> &ready, const std::function<void()> &step)
{
    // The timer lives on the heap because this function returns before the dialog opens. Call it
    // before the blocking action: the ticks then arrive inside the dialog's own event loop.
    auto *poll = new QTimer;
    QElapsedTimer waited;
    waited.start();
    // Capturing by value keeps copies of both callbacks for the later ticks. Whatever those
    // callbacks hold by reference must still outlive the dialog.
    QObject::connect(poll, &QTimer::timeout, [=]() mutable {
        if (ready()) {
            // A direct delete would destroy the running lambda together with its timer, so
            // deletion is left to the event loop.
            poll->deleteLater();
            step();
        } else if (waited.elapsed() > 5000) {
            // ADD_FAILURE records the failure without leaving the function, so the modal widget
            // still gets closed and the blocked action can return to the test.
            poll->deleteLater();
            ADD_FAILURE() << "the dialog did not become ready";
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    poll->start(10);
}

// Fixture that puts one product and its supplier into session 1 and replaces two neighbour
// services with recorders, so a test can read what an action passed on from saves and added.
class ProductActionsTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        OpenProductSearchSession();
        Sessions[1].ResultKind = 'P';
        Sessions[1].ProductText = mugRecord();
        Sessions[1].SupplierText = SupplierRecordText(
            { { SupplierField::Number, "4711" }, { SupplierField::CompanyName, "Acme Mugs" } });
        // Both global tables are copied before anything is replaced. The recorders below capture
        // this, so they must not stay installed after the fixture is gone.
        savedNeighbours = neighbourServices();
        savedHooks = productDetailHooks();
        // Flattens each save into "type|count|items|file|folder" so that one string comparison
        // covers the whole call. Adding the mug to a presentation gives type 1, count 1, the item
        // line, an empty file and folder -1. The last reference parameter is left unwritten.
        neighbourServices().saveProjectCenterItem
            = [this](ProjectItemType type, int count, const QByteArray &items, const QString &file,
                     int folder, qint32 &) {
                  saves << QStringLiteral("%1|%2|%3|%4|%5")
                               .arg(int(type))
                               .arg(count)
                               .arg(QString::fromLatin1(items), file)
                               .arg(folder);
                  return saveSucceeds;
              };
        neighbourServices().addToPresentation = [this](const QByteArray &ids) {
            added << ids;
            return true;
        };
    }
    void TearDown() override
    {
        // Restores by assignment through the returned references, which also drops hooks that a
        // test body filled with lambdas over its own locals. The tab strip is reset because one
        // test registers a local object there.
        neighbourServices() = savedNeighbours;
        productDetailHooks() = savedHooks;
        SetSessionTabStrip(nullptr);
        LoggedInPeerTest::TearDown();
    }

    // Index 1 matches the session filled in SetUp, and window stands in for the detail window that
    // an action is started from.
    ProductActionContext context() { return { 1, &window }; }

    NeighbourServices savedNeighbours;
    ProductDetailHooks savedHooks;
    QWidget window;
    QStringList saves;
    QByteArrayList added;
    // Read at the time of the call, so a test can clear it after SetUp and make the following
    // saves fail.
    bool saveSucceeds = true;
};

// The box remembers the last answer: hidden after Yes every product goes in at once, hidden
// after No it only goes to the product clipboard.
TEST_F(ProductActionsTest, AddToPresentationFollowsTheHiddenAnswer)
{
    // One row gives the settings before the call, the answer queued for the box, and the expected
    // paste and settings afterwards. In answer the first flag is yes or no, the second asks to
    // hide the box from now on.
    struct Case
    {
        const char *name;
        bool hide, now;
        std::optional<Prompts::HideableResult> answer; // none: the box is not shown
        bool added;
        bool hideAfter, nowAfter;
    };
    // In the four asked rows now starts as the opposite of the answer, so nowAfter can match only
    // if the answer was really stored. The two hidden rows must leave both settings as they were.
    const Case cases[] = {
        { "asked, yes", false, false, Prompts::HideableResult { true, false }, true, false, true },
        { "asked, no", false, true, Prompts::HideableResult { false, false }, false, false, false },
        { "asked, yes for good", false, false, Prompts::HideableResult { true, true }, true, true,
          true },
        { "asked, no for good", false, true, Prompts::HideableResult { false, true }, false, true,
          false },
        { "hidden after no", true, false, std::nullopt, false, true, false },
        { "hidden after yes", true, true, std::nullopt, true, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the records of the previous row have to go before the
        // exact comparisons below.
        saves.clear();
        added.clear();
        prompts.shown.clear();
        Settings.HideAddToPresMsg = c.hide;
        Settings.AddToPresNow = c.now;
        // Queued just for rows that expect the box; an unused answer would stay in the queue and
        // be taken by a later row.
        if (c.answer)
            prompts.hideableAnswers.enqueue(*c.answer);

        AddProductToPresentation(context());
        // The save is expected in every row, whatever the answer: yes or no decides only whether
        // the id is also handed to addToPresentation.
        EXPECT_EQ(saves, QStringList { u"1|1|A-100 Mug \xe9t\xe9\t555\t||-1"_s });
        EXPECT_EQ(boxes(),
                  c.answer ? QStringList { u"hideable|Saved for Presentation Publisher"_s }
                           : QStringList());
        EXPECT_EQ(added, c.added ? QByteArrayList { "555\t" } : QByteArrayList());
        EXPECT_EQ(Settings.HideAddToPresMsg, c.hideAfter);
        EXPECT_EQ(Settings.AddToPresNow, c.nowAfter);
    }
}

// A product the Project Center could not take is not claimed to be on the product clipboard,
// and is not pasted either, whatever the settings say.
TEST_F(ProductActionsTest, AFailedSaveStopsAddToPresentation)
{
    saveSucceeds = false;
    for (const bool hide : { false, true }) {
        SCOPED_TRACE(hide);
        Settings.HideAddToPresMsg = hide;
        Settings.AddToPresNow = true;
        // A yes is ready in case the box did appear, so a wrong paste would be recorded in added.
        prompts.hideableAnswers.enqueue({ true, false });
        AddProductToPresentation(context());
        EXPECT_TRUE(prompts.shown.isEmpty());
        EXPECT_TRUE(added.isEmpty());
        EXPECT_EQ(Settings.HideAddToPresMsg, hide);
        EXPECT_TRUE(Settings.AddToPresNow);
    }
    // saves is not cleared between the rounds, so two entries show that the save was tried once
    // per round.
    EXPECT_EQ(saves.size(), 2);
}

// The item line is the same as for a presentation, but the folder passed is 0 instead of -1, and
// no box follows the save.
TEST_F(ProductActionsTest, SaveProductLetsTheUserChooseTheFolder)
{
    SaveProductToProjectCenter(context());
    EXPECT_EQ(saves, QStringList { u"1|1|A-100 Mug \xe9t\xe9\t555\t||0"_s });
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// A lookup that finds nothing frees the browser, a fresh one or the tab's earlier one, and
// leaves the tab without one.
TEST_F(ProductActionsTest, SpecialsNotFoundKeepNoBrowser)
{
    // The request carries supplier number, product number and specials key separated by tabs, not
    // the product id 555. It is expected twice, once per lookup below.
    const QByteArray lookup = WireFrame::textPayload("4711\t88\t99");
    peer.expectRequest(Command::SpecialList, lookup).sendReply(EncodeSpecialListReply({}));
    peer.expectRequest(Command::SpecialList, lookup).sendReply(EncodeSpecialListReply({}));
    connectToPeer();
    // Counts browser windows among all top-level widgets, hidden ones included, so one that was
    // merely hidden or dropped from the session would still be noticed.
    const auto browsers = [] {
        int count = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            count += qobject_cast<TfrmSpecial *>(w) != nullptr;
        return count;
    };

    ShowProductSpecials(context());
    EXPECT_EQ(boxes(), QStringList { u"warning|Special not found"_s });
    EXPECT_EQ(prompts.shown.value(0).text, u"This special could not be located right now."_s);
    EXPECT_TRUE(Sessions[1].SpecialsForm.isNull());
    EXPECT_EQ(browsers(), 0);

    // QPointer turns null when its object is destroyed, which tells a deleted browser from one
    // that was only detached from the session.
    QPointer<TfrmSpecial> earlier = new TfrmSpecial(1);
    Sessions[1].SpecialsForm = earlier.data();
    ShowProductSpecials(context());
    EXPECT_TRUE(earlier.isNull());
    EXPECT_TRUE(Sessions[1].SpecialsForm.isNull());
    EXPECT_EQ(prompts.shown.size(), 2);
    expectPeerDone();
}

TEST_F(ProductActionsTest, SpecialsFoundComeBackToTheDetailWindow)
{
    // Declared before the browser is created and still alive when it is deleted at the end of the
    // test.
    FakeTabStrip strip;
    SetSessionTabStrip(&strip);
    peer.expectRequest(Command::SpecialList, WireFrame::textPayload("4711\t88\t99"))
        .sendReply(EncodeSpecialListReply({ 901, 902 }));
    connectToPeer();

    ShowProductSpecials(context());
    auto *browser = qobject_cast<TfrmSpecial *>(Sessions[1].SpecialsForm.data());
    // Stops the test here if no browser was stored, since the checks below dereference it.
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(strip.activeSessionWindow(), browser);
    EXPECT_EQ(browser->BackForm.data(), &window);
    // Two ids in the reply, 901 and 902, give a count of 2.
    EXPECT_EQ(browser->SpecialCount, 2);
    EXPECT_EQ(browser->ScanMsg->text(),
              u"To view the actual special sheet for this special, click Picture."_s);
    EXPECT_TRUE(browser->SuppInfoBtn->isHidden());
    EXPECT_TRUE(prompts.shown.isEmpty());
    expectPeerDone();
    delete browser;
}

TEST_F(ProductActionsTest, SendUpdateNamesTheProduct)
{
    EXPECT_EQ(ProductUpdateSubject(mugRecord()), u"Item #A-100 Mug \xe9t\xe9 (TPC#ZX91)"_s);
    // With an empty record the fixed text remains and the missing fields become empty, which
    // leaves two spaces after the # sign.
    EXPECT_EQ(ProductUpdateSubject(QByteArray()), u"Item #  (TPC#)"_s);

    QString subject, supplier;
    // Has to be set up first, because SendProductUpdate returns only after the dialog is closed.
    // The texts are copied to locals inside the step, as frmSuppCorr is null again by the time
    // they are checked.
    onModalDialog([] { return frmSuppCorr != nullptr; },
                  [&] {
                      subject = frmSuppCorr->Subject->text();
                      supplier = frmSuppCorr->SuppNameLbl->text();
                      frmSuppCorr->reject();
                  });
    SendProductUpdate(context());
    EXPECT_EQ(subject, u"Item #A-100 Mug \xe9t\xe9 (TPC#ZX91)"_s);
    EXPECT_EQ(supplier, u"Acme Mugs (TAVO #4711)"_s);
    EXPECT_EQ(frmSuppCorr, nullptr);
}

// Orders and instant messaging come later: until their hooks are filled the user is told so.
TEST_F(ProductActionsTest, RequestAndTalkGoThroughTheirHooks)
{
    OpenProductRequest(context());
    TalkToProductSupplier(context());
    EXPECT_EQ(boxes(),
              (QStringList { u"information|Requests and orders"_s, u"information|Talk Now"_s }));
    EXPECT_EQ(prompts.shown.value(0).text, u"Requests and orders is not available yet."_s);

    // The optional stays empty until the hook runs, so a call that never came differs from one
    // with default values.
    std::optional<ProductRequestItem> item;
    qint32 called = 0;
    neighbourServices().openRequestForm = [&](const ProductRequestItem &i) { item = i; };
    neighbourServices().talkToSupplier = [&](qint32 supplier) { called = supplier; };
    OpenProductRequest(context());
    TalkToProductSupplier(context());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->supplierId, 4711);
    EXPECT_EQ(item->productNumber, 88);
    EXPECT_EQ(item->quantity, 1);
    EXPECT_EQ(item->itemNumber, u"A-100"_s);
    EXPECT_EQ(item->description, u"Mug \xe9t\xe9"_s);
    // The record holds no colour field, and both colours are expected as "Random".
    EXPECT_EQ(item->color, u"Random"_s);
    EXPECT_EQ(item->imprintColor, u"Random"_s);
    EXPECT_EQ(called, 4711);
    // Still the two boxes from the first round: with the hooks filled, neither action shows a
    // message.
    EXPECT_EQ(prompts.shown.size(), 2);
}

// Without a match list (a single product's tab) the tag byte still follows the check box.
TEST_F(ProductActionsTest, TagFlipsTheCurrentProduct)
{
    SessionRec &rec = Sessions[1];
    // Positions count from 1, so three results need four slots. CurrentResult 2 is a position in
    // ResultOrder, and ResultOrder[2] is 1, so Results[1] must be tagged. Using the position
    // directly would hit Results[2].
    rec.Results.resize(4);
    rec.ResultOrder = { 0, 3, 1, 2 };
    rec.ResultCount = rec.ShownCount = 3;
    rec.CurrentResult = 2;

    ToggleProductTag(context());
    EXPECT_EQ(rec.Results[1].Tagged, 1);
    // TagCount has to move together with the tag byte, up to 1 here and back to 0 after the second
    // toggle.
    EXPECT_EQ(rec.TagCount, 1);
    ToggleProductTag(context());
    EXPECT_EQ(rec.Results[1].Tagged, 0);
    EXPECT_EQ(rec.TagCount, 0);
}

} // namespace
