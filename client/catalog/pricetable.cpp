// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/pricetable.h"

#include "client/base/pricecodes.h"
#include "client/base/settings.h"
#include "client/catalog/productprices.h"
#include "client/catalog/productrecord.h"
#include "client/catalog/supplierpricing.h"
#include "client/print/dmprint.h"
#include "platform/report/reportcanvas.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Draws a product's price table on a report canvas, one row of boxed tab cells at a time.
// PrintPriceTable builds a PriceTableDrawer, which works out once which price columns to show and
// uses that list for the tab stops and the cells alike, so their numbers agree. setTabs has to lay
// out the stops before a row is printed. The rows then fill their cells from left to right, and
// some add a price code at a position of its own before the line is ended.
constexpr double kCellMargin = 0.08;
// Every cell boxed: the canvas draws a line shared by two rows once, and the last row's
// bottom closes the table.
constexpr int kCellBoxed = 1 | 2 | 4 | 8;
// Quantity, list price, price, net, profit, run charges and the note.
constexpr int kDetailTableLines = 7;

// The label column, the price columns and the wide not-coded cell are all made here, so they share
// one margin and one set of borders.
report::TabStop cellStop(double x, report::Justify justify, double width, int shade)
{
    return { .x = x,
             .justify = justify,
             .width = width,
             .margin = kCellMargin,
             .boxLines = kCellBoxed,
             .shade = shade };
}

// Keeps references to the record, layout, print module and canvas, so it must not outlive the call
// that made it. m_width and m_label hold nothing useful until setTabs has run, and priceRow reads
// both.
class PriceTableDrawer
{
public:
    PriceTableDrawer(TdmPrint &print, report::ReportCanvas &canvas, const ProductRecord &product,
                     const PriceTableLayout &layout)
        : m_print(print)
        , m_canvas(canvas)
        , m_product(product)
        , m_layout(layout)
        , m_list(layout.style == PriceTableLayout::Style::List)
        , m_columns(ProductPriceColumns(product))
    { }

    bool empty() const { return m_columns.isEmpty(); }
    void draw(const QByteArray &supplierRecord);

private:
    double printableWidth() const
    {
        return m_canvas.PageWidth() - m_canvas.LeftMargin() - m_canvas.RightMargin();
    }
    report::TabStop stop(double x, report::Justify justify, double width) const
    {
        return cellStop(x, justify, width, m_list ? 100 : 0);
    }
    // In the Detail style setTabs measures this same text for the column width, so what is
    // measured is what gets printed.
    QString quantity(int j) const
    {
        return m_list ? ProductQuantityAsWritten(m_product, j) : ProductQuantityText(m_product, j);
    }
    // cell receives the product's own price column index, not the position in the table: with
    // columns 0, 2 and 3 shown it is called with 0, 2 and 3. The line is left open, so a code or
    // the price basis can still go beside the row; the caller ends it.
    template<typename Cell> void row(const QString &label, Cell cell)
    {
        m_canvas.PrintTab(label);
        for (const int j : m_columns)
            m_canvas.PrintTab(cell(j));
    }
    void code(const QString &text)
    {
        if (m_layout.codes)
            m_print.PrintText(m_canvas, text, { .x = m_layout.codeX * m_layout.unit });
    }
    void setTabs();
    void listPriceRow();
    void priceRow();

    TdmPrint &m_print;
    report::ReportCanvas &m_canvas;
    const ProductRecord &m_product;
    const PriceTableLayout &m_layout;
    const bool m_list;
    const QList<int> m_columns;
    double m_width = 0;
    report::TabStop m_label;
};

void PriceTableDrawer::setTabs()
{
    // A tenth of the printable width is the fixed column width for List and the least width for
    // Detail, where the widest quantity or price, with room for four more letters, can raise it.
    m_width = printableWidth() / 10;
    double left = m_canvas.LeftMargin() + m_layout.x;
    if (!m_list) {
        const QString widen = QStringLiteral("XXXX");
        for (const int j : m_columns) {
            m_width = std::max({ m_width, m_canvas.TextWidth(quantity(j) + widen),
                                 m_canvas.TextWidth(ProductPriceText(m_product, j, 'P') + widen) });
        }
        // The extra one is the label column, as wide as the others. With a printable width of 8,
        // five price columns and a width of 0.8, the table takes 4.8 and starts 1.6 right of the
        // margin.
        left = m_canvas.LeftMargin() + (printableWidth() - m_width * (m_columns.size() + 1)) / 2;
    }
    m_label = stop(left, report::Justify::Left, m_width);
    // Asked for before the first row is printed, and with the full seven lines even when the
    // layout leaves some rows out.
    if (!m_list)
        m_print.KeepLines(m_canvas, kDetailTableLines);
    m_canvas.SetPenColor(Qt::black);
    m_canvas.SetPenWidth(TdmPrint::kRulePenWidth);
    m_canvas.SetTabFill(Qt::white);
    m_canvas.ClearTabs();
    m_canvas.SetTab(m_label);
    // These stops give a width but no left edge of their own; NaN takes its place.
    for (qsizetype n = 0; n < m_columns.size(); ++n)
        m_canvas.SetTab(stop(std::nan(""), report::Justify::Center, m_width));
}

void PriceTableDrawer::listPriceRow()
{
    // Uncoded prices show no figure of their own, so any list price differs from them.
    const bool differs = IsNotCodedPrice(m_product)
        || ProductPriceText(m_product, 0, 'P') != FormatPriceNumber(m_product.listPrice(0));
    // A list price code starting with 'K' drops the row even when the figures differ.
    if (!differs || GetPriceCodeLetter(m_product.listPriceCodeBytes(), 1) == 'K')
        return;
    row(QStringLiteral("List Price (") + Settings.CurrencySymbol + u')',
        [&](int j) { return FormatPriceNumber(m_product.listPrice(j)); });
    code(m_product.listPriceCode());
    m_print.NewLines(m_canvas, 1);
}

void PriceTableDrawer::priceRow()
{
    const QString priceLabel = QStringLiteral("Price (") + Settings.CurrencySymbol + u')';
    if (IsNotCodedPrice(m_product)) {
        // The wide cell spans all the price columns, so its right edge meets that of the other
        // rows: five columns of 0.8 make one cell of 4.0.
        PrintNotCodedPriceRow(
            m_canvas, m_label,
            stop(std::nan(""), report::Justify::Center, m_width * m_columns.size()), priceLabel,
            m_layout.subtype7);
    } else {
        row(priceLabel, [&](int j) { return ProductPriceText(m_product, j, 'P'); });
    }
    code(m_product.priceCode());
    m_print.NewLines(m_canvas, 1);
}

void PriceTableDrawer::draw(const QByteArray &supplierRecord)
{
    setTabs();
    const QString basis = DescribePriceBasis(supplierRecord, false);

    // The raised 1 points to the pieces-per-unit footnote that ProductCommentText writes; both
    // have to use the same mark.
    row(!m_list && HasPiecesPerUnit(m_product) ? QStringLiteral("Quantity\u00b9")
                                               : QStringLiteral("Quantity"),
        [&](int j) { return quantity(j); });
    if (m_list)
        m_print.PrintText(m_canvas, basis, { .x = 6.5 * m_layout.unit, .newLines = 1 });
    else
        m_print.NewLines(m_canvas, 1);

    if (m_layout.listPrices)
        listPriceRow();
    priceRow();
    if (m_layout.nets) {
        // The letter picks the figure ProductPriceText gives: 'N' for net and 'R' for profit, as
        // 'P' does for the price.
        for (const auto &[label, kind] : { std::pair { QStringLiteral("Net"), 'N' },
                                           std::pair { QStringLiteral("Profit"), 'R' } }) {
            row(label, [&](int j) { return ProductPriceText(m_product, j, kind); });
            m_print.NewLines(m_canvas, 1);
        }
    }
    // Column 0 decides for the whole row: without a charge above zero there, no column's charge is
    // printed.
    if (m_layout.runCharges && m_product.addColorRunCharge(0) > 0) {
        row(QStringLiteral("Addtl Clr"), [&](int j) { return RunChargeText(m_product, j); });
        code(m_product.runChargeCode());
        m_print.NewLines(m_canvas, 1);
    }
    // Has to follow the last row, whichever that is, since every row after the price row is
    // optional.
    m_canvas.FinishTabBox(TdmPrint::kRulePenWidth);

    if (m_list)
        m_print.NewLines(m_canvas, 1);
    else if (!basis.isEmpty())
        m_print.PrintText(m_canvas, basis,
                          { .x = m_print.CenterX(m_canvas, basis), .newLines = 1 });
}

} // namespace

void PrintPriceTable(TdmPrint &print, report::ReportCanvas &canvas, const ProductRecord &product,
                     const QByteArray &supplierRecord, const PriceTableLayout &layout)
{
    const bool list = layout.style == PriceTableLayout::Style::List;
    if (list)
        print.NewLines(canvas, 1);
    PriceTableDrawer drawer(print, canvas, product, layout);
    // A List product without price columns still takes its two blank lines, the one above and this
    // one; a Detail product takes no space at all.
    if (drawer.empty()) {
        if (list)
            print.NewLines(canvas, 1);
        return;
    }
    drawer.draw(supplierRecord);
}

void PrintNotCodedPriceRow(report::ReportCanvas &canvas, const report::TabStop &label,
                           const report::TabStop &cell, const QString &priceLabel, bool subtype7)
{
    // The wide cell needs stops of its own. Without the save and restore, the net, profit and run
    // charge rows that follow would lose their price columns. The line is not ended here; the
    // caller does that.
    canvas.SaveTabs();
    canvas.ClearTabs();
    canvas.SetTab(label);
    canvas.SetTab(cell);
    canvas.PrintTab(priceLabel);
    canvas.PrintTab(subtype7 ? QStringLiteral("PLEASE CONTACT DISTRIBUTOR")
                             : QStringLiteral("NOT CODED - SEE NET PRICING"));
    canvas.RestoreTabs();
}
