// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderer.h"

#include "client/presentations/document/presentationgrid.h"
#include "client/presentations/render/prescolors.h"
#include "client/presentations/render/presitemblocks.h"
#include "client/print/dmprint.h"
#include "common/win1252codec.h"
#include "platform/report/reportcanvas.h"

#include <algorithm>

namespace {

// Each grid column is at least this share of the area, so one column still makes a wide cell.
constexpr int kMinimumColumnShare = 13;
// Measured together with each cell's text in the current font, so the space around the text grows
// and shrinks with the font size.
const QString kCellPadding = QStringLiteral("XX");
constexpr int kCellBoxed = 1 | 2 | 4 | 8;

} // namespace

// Tells the user at most once per renderer that price columns were left out. The flag is set
// before the callback runs, so a grid printed meanwhile would not ask again, and a run without a
// callback just goes on.
void PresRenderer::noteColumnsDropped()
{
    if (ColumnsWarned)
        return;
    ColumnsWarned = true;
    if (m_input.questions.columnsDropped)
        m_input.questions.columnsDropped();
}

// Lays out and prints one item's price grid: it plans rows and columns, measures them, drops
// columns until the rest fits, moves to a new page when the rows do not, and then prints through
// tabs. Both leftEdge and rightDistance are measured from the paper's edges, margins included. An
// alignment of 'L' starts the grid at leftEdge, while other values centre it.
void PresRenderer::PrintPriceGrid(const PresentationItem &item, char alignment, double leftEdge,
                                  double rightDistance)
{
    const PresentationDocument &doc = document();
    if (!doc.Options.PrintPricingInfo)
        return;
    // Works on a copy, so that quantities and prices holding only blanks count as empty in the
    // plan and the widths while the document's item stays as it is.
    PresentationItem trimmed = item;
    for (size_t i = 0; i < 6; ++i) {
        trimmed.Qty[i] = trimmed.Qty[i].trimmed();
        trimmed.Prc[i] = trimmed.Prc[i].trimmed();
    }
    PresentationGrid grid(trimmed);
    grid.setTaxRate(doc.TaxRate);
    grid.setLoading(true); // the computed rows only: the page has derived the rest
    grid.recalculate();
    PriceGridPlan plan = PlanPriceGrid(trimmed, grid, doc.Options);
    if (plan.columns.empty())
        return;

    report::ReportCanvas &c = canvas();
    c.NewLine();
    // The width the grid may take: 8.5 wide paper with 0.5 at either side leaves 7.5.
    const double area = c.PageWidth() - leftEdge - rightDistance;
    const auto text = [](const QByteArray &bytes) { return Win1252Codec::toUnicode(bytes); };
    const QString symbol = text(doc.CurrencySymbol);
    const PriceGridRows &computed = grid.rows();
    double labelWidth = 0;
    double columnWidth = 0;
    std::vector<PriceGridRow> rows;
    // Fitting ends: columns only ever drop, and a new page is started at most once (a grid
    // taller than a fresh page prints cut at the page's foot).
    bool pageStarted = false;
    for (;;) {
        // Set inside the loop because the widths below are measured in the current font, and a
        // second pass runs after a page start that may have changed it.
        useDocumentFont(doc.PriceFont, doc.PriceFont.color);
        c.SetTabFill(PresColorToQColor(doc.PrcGridBackClr));

        // The label column is as wide as its widest label. Labels of optional rows count only when
        // their row prints, so a long label that is switched off does not cost a price column.
        labelWidth = c.TextWidth(text(doc.ShowPriceRowLabel) + kCellPadding);
        const auto widenLabel = [&](bool prints, const QByteArray &label) {
            if (prints)
                labelWidth = std::max(labelWidth, c.TextWidth(text(label) + kCellPadding));
        };
        widenLabel(plan.catalogRow, doc.CatPriceRowLabel);
        widenLabel(plan.discountRow, doc.DiscountRowLabel);
        widenLabel(doc.Options.PrintTotalRow, doc.TotalRowLabel);

        // The columns share one width, which starts at a thirteenth of the area (about 0.58 of
        // 7.5) and grows to the widest cell.
        columnWidth = area / kMinimumColumnShare;
        const auto widenColumn = [&](const QString &cell) {
            columnWidth = std::max(columnWidth, c.TextWidth(cell + kCellPadding));
        };
        // The six cells are measured whether or not their column is in the plan, so dropping
        // columns does not change the width and one reduction is enough.
        for (size_t i = 0; i < 6; ++i) {
            widenColumn(text(trimmed.Qty[i]));
            widenColumn(WithCurrencyMark(symbol, text(trimmed.Prc[i])));
            if (doc.Options.PrintTotalRow)
                widenColumn(symbol + computed.Total[i]);
            if (m_options.IncludeCosts || m_options.IncludeProfit)
                widenColumn(symbol + computed.GrossProfit[i]);
        }

        const int fitting
            = PriceColumnsThatFit(int(plan.columns.size()), columnWidth, labelWidth, area);
        if (fitting < int(plan.columns.size())) {
            // Columns go from the end: with six planned and four fitting, the first four stay. The
            // user is told through noteColumnsDropped.
            plan.columns.resize(size_t(fitting));
            noteColumnsDropped();
        }
        if (plan.columns.empty())
            return; // not even the labels fit: the grid is left out

        // The row texts are made only now, since they have to match the columns that are left.
        rows = PriceGridRowTexts(trimmed, grid, doc, m_options, plan);
        const int linesNeeded = int(rows.size()) + (m_options.IncludeCosts ? 1 : 0);
        // After a page start the loop ends here whatever the height. Without that flag a grid
        // taller than a page would start new pages forever.
        if (pageStarted || c.LinesLeft() >= linesNeeded)
            break;
        StartNewPage();
        pageStarted = true;
    }

    const int count = int(plan.columns.size());
    // With an area of 7.5 from an edge at 0.5, a label of 1.2 and four columns of 0.9, the grid is
    // 4.8 wide: centred it starts at 0.5 + 2.7 / 2 = 1.85, aligned left at 0.5.
    const double gridWidth = count * columnWidth + labelWidth;
    const double gridLeft = alignment == 'L' ? leftEdge : leftEdge + (area - gridWidth) / 2;
    c.ClearTabs();
    c.SetPenColor(Qt::black);
    c.SetPenWidth(TdmPrint::kRulePenWidth);
    // The tabs are set in printing order, label first and then the columns from left to right, and
    // each row below fills them in that order.
    c.SetTab({ .x = gridLeft,
               .justify = report::Justify::Center,
               .width = labelWidth,
               .boxLines = kCellBoxed,
               .shade = 100 });
    for (int k = 0; k < count; ++k) {
        c.SetTab({ .x = gridLeft + labelWidth + k * columnWidth,
                   .justify = report::Justify::Center,
                   .width = columnWidth,
                   .boxLines = kCellBoxed,
                   .shade = 100 });
    }
    for (const PriceGridRow &row : rows) {
        // Closes the box of the rows above and leaves a line, so that this row begins a box of its
        // own.
        if (row.boxBefore) {
            c.FinishTabBox(TdmPrint::kRulePenWidth);
            c.NewLine();
        }
        if (c.LinesLeft() <= 0)
            break; // taller than a page: cut at its foot
        c.PrintTab(row.label);
        for (const QString &cell : row.cells)
            c.PrintTab(cell);
        c.NewLine();
    }
    c.FinishTabBox(TdmPrint::kRulePenWidth);
    c.ClearTabs();

    // The code goes on the line after the grid, in the price font. Its place depends on the
    // columns actually printed, so it uses the reduced count.
    if (m_options.IncludePriceCodes) {
        const QString code = text(trimmed.PrCode);
        PrintTextLine(code, 1,
                      PriceCodeX(gridLeft, c.LeftMargin(), labelWidth, count, columnWidth,
                                 c.TextWidth(code)));
    }
}

void PresRenderer::PrintAdditionalCharges(const PresentationItem &item, double leftIndent,
                                          double rightIndent)
{
    const PresentationDocument &doc = document();
    // The font is set before the pricing option is looked at. printItemClosingBlocks prints
    // packaging and notes after this call, and they need the text font back even when no prices
    // are printed.
    useDocumentFont(doc.TextFont, doc.TextFont.color);
    if (!doc.Options.PrintPricingInfo)
        return;
    printItemPiece(PriceIncludesText(item), true, leftIndent, rightIndent);
    printItemPiece(AdditionalChargesText(item, doc, m_options.IncludePriceCodes), true, leftIndent,
                   rightIndent);
}

void PresRenderer::PrintSupplierInfo(const PresentationItem &item, double leftIndent,
                                     double rightIndent)
{
    // The block is printed as the input hands the item: the publisher has refreshed it from
    // the server before the run (an item whose supplier could not be asked keeps its file's).
    if (!PrintsSupplierBlock(item, m_options))
        return;
    report::ReportCanvas &c = canvas();
    // One line feed keeps the rule clear of the text above. The rule is shortened by the same
    // indents as the lines under it, so in a tile it stays within the tile's width.
    c.NewLine();
    m_print.PrintRuleAt(c,
                        { .newLines = 1,
                          .xFrom = c.LeftMargin() + leftIndent,
                          .xTo = c.PageWidth() - c.RightMargin() - rightIndent });
    for (const QString &line : SupplierBlockLines(item))
        PrintWrappedText(line, 1, leftIndent, rightIndent);
}
