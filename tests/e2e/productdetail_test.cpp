// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The product detail window showing a product found by a real search on the stand-in's sample
// catalog: the record it asks for (1050) agrees with the list's record of the product (1003),
// and the supplier's record comes with it (1004).
#include "clientserverfixture.h"

#include "client/base/pricecodes.h"
#include "client/base/tabfields.h"
#include "client/detail/detailmodule.h"
#include "client/detail/frmprddtl.h"
#include "client/detail/productpicturebox.h"
#include "client/detail/producttext.h"
#include "client/search/criteria/searchrun.h"
#include "client/search/matchlist/listrecords.h"
#include "client/services/picturecache.h"
#include "client/session/clientmodule.h"
#include "client/session/neighbourservices.h"
#include "client/session/searchcriteria.h"
#include "client/session/searchsession.h"
#include "client/session/sessions.h"
#include "client/suppliers/frmsuppinf.h"
#include "client/suppliers/supplierpersonaltabs.h"
#include "common/protocol/commands.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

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
    ASSERT_TRUE(window.OpenProduct(ListedProductAt(tab, tab.CurrentResult), nullptr, false));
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

// The four fixed sample products, stepped through in one list, show the window's rules as the
// stand-in's records exercise them: coded and "K" (nets only) prices, the list-price row,
// pieces per unit, charges, production times, packaging and the missing picture.
TEST_F(ProductDetailE2e, TheFixedSampleProductsShowThePriceAndDetailRules)
{
    SessionRec &tab = Sessions[1];
    tab = SessionRec {};
    tab.InUse = true;
    tab.SessionType = stProductSearch;
    tab.ResultKind = 'P';
    const std::pair<qint32, qint32> products[]
        = { { 500001, 50001 }, { 500002, 50001 }, { 500003, 50001 }, { 500004, 50003 } };
    tab.Results = { ProductListEntry {} };
    tab.ResultOrder = { 0 };
    for (const auto &[product, supplier] : products) {
        ProductListEntry e;
        e.ProductId = product;
        e.SupplierId = supplier;
        tab.ResultOrder << int(tab.Results.size());
        tab.Results << e;
    }
    tab.ResultCount = tab.ShownCount = 4;
    tab.CurrentResult = 1;
    ASSERT_TRUE(QDir().mkpath(PictureCacheFolder()));
    TfrmPrdDtl w(1);
    auto trimmed = [](const QList<QLineEdit *> &cells) {
        QStringList texts;
        for (const QLineEdit *cell : cells)
            texts << cell->text().trimmed();
        return texts;
    };

    // 500001: coded prices and list prices that differ, charges with their codes.
    ASSERT_TRUE(w.OpenProduct(ListedProductAt(tab, tab.CurrentResult), nullptr, false));
    EXPECT_EQ(trimmed({ w.Prc[0], w.Prc[1], w.Prc[2] }), (QStringList { "2.50", "2.10", "1.85" }));
    EXPECT_EQ(trimmed({ w.Net[0], w.Net[1], w.Net[2] }), (QStringList { "1.50", "1.26", "1.11" }));
    EXPECT_FALSE(w.ListPrcLbl->isHidden());
    EXPECT_EQ(w.ListPrc[0]->text(), u" 3.25"_s);
    EXPECT_EQ(w.SetupChg->text(), u" 55.00 (V)"_s);
    EXPECT_EQ(w.ScreenChg->text(), QString()) << "a charge of 0 shows nothing";
    EXPECT_EQ(trimmed({ w.ProdTimeLo, w.ProdTimeHi, w.RushProdTimeLo, w.RushProdTimeHi }),
              (QStringList { "5", "7", "2", "3" }));
    EXPECT_EQ(w.UnitsPerCtn->text().trimmed(), u"36"_s);
    EXPECT_EQ(w.ComplianceInfo->toPlainText(), u"FDA; Prop 65"_s);
    EXPECT_TRUE(w.Pictures->IsPictureShown());

    // 500002: "K" prices show " Nets" where a column has a quantity; nets and profit stay,
    // and the list row shows, the text "Nets" differing from any list price.
    w.NextBtnClick();
    ASSERT_EQ(GetTabField(tab.ProductText, F::Id), "500002");
    EXPECT_EQ(w.Prc[0]->text(), u" Nets"_s);
    EXPECT_EQ(w.Prc[2]->text(), u" Nets"_s);
    EXPECT_EQ(w.Prc[3]->text(), QString());
    EXPECT_FALSE(w.Net[0]->text().trimmed().isEmpty());
    EXPECT_FALSE(w.ListPrcLbl->isHidden());
    EXPECT_TRUE(w.PrefProdBox->isChecked());
    const QString text = BuildProductText({ .product = tab.ProductText,
                                            .supplier = tab.SupplierText },
                                          0);
    EXPECT_TRUE(text.contains(u"NOT CODED - SEE NET PRICING"_s)) << qPrintable(text);

    // 500003: a dozen a unit, list prices equal to the catalog's, no picture at all.
    w.NextBtnClick();
    ASSERT_EQ(GetTabField(tab.ProductText, F::Id), "500003");
    EXPECT_TRUE(w.Qty[0]->text().endsWith(u"(12)"_s)) << qPrintable(w.Qty[0]->text());
    EXPECT_EQ(w.QtyLbl->text(), u"Quantity\u00B9:"_s);
    EXPECT_TRUE(w.Comment->toPlainText().startsWith(u"\u00B9 Pcs/unit in parentheses; Priced per unit"_s));
    EXPECT_TRUE(w.ListPrcLbl->isHidden());
    EXPECT_TRUE(w.ToolingChg->text().startsWith(u" 60.00 ("_s)) << qPrintable(w.ToolingChg->text());
    EXPECT_FALSE(w.Pictures->IsPictureShown());
    EXPECT_EQ(w.Pictures->QPicHideMsg->text(), u"Not Pictured"_s);

    // 500004, another supplier: both codes "K", so " Nets" and still a list row.
    w.NextSuppBtnClick();
    ASSERT_EQ(GetTabField(tab.ProductText, F::Id), "500004");
    EXPECT_EQ(w.Prc[0]->text(), u" Nets"_s);
    EXPECT_FALSE(w.NextBtn->isEnabled());
    EXPECT_EQ(GetTabField(tab.SupplierText, SupplierField::Number), "50003");
    EXPECT_EQ(boxes(), QStringList());
}

// "Set all products preferred" in a supplier window that the tab's detail window opened shows
// the detail's product again, so its preferred mark follows the server; a detail window that is
// not the tab's own is left as it is.
TEST_F(ProductDetailE2e, SettingTheSuppliersProductsPreferredRedrawsTheCallingDetail)
{
    // The product detail plugged in as the program does, taken out again however the test ends.
    struct InstalledDetail
    {
        InstalledDetail()
        {
            modules.push_back(std::make_unique<DetailModule>());
            InstallModules(modules);
        }
        ~InstalledDetail()
        {
            UninstallModules(modules);
            neighbourServices() = saved;
        }
        NeighbourServices saved = neighbourServices();
        ClientModuleList modules;
    } installed;
    SessionRec &tab = Sessions[1];
    tab = SessionRec {};
    tab.InUse = true;
    tab.SessionType = stProductSearch;
    tab.ResultKind = 'P';
    ProductListEntry entry;
    entry.ProductId = 500001;
    entry.SupplierId = 50001;
    tab.Results = { ProductListEntry {}, entry };
    tab.ResultOrder = { 0, 1 };
    tab.ResultCount = tab.ShownCount = 1;
    tab.CurrentResult = 1;
    ASSERT_TRUE(QDir().mkpath(PictureCacheFolder()));
    TfrmPrdDtl detail(1);
    tab.DetailForm = &detail;
    ASSERT_TRUE(detail.OpenProduct(ListedProductAt(tab, 1), nullptr, false));
    ASSERT_FALSE(detail.PrefProdBox->isChecked());

    TfrmSuppInf supplier(1);
    supplier.ShowSupplier(&detail, 0, true, false);
    prompts.questionAnswers << true;
    supplier.personalTabs()->SetProdPrefLinkClick(false);
    EXPECT_TRUE(detail.PrefProdBox->isChecked());

    // Opened by a detail window the tab no longer holds: nothing is fetched for it.
    tab.DetailForm = nullptr;
    prompts.questionAnswers << true;
    supplier.personalTabs()->SetProdPrefLinkClick(true);
    EXPECT_TRUE(detail.PrefProdBox->isChecked());
    tab.DetailForm = &detail;
    ASSERT_TRUE(detail.ShowProduct(false, false));
    EXPECT_FALSE(detail.PrefProdBox->isChecked()) << "the server did take the second change";
    EXPECT_EQ(boxes(), (QStringList { u"question|Are you sure?"_s, u"question|Are you sure?"_s }));
}

} // namespace
