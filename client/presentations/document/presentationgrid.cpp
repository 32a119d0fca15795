// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presentationgrid.h"

#include "common/pricetext.h"
#include "common/numbertext.h"
#include "common/pricecodeletters.h"

#include <QList>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Arrays in the item and the rows are indexed from 0, while setProfit, columnForQuantity,
// GetPriceCodeLetter and the digits in PriceAdjustCols count columns from 1, which is why 1 is
// added or subtracted where they meet.
constexpr int kColumns = 6;

QString text(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

// Nothing for a text that is no price ("12,50"): nothing is computed from it.
std::optional<PriceDecimal> value(const QByteArray &bytes)
{
    return PriceTextDecimal(text(bytes));
}

// Percents, fixed amounts and code factors arrive as double; turning them into decimals first
// keeps all price arithmetic decimal.
PriceDecimal decimal(double number)
{
    return PriceDecimal::fromDouble(number);
}

// Percents are applied by multiplying with 0.01, which is exact and spares a division.
const PriceDecimal &hundredth()
{
    static const PriceDecimal h = *PriceDecimal::fromPlainText(u"0.01");
    return h;
}

// A quotient kept to full precision, so that the result is rounded once, where it is written.
PriceDecimal exactQuotient(const PriceDecimal &a, const PriceDecimal &b)
{
    // The quotient is dereferenced without a check, so b must not be zero.
    return *a.dividedBy(b, PriceDecimal::kExponentLimit);
}

// The decimals a value shows at least, as written in its shortest form.
int valueDecimals(const PriceDecimal &v)
{
    // An exponent of -3 (0.125) gives 3 decimals; -1 (12.5) or 0 (12) still gives 2.
    return std::max(2, -v.exponent());
}

// The price shown that an adjustment gives for one column; nothing when it cannot be computed.
std::optional<QString> adjustedPrice(const PresentationItem &item, int index,
                                     const PriceAdjustment &a)
{
    const std::optional<PriceDecimal> catalog = value(item.CatPrc[size_t(index)]);
    const std::optional<PriceDecimal> cost = value(item.Cost[size_t(index)]);
    // Kinds 3, 5 and 6 need only the cost, 4 needs cost and catalog price, and any other kind
    // needs only the catalog price. An unreadable text matters only when the kind uses it.
    const bool readsCost = a.kind >= 3 && a.kind <= 6;
    const bool readsCatalog = !readsCost || a.kind == 4;
    if ((readsCatalog && !catalog) || (readsCost && !cost))
        return std::nullopt;
    const PriceDecimal c = catalog.value_or(PriceDecimal());
    const PriceDecimal k = cost.value_or(PriceDecimal());
    const PriceDecimal p = decimal(a.percent);
    const PriceDecimal f = decimal(a.fixed);
    const PriceDecimal one = PriceDecimal::fromInteger(1);

    // Stays zero when a price the kind is based on is zero, which ends below as an empty price.
    PriceDecimal result;
    bool fromCost = true;
    switch (a.kind) {
    case 1:
        fromCost = false;
        // A percentage off the catalog price: 10 less 20 % is 8. The fixed amount is not used.
        if (!c.isZero())
            result = c - c * p * hundredth();
        break;
    case 2:
        fromCost = false;
        // Without this test a zero catalog price would still yield the fixed amount as a price.
        // With catalog 10, percent 20 and fixed 1 the result is 13.
        if (!c.isZero())
            result = f + (c + p * c * hundredth());
        break;
    case 3:
        if (!k.isZero())
            result = f + (k + p * k * hundredth());
        break;
    case 4:
        // Moves the price from cost towards catalog by the given percentage of the gap: cost 6,
        // catalog 10 and 50 % give 8.
        if (!c.isZero() && !k.isZero())
            result = k + p * (c - k) * hundredth();
        break;
    case 5:
        // A margin of 100 % or more has no price; the dialog refuses it, a stored one may not.
        if (p >= PriceDecimal::fromInteger(100))
            return std::nullopt;
        // The percent is a margin on the price before the fixed amount, not a markup on cost: cost
        // 6, 40 % and fixed 1 give 6 / 0.6 + 1 = 11. The check above keeps the divisor greater
        // than 0.
        if (!k.isZero())
            result = f + exactQuotient(k, one - p * hundredth());
        break;
    case 6:
        if (!k.isZero()) {
            // The reverse of deriveCostsFromCode, which multiplies the catalog price by the same
            // factor: a cost of 5 with factor 0.5 gives a price of 10.
            const char letter = GetPriceCodeLetter(item.PrCode, index + 1);
            result = exactQuotient(k, decimal(PriceCodeFactor(letter)));
        }
        break;
    default:
        fromCost = false;
        result = c;
        break;
    }
    // An empty text differs from nothing: adjustColumnPrice writes it and so clears the price,
    // whereas nothing leaves the old price in place.
    if (result.isZero())
        return QString();
    // The result takes its number of decimals from the text it was based on; kind 4 reads both
    // prices but follows the cost.
    const QByteArray &source = fromCost ? item.Cost[size_t(index)] : item.CatPrc[size_t(index)];
    return FormatGroupedNumber(result, PriceTextDecimals(text(source)));
}

// Fields missing at the end of a short text read as empty.
QByteArray field(const QList<QByteArray> &fields, int n)
{
    return n < fields.size() ? fields[n] : QByteArray();
}

} // namespace

PresentationGrid::PresentationGrid(PresentationItem &item, std::function<void()> markUnsaved)
    : m_item(item)
    , m_markUnsaved(std::move(markUnsaved))
{ }

// The steps build on each other: costs first, then the adjustment that may read them, then a typed
// profit, and last the rows shown, which read the final item values.
void PresentationGrid::recalculate(Edit edit)
{
    // applyPriceAdjustment below writes prices through writePrice, which calls back here. The
    // nested call returns at once, and the outer one computes the rows after all prices are
    // written.
    if (m_recalculating)
        return;
    m_recalculating = true;
    // While loading, only the rows are computed; the item keeps its stored values and is not
    // marked unsaved.
    if (!m_loading) {
        if (m_markUnsaved)
            m_markUnsaved();
        if (m_item.UsePrCodeForCost)
            deriveCostsFromCode();
        // An 'S' among the adjustment's columns makes it stick: the stored adjustment is applied
        // again at each recalculation outside loading.
        if (m_item.PriceAdjustCols.contains('S'))
            applyPriceAdjustment(StoredPriceAdjustment(m_item));
        // Only the column typed into: another column's price without a cost has no profit,
        // and profit plus cost would clear it.
        if (edit == Edit::Profit && m_profitColumn >= 0) {
            // Runs after the adjustment, so in this pass the typed profit decides the column's
            // price: profit 2.00 on a cost of 3.00 gives 5.00.
            const size_t i = size_t(m_profitColumn);
            m_item.Prc[i] = AddPriceTexts(m_rows.Profit[i], text(m_item.Cost[i])).toLatin1();
        }
    }
    computeRows(edit);
    m_recalculating = false;
}

void PresentationGrid::setProfit(int column, const QString &typed)
{
    if (column < 1 || column > kColumns)
        return;
    m_rows.Profit[size_t(column - 1)] = typed;
    // Set for this one recalculation only, then back to -1 for no column.
    m_profitColumn = column - 1;
    recalculate(Edit::Profit);
    m_profitColumn = -1;
}

void PresentationGrid::deriveCostsFromCode()
{
    for (int i = 0; i < kColumns; ++i) {
        const std::optional<PriceDecimal> read = value(m_item.CatPrc[size_t(i)]);
        if (!read) {
            // A cost left from an earlier catalog price would no longer belong to this one.
            m_item.Cost[size_t(i)].clear();
            continue;
        }
        const PriceDecimal &list = *read;
        const char letter = GetPriceCodeLetter(m_item.PrCode, i + 1);
        // Rounded to the decimals of the catalog price, at least two: 1.234 times 0.6 is 0.7404,
        // which becomes 0.74.
        const PriceDecimal net
            = (list * decimal(PriceCodeFactor(letter))).rounded(valueDecimals(list));
        m_item.Cost[size_t(i)]
            = net.isZero() ? QByteArray() : FormatGroupedNumber(net, valueDecimals(net)).toLatin1();
    }
}

void PresentationGrid::computeRows(Edit edit)
{
    for (int i = 0; i < kColumns; ++i) {
        const size_t n = size_t(i);
        const QString price = text(m_item.Prc[n]);
        const QString cost = text(m_item.Cost[n]);
        const QString quantity = text(m_item.Qty[n]);
        m_rows.Save[n] = SubtractPriceTexts(text(m_item.CatPrc[n]), price);
        m_rows.Total[n] = columnTotalText(price, quantity, text(m_item.AddClrRunChg[n]));
        // After a profit edit the row keeps the text as typed instead of a recomputed one.
        if (edit != Edit::Profit)
            m_rows.Profit[n] = SubtractPriceTexts(price, cost);
        // Reads the profit set just above or typed by the user, so it has to follow that step.
        m_rows.GrossProfit[n] = MultiplyPriceTexts(m_rows.Profit[n], quantity, true);
        m_rows.GPM[n] = MarginText(price, cost);
    }
}

void PresentationGrid::writePrice(int index, const QString &price)
{
    m_item.Prc[size_t(index)] = price.toLatin1();
    recalculate();
}

void PresentationGrid::applyPriceAdjustment(const PriceAdjustment &adjustment)
{
    // The item records the adjustment before any price is written: each writePrice recalculates,
    // and with an 'S' that applies what the item has stored, which must already be the new
    // adjustment.
    m_item.PriceAdjustType = QByteArray::number(adjustment.kind);
    m_item.PriceAdjustPercent = decimal(adjustment.percent).toPlainText().toLatin1();
    m_item.PriceAdjustFixed = decimal(adjustment.fixed).toPlainText().toLatin1();
    m_item.PriceAdjustCols = adjustment.columns;
    for (int column = 1; column <= kColumns; ++column) {
        // The columns are listed as digits, so "13" adjusts columns 1 and 3.
        if (adjustment.columns.contains(char('0' + column)))
            adjustColumnPrice(column - 1, adjustment);
    }
}

void PresentationGrid::adjustColumnPrice(int index, const PriceAdjustment &adjustment)
{
    if (const std::optional<QString> price = adjustedPrice(m_item, index, adjustment))
        writePrice(index, *price);
}

// The text holds four fields separated by tabs: a flag and the quantity to enter, then a flag and
// the quantity that picks the column to print. With quantities 100, 250, 500, the fields 1, 300,
// 1, 300 turn 250 into 300 and print only column 2.
void PresentationGrid::applyQtyAdjustment(const QByteArray &info)
{
    m_item.QtyAdjustInfo = info;
    const QList<QByteArray> fields = info.split('\t');
    if (ParseIntField(field(fields, 0)) == 1) {
        const int quantity = ParseIntField(field(fields, 1));
        const int column = columnForQuantity(quantity);
        if (column >= 1) {
            m_item.Qty[size_t(column - 1)] = QByteArray::number(quantity);
            recalculate();
        }
    }
    if (ParseIntField(field(fields, 2)) == 1) {
        // Looked up after the quantity above was entered, so it sees the changed columns.
        const int column = columnForQuantity(ParseIntField(field(fields, 3)));
        // When no column fits, column is 0 and printing is switched off for all six.
        for (int i = 0; i < kColumns; ++i)
            m_item.PrintCol[size_t(i)] = i + 1 == column;
    }
}

// Finds the quantity break that q falls in, as a column from 1, or 0 when there is none. The first
// two columns alone decide whether the breaks count as descending.
int PresentationGrid::columnForQuantity(qint64 q) const
{
    const PriceDecimal wanted = PriceDecimal::fromInteger(q);
    std::array<PriceDecimal, kColumns> quantities;
    for (int i = 0; i < kColumns; ++i)
        quantities[size_t(i)] = LeadingNumberDecimal(text(m_item.Qty[size_t(i)]));
    const PriceDecimal zero;
    if (quantities[0] > zero && quantities[1] > zero && quantities[0] > quantities[1]) {
        // Descending: an empty column reads 0 and takes any quantity below the last one.
        for (int i = 0; i < kColumns; ++i) {
            if (wanted >= quantities[size_t(i)])
                return i + 1;
        }
        return 0;
    }
    // From the right, the first filled column not above q wins: with 100, 250, 500, a q of 300
    // gives column 2 and 50 gives 0. Empty columns are skipped.
    for (int i = kColumns - 1; i >= 0; --i) {
        if (quantities[size_t(i)] > zero && quantities[size_t(i)] <= wanted)
            return i + 1;
    }
    return 0;
}

void PresentationGrid::reverse()
{
    // Finds the last column with a price or a quantity. Only the columns up to it are swapped, so
    // unused ones stay at the right end: with three in use, 1 and 3 change places.
    int last = kColumns - 1;
    while (last > 0 && text(m_item.Prc[size_t(last)]).trimmed().isEmpty()
           && text(m_item.Qty[size_t(last)]).trimmed().isEmpty())
        --last;
    std::vector<PresentationItem::Columns *> rows
        = { &m_item.Qty, &m_item.Prc, &m_item.CatPrc, &m_item.AddClrRunChg };
    // Costs derived from the code are computed anew by the recalculation below.
    if (!m_item.UsePrCodeForCost)
        rows.push_back(&m_item.Cost);
    for (PresentationItem::Columns *row : rows)
        std::reverse(row->begin(), row->begin() + last + 1);
    std::reverse(m_item.PrCode.begin(), m_item.PrCode.end());
    recalculate();
}

std::optional<PriceDecimal> PresentationGrid::columnSubtotal(QStringView price,
                                                             QStringView quantity,
                                                             QStringView runCharge) const
{
    // An empty price or quantity counts as a subtotal of zero, while an unreadable one gives
    // nothing.
    if (price.isEmpty() || quantity.isEmpty())
        return PriceDecimal();
    const std::optional<PriceDecimal> each = PriceTextDecimal(price);
    const std::optional<PriceDecimal> count = QuantityTextDecimal(quantity);
    if (!each || !count)
        return std::nullopt;
    const PriceDecimal &n = *count;
    const PriceDecimal colours
        = PriceDecimal::fromInteger(ParseIntField(m_item.AdditionalColorCnt));
    PriceDecimal s = *each * n;
    if (!m_item.IncludeChargesInTotal)
        return s;
    // Adds a charge and reports whether it could be read. One unreadable charge voids the whole
    // subtotal, so no total is shown that silently leaves it out.
    const auto add = [&s](const std::optional<PriceDecimal> &charge,
                          const PriceDecimal &times = PriceDecimal::fromInteger(1)) {
        if (charge)
            s = s + *charge * times;
        return charge.has_value();
    };
    for (const QByteArray *charge :
         { &m_item.SetupChg, &m_item.RepeatChg, &m_item.ScreenChg, &m_item.PlateChg, &m_item.DieChg,
           &m_item.ToolingChg, &m_item.ResetChg, &m_item.ArtChg, &m_item.PMSChg, &m_item.ProofChg,
           &m_item.SpecChg, &m_item.CopyChangeChg, &m_item.CustomChg1Val, &m_item.CustomChg2Val }) {
        if (!add(value(*charge)))
            return std::nullopt;
    }
    // The colour charge counts once per additional colour, the run charge once per colour and
    // piece: 2 colours, 100 pieces and 0.05 add 10.
    if (!add(value(m_item.AddClrChg), colours) || !add(PriceTextDecimal(runCharge), colours * n))
        return std::nullopt;
    // Comes last because a percentage for shipping is taken of the goods and all charges added so
    // far.
    const std::optional<PriceDecimal> shipping = shippingCharge(s);
    if (!shipping)
        return std::nullopt;
    return s + *shipping;
}

std::optional<PriceDecimal> PresentationGrid::shippingCharge(const PriceDecimal &subtotal) const
{
    const std::optional<PriceDecimal> charge = value(m_item.ShipChg);
    // With a '%' the charge is a share of the subtotal: 10 % of 200 is 20. Otherwise it is an
    // amount.
    if (charge && m_item.ShipChg.contains('%'))
        return *charge * hundredth() * subtotal;
    return charge;
}

std::optional<PriceDecimal> PresentationGrid::taxAmount(const PriceDecimal &amount) const
{
    // No rate means no tax, but a rate that cannot be read gives nothing and leaves the totals
    // blank.
    if (m_taxRate.trimmed().isEmpty())
        return PriceDecimal();
    const std::optional<PriceDecimal> rate = value(m_taxRate);
    if (!rate)
        return std::nullopt;
    return *rate * amount * hundredth();
}

QString PresentationGrid::taxText(const std::optional<PriceDecimal> &amount) const
{
    const std::optional<PriceDecimal> tax = amount ? taxAmount(*amount) : std::nullopt;
    return tax ? FormatGroupedNumber(*tax, 2) : QString();
}

QString PresentationGrid::columnTotalText(QStringView price, QStringView quantity,
                                          QStringView runCharge) const
{
    // Tested here as well because columnSubtotal answers zero for these, and the column should
    // stay blank.
    if (price.isEmpty() || quantity.isEmpty())
        return {};
    const std::optional<PriceDecimal> s = columnSubtotal(price, quantity, runCharge);
    const std::optional<PriceDecimal> tax = s ? taxAmount(*s) : std::nullopt;
    // Tax has a value only if the subtotal has one. The sum is rounded once, not its parts.
    return tax ? FormatGroupedNumber(*s + *tax, 2) : QString();
}

namespace {

PriceAdjustment ReadAdjustment(const QByteArray &kind, const QByteArray &percent,
                               const QByteArray &fixed, const QByteArray &columns)
{
    PriceAdjustment a;
    a.kind = ParseIntField(kind);
    // A percent or fixed amount that is no number counts as 0.
    a.percent = ParseNumberText(text(percent)).value_or(0);
    a.fixed = ParseNumberText(text(fixed)).value_or(0);
    a.columns = columns;
    return a;
}

} // namespace

PriceAdjustment StoredPriceAdjustment(const PresentationItem &item)
{
    return ReadAdjustment(item.PriceAdjustType, item.PriceAdjustPercent, item.PriceAdjustFixed,
                          item.PriceAdjustCols);
}

PriceAdjustment DefaultPriceAdjustment(const PresentationDocument &document)
{
    return ReadAdjustment(document.DefPriceAdjustType, document.DefPriceAdjustPercent,
                          document.DefPriceAdjustFixed, document.DefPriceAdjustCols);
}

// Takes "ALL" or item indexes from 0 separated by tabs. Entries that are no number or out of range
// are dropped and duplicates merged: 3, 1, x, 1, 9 with 5 items gives 1, 3.
std::vector<int> ChosenItemIndexes(QByteArrayView chosen, int itemCount)
{
    std::vector<int> indexes;
    if (chosen == "ALL") {
        for (int i = 0; i < itemCount; ++i)
            indexes.push_back(i);
        return indexes;
    }
    for (const QByteArray &entry : chosen.toByteArray().split('\t')) {
        bool ok = false;
        const int index = entry.toInt(&ok);
        if (ok && index >= 0 && index < itemCount)
            indexes.push_back(index);
    }
    // std::unique removes only neighbouring duplicates, so the sort must come first.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

void ApplyPriceAdjustmentToItems(std::span<PresentationItem> items,
                                 const PriceAdjustment &adjustment, QByteArrayView chosen)
{
    // The grid is temporary and its rows are discarded; what remains is the changed item. No
    // callback is passed, so marking the document unsaved is up to the caller.
    for (const int index : ChosenItemIndexes(chosen, int(items.size())))
        PresentationGrid(items[size_t(index)]).applyPriceAdjustment(adjustment);
}

void ApplyQtyAdjustmentToAllItems(std::span<PresentationItem> items, const QByteArray &info)
{
    // Each item looks up the quantity among its own breaks, so the same text can change different
    // columns in different items.
    for (PresentationItem &item : items)
        PresentationGrid(item).applyQtyAdjustment(info);
}
