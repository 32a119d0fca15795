// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/view/render/tpgrenderpath.h"

#include <QRect>

#include <vector>

namespace studio {

// A run of pixels on one row: columns x0 to x0 + length - 1 of row y.
struct TpgCoverageSpan
{
    int y = 0;
    int x0 = 0;
    int length = 0;

    friend bool operator==(const TpgCoverageSpan &, const TpgCoverageSpan &) = default;
};

// Every pixel of clip that the polygons (all treated as closed) cover wholly or in part under
// the fill rule, as spans in row order, left to right, none overlapping. spans is cleared
// first; its memory is reused.
void ScanConvert(const std::vector<TpgRenderPolygon> &polygons, const QRect &clip,
                 Qt::FillRule rule, std::vector<TpgCoverageSpan> &spans);

} // namespace studio
