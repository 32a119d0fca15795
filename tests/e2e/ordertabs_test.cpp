// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The supplier window's order pages against the stand-in: the account's requests with their
// received marks (1030, 1061) and the supplier's tracked orders (1069), as the pages ask.
#include "clientserverfixture.h"

#include "client/services/orderrecords.h"
#include "client/suppliers/supplierordertabs.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using OrderTabsE2e = LoggedInFixture;

QTreeWidgetItem *rowOf(QTreeWidget *list, int id)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->data(0, RecordIdRole).toInt() == id)
            return list->topLevelItem(i);
    }
    return nullptr;
}

// A pending request cannot have been received: the stand-in refuses the mark and the page
// takes the tick back; a sent one keeps its mark, which the next load shows.
TEST_F(OrderTabsE2e, ARefusedReceivedMarkIsUndone)
{
    SupplierRequestHistTab history;
    history.reset();
    history.load(50001);
    QTreeWidget *list = history.RequestList;
    QTreeWidgetItem *pending = rowOf(list, 7005);
    QTreeWidgetItem *sent = rowOf(list, 7001);
    ASSERT_TRUE(pending && sent);
    ASSERT_EQ(pending->checkState(0), Qt::Unchecked);
    ASSERT_EQ(sent->checkState(0), Qt::Unchecked);

    pending->setCheckState(0, Qt::Checked);
    EXPECT_EQ(pending->checkState(0), Qt::Unchecked);
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("warning|Could not save change") });

    sent->setCheckState(0, Qt::Checked);
    EXPECT_EQ(sent->checkState(0), Qt::Checked);
    EXPECT_EQ(boxes().size(), 1);

    history.RequestHistGoBtnClick();
    EXPECT_EQ(rowOf(list, 7001)->checkState(0), Qt::Checked);
    EXPECT_EQ(rowOf(list, 7005)->checkState(0), Qt::Unchecked);
}

TEST_F(OrderTabsE2e, TrackedOrdersUnderTheCustomerNumberOrWhyNone)
{
    SupplierOrderTrackTab tracking;
    tracking.reset();
    tracking.load(50001, QStringLiteral("C-10442"));
    EXPECT_FALSE(tracking.OrderTrackList->isHidden());
    ASSERT_EQ(tracking.OrderTrackList->topLevelItemCount(), 4); // 9005 is older than 30 days
    EXPECT_TRUE(rowOf(tracking.OrderTrackList, 9001));
    EXPECT_FALSE(rowOf(tracking.OrderTrackList, 9006));

    // Maple Leaf has uploaded nothing: the request button instead of the list.
    tracking.reset();
    tracking.load(50003, QStringLiteral("ML-0087"));
    EXPECT_TRUE(tracking.OrderTrackList->isHidden());
    EXPECT_FALSE(tracking.OrderTrackNoInfoMsg->isHidden());
    EXPECT_FALSE(tracking.OrderTrackRequestAdd->isHidden());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u',').toStdString();
}

} // namespace
