// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <vector>

namespace report {

// A text of the selected pages with its place in a row-and-column reading of the report, as
// the spreadsheet and plain-text writers lay it out.
struct PlacedText
{
    const ReportItem *item = nullptr;
    int page = 0; // index into the pages given
    int row = 0; // row within its page, from 0 in baseline order
    double baseline = 0; // the row's baseline (its highest member's), inches
    bool rightAligned = false;
};

// Baselines closer than this share a row; left or right edges closer than this line up.
constexpr double TextRowTolerance = 0.03; // inches

// The non-blank texts of the pages (those with a usable position), ordered by page, row and x. Rows
// gather texts whose baselines lie within TextRowTolerance of the row's first baseline. A text
// counts as right-aligned when, across all pages, more texts share its right edge than its left
// edge: a column of amounts printed flush right, whose left edges vary with their lengths. A lone
// text never does.
std::vector<PlacedText> ArrangeTextRows(const std::vector<const ReportPage *> &pages);

} // namespace report
