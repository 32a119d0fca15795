// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/suppliershowlist.h"

#include "client/base/messageboxes.h"
#include "client/catalog/supplierrecord.h"
#include "client/net/suppliercalls.h"
#include "client/net/tcm.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/win1252codec.h"

#include <QHeaderView>

namespace {

// The check state a row had before its latest change: itemChanged fires for any change of
// the row, and only a tick or an untick is sent.
constexpr int WasCheckedRole = Qt::UserRole + 1;

} // namespace

SupplierShowList::SupplierShowList(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ShowList"));
    setHeaderLabels({ QStringLiteral("Visit?"), QStringLiteral("Show Name"),
                      QStringLiteral("Start Date"), QStringLiteral("Booth #") });
    setRootIsDecorated(false);
    setToolTip(QStringLiteral("Double-click for more information"));
    // The names take the room the other columns leave; one still too long ends in "..." and
    // shows whole in its hint.
    header()->setStretchLastSection(false);
    // This sets the mode of every column, so the Stretch of column 1 must come after it; the other
    // way round the names would lose their stretching.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(this, &QTreeWidget::itemChanged, this, &SupplierShowList::ShowListChange);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item)
            Q_EMIT showRequested(item->data(0, ShowIdRole).toInt());
    });
}

// Each row belongs to the tree from its construction, so every setter in the loop fires
// itemChanged. m_filling makes ShowListChange ignore those signals until the refill is done.
void SupplierShowList::FillShowList(const SupplierRecord &record)
{
    m_filling = true;
    m_supplier = record.number();
    setUpdatesEnabled(false);
    clear();
    for (const SupplierTradeShow &show : record.tradeShows()) {
        auto *row = new QTreeWidgetItem(this);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setData(0, ShowIdRole, show.id);
        row->setText(1, Win1252Codec::toUnicode(show.name));
        row->setToolTip(1, row->text(1) + QStringLiteral("\nDouble-click for more information"));
        row->setText(2, Win1252Codec::toUnicode(show.startDate));
        row->setText(3, Win1252Codec::toUnicode(show.booth));
        row->setCheckState(0, show.visit ? Qt::Checked : Qt::Unchecked);
        // Keeps the server's mark beside the box. A show with visit true starts as ticked and
        // true; unticking it compares false with true, which counts as a change and is sent.
        row->setData(0, WasCheckedRole, show.visit);
    }
    setUpdatesEnabled(true);
    m_filling = false;
}

// Sends only a real change of the box in column 0: signals during a refill, from other columns, or
// with an unchanged check state end here.
void SupplierShowList::ShowListChange(QTreeWidgetItem *item, int column)
{
    if (m_filling || column != 0 || !item)
        return;
    const bool visit = item->checkState(0) == Qt::Checked;
    if (visit == item->data(0, WasCheckedRole).toBool())
        return;
    // This setData fires itemChanged for column 0 again. The nested call finds the stored mark
    // equal to the box and returns, so the request goes out once.
    item->setData(0, WasCheckedRole, visit);
    if (!CM || !CM->EnsureConnected())
        return;
    ShowVisitRequest request;
    request.visit = visit;
    request.supplierNumber = m_supplier;
    request.showId = item->data(0, ShowIdRole).toInt();
    const StatusReply reply = calls::setShowVisit(*CM, request).value;
    if (!reply.ok)
        ShowWarningBox(QStringLiteral("Could not save information"),
                       Win1252Codec::toUnicode(reply.error), this);
    // Asked for after a refusal too, because the fresh record puts the box back. The reload may
    // refill the list, and clear() then deletes the row, so item must not be used after this.
    Q_EMIT reloadRequested(m_supplier);
}
