// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productdetailfill.h"

#include "client/base/settings.h"
#include "client/catalog/productdetails.h"
#include "client/detail/prddtlcontrols.h"
#include "client/detail/productpricegrid.h"
#include "client/widgets/picturebox.h"
#include "tests/support/clientglobalsguard.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The detail window's controls on a bare form: no session, no window rules.
class ProductDetailFillTest : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture for each test, so a test starts from freshly built controls
    // and sees nothing an earlier one filled in.
    void SetUp() override { controls.build(&form); }
    // Shown as far as the fill decides it.
    static bool shownTo(const QWidget *w) { return !w->isHidden(); }
    // Reads the colour from the widget's palette, so nothing has to be painted for the check.
    static QColor textColour(const QWidget *w) { return w->palette().color(QPalette::Text); }

    // Declared before the form and the controls, so it is constructed first and destroyed last.
    ClientGlobalsGuard globals;
    QWidget form;
    PrdDtlControls controls;
};

TEST_F(ProductDetailFillTest, ThePriceGridColoursTheSearchedColumnAndShowsOnlyRowsItHas)
{
    // Hidden first, then shown on the same controls: the second pass proves that the fill also
    // brings the row back.
    for (const bool listRow : { false, true }) {
        ProductPriceGrid g;
        g.Qty = { u"100"_s, u"250"_s };
        g.Prc = { u"2.00"_s, u"1.80"_s };
        // Columns count from 0, so 1 is the second one, 250 pieces at 1.80, and column 0 must stay
        // black.
        g.HighlightedColumn = 1;
        g.ListRowVisible = listRow;
        g.ListPrc = { u"2.50"_s };
        g.SetupChg = u"40.00 (V)"_s;
        g.RunQty = { u"100"_s };
        FillPriceGrid(controls, g);
        EXPECT_EQ(controls.Prc[1]->text(), u"1.80"_s);
        EXPECT_EQ(controls.SetupChg->text(), u"40.00 (V)"_s);
        EXPECT_EQ(controls.RunQty[0]->text(), u"100"_s);
        EXPECT_EQ(textColour(controls.Qty[1]), QColor(Qt::blue));
        EXPECT_EQ(textColour(controls.Net[1]), QColor(Qt::blue));
        EXPECT_EQ(textColour(controls.Prc[0]), QColor(Qt::black));
        EXPECT_EQ(shownTo(controls.ListPrcLbl), listRow);
        // Only one list price is given, yet cell 5 follows the flag too: the flag decides, not
        // whether the cell has a value.
        EXPECT_EQ(shownTo(controls.ListPrc[5]), listRow);
        EXPECT_EQ(shownTo(controls.ListPrCode), listRow);
        // No price basis: neither its note nor the distributor's logo.
        EXPECT_FALSE(shownTo(controls.AlterMsg));
        EXPECT_FALSE(shownTo(controls.DistLogo));
    }

    // The highlight moves with the next product.
    ProductPriceGrid next;
    // -1 highlights no column. Qty[1] was left blue by the loop, so this fill has to turn it black
    // again.
    next.HighlightedColumn = -1;
    next.AlterMsg = u"Custom Pricing"_s;
    FillPriceGrid(controls, next);
    EXPECT_EQ(textColour(controls.Qty[1]), QColor(Qt::black));
    EXPECT_TRUE(shownTo(controls.AlterMsg));
}

TEST_F(ProductDetailFillTest, TheTabsShowTheTextsAndTheMarksTheRecordHas)
{
    // Marks on first, then off on the same controls, so a fill that could only switch marks on
    // would fail in the second pass.
    for (const bool marks : { true, false }) {
        ProductDetailTexts t;
        // The leading space and the ampersand must come back unchanged: a fill that trimmed the
        // text or doubled the ampersand would fail the comparison below.
        t.title = u" AB-1 Click & Write Pen"_s;
        t.name = u"Click & Write Pen"_s;
        t.description = u"A pen."_s;
        t.isNew = t.verified = t.hasPersonalNote = t.preferred = t.hasCatalogPage = marks;
        t.verifiedHint = u"Verified 3/4/2026"_s;
        t.keywords = u"pen"_s;
        t.hasImprintedPicture = marks;
        FillProductTab(controls, t);
        FillAdditionalTab(controls, t);
        EXPECT_EQ(controls.Title->text(), t.title);
        EXPECT_EQ(controls.PrName->text(), t.name);
        EXPECT_EQ(controls.Description->toPlainText(), t.description);
        EXPECT_EQ(controls.Keywords->toPlainText(), t.keywords);
        EXPECT_EQ(shownTo(controls.NewProd), marks);
        EXPECT_EQ(shownTo(controls.VerifiedLogo), marks);
        EXPECT_EQ(shownTo(controls.PersNotePic), marks);
        // Nothing set above stands for these two, so they stay hidden even in the pass with the
        // marks on.
        EXPECT_FALSE(shownTo(controls.PersContactPic));
        EXPECT_FALSE(shownTo(controls.PrefGroupIcon));
        EXPECT_EQ(controls.PicBtn->isEnabled(), marks);
        EXPECT_EQ(controls.HiDefPicLink->isEnabled(), marks);
        EXPECT_EQ(controls.PrefProdBox->isChecked(), marks);
        EXPECT_EQ(shownTo(controls.PrefProdPic), marks);
    }
    // Read after the pass with the marks off: the logo is hidden by now but still carries its
    // hint.
    EXPECT_EQ(controls.VerifiedLogo->toolTip(), u"Verified 3/4/2026"_s);
}

TEST_F(ProductDetailFillTest, ResettingEmptiesTheFieldsAndHidesTheSupplierFromSubtype7)
{
    Settings.CurrencySymbol = u"€"_s;
    for (const int subtype : { 0, 7 }) {
        for (const bool requests : { true, false }) {
            Settings.Subtype = subtype;
            Settings.RequestsAllowed = requests;
            // Each of the four combinations gets its own form and controls, so a tab hidden for
            // one cannot carry over to the next.
            QWidget otherForm;
            PrdDtlControls c;
            c.build(&otherForm);
            // A supplier's page, as the window's supplier tabs add them.
            const int supplierPage = c.PageControl1->addTab(new QWidget, u"Supplier"_s);
            c.PrName->setText(u"Old"_s);
            c.Comment->setPlainText(u"Old"_s);
            c.Num->setText(u"3"_s);
            ResetProductControls(c);
            EXPECT_TRUE(c.PrName->text().isEmpty());
            EXPECT_TRUE(c.Comment->toPlainText().isEmpty());
            EXPECT_TRUE(c.Num->text().isEmpty());
            EXPECT_FALSE(shownTo(c.NewProd));
            EXPECT_FALSE(shownTo(c.AdPic));
            EXPECT_EQ(c.RequestBtn->isEnabled(), requests);
            // The caption is built from Settings.CurrencySymbol at the reset, so the symbol has to
            // be set before it.
            EXPECT_EQ(c.PriceLbl->text(), u"Price (€):"_s);
            EXPECT_EQ(c.ListPrcLbl->text(), u"List Price (€):"_s);
            const bool full = subtype != 7;
            EXPECT_EQ(shownTo(c.NetsBtn), full) << subtype;
            EXPECT_EQ(shownTo(c.AddProjCtrBtn), full) << subtype;
            EXPECT_EQ(c.PageControl1->isTabVisible(supplierPage), full) << subtype;
            // indexOf gives -1 for a page that is not in the tab widget, and isTabVisible is false
            // for that, so this also checks that the page is there.
            EXPECT_TRUE(c.PageControl1->isTabVisible(c.PageControl1->indexOf(c.MainTab)));
            EXPECT_TRUE(
                c.PageControl1->isTabVisible(c.PageControl1->indexOf(c.AdvOfficePager12)));
        }
    }
}

} // namespace
