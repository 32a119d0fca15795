// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productdetailfill.h"

#include "client/base/accounttype.h"
#include "client/base/settings.h"
#include "client/catalog/productdetails.h"
#include "client/detail/prddtlcontrols.h"
#include "client/detail/productpricegrid.h"
#include "client/services/picturecache.h"
#include "client/session/displayhelpers.h"
#include "client/widgets/picturebox.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

// Moves prepared product texts and prices into the controls of the detail window.
// ResetProductControls() empties the controls and applies account settings; FillProductTab(),
// FillPriceGrid() and FillAdditionalTab() then write their own share and can run in any order
// among themselves. The controls are used again for the next product, so visibility and colour are
// set for both outcomes and not just switched on. SetTextColour() serves the price cells and the
// expiry date; it sets two palette roles because edits draw with Text and labels with WindowText.
void SetTextColour(QWidget *w, const QColor &colour)
{
    QPalette palette = w->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    w->setPalette(palette);
}

// Num is cleared by name since it is not among the data fields. The preferred box and most badges
// are not touched here either and keep their state until the fill functions run.
void ResetProductControls(PrdDtlControls &c)
{
    c.Num->clear();
    for (QWidget *w : c.dataFields()) {
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            edit->clear();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            memo->clear();
    }
    // The two badges come back through FillProductTab() when the product calls for them; the
    // banner is not shown again by any fill function here.
    for (QWidget *w : std::initializer_list<QWidget *> { c.AdPic, c.NewProd, c.HotProdPic })
        w->hide();
    c.RequestBtn->setEnabled(Settings.RequestsAllowed);
    // This branch hides and has no counterpart that shows again, so the buttons stay hidden for
    // the life of the window.
    if (IsSubtype7()) {
        for (QWidget *w : std::initializer_list<QWidget *> { c.NetsBtn, c.RequestBtn,
                                                             c.AddToPresBtn, c.AddProjCtrBtn })
            w->hide();
        // Such an account sees nothing of the supplier.
        for (int i = 0; i < c.PageControl1->count(); ++i) {
            // Other pages may have been added beside the two built with the controls; all but
            // those two are hidden. A hidden tab keeps its index, so the loop still visits every
            // page.
            QWidget *page = c.PageControl1->widget(i);
            c.PageControl1->setTabVisible(i, page == c.MainTab || page == c.AdvOfficePager12);
        }
    }
    // Replaces the caption given at build time: with "$" as the symbol it becomes "Price ($):".
    c.PriceLbl->setText(QStringLiteral("Price (") + Settings.CurrencySymbol + QStringLiteral("):"));
    c.ListPrcLbl->setText(QStringLiteral("List Price (") + Settings.CurrencySymbol
                          + QStringLiteral("):"));
}

void FillProductTab(PrdDtlControls &c, const ProductDetailTexts &t)
{
    // A plain-text label shows "&" as it is.
    c.Title->setText(t.title);

    c.PrName->setText(t.name);
    c.ItemNum->setText(t.itemNumber);
    c.TPC->setText(t.tpc);
    c.Category->setText(t.category);
    c.TAVONum->setText(t.supplierNumber);
    c.LineName->setText(t.lineName);
    c.PicBtn->setEnabled(t.hasCatalogPage);
    c.Page->setText(t.catalogPages);
    c.Description->setPlainText(t.description);
    c.Clrs1->setText(t.colors);
    c.Themes->setText(t.themes);

    c.NewProd->setVisible(t.isNew);
    c.HotProdPic->setVisible(t.isPopular);
    c.ProdCatYear->setText(t.catalogYear);
    c.ProdCatExp->setText(t.catalogExpiry);
    // The expiry check applies to a current catalog; otherwise black is set explicitly, or the
    // colour of the product shown before would remain.
    if (t.currentCatalog)
        MarkExpiredDate(c.ProdCatExp, t.catalogExpiry);
    else
        SetTextColour(c.ProdCatExp, Qt::black);
    c.VerifiedLogo->setVisible(t.verified);
    // The hint is left alone when the badge is hidden, as nobody can see it then.
    if (t.verified)
        c.VerifiedLogo->setToolTip(t.verifiedHint);
    c.TalkNowActive->setVisible(t.supplierTalkNow);

    ShowPrefGroupIcon(c.PrefGroupIcon, t.prefGroup, true);
    c.PersContactPic->setVisible(t.hasPersonalContact);
    c.PersNotePic->setVisible(t.hasPersonalNote);
    c.UpdatePic->setVisible(t.supplierBeingUpdated);
}

void FillPriceGrid(PrdDtlControls &c, const ProductPriceGrid &g)
{
    // The edits are held in arrays of six, indexed without a bounds check, so Columns must not
    // exceed 6.
    for (int j = 0; j < ProductPriceGrid::Columns; ++j) {
        c.Qty[j]->setText(g.Qty[j]);
        c.Prc[j]->setText(g.Prc[j]);
        c.Net[j]->setText(g.Net[j]);
        c.Prof[j]->setText(g.Prof[j]);
        c.ListPrc[j]->setText(g.ListPrc[j]);
        // A HighlightedColumn of 2 turns the third column blue; a value outside the columns, such
        // as -1, leaves them all black. List prices are not coloured.
        const QColor colour = j == g.HighlightedColumn ? QColor(Qt::blue) : QColor(Qt::black);
        for (QLineEdit *cell : { c.Qty[j], c.Prc[j], c.Net[j], c.Prof[j] })
            SetTextColour(cell, colour);
    }
    c.PrCode->setText(g.PrCode);
    c.ListPrCode->setText(g.ListPrCode);
    // Caption, code and cells of the list price row are switched together, so no part of it is
    // left standing alone.
    c.ListPrcLbl->setVisible(g.ListRowVisible);
    c.ListPrCode->setVisible(g.ListRowVisible);
    for (QLineEdit *cell : c.ListPrc)
        cell->setVisible(g.ListRowVisible);

    c.AlterMsg->setText(g.AlterMsg);
    c.AlterMsg->setVisible(!g.AlterMsg.isEmpty());
    if (g.DistLogoVisible) {
        // Not clickable, but enabled so that its hint shows.
        ShowCachedPicture(Settings.MMDistLogoID, false, c.DistLogo);
        // Set after the picture call, so that this is the state that lasts.
        c.DistLogo->setEnabled(true);
    } else {
        c.DistLogo->hide();
    }
    c.QtyLbl->setText(g.QtyLbl);
    c.Comment->setPlainText(g.Comment);

    // These charges appear on the additional tab but come with the price data, which is why
    // FillAdditionalTab() does not write them.
    c.SetupChg->setText(g.SetupChg);
    c.RepeatChg->setText(g.RepeatChg);
    c.ScreenChg->setText(g.ScreenChg);
    c.PlateChg->setText(g.PlateChg);
    c.DieChg->setText(g.DieChg);
    c.ToolingChg->setText(g.ToolingChg);
    c.AddClrChg->setText(g.AddClrChg);
    for (int j = 0; j < ProductPriceGrid::Columns; ++j) {
        c.AddClrRunChg[j]->setText(g.AddClrRunChg[j]);
        c.RunQty[j]->setText(g.RunQty[j]);
    }
    c.AddClrRunChgCode->setText(g.AddClrRunChgCode);
}

void FillAdditionalTab(PrdDtlControls &c, const ProductDetailTexts &t)
{
    c.Package->setText(t.packaging);
    c.UnitsPerCtn->setText(t.unitsPerCarton);
    c.WeightPerCtn->setText(t.weightPerCarton);
    c.ProdTimeLo->setText(t.productionLow);
    c.ProdTimeHi->setText(t.productionHigh);
    c.RushProdTimeLo->setText(t.rushLow);
    c.RushProdTimeHi->setText(t.rushHigh);
    c.Keywords->setPlainText(t.keywords);
    c.ComplianceInfo->setPlainText(t.compliance);
    c.MadeIn->setText(t.madeIn);
    c.EnvFriendly->setText(t.environmentFriendly);
    c.Recyc->setText(t.recyclable);
    c.ShowEndUsers->setText(t.endUserVisible);
    // Box and badge follow the same flag. setChecked() emits toggled() when the state changes but
    // not clicked(), so a handler that saves the user's choice should listen to clicked() to avoid
    // running during a fill.
    c.PrefProdBox->setChecked(t.preferred);
    c.PrefProdPic->setVisible(t.preferred);
    c.ImprintArea->setText(t.imprintArea);
    c.DecorationMethod->setText(t.decorationMethod);
    c.SmartCode->setText(t.decorationCodes);
    c.HiDefPicLink->setEnabled(t.hasImprintedPicture);
    c.PriceIncludes->setText(t.priceIncludes);
}
