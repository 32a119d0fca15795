// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgpath.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <vector>

namespace studio {

// One flattened figure of a render path.
struct TpgRenderPolygon
{
    std::vector<QPointF> points;
    bool closed = false;
};

// A path that flattens the outline a shape describes into polygons as it is built (curves and
// arcs within Tolerance), so the renderer can bound it, hit-test it, bend it point by point
// and scan-convert it.
//
//   TpgRenderPath outline;
//   outline.SetTolerance(1.0 / chainScale);
//   shape->BuildPath(outline, resolution);
//   if (outline.PointInside(p, Qt::WindingFill) || outline.PointNear(p, 8.0 / scale)) ...
class TpgRenderPath : public TpgPath
{
public:
    // Points that flattening curves and splitting edges may add to one path; past them curves
    // become their chords and edges stay whole, so a drawing of many huge curves cannot take
    // the machine's memory.
    static constexpr size_t kMaxAddedPoints = size_t(1) << 20;

    // The largest distance between a curve and its flattened polygon, in the path's units;
    // applies to what is added afterwards. Non-positive or non-finite values are ignored.
    double Tolerance() const { return m_tolerance; }
    void SetTolerance(double tolerance);

    void Clear() override;
    void ClosePath() override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void CubicTo(double x1, double y1, double x2, double y2, double x, double y) override;
    void QuadTo(double x1, double y1, double x, double y) override;
    void ArcTo(bool largeArc, bool sweep, double rx, double ry, double rotation, double x,
               double y) override;
    void EllipticArcTo(double cx, double cy, double rx, double ry, double startAngle,
                       double endAngle, double x, double y) override;

    void AddPolygon(const std::vector<QPointF> &points, bool closed);

    const std::vector<TpgRenderPolygon> &Polygons() const { return m_polygons; }
    bool IsEmpty() const;
    // The bounds of every point; an empty QRectF when there is none.
    QRectF Bounds() const;
    // The polygons as a painter path (closed ones closed).
    QPainterPath ToPainterPath() const;

    // Winding of the polygons around p (a polygon of fewer than three points counts 0):
    // inside when the sum is not 0 (Qt::WindingFill) or odd (Qt::OddEvenFill).
    bool PointInside(const QPointF &p, Qt::FillRule rule) const;
    // True when a segment (the closing one only for closed polygons) passes within r of p.
    bool PointNear(const QPointF &p, double r) const;

    // Replaces every point by map(point), first splitting segments longer than maxSegment
    // (when it is positive), so a straight edge under a bend bends.
    void MapPoints(const std::function<QPointF(const QPointF &)> &map, double maxSegment);

private:
    TpgRenderPolygon &Current();
    size_t Unspent() const { return m_added < kMaxAddedPoints ? kMaxAddedPoints - m_added : 0; }
    void AddFlattenedCubic(const QPointF &p0, const QPointF &p1, const QPointF &p2,
                           const QPointF &p3);
    void AddCurvesOf(const QPainterPath &path);

    std::vector<TpgRenderPolygon> m_polygons;
    QPointF m_start;
    bool m_open = false; // a figure is under way
    double m_tolerance = 0.25;
    size_t m_added = 0; // points added by flattening and splitting, against kMaxAddedPoints
};

} // namespace studio
