// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgrendertransforms.h"

#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgcurvedtransform.h"
#include "studio/view/render/tpgcanvas.h"
#include "studio/view/render/tpgrenderpath.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace studio {

bool IsBentTransform(const TpgTransform *transform)
{
    auto *curved = dynamic_cast<const TpgCurvedTransform *>(transform);
    return curved && (curved->BendX() != 0.0 || curved->BendY() != 0.0) && curved->Width() != 0.0
        && curved->Height() != 0.0;
}

bool IsFiniteTransform(const QTransform &t)
{
    const double values[]
        = { t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33() };
    return std::all_of(std::begin(values), std::end(values),
                       [](double v) { return std::isfinite(v); });
}

bool AsQTransform(const TpgTransform *transform, QTransform &result)
{
    if (auto *affine = dynamic_cast<const TpgAffineTransform *>(transform)) {
        result = ToQTransform(*affine);
        return IsFiniteTransform(result);
    }
    auto *uv = dynamic_cast<const TpgUVTransform *>(transform);
    if (!uv || !(uv->Width() != 0.0) || !(uv->Height() != 0.0))
        return false;
    const QRectF source(uv->X(), uv->Y(), uv->Width(), uv->Height());
    const QPointF corners[4]
        = { source.topLeft(), source.topRight(), source.bottomRight(), source.bottomLeft() };
    QPolygonF from;
    QPolygonF to;
    for (const QPointF &c : corners) {
        TpgPoint mapped;
        uv->TransformPoint(ToTpgPoint(c), mapped);
        if (!std::isfinite(mapped.x) || !std::isfinite(mapped.y))
            return false;
        from << c;
        to << ToQPointF(mapped);
    }
    return QTransform::quadToQuad(from, to, result) && IsFiniteTransform(result);
}

void AddPainterPath(const QPainterPath &path, double scale, TpgRenderPath &out)
{
    const double s = scale > 0.0 && std::isfinite(scale) ? scale : 1.0;
    const QList<QPolygonF> polygons = path.toSubpathPolygons(QTransform::fromScale(s, s));
    for (const QPolygonF &polygon : polygons) {
        std::vector<QPointF> points;
        points.reserve(size_t(polygon.size()));
        for (const QPointF &p : polygon)
            points.push_back(p / s);
        const bool closed = points.size() > 2 && points.front() == points.back();
        if (closed)
            points.pop_back();
        out.AddPolygon(points, closed);
    }
}

QRectF MapRectBox(const QRectF &r, bool straight,
                  const std::function<QPointF(const QPointF &)> &map)
{
    const int steps = straight ? 1 : 32;
    const QPointF corners[5]
        = { r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft() };
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool first = true;
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < steps; ++i) {
            const QPointF p
                = map(corners[side] + (corners[side + 1] - corners[side]) * (double(i) / steps));
            x0 = first ? p.x() : std::min(x0, p.x());
            x1 = first ? p.x() : std::max(x1, p.x());
            y0 = first ? p.y() : std::min(y0, p.y());
            y1 = first ? p.y() : std::max(y1, p.y());
            first = false;
        }
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

} // namespace studio
