// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierordertabs.h"

#include "client/base/messageboxes.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "client/services/orderrecords.h"
#include "common/protocol/supplierinfocodec.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The date is not set here; each tab's reset(), called at the end of its constructor, does that.
QDateEdit *dateEdit(QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setCalendarPopup(true);
    return edit;
}

// A report list: whole rows selected, nothing edited in place, sorted by header clicks.
QTreeWidget *reportList(const QStringList &columns)
{
    auto *list = new QTreeWidget;
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // This stops text editing only; a check box in a row can still be ticked, which the "Recd"
    // column relies on.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The header emits sectionClicked only for clickable sections, and sorting in both tabs
    // depends on that signal. Qt's own sorting is not switched on here.
    list->header()->setSectionsClickable(true);
    return list;
}

// Wrapped because the messages are long sentences that would otherwise force the tab to their full
// width.
QLabel *message(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// "Start Date:" [start] "End Date:" [end] [Go] in a row.
QHBoxLayout *dateRow(QWidget *parent, QDateEdit *start, QDateEdit *end, QPushButton *go)
{
    // Constructed on the parent, so it becomes that widget's layout, and the labels and the
    // button, made without a parent, come to belong to it.
    auto *row = new QHBoxLayout(parent);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Start Date:")));
    row->addWidget(start);
    row->addSpacing(12);
    row->addWidget(new QLabel(QStringLiteral("End Date:")));
    row->addWidget(end);
    row->addSpacing(12);
    row->addWidget(go);
    row->addStretch();
    return row;
}

// The record id of the selected row, or 0 when there is none; callers treat 0 as nothing to open.
int selectedId(const QTreeWidget *list)
{
    const QTreeWidgetItem *row = list->currentItem();
    // The current item can remain current after it has been deselected, so the selection is
    // checked as well. The id is read from column 0 whichever column was clicked.
    return row && row->isSelected() ? row->data(0, RecordIdRole).toInt() : 0;
}

} // namespace

// --- Order Tracking -----------------------------------------------------------------------------

SupplierOrderTrackTab::SupplierOrderTrackTab(QWidget *parent)
    : QWidget(parent)
{
    OrderTrackDatePanel = new QWidget;
    OrderTrackDatePanel->setObjectName(QStringLiteral("OrderTrackDatePanel"));
    OrderTrackStartDate = dateEdit(OrderTrackDatePanel);
    OrderTrackEndDate = dateEdit(OrderTrackDatePanel);
    OrderTrackGoBtn = new QPushButton(QStringLiteral("&Go"));
    dateRow(OrderTrackDatePanel, OrderTrackStartDate, OrderTrackEndDate, OrderTrackGoBtn);

    OrderTrackList = reportList({ QStringLiteral("Order Number"), QStringLiteral("PO Number"),
                                  QStringLiteral("Status"), QStringLiteral("Time Stamp") });
    OrderTrackList->setObjectName(QStringLiteral("OrderTrackList"));
    // Column 2 is "Status".
    OrderTrackList->setColumnWidth(2, 300);
    OrderTrackLbl = new QLabel(
        QStringLiteral("Double-click on an order to see detailed status information."));
    OrderTrackNoCustNumMsg = message(QStringLiteral(
        "In order to lookup orders from this supplier, you need to enter your customer number "
        "assigned by this particular supplier on the My Info | Personal Info tab."));
    OrderTrackNoInfoMsg = message(QStringLiteral(
        "This supplier has not yet uploaded current order tracking information to TAVO.  If "
        "you would like to notify this supplier to remind them to upload their tracking "
        "information, please click the button below."));
    OrderTrackRequestAdd = new QPushButton(
        QStringLiteral("I would like to be able to track my orders from this supplier"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(OrderTrackDatePanel);
    layout->addWidget(OrderTrackList, 1);
    layout->addWidget(OrderTrackLbl);
    layout->addWidget(OrderTrackNoCustNumMsg);
    layout->addWidget(OrderTrackNoInfoMsg);
    layout->addWidget(OrderTrackRequestAdd, 0, Qt::AlignLeft);
    layout->addStretch();
    // Everything starts hidden until load() knows which parts apply; otherwise the list and the
    // messages explaining its absence would show together.
    for (QWidget *w : std::initializer_list<QWidget *> {
             OrderTrackDatePanel, OrderTrackList, OrderTrackLbl, OrderTrackNoCustNumMsg,
             OrderTrackNoInfoMsg, OrderTrackRequestAdd })
        w->setVisible(false);

    connect(OrderTrackGoBtn, &QPushButton::clicked, this,
            &SupplierOrderTrackTab::OrderTrackGoBtnClick);
    connect(OrderTrackList->header(), &QHeaderView::sectionClicked, this,
            &SupplierOrderTrackTab::OrderTrackListColumnClick);
    connect(OrderTrackList, &QTreeWidget::itemDoubleClicked, this,
            &SupplierOrderTrackTab::OrderTrackListDblClick);
    connect(OrderTrackRequestAdd, &QPushButton::clicked, this,
            &SupplierOrderTrackTab::OrderTrackRequestAddClick);
    // Last, because it writes to the date edits and the list created above.
    reset();
}

// Restores the dates and the sort column but fetches nothing and keeps the remembered supplier;
// load() has to follow to bring in new orders. On 31 March the start date becomes 1 March.
void SupplierOrderTrackTab::reset()
{
    const QDate today = QDate::currentDate();
    OrderTrackStartDate->setDate(today.addDays(-30));
    OrderTrackEndDate->setDate(today);
    // Columns count from 0, so 1 is "PO Number".
    FOrderTrackSortCol = 1;
    SortRecordList(OrderTrackList, FOrderTrackSortCol);
}

// Queries with the supplier and customer number kept by load() and the dates as they stand now, so
// load() and the Go button share one path. The result tells load() whether there is tracking to
// show.
bool SupplierOrderTrackTab::fill()
{
    return FillOrderTrackList(OrderTrackList, m_supplier, m_customerNumber,
                              OrderTrackStartDate->date(), OrderTrackEndDate->date());
}

// Keeps both arguments for later clicks on Go and on the request button, then chooses what is
// visible from two facts: whether the fill succeeded and whether there is a customer number. With
// a number and a good fill only the list and its dates show.
void SupplierOrderTrackTab::load(int supplierNumber, const QString &customerNumber)
{
    m_supplier = supplierNumber;
    m_customerNumber = customerNumber;
    // Runs even without a customer number, because its result also decides whether the "not yet
    // uploaded" message and the request button appear.
    const bool ok = fill();
    const bool noNumber = customerNumber.isEmpty();
    const bool listed = ok && !noNumber;
    OrderTrackList->setVisible(listed);
    OrderTrackDatePanel->setVisible(listed);
    OrderTrackLbl->setVisible(listed);
    // Also when the list is shown: a message left from the supplier shown before must go.
    OrderTrackNoCustNumMsg->setVisible(noNumber);
    // Independent of the customer number message: with an empty number and a failed fill both
    // messages show, along with the request button.
    OrderTrackNoInfoMsg->setVisible(!ok);
    OrderTrackRequestAdd->setVisible(!ok);
}

// The result of fill() is not used here: which widgets are visible is decided in load() alone.
// m_supplier is 0 until load() has been called.
void SupplierOrderTrackTab::OrderTrackGoBtnClick()
{
    // Supplier 0 would ask for every supplier's orders.
    if (m_supplier > 0)
        fill();
}

void SupplierOrderTrackTab::OrderTrackListColumnClick(int column)
{
    FOrderTrackSortCol = column;
    SortRecordList(OrderTrackList, column);
}

// Takes the order from the list's selection, not from the signal's arguments; without an id
// nothing is emitted.
void SupplierOrderTrackTab::OrderTrackListDblClick()
{
    if (const int id = selectedId(OrderTrackList))
        Q_EMIT orderDetailRequested(id);
}

void SupplierOrderTrackTab::OrderTrackRequestAddClick()
{
    // Without a connection object or a connection the click ends here, and neither of the boxes
    // below is shown.
    if (!CM || !CM->EnsureConnected())
        return;
    // The thanks depend on answered(); any other outcome of the call shows the warning.
    if (calls::requestOrderTracking(*CM, m_supplier).answered())
        ShowInfoBox(QStringLiteral("Request noted"),
                    QStringLiteral("Thank you for your request for this supplier's order "
                                   "tracking information.  We will be in contact with the "
                                   "supplier to ask them to add their order tracking "
                                   "information as soon as possible for you."),
                    this);
    else
        ShowWarningBox(QStringLiteral("Request could not be recorded"),
                       QStringLiteral("Your request could not be saved."), this);
}

// --- TAVO Order History -------------------------------------------------------------------------

SupplierRequestHistTab::SupplierRequestHistTab(QWidget *parent)
    : QWidget(parent)
{
    // Needs no member: the layout below makes it a child of the tab, which then owns it.
    auto *dates = new QWidget;
    RequestHistStartDate = dateEdit(dates);
    RequestHistStopDate = dateEdit(dates);
    RequestHistGoBtn = new QPushButton(QStringLiteral("&Go"));
    dateRow(dates, RequestHistStartDate, RequestHistStopDate, RequestHistGoBtn);
    RequestHistLbl = new QLabel(QStringLiteral(
        "Use the \"Recd\" column to keep track of whether or not your order has been fulfilled."));
    // The order of the columns matters: RequestListChange() takes column 0 to be "Recd", and
    // reset() sorts by column 1, "Submitted".
    RequestList = reportList({ QStringLiteral("Recd"), QStringLiteral("Submitted"),
                               QStringLiteral("Status"), QStringLiteral("Deliv Method"),
                               QStringLiteral("Destination"), QStringLiteral("Delivery Date"),
                               QStringLiteral("TAVO ID"), QStringLiteral("Supplier Name") });
    RequestList->setObjectName(QStringLiteral("RequestList"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dates);
    layout->addWidget(RequestHistLbl);
    layout->addWidget(RequestList, 1);

    connect(RequestHistGoBtn, &QPushButton::clicked, this,
            &SupplierRequestHistTab::RequestHistGoBtnClick);
    connect(RequestList->header(), &QHeaderView::sectionClicked, this,
            &SupplierRequestHistTab::RequestListColumnClick);
    // QTreeWidget emits itemChanged for changes made by code as well as by the user, which is why
    // RequestListChange() first asks FSuppressRequestChange().
    connect(RequestList, &QTreeWidget::itemChanged, this,
            &SupplierRequestHistTab::RequestListChange);
    connect(RequestList, &QTreeWidget::itemDoubleClicked, this,
            &SupplierRequestHistTab::RequestListDblClick);
    reset();
}

// Besides restoring dates and sorting it ends the closing state, so a window used again for
// another supplier saves ticks. It loads nothing itself.
void SupplierRequestHistTab::reset()
{
    const QDate today = QDate::currentDate();
    RequestHistStartDate->setDate(today.addDays(-30));
    RequestHistStopDate->setDate(today);
    FRequestSortCol = 1;
    SortRecordList(RequestList, FRequestSortCol);
    m_closing = false;
}

// Remembers the supplier so that the Go button can repeat the query with other dates.
void SupplierRequestHistTab::load(int supplierNumber)
{
    m_supplier = supplierNumber;
    // Filling the rows can emit itemChanged just as a tick does; without this flag the values just
    // loaded would be sent back as if the user had ticked them.
    m_filling = true;
    FillRequestHistList(RequestList, m_supplier, RequestHistStartDate->date(),
                        RequestHistStopDate->date());
    // Cleared only once the fill has returned; left set, it would keep later ticks from being
    // saved.
    m_filling = false;
}

// Kept apart from m_filling, so that a load that finishes while the window is closing does not let
// ticks through again.
void SupplierRequestHistTab::setClosing(bool closing)
{
    m_closing = closing;
}

// Qt sends this whenever the tab becomes visible, so also on a switch back to its page and not
// only when the window opens.
void SupplierRequestHistTab::showEvent(QShowEvent *event)
{
    // Shown again after the window closed: the user may tick again.
    m_closing = false;
    QWidget::showEvent(event);
}

// Goes through load() and not straight to the fill function, so the refill is guarded by m_filling
// too. Before the first load() the supplier is 0 and nothing happens.
void SupplierRequestHistTab::RequestHistGoBtnClick()
{
    if (m_supplier > 0)
        load(m_supplier);
}

void SupplierRequestHistTab::RequestListColumnClick(int column)
{
    FRequestSortCol = column;
    SortRecordList(RequestList, column);
}

// Reached for every change of an item: a tick in column 0 is saved at once, while a change in
// another column, or one made during load() or closing, is dropped.
void SupplierRequestHistTab::RequestListChange(QTreeWidgetItem *item, int column)
{
    if (FSuppressRequestChange() || column != 0)
        return;
    SaveRequestReceived(item, this);
}

// Like the order list, it works on the selected row, and an id of 0 fetches nothing.
void SupplierRequestHistTab::RequestListDblClick()
{
    if (const int id = selectedId(RequestList))
        FetchRequestCopy(id, true, false, nullptr);
}
