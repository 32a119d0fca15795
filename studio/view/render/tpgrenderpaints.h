// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/props/tpglengthunit.h"
#include "studio/view/render/tpgcanvas.h"

#include <cstdint>

namespace studio {

class TpgGraphic;

// The paints a graphic draws with, as the property lookup finds them (so inherited), with the
// fill and stroke opacities folded into the colours' alpha and the lengths resolved.
struct TpgRenderPaints
{
    bool fill = false;
    uint32_t fillColor = 0;
    Qt::FillRule rule = Qt::WindingFill;
    bool stroke = false;
    TpgCanvas::Stroke pen;
};

// A fill of kind colour with a known fill rule (any other rule fills nothing); a stroke of kind
// colour wider than 0. Raises the length errors of ResolveLength.
TpgRenderPaints RenderPaintsOf(TpgGraphic *graphic, const TpgResolution &resolution);

// The graphic's own opacity (0 to 1): 1 when it inherits its parent's, which applied there.
double OwnOpacity(TpgGraphic *graphic);

} // namespace studio
