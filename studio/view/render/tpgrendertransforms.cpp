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

// Helps the renderer carry geometry through transforms and hand over only what an area needs.
// AsQTransform turns affine and UV transforms into a QTransform; it samples a UV transform at its
// four corners only, so what happens between them goes unnoticed, and IsBentTransform is the
// separate test for a curved transform that bends. AddPainterPath flattens a painter path into a
// TpgRenderPath, whose points can then be mapped singly. SegmentsWithin cuts a path down to an
// area, and MapRectBox bounds a rectangle under an arbitrary map. The functions share no state.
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
        // The result is written before it is checked, so a caller must not use it when false is
        // returned.
        result = ToQTransform(*affine);
        return IsFiniteTransform(result);
    }
    auto *uv = dynamic_cast<const TpgUVTransform *>(transform);
    if (!uv || !(uv->Width() != 0.0) || !(uv->Height() != 0.0))
        return false;
    const QRectF source(uv->X(), uv->Y(), uv->Width(), uv->Height());
    const QPointF corners[4]
        = { source.topLeft(), source.topRight(), source.bottomRight(), source.bottomLeft() };
    // Both polygons receive the corners in the same order, since quadToQuad pairs them by position
    // to find the projective map between them.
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
    // Enlarging the path before Qt flattens it makes the curve steps finer in the path's own
    // units; dividing by s below brings the points back. An unusable scale falls back to 1.
    const double s = scale > 0.0 && std::isfinite(scale) ? scale : 1.0;
    const QList<QPolygonF> polygons = path.toSubpathPolygons(QTransform::fromScale(s, s));
    for (const QPolygonF &polygon : polygons) {
        std::vector<QPointF> points;
        points.reserve(size_t(polygon.size()));
        for (const QPointF &p : polygon)
            points.push_back(p / s);
        // A closed subpath repeats its first point at the end. The flag replaces that copy, so a
        // triangle arrives as four points and is stored as three.
        const bool closed = points.size() > 2 && points.front() == points.back();
        if (closed)
            points.pop_back();
        out.AddPolygon(points, closed);
    }
}

namespace {

// Liang and Barsky: the parameters t0 <= t1 of the line a + t (b - a) within the rectangle;
// false when no part of it is.
bool ClipLine(const QPointF &a, const QPointF &b, const QRectF &area, double &t0, double &t1)
{
    const QPointF d = b - a;
    const double p[4] = { -d.x(), d.x(), -d.y(), d.y() };
    const double q[4] = { a.x() - area.left(), area.right() - a.x(), a.y() - area.top(),
                          area.bottom() - a.y() };
    t0 = 0.0;
    t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        // The line runs parallel to this side: it is either wholly outside, or this side does not
        // limit it.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the line enters across this side, a positive one that it leaves. From
        // (-5,5) to (15,5) in an area 10 wide from 0, the left side gives t0 = -5 / -20 = 0.25 and
        // the right side t1 = 15 / 20 = 0.75.
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 <= t1;
}

} // namespace

QPainterPath SegmentsWithin(const QPainterPath &path, const QRectF &area)
{
    QPainterPath within;
    QPointF start, last;
    bool drawing = false; // the last segment was kept
    bool whole = false; // every segment of the figure so far was kept
    // Tests the box around the control points, which encloses the curve; a curve that only comes
    // near the area may be kept, and it is then kept whole.
    const auto meets = [&](std::initializer_list<QPointF> points) {
        double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
        for (const QPointF &p : points) {
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
        return x1 >= area.left() && x0 <= area.right() && y1 >= area.top() && y0 <= area.bottom();
    };
    const auto closeWhole = [&] {
        // A figure is closed only if nothing was cut from it, because closing a partial one would
        // draw a line the path does not have. The drawing flag rules out a figure with no
        // segments, for which whole is still true.
        if (drawing && whole && last == start)
            within.closeSubpath();
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            closeWhole();
            start = last = e;
            drawing = false;
            whole = true;
            continue;
        }
        const bool curve = e.isCurveTo() && i + 2 < path.elementCount();
        const QPointF c2 = curve ? QPointF(path.elementAt(i + 1)) : QPointF();
        const QPointF end = curve ? QPointF(path.elementAt(i + 2)) : QPointF(e);
        double t0 = 0.0, t1 = 1.0; // the part of a line inside the area
        if (curve ? meets({ last, e, c2, end }) : ClipLine(last, end, area, t0, t1)) {
            // A new subpath starts where the previous segment was dropped or cut short, or where
            // this line enters the area midway. For a curve t0 stays 0, so it starts at its own
            // beginning.
            if (!drawing || t0 > 0.0)
                within.moveTo(last + t0 * (end - last));
            if (curve)
                within.cubicTo(e, c2, end);
            else
                within.lineTo(last + t1 * (end - last));
            // A line cut before its end leaves the pen short of the next segment's start, so that
            // segment has to move first.
            drawing = t1 >= 1.0;
            whole = whole && t0 <= 0.0 && t1 >= 1.0;
        } else {
            drawing = whole = false;
        }
        last = end;
        i += curve ? 2 : 0;
    }
    // The last figure has no following move to trigger its closing.
    closeWhole();
    return within;
}

QRectF MapRectBox(const QRectF &r, bool straight,
                  const std::function<QPointF(const QPointF &)> &map)
{
    // If straight lines stay straight, the corners are enough; otherwise each side is sampled at
    // 32 points, 128 in all, and the box covers those samples.
    const int steps = straight ? 1 : 32;
    const QPointF corners[5]
        = { r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft() };
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool first = true;
    for (int side = 0; side < 4; ++side) {
        // Each side leaves out its end point, which the next side maps as its start, so no corner
        // is mapped twice.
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
