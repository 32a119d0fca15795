// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Order tracking against the stand-in: the Order Tracking tab's list (1069) and an order's
// detail (1070) with its alerts (1071).
#include "clientserverfixture.h"

#include "client/net/ordertrackcalls.h"
#include "client/records/frmordertrack.h"
#include "client/records/frmordertrackdtl.h"
#include "client/services/orderrecords.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

using OrderTrackE2e = LoggedInFixture;

// How many requests of a code the stand-in served.
int served(const QByteArray &stats, int code)
{
    // The key takes in the space before the code and the equals sign after it, so only a whole
    // code matches: looking for 107 finds nothing in " 1071=2".
    const QByteArray key = ' ' + QByteArray::number(code) + '=';
    const qsizetype at = stats.indexOf(key);
    // A code that is not in the stats counts as zero, which lets a test expect that a request was
    // never sent.
    if (at < 0)
        return 0;
    const qsizetype from = at + key.size();
    // The count ends at the next space or, for the last entry, at the end of the text, where a
    // length of -1 makes mid() take the rest. In " 1070=1 1071=2" the key for 1071 starts at 7,
    // the number at 13, no space follows, and the result is 2.
    qsizetype end = stats.indexOf(' ', from);
    return stats.mid(from, end < 0 ? -1 : end - from).toInt();
}

TEST_F(OrderTrackE2e, DetailOfOwnOrdersOnlyAndAlertsToPlainAddresses)
{
    const ServerCall<OrderTrackDetail> mine = calls::orderTrackDetail(tcm, 9001);
    ASSERT_TRUE(mine.answered());
    EXPECT_EQ(mine.value.supplierId, 50001);
    EXPECT_EQ(mine.value.orderNumber, "SO-24117");
    EXPECT_EQ(mine.value.history.size(), 4);
    EXPECT_TRUE(mine.value.trackingLink.startsWith("https://"));
    EXPECT_TRUE(calls::orderTrackDetail(tcm, 9002).value.history.size() == 2);
    // Another distributor's order and a number naming none are unknown alike.
    EXPECT_TRUE(calls::orderTrackDetail(tcm, 9006).refused());
    EXPECT_TRUE(calls::orderTrackDetail(tcm, 4711).refused());

    EXPECT_TRUE(calls::setOrderTrackAlerts(tcm, { 9002, true, "buyer@example.com" }).answered());
    const ServerCall<OrderTrackDetail> saved = calls::orderTrackDetail(tcm, 9002);
    EXPECT_TRUE(saved.value.alerts);
    EXPECT_EQ(saved.value.alertEmail, "buyer@example.com");
    // Switching alerts off needs no address: the same empty text is refused in the loop below,
    // where alerts are on.
    EXPECT_TRUE(calls::setOrderTrackAlerts(tcm, { 9002, false, "" }).answered());
    // The same values were just accepted for 9002, so the refusal comes from the order number
    // alone.
    EXPECT_TRUE(calls::setOrderTrackAlerts(tcm, { 9006, false, "" }).refused());
    for (const char *bad : { "", "no address", "a@b.com, c@d.com" })
        EXPECT_TRUE(calls::setOrderTrackAlerts(tcm, { 9002, true, bad }).refused()) << bad;
}

TEST_F(OrderTrackE2e, DetailDialogShowsTheOrderAndOkWithoutAChangeSendsNothing)
{
    TfrmOrderTrackDtl dialog(9001, true);
    ASSERT_TRUE(dialog.LoadOrder());
    EXPECT_EQ(dialog.field("OrderNum")->text(), u"SO-24117");
    EXPECT_EQ(dialog.field("CustNum")->text(), u"C-10442");
    EXPECT_TRUE(dialog.supplierLabel()->text().endsWith(u"(TAVO 50001)"));
    EXPECT_EQ(dialog.statusList()->topLevelItemCount(), 4);
    EXPECT_EQ(dialog.statusList()->topLevelItem(3)->text(1), u"Shipped - UPS Ground");
    EXPECT_TRUE(dialog.trackingIsLink());
    EXPECT_EQ(dialog.shipTrack()->toolTip(), u"Click to track this package");
    EXPECT_TRUE(dialog.sendAlerts()->isChecked());
    EXPECT_FALSE(dialog.talkNowActive()->isHidden());
    // Filling the alert controls is no change.
    EXPECT_FALSE(dialog.changed());

    dialog.OKBtnClick();
    // An accepted result alone would not tell whether a save went out, so the served count of 1071
    // is checked as well.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(served(control("stats"), 1071), 0);
}

// Opened from the supplier's own window, the supplier label closes the dialog and asks that
// window for its main page; from the tracking tab it asks nothing of the kind.
TEST_F(OrderTrackE2e, SupplierLabelFromTheSupplierWindowAsksForItsMainPage)
{
    // The result is Rejected in both rounds, so only supplierPageAsked() tells the opener that the
    // label was clicked.
    for (const bool outside : { false, true }) {
        TfrmOrderTrackDtl dialog(9001, outside);
        ASSERT_TRUE(dialog.LoadOrder());
        dialog.show();
        dialog.SupplierClick();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.supplierPageAsked(), !outside);
    }
}

TEST_F(OrderTrackE2e, AnUnknownOrderIsToldAndCloses)
{
    TfrmOrderTrackDtl dialog(9006, true);
    EXPECT_FALSE(dialog.LoadOrder());
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("warning|Order Not Found") });
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(OrderTrackE2e, ARefusedSaveKeepsTheEntriesAndTheDialog)
{
    TfrmOrderTrackDtl dialog(9002, true);
    ASSERT_TRUE(dialog.LoadOrder());
    EXPECT_FALSE(dialog.trackingIsLink()); // no link for this order
    // A click toggles the box, so this relies on 9002 loading with its alerts off.
    dialog.sendAlerts()->click();
    dialog.alertEmail()->setFocus();
    // Selecting everything first makes the typed keys replace whatever address the field holds.
    dialog.alertEmail()->selectAll();
    QTest::keyClicks(dialog.alertEmail(), QStringLiteral("not an address"));
    ASSERT_TRUE(dialog.changed());
    dialog.OKBtnClick();
    EXPECT_EQ(boxes(), QStringList { QStringLiteral("warning|Problem Saving Changes") });
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.sendAlerts()->isChecked());
    EXPECT_EQ(dialog.alertEmail()->text(), u"not an address");

    dialog.alertEmail()->selectAll();
    QTest::keyClicks(dialog.alertEmail(), QStringLiteral("buyer@example.com"));
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The refused save was served too, so the two presses of OK count as two.
    EXPECT_EQ(served(control("stats"), 1071), 2);
    EXPECT_EQ(calls::orderTrackDetail(tcm, 9002).value.alertEmail, "buyer@example.com");
}

// Showing the dialog again (after a chat window, say) keeps what the user typed: it loads on
// its first showing only.
TEST_F(OrderTrackE2e, DetailLoadsOnItsFirstShowingOnly)
{
    TfrmOrderTrackDtl dialog(9001, true);
    dialog.show();
    // The typing must wait until the order has loaded, or the load could still overwrite it.
    ASSERT_TRUE(waitFor([&] { return dialog.statusList()->topLevelItemCount() == 4; }));
    dialog.alertEmail()->selectAll();
    QTest::keyClicks(dialog.alertEmail(), QStringLiteral("typed@example.com"));
    dialog.hide();
    dialog.show();
    // A second load, if showing again started one, gets time to finish here; without the wait the
    // checks could pass before it replaced the text.
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.alertEmail()->text(), u"typed@example.com");
    EXPECT_TRUE(dialog.changed());
    EXPECT_EQ(served(control("stats"), 1070), 1);
}

TEST_F(OrderTrackE2e, TabListsTheAccountsOrdersOfTheLast30Days)
{
    TfrmOrderTrack tab;
    ASSERT_TRUE(tab.OrderTrackGoBtnClick());
    QTreeWidget *list = tab.list();
    QList<int> ids;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ids << list->topLevelItem(i)->data(0, RecordIdRole).toInt();
    // Sorting keeps the comparison independent of the order in which the tab lists its rows.
    std::sort(ids.begin(), ids.end());
    // 9005 is older than 30 days, 9006 another distributor's.
    EXPECT_EQ(ids, (QList<int> { 9001, 9002, 9003, 9004 }));
    EXPECT_FALSE(list->topLevelItem(0)->text(1).isEmpty());

    // The wider range brings in 9005, which makes five; 9006 stays out whatever the dates.
    tab.startDate()->setDate(QDate::currentDate().addDays(-90));
    ASSERT_TRUE(tab.OrderTrackGoBtnClick());
    EXPECT_EQ(list->topLevelItemCount(), 5);
}

} // namespace
