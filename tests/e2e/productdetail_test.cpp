// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The product detail window showing a product found by a real search on the stand-in's sample
// catalog: the record it asks for (1050) agrees with the list's record of the product (1003),
// and the supplier's record comes with it (1004).
#include "clientserverfixture.h"

#include "client/base/pricecodes.h"
#include "client/base/tabfields.h"
#include "client/detail/frmprddtl.h"
#include "client/search/searchrun.h"
#include "client/services/picturecache.h"
#include "client/session/searchcriteria.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"
#include "common/protocol/commands.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QDir>
#include <QLineEdit>

using namespace Qt::StringLiterals;
namespace F = ProductField;

namespace {

using ProductDetailE2e = LoggedInFixture;

TEST_F(ProductDetailE2e, TheSampleMugFoundByASearchShowsItsRecord)
{
    SessionRec &tab = Sessions[1];
    tab = SessionRec {};
    tab.InUse = true;
    tab.SessionType = stProductSearch;
    tab.ResultKind = 'P';
    ClearSearchCriteria(tab.Criteria);
    SetCriteriaText(tab.Criteria.Keywords, "mug");
    ASSERT_EQ(RunProductSearch(tab, &tcm), SearchRunOutcome::Ran);
    for (int p = 1; p <= tab.ShownCount && tab.CurrentResult == 0; ++p) {
        if (tab.Results[tab.ResultOrder[p]].ProductId == 500001)
            tab.CurrentResult = p;
    }
    ASSERT_GT(tab.CurrentResult, 0);

    QByteArray id;
    WireFrame::appendInt32(id, 500001);
    const QByteArray listRecord = tcm.RequestText(Command::ProductRecord, id);
    ASSERT_FALSE(listRecord.isEmpty());
    auto field
        = [&listRecord](int n) { return Win1252Codec::toUnicode(GetTabField(listRecord, n)); };

    // The advertisement banner is kept in the picture cache, which start-up makes.
    ASSERT_TRUE(QDir().mkpath(PictureCacheFolder()));
    TfrmPrdDtl window(1);
    ASSERT_TRUE(window.OpenProduct(nullptr, false));
    EXPECT_EQ(GetTabField(tab.ProductText, F::Id), "500001");
    EXPECT_EQ(window.ItemNum->text(), field(F::ItemNumber));
    EXPECT_EQ(window.PrName->text(), field(F::Name));
    EXPECT_FALSE(window.PrName->text().isEmpty());
    EXPECT_EQ(window.Category->text(), u' ' + field(F::Category));
    EXPECT_EQ(window.TPC->text(), field(F::Tpc));
    EXPECT_EQ(window.TAVONum->text(), u' ' + field(F::SupplierNumber));
    EXPECT_EQ(window.Qty[0]->text().trimmed(), field(F::Quantity));
    EXPECT_EQ(window.Num->text(), QString::number(tab.CurrentResult));
    EXPECT_EQ(tab.Results[tab.ResultOrder[tab.CurrentResult]].Viewed, 1);
    // The supplier's record came with the product.
    EXPECT_EQ(GetTabField(tab.SupplierText, SupplierField::Number),
              GetTabField(listRecord, F::SupplierNumber));
    EXPECT_FALSE(window.LineName->text().trimmed().isEmpty());
    EXPECT_EQ(boxes(), QStringList());
}

} // namespace
