// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The endpoint-to-centre conversion of elliptical arcs, points on rotated ellipses, and the
// point operations beside them.
#include "studio/model/geometry/tpgarc.h"
#include "studio/model/geometry/tpgpointmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace studio;

namespace {

// Checks the conversion of an arc given by its end points into a centre, radii and two angles, and
// the point arithmetic beside it. Full conversions are checked twice: against expected numbers,
// and by feeding the angles back through EllipseArcPoint, which must return to the end points.
// Degenerate input must be classed as a line or as nothing, with the outputs left alone. Angles
// are in radians and the ellipse's rotation is in degrees.
constexpr double pi = std::numbers::pi;
// Points hold floats while angles and radii are doubles, so results are compared loosely.
constexpr double tolerance = 1e-4;

} // namespace

// With radius 10 and a chord of 10, the centre lies sqrt(100 - 25) = 5 * sqrt(3) from the chord's
// middle. The two flags choose the side: equal flags put it at negative y for this chord,
// differing flags at positive y.
TEST(TpgArc, EndpointsToCentre)
{
    const double root3 = std::sqrt(3.0);
    struct Case
    {
        const char *name;
        TpgPoint start, end;
        bool largeArc, sweep;
        // Radii too small to span the chord grow by one common factor: 1 and 2 over a vertical
        // chord of 8 need a factor of 2, giving 2 and 4.
        double rx, ry, rotation;
        // expected
        TpgPoint centre;
        // These are the radii after enlargement and with the sign removed, so they can differ from
        // the input radii.
        double arcRx, arcRy, startAngle, endAngle;
    };
    // clang-format off
    const Case cases[] = {
        {"radii too small are enlarged", {0, 0}, {10, 0}, false, true, 1, 1, 0,
         {5, 0}, 5, 5, pi, 2 * pi},
        {"enlarged, counter-clockwise", {0, 0}, {10, 0}, false, false, 1, 1, 0,
         {5, 0}, 5, 5, pi, 0},
        {"enlarged uniformly", {0, 0}, {0, 8}, false, true, 1, 2, 0,
         {0, 4}, 2, 4, -pi / 2, pi / 2},
        {"small clockwise arc", {0, 0}, {10, 0}, false, true, 10, 10, 0,
         {5, float(5 * root3)}, 10, 10, -2 * pi / 3, -pi / 3},
        {"large clockwise arc", {0, 0}, {10, 0}, true, true, 10, 10, 0,
         {5, float(-5 * root3)}, 10, 10, 2 * pi / 3, 7 * pi / 3},
        {"small counter-clockwise arc", {0, 0}, {10, 0}, false, false, 10, 10, 0,
         {5, float(-5 * root3)}, 10, 10, 2 * pi / 3, pi / 3},
        {"large counter-clockwise arc", {0, 0}, {10, 0}, true, false, 10, 10, 0,
         {5, float(5 * root3)}, 10, 10, 4 * pi / 3, -pi / 3},
        {"negative radii count by their size", {0, 0}, {10, 0}, false, true, -10, -10, 0,
         {5, float(5 * root3)}, 10, 10, -2 * pi / 3, -pi / 3},
        // The long axis turned upright: from the top of the ellipse to its bottom.
        {"rotated ellipse", {0, 0}, {0, 4}, false, true, 2, 1, 90,
         {0, 2}, 2, 1, pi, 2 * pi},
    };
    // clang-format on
    for (const Case &c : cases) {
        double startAngle = 0, endAngle = 0;
        TpgEllipseArc arc;
        // The assertion ends the test at the first case of another kind, since the outputs checked
        // below are filled only for an arc.
        ASSERT_EQ(ArcEndpointsToCentre(c.start, c.end, c.largeArc, c.sweep, c.rx, c.ry, c.rotation,
                                       startAngle, endAngle, arc),
                  TpgArcKind::Arc)
            << c.name;
        EXPECT_NEAR(arc.centre.x, c.centre.x, tolerance) << c.name;
        EXPECT_NEAR(arc.centre.y, c.centre.y, tolerance) << c.name;
        EXPECT_NEAR(arc.rx, c.arcRx, tolerance) << c.name;
        EXPECT_NEAR(arc.ry, c.arcRy, tolerance) << c.name;
        // The start angle counts modulo a full turn; the extent and direction exactly.
        EXPECT_NEAR(std::remainder(startAngle - c.startAngle, 2 * pi), 0, tolerance) << c.name;
        // No reduction by full turns here: the small clockwise arc spans pi / 3 and the large
        // counter-clockwise one -5 * pi / 3, which would look equal modulo a turn.
        EXPECT_NEAR(endAngle - startAngle, c.endAngle - c.startAngle, tolerance) << c.name;
        // The arc runs from the start point to the end point.
        const TpgPoint first = EllipseArcPoint(arc, std::sin(startAngle), std::cos(startAngle));
        // EllipseArcPoint takes the sine before the cosine.
        const TpgPoint last = EllipseArcPoint(arc, std::sin(endAngle), std::cos(endAngle));
        EXPECT_NEAR(first.x, c.start.x, tolerance) << c.name;
        EXPECT_NEAR(first.y, c.start.y, tolerance) << c.name;
        EXPECT_NEAR(last.x, c.end.x, tolerance) << c.name;
        EXPECT_NEAR(last.y, c.end.y, tolerance) << c.name;
    }
}

// Equal end points win over a zero radius and give None. With distinct points, a radius that is
// zero, infinite or not a number gives a Line. So do radii so large that the scaled distance,
// 1e-30 / 1e300, underflows to zero.
TEST(TpgArc, DegenerateArcsDrawNothingOrALine)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        TpgPoint start, end;
        double rx, ry;
        TpgArcKind expected;
    };
    // clang-format off
    const Case cases[] = {
        { "end at the start", { 3, 4 }, { 3, 4 }, 5, 5, TpgArcKind::None },
        { "end at the start, no radius", { 3, 4 }, { 3, 4 }, 0, 0, TpgArcKind::None },
        { "no rx", { 0, 0 }, { 10, 0 }, 0, 5, TpgArcKind::Line },
        { "no ry", { 0, 0 }, { 10, 0 }, 5, 0, TpgArcKind::Line },
        { "rx not a number", { 0, 0 }, { 10, 0 }, nan, 5, TpgArcKind::Line },
        { "infinite ry", { 0, 0 }, { 10, 0 }, 5, infinity, TpgArcKind::Line },
        // The points meet in unit space: the arc is flatter than any line.
        { "radii beyond the points' distance", { 0, 0 }, { 1e-30f, 0 }, 1e300, 1e300,
          TpgArcKind::Line },
    };
    // clang-format on
    for (const Case &c : cases) {
        // The outputs start at -1 so that the checks below can tell whether a degenerate arc wrote
        // to them.
        double startAngle = -1, endAngle = -1;
        TpgEllipseArc arc;
        arc.rx = -1;
        EXPECT_EQ(ArcEndpointsToCentre(c.start, c.end, false, true, c.rx, c.ry, 0, startAngle,
                                       endAngle, arc),
                  c.expected)
            << c.name;
        EXPECT_EQ(startAngle, -1) << c.name;
        EXPECT_EQ(arc.rx, -1) << c.name;
    }
}

TEST(TpgArc, PointsOfARotatedEllipse)
{
    const TpgEllipseArc arc = MakeEllipseArc({ 1, 2 }, 3, 1, 90);
    EXPECT_NEAR(arc.cosRotation, 0, 1e-12);
    EXPECT_NEAR(arc.sinRotation, 1, 1e-12);
    // Angle zero is the end of the first radius: (3, 0) turned by 90 degrees is (0, 3), and adding
    // the centre gives (1, 5).
    const TpgPoint atZero = EllipseArcPoint(arc, 0, 1);
    EXPECT_NEAR(atZero.x, 1, 1e-6);
    EXPECT_NEAR(atZero.y, 5, 1e-6);
    // A quarter turn on, the local point (0, 1) becomes (-1, 0), which lands at (0, 2).
    const TpgPoint atQuarter = EllipseArcPoint(arc, 1, 0);
    EXPECT_NEAR(atQuarter.x, 0, 1e-6);
    EXPECT_NEAR(atQuarter.y, 2, 1e-6);
}

TEST(TpgPointMath, Operations)
{
    // The two points differ by (3, 4), so the distance is exactly 5 and the comparisons need no
    // tolerance.
    const TpgPoint a { 1, 2 };
    const TpgPoint b { 4, 6 };
    // The first point is mirrored through the second: 2 * 20 - 10 = 30.
    EXPECT_EQ(ReflectPoint({ 10, 10 }, { 20, 10 }), (TpgPoint { 30, 10 }));
    EXPECT_EQ(OffsetPoint(a, 0.5, -2), (TpgPoint { 1.5f, 0 }));
    EXPECT_EQ(SquaredDistance(a, b), 25);
    EXPECT_EQ(Distance(a, b), 5);
    EXPECT_EQ(VectorLength({ 3, -4 }), 5);
    // The order of the arguments matters: this is -2, and swapping them would give 2.
    EXPECT_EQ(CrossProduct(a, b), 1 * 6 - 2 * 4);
    EXPECT_EQ(DotProduct(a, b), 1 * 4 + 2 * 6);
    // The delta runs from the first point to the second, b - a.
    EXPECT_EQ(PointDelta(a, b), (TpgPoint { 3, 4 }));
    EXPECT_EQ(MidPoint(a, b), (TpgPoint { 2.5f, 4 }));
    EXPECT_EQ(AddPoints(a, b), (TpgPoint { 5, 8 }));
    // The fraction counts from the first point: 1 + 0.25 * 3 = 1.75 and 2 + 0.25 * 4 = 3.
    EXPECT_EQ(LerpPoint(a, b, 0.25), (TpgPoint { 1.75f, 3 }));
    EXPECT_EQ(NegatePoint(a), (TpgPoint { -1, -2 }));
    TpgPoint c = a, d = b;
    SwapPoints(c, d);
    EXPECT_EQ(c, b);
    EXPECT_EQ(d, a);
}
