// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Outlines built as QPainterPath: curves, arcs as cubics, and the degenerate arcs.
#include "studio/content/paths/tpgpainterpath.h"

#include "tests/studio/model/pathtrace.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace studio;
using studio::test::PathFromData;

namespace {

QPainterPath Replayed(const std::string &data)
{
    TpgPainterPath path;
    PathFromData(data).Replay(path);
    return path.Path();
}

// The elements as "M(10 10) L(20 10) C(30 10) c(30 30) c(40 40)", rounded to 3 decimals.
std::string Elements(const QPainterPath &path)
{
    std::ostringstream out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const char kind = e.isMoveTo() ? 'M' : e.isLineTo() ? 'L' : e.isCurveTo() ? 'C' : 'c';
        const auto round = [](double v) { return std::round(v * 1000) / 1000 + 0.0; };
        out << (i ? " " : "") << kind << '(' << round(e.x) << ' ' << round(e.y) << ')';
    }
    return out.str();
}

// Each curve's end points, and points sampled along the path, lie on the circle.
::testing::AssertionResult OnCircle(const QPainterPath &path, QPointF centre, double radius)
{
    for (int i = 0; i <= 64; ++i) {
        const QPointF point = path.pointAtPercent(i / 64.0);
        const double distance = QLineF(centre, point).length();
        if (std::fabs(distance - radius) > radius * 1e-3)
            return ::testing::AssertionFailure()
                << "(" << point.x() << ", " << point.y() << ") lies " << distance << " away";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(TpgPainterPath, SmoothCurveTakesTheLineStartMirrored)
{
    EXPECT_EQ(Elements(Replayed("M 10 10 L 20 10 S 30 30 40 40")),
              "M(10 10) L(20 10) C(30 10) c(30 30) c(40 40)");
    EXPECT_EQ(Elements(Replayed("M 0 0 Q 6 6 12 0")), "M(0 0) C(4 4) c(8 4) c(12 0)");
}

TEST(TpgPainterPath, ArcsBecomeQuarterTurnCubics)
{
    struct Case
    {
        const char *name;
        const char *data;
        QPointF centre;
        double radius;
        QPointF middle; // where the arc is half done
        int curves;
    };
    // clang-format off
    const Case cases[] = {
        // Radius 1 is enlarged to 5: a half circle, clockwise on screen, over the top.
        { "enlarged, clockwise", "M 0 0 A 1 1 0 0 1 10 0", { 5, 0 }, 5, { 5, -5 }, 2 },
        { "enlarged, counter-clockwise", "M 0 0 A 1 1 0 0 0 10 0", { 5, 0 }, 5, { 5, 5 }, 2 },
        { "relative quarter", "M 10 0 a 10 10 0 0 1 -10 10", { 0, 0 }, 10,
          { 7.0710678, 7.0710678 }, 1 },
        { "three quarters", "M 10 0 A 10 10 0 1 0 0 10", { 0, 0 }, 10,
          { -7.0710678, -7.0710678 }, 3 },
    };
    // clang-format on
    for (const Case &c : cases) {
        const QPainterPath path = Replayed(c.data);
        EXPECT_EQ(path.elementCount(), 1 + 3 * c.curves) << c.name;
        EXPECT_TRUE(OnCircle(path, c.centre, c.radius)) << c.name;
        const QPointF middle = path.pointAtPercent(0.5);
        EXPECT_NEAR(middle.x(), c.middle.x(), 0.01) << c.name;
        EXPECT_NEAR(middle.y(), c.middle.y(), 0.01) << c.name;
    }
}

TEST(TpgPainterPath, DegenerateArcs)
{
    // The end at the start adds nothing; no radius draws the straight line.
    EXPECT_EQ(Elements(Replayed("M 3 4 A 5 5 0 0 1 3 4 L 6 4")), "M(3 4) L(6 4)");
    EXPECT_EQ(Elements(Replayed("M 0 0 A 0 5 0 0 1 10 0")), "M(0 0) L(10 0)");
    EXPECT_EQ(Elements(Replayed("M 0 0 A 5 0 0 1 1 10 0")), "M(0 0) L(10 0)");
}

TEST(TpgPainterPath, EllipseFigure)
{
    TpgPainterPath path;
    ASSERT_TRUE(path.AddEllipse(5, 6, 4, 2));
    const QRectF bounds = path.Path().boundingRect();
    EXPECT_NEAR(bounds.left(), 1, 1e-6);
    EXPECT_NEAR(bounds.top(), 4, 1e-6);
    EXPECT_NEAR(bounds.width(), 8, 1e-6);
    EXPECT_NEAR(bounds.height(), 4, 1e-6);
    // One move and four quarter curves: the arcs start where the figure moved to.
    EXPECT_EQ(path.Path().elementCount(), 1 + 4 * 3);
    EXPECT_TRUE(path.Path().contains(QPointF(5, 6)));
    EXPECT_FALSE(path.Path().contains(QPointF(8.5, 7.5)));
}

TEST(TpgPainterPath, ArcAnglesAreBounded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TpgPainterPath path;
    path.MoveTo(1, 0);
    // More than a full turn is drawn as one turn; no angle makes it draw without end.
    path.EllipticArcTo(0, 0, 1, 1, 0, 1e300, 1, 0);
    EXPECT_EQ(path.Path().elementCount(), 1 + 4 * 3);
    path.EllipticArcTo(0, 0, 1, 1, 0, nan, 0, 1);
    path.EllipticArcTo(0, 0, 1, 1, -std::numeric_limits<double>::infinity(), 0, 1, 0);
    EXPECT_LT(path.Path().elementCount(), 40);
}

TEST(TpgPainterPath, ReplayClearsThePath)
{
    TpgPainterPath path;
    const TpgCommandPath square = PathFromData("M 0 0 h 4 v 4 h -4 z");
    square.Replay(path);
    const int count = path.Path().elementCount();
    square.Replay(path);
    EXPECT_EQ(path.Path().elementCount(), count);
}
