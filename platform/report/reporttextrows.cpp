// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/reporttextrows.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// How many of the sorted values lie within the tolerance of value.
qsizetype CountNear(const std::vector<double> &sorted, double value)
{
    // Both searches need ascending input; values exactly at either limit are counted.
    const auto from = std::lower_bound(sorted.begin(), sorted.end(), value - TextRowTolerance);
    const auto to = std::upper_bound(sorted.begin(), sorted.end(), value + TextRowTolerance);
    return to - from;
}

} // namespace

std::vector<PlacedText> ArrangeTextRows(const std::vector<const ReportPage *> &pages)
{
    std::vector<PlacedText> placed;
    for (size_t pageIndex = 0; pageIndex < pages.size(); ++pageIndex) {
        std::vector<const ReportItem *> texts;
        for (const ReportItem &item : pages[pageIndex]->items) {
            // A position that is no number has no place in rows and columns.
            const bool placeable
                = std::isfinite(item.x) && std::isfinite(item.y) && std::isfinite(item.width);
            if (item.kind == ItemKind::Text && placeable && !item.text.trimmed().isEmpty())
                texts.push_back(&item);
        }
        // Ascending baselines let a single pass form the rows.
        std::stable_sort(texts.begin(), texts.end(),
                         [](const ReportItem *a, const ReportItem *b) { return a->y < b->y; });
        const size_t pageStart = placed.size();
        int row = -1;
        double rowBaseline = 0;
        for (const ReportItem *item : texts) {
            // Measured from the row's first baseline, not from the previous text, so small steps
            // cannot chain: baselines 1.00, 1.02 and 1.04 give rows 0, 0 and 1.
            if (row < 0 || item->y - rowBaseline > TextRowTolerance) {
                ++row;
                rowBaseline = item->y;
            }
            placed.push_back({ item, int(pageIndex), row, rowBaseline, false });
        }
        // Sorts only this page's part, leaving earlier pages in place; texts of a row with equal x
        // keep their baseline order.
        std::stable_sort(placed.begin() + qsizetype(pageStart), placed.end(),
                         [](const PlacedText &a, const PlacedText &b) {
                             return a.row != b.row ? a.row < b.row : a.item->x < b.item->x;
                         });
    }

    // The edges of all pages go into one pool, so a column continued on later pages gathers more
    // support.
    std::vector<double> lefts;
    std::vector<double> rights;
    lefts.reserve(placed.size());
    rights.reserve(placed.size());
    for (const PlacedText &text : placed) {
        lefts.push_back(text.item->x);
        rights.push_back(text.item->x + text.item->width);
    }
    std::sort(lefts.begin(), lefts.end());
    std::sort(rights.begin(), rights.end());
    for (PlacedText &text : placed) {
        const double left = text.item->x;
        // Each text finds itself in both lists, so a lone one ties 1 to 1 and stays left-aligned.
        // Amounts ending at 5.0 but starting at 4.2, 4.4 and 4.6 count 3 against 1.
        text.rightAligned = CountNear(rights, left + text.item->width) > CountNear(lefts, left);
    }
    return placed;
}

} // namespace report
