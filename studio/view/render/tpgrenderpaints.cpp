// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgrenderpaints.h"

#include "studio/model/core/tpgfloatprop.h"
#include "studio/model/props/tpgfillruleprop.h"
#include "studio/model/props/tpglengthlistprop.h"
#include "studio/model/props/tpglengthprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/scene/tpggraphic.h"
#include "studio/model/scene/tpglengths.h"
#include "studio/model/scene/tpgsceneids.h"

#include <algorithm>
#include <cmath>

namespace studio {

namespace {

// Turns a graphic's properties into plain drawing values: a fill colour with its rule, a pen, and
// one opacity for the graphic as a whole. RenderPaintsOf folds the fill and stroke opacities into
// the alpha of their colours and leaves a paint switched off when its conditions fail. OwnOpacity
// is kept apart from these colours so that an inherited opacity is multiplied in once. Opacities
// pass through UnitValue, where a missing or non-finite value counts as 1 and other values are
// held to 0 to 1.
double UnitValue(TpgFloatProp *prop)
{
    if (!prop)
        return 1.0;
    const double value = prop->GetValue();
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 1.0;
}

uint32_t WithOpacity(uint32_t color, double opacity)
{
    // The colour's existing alpha is scaled, not replaced: 128 at opacity 0.5 becomes 64, and 255
    // at 0.5 rounds from 127.5 to 128.
    const auto alpha = uint32_t(std::lround((color >> 24) * std::clamp(opacity, 0.0, 1.0)));
    return (color & 0x00FFFFFFu) | (alpha << 24);
}

} // namespace

TpgRenderPaints RenderPaintsOf(TpgGraphic *graphic, const TpgResolution &resolution)
{
    TpgRenderPaints paints;
    TpgPaintProp *fill = graphic->GetFill();
    TpgFillRuleProp *rule = graphic->GetFillRule();
    const int32_t ruleValue = rule ? rule->GetValue() : frNonZero;
    if (fill && fill->GetKind() == pkColor && (ruleValue == frNonZero || ruleValue == frEvenOdd)) {
        paints.fill = true;
        paints.fillColor = WithOpacity(fill->GetColor(), UnitValue(graphic->GetFillOpacity()));
        paints.rule = ruleValue == frEvenOdd ? Qt::OddEvenFill : Qt::WindingFill;
    }
    TpgPaintProp *stroke = graphic->GetStroke();
    TpgLengthProp *widthProp = graphic->GetStrokeWidth();
    const double width = widthProp ? ResolveLength(graphic, *widthProp, resolution) : 0.0;
    // A missing width property counts as 0 and so gives no stroke; infinity would pass the
    // comparison, hence the separate finite test.
    if (stroke && stroke->GetKind() == pkColor && width > 0.0 && std::isfinite(width)) {
        paints.stroke = true;
        paints.pen.enabled = true;
        paints.pen.width = width;
        paints.pen.color = WithOpacity(stroke->GetColor(), UnitValue(graphic->GetStrokeOpacity()));
        if (TpgLengthListProp *dashes = graphic->GetStrokeDashArray()) {
            for (const TpgLengthItem &item : dashes->Items())
                paints.pen.dashes.push_back(ResolveLengthItem(graphic, item, resolution));
        }
        if (TpgLengthProp *offset = graphic->GetStrokeDashOffset())
            paints.pen.dashOffset = ResolveLength(graphic, *offset, resolution);
        // The stored limit is 0 unless set: SVG's 4 then.
        TpgFloatProp *limitProp = graphic->GetStrokeMiterLimit();
        const double limit = limitProp ? limitProp->GetValue() : 0.0;
        paints.pen.miterLimit = limit >= 1.0 && std::isfinite(limit) ? limit : 4.0;
    }
    return paints;
}

double OwnOpacity(TpgGraphic *graphic)
{
    const TpgPropInfo *info = nullptr;
    TpgElement *owner = nullptr;
    TpgProp *prop = graphic->FindProp(TpgPropId::Opacity, info, owner);
    if (!prop)
        return 1.0;
    TpgElement *parent = graphic->Parent();
    if (owner) {
        // Found on an ancestor: the ancestor's own, multiplied in there.
        int depth = 0;
        // The walk starts at the parent, so an owner that is the graphic itself does not match and
        // its own value is used. With 0.5 set on a group, an inheriting child gets 1 here;
        // returning 0.5 again would leave it at 0.25.
        for (TpgElement *e = parent; e && depth < 4096; e = e->Parent(), ++depth) {
            if (e == owner)
                return 1.0;
        }
    } else if (dynamic_cast<TpgPaintable *>(parent)) {
        return 1.0; // the container's default, applied at the top
    }
    return UnitValue(dynamic_cast<TpgFloatProp *>(prop));
}

} // namespace studio
