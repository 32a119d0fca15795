// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgscanconvert.h"

namespace studio {

void ScanConvert(const std::vector<TpgRenderPolygon> &, const QRect &, Qt::FillRule,
                 std::vector<TpgCoverageSpan> &spans)
{
    spans.clear();
}

} // namespace studio
