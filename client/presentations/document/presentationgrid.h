// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presentationitem.h"
#include "common/pricedecimal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// The six-column price grid of an item, without widgets: the publisher's Pricing page writes
// what the user types into the item and calls recalculate(); it shows the item's texts and
// rows(). Every value is a text, read and written by the price-text arithmetic, so what the
// page shows is what the item file keeps. Columns are numbered 1 to 6 here as on the page.

// A price adjustment as the adjustment dialog returns it.
struct PriceAdjustment
{
    // 0 catalog prices, 1 catalog less %, 2 catalog plus % and fixed, 3 net plus % and fixed,
    // 4 net plus % of catalog profit, 5 net with % gross margin plus fixed, 6 net marked up by
    // the price code; any other kind acts as 0.
    int kind = 0;
    double percent = 0;
    double fixed = 0;
    // The adjusted columns as digits "1"-"6", with "S" when the price shown follows the
    // adjustment whenever the grid changes.
    QByteArray columns;
};

// The computed rows the page shows beside the item's texts; not kept in the item file.
struct PriceGridRows
{
    using Columns = std::array<QString, 6>;
    Columns Save;
    Columns Profit;
    Columns Total;
    Columns GrossProfit;
    Columns GPM;
};

class PresentationGrid
{
public:
    enum class Edit { Other, Profit };

    // The grid of `item`, which must outlive it. markUnsaved runs once per recalculation that
    // does not happen while an item loads.
    explicit PresentationGrid(PresentationItem &item, std::function<void()> markUnsaved = {});

    // The presentation's tax rate in percent, added to every column total.
    void setTaxRate(const QByteArray &taxRate) { m_taxRate = taxRate; }
    // While an item file fills the page: recalculations derive no costs or prices and mark
    // nothing unsaved.
    void setLoading(bool loading) { m_loading = loading; }

    // Derives the costs from the price code (when the item asks), the prices of an automatic
    // ("S") adjustment, the prices from typed profits (Edit::Profit) and then every computed
    // row. A call made while one runs returns at once: the page's field writes come back as
    // change events.
    void recalculate(Edit edit = Edit::Other);
    bool recalculating() const { return m_recalculating; }
    // A profit typed into column 1-6: the typed text stays and that column's price shown
    // becomes profit plus cost.
    void setProfit(int column, const QString &text);
    const PriceGridRows &rows() const { return m_rows; }

    // Stores the adjustment in the item and sets the price shown of each listed column, 1 to
    // 6; each write recalculates. A column whose computation fails (kind 5 with a margin of
    // 100 % or more) keeps its price shown; a result of 0 clears it.
    void applyPriceAdjustment(const PriceAdjustment &adjustment);
    // Stores the tab-separated info (change flag, new quantity, print-one flag, print
    // quantity) and puts the new quantity into its column and the print box on its column
    // only (no box when no column matches).
    void applyQtyAdjustment(const QByteArray &info);
    // The column 1-6 that quantity q belongs to, for ascending and descending grids; 0 when
    // none does.
    int columnForQuantity(qint64 q) const;
    // Reverses the order of the used columns (quantities, prices, catalog prices, run charges,
    // and costs not derived from the code) and the price code's characters, then recalculates.
    // Twice gives the grid back.
    void reverse();

    // price x quantity, plus (when the item includes them) the charges, run charges and
    // shipping; 0 when price or quantity is empty. Nothing when a text it reads is no price
    // (PriceTextDecimal) or the quantity holds no number (QuantityTextDecimal): a total is
    // never made from a number other than the one shown.
    std::optional<PriceDecimal> columnSubtotal(QStringView price, QStringView quantity,
                                               QStringView runCharge) const;
    // A "%" shipping text is a percentage of the subtotal, any other an amount.
    std::optional<PriceDecimal> shippingCharge(const PriceDecimal &subtotal) const;
    // Nothing when the tax rate is no number by the price texts' rule.
    std::optional<PriceDecimal> taxAmount(const PriceDecimal &amount) const;
    // The tax with two decimals; empty when there is no amount or no tax rate to take.
    QString taxText(const std::optional<PriceDecimal> &amount) const;
    // Subtotal plus tax with two decimals; empty when price or quantity is empty, or when
    // either cannot be computed.
    QString columnTotalText(QStringView price, QStringView quantity, QStringView runCharge) const;

private:
    void writePrice(int index, const QString &text);
    void adjustColumnPrice(int index, const PriceAdjustment &adjustment);
    void deriveCostsFromCode();
    void computeRows(Edit edit);

    PresentationItem &m_item;
    std::function<void()> m_markUnsaved;
    QByteArray m_taxRate;
    PriceGridRows m_rows;
    bool m_loading = false;
    bool m_recalculating = false;
    // The column (0-5) whose profit is being typed, -1 otherwise.
    int m_profitColumn = -1;
};

// The adjustment the item stores (unreadable numbers are 0).
PriceAdjustment StoredPriceAdjustment(const PresentationItem &item);
// The adjustment the document gives new items, read the same way.
PriceAdjustment DefaultPriceAdjustment(const PresentationDocument &document);

// The 0-based indexes below itemCount that the dialog's choice names: "ALL", or indexes each
// followed by a tab. Entries that are not indexes are passed over.
std::vector<int> ChosenItemIndexes(QByteArrayView chosen, int itemCount);
// applyPriceAdjustment on each chosen item, in order.
void ApplyPriceAdjustmentToItems(std::span<PresentationItem> items,
                                 const PriceAdjustment &adjustment, QByteArrayView chosen);
// applyQtyAdjustment on every item.
void ApplyQtyAdjustmentToAllItems(std::span<PresentationItem> items, const QByteArray &info);
