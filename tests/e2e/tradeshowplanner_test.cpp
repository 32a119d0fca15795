// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The trade-show planner against the stand-in (1090, 1091, 1092): the sample show lists its
// exhibitors with the account's marks, and a planner closed while its exhibitor request waits
// is not touched again and sends no visit mark.
#include "clientserverfixture.h"

#include "client/suppliers/frmtradeshow.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

namespace {

using TradeshowPlannerE2e = LoggedInFixture;

// The sample show Acme exhibits at, and the demo account's mark on its stand there.
constexpr int kAcmeShow = 2221;

TfrmTradeshow *openPlanner()
{
    auto *form = new TfrmTradeshow;
    frmTradeshow = form;
    const QSignalBlocker a(form->SearchStartDate);
    const QSignalBlocker b(form->SearchStopDate);
    form->SearchStartDate->setDate(QDate::currentDate());
    form->SearchStopDate->setDate(QDate::currentDate().addYears(1));
    form->SearchShows();
    return form;
}

TEST_F(TradeshowPlannerE2e, TheSampleShowListsItsExhibitorsWithTheMarks)
{
    QPointer<TfrmTradeshow> form(openPlanner());
    ASSERT_GT(form->ShowList->topLevelItemCount(), 0);
    form->SelectShow(kAcmeShow);
    EXPECT_EQ(form->CurrentShowId, kAcmeShow);
    bool acmeMarked = false;
    for (int i = 0; i < form->ExhibitorList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = form->ExhibitorList->topLevelItem(i);
        if (item->text(1) == QStringLiteral("50001"))
            acmeMarked = item->checkState(0) == Qt::Checked && item->text(3) == QStringLiteral("412");
    }
    EXPECT_TRUE(acmeMarked);
    delete form.data();
    EXPECT_FALSE(control("stats").contains(" 1092=")) << control("stats").constData();
}

TEST_F(TradeshowPlannerE2e, ClosedWhileTheExhibitorsWaitItIsNotTouchedAndSendsNoVisit)
{
    QPointer<TfrmTradeshow> form(openPlanner());
    form->SelectShow(kAcmeShow);
    const int listed = form->ExhibitorList->topLevelItemCount();
    ASSERT_GT(listed, 0);

    ASSERT_EQ(control("next-reply 1091 delay 1500"), "OK");
    form->ExhibitorSearchFor->setText(QStringLiteral("a")); // starts the reload timer
    ASSERT_TRUE(form->ReloadExhibitorListTimer->isActive());
    // The user closes the planner while the reload waits for its reply.
    QTimer::singleShot(100, [form] {
        if (form)
            form->close();
    });
    form->ReloadExhibitorListTimerTimer();
    // The close cancels the waiting reload, and the planner keeps the list it showed until it
    // is gone: the cancelled request's empty reply lists nothing.
    if (form) {
        EXPECT_EQ(form->ExhibitorList->topLevelItemCount(), listed);
    }
    EXPECT_TRUE(waitFor([&] { return form.isNull(); }));
    EXPECT_EQ(frmTradeshow, nullptr);
    const QByteArray stats = control("stats");
    EXPECT_TRUE(stats.contains(" 1091=2")) << stats.constData();
    EXPECT_FALSE(stats.contains(" 1092=")) << stats.constData();
    // Nothing waits any more.
    EXPECT_TRUE(waitFor([&] { return !tcm.Waiting(); }));
}

} // namespace
