// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productpricegrid.h"

#include "client/base/settings.h"
#include "common/protocol/productrecordfields.h"
#include "tests/client/support/productrecordtext.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/testdata.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace F = ProductField;

namespace {

// Three columns of 100, 250 and 500 pieces at 2.00, 1.80 and 1.50, code "3C" (nets at 0.60).
std::map<int, QByteArray> threeColumns()
{
    // A row's columns are consecutive fields, so F::Quantity + 1 (250 pieces), F::CatalogPrice + 1
    // (1.80) and F::NetPrice + 1 (1.08) belong together. The list prices and their code repeat the
    // catalog ones, which keeps the list price row hidden until a test changes the price shown.
    return {
        { F::Quantity, "100" },          { F::Quantity + 1, "250" },
        { F::Quantity + 2, "500" },      { F::CatalogPrice, "2.00" },
        { F::CatalogPrice + 1, "1.80" }, { F::CatalogPrice + 2, "1.50" },
        { F::NetPrice, "1.20" },         { F::NetPrice + 1, "1.08" },
        { F::NetPrice + 2, "0.90" },     { F::ListPrice, "2.00" },
        { F::ListPrice + 1, "1.80" },    { F::ListPrice + 2, "1.50" },
        { F::PriceCode, "3C" },          { F::ListPriceCode, "3C" },
    };
}

// Takes the map by value, so the caller's record stays as it was and calls can be nested. The
// field is added when missing and replaced when present.
std::map<int, QByteArray> with(std::map<int, QByteArray> fields, int field, const QByteArray &value)
{
    fields[field] = value;
    return fields;
}

class PriceGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Zero types and percentages leave the record's amounts as they are, so 2.00 is shown as
        // 2.00. A test that wants an adjustment must set it before it builds its grid.
        Settings.Subtype = 0;
        Settings.CatPriceType = 0;
        Settings.CatPercent = 0;
        Settings.NetPriceType = 0;
        Settings.NetPercent = 0;
    }
    static ProductPriceGrid grid(const std::map<int, QByteArray> &fields, int quantity = 0,
                                 bool subtype7 = false, bool adjustCharges = false)
    {
        return BuildProductPriceGrid(ProductRecordText(fields), QByteArray(), quantity, subtype7,
                                     adjustCharges);
    }

    // As a member it is constructed before SetUp changes Settings and destroyed after the test
    // body has run.
    ClientGlobalsGuard globals;
};

// A filled cell starts with a blank, and an unused quantity is that blank alone. Profit is the
// price less the net: 1.80 - 1.08 = 0.72.
TEST_F(PriceGridTest, FillsEveryRowOfTheColumnsWithAQuantity)
{
    const ProductPriceGrid g = grid(threeColumns());
    EXPECT_EQ(g.Qty[0], u" 100"_s);
    EXPECT_EQ(g.Qty[2], u" 500"_s);
    EXPECT_EQ(g.Qty[3], u" "_s);
    EXPECT_EQ(g.Prc[1], u" 1.80"_s);
    EXPECT_EQ(g.Net[1], u" 1.08"_s);
    EXPECT_EQ(g.Prof[1], u" 0.72"_s);
    // Trimmed, so an empty cell and a lone blank both pass.
    EXPECT_EQ(g.Prc[4].trimmed(), u""_s);
    EXPECT_EQ(g.PrCode, u" 3C"_s);
    EXPECT_EQ(g.QtyLbl, u"Quantity:"_s);
    EXPECT_EQ(g.Comment, u""_s);
}

// A column is reached when its quantity is no more than the one searched for: 499 reaches 250 but
// not 500, so column 1. Below the first quantity, at zero and for negative input the answer is -1,
// and past the last column it stays 2.
TEST_F(PriceGridTest, HighlightsTheLastColumnTheSearchQuantityReaches)
{
    const struct
    {
        int quantity;
        int column;
    } cases[] = {
        { 250, 1 }, { 99, -1 }, { 0, -1 }, { -5, -1 }, { 100, 0 }, { 499, 1 }, { 100000, 2 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(grid(threeColumns(), c.quantity).HighlightedColumn, c.column)
            << "quantity " << c.quantity;
}

TEST_F(PriceGridTest, NetCodedPricesShowNetsWhereAQuantityIsAndStillFillNetsAndProfit)
{
    const auto fields = with(threeColumns(), F::PriceCode, "K");
    const ProductPriceGrid g = grid(fields);
    EXPECT_EQ(g.Prc[0], u" Nets"_s);
    EXPECT_EQ(g.Prc[2], u" Nets"_s);
    EXPECT_EQ(g.Prc[3], u""_s);
    EXPECT_EQ(g.Net[0], u" 1.20"_s);
    // The catalog price still counts although its cell reads "Nets": 2.00 - 1.20 = 0.80.
    EXPECT_EQ(g.Prof[0], u" 0.80"_s);
    // "Nets" never equals a list price text.
    EXPECT_TRUE(g.ListRowVisible);
    EXPECT_EQ(g.ListPrc[0], u" 2.00"_s);
    EXPECT_EQ(g.ListPrCode, u" 3C"_s);

    // A digit before the K still makes it the first letter; subtype 7 sees no "Nets".
    EXPECT_EQ(grid(with(threeColumns(), F::PriceCode, "2KC")).Prc[0], u" Nets"_s);
    EXPECT_EQ(grid(fields, 0, true).Prc[0], u""_s);
}

TEST_F(PriceGridTest, ListRowShowsOnlyWhenTheShownFirstPriceDiffersFromTheListPrice)
{
    // Both first prices are 2.00, so the row is hidden and its cells and code are left empty.
    const ProductPriceGrid same = grid(threeColumns());
    EXPECT_FALSE(same.ListRowVisible);
    EXPECT_EQ(same.ListPrc[0], u""_s);
    EXPECT_EQ(same.ListPrCode, u""_s);

    // Catalog less 10 percent: 1.80 is shown against the list price of 2.00.
    Settings.CatPriceType = 1;
    Settings.CatPercent = 10;
    const ProductPriceGrid adjusted = grid(threeColumns());
    EXPECT_EQ(adjusted.Prc[0], u" 1.80"_s);
    EXPECT_TRUE(adjusted.ListRowVisible);
    EXPECT_EQ(adjusted.ListPrc[0], u" 2.00"_s);
    // The list prices keep the record's values, since the adjustment applies to the catalog price.
    EXPECT_EQ(adjusted.ListPrc[1], u" 1.80"_s);
}

TEST_F(PriceGridTest, PiecesPerUnitAddTheNoteBeforeTheComment)
{
    // One piece per unit adds no parentheses, as the plain 100 shows; the 12 in the second column
    // is enough to mark the label and put the note first.
    auto fields = with(threeColumns(), F::PiecesPerUnit + 1, "12");
    fields[F::PiecesPerUnit] = "1";
    const ProductPriceGrid g = grid(with(fields, F::Comment, "Rush available"));
    EXPECT_EQ(g.Qty[0], u" 100"_s);
    EXPECT_EQ(g.Qty[1], u" 250(12)"_s);
    EXPECT_TRUE(g.PiecesNote);
    EXPECT_EQ(g.QtyLbl, u"Quantity\u00B9:"_s);
    EXPECT_EQ(g.Comment, u"\u00B9 Pcs/unit in parentheses; Priced per unit; Rush available"_s);

    EXPECT_EQ(grid(with(threeColumns(), F::Comment, "Rush available")).Comment,
              u"Rush available"_s);
}

TEST_F(PriceGridTest, ChargesShowWithTheirCodesAndRunChargesBesideTheirQuantities)
{
    auto fields = threeColumns();
    fields[F::SetupCharge] = "50";
    fields[F::SetupChargeCode] = "V";
    fields[F::ScreenCharge] = "0";
    fields[F::ScreenChargeCode] = "V";
    fields[F::DieCharge] = "junk";
    fields[F::AddColorRunCharge] = ".25";
    fields[F::AddColorRunCharge + 2] = "0.20";
    fields[F::RunChargeCode] = "3V";
    // Set before both grids are built, so the plain one proves that the adjustCharges argument,
    // not the setting alone, moves a charge: 50.00 stays, then becomes 55.00.
    Settings.CatPriceType = 2;
    Settings.CatPercent = 10;

    const ProductPriceGrid plain = grid(fields);
    EXPECT_EQ(plain.SetupChg, u" 50.00 (V)"_s);
    EXPECT_EQ(plain.ScreenChg, u""_s);
    EXPECT_EQ(plain.DieChg, u""_s);
    EXPECT_EQ(plain.AddClrRunChg[0], u" 0.25"_s);
    EXPECT_EQ(plain.AddClrRunChg[1], u" "_s);
    EXPECT_EQ(plain.RunQty[0], u" 100"_s);
    // The middle column has no run charge, so its quantity of 250 is left out here.
    EXPECT_EQ(plain.RunQty[1], u""_s);
    EXPECT_EQ(plain.RunQty[2], u" 500"_s);
    EXPECT_EQ(plain.AddClrRunChgCode, u" 3V"_s);

    // With the adjustment on for charges, a charge moves as a list price does.
    const ProductPriceGrid adjusted = grid(fields, 0, false, true);
    EXPECT_EQ(adjusted.SetupChg, u" 55.00 (V)"_s);
}

TEST_F(PriceGridTest, AShortOrMalformedRecordGivesEmptyCells)
{
    // The search quantity of 250 would highlight a column in a full record; without quantities
    // there is none to reach.
    const ProductPriceGrid g
        = BuildProductPriceGrid("1\t2\t3", QByteArray("\t\t"), 250, false, false);
    EXPECT_EQ(g.Qty[0], u" "_s);
    EXPECT_EQ(g.Prc[0], u" "_s);
    EXPECT_EQ(g.HighlightedColumn, -1);
    EXPECT_FALSE(g.ListRowVisible);
    EXPECT_EQ(g.AlterMsg, u""_s);
    EXPECT_FALSE(g.DistLogoVisible);
}

} // namespace
