// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/records/frmordertrack.h"

#include "client/records/frmordertrackdtl.h"
#include "client/services/orderrecords.h"
#include "client/session/maincommandbinder.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// What an Order Tracking tab keeps: its window, which goes with the tab.
struct OrderTrackTab
{
    OrderTrackTab() = default;
    // A copy starts without a window. The destructor disposes of the window it holds, so two
    // copies sharing one pointer would both claim it.
    OrderTrackTab(const OrderTrackTab &) { }
    OrderTrackTab &operator=(const OrderTrackTab &) = delete;
    // The QPointer is null when the window has already been destroyed elsewhere, hence the test.
    // deleteLater leaves the deletion to the event loop, so a handler of the window that is still
    // running can finish first.
    ~OrderTrackTab()
    {
        if (window)
            window->deleteLater();
    }

    QPointer<TfrmOrderTrack> window;
};

} // namespace

TfrmOrderTrack::TfrmOrderTrack(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Order Tracking"));
    auto *layout = new QVBoxLayout(this);
    auto *range = new QHBoxLayout;
    const QDate today = QDate::currentDate();
    // The range opens on the last 30 days, both ends set: on 31 March it runs from 1 March to 31
    // March.
    m_start = new QDateEdit(today.addDays(-30), this);
    m_start->setObjectName(QStringLiteral("OrderTrackStartDate"));
    m_start->setCalendarPopup(true);
    m_end = new QDateEdit(today, this);
    m_end->setObjectName(QStringLiteral("OrderTrackEndDate"));
    m_end->setCalendarPopup(true);
    auto *go = new QPushButton(QStringLiteral("&Go"), this);
    go->setObjectName(QStringLiteral("OrderTrackGoBtn"));
    connect(go, &QPushButton::clicked, this, [this] { OrderTrackGoBtnClick(); });
    range->addWidget(new QLabel(QStringLiteral("From:"), this));
    range->addWidget(m_start);
    range->addWidget(new QLabel(QStringLiteral("To:"), this));
    range->addWidget(m_end);
    range->addWidget(go);
    range->addStretch(1);
    layout->addLayout(range);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("OrderTrackList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({ QStringLiteral("TAVO #"), QStringLiteral("Supplier"),
                              QStringLiteral("Order Number"), QStringLiteral("PO Number"),
                              QStringLiteral("Status"), QStringLiteral("Time Stamp") });
    // The tree's own sorting is not switched on, so the header has to be made clickable here for
    // sectionClicked to reach SortRecordList.
    m_list->header()->setSectionsClickable(true);
    // Columns count from 0, so the list starts out sorted by Order Number.
    m_list->sortItems(2, Qt::AscendingOrder);
    connect(m_list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortRecordList(m_list, column); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *row) { OrderTrackListDblClick(row); });
    layout->addWidget(m_list, 1);
    layout->addWidget(new QLabel(
        QStringLiteral("Double-click on an order above to see detailed status information."), this));
    auto *hint = new QLabel(
        QStringLiteral("To see your order information for a particular supplier, you need to "
                       "enter your customer number in the My Info area for that supplier.  "),
        this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
}

void TfrmOrderTrack::BindMainActions(MainCommandBinder &binder)
{
    binder.bind(MainCommand::PageHelp, this, [] { ShowHelp(HelpContext); });
}

// m_shown is set before the orders are fetched, so a second call during the wait starts no second
// fetch. Hiding and showing the tab again keeps the list; from then on only "&Go" refreshes it.
void TfrmOrderTrack::setVisible(bool visible)
{
    if (visible && !m_shown) {
        m_shown = true;
        OrderTrackGoBtnClick();
    }
    QWidget::setVisible(visible);
}

// The dates are read at the moment of the call, so a changed date has no effect on the list until
// the button is pressed.
bool TfrmOrderTrack::OrderTrackGoBtnClick()
{
    return FillOrderTrackList(m_list, 0, QString(), m_start->date(), m_end->date());
}

// The order's id is kept in the row's first column under RecordIdRole. A null row is ignored.
void TfrmOrderTrack::OrderTrackListDblClick(QTreeWidgetItem *row)
{
    if (row)
        ShowOrderTrackDetail(row->data(0, RecordIdRole).toInt(), true);
}

// Looks the window up without creating one. Null means a slot outside 0 to SessionSlotCount - 1, a
// slot without this tab's state, or a window that is already gone.
TfrmOrderTrack *OrderTrackWindow(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return nullptr;
    const OrderTrackTab *tab = Sessions[slot].States.find<OrderTrackTab>();
    return tab ? tab->window.data() : nullptr;
}

// The slot's state is created on demand, and its window only when there is none, so a repeated
// call brings back the same window with its dates and list.
void BuildOrderTrackTab(int slot)
{
    if (slot < 0 || slot >= SessionSlotCount)
        return;
    OrderTrackTab &tab = Sessions[slot].States.get<OrderTrackTab>();
    if (!tab.window)
        tab.window = new TfrmOrderTrack;
    if (SessionTabs())
        SessionTabs()->ShowMdiChild(tab.window);
}
