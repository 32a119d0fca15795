// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The supplier search window against the stand-in: its 20-row window paged by anchor through
// 1012 and the view through 1013, over the client's own connection.
#include "clientserverfixture.h"

#include "client/base/tabfields.h"
#include "client/session/searchhistory.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmsuppsrch.h"
#include "client/suppliers/suppliersearchhooks.h"
#include "tests/client/support/faketabstrip.h"
#include "common/protocol/commands.h"
#include "common/protocol/suppliersearchcodec.h"
#include "common/wireframe.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

using SupplierSearchE2e = LoggedInFixture;

QList<qint32> shown(const TfrmSuppSrch &form)
{
    QList<qint32> ids;
    for (int i = 0; i < form.List->topLevelItemCount(); ++i)
        ids.append(form.List->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    return ids;
}

TEST_F(SupplierSearchE2e, TheWindowPagesThroughTheServersIndex)
{
    // The server's own order, read in one piece.
    const std::optional<QList<SupplierSearchRow>> index = DecodeSupplierSearchReply(
        tcm.RequestText(Command::SupplierSearch,
                        EncodeSupplierSearchRequest({ 0, "", 0, 60, SupplierSearchFilter {} })));
    ASSERT_TRUE(index);
    ASSERT_GE(index->size(), 25);
    QList<qint32> order;
    for (const SupplierSearchRow &row : *index)
        order.append(row.supplierNumber);

    // The program makes the user's Data folder at start-up.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(SupplierSearchHistoryFileName()).path()));
    TfrmSuppSrch form(CurSession);
    ASSERT_TRUE(form.RunSearch(0, {}));
    const QList<qint32> fresh = shown(form);
    EXPECT_EQ(fresh, order.mid(0, 20));

    ASSERT_TRUE(form.ScrollList(19));
    ASSERT_TRUE(form.ScrollList(-19));
    EXPECT_EQ(shown(form), fresh);

    ASSERT_TRUE(form.ScrollList(-1));
    EXPECT_EQ(shown(form), fresh) << "nothing above the first row";

    const int moves = std::min<int>(5, int(order.size()) - 20);
    for (int i = 0; i < moves; ++i)
        ASSERT_TRUE(form.ScrollList(1));
    EXPECT_EQ(shown(form), order.mid(moves, 20));

    // Viewing a row stores its record in the tab.
    form.List->setCurrentItem(form.List->topLevelItem(0));
    ASSERT_TRUE(form.ViewBtn->isEnabled());
    form.ViewBtnClick();
    EXPECT_EQ(GetTabField(Sessions[CurSession].SupplierText, 0),
              QByteArray::number(order[moves]));

    // The view put its line first in the recent searches; viewing from that list adds none.
    const auto history = [] {
        QFile file(SupplierSearchHistoryFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray line = QByteArray::number(order[moves]) + '\t' + (*index)[moves].display;
    ASSERT_TRUE(history().startsWith(QByteArray(line + "\r\n")))
        << history().constData();
    const QByteArray before = history();
    form.SrchByItems[TfrmSuppSrch::kRecentKey]->setChecked(true);
    form.SrchByClick();
    ASSERT_GE(form.List->topLevelItemCount(), 1);
    EXPECT_EQ(form.List->topLevelItem(0)->text(0), QString::fromLatin1((*index)[moves].display));
    form.List->setCurrentItem(form.List->topLevelItem(0));
    form.ViewBtnClick();
    EXPECT_EQ(GetTabField(Sessions[CurSession].SupplierText, 0),
              QByteArray::number(order[moves]));
    EXPECT_EQ(history(), before);
}

// The home page's "new suppliers" opens a supplier-search tab with the argument "1": its
// window comes forward and lists the new suppliers only.
TEST_F(SupplierSearchE2e, ANewSuppliersTabListsTheNewSuppliers)
{
    FakeTabStrip tabs;
    for (SessionRec &rec : Sessions)
        rec = SessionRec();
    CurSession = 0;
    ResetSessionHooks();
    SetSessionTabStrip(&tabs);
    RegisterHomeSession();
    tabs.ShowMdiChild(&tabs.home);
    RegisterSupplierSearchTab();
    ASSERT_TRUE(OpenSessionTab(stSupplierSearch, "1"));
    auto *form = qobject_cast<TfrmSuppSrch *>(tabs.activeSessionWindow());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form, Sessions[CurSession].SupplierSearchForm.data());
    EXPECT_TRUE(form->NewSuppliersOnly->isChecked());
    EXPECT_EQ(form->List->topLevelItemCount(), 5) << "the five new suppliers of the sample";
    CloseAllSessions();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterSupplierSearchTab();
    ResetSessionHooks();
    SetSessionTabStrip(nullptr);
}

} // namespace
