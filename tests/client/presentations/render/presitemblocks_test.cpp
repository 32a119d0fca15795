// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presitemblocks.h"

#include "client/presentations/document/presentationgrid.h"
#include "tests/client/support/picturebytes.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Encodes a solid red picture of the given pixel size as PNG in memory, so the picture tests need
// no files on disk.
QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer writes straight into bytes, which is declared first and so outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An item with the given quantities and prices in columns 1.., every print box checked.
PresentationItem gridItem(std::vector<QByteArray> quantities, std::vector<QByteArray> prices)
{
    PresentationItem item;
    // Each box starts checked, so a test that wants a column left out clears that one box
    // afterwards.
    item.PrintCol.fill(true);
    // Entry 0 is column 1. The loops check no bounds, so a caller must not pass more entries than
    // the item has columns.
    for (size_t i = 0; i < quantities.size(); ++i)
        item.Qty[i] = quantities[i];
    for (size_t i = 0; i < prices.size(); ++i)
        item.Prc[i] = prices[i];
    return item;
}

// Plans the grid for an item under the given options. The item is taken by value, so whatever the
// grid does to it stays in here and a test can change its own item and plan again.
PriceGridPlan plan(PresentationItem item, const PresOptions &options)
{
    PresentationGrid grid(item);
    grid.setLoading(true);
    // The amounts are worked out before the plan is made, since the plan is asked of the grid as
    // well as of the item.
    grid.recalculate();
    return PlanPriceGrid(item, grid, options);
}

// The grid's rows as the item prints them in the document, with options.
std::vector<PriceGridRow> gridRows(PresentationItem item, const PresentationDocument &document,
                                   const PresRenderOptions &options)
{
    PresentationGrid grid(item);
    // The rate has to be in the grid before recalculate(), because the tax and total rows are read
    // from the grid afterwards.
    grid.setTaxRate(document.TaxRate);
    grid.setLoading(true);
    grid.recalculate();
    // Two sets of options meet here: the document's options go into the plan, while the render
    // options are passed separately and add the private rows such as Cost and Profit.
    return PriceGridRowTexts(item, grid, document, options,
                             PlanPriceGrid(item, grid, document.Options));
}

using LabelsAndCells = std::vector<std::pair<QString, QStringList>>;

// Reduces the rows to label and cells, so that one comparison checks texts, row order and row
// count together. The boxBefore flag is dropped and needs a check of its own.
LabelsAndCells labelsAndCells(const std::vector<PriceGridRow> &rows)
{
    LabelsAndCells got;
    for (const PriceGridRow &row : rows)
        got.emplace_back(row.label, row.cells);
    return got;
}

// A document at 10% tax that prints the tax, total and discount rows.
PresentationDocument taxedDocument()
{
    PresentationDocument document;
    // The rate is text in percent, not a fraction: "10" makes $20.00 of tax on 100 pieces at
    // $2.00.
    document.TaxRate = "10";
    // The catalog price row is not switched on here, so the tests using this document expect no
    // "List Price" row even where catalog prices are set.
    document.Options.PrintTaxRow = true;
    document.Options.PrintTotalRow = true;
    document.Options.PrintDiscountRow = true;
    return document;
}

} // namespace

// Columns count from 0 and neighbouring tiles stand half an inch apart: four tiles of 1.25 and
// three gaps of 0.5 fill 6.5 inches. In each case the three expected numbers add up to the
// printable width, for example 1.25 + 1.75 + 3.5 = 6.5.
TEST(PresItemBlocks, TileGeometry)
{
    struct Case
    {
        double printable;
        int perRow;
        int column;
        double W, X, R;
    };
    const Case cases[] = {
        // 4 per row on a letter page with 1-inch margins: tile 2 starts 1.75 inches in.
        { 6.5, 4, 0, 1.25, 0, 5.25 },
        { 6.5, 4, 1, 1.25, 1.75, 3.5 },
        { 6.5, 4, 3, 1.25, 5.25, 0 },
        { 6.5, 2, 1, 3.0, 3.5, 0 },
        { 9.0, 3, 1, 8.0 / 3, 8.0 / 3 + 0.5, 9.0 - (8.0 / 3 + 0.5) - 8.0 / 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.perRow << " per row, column " << c.column);
        const PresRenderer::TileGeometry tile = TileGeometryFor(c.printable, c.perRow, c.column);
        EXPECT_DOUBLE_EQ(tile.W, c.W);
        EXPECT_DOUBLE_EQ(tile.X, c.X);
        // Compared with a fixed tolerance because some expected values are 0: a rounding remainder
        // of about 1e-16 is harmless on paper, but EXPECT_DOUBLE_EQ would reject it against zero.
        EXPECT_NEAR(tile.R, c.R, 1e-12);
    }
}

// Runs the same pieces twice, first with their options on and then off, with the values unchanged,
// so a piece that vanishes can only have done so because of its option.
TEST(PresItemBlocks, ItemPiecesPrintOnlyWithValueAndOption)
{
    PresentationItem item;
    item.ItemNum = "A-1";
    item.Desc = "Blue mug";
    item.ColorInfo = "Red";
    item.ImprintInfo = "Pad";
    item.Packaging = "Boxed";
    item.Additional = "Extra";
    item.Notes = "Call first";
    PresentationDocument document;
    PresRenderOptions options;
    // Notes are governed by the render options, unlike the other optional pieces, which follow the
    // document's options and print with a new document's defaults.
    options.IncludeNotes = true;

    const std::pair<ItemPiece, const char *> printed[] = {
        { ItemPiece::ItemNumber, "Item Number: A-1" },
        { ItemPiece::Description, "Blue mug" },
        { ItemPiece::Colors, "Colors: Red" },
        { ItemPiece::Imprint, "Imprint Information: Pad" },
        { ItemPiece::Packaging, "Packaging and Delivery: Boxed" },
        { ItemPiece::Additional, "Extra" },
        { ItemPiece::Notes, "Internal Notes: Call first" },
    };
    for (const auto &[piece, text] : printed)
        EXPECT_EQ(ItemPieceText(piece, item, document, options), QString::fromLatin1(text));

    // Options off: left out although they hold text; the item number has no option.
    document.Options.PrintDescriptions = false;
    document.Options.PrintColorInfo = false;
    document.Options.PrintImprintInfo = false;
    document.Options.PrintPackageInfo = false;
    document.Options.PrintAdditionalInfo = false;
    options.IncludeNotes = false;
    for (const auto &[piece, text] : printed) {
        // One comparison covers both directions: the item number must still have text, and each
        // other piece must be empty.
        EXPECT_EQ(ItemPieceText(piece, item, document, options).isEmpty(),
                  piece != ItemPiece::ItemNumber)
            << text;
    }
    // Empty values: nothing, not a bare label.
    EXPECT_TRUE(
        ItemPieceText(ItemPiece::ItemNumber, PresentationItem(), document, options).isEmpty());
    // A new document is passed because document has its colour option off by now, which would give
    // an empty text whatever the item held.
    EXPECT_TRUE(
        ItemPieceText(ItemPiece::Colors, PresentationItem(), PresentationDocument(), options)
            .isEmpty());
}

// Sizes are in inches at 75 pixels to the inch, and the sides keep their proportion when a picture
// is shrunk to its box.
TEST(PresItemBlocks, PicturesAtSeventyFiveDotsShrinkIntoTheirBox)
{
    // 600 by 300 pixels: 8 by 4 inches, shrunk to 2.5 by 1.25.
    const ItemPictureFit wide = FitItemPicture(pngBytes(600, 300), 2.5, 2.5);
    // An assertion rather than an expectation, since the checks that follow mean nothing without a
    // picture.
    ASSERT_TRUE(wide.present);
    EXPECT_DOUBLE_EQ(wide.width, 2.5);
    EXPECT_DOUBLE_EQ(wide.height, 1.25);
    ASSERT_FALSE(wide.image.isNull());
    // The decoded image may have fewer pixels than the source, but must not have more.
    EXPECT_LE(wide.image.width(), 600);

    // Never enlarged.
    const ItemPictureFit small = FitItemPicture(pngBytes(30, 15), 5, 5);
    ASSERT_TRUE(small.present);
    // 30 / 75 = 0.4 and 15 / 75 = 0.2 inches, although the box would allow 5.
    EXPECT_DOUBLE_EQ(small.width, 0.4);
    EXPECT_DOUBLE_EQ(small.height, 0.2);

    // A photo decodes at the quarter of its size its decoder makes directly (160 dots per
    // inch in its 2.5 inches), not scaled after to a size of the renderer's own.
    const ItemPictureFit photo = FitItemPicture(JpegBytes(1600, 1200), 2.5, 2.5);
    EXPECT_DOUBLE_EQ(photo.width, 2.5);
    // The width fills the box, so the height is 2.5 * 1200 / 1600 = 1.875.
    EXPECT_DOUBLE_EQ(photo.height, 1.875);
    EXPECT_EQ(photo.image.size(), QSize(400, 300));

    // No picture, or bytes that are no picture: nothing takes space.
    EXPECT_FALSE(FitItemPicture({}, 1.5, 1.5).present);
    EXPECT_FALSE(FitItemPicture("not a picture at all", 1.5, 1.5).present);

    // A picture cut short keeps its place with what decodes; one cut inside its header
    // takes none.
    const QByteArray whole = pngBytes(600, 300);
    // Half of the bytes still include the header with the pixel size, so the place on the page can
    // be worked out even though the rows of the picture are incomplete.
    const ItemPictureFit cut = FitItemPicture(whole.left(whole.size() / 2), 1.5, 1.5);
    EXPECT_TRUE(cut.present);
    EXPECT_DOUBLE_EQ(cut.width, 1.5);
    // Twenty bytes of a PNG end just after the width: 8 of signature, 8 for the length and name of
    // the first chunk, and 4 of width. The height is missing, so no size can be known.
    EXPECT_FALSE(FitItemPicture(whole.left(20), 1.5, 1.5).present);
}

// The plan reports column numbers from 1, while the item's arrays count from 0.
TEST(PresItemBlocks, PrintedColumnsNeedTheirBoxAndAQuantityOrPrice)
{
    PresentationItem item = gridItem({ "100", "", "500", "", "1000" }, { "1.00", "0.90", "", "" });
    // Index 4 is column 5, which has a quantity of 1000 and would print if its box were checked.
    item.PrintCol[4] = false;
    // 1: both; 2: a price without quantity prints; 3: a quantity alone; 4, 6: empty; 5: unchecked.
    EXPECT_EQ(plan(item, {}).columns, (std::vector<int> { 1, 2, 3 }));
    item.PrintCol.fill(false);
    EXPECT_TRUE(plan(item, {}).columns.empty());
}

// The two rows are judged separately: the catalog row asks whether a catalog price differs from
// the price, the discount row whether there is a saving. A catalog price of 0.50 against a price
// of 1.00 therefore prints the first row but not the second.
TEST(PresItemBlocks, CatalogAndDiscountRowConditions)
{
    struct Case
    {
        const char *name;
        std::vector<QByteArray> catalog;
        // Sets the print option of both rows at once.
        bool printRow;
        // Sets both "print unless" options at once. With it false, equal prices do not suppress
        // the rows, as "row on" shows.
        bool unless;
        bool catalogRow;
        bool discountRow;
    };
    // Prices 1.00 and 2.00 in columns 1 and 2; column 3 is not printed.
    const Case cases[] = {
        { "row off", { "1.50", "2.50" }, false, true, false, false },
        { "row on", { "1.00", "2.00" }, true, false, true, true },
        { "same as price", { "1.00", "2.00" }, true, true, false, false },
        { "same as numbers", { "1.0", "$2" }, true, true, false, false },
        { "one differs", { "1.00", "2.10" }, true, true, true, true },
        { "only an unprinted column differs",
          { "1.00", "2.00", "9.00" },
          true,
          true,
          false,
          false },
        { "catalog below price", { "0.50", "1.00" }, true, true, true, false },
        { "no catalog prices", { "", "" }, true, true, true, false },
        // A catalog text that is no price differs from the price but gives no discount.
        { "catalog text that is no price", { "1,00", "2.00" }, true, true, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PresentationItem item = gridItem({ "100", "250" }, { "1.00", "2.00" });
        item.PrintCol[2] = false;
        // The unprinted third column gets a quantity, so its unchecked box is what keeps its
        // catalog price of 9.00 from counting as a difference.
        item.Qty[2] = "500";
        for (size_t i = 0; i < c.catalog.size(); ++i)
            item.CatPrc[i] = c.catalog[i];
        PresOptions options;
        options.PrintCatPrcRow = options.PrintDiscountRow = c.printRow;
        options.PrintUnlessSameAsPrice = options.PrintUnlessNoDiscount = c.unless;
        const PriceGridPlan p = plan(item, options);
        EXPECT_EQ(p.catalogRow, c.catalogRow);
        EXPECT_EQ(p.discountRow, c.discountRow);
    }
}

// Follows two columns through each computed row, with the private rows after the customer's.
TEST(PresItemBlocks, GridRowsOfTheDistributorReport)
{
    PresentationItem item = gridItem({ "100", "250" }, { "2.00", "1.50" });
    // These catalog prices get no row of their own in this document, but "You Save" is still
    // computed from them: 2.50 - 2.00 = 0.50.
    item.CatPrc = { "2.50", "2.00" };
    item.Cost = { "1.00", "1.20" };
    const PresentationDocument document = taxedDocument();
    PresRenderOptions options;
    options.DistributorReport = true;
    options.IncludeCosts = true;
    options.IncludeProfit = true;

    const std::vector<PriceGridRow> rows = gridRows(item, document, options);
    // Column 2 traced: 250 * 1.50 = 375.00, tax at 10% is 37.50, total 412.50. Profit is 1.50 -
    // 1.20 = 0.30 each, 75.00 for 250, and the margin is taken on the price: 0.30 / 1.50 = 20%.
    // Tax does not enter the profit.
    const LabelsAndCells want = {
        { "Qty", { "100", "250" } },           { "Price", { "$2.00", "$1.50" } },
        { "You Save", { "$0.50", "$0.50" } },  { "Tax", { "$20.00", "$37.50" } },
        { "Total", { "$220.00", "$412.50" } }, { "Cost", { "$1.00", "$1.20" } },
        { "Profit", { "$1.00", "$0.30" } },    { "Total Profit", { "$100.00", "$75.00" } },
        { "GPM", { "50%", "20%" } },
    };
    EXPECT_EQ(labelsAndCells(rows), want);
    // Only the cost row opens a block of its own.
    for (const PriceGridRow &row : rows)
        EXPECT_EQ(row.boxBefore, row.label == "Cost") << row.label.toStdString();

    // The customer's presentation: no private rows.
    EXPECT_EQ(gridRows(item, document, {}).size(), 5u);
}

// A price stored that shows no number, or more than one, prints as stored, and nothing is
// computed from it: its column's discount, tax, total and profits print empty. A price
// stored with the document's own currency mark prints it once.
TEST(PresItemBlocks, APriceThatIsNoPricePrintsAsStoredAndComputesNothing)
{
    struct Case
    {
        const char *stored;
        const char *printed;
    };
    // The stored text is kept to the letter and gets the mark in front, except where it already
    // begins with it, as in "$10 - $20".
    const Case noPrices[] = {
        { "12,50", "$12,50" },
        { "10-12", "$10-12" },
        { "1-2", "$1-2" },
        { "2 for 25.00", "$2 for 25.00" },
        { "1e3", "$1e3" },
        { "12-", "$12-" },
        { "(12.00)", "$(12.00)" },
        { "1.2.3", "$1.2.3" },
        { "$10 - $20", "$10 - $20" },
        { "12 50", "$12 50" },
        { "3 1/2", "$3 1/2" },
        { "1e5", "$1e5" },
    };
    PresRenderOptions options;
    options.IncludeCosts = true;
    options.IncludeProfit = true;
    for (const Case &c : noPrices) {
        SCOPED_TRACE(c.stored);
        // Column 2 keeps a proper price in each case, which shows that an unreadable price empties
        // its own column and leaves its neighbour computed.
        PresentationItem item = gridItem({ "100", "250" }, { c.stored, "1.50" });
        // Catalog price and cost are valid numbers here, so the empty cells of column 1 can come
        // only from its price.
        item.CatPrc = { "15.00", "2.00" };
        item.Cost = { "10.00", "1.20" };
        // The cost of column 1 still prints, because it is stored and not derived from the price.
        const LabelsAndCells want = {
            { "Qty", { "100", "250" } },     { "Price", { c.printed, "$1.50" } },
            { "You Save", { "", "$0.50" } }, { "Tax", { "", "$37.50" } },
            { "Total", { "", "$412.50" } },  { "Cost", { "$10.00", "$1.20" } },
            { "Profit", { "", "$0.30" } },   { "Total Profit", { "", "$75.00" } },
            { "GPM", { "", "20%" } },
        };
        EXPECT_EQ(labelsAndCells(gridRows(item, taxedDocument(), options)), want);
    }

    // Prices that show one number: with their mark once, words kept, groups by a blank read.
    PresentationItem item = gridItem({ "100", "1 000" }, { "$12.50", "12.50 ea" });
    item.CatPrc = { "$15.00", "15.00" };
    // A negative cost raises the profit: 12.50 - (-1.00) = 13.50, which is 108% of the price.
    item.Cost = { "-$1.00", "10.00" };
    // In column 2 the quantity "1 000" prints as typed but counts as 1000: 1000 * 12.50 =
    // 12,500.00, plus 1,250.00 of tax gives 13,750.00. Computed amounts get commas between
    // thousands, whatever grouping was typed.
    const LabelsAndCells want = {
        { "Qty", { "100", "1 000" } },
        { "Price", { "$12.50", "$12.50 ea" } },
        { "You Save", { "$2.50", "$2.50" } },
        { "Tax", { "$125.00", "$1,250.00" } },
        { "Total", { "$1,375.00", "$13,750.00" } },
        { "Cost", { "-$1.00", "$10.00" } },
        { "Profit", { "$13.50", "$2.50" } },
        { "Total Profit", { "$1,350.00", "$2,500.00" } },
        { "GPM", { "108%", "20%" } },
    };
    EXPECT_EQ(labelsAndCells(gridRows(item, taxedDocument(), options)), want);
}

// The document's currency mark stands once before every printed amount.
TEST(PresItemBlocks, AnAmountTypedWithTheDocumentsMarkPrintsItOnce)
{
    struct Case
    {
        const char *mark;
        const char *amount;
        const char *printed;
    };
    // A mark counts as present at the start of the amount, after leading blanks or after a minus
    // sign, in either case of letters and without regard to the mark's own trailing blank.
    // Elsewhere it does not count, so "US$12.50" gets a second one. An amount without the mark
    // gets it at the very front, even before a minus: "$-3.00".
    const Case cases[] = {
        { "$", "12.50", "$12.50" },   { "$", "$12.50", "$12.50" }, { "$", " $12.50", " $12.50" },
        { "$", "-$3.00", "-$3.00" },  { "$", "-3.00", "$-3.00" },  { "EUR", "eur 5", "eur 5" },
        { "EUR ", "EUR 5", "EUR 5" }, { "EUR ", "5", "EUR 5" },    { "$", "US$12.50", "$US$12.50" },
        { "", "12.50", "12.50" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WithCurrencyMark(QString::fromLatin1(c.mark), QString::fromLatin1(c.amount)),
                  QString::fromLatin1(c.printed))
            << c.mark << " " << c.amount;
    }

    // The same rule has to hold in the charges line, so each amount below is typed with its mark.
    PresentationItem item;
    // Running charges are listed by printed column, so this box must be checked for the
    // "100-$0.25" entry to appear.
    item.PrintCol[0] = true;
    item.Qty[0] = "100";
    item.AddClrRunChg[0] = "$0.25";
    item.SetupChg = "$50.00";
    item.AddClrChg = "$40.00";
    item.ShipChg = "$12.00";
    item.CustomChg1Name = "Rush";
    item.CustomChg1Val = "$9.00";
    EXPECT_EQ(AdditionalChargesText(item, PresentationDocument(), false),
              QStringLiteral("Additional Charges: Setup: $50.00; Additional Color Setup: $40.00; "
                             "Additional Color Running Charge: 100-$0.25; Shipping & Handling: "
                             "$12.00; Rush: $9.00"));
}

// A net-priced item waits for its prices to be typed: its empty amounts print as empty cells,
// never as the currency symbol alone, while a column that has its price keeps the symbol.
TEST(PresItemBlocks, EmptyAmountsPrintNothing)
{
    // Column 1 has a quantity but no price, and column 2 has both, so each row can show an empty
    // cell beside a filled one.
    PresentationItem item = gridItem({ "100", "250" }, { "", "1.50" });
    item.Cost = { "0.80", "" };
    PresentationDocument document;
    // No catalog price is set at all, and the row still prints with its label and two empty cells.
    document.Options.PrintCatPrcRow = true;
    document.Options.PrintTotalRow = true;
    PresRenderOptions options;
    options.IncludeCosts = true;
    // The total of column 2 is 250 * 1.50 = 375.00, with no tax rate set. Column 1 has nothing to
    // multiply and stays empty instead of showing a zero.
    const LabelsAndCells want = {
        { "Qty", { "100", "250" } },   { "List Price", { "", "" } },
        { "Price", { "", "$1.50" } },  { "Total", { "", "$375.00" } },
        { "Cost", { "$0.80", "" } },
    };
    EXPECT_EQ(labelsAndCells(gridRows(item, document, options)), want);
}

// The arguments are the number of columns, the column width, the label width and the area. An
// exact fit counts: 1 + 6 * 0.5 = 4.0 keeps all six columns in an area of 4.0.
TEST(PresItemBlocks, ColumnsDropFromTheRightUntilTheGridFits)
{
    // Label 1, columns 0.5: an area of 3.6 holds 5, of 1.2 none.
    EXPECT_EQ(PriceColumnsThatFit(6, 0.5, 1, 4.0), 6);
    // Five columns need 1 + 5 * 0.5 = 3.5, and a sixth would need 4.0.
    EXPECT_EQ(PriceColumnsThatFit(6, 0.5, 1, 3.6), 5);
    EXPECT_EQ(PriceColumnsThatFit(6, 0.5, 1, 2.0), 2);
    EXPECT_EQ(PriceColumnsThatFit(6, 0.5, 1, 1.2), 0);
    // Even the label wider than the area: none, and it ends.
    EXPECT_EQ(PriceColumnsThatFit(6, 0.5, 3, 1.0), 0);
}

// The grid's position goes in measured from the paper's edge, but the result is measured from the
// margin, so the margin is subtracted once: 4.5 - 0.25 - 1.0 = 3.25.
TEST(PresItemBlocks, PriceCodeEndsAtTheGridsRightEdge)
{
    // Grid from 2.0 (margin 1.0): label 1.0 and 3 columns of 0.5 end at 4.5, so a code 0.25
    // wide starts 4.25 from the paper's edge, 3.25 from the margin.
    EXPECT_DOUBLE_EQ(PriceCodeX(2.0, 1.0, 1.0, 3, 0.5, 0.25), 3.25);
}

// Each case gives the whole line, so labels, separators and the order of the entries are checked
// along with the amounts.
TEST(PresItemBlocks, AdditionalChargesLine)
{
    struct Case
    {
        const char *name;
        // Fills a new item and document for its case, so a case names just the fields it is about
        // and nothing carries over to the next one.
        std::function<void(PresentationItem &, PresentationDocument &)> fill;
        bool codes;
        const char *line;
    };
    const Case cases[] = {
        { "nothing", [](PresentationItem &, PresentationDocument &) {}, true, "" },
        { "codes follow without a blank",
          [](PresentationItem &i, PresentationDocument &) {
              i.SetupChg = "50.00";
              i.SetupChgCode = "C";
              // The blanks around the amount are trimmed, and a charge without a code gets no
              // empty parentheses.
              i.ScreenChg = " 25.00 ";
          },
          true, "Additional Charges: Setup: $50.00(C); Screen: $25.00" },
        { "codes left out",
          [](PresentationItem &i, PresentationDocument &) {
              i.SetupChg = "50.00";
              i.SetupChgCode = "C";
          },
          false, "Additional Charges: Setup: $50.00" },
        { "running charges of printed columns",
          [](PresentationItem &i, PresentationDocument &) {
              // The third column has a quantity and a charge below but is not printed, so
              // "500-$0.15" must not appear.
              i.PrintCol = { true, true, false };
              i.Qty = { "100", "250", "500" };
              i.AddClrRunChg = { "0.25", "0.20", "0.15" };
              // One code serves the whole list of columns. It stands once at the end after a
              // blank, whereas the code of a single charge follows its amount directly.
              i.AddClrRunChgCode = "R";
          },
          true, "Additional Charges: Additional Color Running Charge: 100-$0.25, 250-$0.20 (R)" },
        { "colours counted in the total",
          [](PresentationItem &i, PresentationDocument &) {
              i.PrintCol[0] = true;
              i.Qty[0] = "100";
              i.AddClrRunChg[0] = "0.25";
              i.AddClrChg = "40.00";
              // The count is written before both colour charges, while the amounts stay those of
              // one colour: "2 x" and $40.00, not $80.00.
              i.AdditionalColorCnt = "2";
              // The heading does not say "included in total" here, because the document's total
              // row is not switched on.
              i.IncludeChargesInTotal = true;
          },
          true,
          "Additional Charges: 2 x Additional Color Setup: $40.00; 2 x Additional Color Running "
          "Charge: 100-$0.25" },
        { "included in total needs the total row",
          [](PresentationItem &i, PresentationDocument &d) {
              i.ShipChg = "12.00";
              i.IncludeChargesInTotal = true;
              // The item's box and the document's total row are both needed for the "(included in
              // total)" heading; the cases before and after this one each lack one of them.
              d.Options.PrintTotalRow = true;
          },
          true, "Additional Charges (included in total): Shipping & Handling: $12.00" },
        { "not in total without the box",
          [](PresentationItem &i, PresentationDocument &d) {
              i.ShipChg = "12.00";
              d.Options.PrintTotalRow = true;
          },
          true, "Additional Charges: Shipping & Handling: $12.00" },
        { "custom charges, tax and extras",
          [](PresentationItem &i, PresentationDocument &d) {
              i.CustomChg1Val = "5.00";
              // Names of custom charges and the extra charges text are trimmed like the amounts.
              i.CustomChg2Name = " Rush ";
              i.CustomChg2Val = "9";
              i.ExtraCharges = " FOB Chicago ";
              d.TaxRate = "8.25";
              // The document's symbol replaces the dollar sign and is joined to the amount without
              // a blank. The tax entry is a percentage and carries no symbol.
              d.CurrencySymbol = "EUR";
          },
          true, "Additional Charges: : EUR5.00; Rush: EUR9; Tax: 8.25%; FOB Chicago" },
        { "a blank value is no entry",
          [](PresentationItem &i, PresentationDocument &) {
              // A value of blanks alone is treated as empty, so neither its label nor a stray
              // separator appears.
              i.DieChg = "   ";
              i.PMSChg = "15";
              i.PMSChgCode = "V";
          },
          true, "Additional Charges: PMS Match: $15(V)" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PresentationItem item;
        PresentationDocument document;
        c.fill(item, document);
        EXPECT_EQ(AdditionalChargesText(item, document, c.codes), QString::fromLatin1(c.line));
    }

    PresentationItem item;
    // With no text there is no label either.
    EXPECT_TRUE(PriceIncludesText(item).isEmpty());
    item.PriceIncludes = "One colour imprint";
    EXPECT_EQ(PriceIncludesText(item), "Price Includes: One colour imprint");
}

// Unlike the item pieces and the charges line, this block keeps its labels when values are
// missing, so its lines stay the same in number and order.
TEST(PresItemBlocks, SupplierBlock)
{
    PresentationItem item;
    item.TAVOID = "51234";
    item.CatPage = "12";
    item.CatYear = "2026";
    item.CoName = "Acme";
    // The city is left empty on purpose to fix the form of the location line: the comma stays,
    // giving ", IL 60601".
    item.SuppState = "IL";
    item.SuppZip = "60601";
    item.SuppPhn = "555-1000";
    const QStringList want = {
        "TAVO ID: 51234      Catalog Page: 12      Catalog Year: 2026      Expires: ",
        "Actual Item #: ",
        "Company: Acme",
        "Line Name: ",
        "Location: , IL 60601",
        "Phone: 555-1000      Fax: ",
        "Email: ",
        "Web: ",
        "Ratings: ",
    };
    EXPECT_EQ(SupplierBlockLines(item), want);

    PresRenderOptions options;
    // The item has a usable number at this point, so it is the option, off by default, that holds
    // the block back.
    EXPECT_FALSE(PrintsSupplierBlock(item, options));
    options.IncludeSupplierInfo = true;
    // The number has to read as greater than zero. A leading blank is accepted, while zero, a
    // negative number, an empty text and letters leave the block out even with the option on.
    const std::pair<const char *, bool> ids[] = {
        { "51234", true }, { " 7", true },   { "0", false },
        { "", false },     { "abc", false }, { "-3", false },
    };
    for (const auto &[id, prints] : ids) {
        item.TAVOID = id;
        EXPECT_EQ(PrintsSupplierBlock(item, options), prints) << id;
    }
}
