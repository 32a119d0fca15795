// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/paths/tpgpainterpath.h"

#include "studio/model/geometry/tpgarc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace studio {

namespace {

// Builds a QPainterPath from outline calls; the drawing calls add to m_path from the current
// position the one before left. Lines and Bézier curves pass straight through. Both kinds of arc
// end in AppendArc, which lays cubics along an Ellipse: ArcTo first has its end points turned into
// a centre and two angles, while EllipticArcTo is given these and only has to reach the arc's
// start.
constexpr double quarterTurn = std::numbers::pi / 2;
constexpr double fullTurn = 2 * std::numbers::pi;

// An ellipse in double precision: the model's arc record keeps its centre as singles.
struct Ellipse
{
    QPointF centre;
    double rx;
    double ry;
    double cosRotation = 1.0;
    double sinRotation = 0.0;

    QPointF Rotated(double x, double y) const
    {
        return { cosRotation * x - sinRotation * y, sinRotation * x + cosRotation * y };
    }
    // t is the ellipse's parameter, not the angle seen from the centre: with rx 2, ry 1 and no
    // rotation, pi/4 gives (1.41, 0.71), at about 27 degrees.
    QPointF Point(double t) const { return centre + Rotated(rx * std::cos(t), ry * std::sin(t)); }
    // The derivative of Point by t, so handles scale with both radii and the centre drops out.
    QPointF Tangent(double t) const { return Rotated(-rx * std::sin(t), ry * std::cos(t)); }
};

// Cubics along the ellipse from startAngle to endAngle, ending exactly at end.
void AppendArc(QPainterPath &path, const Ellipse &ellipse, double startAngle, double endAngle,
               QPointF end)
{
    const double extent = std::clamp(endAngle - startAngle, -fullTurn, fullTurn);
    if (!std::isfinite(startAngle) || !std::isfinite(extent)) {
        path.lineTo(end);
        return;
    }
    // A cubic per quarter turn at most keeps the curve within 0.03 % of the radius.
    const int segments = std::max(1, int(std::ceil(std::fabs(extent) / quarterTurn - 1e-9)));
    // The sign of extent carries into step and handle, so a negative sweep runs backwards with its
    // handles turned round.
    const double step = extent / segments;
    // For a quarter turn this is 4/3 * tan(pi/8), about 0.5523, which puts the cubic's middle on
    // the ellipse.
    const double handle = 4.0 / 3.0 * std::tan(step / 4.0);
    double t = startAngle;
    QPointF from = ellipse.Point(t);
    for (int i = 1; i <= segments; ++i) {
        const double next = startAngle + step * i;
        // The last cubic takes the caller's end itself, so rounding in the angles leaves no gap
        // before the next element.
        const QPointF to = i == segments ? end : ellipse.Point(next);
        path.cubicTo(from + handle * ellipse.Tangent(t), to - handle * ellipse.Tangent(next), to);
        from = to;
        t = next;
    }
}

} // namespace

void TpgPainterPath::Clear()
{
    m_path.clear();
}

void TpgPainterPath::ClosePath()
{
    m_path.closeSubpath();
}

void TpgPainterPath::MoveTo(double x, double y)
{
    m_path.moveTo(x, y);
}

void TpgPainterPath::LineTo(double x, double y)
{
    m_path.lineTo(x, y);
}

void TpgPainterPath::CubicTo(double x1, double y1, double x2, double y2, double x, double y)
{
    m_path.cubicTo(x1, y1, x2, y2, x, y);
}

void TpgPainterPath::QuadTo(double x1, double y1, double x, double y)
{
    m_path.quadTo(x1, y1, x, y);
}

void TpgPainterPath::ArcTo(bool largeArc, bool sweep, double rx, double ry, double rotation,
                           double x, double y)
{
    const QPointF current = m_path.currentPosition();
    double startAngle = 0.0;
    double endAngle = 0.0;
    TpgEllipseArc arc;
    switch (ArcEndpointsToCentre({ float(current.x()), float(current.y()) }, { float(x), float(y) },
                                 largeArc, sweep, rx, ry, rotation, startAngle, endAngle, arc)) {
    case TpgArcKind::None:
        break;
    case TpgArcKind::Line:
        m_path.lineTo(x, y);
        break;
    case TpgArcKind::Arc:
        AppendArc(m_path,
                  { QPointF(arc.centre.x, arc.centre.y), arc.rx, arc.ry, arc.cosRotation,
                    arc.sinRotation },
                  startAngle, endAngle, { x, y });
        break;
    }
}

void TpgPainterPath::EllipticArcTo(double cx, double cy, double rx, double ry, double startAngle,
                                   double endAngle, double x, double y)
{
    const Ellipse ellipse { QPointF(cx, cy), rx, ry };
    const QPointF start = ellipse.Point(startAngle);
    // A line on a path with no elements would start from the origin, so there the arc's start
    // becomes the first point. Qt compares points with a tolerance, so a tiny rounding difference
    // adds no line.
    if (m_path.elementCount() == 0)
        m_path.moveTo(start);
    else if (m_path.currentPosition() != start)
        m_path.lineTo(start);
    AppendArc(m_path, ellipse, startAngle, endAngle, { x, y });
}

} // namespace studio
