// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Flattening, bounds and the two hit questions of render paths.
#include "studio/view/render/tpgrenderpath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace studio;

namespace {

void Square(TpgRenderPath &path, double x, double y, double side, bool clockwise)
{
    path.MoveTo(x, y);
    if (clockwise) {
        path.LineTo(x + side, y);
        path.LineTo(x + side, y + side);
        path.LineTo(x, y + side);
    } else {
        path.LineTo(x, y + side);
        path.LineTo(x + side, y + side);
        path.LineTo(x + side, y);
    }
    path.ClosePath();
}

TEST(TpgRenderPath, InsideFollowsTheFillRule)
{
    // A square with a smaller square inside it, running the same way or the other way.
    struct Case
    {
        const char *name;
        bool innerClockwise;
        QPointF point;
        bool nonZero;
        bool evenOdd;
    };
    const Case cases[] = {
        { "hole, same direction", true, { 50, 50 }, true, false },
        { "hole, opposite direction", false, { 50, 50 }, false, false },
        { "ring, same direction", true, { 10, 50 }, true, true },
        { "outside", true, { 150, 50 }, false, false },
        { "left of the shape on its row", true, { -5, 50 }, false, false },
    };
    for (const Case &c : cases) {
        TpgRenderPath path;
        Square(path, 0, 0, 100, true);
        Square(path, 25, 25, 50, c.innerClockwise);
        EXPECT_EQ(path.PointInside(c.point, Qt::WindingFill), c.nonZero) << c.name;
        EXPECT_EQ(path.PointInside(c.point, Qt::OddEvenFill), c.evenOdd) << c.name;
    }
}

TEST(TpgRenderPath, FiguresOfFewerThanThreePointsAreNeverInside)
{
    TpgRenderPath path;
    path.MoveTo(0, 0);
    path.LineTo(100, 100);
    path.ClosePath();
    EXPECT_FALSE(path.PointInside({ 50, 50 }, Qt::WindingFill));
    EXPECT_TRUE(path.PointNear({ 50, 50 }, 0.1));
}

TEST(TpgRenderPath, NearTestsTheClosingSegmentOnlyOfClosedFigures)
{
    // An L from (0,0) to (100,0) to (100,100): (50,50) lies on the segment that would close it.
    for (bool closed : { false, true }) {
        TpgRenderPath path;
        path.MoveTo(0, 0);
        path.LineTo(100, 0);
        path.LineTo(100, 100);
        if (closed)
            path.ClosePath();
        EXPECT_EQ(path.PointNear({ 50, 50 }, 1), closed) << closed;
        EXPECT_TRUE(path.PointNear({ 50, 2 }, 2.5));
        EXPECT_FALSE(path.PointNear({ 50, 3 }, 2.5));
        // Beyond an end the distance is to the end point, not to the line through it.
        EXPECT_FALSE(path.PointNear({ 104, 103 }, 4));
        EXPECT_TRUE(path.PointNear({ 102, 102 }, 3));
    }
}

TEST(TpgRenderPath, ZeroLengthSegmentIsTestedByItsPoint)
{
    TpgRenderPath path;
    path.MoveTo(10, 10);
    path.LineTo(10, 10);
    EXPECT_TRUE(path.PointNear({ 12, 10 }, 2));
    EXPECT_FALSE(path.PointNear({ 12.5, 10 }, 2));
}

TEST(TpgRenderPath, CurvesStayWithinTheTolerance)
{
    for (double tolerance : { 1.0, 0.25, 0.05 }) {
        TpgRenderPath path;
        path.SetTolerance(tolerance);
        ASSERT_TRUE(path.AddEllipse(0, 0, 100, 50));
        ASSERT_EQ(path.Polygons().size(), 1u);
        const auto &points = path.Polygons().front().points;
        EXPECT_TRUE(path.Polygons().front().closed);
        // Chord midpoints lie within the tolerance of the ellipse, give or take the quarter-arc
        // cubics that describe it (0.03 at this radius).
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const QPointF m = (points[i] + points[i + 1]) / 2;
            const double angle = std::atan2(m.y() / 50, m.x() / 100);
            const QPointF onEllipse(100 * std::cos(angle), 50 * std::sin(angle));
            EXPECT_LT(std::hypot(m.x() - onEllipse.x(), m.y() - onEllipse.y()),
                      tolerance + 0.03)
                << tolerance;
        }
        const QRectF bounds = path.Bounds();
        EXPECT_NEAR(bounds.left(), -100, 1e-6);
        EXPECT_NEAR(bounds.bottom(), 50, 1e-6);
    }
}

TEST(TpgRenderPath, RoundedRectangleBoundsAndArcs)
{
    TpgRenderPath path;
    ASSERT_TRUE(path.AddRectangle(10, 20, 100, 40, 8, 8));
    EXPECT_EQ(path.Bounds(), QRectF(10, 20, 100, 40));
    EXPECT_GT(path.Polygons().front().points.size(), 9u); // the corners are curves
    EXPECT_FALSE(path.PointInside({ 10.5, 20.5 }, Qt::WindingFill)); // cut-off corner
    EXPECT_TRUE(path.PointInside({ 60, 40 }, Qt::WindingFill));
}

TEST(TpgRenderPath, WildControlPointsDoNotExplodeThePointCount)
{
    TpgRenderPath path;
    path.MoveTo(0, 0);
    path.CubicTo(1e300, -1e300, -1e300, 1e300, 10, 10);
    path.QuadTo(std::nan(""), 0, 20, 20);
    EXPECT_LE(path.Polygons().front().points.size(), 2u * 4096 + 1);
}

TEST(TpgRenderPath, HugeCurvesCannotTakeMoreThanTheBudget)
{
    // Thousands of arcs a million units wide would flatten to tens of millions of points.
    TpgRenderPath path;
    path.SetTolerance(0.01);
    path.MoveTo(0, 0);
    const int arcs = 2000;
    for (int i = 0; i < arcs; ++i)
        path.ArcTo(true, true, 1e6, 1e6, 0, i + 1, 0);
    size_t points = 0;
    for (const TpgRenderPolygon &polygon : path.Polygons())
        points += polygon.points.size();
    EXPECT_LE(points, TpgRenderPath::kMaxAddedPoints + 4 * arcs + 1);
    // The budget is spent on the first curves, which stay fine; the rest are their chords.
    EXPECT_GT(points, TpgRenderPath::kMaxAddedPoints);
    EXPECT_NEAR(path.Bounds().height(), 2e6, 1.0);

    // Splitting edges for a bend is bounded the same way.
    TpgRenderPath lines;
    for (int i = 0; i < arcs; ++i) {
        lines.MoveTo(0, i);
        lines.LineTo(1e6, i);
    }
    lines.MapPoints([](const QPointF &p) { return p; }, 0.01);
    points = 0;
    for (const TpgRenderPolygon &polygon : lines.Polygons())
        points += polygon.points.size();
    EXPECT_LE(points, TpgRenderPath::kMaxAddedPoints + 2 * arcs);
}

TEST(TpgRenderPath, ConsecutiveMovesKeepOnlyTheLast)
{
    TpgRenderPath path;
    path.MoveTo(0, 0);
    path.MoveTo(5, 5);
    path.LineTo(10, 5);
    ASSERT_EQ(path.Polygons().size(), 1u);
    EXPECT_EQ(path.Polygons().front().points.front(), QPointF(5, 5));
}

TEST(TpgRenderPath, MappedStraightEdgesBend)
{
    TpgRenderPath path;
    ASSERT_TRUE(path.AddRectangle(0, 0, 100, 50, 0, 0));
    const auto bend = [](const QPointF &p) {
        return QPointF(p.x(), p.y() - 20 * std::sin(M_PI * p.x() / 100));
    };
    path.MapPoints(bend, 5);
    const auto &polygon = path.Polygons().front();
    EXPECT_TRUE(polygon.closed);
    // The top edge's middle moved up by the full bend; the corners stayed.
    EXPECT_TRUE(path.PointNear({ 50, -20 }, 0.01));
    EXPECT_FALSE(path.PointNear({ 50, 0 }, 1));
    EXPECT_TRUE(path.PointNear({ 0, 0 }, 1e-9));
    // The first point is not repeated at the end of a closed figure.
    EXPECT_NE(polygon.points.back(), polygon.points.front());
}

} // namespace
