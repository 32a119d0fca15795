// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presitemblocks.h"

#include "client/presentations/render/presrenderflowrules.h"

#include "client/presentations/document/presentationgrid.h"
#include "common/pricetext.h"
#include "client/print/dmprint.h"
#include "client/widgets/picturereader.h"
#include "common/numbertext.h"
#include "common/win1252codec.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out what an item's blocks print as plain values: tile positions, labelled texts, a fitted
// picture, and the price grid. The grid takes two steps: PlanPriceGrid picks the columns and
// optional rows, then PriceGridRowTexts fills one cell per planned column. The functions keep no
// state between calls and read just the item, document, grid and options they are given. Stored
// bytes become text through one Windows-1252 helper, and amounts get their currency mark in one
// place, so the grid and the charges line show them alike.
constexpr double kTileGap = 0.5;
// Sets a picture's natural size: 150 pixels make 2 inches before it is fitted into a box.
constexpr double kPictureDotsPerInch = 75;
// Pictures are decoded for the page at this resolution at least: a JPEG at the fraction of its
// size its decoder makes directly, up to twice that (PictureReader::readCovering).
constexpr double kPictureDecodeDotsPerInch = 150;

QString text(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

// Trims the bytes before decoding, so just ASCII white space goes; a Windows-1252 no-break space
// (0xA0) at an end stays.
QString trimmed(const QByteArray &bytes)
{
    return text(bytes.trimmed());
}

} // namespace

PresRenderer::TileGeometry TileGeometryFor(double printableWidth, int perRow, int column)
{
    // A count of 0 or less is taken as one tile, which keeps the division below valid.
    const int n = std::max(perRow, 1);
    PresRenderer::TileGeometry tile;
    // n tiles have n - 1 gaps between them. With 7.5 inches and 2 per row, W = (7.5 - 0.5) / 2 =
    // 3.5; column 1 then starts at X = 4 and leaves R = 0. The column is not checked against
    // perRow.
    tile.W = (printableWidth - (n - 1) * kTileGap) / n;
    tile.X = (tile.W + kTileGap) * column;
    tile.R = printableWidth - (tile.X + tile.W);
    return tile;
}

QString ItemPieceText(ItemPiece piece, const PresentationItem &item,
                      const PresentationDocument &document, const PresRenderOptions &options)
{
    const PresOptions &print = document.Options;
    // Puts the label before the value only when the piece prints, so a label never stands alone
    // for an empty field. The emptiness tests below look at the untrimmed bytes: a value of blanks
    // counts as present.
    auto piece_ = [](bool prints, const char *label, const QByteArray &value) {
        return prints ? QString::fromLatin1(label) + text(value) : QString();
    };
    switch (piece) {
    case ItemPiece::ItemNumber:
        // The item number depends on no print option, only on having a value.
        return piece_(!item.ItemNum.isEmpty(), "Item Number: ", item.ItemNum);
    case ItemPiece::Description:
        return piece_(print.PrintDescriptions && !item.Desc.isEmpty(), "", item.Desc);
    case ItemPiece::Colors:
        return piece_(print.PrintColorInfo && !item.ColorInfo.isEmpty(),
                      "Colors: ", item.ColorInfo);
    case ItemPiece::Imprint:
        return piece_(print.PrintImprintInfo && !item.ImprintInfo.isEmpty(),
                      "Imprint Information: ", item.ImprintInfo);
    case ItemPiece::Packaging:
        return piece_(print.PrintPackageInfo && !item.Packaging.isEmpty(),
                      "Packaging and Delivery: ", item.Packaging);
    case ItemPiece::Additional:
        return piece_(print.PrintAdditionalInfo && !item.Additional.isEmpty(), "", item.Additional);
    case ItemPiece::Notes:
        // Notes follow the options of this rendering, not the document's print options as the
        // pieces above do.
        return piece_(options.IncludeNotes && !item.Notes.isEmpty(),
                      "Internal Notes: ", item.Notes);
    }
    return {};
}

bool ItemPieceHasLineBefore(ItemPiece piece)
{
    return piece == ItemPiece::Packaging || piece == ItemPiece::Additional
        || piece == ItemPiece::Notes;
}

// Goes from the claimed pixel size to inches, then to the fitted size, and decodes last, so data
// that is empty, not acceptable or without a size returns early with present false and costs no
// decoding.
ItemPictureFit FitItemPicture(const QByteArray &data, double maxWidth, double maxHeight)
{
    ItemPictureFit fit;
    if (data.isEmpty())
        return fit;
    PictureReader reader(data, PictureReader::Page);
    const QSize pixels = reader.claimedSize();
    if (!reader.acceptable() || pixels.isEmpty())
        return fit;
    fit.present = true;
    fit.width = pixels.width() / kPictureDotsPerInch;
    fit.height = pixels.height() / kPictureDotsPerInch;
    TdmPrint::FitSize(fit.width, fit.height, { .maxWidth = maxWidth, .maxHeight = maxHeight });
    // Turns the fitted inches back into the pixels wanted: 4 inches ask for 600. Rounding up keeps
    // the request from falling below the minimum resolution, and the floor of 1 keeps a very thin
    // picture from asking for a zero size.
    const QSize shown(std::max(1, int(std::ceil(fit.width * kPictureDecodeDotsPerInch))),
                      std::max(1, int(std::ceil(fit.height * kPictureDecodeDotsPerInch))));
    fit.image = reader.readCovering(shown);
    return fit;
}

// Compares trimmed copies but builds the result from the untrimmed arguments, so a mark of "CAD "
// keeps its space: "CAD 12.50". With mark "$", "-$3.00" returns unchanged, while "-3.00" becomes
// "$-3.00".
QString WithCurrencyMark(const QString &mark, const QString &amount)
{
    const QString own = mark.trimmed();
    QStringView shown = QStringView(amount).trimmed();
    // Only the view moves past the minus sign; amount itself is untouched and is returned with its
    // sign.
    if (shown.startsWith(u'-'))
        shown = shown.mid(1).trimmed();
    // Every text starts with an empty string, so a blank mark is kept out of this test. Ignoring
    // case lets "cad 5" count as already marked with "CAD".
    if (!own.isEmpty() && shown.startsWith(own, Qt::CaseInsensitive))
        return amount;
    return mark + amount;
}

PriceGridPlan PlanPriceGrid(const PresentationItem &item, const PresentationGrid &grid,
                            const PresOptions &options)
{
    PriceGridPlan plan;
    // A column needs its print flag and a quantity or a price. The plan stores numbers from 1
    // while the item's arrays count from 0, hence the + 1 here and the - 1 wherever a planned
    // column is read. The columns may have gaps, such as 1 and 3.
    for (size_t i = 0; i < 6; ++i) {
        if (item.PrintCol[i] && (!item.Qty[i].isEmpty() || !item.Prc[i].isEmpty()))
            plan.columns.push_back(int(i) + 1);
    }
    // Asks the test of the planned columns only, so a difference in a column that does not print
    // cannot bring a row in. With no planned columns the answer is false.
    const auto any = [&plan](auto test) {
        return std::any_of(plan.columns.begin(), plan.columns.end(),
                           [&test](int c) { return test(size_t(c - 1)); });
    };
    // Without the "unless same" option the row prints unconditionally. With it, one differing
    // column is enough to print the row for all planned columns. Amounts are compared as numbers,
    // so 10.50 and 10.5 are the same.
    plan.catalogRow
        = options.PrintCatPrcRow && (!options.PrintUnlessSameAsPrice || any([&item](size_t i) {
              const std::optional<PriceDecimal> catalog = PriceTextDecimal(text(item.CatPrc[i]));
              const std::optional<PriceDecimal> price = PriceTextDecimal(text(item.Prc[i]));
              // A text that is no price is the same only as the same text.
              if (!catalog || !price)
                  return item.CatPrc[i].trimmed() != item.Prc[i].trimmed();
              return !(*catalog - *price).isZero();
          }));
    plan.discountRow
        = options.PrintDiscountRow && (!options.PrintUnlessNoDiscount || any([&grid](size_t i) {
              // A saving that does not read as an amount counts as zero. Zero and negative savings
              // do not call for the row; a single positive one does, and the row then shows every
              // planned column.
              const PriceDecimal discount
                  = PriceTextDecimal(grid.rows().Save[i]).value_or(PriceDecimal());
              return !discount.isZero() && !discount.isNegative();
          }));
    return plan;
}

// The rows come out in the order of the add calls below, which is their order in the grid. Cells
// are matched by column index alone, so grid and plan must both belong to this item.
std::vector<PriceGridRow> PriceGridRowTexts(const PresentationItem &item,
                                            const PresentationGrid &grid,
                                            const PresentationDocument &document,
                                            const PresRenderOptions &options,
                                            const PriceGridPlan &plan)
{
    const QString symbol = text(document.CurrencySymbol);
    std::vector<PriceGridRow> rows;
    // Appends one row with a cell for each planned column, empty ones included, so that cells keep
    // their place under the quantities. The cell function receives the index from 0.
    const auto add = [&](const QString &label, auto cell, bool withSymbol, bool boxBefore = false) {
        PriceGridRow row { label, {}, boxBefore };
        // An empty amount (a net-priced item awaiting its price) prints nothing, not the
        // symbol alone.
        for (const int c : plan.columns) {
            const QString value = cell(size_t(c - 1));
            row.cells << (withSymbol && !value.trimmed().isEmpty() ? WithCurrencyMark(symbol, value)
                                                                   : value);
        }
        rows.push_back(row);
    };
    // The returned function refers to the item's own array instead of copying it; it is used up
    // within the add call, while the item still exists.
    const auto field = [](const PresentationItem::Columns &values) {
        return [&values](size_t i) { return text(values[i]); };
    };
    // Same shape as field, for the grid's computed values, which are text already and need no
    // decoding.
    const auto computed = [](const PriceGridRows::Columns &values) {
        return [&values](size_t i) { return values[i]; };
    };
    const PriceGridRows &computedRows = grid.rows();

    add(QStringLiteral("Qty"), field(item.Qty), false);
    if (plan.catalogRow)
        add(text(document.CatPriceRowLabel), field(item.CatPrc), true);
    add(text(document.ShowPriceRowLabel), field(item.Prc), true);
    if (plan.discountRow)
        add(text(document.DiscountRowLabel), computed(computedRows.Save), true);
    // The tax has no ready row in the grid: each cell takes the column's subtotal from price,
    // quantity and additional colour running charge, and asks the grid for the tax on it.
    if (document.Options.PrintTaxRow) {
        add(
            QStringLiteral("Tax"),
            [&](size_t i) {
                return grid.taxText(grid.columnSubtotal(text(item.Prc[i]), text(item.Qty[i]),
                                                        text(item.AddClrRunChg[i])));
            },
            true);
    }
    if (document.Options.PrintTotalRow)
        add(text(document.TotalRowLabel), computed(computedRows.Total), true);
    // Only this row asks for the break before it. With profit included but costs not, the profit
    // rows simply continue the block above.
    if (options.IncludeCosts)
        add(QStringLiteral("Cost"), field(item.Cost), true, true);
    if (options.IncludeProfit) {
        add(QStringLiteral("Profit"), computed(computedRows.Profit), true);
        add(QStringLiteral("Total Profit"), computed(computedRows.GrossProfit), true);
        // Like the quantities, this row takes no currency mark.
        add(QStringLiteral("GPM"), computed(computedRows.GPM), false);
    }
    return rows;
}

// Drops columns from the end until the rest fit; an exact fit counts. With 6 columns of 1 inch, a
// label of 1.5 and an area of 6, 5 still need 6.5 and 4 need 5.5, so the result is 4. It is 0 when
// not even one fits beside the label.
int PriceColumnsThatFit(int count, double columnWidth, double labelWidth, double areaWidth)
{
    while (count > 0 && count * columnWidth + labelWidth > areaWidth)
        --count;
    return count;
}

// Subtracting leftMargin turns gridLeft into a distance from the margin. With 1.5 - 0.5, a label
// of 1.25, 4 columns of 1 and a code 0.75 wide, x is 5.5. Pass the count of columns actually
// drawn, or the line ends away from the grid's edge.
double PriceCodeX(double gridLeft, double leftMargin, double labelWidth, int count,
                  double columnWidth, double codeWidth)
{
    return gridLeft - leftMargin + labelWidth + count * columnWidth - codeWidth;
}

QString PriceIncludesText(const PresentationItem &item)
{
    return item.PriceIncludes.isEmpty()
        ? QString()
        : QStringLiteral("Price Includes: ") + text(item.PriceIncludes);
}

// Collects the entries in printing order and joins them behind one heading, for example
// "Additional Charges: Setup: $50.00(A); Tax: 6%".
QString AdditionalChargesText(const PresentationItem &item, const PresentationDocument &document,
                              bool includePriceCodes)
{
    const QString symbol = text(document.CurrencySymbol);
    // Goes before the two additional colour entries only, and only when the charges count in the
    // total and the colour count is above 0. The amount is not multiplied: 2 colours print "2 x
    // Additional Color Setup: $30.00".
    const QString multiplier
        = item.IncludeChargesInTotal && ParseIntField(item.AdditionalColorCnt.trimmed()) > 0
        ? trimmed(item.AdditionalColorCnt) + QStringLiteral(" x ")
        : QString();
    // The text in before separates the code from the amount: nothing after a single charge, a
    // space after the list of running charges.
    const auto code = [includePriceCodes](const QByteArray &code, const char *before) {
        return includePriceCodes && !code.isEmpty()
            ? QString::fromLatin1(before) + QLatin1Char('(') + text(code) + QLatin1Char(')')
            : QString();
    };

    QStringList entries;
    // A blank value drops the whole entry, label and code included. A null codeField marks a
    // charge that has no price code.
    const auto charge
        = [&](const char *label, const QByteArray &value, const QByteArray *codeField) {
              if (value.trimmed().isEmpty())
                  return;
              entries << QString::fromLatin1(label) + WithCurrencyMark(symbol, trimmed(value))
                      + (codeField ? code(*codeField, "") : QString());
          };
    charge("Setup: ", item.SetupChg, &item.SetupChgCode);
    charge("Repeat Setup: ", item.RepeatChg, &item.RepeatChgCode);
    charge("Screen: ", item.ScreenChg, &item.ScreenChgCode);
    charge("Plate: ", item.PlateChg, &item.PlateChgCode);
    charge("Die: ", item.DieChg, &item.DieChgCode);
    charge("Tooling: ", item.ToolingChg, &item.ToolingChgCode);
    charge("Reset: ", item.ResetChg, &item.ResetChgCode);
    charge("Art: ", item.ArtChg, &item.ArtChgCode);
    charge("PMS Match: ", item.PMSChg, &item.PMSChgCode);
    charge("Proof: ", item.ProofChg, &item.ProofChgCode);
    charge("Spec Sample: ", item.SpecChg, &item.SpecChgCode);
    charge("Copy Change: ", item.CopyChangeChg, &item.CopyChangeChgCode);
    // Written out instead of using charge because the multiplier has to stand before the label.
    if (!item.AddClrChg.trimmed().isEmpty()) {
        entries << multiplier + QStringLiteral("Additional Color Setup: ")
                + WithCurrencyMark(symbol, trimmed(item.AddClrChg)) + code(item.AddClrChgCode, "");
    }
    QStringList runs;
    // Pairs each printed column's quantity with its running charge, as in "100-$0.25, 250-$0.20".
    // The price grid's plan is not consulted; the print flag and the charge decide.
    for (size_t i = 0; i < 6; ++i) {
        if (item.PrintCol[i] && !item.AddClrRunChg[i].trimmed().isEmpty())
            runs << text(item.Qty[i]) + QLatin1Char('-')
                    + WithCurrencyMark(symbol, trimmed(item.AddClrRunChg[i]));
    }
    if (!runs.isEmpty()) {
        // The running charges share one code, so it stands once, after the last of them.
        entries << multiplier + QStringLiteral("Additional Color Running Charge: ")
                + runs.join(QStringLiteral(", ")) + code(item.AddClrRunChgCode, " ");
    }
    charge("Shipping & Handling: ", item.ShipChg, nullptr);
    // The value decides whether a custom charge prints; its label is the name kept in the item.
    if (!item.CustomChg1Val.trimmed().isEmpty())
        entries << trimmed(item.CustomChg1Name) + QStringLiteral(": ")
                + WithCurrencyMark(symbol, trimmed(item.CustomChg1Val));
    if (!item.CustomChg2Val.trimmed().isEmpty())
        entries << trimmed(item.CustomChg2Name) + QStringLiteral(": ")
                + WithCurrencyMark(symbol, trimmed(item.CustomChg2Val));
    // The rate comes from the document, so once it is set, even an item without charges of its own
    // gets this line.
    if (!document.TaxRate.trimmed().isEmpty())
        entries << QStringLiteral("Tax: ") + trimmed(document.TaxRate) + QLatin1Char('%');
    if (!item.ExtraCharges.trimmed().isEmpty())
        entries << trimmed(item.ExtraCharges);

    if (entries.isEmpty())
        return {};
    // The note needs the total row to print as well, since otherwise the page shows no total for
    // it to refer to.
    const bool inTotal = item.IncludeChargesInTotal && document.Options.PrintTotalRow;
    return QStringLiteral("Additional Charges")
        + (inTotal ? QStringLiteral(" (included in total)") : QString()) + QStringLiteral(": ")
        + entries.join(QStringLiteral("; "));
}

bool PrintsSupplierBlock(const PresentationItem &item, const PresRenderOptions &options)
{
    return options.IncludeSupplierInfo && ParseIntField(item.TAVOID.trimmed()) > 0;
}

// Does not check whether the block should print; ask PrintsSupplierBlock first. Every item yields
// the same number of lines, because an empty value leaves its label standing.
QStringList SupplierBlockLines(const PresentationItem &item)
{
    const QString gap = QStringLiteral("      ");
    return {
        QStringLiteral("TAVO ID: ") + text(item.TAVOID) + gap + QStringLiteral("Catalog Page: ")
            + text(item.CatPage) + gap + QStringLiteral("Catalog Year: ") + text(item.CatYear) + gap
            + QStringLiteral("Expires: ") + text(item.CatExpires),
        QStringLiteral("Actual Item #: ") + text(item.ActualItemNum),
        QStringLiteral("Company: ") + text(item.CoName),
        QStringLiteral("Line Name: ") + text(item.LineName),
        QStringLiteral("Location: ") + text(item.SuppCity) + QStringLiteral(", ")
            + text(item.SuppState) + QLatin1Char(' ') + text(item.SuppZip),
        QStringLiteral("Phone: ") + text(item.SuppPhn) + gap + QStringLiteral("Fax: ")
            + text(item.SuppFax),
        QStringLiteral("Email: ") + text(item.SuppEmail),
        QStringLiteral("Web: ") + text(item.SuppWeb),
        QStringLiteral("Ratings: ") + text(item.SuppRatings),
    };
}
