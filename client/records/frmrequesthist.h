// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TdmPrint;
namespace report {
class ReportCanvas;
}

// "Order History": the requests to all suppliers in a date range (30 days back to today at
// first), their received marks saved as they are ticked, a request's PDF copy on a double
// click, and the list printed.
class TfrmRequestHist : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRequestHist(QWidget *owner);

    void GoBtnClick();
    void RequestListDblClick(QTreeWidgetItem *row);
    void PrintBtnClick();
    void OrderHistoryReportPrint(report::ReportCanvas &canvas);

    QDateEdit *StartDate;
    QDateEdit *EndDate;
    QTreeWidget *RequestList;

    // Loads as it is shown, before the window appears: the wait for the server lets events
    // through, which must not meet a window half shown.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitColumns();

    bool m_loading = false;
};

// The history's rows as the report prints them, two lines each, in list order.
void PrintOrderHistory(TdmPrint &print, report::ReportCanvas &canvas, const QTreeWidget &list);

// Shows the order history modally.
void ShowOrderHistory(QWidget *owner);
