// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgelementgeometry.h"

#include "studio/model/core/tpgstringprop.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgpath.h"
#include "studio/model/geometry/tpgtransformlist.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpggraphic.h"
#include "studio/model/scene/tpglengths.h"
#include "studio/model/scene/tpgshape.h"
#include "studio/model/scene/tpgtextspan.h"
#include "studio/model/scene/tpgviewport.h"

#include <QFontMetricsF>

#include <cmath>
#include <vector>

namespace studio {

namespace {

// Derives from the model the transform chain that leads to an element, the font and box of a text,
// and the outline of a graphic. BuildElementOutline takes a text's box from TextBox, which
// measures with TextFont, so outline and font agree on family and size. Outlines leave out the
// graphic's own transform; BuildElementChain puts that last in the chain, so the two together
// place the graphic in the document.
TpgTransform *OwnTransform(TpgGraphic *graphic)
{
    TpgTransformProp *prop = graphic->GetTransform();
    // The list only maps through its items; it never changes them.
    return prop ? const_cast<TpgTransform *>(prop->GetTransform()) : nullptr;
}

} // namespace

void BuildElementChain(TpgElement *element, const TpgResolution &resolution,
                       TpgTransformList &chain)
{
    chain.Clear();
    std::vector<TpgElement *> ancestors;
    // Nesting is bounded by the file loader; the walk stops on a loop all the same.
    for (TpgElement *e = element ? element->Parent() : nullptr; e && ancestors.size() < 4096;
         e = e->Parent())
        ancestors.push_back(e);
    // Collected from the parent upwards, so walked backwards. A shape in a group in a view port
    // gets the view port's transform, its view-box transform, the group's and then its own.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        auto *graphic = dynamic_cast<TpgGraphic *>(*it);
        if (!graphic)
            continue;
        chain.Add(OwnTransform(graphic));
        if (auto *viewPort = dynamic_cast<TpgViewPort *>(graphic))
            chain.Add(const_cast<TpgAffineTransform *>(viewPort->ViewTransform(resolution)));
    }
    // No view-box transform is added when the element is itself a view port: that one maps its
    // contents, not its own rectangle.
    if (auto *graphic = dynamic_cast<TpgGraphic *>(element))
        chain.Add(OwnTransform(graphic));
}

QFont TextFont(TpgTextSpan *text, const TpgResolution &resolution)
{
    QFont font;
    QString family;
    if (TpgStringProp *prop = text->GetFontFamily())
        family = QString::fromStdString(prop->GetAsText()).trimmed();
    font.setFamily(family.isEmpty() ? QStringLiteral("Arial") : family);
    // The font gets a whole number of pixels: 12.4 becomes 12 and 0.3 becomes 1. The upper cap
    // keeps the rounded value within an int.
    double size = ResolveFontSize(text, resolution);
    if (!std::isfinite(size) || size <= 0.0)
        size = 1.0;
    // QFont refuses pixel sizes below one; tiny texts are scaled by the caller's transform.
    font.setPixelSize(std::max(1, int(std::lround(std::min(size, 1.0e6)))));
    return font;
}

QRectF TextBox(TpgTextSpan *text, const TpgResolution &resolution)
{
    const QString string = text->DisplayText();
    if (string.isEmpty())
        return {};
    const QFontMetricsF metrics(TextFont(text, resolution));
    const TpgPoint at = text->DrawPosition();
    // Y grows downwards, so the top is the baseline less the ascent: a baseline at 100 with ascent
    // 9 and descent 3 gives a box from 91 to 103.
    return QRectF(at.x, at.y - metrics.ascent(), metrics.horizontalAdvance(string),
                  metrics.ascent() + metrics.descent());
}

void BuildElementOutline(TpgGraphic *graphic, const TpgResolution &resolution, TpgPath &path)
{
    // The path is not cleared here, and a graphic that matches none of the cases leaves it as it
    // came in.
    if (auto *text = dynamic_cast<TpgTextSpan *>(graphic)) {
        const QRectF box = TextBox(text, resolution);
        if (!box.isNull())
            path.AddRectangle(box.x(), box.y(), box.width(), box.height(), 0, 0);
        return;
    }
    if (auto *viewPort = dynamic_cast<TpgViewPort *>(graphic)) {
        const double x = ResolveLength(viewPort, *viewPort->GetX(), resolution);
        const double y = ResolveLength(viewPort, *viewPort->GetY(), resolution);
        const double w = ResolveLength(viewPort, *viewPort->GetWidth(), resolution);
        const double h = ResolveLength(viewPort, *viewPort->GetHeight(), resolution);
        path.AddRectangle(x, y, w, h, 0, 0);
        return;
    }
    if (auto *shape = dynamic_cast<TpgShape *>(graphic))
        shape->BuildPath(path, resolution);
}

} // namespace studio
