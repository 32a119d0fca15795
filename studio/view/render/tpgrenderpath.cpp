// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgrenderpath.h"

#include "studio/content/paths/tpgpainterpath.h"

#include <algorithm>
#include <cmath>

namespace studio {

namespace {

// Enough segments that a uniform split stays within tolerance of the cubic (the deviation is
// at most 3/4 of the control polygon's largest second difference over n squared); bounded so
// a wild control point cannot ask for millions of points.
int CubicSegments(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3,
                  double tolerance)
{
    const QPointF d1 = p0 - 2 * p1 + p2;
    const QPointF d2 = p1 - 2 * p2 + p3;
    // For the points (0,0), (0,100), (100,100), (100,0) both differences are about 141.4 long; at
    // tolerance 0.25 that gives sqrt(424.3), about 20.6, so 21 segments.
    const double l = std::max(std::hypot(d1.x(), d1.y()), std::hypot(d2.x(), d2.y()));
    const double n = std::ceil(std::sqrt(0.75 * l / tolerance));
    // Must come before the cast, since converting NaN or infinity to int is undefined; such a
    // curve becomes a single chord.
    if (!std::isfinite(n))
        return 1;
    return int(std::clamp(n, 1.0, 4096.0));
}

} // namespace

void TpgRenderPath::SetTolerance(double tolerance)
{
    if (tolerance > 0.0 && std::isfinite(tolerance))
        m_tolerance = tolerance;
}

void TpgRenderPath::Clear()
{
    m_polygons.clear();
    m_open = false;
    // Gives the cleared path its full point budget again; the tolerance stays as set.
    m_added = 0;
}

TpgRenderPolygon &TpgRenderPath::Current()
{
    if (!m_open) {
        // Drawing without a MoveTo starts where the last figure started.
        m_polygons.push_back({ { m_start }, false });
        m_open = true;
    }
    // The reference holds only until another figure is pushed onto m_polygons.
    return m_polygons.back();
}

void TpgRenderPath::ClosePath()
{
    if (!m_open)
        return;
    // m_start is left alone, so drawing on without a MoveTo begins a new figure at the start of
    // the closed one.
    m_polygons.back().closed = true;
    m_open = false;
}

void TpgRenderPath::MoveTo(double x, double y)
{
    m_start = QPointF(x, y);
    // A MoveTo right after another one moves the lone start point instead of leaving a one-point
    // figure behind, which PointNear would report as a hit.
    if (m_open && m_polygons.back().points.size() == 1) {
        m_polygons.back().points.front() = m_start;
        return;
    }
    m_polygons.push_back({ { m_start }, false });
    m_open = true;
}

void TpgRenderPath::LineTo(double x, double y)
{
    Current().points.emplace_back(x, y);
}

void TpgRenderPath::AddFlattenedCubic(const QPointF &p0, const QPointF &p1, const QPointF &p2,
                                      const QPointF &p3)
{
    auto &points = Current().points;
    // The budget caps the segment count, but at least one segment remains so that the figure still
    // reaches p3. With 3 points left, a curve that wants 21 segments gets 3.
    const int n = int(std::min(size_t(CubicSegments(p0, p1, p2, p3, m_tolerance)),
                               std::max<size_t>(1, Unspent())));
    m_added += size_t(n);
    // Starts at 1 because p0 is already the figure's last point; at i == n the weights leave just
    // p3, so the next segment joins on without a gap.
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n;
        const double u = 1.0 - t;
        points.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2
                         + t * t * t * p3);
    }
}

void TpgRenderPath::CubicTo(double x1, double y1, double x2, double y2, double x, double y)
{
    // Taken as a copy, because flattening appends to the same vector and may reallocate it while
    // p0 is still being read.
    const QPointF p0 = Current().points.back();
    AddFlattenedCubic(p0, { x1, y1 }, { x2, y2 }, { x, y });
}

void TpgRenderPath::QuadTo(double x1, double y1, double x, double y)
{
    const QPointF p0 = Current().points.back();
    const QPointF c(x1, y1), p(x, y);
    // Raises the quadratic to the equal cubic by placing each control point two thirds of the way
    // from an end to c. From (0,0) over c (3,3) to (6,0) the control points are (2,2) and (4,2).
    AddFlattenedCubic(p0, p0 + 2.0 / 3.0 * (c - p0), p + 2.0 / 3.0 * (c - p), p);
}

void TpgRenderPath::AddCurvesOf(const QPainterPath &path)
{
    // The arc as the painter path drew it from the current point: lines and cubics.
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // QPainterPath stores a cubic as three elements in a row: the first control point, then
        // the second control point and the end as data elements. The loop therefore has to step
        // over two more afterwards.
        if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF p0 = Current().points.back();
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            AddFlattenedCubic(p0, e, c2, end);
            i += 2;
        } else if (e.isLineTo()) {
            Current().points.emplace_back(e.x, e.y);
        }
    }
}

void TpgRenderPath::ArcTo(bool largeArc, bool sweep, double rx, double ry, double rotation,
                          double x, double y)
{
    TpgPainterPath arc;
    const QPointF p0 = Current().points.back();
    // Makes the current point element 0 of the temporary path, the one AddCurvesOf skips as
    // already present.
    arc.MoveTo(p0.x(), p0.y());
    arc.ArcTo(largeArc, sweep, rx, ry, rotation, x, y);
    AddCurvesOf(arc.Path());
}

void TpgRenderPath::EllipticArcTo(double cx, double cy, double rx, double ry, double startAngle,
                                  double endAngle, double x, double y)
{
    TpgPainterPath arc;
    // Current() is avoided here because it would open a figure at m_start. Without an open figure,
    // the new one begins at the first point of the arc's own path instead.
    if (m_open) {
        const QPointF p0 = m_polygons.back().points.back();
        arc.MoveTo(p0.x(), p0.y());
    }
    arc.EllipticArcTo(cx, cy, rx, ry, startAngle, endAngle, x, y);
    const QPainterPath &path = arc.Path();
    if (!m_open && path.elementCount() > 0)
        MoveTo(path.elementAt(0).x, path.elementAt(0).y);
    AddCurvesOf(path);
}

void TpgRenderPath::AddPolygon(const std::vector<QPointF> &points, bool closed)
{
    if (points.empty())
        return;
    m_polygons.push_back({ points, closed });
    m_start = points.front();
    // An open polygon stays under way, so a following LineTo extends it from its last point.
    // Points added here do not count against the budget.
    m_open = !closed;
}

bool TpgRenderPath::IsEmpty() const
{
    return std::all_of(m_polygons.begin(), m_polygons.end(),
                       [](const TpgRenderPolygon &p) { return p.points.empty(); });
}

QRectF TpgRenderPath::Bounds() const
{
    bool any = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (const auto &polygon : m_polygons) {
        for (const QPointF &p : polygon.points) {
            // The first point seeds the box; starting from the zeros would pull the origin into
            // it.
            if (!any) {
                x1 = x2 = p.x();
                y1 = y2 = p.y();
                any = true;
                continue;
            }
            x1 = std::min(x1, p.x());
            y1 = std::min(y1, p.y());
            x2 = std::max(x2, p.x());
            y2 = std::max(y2, p.y());
        }
    }
    return any ? QRectF(QPointF(x1, y1), QPointF(x2, y2)) : QRectF();
}

QPainterPath TpgRenderPath::ToPainterPath() const
{
    QPainterPath path;
    for (const auto &polygon : m_polygons) {
        if (polygon.points.empty())
            continue;
        path.moveTo(polygon.points.front());
        for (size_t i = 1; i < polygon.points.size(); ++i)
            path.lineTo(polygon.points[i]);
        if (polygon.closed)
            path.closeSubpath();
    }
    return path;
}

bool TpgRenderPath::PointInside(const QPointF &p, Qt::FillRule rule) const
{
    int winding = 0;
    for (const auto &polygon : m_polygons) {
        const auto &pts = polygon.points;
        if (pts.size() < 3)
            continue;
        for (size_t i = 0; i < pts.size(); ++i) {
            const QPointF &a = pts[i];
            // The index wraps round to the first point, so an open polygon is tested as if it were
            // closed, the way a fill covers it.
            const QPointF &b = pts[(i + 1) % pts.size()];
            // A point level with p counts as not below, so an outline running through a vertex at
            // that height is counted once. Horizontal edges have both ends on one side and are
            // skipped, which also keeps the division below from dividing by zero.
            const bool aBelow = a.y() < p.y();
            const bool bBelow = b.y() < p.y();
            if (aBelow == bBelow)
                continue;
            const double x = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            // Only crossings at or left of p count. For the square (0,0), (4,0), (4,4), (0,4) and
            // p (1,2), just the left edge counts, giving 1; for p (5,2) the right edge adds -1 and
            // the sum is 0.
            if (x > p.x())
                continue;
            // From the side y >= py to the side y < py adds one.
            winding += bBelow ? 1 : -1;
        }
    }
    return rule == Qt::OddEvenFill ? (winding & 1) != 0 : winding != 0;
}

bool TpgRenderPath::PointNear(const QPointF &p, double r) const
{
    // Written as a negation so that a NaN radius is refused as well.
    if (!(r >= 0.0))
        return false;
    const double r2 = r * r;
    auto near = [&](const QPointF &a, const QPointF &b) {
        // Cheap rejection by the segment's box grown by r, before any projection is computed.
        if (std::max(a.x(), b.x()) < p.x() - r || std::min(a.x(), b.x()) > p.x() + r
            || std::max(a.y(), b.y()) < p.y() - r || std::min(a.y(), b.y()) > p.y() + r)
            return false;
        const QPointF d = b - a;
        const double len2 = QPointF::dotProduct(d, d);
        QPointF q = b;
        // A segment of zero length has no direction to project on, so q stays at its end point.
        // Otherwise t is clamped to keep q between the two ends.
        if (len2 > 0.0) {
            const double t = std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0);
            q = a + t * d;
        }
        const QPointF e = p - q;
        return QPointF::dotProduct(e, e) <= r2;
    };
    for (const auto &polygon : m_polygons) {
        const auto &pts = polygon.points;
        // A lone point has no edges for the loop below, so it is tested as a segment from itself
        // to itself.
        if (pts.size() == 1 && near(pts[0], pts[0]))
            return true;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            if (near(pts[i], pts[i + 1]))
                return true;
        }
        if (polygon.closed && pts.size() > 2 && near(pts.back(), pts.front()))
            return true;
    }
    return false;
}

void TpgRenderPath::MapPoints(const std::function<QPointF(const QPointF &)> &map,
                              double maxSegment)
{
    const bool split = maxSegment > 0.0 && std::isfinite(maxSegment);
    for (auto &polygon : m_polygons) {
        std::vector<QPointF> out;
        out.reserve(polygon.points.size());
        const size_t n = polygon.points.size();
        // Four points make four edges when closed and three when open; a single point has none.
        const size_t edges = polygon.closed && n > 1 ? n : (n ? n - 1 : 0);
        if (n)
            out.push_back(map(polygon.points[0]));
        for (size_t i = 0; i < edges; ++i) {
            const QPointF a = polygon.points[i];
            const QPointF b = polygon.points[(i + 1) % n];
            int pieces = 1;
            if (split) {
                const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
                pieces = int(std::clamp(std::ceil(len / maxSegment), 1.0, 4096.0));
                // Cutting an edge into k pieces adds k - 1 points, hence the one on top of the
                // budget. An edge of length 10 with maxSegment 3 gives 4 pieces and spends 3; with
                // nothing left it stays whole.
                pieces = int(std::min(size_t(pieces), Unspent() + 1));
                m_added += size_t(pieces - 1);
            }
            for (int k = 1; k <= pieces; ++k) {
                if (polygon.closed && i + 1 == n && k == pieces)
                    break; // the closing edge ends on the first point, already mapped
                out.push_back(map(a + (b - a) * (double(k) / pieces)));
            }
        }
        // Replaced only after the last edge, because the edges are measured and split on the
        // unmapped points.
        polygon.points = std::move(out);
    }
}

} // namespace studio
