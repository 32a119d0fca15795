// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presentationgrid.h"

#include <QList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Texts = std::array<const char *, 6>;

// Place 0 of the array is column 1 of the grid. Unused columns are written out as empty texts,
// because a shorter list would leave null pointers in the last places.
PresentationItem::Columns columns(const Texts &texts)
{
    PresentationItem::Columns out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = texts[i];
    return out;
}

// There are five separators whatever the row holds, so an empty row reads "|||||" and a text that
// slips into a neighbouring column changes the result. One comparison covers the whole row, and a
// failure prints all of it.
QByteArray joined(const PresentationItem::Columns &row)
{
    return row[0] + '|' + row[1] + '|' + row[2] + '|' + row[3] + '|' + row[4] + '|' + row[5];
}

// One column of a grid: what is typed and what the computed rows show.
TEST(PresentationGrid, RowsFollowTheTypedTexts)
{
    // The second line of fields is what goes into the item, the third what the computed rows must
    // show for it.
    struct Case
    {
        const char *what;
        const char *qty, *catalog, *price, *cost;
        const char *save, *profit, *total, *grossProfit, *margin;
    };
    // In "discount", 12.00 - 10.00 saves 2.00, 10.00 - 7.50 earns 2.50, 100 pieces make 1,000.00
    // and 250.00, and 2.50 of 10.00 is 25%. A row stays empty when a text it needs is missing: no
    // catalog price, no saving; no cost, no profit. A price of 0 still has a profit of -5.00 but
    // no margin, since that would divide by the price. An unreadable quantity empties only the two
    // rows that multiply by it.
    const Case cases[] = {
        { "plain column", "100", "", "10.00", "7.50", "", "2.50", "1,000.00", "250.00", "25%" },
        { "discount", "100", "12.00", "10.00", "7.50", "2.00", "2.50", "1,000.00", "250.00",
          "25%" },
        { "no cost", "100", "12.00", "10.00", "", "2.00", "", "1,000.00", "", "" },
        { "price of 0", "100", "", "0", "5.00", "", "-5.00", "0.00", "-500.00", "" },
        { "loss keeps its sign", "100", "", "7.00", "7.50", "", "-0.50", "700.00", "-50.00",
          "-7%" },
        { "grouped quantity", "1,000", "", "10.00", "7.50", "", "2.50", "10,000.00", "2,500.00",
          "25%" },
        { "grouped catalog price", "1", "1,234.50", "1,000.00", "", "234.50", "", "1,000.00", "",
          "" },
        { "quantity with words", "qty 250", "", "2.00", "1.00", "", "1.00", "500.00", "250.00",
          "50%" },
        { "texts without numbers", "lots", "n/a", "call", "1.00", "", "", "", "", "" },
        { "empty column", "", "", "", "", "", "", "", "", "" },
        // A price is computed only as its text shows it; one that shows more than one number,
        // an exponent, a sign after it or two points computes nothing.
        { "price range", "100", "15.00", "10-12", "10.00", "", "", "", "", "" },
        { "price range without blanks", "100", "15.00", "1-2", "10.00", "", "", "", "", "" },
        { "price for two", "100", "15.00", "2 for 25.00", "10.00", "", "", "", "", "" },
        { "price with exponent", "100", "15.00", "1e3", "10.00", "", "", "", "", "" },
        { "price with exponent 5", "100", "15.00", "1e5", "10.00", "", "", "", "", "" },
        { "price with trailing minus", "100", "15.00", "12-", "10.00", "", "", "", "", "" },
        { "price in parentheses", "100", "15.00", "(12.00)", "10.00", "", "", "", "", "" },
        { "price with two points", "100", "15.00", "1.2.3", "10.00", "", "", "", "", "" },
        { "price of two amounts", "100", "15.00", "$10 - $20", "10.00", "", "", "", "", "" },
        { "price with a blank inside", "100", "15.00", "12 50", "10.00", "", "", "", "", "" },
        { "price and a fraction", "100", "15.00", "3 1/2", "10.00", "", "", "", "", "" },
        { "price with words", "100", "15.00", "12.50 ea", "10.00", "2.50", "2.50", "1,250.00",
          "250.00", "20%" },
        { "price with its currency mark", "100", "15.00", "$12.50", "10.00", "2.50", "2.50",
          "1,250.00", "250.00", "20%" },
        { "price grouped by a blank", "1", "", "1 250", "1,000.00", "", "250.00", "1,250.00",
          "250.00", "20%" },
        { "catalog price range", "100", "10-12", "12.50", "10.00", "", "2.50", "1,250.00", "250.00",
          "20%" },
        { "cost with exponent", "100", "15.00", "12.50", "1e3", "2.50", "", "1,250.00", "", "" },
        // A quantity is its first number with its groups.
        { "quantity grouped by a blank", "1 000", "", "10.00", "7.50", "", "2.50", "10,000.00",
          "2,500.00", "25%" },
        { "quantity range", "100-249", "", "1.00", "0.50", "", "0.50", "100.00", "50.00", "50%" },
        { "quantity and more", "250+", "", "1.00", "0.50", "", "0.50", "250.00", "125.00", "50%" },
        { "quantity with exponent", "1e3", "", "1.00", "0.50", "", "0.50", "", "", "50%" },
        { "quantity with decimal comma", "1,00", "", "1.00", "0.50", "", "0.50", "", "", "50%" },
    };
    for (const Case &c : cases) {
        // A new item for each case, so no text or computed row carries over from the case before.
        PresentationItem item;
        // Place 2 is column 3; the other five columns stay empty.
        item.Qty[2] = c.qty;
        item.CatPrc[2] = c.catalog;
        item.Prc[2] = c.price;
        item.Cost[2] = c.cost;
        // The grid works on this very item rather than on a copy: later tests change the item and
        // see the grid follow, and read the grid's results from the item. The item therefore has
        // to outlive the grid.
        PresentationGrid grid(item);
        grid.recalculate();
        const PriceGridRows &rows = grid.rows();
        EXPECT_EQ(rows.Save[2], QLatin1String(c.save)) << c.what;
        EXPECT_EQ(rows.Profit[2], QLatin1String(c.profit)) << c.what;
        EXPECT_EQ(rows.Total[2], QLatin1String(c.total)) << c.what;
        EXPECT_EQ(rows.GrossProfit[2], QLatin1String(c.grossProfit)) << c.what;
        EXPECT_EQ(rows.GPM[2], QLatin1String(c.margin)) << c.what;
    }
}

// Price and profit determine each other through the cost, and the one changed last wins.
// setProfit() counts columns from 1, while the arrays of the item and the rows count from 0, so
// setProfit(2, ...) is checked at place 1.
TEST(PresentationGrid, ATypedProfitSetsThePriceAndATypedPriceTheProfit)
{
    PresentationItem item;
    item.Qty = columns({ "100", "250", "", "", "", "" });
    item.Prc = columns({ "10.00", "9.00", "", "", "", "" });
    item.Cost = columns({ "7.50", "7.00", "", "", "", "" });
    PresentationGrid grid(item);
    grid.recalculate();

    // The cost of 7.00 plus 3.5 gives the price 10.50, written with two decimals. The profit row
    // keeps the text as typed, "3.5" and not "3.50", and the gross profit follows at once: 3.5 *
    // 250 = 875.00.
    grid.setProfit(2, QStringLiteral("3.5"));
    EXPECT_EQ(item.Prc[1], "10.50");
    EXPECT_EQ(grid.rows().Profit[1], QStringLiteral("3.5"));
    EXPECT_EQ(grid.rows().GrossProfit[1], QStringLiteral("875.00"));
    EXPECT_EQ(item.Prc[0], "10.00");

    // A price without a cost has no profit: typing a profit elsewhere leaves it.
    item.Prc[2] = "6.00";
    // The item was changed directly, which the grid does not notice by itself, so the rows need a
    // recalculation before the next step.
    grid.recalculate();
    // Column 1 becomes 7.50 + 2.00 = 9.50. Column 2 must still hold the 10.50 that came from the
    // earlier typed profit.
    grid.setProfit(1, QStringLiteral("2.00"));
    EXPECT_EQ(item.Prc[0], "9.50");
    EXPECT_EQ(item.Prc[2], "6.00");
    EXPECT_EQ(item.Prc[1], "10.50");

    // Now the price is what changed, so the computed 8.00 - 7.00 = 1.00 replaces the typed "3.5"
    // in the profit row.
    item.Prc[1] = "8.00";
    grid.recalculate();
    EXPECT_EQ(grid.rows().Profit[1], QStringLiteral("1.00"));
}

// With UsePrCodeForCost set, each column's cost is its catalog price times the share its code
// letter stands for. The cases show A as 0.50, B as 0.55, C as 0.60 and M as a third.
TEST(PresentationGrid, CostsFollowTheCatalogPriceAndCode)
{
    struct Case
    {
        const char *code;
        const char *catalog;
        const char *costs; // the six columns, '|' between them
    };
    // A digit before a letter repeats it, so "2A3B" reads A, A, B, B, B and the last B fills
    // column 6. Half of 1.125 is 0.5625, which rounds up to 0.563 at the three decimals of the
    // catalog price. The zeros that end "1.500" ask for no third decimal, so its cost has two.
    const Case cases[] = {
        { "C", "2.00", "1.20|1.20|1.20|1.20|1.20|1.20" },
        // Three letters reach six by repeating the last.
        { "ABC", "2.00", "1.00|1.10|1.20|1.20|1.20|1.20" },
        { "2A3B", "2.00", "1.00|1.00|1.10|1.10|1.10|1.10" },
        // No code: the cost is the catalog price.
        { "", "2.00", "2.00|2.00|2.00|2.00|2.00|2.00" },
        { "M", "2.50", "0.83|0.83|0.83|0.83|0.83|0.83" },
        // The catalog price's own decimals, then no more than the result needs.
        { "A", "1.125", "0.563|0.563|0.563|0.563|0.563|0.563" },
        { "Q", "1.500", "0.83|0.83|0.83|0.83|0.83|0.83" },
        { "C", "1,000.00", "600.00|600.00|600.00|600.00|600.00|600.00" },
        { "C", "", "|||||" },
        // A catalog text that is no price gives no cost, never one a hundred times larger.
        { "C", "15,00", "|||||" },
    };
    for (const Case &c : cases) {
        PresentationItem item;
        item.PrCode = c.code;
        item.UsePrCodeForCost = true;
        item.CatPrc.fill(c.catalog);
        // Every cost starts with a text that no case expects, so a column the recalculation passes
        // over shows up. It also proves that a missing or unreadable catalog price empties the old
        // cost instead of leaving it.
        item.Cost.fill("9.99");
        PresentationGrid grid(item);
        grid.recalculate();
        EXPECT_EQ(joined(item.Cost), c.costs) << c.code << " " << c.catalog;
    }
}

// The item's stored texts disagree with its code and adjustment on purpose. While loading,
// recalculate() fills the computed rows from the texts as they are, but neither rewrites the item
// nor calls the callback. Without that, merely opening an item would change its prices and mark it
// unsaved.
TEST(PresentationGrid, AnItemBeingLoadedKeepsItsCostsAndPricesAndStaysSaved)
{
    PresentationItem item;
    item.PrCode = "C";
    item.UsePrCodeForCost = true;
    item.PriceAdjustType = "1";
    item.PriceAdjustPercent = "10";
    // The digit names column 1. With the S after it, recalculate() applies the stored adjustment
    // again once loading is over.
    item.PriceAdjustCols = "1S";
    item.CatPrc[0] = "2.00";
    item.Prc[0] = "5.00";
    item.Cost[0] = "4.00";
    item.Qty[0] = "10";
    int unsaved = 0;
    PresentationGrid grid(item, [&] { ++unsaved; });
    grid.setLoading(true);
    grid.recalculate();
    EXPECT_EQ(item.Prc[0], "5.00");
    EXPECT_EQ(item.Cost[0], "4.00");
    // 5.00 - 4.00: the profit comes from the stored price and cost, not from the ones the code and
    // the adjustment would give.
    EXPECT_EQ(grid.rows().Profit[0], QStringLiteral("1.00"));
    EXPECT_EQ(unsaved, 0);

    grid.setLoading(false);
    // The same call now writes both: the cost is 2.00 * 0.60 = 1.20 and the price 2.00 less 10 % =
    // 1.80. Two texts change, yet the callback runs once.
    grid.recalculate();
    EXPECT_EQ(item.Prc[0], "1.80");
    EXPECT_EQ(item.Cost[0], "1.20");
    EXPECT_EQ(unsaved, 1);
}

// Column 1 of a grid under each adjustment kind; the price shown starts at 9.99.
TEST(PresentationGrid, AdjustmentKindsWriteThePriceWithTheirSourcesDecimals)
{
    // The percent and the fixed amount are numbers, while the sources are texts, because the
    // decimals of a source text decide those of the price.
    struct Case
    {
        const char *what;
        int kind;
        double percent, fixed;
        const char *catalog, *cost, *code;
        const char *price;
    };
    // Kind 1 takes the percent off the catalog price: 1.005 * 0.9 = 0.9045, shown as 0.905. Kind 2
    // adds percent and amount to it: 2.20 + 0.25 = 2.45. Kind 3 does so to the cost: 8.80 + 1 =
    // 9.800. Kind 4 adds a share of the catalog profit: 800 + 50 % of 400 = 1,000.00. Kind 5
    // divides the cost by what the margin leaves: 8.00 / 0.8 = 10.00. Kind 6 divides it by the
    // code's share: 6.00 / 0.60 = 10.00. M must count as an exact third to give 18.000.
    const Case cases[] = {
        { "catalog prices", 0, 10, 1, "2.125", "1.00", "", "2.125" },
        { "an unknown kind as catalog prices", 9, 10, 1, "3.50", "1.00", "", "3.50" },
        { "catalog less", 1, 10, 0, "2.00", "1.000", "", "1.80" },
        { "catalog less, three decimals", 1, 10, 0, "1.005", "", "", "0.905" },
        { "catalog less, no catalog price", 1, 10, 0, "", "1.00", "", "" },
        // Words after the number take no part in its decimals.
        { "catalog less, words after", 1, 10, 0, "2.00 ea", "", "", "1.80" },
        { "net plus, words after", 3, 10, 0, "", "8.000 net", "", "8.800" },
        { "catalog less, not one number", 1, 10, 0, "2.00-3.00", "", "", "9.99" },
        { "catalog less all of it", 1, 100, 0, "2.00", "", "", "" },
        { "catalog plus", 2, 10, 0.25, "2.00", "", "", "2.45" },
        { "catalog plus, grouped", 2, 10, 0, "$1,000.00", "", "", "1,100.00" },
        { "net plus", 3, 10, 1, "2.00", "8.000", "", "9.800" },
        { "net plus, no cost", 3, 10, 1, "2.00", "", "", "" },
        { "net plus catalog profit", 4, 50, 0, "2.00", "1.00", "", "1.50" },
        // The catalog price is read as every kind reads it, grouping and all.
        { "net plus catalog profit, grouped", 4, 50, 0, "1,200.00", "800.00", "", "1,000.00" },
        { "net plus catalog profit, no catalog", 4, 50, 0, "", "800.00", "", "" },
        { "gross margin", 5, 20, 0, "", "8.00", "", "10.00" },
        { "gross margin plus", 5, 20, 0.5, "", "8.00", "", "10.50" },
        { "gross margin of 0", 5, 0, 0, "", "8.00", "", "8.00" },
        { "gross margin rounds once", 5, 30, 0, "", "1.000", "", "1.429" },
        // A margin of 100 % or more has no price: the price shown stays.
        { "gross margin of 100", 5, 100, 0, "", "8.00", "", "9.99" },
        { "gross margin above 100", 5, 150, 0, "", "8.00", "", "9.99" },
        { "price code", 6, 0, 0, "", "6.00", "C", "10.00" },
        { "price code, three decimals", 6, 0, 0, "", "6.000", "M", "18.000" },
        { "no price code", 6, 0, 0, "", "6.00", "", "6.00" },
        { "price code, no cost", 6, 0, 0, "", "", "C", "" },
    };
    for (const Case &c : cases) {
        PresentationItem item;
        item.CatPrc[0] = c.catalog;
        item.Cost[0] = c.cost;
        item.PrCode = c.code;
        // This start value tells the outcomes apart: a missing source text or a result of 0
        // empties the price, while a text that does not read as one number leaves 9.99 standing.
        item.Prc[0] = "9.99";
        PresentationGrid grid(item);
        // The braces hold kind, percent, fixed amount and the column digits, in that order.
        grid.applyPriceAdjustment({ c.kind, c.percent, c.fixed, "1" });
        EXPECT_EQ(item.Prc[0], c.price) << c.what;
    }
}

// The digits in "6251" may come in any order. Columns 3 and 4 are not named and keep their texts,
// even though they have catalog prices. Column 5 is named but has no catalog price, so its "e" is
// emptied.
TEST(PresentationGrid, AnAdjustmentIsStoredAndChangesOnlyItsColumns)
{
    PresentationItem item;
    item.CatPrc = columns({ "1.00", "2.00", "3.00", "4.00", "", "6.00" });
    item.Prc = columns({ "a", "b", "c", "d", "e", "f" });
    PresentationGrid grid(item);
    grid.applyPriceAdjustment({ 1, 12.5, 0, "6251" });
    // 12.5 % off 1.00 is 0.875, rounded up to 0.88; 2.00 gives 1.75 and 6.00 gives 5.25.
    EXPECT_EQ(joined(item.Prc), "0.88|1.75|c|d||5.25");
    EXPECT_EQ(item.PriceAdjustType, "1");
    EXPECT_EQ(item.PriceAdjustPercent, "12.5");
    EXPECT_EQ(item.PriceAdjustFixed, "0");
    EXPECT_EQ(item.PriceAdjustCols, "6251");
    // 6.00 - 5.25. No recalculate() is called here, so applying an adjustment has to refresh the
    // computed rows itself.
    EXPECT_EQ(grid.rows().Save[5], QStringLiteral("0.75"));

    // Reads the adjustment back from the four texts just stored in the item. 12.5 has an exact
    // binary value, so the doubles can be compared for equality.
    const PriceAdjustment stored = StoredPriceAdjustment(item);
    EXPECT_EQ(stored.kind, 1);
    EXPECT_EQ(stored.percent, 12.5);
    EXPECT_EQ(stored.fixed, 0);
    EXPECT_EQ(stored.columns, "6251");
}

// Recalculating a following item writes prices, and a written price normally recalculates the
// grid. The callback counts the runs, to show that prices written from within a recalculation do
// not start another one.
TEST(PresentationGrid, OneCatalogEditOnAFollowingItemRunsOneRecalculation)
{
    PresentationItem item;
    item.Qty = columns({ "100", "250", "", "", "", "" });
    item.CatPrc = columns({ "2.00", "1.80", "", "", "", "" });
    item.Cost = columns({ "1.00", "1.00", "", "", "", "" });
    int recalculations = 0;
    PresentationGrid grid(item, [&] { ++recalculations; });

    // Applied to the shown item, each price written recalculates the grid once.
    grid.applyPriceAdjustment({ 1, 10, 0, "12S" });
    EXPECT_EQ(recalculations, 2);
    EXPECT_EQ(joined(item.Prc), "1.80|1.62||||");

    // Counts from here on only what the catalog edit causes, without the two runs from applying
    // the adjustment.
    recalculations = 0;
    item.CatPrc[0] = "3.00";
    grid.recalculate();
    EXPECT_EQ(recalculations, 1);
    // 3.00 less 10 % is 2.70. The total of 100 * 2.70 and the profit of 2.70 - 1.00 show that the
    // rows were computed after the new price was written, not before.
    EXPECT_EQ(item.Prc[0], "2.70");
    EXPECT_EQ(grid.rows().Total[0], QStringLiteral("270.00"));
    EXPECT_EQ(grid.rows().Profit[0], QStringLiteral("1.70"));
    // The mark that a recalculation is running has to be off again once recalculate() returns.
    EXPECT_FALSE(grid.recalculating());
}

// The answer is the column with the largest quantity that does not exceed the one asked for,
// counted from 1, with 0 for none. 300 therefore falls under 250, which is column 2 when the grid
// ascends and column 3 when it descends.
TEST(PresentationGrid, ColumnForQuantityReadsAscendingAndDescendingGrids)
{
    struct Case
    {
        Texts qty;
        qint64 q;
        int column;
    };
    // A quantity below every column finds none in an ascending grid. In a descending one it
    // belongs after the last used column, so 50 after 500, 250, 100 gives the free column 4, and 0
    // once all six are taken. Reading "1,000" as 1 would also spoil the order from which the
    // direction is told.
    const Case cases[] = {
        { { "100", "250", "500", "1000", "", "" }, 300, 2 },
        { { "100", "250", "500", "1000", "", "" }, 250, 2 },
        { { "100", "250", "500", "1000", "", "" }, 5000, 4 },
        { { "100", "250", "500", "1000", "", "" }, 50, 0 },
        { { "1000", "500", "250", "100", "", "" }, 300, 3 },
        { { "1000", "500", "250", "100", "", "" }, 5000, 1 },
        { { "500", "250", "100", "", "", "" }, 50, 4 },
        { { "500", "250", "100", "50", "25", "10" }, 5, 0 },
        // Grouped quantities count whole.
        { { "100", "250", "500", "1,000", "", "" }, 900, 3 },
        { { "1,000", "500", "250", "100", "", "" }, 300, 3 },
        { { "", "", "", "", "", "" }, 300, 0 },
        { { "lots", "many", "", "", "", "" }, 300, 0 },
    };
    for (const Case &c : cases) {
        PresentationItem item;
        item.Qty = columns(c.qty);
        EXPECT_EQ(PresentationGrid(item).columnForQuantity(c.q), c.column)
            << joined(item.Qty).constData() << " " << c.q;
    }
}

// The info text holds four fields, each ended by a tab: a flag and the quantity to put into the
// grid, then a flag and the quantity whose column alone is printed. Both quantities find their
// column as columnForQuantity() does.
TEST(PresentationGrid, QuantityAdjustmentChangesItsColumnAndPrintBoxes)
{
    struct Case
    {
        Texts qty;
        const char *info;
        const char *after;
        std::array<bool, 6> print;
    };
    constexpr std::array<bool, 6> all { true, true, true, true, true, true };
    constexpr std::array<bool, 6> none {};
    // 300 replaces 250, the column it falls under, in either direction. 50 is below an ascending
    // grid and changes nothing, but takes the free column 4 of a descending one. For printing, 600
    // leaves only the box of column 3 (500) on, and 50 finds no column, which turns every box off.
    const Case cases[] = {
        { { "100", "250", "500", "1000", "", "" }, "1\t300\t0\t0\t", "100|300|500|1000||", all },
        { { "1000", "500", "250", "100", "", "" }, "1\t300\t0\t0\t", "1000|500|300|100||", all },
        { { "100", "250", "500", "1000", "", "" }, "1\t50\t0\t0\t", "100|250|500|1000||", all },
        { { "500", "250", "100", "", "", "" }, "1\t50\t0\t0\t", "500|250|100|50||", all },
        { { "100", "250", "500", "1000", "", "" }, "0\t300\t1\t50\t", "100|250|500|1000||", none },
        { { "100", "250", "500", "1000", "", "" },
          "0\t0\t1\t600\t",
          "100|250|500|1000||",
          { false, false, true, false, false, false } },
        { { "100", "250", "500", "1000", "", "" },
          "1\t300\t1\t300\t",
          "100|300|500|1000||",
          { false, true, false, false, false, false } },
        // Unreadable flags are off.
        { { "100", "250", "", "", "", "" }, "yes\t300\tx\t", "100|250||||", all },
        { { "100", "250", "", "", "", "" }, "", "100|250||||", all },
    };
    for (const Case &c : cases) {
        PresentationItem item;
        item.Qty = columns(c.qty);
        item.Prc.fill("2.00");
        // All boxes start on, so the cases without the print flag show that the boxes are left
        // alone.
        item.PrintCol = all;
        PresentationGrid grid(item);
        grid.applyQtyAdjustment(c.info);
        // The text is stored exactly as given, also when its flags cannot be read and the grid
        // stays as it was.
        EXPECT_EQ(item.QtyAdjustInfo, c.info);
        EXPECT_EQ(joined(item.Qty), c.after) << c.info;
        EXPECT_EQ(item.PrintCol, c.print) << c.info;
    }
}

TEST(PresentationGrid, TheNewQuantitysTotalIsShown)
{
    PresentationItem item;
    item.Qty = columns({ "100", "250", "", "", "", "" });
    item.Prc = columns({ "2.00", "1.50", "", "", "", "" });
    PresentationGrid grid(item);
    grid.applyQtyAdjustment("1\t300\t0\t0\t");
    // 300 * 1.50. The rows are read without a call to recalculate(), so the quantity adjustment
    // must refresh them itself.
    EXPECT_EQ(grid.rows().Total[1], QStringLiteral("450.00"));
}

// The texts entered for one item and the total expected in column 1. An empty text means that
// there is no such charge or rate.
struct Charges
{
    const char *what;
    bool include;
    const char *setup, *addClr, *colours, *runCharge, *ship, *tax;
    const char *total;
};

TEST(PresentationGrid, ColumnTotalsAddChargesShippingAndTax)
{
    // Price 1.00 at quantity 100: a subtotal of 100.
    const Charges cases[] = {
        { "nothing", false, "", "", "", "", "", "", "100.00" },
        { "charges left out", false, "50", "20", "2", "0.10", "5", "", "100.00" },
        { "setup", true, "50", "", "", "", "", "", "150.00" },
        { "colours", true, "", "20", "2", "0.10", "", "", "160.00" },
        { "colours that do not read", true, "", "20", "two", "0.10", "", "", "100.00" },
        { "shipping amount", true, "", "", "", "", "5", "", "105.00" },
        { "shipping percent of subtotal with charges", true, "50", "", "", "", "5%", "", "157.50" },
        { "tax", false, "", "", "", "", "", "8.25", "108.25" },
        { "tax on charges", true, "50", "", "", "", "", "10", "165.00" },
        { "blank tax", false, "", "", "", "", "", "  ", "100.00" },
        // A charge, shipping or tax rate that is not one number makes no total.
        { "setup range", true, "50-75", "", "", "", "", "", "" },
        { "running charge with exponent", true, "", "20", "2", "1e1", "", "", "" },
        { "shipping of two amounts", true, "", "", "", "", "5 10", "", "" },
        { "tax rate with exponent", false, "", "", "", "", "", "1e1", "" },
        { "setup with words", true, "50.00 flat", "", "", "", "", "", "150.00" },
    };
    for (const Charges &c : cases) {
        PresentationItem item;
        item.IncludeChargesInTotal = c.include;
        item.SetupChg = c.setup;
        item.AddClrChg = c.addClr;
        item.AdditionalColorCnt = c.colours;
        item.AddClrRunChg[0] = c.runCharge;
        item.ShipChg = c.ship;
        item.Qty = columns({ "100", "200", "", "", "", "" });
        item.Prc = columns({ "1.00", "1.00", "", "", "", "" });
        PresentationGrid grid(item);
        grid.setTaxRate(c.tax);
        grid.recalculate();
        EXPECT_EQ(grid.rows().Total[0], QLatin1String(c.total)) << c.what;
    }
}

TEST(PresentationGrid, EveryChargeCountsOnceInEveryColumn)
{
    // The fourteen charges are all 1.00, so one that is missed or counted twice moves each total
    // by 1.10 with the tax.
    PresentationItem item;
    item.IncludeChargesInTotal = true;
    for (QByteArray *charge :
         { &item.SetupChg, &item.RepeatChg, &item.ScreenChg, &item.PlateChg, &item.DieChg,
           &item.ToolingChg, &item.ResetChg, &item.ArtChg, &item.PMSChg, &item.ProofChg,
           &item.SpecChg, &item.CopyChangeChg, &item.CustomChg1Val, &item.CustomChg2Val })
        *charge = "$1.00";
    item.Qty = columns({ "10", "20", "", "", "", "" });
    item.Prc = columns({ "1.00", "1.00", "1.00", "", "", "" });
    PresentationGrid grid(item);
    grid.setTaxRate("10");
    grid.recalculate();
    // Column 1 has 10 + 14 = 24, with 10 % tax 26.40, and column 2 has 20 + 14 = 34, which gives
    // 37.40. The charges are added once per column and not per piece. Column 3 has a price but no
    // quantity, so the charges alone make no total there.
    EXPECT_EQ(grid.rows().Total[0], QStringLiteral("26.40"));
    EXPECT_EQ(grid.rows().Total[1], QStringLiteral("37.40"));
    EXPECT_EQ(grid.rows().Total[2], QString());
    EXPECT_EQ(grid.taxText(PriceDecimal::fromInteger(24)), QStringLiteral("2.40"));
}

// An adjustment whose source text is no price ("15,00") leaves that column's price shown as it
// was, as any adjustment that cannot be computed does; a tax rate that is no number leaves
// the totals empty.
TEST(PresentationGrid, NothingIsComputedFromATextThatIsNoPrice)
{
    const struct
    {
        int kind;
        const char *catalog;
        const char *cost;
        const char *prices; // columns 1 and 2 after the adjustment
    } cases[] = {
        { 1, "15,00|15.00", "10.00|10.00", "12.50|13.50" },
        { 0, "15,00|15.00", "10.00|10.00", "12.50|15.00" },
        { 3, "15.00|15.00", "10,00|10.00", "12.50|11.00" },
        { 4, "15,00|15.00", "10.00|10.00", "12.50|10.50" },
        { 4, "15.00|15.00", "10,00|10.00", "12.50|10.50" },
    };
    for (const auto &c : cases) {
        PresentationItem item;
        const QList<QByteArray> catalog = QByteArray(c.catalog).split('|');
        const QList<QByteArray> cost = QByteArray(c.cost).split('|');
        for (size_t i = 0; i < 2; ++i) {
            item.CatPrc[i] = catalog[qsizetype(i)];
            item.Cost[i] = cost[qsizetype(i)];
            item.Prc[i] = "12.50";
        }
        PresentationGrid grid(item);
        grid.applyPriceAdjustment({ c.kind, 10, 0, "12" });
        EXPECT_EQ(item.Prc[0] + '|' + item.Prc[1], c.prices) << c.kind << " " << c.catalog;
    }

    PresentationItem item;
    item.Qty[0] = "100";
    item.Prc[0] = "1.00";
    PresentationGrid grid(item);
    // The same grid takes one rate after another. The readable rates after the loop must bring the
    // total back, so a bad rate leaves nothing behind. A percent sign after the rate is allowed:
    // "10%" counts as 10.
    for (const char *rate : { "8,25", "1e1", "8-9", "1.2.5" }) {
        grid.setTaxRate(rate);
        grid.recalculate();
        EXPECT_EQ(grid.rows().Total[0], QString()) << rate;
        EXPECT_EQ(grid.taxText(PriceDecimal::fromInteger(100)), QString()) << rate;
    }
    grid.setTaxRate("10%");
    grid.recalculate();
    EXPECT_EQ(grid.rows().Total[0], QStringLiteral("110.00"));
    grid.setTaxRate("8.25");
    grid.recalculate();
    EXPECT_EQ(grid.rows().Total[0], QStringLiteral("108.25"));
}

// The used columns reach up to the last one with a quantity or a price, and only they trade
// places. In the second case the price in column 3 makes three columns turn, so the empty third
// quantity moves to the front. The code is turned character by character, "2A3B" into "B3A2".
TEST(PresentationGrid, ReversingTurnsTheUsedColumnsAndTheCode)
{
    struct Case
    {
        Texts qty, price;
        const char *code;
        const char *qtyAfter, *priceAfter, *codeAfter;
    };
    const Case cases[] = {
        { { "100", "250", "500", "1000", "", "" },
          { "4", "3", "2", "1", "", "" },
          "ABCD",
          "1000|500|250|100||",
          "1|2|3|4||",
          "DCBA" },
        // A used price stretches the grid; a used quantity too.
        { { "100", "250", "", "", "", "" },
          { "4", "3", "2", "", "", "" },
          "2A3B",
          "|250|100|||",
          "2|3|4|||",
          "B3A2" },
        { { "100", "", "", "", "", "" }, { "", "", "", "", "", "" }, "", "100|||||", "|||||", "" },
        { { "1", "2", "3", "4", "5", "6" },
          { "", "", "", "", "", "" },
          "C",
          "6|5|4|3|2|1",
          "|||||",
          "C" },
        { { "", "", "", "", "", "" }, { "", "", "", "", "", "" }, "", "|||||", "|||||", "" },
    };
    for (const Case &c : cases) {
        PresentationItem item;
        item.Qty = columns(c.qty);
        item.Prc = columns(c.price);
        item.PrCode = c.code;
        item.CatPrc[5] = "9.00"; // stays where it is when column 6 is not used
        PresentationGrid grid(item);
        grid.reverse();
        EXPECT_EQ(joined(item.Qty), c.qtyAfter) << c.code;
        EXPECT_EQ(joined(item.Prc), c.priceAfter) << c.code;
        EXPECT_EQ(item.PrCode, c.codeAfter);
        // An empty sixth quantity means that column 6 is not used, since no case has a price
        // there, and the 9.00 must stay. With six quantities it moves to column 1 and leaves place
        // 5 empty.
        EXPECT_EQ(item.CatPrc[5] == "9.00", c.qty[5][0] == '\0');
    }
}

TEST(PresentationGrid, ReversingTwiceGivesTheGridBack)
{
    PresentationItem plain;
    plain.Qty = columns({ "100", "250", "500", "1,000", "", "" });
    plain.CatPrc = columns({ "2.00", "1.90", "1.80", "1.70", "", "" });
    // The 9.00 without a quantity stretches the used columns to all six, so the empty column 5 has
    // to travel and come back as well.
    plain.Prc = columns({ "1.80", "1.71", "1.62", "1.53", "", "9.00" });
    plain.Cost = columns({ "1.00", "0.95", "0.90", "0.85", "", "" });
    plain.AddClrRunChg = columns({ "0.10", "0.09", "0.08", "0.07", "", "" });
    plain.PrCode = "3A2B";
    plain.PrintCol = { true, false, true, false, false, false };

    PresentationItem fromCode = plain;
    fromCode.UsePrCodeForCost = true;
    PresentationItem following = fromCode;
    following.PriceAdjustType = "1";
    following.PriceAdjustPercent = "10";
    following.PriceAdjustCols = "123456S";

    // Each item is a copy, since the grid has to change it and the elements of the list are
    // constant.
    for (PresentationItem item : { plain, fromCode, following }) {
        PresentationGrid grid(item);
        grid.recalculate();
        // Taken after the recalculation, which may already have rewritten costs and prices from
        // the code and the adjustment. Compared with the item as first filled in, the second
        // reversal would seem to lose those texts.
        const PresentationItem before = item;
        const PriceGridRows rowsBefore = grid.rows();
        grid.reverse();
        // Makes sure that the first reversal changed something; otherwise a reverse() that does
        // nothing would pass the check below.
        EXPECT_NE(item, before);
        grid.reverse();
        EXPECT_EQ(item, before) << item.UsePrCodeForCost << item.PriceAdjustCols.constData();
        EXPECT_EQ(grid.rows().Total, rowsBefore.Total);
        EXPECT_EQ(grid.rows().Profit, rowsBefore.Profit);
        EXPECT_EQ(grid.rows().GPM, rowsBefore.GPM);
    }
}

// The choice is a list of item indexes, counted from 0 and separated by tabs, or "ALL". The result
// comes in ascending order without duplicates. Entries that are no number, negative or not below
// the item count are skipped: with 13 items, 13 itself is already out of range.
TEST(PresentationGrid, AdjustmentsReachTheChosenItemsOnly)
{
    struct Case
    {
        const char *chosen;
        std::vector<int> indexes;
    };
    const Case cases[] = {
        { "1\t12\t", { 1, 12 } },
        { "12\t1\t12\t", { 1, 12 } },
        { "ALL", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 } },
        { "", {} },
        { "x\t-1\t13\t2", { 2 } },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ChosenItemIndexes(c.chosen, 13), c.indexes) << c.chosen;

        std::vector<PresentationItem> items(13);
        for (PresentationItem &item : items)
            item.CatPrc[0] = "2.00";
        ApplyPriceAdjustmentToItems(items, { 1, 10, 0, "1" }, c.chosen);
        for (int i = 0; i < 13; ++i) {
            // Every item is checked, not only the chosen ones. Choosing 1 and 12 must leave item 2
            // without a price, which it would not if the digits were read one by one.
            const bool chosen = std::find(c.indexes.begin(), c.indexes.end(), i) != c.indexes.end();
            EXPECT_EQ(items[size_t(i)].Prc[0], chosen ? "1.80" : "") << c.chosen << " " << i;
        }
    }
}

// Each item looks up its own column: 300 replaces 250 in the ascending and in the descending grid.
// The third item has no quantities and therefore no column to change, but it stores the adjustment
// text like the others.
TEST(PresentationGrid, AQuantityAdjustmentReachesEveryItem)
{
    std::vector<PresentationItem> items(3);
    items[0].Qty = columns({ "100", "250", "500", "", "", "" });
    items[1].Qty = columns({ "500", "250", "100", "", "", "" });
    ApplyQtyAdjustmentToAllItems(items, "1\t300\t0\t0\t");
    EXPECT_EQ(joined(items[0].Qty), "100|300|500|||");
    EXPECT_EQ(joined(items[1].Qty), "500|300|100|||");
    EXPECT_EQ(joined(items[2].Qty), "|||||");
    EXPECT_EQ(items[2].QtyAdjustInfo, "1\t300\t0\t0\t");
}

} // namespace
