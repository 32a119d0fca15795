// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/orderrecords.h"

#include "client/base/busycursor.h"
#include "client/base/folderfiles.h"
#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/texthelpers.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/services/shellhelpers.h"
#include "common/win1252codec.h"

#include <QApplication>
#include <QDate>
#include <QTreeWidget>

namespace {

const QString kCopyName = QStringLiteral("RequestHist.pdf");

QString text(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

int compareText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// Refills the list with the rows add makes, with its updates held, then sorts it.
// The list repaints once, after the event in hand: turning its updates off and back would
// leave them off for good when the list is filled while its window has them off (a tab
// being shown), since "back" would then be "off" made explicit.
template<typename Add> void refill(QTreeWidget *list, Add add)
{
    list->clear();
    add();
    SortRecordList(list, list->sortColumn());
}

} // namespace

int CompareRecordCells(RecordListKind kind, int column, const QString &a, const QString &b)
{
    switch (kind) {
    case RecordListKind::RequestHistory:
        switch (column) {
        case 1:
        case 5:
            return CompareAsDateTimes(a, b);
        case 0: // the check box column's texts are empty: every row compares equal
        case 6:
            return CompareAsIntegers(a, b);
        default:
            return compareText(a, b);
        }
    case RecordListKind::SupplierOrders:
        return column == 3 ? CompareAsDateTimes(a, b) : compareText(a, b);
    case RecordListKind::AllOrders:
        if (column == 0)
            return CompareAsIntegers(a, b);
        return column == 5 ? CompareAsDateTimes(a, b) : compareText(a, b);
    }
    return 0;
}

RecordListItem::RecordListItem(RecordListKind kind, QTreeWidget *list)
    : QTreeWidgetItem(list, Type)
    , m_kind(kind)
{ }

bool RecordListItem::operator<(const QTreeWidgetItem &other) const
{
    const QTreeWidget *list = treeWidget();
    const int column = list ? qMax(0, list->sortColumn()) : 0;
    return CompareRecordCells(m_kind, column, text(column), other.text(column)) < 0;
}

void SortRecordList(QTreeWidget *list, int column)
{
    // Qt sorts a tree's rows with a stable sort, so equal rows keep their order.
    list->sortItems(qMax(0, column), Qt::AscendingOrder);
}

bool FillRequestHistList(QTreeWidget *list, int supplierId, const QDate &start, const QDate &end)
{
    if (!CM || !CM->EnsureConnected())
        return false;
    BusyCursor busy;
    const ServerCall<QList<RequestHistoryRow>> reply
        = calls::requestHistory(*CM, { start, end, supplierId });
    // Every answer holds at least its count: an empty one is a request that failed.
    if (!reply.answered())
        return false;
    // The rows are made outside the list and added whole, so their check boxes notify nothing.
    QList<QTreeWidgetItem *> items;
    for (const RequestHistoryRow &r : reply.value) {
        auto *row = new RecordListItem(RecordListKind::RequestHistory);
        row->setFlags((row->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        row->setData(0, RecordIdRole, r.requestId);
        row->setCheckState(0, r.received ? Qt::Checked : Qt::Unchecked);
        row->setData(0, RequestReceivedRole, r.received);
        row->setText(1, text(r.submitted));
        row->setText(2, RequestStatusText(text(r.status)));
        row->setText(3, DeliveryMethodText(text(r.deliveryMethod)));
        row->setText(4, text(r.destination));
        row->setText(5, text(r.delivered));
        row->setText(6, text(r.supplierNumber));
        row->setText(7, text(r.supplierName));
        items << row;
    }
    refill(list, [&] { list->addTopLevelItems(items); });
    return true;
}

bool SaveRequestReceived(QTreeWidgetItem *row, QWidget *owner)
{
    if (!row)
        return false;
    const bool received = row->checkState(0) == Qt::Checked;
    if (received == row->data(0, RequestReceivedRole).toBool())
        return false;
    // Putting the tick back notifies again, and finds it as the server has it: nothing is sent.
    const auto undo = [&] { row->setCheckState(0, received ? Qt::Unchecked : Qt::Checked); };
    if (!CM || !CM->EnsureConnected()) {
        undo();
        ShowInfoBox(QStringLiteral("Could not save change"),
                    QStringLiteral("Your change could not be saved because a connection could "
                                   "not be made."),
                    owner);
        return false;
    }
    const ReceivedMark mark { row->data(0, RecordIdRole).toInt(), received };
    if (!calls::markRequestReceived(*CM, mark).answered()) {
        undo();
        ShowWarningBox(QStringLiteral("Could not save change"),
                       QStringLiteral("Your change could not be saved."), owner);
        return false;
    }
    row->setData(0, RequestReceivedRole, received);
    return true;
}

bool FillOrderTrackList(QTreeWidget *list, int supplierId, const QString &customerNumber,
                        const QDate &start, const QDate &end)
{
    if (!CM || !CM->EnsureConnected())
        return false;
    BusyCursor busy;
    const bool all = supplierId == 0;
    const ServerCall<OrderTrackList> reply = calls::orderTrackList(
        *CM, { start, end, supplierId, Win1252Codec::fromUnicode(customerNumber) });
    if (!reply.answered())
        return false;
    const OrderTrackList &orders = reply.value;
    refill(list, [&] {
        for (const OrderTrackRow &r : orders.rows) {
            auto *row = new RecordListItem(
                all ? RecordListKind::AllOrders : RecordListKind::SupplierOrders, list);
            row->setData(0, RecordIdRole, r.orderId);
            QStringList cells;
            if (all)
                cells << text(r.supplierNumber) << text(r.supplierName);
            cells << text(r.orderNumber) << text(r.poNumber) << text(r.status) << text(r.timeStamp);
            for (int column = 0; column < cells.size(); ++column)
                row->setText(column, cells[column]);
        }
    });
    // A supplier's name or a status reads whole while the list has room for it.
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
    return orders.count >= 0;
}

bool FetchRequestCopy(int requestId, bool open, bool print, QString *outPath)
{
    if (outPath)
        outPath->clear();
    if (requestId == 0 || !CM || !CM->EnsureConnected() || SessionTempDir.isEmpty())
        return false;
    const QString path = SessionTempDir + u'/' + kCopyName;
    // The download replaces the file only once it is whole: without this, a failed one would
    // leave the previous request's copy where this one is looked for.
    if (!ClearFilePath(path))
        return false;
    if (!calls::requestCopyPdf(*CM, requestId, SessionTempDir, kCopyName).answered())
        return false;
    if (outPath)
        *outPath = path;
    if (open)
        ShellOpenFile(path);
    if (print)
        ShellOpenFile(path, QStringLiteral("print"));
    return true;
}
