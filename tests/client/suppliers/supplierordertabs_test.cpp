// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierordertabs.h"

#include "client/base/folders.h"
#include "client/services/orderrecords.h"
#include "client/services/persidutils.h"
#include "client/session/neighbourservices.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmsuppinf.h"
#include "client/suppliers/supplierinfohooks.h"
#include "common/protocol/commands.h"
#include "common/protocol/orderrecordscodec.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/wireframe.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/supplierwindowsession.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/testdata.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;
namespace F = SupplierField;

namespace {

QDate today()
{
    return QDate::currentDate();
}

// The default range, the last thirty days up to today, is the one a tab is expected to send while
// its date fields are untouched. The braces take the dates first and the supplier third, the
// reverse of the parameter order here.
QByteArray trackRequest(int supplier, const QByteArray &customerNumber,
                        const QDate &start = today().addDays(-30), const QDate &end = today())
{
    return EncodeOrderTrackListRequest({ start, end, supplier, customerNumber });
}

// Has no date parameters, so it only matches while the history page still stands on its starting
// range. A test that moves those dates must build its own request.
QByteArray historyRequest(int supplier)
{
    return EncodeRequestHistoryRequest({ today().addDays(-30), today(), supplier });
}

// Request 501 arrives ticked, 502 not.
QByteArray historyReply()
{
    // The two rows differ in their tick, so tests can untick 501 and tick 502 and cover both
    // directions of a change.
    return EncodeRequestHistoryReply(
        { { 501, true, "12/1/2026 9:00 AM", "E", "E", "a@b.c", "12/1/2026 9:05 AM", "4711",
            "Acme" },
          { 502, false, "12/2/2026 9:00 AM", "W", "F", "555", "", "4711", "Acme" } });
}

QByteArray mark(int id, bool received)
{
    // Encodes with the shared codec. One test spells the same payload out as "502\t1", which pins
    // the format independently of this helper.
    return EncodeReceivedMark({ id, received });
}

// Looks a row up by the record id stored on column 0 rather than by position, since positions
// change with the sort column. Returns null when no row has the id, so callers that dereference
// the result need a list that is already filled.
QTreeWidgetItem *rowOf(QTreeWidget *list, int id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->data(0, RecordIdRole).toInt() == id)
            return list->topLevelItem(i);
    return nullptr;
}

// The lengths are given explicitly because a QByteArray built from "\x00" alone would stop at the
// terminator and come out empty instead of holding one zero byte.
const QByteArray kOk("\x01", 1);
const QByteArray kRefused("\x00", 1);

} // namespace

class OrderTabsTest : public LoggedInPeerTest
{
protected:
    // Which of the tracking page's controls show: list, date panel, hint, no-customer-number
    // message, not-uploaded message, request button.
    static QString shown(const SupplierOrderTrackTab &tab)
    {
        // Gives one character per control, x for shown and - for hidden, in the fixed order of the
        // list below. isHidden is asked instead of isVisible because these tabs are never put on
        // screen: isVisible would be false for all of them, while isHidden tells only whether the
        // control itself was hidden.
        QString out;
        for (const QWidget *w : std::initializer_list<const QWidget *> {
                 tab.OrderTrackList, tab.OrderTrackDatePanel, tab.OrderTrackLbl,
                 tab.OrderTrackNoCustNumMsg, tab.OrderTrackNoInfoMsg, tab.OrderTrackRequestAdd })
            out += w->isHidden() ? u'-' : u'x';
        return out;
    }
};

TEST_F(OrderTabsTest, TrackingShowsTheListOrSaysWhyNot)
{
    SupplierOrderTrackTab tab;
    // Before the first load nothing shows, neither the list nor a message.
    EXPECT_EQ(shown(tab), u"------"_s);
    const struct
    {
        QByteArray customerNumber;
        QByteArray count;
        const char *shown;
    } cases[] = {
        { "", "0", "---x--" },
        // A customer number and an empty answer: the empty list with its dates.
        { "C-77", "0", "xxx---" },
        { "", "-1", "---xxx" },
        { "C-77", "-1", "----xx" },
        { "C-77", "2", "xxx---" },
    };
    connectToPeer();
    // One tab runs through all cases, so each case also checks that the look left by the one
    // before is cleared. For example, "C-77" with 0 shows list, dates and hint (xxx---), and the
    // next case, no number with -1, must hide all three and show both messages and the button
    // (---xxx).
    for (const auto &c : cases) {
        peer.expectRequest(Command::OrderTrackList, trackRequest(4711, c.customerNumber))
            .sendReply(WireFrame::textPayload(QByteArray(c.count + '\t')));
        tab.load(4711, QString::fromLatin1(c.customerNumber));
        expectPeerDone();
        EXPECT_EQ(shown(tab), QString::fromLatin1(c.shown))
            << c.customerNumber.constData() << " / " << c.count.constData();
    }

    // Go asks again with the dates as they now are and changes nothing of the look.
    tab.OrderTrackStartDate->setDate(QDate(2026, 1, 2));
    tab.OrderTrackEndDate->setDate(QDate(2026, 3, 4));
    // On a load, -1 for C-77 gave ----xx. Here the same answer must leave xxx--- from the last
    // case standing, which is what tells Go apart from a load. The request must also still carry
    // the supplier and customer number of that load.
    peer.expectRequest(Command::OrderTrackList,
                       trackRequest(4711, "C-77", QDate(2026, 1, 2), QDate(2026, 3, 4)))
        .sendReply(WireFrame::textPayload("-1\t"));
    tab.OrderTrackGoBtn->click();
    expectPeerDone();
    EXPECT_EQ(shown(tab), u"xxx---"_s);
}

TEST_F(OrderTabsTest, WithoutAConnectionTheTrackingRequestIsOffered)
{
    // A fatal failure inside a helper only leaves the helper, so the macro is needed to end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    SupplierOrderTrackTab tab;
    tab.load(4711, u"C-77"_s);
    // The same look as an answer of -1 for a supplier with a customer number: a failed connection
    // is shown like tracking that was not uploaded.
    EXPECT_EQ(shown(tab), u"----xx"_s);
}

TEST_F(OrderTabsTest, AskingForTrackingSaysWhetherItWasNoted)
{
    // The whole conversation is scripted before connecting, and the peer takes the requests in
    // this order. The two clicks send the same payload and differ only in the answer, so the
    // button must still work after a success.
    peer.expectRequest(Command::OrderTrackList, trackRequest(4711, ""))
        .sendReply(WireFrame::textPayload("-1\t"))
        .expectRequest(Command::RequestOrderTracking, WireFrame::textPayload("4711"))
        .sendReply(kOk)
        .expectRequest(Command::RequestOrderTracking, WireFrame::textPayload("4711"))
        .sendReply(kRefused);
    connectToPeer();
    SupplierOrderTrackTab tab;
    tab.load(4711, QString());
    tab.OrderTrackRequestAdd->click();
    tab.OrderTrackRequestAdd->click();
    expectPeerDone();
    EXPECT_EQ(boxes(),
              (QStringList { u"information|Request noted"_s,
                             u"warning|Request could not be recorded"_s }));
}

TEST_F(OrderTabsTest, HistoryTicksSendOnlyRealChanges)
{
    // Filling sends no mark even for the ticked row: the first mark the peer sees is the tick.
    peer.expectRequest(Command::RequestHistory, historyRequest(4711))
        .sendReply(historyReply())
        .expectRequest(Command::MarkRequestReceived, WireFrame::textPayload("502\t1"))
        .sendReply(kOk)
        .expectRequest(Command::MarkRequestReceived, mark(501, false))
        .sendReply(kOk)
        .expectSilence(300);
    connectToPeer();
    SupplierRequestHistTab tab;
    tab.load(4711);
    ASSERT_EQ(tab.RequestList->topLevelItemCount(), 2);
    QTreeWidgetItem *sent = rowOf(tab.RequestList, 501), *pending = rowOf(tab.RequestList, 502);
    // rowOf gives null for a missing id; stopping here keeps the steps below from dereferencing
    // it.
    ASSERT_TRUE(sent && pending);

    // A change of selection or of a text is no change of the tick.
    tab.RequestList->setCurrentItem(pending);
    tab.RequestList->setCurrentItem(sent);
    // QTreeWidget emits the same itemChanged signal for a new text as for a new tick, so the
    // signal alone does not prove that the tick changed.
    pending->setText(4, u"556"_s);
    // These two changes must stay in the order of the script: first the mark for 502, then the one
    // for 501.
    pending->setCheckState(0, Qt::Checked);
    sent->setCheckState(0, Qt::Unchecked);
    expectPeerDone();
    EXPECT_EQ(pending->checkState(0), Qt::Checked);
    EXPECT_EQ(sent->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(OrderTabsTest, ATickTheServerRefusesOrCannotHearIsUndone)
{
    peer.expectRequest(Command::RequestHistory, historyRequest(4711))
        .sendReply(historyReply())
        .expectRequest(Command::MarkRequestReceived, mark(502, true))
        .sendReply(kRefused)
        .expectSilence(300);
    connectToPeer();
    SupplierRequestHistTab tab;
    tab.load(4711);
    QTreeWidgetItem *pending = rowOf(tab.RequestList, 502);
    ASSERT_TRUE(pending);
    // Setting the tick back is itself a change of the item. If it were sent, the peer would see a
    // second mark during the silence that ends the script.
    pending->setCheckState(0, Qt::Checked);
    expectPeerDone();
    // Undone, and the undoing sent nothing.
    EXPECT_EQ(pending->checkState(0), Qt::Unchecked);
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not save change"_s });

    // Emptied so that the checks on the last prompt below can't be met by the warning from the
    // refused tick.
    prompts.shown.clear();
    cm.Disconnect();
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    // This half goes the other way: 501 starts ticked, is unticked and must return to ticked, so
    // undoing means restoring the former state and not just clearing the tick.
    QTreeWidgetItem *sent = rowOf(tab.RequestList, 501);
    sent->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(sent->checkState(0), Qt::Checked);
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.last().caption, u"Could not save change"_s);
    EXPECT_EQ(prompts.shown.last().text,
              u"Your change could not be saved because a connection could not be made."_s);
}

TEST_F(OrderTabsTest, DoubleClickedRequestsOpenTheirCopy)
{
    QTemporaryDir dir;
    // Set before the copy is requested, because the PDF is expected to be written below this
    // folder.
    SessionTempDir = dir.path();
    FakeDesktopShell shell;
    peer.expectRequest(Command::RequestHistory, historyRequest(4711))
        .sendReply(historyReply())
        .expectRequest(Command::RequestCopyPdf, Int32Bytes(502))
        .sendReply(QByteArray("%PDF") + QByteArray(8, '\0'));
    connectToPeer();
    SupplierRequestHistTab tab;
    tab.load(4711);
    tab.RequestListDblClick(); // nothing selected: nothing asked
    tab.RequestList->setCurrentItem(rowOf(tab.RequestList, 502));
    tab.RequestListDblClick();
    expectPeerDone();
    // Exactly one file also shows that the call without a selection opened nothing.
    ASSERT_EQ(shell.files.size(), 1);
    EXPECT_EQ(shell.files[0].path, dir.path() + u"/RequestHist.pdf"_s);
}

// --- In the supplier information window -------------------------------------------------------

class OrderTabsWindowTest : public OrderTabsTest
{
protected:
    // The order matters: the settings and session 1 must be in place before the window for that
    // session is built, and the two pages can only be looked up in the finished window. The
    // personal ID file lies in the temporary folder, so IDs saved by a test stay out of any other
    // file. If an assertion fails here, the test body is skipped but TearDown still runs.
    void SetUp() override
    {
        OrderTabsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        Settings.PersonalIDPath = dir.path() + u"/personal.dat"_s;
        Settings.PersIDEnterFromDetail = false;
        OpenSupplierInfoSession(&tabs);
        window = std::make_unique<TfrmSuppInf>(1);
        tracking = window->findChild<SupplierOrderTrackTab *>();
        history = window->findChild<SupplierRequestHistTab *>();
        ASSERT_TRUE(tracking && history);
        ASSERT_NO_FATAL_FAILURE(connectToPeer());
    }
    // The window goes first, while the tab strip it was opened with is still registered. Resetting
    // the neighbour services drops hooks that captured local variables of the finished test by
    // reference.
    void TearDown() override
    {
        window.reset();
        SetSessionTabStrip(nullptr);
        neighbourServices() = NeighbourServices {};
        OrderTabsTest::TearDown();
    }
    // Puts the record straight into session 1 and has the window display it, so no supplier
    // request reaches the peer.
    void show(const QByteArray &number, const QByteArray &customerNumber = {})
    {
        Sessions[1].SupplierText = SupplierRecordText(
            { { F::Number, number }, { F::MyCustomerNumber, customerNumber } });
        window->ShowSupplier(nullptr, 0, false, false);
    }
    // The outer page is switched first, so that PersTab is already current when the sub-tab
    // becomes current and loads.
    void openPage(QWidget *page)
    {
        window->PageControl1->setCurrentWidget(window->tabs()->PersTab);
        window->tabs()->PageControl2->setCurrentWidget(page);
    }
    // Needs supplier 4711 to be shown already. The answer is scripted before the page opens, since
    // opening is what sends the request; on return rows 501 and 502 are in the list.
    void openHistory()
    {
        peer.expectRequest(Command::RequestHistory, historyRequest(4711)).sendReply(historyReply());
        openPage(window->tabs()->RequestHistTab);
        expectPeerDone();
    }

    QTemporaryDir dir;
    FakeTabStrip tabs;
    std::unique_ptr<TfrmSuppInf> window;
    // Both pages belong to the window and must not be used after it is reset.
    SupplierOrderTrackTab *tracking = nullptr;
    SupplierRequestHistTab *history = nullptr;
};

TEST_F(OrderTabsWindowTest, EachSupplierShownStartsFromTheLastThirtyDays)
{
    show("4711");
    tracking->OrderTrackStartDate->setDate(QDate(2020, 1, 1));
    history->RequestHistStopDate->setDate(QDate(2020, 1, 1));
    tracking->OrderTrackListColumnClick(3);
    history->RequestListColumnClick(6);
    // Shows that the click really moved the sorting to column 6, so that finding column 1 after
    // the next supplier proves a reset.
    EXPECT_EQ(history->RequestList->sortColumn(), 6);
    show("4712");
    EXPECT_EQ(tracking->OrderTrackStartDate->date(), today().addDays(-30));
    EXPECT_EQ(tracking->OrderTrackEndDate->date(), today());
    EXPECT_EQ(history->RequestHistStartDate->date(), today().addDays(-30));
    EXPECT_EQ(history->RequestHistStopDate->date(), today());
    EXPECT_EQ(tracking->FOrderTrackSortCol, 1);
    EXPECT_EQ(history->FRequestSortCol, 1);
    EXPECT_EQ(history->RequestList->sortColumn(), 1);
    EXPECT_EQ(window->tabs()->PageControl2->currentWidget(), window->tabs()->PersInfoTab);
}

// The pages load when they become the current sub-tab, for the shown supplier under the
// customer number of its record; a double-clicked order goes to the detail hook.
TEST_F(OrderTabsWindowTest, PagesLoadWhenOpenedAndOrdersOpenTheirDetail)
{
    show("4711", "C-77");
    peer.expectRequest(Command::OrderTrackList, trackRequest(4711, "C-77"))
        .sendReply(EncodeOrderTrackListReply(
            { 1, { { 71, {}, {}, "SO-1", "PO-1", "Shipped", "12/1/2026" } } }, false));
    openPage(window->tabs()->OrderTrackTab);
    expectPeerDone();
    ASSERT_EQ(tracking->OrderTrackList->topLevelItemCount(), 1);
    EXPECT_FALSE(tracking->OrderTrackList->isHidden());

    QTreeWidgetItem *order = tracking->OrderTrackList->topLevelItem(0);
    // A real double click makes the row current before the signal arrives; emitting the signal by
    // hand does not.
    tracking->OrderTrackList->setCurrentItem(order);
    Q_EMIT tracking->OrderTrackList->itemDoubleClicked(order, 0);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, u"The order tracking detail is not available yet."_s);

    QList<qint32> opened;
    // The hook's result decides where the window goes: false leaves PersTab current, true further
    // down leads to BasicTab. The recorded 71 is the id from the reply's only row.
    neighbourServices().showOrderTrackDetail = [&](qint32 id) {
        opened << id;
        return false;
    };
    Q_EMIT tracking->OrderTrackList->itemDoubleClicked(order, 0);
    EXPECT_EQ(opened, QList<qint32> { 71 });
    EXPECT_EQ(window->PageControl1->currentWidget(), window->tabs()->PersTab);

    // The detail's supplier label asks the window for its main page.
    neighbourServices().showOrderTrackDetail = [&](qint32 id) {
        opened << id;
        return true;
    };
    Q_EMIT tracking->OrderTrackList->itemDoubleClicked(order, 0);
    EXPECT_EQ(window->PageControl1->currentWidget(), window->tabs()->BasicTab);

    // Leaving for another sub-tab and coming back asks again.
    openHistory();
    // openHistory brought PersTab back while OrderTrackTab was still its sub-tab, yet scripted
    // only a history request, so that step alone must not ask for tracking. The empty answer here
    // must also remove the row listed earlier.
    peer.expectRequest(Command::OrderTrackList, trackRequest(4711, "C-77"))
        .sendReply(WireFrame::textPayload("0\t"));
    window->tabs()->PageControl2->setCurrentWidget(window->tabs()->OrderTrackTab);
    expectPeerDone();
    EXPECT_EQ(tracking->OrderTrackList->topLevelItemCount(), 0);
}

// Another supplier shown while an order page is open (the rating, the match list's Next)
// lists that supplier's orders, not the previous one's.
TEST_F(OrderTabsWindowTest, AnotherSupplierOnAnOpenOrderPageIsLoadedAgain)
{
    show("4711");
    openHistory();
    // Unlike show, LoadSupplier fetches the record from the server. The history request for 4712
    // must follow without any page being switched, and its empty answer must clear rows 501 and
    // 502.
    peer.expectRequest(Command::SupplierRecord, Int32Bytes(4712))
        .sendReply(SupplierRecordText({ { F::Number, "4712" } }))
        .expectRequest(Command::RequestHistory, historyRequest(4712))
        .sendReply(EncodeRequestHistoryReply({}));
    EXPECT_TRUE(window->LoadSupplier(4712, true));
    expectPeerDone();
    EXPECT_EQ(history->RequestList->topLevelItemCount(), 0);
}

// From the moment the window is asked to close its ticks send nothing; a close refused
// because the personal ID could not be saved leaves the window open, and its ticks are sent
// again.
TEST_F(OrderTabsWindowTest, ARefusedCloseSendsTicksAgain)
{
    // Stores X1 under supplier 777, so that entering it for 4711 below is a conflict. The leading
    // space typed there does not make it a different ID.
    ASSERT_TRUE(SaveSupplierPersonalId(u"777"_s, u"X1"_s));
    Settings.PersIDEnterFromDetail = true;
    show("4711");
    openHistory();
    // The other supplier's ID, and the user does not move it: the close is refused.
    window->tabs()->PersID->setText(u" X1"_s);
    EXPECT_FALSE(window->FormCloseQuery());
    EXPECT_FALSE(history->FSuppressRequestChange());

    // Checks by an actual tick, beyond the flag, that marks reach the server again.
    peer.expectRequest(Command::MarkRequestReceived, mark(502, true)).sendReply(kOk);
    rowOf(history->RequestList, 502)->setCheckState(0, Qt::Checked);
    expectPeerDone();
}

TEST_F(OrderTabsWindowTest, TicksWhileClosingSendNothingUntilTheWindowIsShownAgain)
{
    show("4711");
    openHistory();
    // SetUp left PersIDEnterFromDetail off, so no personal ID stands in the way and the close is
    // accepted.
    EXPECT_TRUE(window->FormCloseQuery());
    EXPECT_TRUE(history->FSuppressRequestChange());
    peer.expectSilence(300);
    rowOf(history->RequestList, 502)->setCheckState(0, Qt::Checked);
    expectPeerDone();
    // A suppressed tick is not treated as a failed one: no warning appears.
    EXPECT_TRUE(boxes().isEmpty());

    // The tab's window is kept: shown again, its ticks count again.
    window->show();
    EXPECT_FALSE(history->FSuppressRequestChange());
    // Only the new change to 501 is expected. The tick set on 502 while closing is not sent later.
    peer.expectRequest(Command::MarkRequestReceived, mark(501, false)).sendReply(kOk);
    rowOf(history->RequestList, 501)->setCheckState(0, Qt::Unchecked);
    expectPeerDone();
}
