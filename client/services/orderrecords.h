// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QTreeWidgetItem>

class QDate;
class QTreeWidget;

// The user's requests and orders sent through the service (request history, 1030/1061/1062)
// and the orders suppliers track for the user (1069), as the lists of the supplier window,
// the product detail window and the records windows show them. The caller builds the list and
// its columns; these helpers fill its rows and sort them:
//
//   list->sortItems(1, Qt::AscendingOrder);        // the sort column, kept by the list
//   FillRequestHistList(list, supplierId, start, end);
//   const int id = list->currentItem()->data(0, RecordIdRole).toInt();
//
// Lists sort ascending only; a header click picks the column (SortRecordList).

// The request or order id of a row (column 0).
inline constexpr int RecordIdRole = Qt::UserRole;
// A request row's received mark as the server last had it (column 0, bool): its check box's
// change notifications also come for other changes of the row, and only a new tick is sent.
inline constexpr int RequestReceivedRole = Qt::UserRole + 1;

// What a list holds, which decides how its columns compare.
enum class RecordListKind {
    // "Recd", "Submitted", "Status", "Deliv Method", "Destination", "Delivery Date", "TAVO ID",
    // "Supplier Name".
    RequestHistory,
    // One supplier's orders: "Order Number", "PO Number", "Status", "Time Stamp".
    SupplierOrders,
    // Every supplier's orders: "TAVO #", "Supplier", "Order Number", "PO Number", "Status",
    // "Time Stamp".
    AllOrders,
};

// Below 0, 0 or above 0 as the cell a sorts before, with or after b in the column (texts
// without regard to case, dates and time stamps as date-times, ids as integers; "Recd" holds
// no text, so its rows all compare equal).
int CompareRecordCells(RecordListKind kind, int column, const QString &a, const QString &b);

// A row of these lists: it sorts by the list's sort column with CompareRecordCells.
class RecordListItem : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 19;

    explicit RecordListItem(RecordListKind kind, QTreeWidget *list = nullptr);
    RecordListKind kind() const { return m_kind; }
    bool operator<(const QTreeWidgetItem &other) const override;

private:
    RecordListKind m_kind;
};

// Sorts the rows ascending by column, which becomes the list's sort column (a row's equals
// keep their order).
void SortRecordList(QTreeWidget *list, int column);

// Asks for the requests of supplierId (0: all suppliers) sent between start and end and makes
// them the rows: the id as data, the received mark as column 0's check box, then the
// submitted time, status, delivery method, destination, delivery time, the supplier's number
// and name; sorted by the list's sort column. False, with the list untouched, without a
// connection or when the request failed. The rows are added whole: their check boxes notify
// no change while the list is filled.
bool FillRequestHistList(QTreeWidget *list, int supplierId, const QDate &start, const QDate &end);

// The request row's check box was changed (ticked or unticked): sends the new received mark
// (1061). The tick is undone, with a box on owner, when no connection could be made or the
// server did not confirm it; true when it was saved. A notification that leaves the tick as
// the server has it sends nothing and returns false.
bool SaveRequestReceived(QTreeWidgetItem *row, QWidget *owner);

// Asks for the tracked orders of supplierId (0: all suppliers) under the user's customer
// number between start and end and makes them the rows: for all suppliers the supplier's
// number, its name, order number, PO number, status, time stamp; for one supplier the order
// number, PO number, status, time stamp; the order id as data. True when the server answered
// with a count of 0 or more (below 0: the supplier has uploaded no tracking information);
// false, with the list untouched, without a connection or when the request failed.
bool FillOrderTrackList(QTreeWidget *list, int supplierId, const QString &customerNumber,
                        const QDate &start, const QDate &end);

// Downloads the PDF copy of a request as "RequestHist.pdf" in the session's folder (replacing
// the previous copy; the old file is removed first, so nothing stale is left when the download
// fails), then opens and/or prints it. *outPath (may be null) becomes the file's path, or
// empty on failure. False for request 0, without a connection or when the download failed.
bool FetchRequestCopy(int requestId, bool open, bool print, QString *outPath);
