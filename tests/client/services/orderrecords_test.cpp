// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/orderrecords.h"

#include "client/base/folders.h"
#include "common/protocol/commands.h"
#include "common/protocol/orderrecordscodec.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/testdata.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks how request history and supplier orders are requested, sorted and shown, and how the PDF
// copy of a request is saved and then opened or printed. The first tests exercise the cell
// comparison and the sort alone. The others script a peer with the request bytes it should see and
// the reply it gives, call the function under test, and read back the list widget or the saved
// file. Row order is checked through the record ids stored on column 0.
const QDate kStart(2026, 11, 14);
// The request carries these dates with two-digit years, so the range appears as 11/14/26 and
// 12/14/26 in the payloads spelled out below.
const QDate kEnd(2026, 12, 14);

QStringList rowTexts(const QTreeWidgetItem *row)
{
    QStringList texts;
    for (int c = 0; c < row->columnCount(); ++c)
        texts << row->text(c);
    return texts;
}

// Reads the rows from top to bottom, so the result shows the current sort order and not the order
// of insertion.
QList<int> ids(const QTreeWidget &list)
{
    QList<int> out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << list.topLevelItem(i)->data(0, RecordIdRole).toInt();
    return out;
}

// The sort column is set while the list is still empty, so a fill has to deliver its rows in that
// order by itself. The caller owns the list.
QTreeWidget *requestList()
{
    auto *list = new QTreeWidget;
    list->setColumnCount(8);
    SortRecordList(list, 1);
    return list;
}

// Takes 4 columns for one supplier's orders and 6 for all suppliers, where the supplier's number
// and name come first.
QTreeWidget *orderList(int columns)
{
    auto *list = new QTreeWidget;
    list->setColumnCount(columns);
    SortRecordList(list, 1);
    return list;
}

// A file reply: the bytes and an 8-byte file time.
QByteArray fileReply(const QByteArray &bytes)
{
    // These eight bytes must not reach the saved copy: the download test compares the file with
    // the PDF bytes alone.
    return bytes + QByteArray(8, '\0');
}

} // namespace

TEST(OrderRecordCompare, EachColumnByItsKind)
{
    using K = RecordListKind;
    // The pairs are chosen so that the wrong kind of comparison gives another sign. As text "9"
    // sorts after "10", but column 6 compares integers and puts it first; "a-10" against "A-9"
    // stays a text comparison without regard to case, so '1' before '9' decides.
    const struct
    {
        K kind;
        int column;
        const char *a, *b;
        int sign;
    } cases[] = {
        // Dates as date-times, not as texts; an unreadable one counts as now.
        { K::RequestHistory, 1, "2/1/2026 9:00 AM", "10/1/2025 9:00 AM", 1 },
        { K::RequestHistory, 1, "12/1/26 8:00 AM", "12/1/26 8:00 PM", -1 },
        { K::RequestHistory, 5, "1/2/20", "soon", -1 },
        { K::RequestHistory, 6, "9", "10", -1 },
        { K::RequestHistory, 6, "abc", "1", -1 },
        { K::RequestHistory, 2, "faxed", "Emailed", 1 },
        { K::RequestHistory, 7, "acme", "ACME", 0 },
        { K::RequestHistory, 0, "", "", 0 },
        { K::SupplierOrders, 0, "a-10", "A-9", -1 },
        { K::SupplierOrders, 1, "po 7", "PO 7", 0 },
        { K::SupplierOrders, 2, "Shipped", "billed", 1 },
        { K::SupplierOrders, 3, "12/2/2026 1:00 PM", "12/10/2026 1:00 PM", -1 },
        { K::AllOrders, 0, "9", "10", -1 },
        { K::AllOrders, 1, "beta", "Alpha", 1 },
        { K::AllOrders, 5, "12/2/2026", "12/10/2026", -1 },
    };
    for (const auto &c : cases) {
        const int got = CompareRecordCells(c.kind, c.column, QString::fromLatin1(c.a),
                                           QString::fromLatin1(c.b));
        // Only the sign of the result is checked, since a comparison may return any positive or
        // negative number.
        EXPECT_EQ((got > 0) - (got < 0), c.sign)
            << int(c.kind) << " column " << c.column << ": " << c.a << " / " << c.b;
    }
}

TEST(OrderRecordCompare, SortingIsAscendingOnlyAndStable)
{
    QTreeWidget list;
    list.setColumnCount(8);
    const char *stamps[] = { "12/10/2026 1:00 PM", "12/2/2026 1:00 PM", "12/2/2026 9:00 AM" };
    const char *supplierIds[] = { "20", "100", "30" };
    for (int i = 0; i < 3; ++i) {
        auto *row = new RecordListItem(RecordListKind::RequestHistory, &list);
        row->setData(0, RecordIdRole, i + 1);
        // Only id 2 is checked, so a sort of column 0 that looked at the boxes would have a reason
        // to move it.
        row->setCheckState(0, i == 1 ? Qt::Checked : Qt::Unchecked);
        row->setText(1, QString::fromLatin1(stamps[i]));
        row->setText(6, QString::fromLatin1(supplierIds[i]));
    }
    SortRecordList(&list, 1);
    // Id 3 is 9:00 AM on 12/2, id 2 is 1:00 PM the same day and id 1 is 12/10; as texts "12/10"
    // would have come first.
    EXPECT_EQ(ids(list), (QList<int> { 3, 2, 1 }));
    // A second click on the same column keeps the order: there is no descending sort.
    SortRecordList(&list, 1);
    EXPECT_EQ(ids(list), (QList<int> { 3, 2, 1 }));
    SortRecordList(&list, 6);
    // Supplier ids 20, 30 and 100 in integer order; as texts "100" would lead.
    EXPECT_EQ(ids(list), (QList<int> { 1, 3, 2 }));
    // "Recd": the rows all compare equal, whatever their boxes, and stay as they were.
    SortRecordList(&list, 0);
    EXPECT_EQ(ids(list), (QList<int> { 1, 3, 2 }));
    // The list still records the chosen column, although no row moved.
    EXPECT_EQ(list.sortColumn(), 0);
}

class OrderRecordsTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Request copies are saved in this folder, so each test writes into its own temporary
        // directory.
        SessionTempDir = dir.path();
    }
    QString copyPath() const { return dir.path() + u"/RequestHist.pdf"_s; }

    QTemporaryDir dir;
    FakeDesktopShell shell;
};

TEST_F(OrderRecordsTest, RequestHistorySendsTheRangeAndFillsSortedRows)
{
    // Sent newest first, so the ascending date sort has to swap them. The code letters become
    // words, as "F" becomes "Faxed" in one column and "Fax" in the next, and a letter without a
    // word, like "Q", is shown as "Unknown (Q)".
    QList<RequestHistoryRow> rows {
        { 501, true, "12/3/2026 10:15 AM", "F", "F", "555-0100", "12/3/2026 10:20 AM", "4711",
          "Acme" },
        { 502, false, "11/20/2026 9:00 AM", "Q", "L", "Counter", "", "4711", "Acme" },
    };
    peer.expectRequest(Command::RequestHistory,
                       WireFrame::textPayload("11/14/26\t12/14/26\t4711\t"))
        .sendReply(EncodeRequestHistoryReply(rows));
    connectToPeer();
    std::unique_ptr<QTreeWidget> list(requestList());
    // A successful fill replaces the contents, so this row must be gone from the ids checked
    // below.
    new QTreeWidgetItem(list.get(), { u"stale"_s });

    ASSERT_TRUE(FillRequestHistList(list.get(), 4711, kStart, kEnd));
    expectPeerDone();
    ASSERT_EQ(ids(*list), (QList<int> { 502, 501 }));
    const QTreeWidgetItem *older = list->topLevelItem(0), *newer = list->topLevelItem(1);
    EXPECT_EQ(rowTexts(older),
              (QStringList { u""_s, u"11/20/2026 9:00 AM"_s, u"Unknown (Q)"_s, u"Local"_s,
                             u"Counter"_s, u""_s, u"4711"_s, u"Acme"_s }));
    EXPECT_EQ(rowTexts(newer),
              (QStringList { u""_s, u"12/3/2026 10:15 AM"_s, u"Faxed"_s, u"Fax"_s, u"555-0100"_s,
                             u"12/3/2026 10:20 AM"_s, u"4711"_s, u"Acme"_s }));
    EXPECT_EQ(older->checkState(0), Qt::Unchecked);
    EXPECT_EQ(newer->checkState(0), Qt::Checked);
    // The received state is kept in a role of its own besides the check box, which the user can
    // change.
    EXPECT_TRUE(newer->data(0, RequestReceivedRole).toBool());
    EXPECT_TRUE(newer->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(boxes().isEmpty());
}

// A tab's window turns its updates off while it is shown; a list filled then must paint
// again once they are back on.
TEST_F(OrderRecordsTest, AListFilledWhileItsWindowHoldsUpdatesPaintsAfterwards)
{
    peer.expectRequest(Command::RequestHistory,
                       WireFrame::textPayload("11/14/26\t12/14/26\t4711\t"))
        .sendReply(EncodeRequestHistoryReply({}));
    connectToPeer();
    QWidget window;
    QTreeWidget *list = requestList();
    list->setParent(&window);
    // Qt passes this state down to the children. A fill that read it from the list and set it back
    // on the list would leave the list explicitly disabled, and enabling the window would no
    // longer reach it.
    window.setUpdatesEnabled(false);

    ASSERT_TRUE(FillRequestHistList(list, 4711, kStart, kEnd));
    window.setUpdatesEnabled(true);
    EXPECT_TRUE(list->updatesEnabled());
}

TEST_F(OrderRecordsTest, RequestHistoryWithoutAnAnswerLeavesTheList)
{
    peer.expectRequest(Command::RequestHistory, EncodeRequestHistoryRequest({ kStart, kEnd, 1 }))
        .sendReply(QByteArray());
    connectToPeer();
    std::unique_ptr<QTreeWidget> list(requestList());
    new QTreeWidgetItem(list.get(), { u"kept"_s });
    // An empty reply is a failure and not an empty history, so the earlier row survives.
    EXPECT_FALSE(FillRequestHistList(list.get(), 1, kStart, kEnd));
    expectPeerDone();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), u"kept"_s);

    // A reply announcing more requests than it holds shows the whole ones.
    peer.expectRequest(Command::RequestHistory, EncodeRequestHistoryRequest({ kStart, kEnd, 1 }))
        .sendReply(WireFrame::textPayload("3\t7\t0\t1/1/26\tW\tE\tx\t\t1\tA\t8\t1\t"));
    // The reply announces 3 requests but holds all nine fields only for id 7; id 8 breaks off
    // after two. The fill still succeeds, and "kept" gives way to the one whole row.
    EXPECT_TRUE(FillRequestHistList(list.get(), 1, kStart, kEnd));
    expectPeerDone();
    EXPECT_EQ(ids(*list), QList<int> { 7 });
}

TEST_F(OrderRecordsTest, WithoutAConnectionNothingIsAskedOrChanged)
{
    // A fatal assertion inside a helper only leaves the helper, so this wrapper is needed to stop
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    std::unique_ptr<QTreeWidget> list(requestList());
    new QTreeWidgetItem(list.get(), { u"kept"_s });
    EXPECT_FALSE(FillRequestHistList(list.get(), 1, kStart, kEnd));
    EXPECT_FALSE(FillOrderTrackList(list.get(), 1, u"C-1"_s, kStart, kEnd));
    EXPECT_EQ(list->topLevelItemCount(), 1);
    // Starts with a value to show that a failed fetch clears the path and does not leave an old
    // one to be used.
    QString path = u"old"_s;
    EXPECT_FALSE(FetchRequestCopy(5, true, false, &path));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(shell.files.isEmpty());
}

TEST_F(OrderRecordsTest, OneSuppliersOrdersShowTheOrderNumberFirst)
{
    OrderTrackList reply;
    reply.count = 2;
    // The supplier's number and name stay empty because a reply for one supplier does not carry
    // them.
    reply.rows = { { 71, {}, {}, "SO-2", "PO-9", "Shipped", "12/5/2026 3:00 PM" },
                   { 72, {}, {}, "SO-1", "PO-10", "In production", "12/1/2026 8:00 AM" } };
    peer.expectRequest(Command::OrderTrackList,
                       WireFrame::textPayload("11/14/26\t12/14/26\t4711\tC 77\t"))
        .sendReply(EncodeOrderTrackListReply(reply, false));
    connectToPeer();
    std::unique_ptr<QTreeWidget> list(orderList(4));
    // Sorts by the date column in place of the default, so 12/1 (id 72) comes before 12/5 (id 71).
    SortRecordList(list.get(), 3);

    EXPECT_TRUE(FillOrderTrackList(list.get(), 4711, u"C 77"_s, kStart, kEnd));
    expectPeerDone();
    ASSERT_EQ(ids(*list), (QList<int> { 72, 71 }));
    EXPECT_EQ(rowTexts(list->topLevelItem(1)),
              (QStringList { u"SO-2"_s, u"PO-9"_s, u"Shipped"_s, u"12/5/2026 3:00 PM"_s }));
}

TEST_F(OrderRecordsTest, AllSuppliersOrdersShowTheSupplierFirst)
{
    OrderTrackList reply;
    reply.count = 2;
    reply.rows = { { 81, "100", "Zeta", "Z-1", "P1", "Billed", "12/1/2026" },
                   { 82, "20", "Alpha", "A-1", "P2", "Shipped", "12/2/2026" } };
    peer.expectRequest(Command::OrderTrackList, WireFrame::textPayload("11/14/26\t12/14/26\t0\t\t"))
        .sendReply(EncodeOrderTrackListReply(reply, true));
    connectToPeer();
    std::unique_ptr<QTreeWidget> list(orderList(6));
    SortRecordList(list.get(), 0);

    // Supplier 0 asks for the orders of all suppliers, and the customer number goes out as an
    // empty field.
    EXPECT_TRUE(FillOrderTrackList(list.get(), 0, QString(), kStart, kEnd));
    expectPeerDone();
    // "TAVO #" compares as integers: 20 before 100.
    ASSERT_EQ(ids(*list), (QList<int> { 82, 81 }));
    EXPECT_EQ(
        rowTexts(list->topLevelItem(1)),
        (QStringList { u"100"_s, u"Zeta"_s, u"Z-1"_s, u"P1"_s, u"Billed"_s, u"12/1/2026"_s }));
}

// A count of -1 makes the fill return false, while 0 is a valid answer without orders. Both clear
// the list, unlike a request history that gets no answer.
TEST_F(OrderRecordsTest, TheCountSaysWhetherTheSupplierTracks)
{
    const struct
    {
        QByteArray reply;
        bool ok;
        int rows;
    } cases[] = {
        { WireFrame::textPayload("-1\t"), false, 0 },
        { WireFrame::textPayload("0\t"), true, 0 },
        { WireFrame::textPayload("1\t9\tS\tP\tOpen\t12/1/2026\t"), true, 1 },
    };
    connectToPeer();
    for (const auto &c : cases) {
        peer.expectRequest(Command::OrderTrackList,
                           EncodeOrderTrackListRequest({ kStart, kEnd, 5, "C" }))
            .sendReply(c.reply);
        std::unique_ptr<QTreeWidget> list(orderList(4));
        // Each case starts with an old row, so a row count of 0 proves that the list was cleared.
        new QTreeWidgetItem(list.get(), { u"stale"_s });
        EXPECT_EQ(FillOrderTrackList(list.get(), 5, u"C"_s, kStart, kEnd), c.ok)
            << c.reply.constData();
        expectPeerDone();
        EXPECT_EQ(list->topLevelItemCount(), c.rows) << c.reply.constData();
    }
}

TEST_F(OrderRecordsTest, EachCopyReplacesTheLastAndAFailedOneLeavesNoFile)
{
    // The request number travels as a bare 32-bit integer, not as tab-separated text, and the
    // third reply is empty to make that download fail.
    peer.expectRequest(Command::RequestCopyPdf, Int32Bytes(501))
        .sendReply(fileReply("%PDF first"))
        .expectRequest(Command::RequestCopyPdf, Int32Bytes(502))
        .sendReply(fileReply("%PDF second"))
        .expectRequest(Command::RequestCopyPdf, Int32Bytes(503))
        .sendReply(QByteArray());
    connectToPeer();

    QString path;
    EXPECT_TRUE(FetchRequestCopy(501, true, false, &path));
    EXPECT_EQ(path, copyPath());
    // The two flags choose between opening and printing: the first call sets the former, this one
    // the latter. Both copies use the same file name.
    EXPECT_TRUE(FetchRequestCopy(502, false, true, &path));
    QFile file(copyPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF second"));
    // Closed before the next fetch, which has to remove this very file; some platforms refuse to
    // delete an open one.
    file.close();
    ASSERT_EQ(shell.files.size(), 2);
    EXPECT_EQ(shell.files[0].path, copyPath());
    EXPECT_EQ(shell.files[0].action, DesktopShell::FileAction::Open);
    EXPECT_EQ(shell.files[1].action, DesktopShell::FileAction::Print);

    // The failed download neither opens nor leaves the earlier request's copy behind.
    EXPECT_FALSE(FetchRequestCopy(503, true, false, &path));
    expectPeerDone();
    EXPECT_TRUE(path.isEmpty());
    EXPECT_FALSE(QFile::exists(copyPath()));
    EXPECT_EQ(shell.files.size(), 2);

    // Request 0 asks for nothing.
    EXPECT_FALSE(FetchRequestCopy(0, true, false, nullptr));
    // Four fetches but three requests: number 0 is turned down before anything is sent, although
    // the connection is up.
    EXPECT_EQ(peer.received().size(), 3);
}
