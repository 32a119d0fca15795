// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QWidget>

class QDateEdit;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Order Tracking" and "TAVO Order History", the two sub-tabs of My Supplier Info with the
// user's orders with one supplier. Shared by the supplier information window and the product
// detail window, which place them in their pages and feed them:
//
//   tracking->reset(); history->reset();              // for every supplier shown
//   tracking->load(number, record.text(F::MyCustomerNumber));  // its page became active
//   history->load(number);                            // its page became active
//   connect(tracking, &SupplierOrderTrackTab::orderDetailRequested, ...);
//
// The lists load only then and on "&Go"; both sort ascending by the clicked column.

// The orders the supplier tracks for the user, looked up by the user's customer number with
// the supplier; or why there are none.
class SupplierOrderTrackTab : public QWidget
{
    Q_OBJECT
public:
    explicit SupplierOrderTrackTab(QWidget *parent = nullptr);

    // The last 30 days, sorted by PO number.
    void reset();
    // Fills the list for the supplier and shows it with its dates; without a customer number,
    // or when the supplier has uploaded no tracking (or no connection), the messages instead.
    void load(int supplierNumber, const QString &customerNumber);

    void OrderTrackGoBtnClick();
    void OrderTrackListColumnClick(int column);
    void OrderTrackListDblClick();
    void OrderTrackRequestAddClick();

    QWidget *OrderTrackDatePanel;
    QDateEdit *OrderTrackStartDate, *OrderTrackEndDate;
    QPushButton *OrderTrackGoBtn;
    QTreeWidget *OrderTrackList;
    QLabel *OrderTrackLbl, *OrderTrackNoCustNumMsg, *OrderTrackNoInfoMsg;
    QPushButton *OrderTrackRequestAdd;
    int FOrderTrackSortCol = 1;

Q_SIGNALS:
    // An order was double-clicked: the window shows its detail.
    void orderDetailRequested(int orderId);

private:
    bool fill();

    int m_supplier = 0;
    QString m_customerNumber;
};

// The requests and orders the user sent to the supplier through the service, with the
// "Recd" box the user ticks when one has been fulfilled (saved at once).
class SupplierRequestHistTab : public QWidget
{
    Q_OBJECT
public:
    explicit SupplierRequestHistTab(QWidget *parent = nullptr);

    // The last 30 days, sorted by submission; ticks are sent again.
    void reset();
    void load(int supplierNumber);
    // From the moment the window is asked to close, ticks send nothing (rows removed or
    // changed while it closes); a close that is refused lifts this again.
    void setClosing(bool closing);
    // True while ticks are not sent: filling, or closing.
    bool FSuppressRequestChange() const { return m_filling || m_closing; }

    void RequestHistGoBtnClick();
    void RequestListColumnClick(int column);
    void RequestListChange(QTreeWidgetItem *item, int column);
    void RequestListDblClick();

    QDateEdit *RequestHistStartDate, *RequestHistStopDate;
    QPushButton *RequestHistGoBtn;
    QLabel *RequestHistLbl;
    QTreeWidget *RequestList;
    int FRequestSortCol = 1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_supplier = 0;
    bool m_filling = false;
    bool m_closing = false;
};
