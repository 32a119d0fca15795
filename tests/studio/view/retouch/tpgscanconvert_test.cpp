// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/render/tpgscanconvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>

namespace studio {

// GoogleTest finds this overload through the namespace of the printed type, so it stands in studio
// and outside the unnamed namespace. Without it a failed comparison would fall back to a generic
// dump of the span.
void PrintTo(const TpgCoverageSpan &span, std::ostream *os)
{
    *os << "{y " << span.y << ", x " << span.x0 << ", len " << span.length << "}";
}

namespace {

using Spans = std::vector<TpgCoverageSpan>;

// Turns each inner point list into one polygon, keeping the order of figures and points. That
// order matters: the direction a figure is traced in sets the sign of its winding, which the
// nested-square cases rely on.
std::vector<TpgRenderPolygon> Figures(std::initializer_list<std::vector<QPointF>> figures)
{
    std::vector<TpgRenderPolygon> polygons;
    for (const auto &points : figures)
        polygons.push_back({ points, true });
    return polygons;
}

// The default clip runs from -100 to 199 on both axes, far beyond the figures of the coverage
// table, negative coordinates included. Clipping therefore plays a part only in tests that pass a
// clip of their own.
Spans Convert(const std::vector<TpgRenderPolygon> &polygons, Qt::FillRule rule,
              const QRect &clip = QRect(-100, -100, 300, 300))
{
    Spans spans;
    ScanConvert(polygons, clip, rule, spans);
    return spans;
}

// One set of figures with the spans expected under both fill rules. Spans read { y, first x,
// length } and are compared as whole vectors, so their order and the way a row is split count as
// much as the pixels covered. The name becomes part of the GoogleTest test name, so it must be
// unique in the table and hold only letters and digits.
struct CoverageCase
{
    std::string name;
    std::vector<TpgRenderPolygon> polygons;
    Spans nonZero;
    Spans evenOdd;
};

class ScanConvertCoverage : public testing::TestWithParam<CoverageCase>
{
};

// Pixels count as soon as the figure covers any part of them, not only their centres; pixels
// the outline merely passes along or through a corner of do not.
TEST_P(ScanConvertCoverage, GivesEveryTouchedPixelUnderEachRule)
{
    // The same polygons go through both rules, so a difference between the two results can come
    // only from the rule.
    const CoverageCase &c = GetParam();
    EXPECT_EQ(Convert(c.polygons, Qt::WindingFill), c.nonZero);
    EXPECT_EQ(Convert(c.polygons, Qt::OddEvenFill), c.evenOdd);
}

// A full 4 x 4 square at the origin: rows 0 to 3, columns 0 to 3.
const Spans Square4 = { { 0, 0, 4 }, { 1, 0, 4 }, { 2, 0, 4 }, { 3, 0, 4 } };
// The same square with a 2 x 2 hole in the middle. Rows 1 and 2 keep only columns 0 and 3, so each
// of them needs two spans.
const Spans Ring4
    = { { 0, 0, 4 }, { 1, 0, 1 }, { 1, 3, 1 }, { 2, 0, 1 }, { 2, 3, 1 }, { 3, 0, 4 } };

// Some rows worked out. FractionalRectangle: x 1.5 to 3.2 touches columns 1, 2 and 3, and y 1.5 to
// 2.1 touches rows 1 and 2. HourglassCrossingInsideARow: the slanted edges meet at (4, 1.5) and
// stand at x 2.67 and 5.33 where y is 1, so row 1 holds columns 2 to 5. NestedSquares: the inner
// square has winding 2 when both turn the same way and 0 when they turn against each other.
// NegativeCoordinates: x -2.5 falls in column -3, so coordinates round down, not towards zero.
INSTANTIATE_TEST_SUITE_P(
    Figures, ScanConvertCoverage,
    testing::Values(
        CoverageCase { "RectangleOnPixelEdges",
                       Figures({ { { 1, 1 }, { 4, 1 }, { 4, 3 }, { 1, 3 } } }),
                       { { 1, 1, 3 }, { 2, 1, 3 } },
                       { { 1, 1, 3 }, { 2, 1, 3 } } },
        CoverageCase { "FractionalRectangle",
                       Figures({ { { 1.5, 1.5 }, { 3.2, 1.5 }, { 3.2, 2.1 }, { 1.5, 2.1 } } }),
                       { { 1, 1, 3 }, { 2, 1, 3 } },
                       { { 1, 1, 3 }, { 2, 1, 3 } } },
        CoverageCase { "DiagonalThroughCorners",
                       Figures({ { { 0, 0 }, { 4, 0 }, { 0, 4 } } }),
                       { { 0, 0, 4 }, { 1, 0, 3 }, { 2, 0, 2 }, { 3, 0, 1 } },
                       { { 0, 0, 4 }, { 1, 0, 3 }, { 2, 0, 2 }, { 3, 0, 1 } } },
        CoverageCase { "SliverInsideOneRow",
                       Figures({ { { 0, 0.2 }, { 10, 0.3 }, { 0, 0.4 } } }),
                       { { 0, 0, 10 } },
                       { { 0, 0, 10 } } },
        CoverageCase { "DiamondWithVerticesInsideRows",
                       Figures({ { { 2, 0 }, { 4, 2 }, { 2, 4 }, { 0, 2 } } }),
                       { { 0, 1, 2 }, { 1, 0, 4 }, { 2, 0, 4 }, { 3, 1, 2 } },
                       { { 0, 1, 2 }, { 1, 0, 4 }, { 2, 0, 4 }, { 3, 1, 2 } } },
        CoverageCase { "NestedSquaresSameTurn",
                       Figures({ { { 0, 0 }, { 4, 0 }, { 4, 4 }, { 0, 4 } },
                                 { { 1, 1 }, { 3, 1 }, { 3, 3 }, { 1, 3 } } }),
                       Square4, Ring4 },
        CoverageCase { "NestedSquaresOppositeTurn",
                       Figures({ { { 0, 0 }, { 4, 0 }, { 4, 4 }, { 0, 4 } },
                                 { { 1, 1 }, { 1, 3 }, { 3, 3 }, { 3, 1 } } }),
                       Ring4, Ring4 },
        // Crossing inside row 1: two triangles meeting at a point.
        CoverageCase { "HourglassCrossingInsideARow",
                       Figures({ { { 0, 0 }, { 8, 3 }, { 0, 3 }, { 8, 0 } } }),
                       { { 0, 0, 8 }, { 1, 2, 4 }, { 2, 0, 8 } },
                       { { 0, 0, 8 }, { 1, 2, 4 }, { 2, 0, 8 } } },
        CoverageCase {
            "BowtieOnRowEdges",
            Figures({ { { 0, 0 }, { 4, 4 }, { 4, 0 }, { 0, 4 } } }),
            { { 0, 0, 1 }, { 0, 3, 1 }, { 1, 0, 4 }, { 2, 0, 4 }, { 3, 0, 1 }, { 3, 3, 1 } },
            { { 0, 0, 1 }, { 0, 3, 1 }, { 1, 0, 4 }, { 2, 0, 4 }, { 3, 0, 1 }, { 3, 3, 1 } } },
        // Going round twice: winding 2 is inside for non-zero only.
        CoverageCase { "SquareTracedTwice",
                       Figures({ { { 0, 0 },
                                   { 2, 0 },
                                   { 2, 2 },
                                   { 0, 2 },
                                   { 0, 0 },
                                   { 2, 0 },
                                   { 2, 2 },
                                   { 0, 2 } } }),
                       { { 0, 0, 2 }, { 1, 0, 2 } },
                       {} },
        CoverageCase { "NegativeCoordinates",
                       Figures({ { { -2.5, -1 }, { -0.5, -1 }, { -0.5, 0.5 }, { -2.5, 0.5 } } }),
                       { { -1, -3, 3 }, { 0, -3, 3 } },
                       { { -1, -3, 3 }, { 0, -3, 3 } } }),
    [](const auto &info) { return info.param.name; });

TEST(ScanConvert, KeepsToTheClip)
{
    // This square reaches from -20 to 30 on both axes, so it contains the first clip completely
    // and ends before the second one begins at 40.
    const auto polygons = Figures({ { { -20, -20 }, { 30, -20 }, { 30, 30 }, { -20, 30 } } });
    Spans expected;
    // Ten rows of ten pixels: with the figure larger than the clip on all sides, the result is
    // exactly the clip.
    for (int y = 0; y < 10; ++y)
        expected.push_back({ y, 0, 10 });
    EXPECT_EQ(Convert(polygons, Qt::WindingFill, QRect(0, 0, 10, 10)), expected);
    EXPECT_EQ(Convert(polygons, Qt::WindingFill, QRect(40, 40, 10, 10)), Spans {});
    // A default QRect is empty, with width and height 0, and must give no spans rather than count
    // as "no clip".
    EXPECT_EQ(Convert(polygons, Qt::WindingFill, QRect()), Spans {});
}

// Degenerate input must give an empty result. One bad coordinate is enough to void a figure, even
// though its other points are finite.
TEST(ScanConvert, FiguresWithoutAreaOrWithBadCoordinatesCoverNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The first element names the case in a failure message. In "there and back" the path runs
    // over the same segment in both directions, so it has four points but encloses nothing; "flat"
    // does the same along a horizontal line at y 1.
    const std::vector<std::pair<std::string, std::vector<TpgRenderPolygon>>> cases = {
        { "none", {} },
        { "two points", Figures({ { { 0, 0 }, { 5, 5 } } }) },
        { "on one line", Figures({ { { 0, 0 }, { 2, 2 }, { 5, 5 } } }) },
        { "flat", Figures({ { { 0, 1 }, { 5, 1 }, { 9, 1 } } }) },
        { "there and back", Figures({ { { 0, 0 }, { 5, 3 }, { 0, 0 }, { 5, 3 } } }) },
        { "not a number", Figures({ { { 0, 0 }, { nan, 5 }, { 5, 5 } } }) },
        { "infinite", Figures({ { { 0, 0 }, { inf, 5 }, { 5, 5 } } }) },
    };
    for (const auto &[name, polygons] : cases) {
        Spans spans = { { 1, 2, 3 } }; // cleared first
        // Called directly and not through Convert, which hands over a fresh vector and so could
        // not show a stale span being left in the output.
        ScanConvert(polygons, QRect(-10, -10, 30, 30), Qt::WindingFill, spans);
        EXPECT_EQ(spans, Spans {}) << name;
    }
}

TEST(ScanConvert, HugeCoordinatesStayWithinTheClip)
{
    // Coordinates of 1e12 do not fit a 32-bit integer, so converting them before clipping would
    // overflow. At y 0 the triangle reaches from x -5e11 to 5e11, so the small clip near the
    // origin lies wholly inside it and has to come back full.
    const auto polygons = Figures({ { { -1e12, -1e12 }, { 1e12, -1e12 }, { 0, 1e12 } } });
    const Spans spans = Convert(polygons, Qt::WindingFill, QRect(0, 0, 4, 3));
    EXPECT_EQ(spans, (Spans { { 0, 0, 4 }, { 1, 0, 4 }, { 2, 0, 4 } }));
}

// The area of a simple polygon inside one pixel, by clipping it against the pixel's four sides.
double AreaInPixel(const std::vector<QPointF> &polygon, int px, int py)
{
    std::vector<QPointF> poly = polygon;
    // One clipping pass against a single side. It walks the edges a to b, closing the ring with
    // the modulo, keeps each point that is inside and adds the crossing wherever an edge changes
    // sides. The result replaces poly, so the four passes build on one another. An empty polygon
    // stays empty, as the loop then never reaches the modulo by zero.
    const auto clip = [&](auto inside, auto cross) {
        std::vector<QPointF> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const QPointF a = poly[i];
            const QPointF b = poly[(i + 1) % poly.size()];
            if (inside(a)) {
                out.push_back(a);
                if (!inside(b))
                    out.push_back(cross(a, b));
            } else if (inside(b)) {
                // Coming in from outside adds only the crossing; b itself is added on the next
                // step, when it is the start of its own edge.
                out.push_back(cross(a, b));
            }
        }
        poly = out;
    };
    // Interpolates y where the edge meets the vertical line at x. The division is sound because
    // clip asks for a crossing only when a and b lie on different sides of the line, so their x
    // values differ. The same holds for y in atY.
    const auto atX = [](double x) {
        return [x](QPointF a, QPointF b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    const auto atY = [](double y) {
        return [y](QPointF a, QPointF b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    // The comparisons include the border, so a figure that merely touches the pixel leaves a
    // degenerate polygon of a point or a line, whose area is 0.
    clip([&](QPointF p) { return p.x() >= px; }, atX(px));
    clip([&](QPointF p) { return p.x() <= px + 1; }, atX(px + 1));
    clip([&](QPointF p) { return p.y() >= py; }, atY(py));
    clip([&](QPointF p) { return p.y() <= py + 1; }, atY(py + 1));
    // The shoelace sum gives twice the signed area. For the unit square (0,0), (1,0), (1,1), (0,1)
    // the terms are 0, 1, 1 and 0, which makes 2 and so an area of 1.
    double area = 0.0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const QPointF a = poly[i];
        const QPointF b = poly[(i + 1) % poly.size()];
        area += a.x() * b.y() - b.x() * a.y();
    }
    // The sign depends on the direction the polygon is traced in, so it is dropped.
    return std::abs(area) / 2.0;
}

// Random star-shaped (so simple) figures against the exact area each pixel holds: a pixel is
// reported exactly when some of the figure's area lies in it.
TEST(ScanConvert, MatchesTheExactCoverageOfRandomFigures)
{
    // A fixed seed repeats the same figures on each run with the same standard library, so the
    // figure number in a failure message can be found again.
    std::mt19937 random(20261214);
    // With the centre at (10, 10), a radius of at most 9 keeps the corners between 1 and 19,
    // inside the 20 x 20 clip. No area is cut away that AreaInPixel would still count.
    std::uniform_real_distribution<double> radius(1.0, 9.0);
    std::uniform_int_distribution<int> corners(3, 12);
    for (int figure = 0; figure < 200; ++figure) {
        const int n = corners(random);
        std::vector<QPointF> points;
        for (int i = 0; i < n; ++i) {
            // Corner i falls within the first 80 percent of sector i, so the angles rise strictly
            // and the outline cannot cross itself. With four corners, corner 1 lies between 90 and
            // 162 degrees and corner 2 starts at 180.
            const double angle = 2.0 * std::numbers::pi
                * (i + 0.8 * std::generate_canonical<double, 32>(random)) / n;
            const double r = radius(random);
            points.push_back({ 10.0 + r * std::cos(angle), 10.0 + r * std::sin(angle) });
        }
        // A simple outline winds round its inside exactly once, so both rules must report the same
        // pixels.
        for (const Qt::FillRule rule : { Qt::WindingFill, Qt::OddEvenFill }) {
            std::set<std::pair<int, int>> reported;
            for (const TpgCoverageSpan &span :
                 Convert({ { points, true } }, rule, QRect(0, 0, 20, 20))) {
                // A span covers x0 up to but not including x0 + length.
                for (int x = span.x0; x < span.x0 + span.length; ++x)
                    reported.insert({ x, span.y });
            }
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 20; ++x) {
                    const double area = AreaInPixel(points, x, y);
                    // Areas above 0 but no larger than 1e-9 are left unjudged, since rounding in
                    // the clipping can produce them for a pixel the outline only grazes. An exact
                    // 0 and clearly positive areas are both checked.
                    if (area > 1e-9 || area == 0.0) {
                        // Compares in both directions: a covered pixel that is not reported fails,
                        // and so does a reported pixel with no area.
                        EXPECT_EQ(reported.count({ x, y }) == 1, area > 0.0)
                            << "figure " << figure << " pixel " << x << "," << y << " area "
                            << area;
                    }
                }
            }
        }
    }
}

TEST(ScanConvert, SpansOfARowAreOrderedAndApart)
{
    // Two figures overlapping on one row and a third beside them, touching.
    const auto polygons = Figures({ { { 0, 0 }, { 3, 0 }, { 3, 1 }, { 0, 1 } },
                                    { { 2, 0 }, { 5, 0 }, { 5, 1 }, { 2, 1 } },
                                    { { 5, 0 }, { 6, 0 }, { 6, 1 }, { 5, 1 } },
                                    { { 8, 0 }, { 9, 0 }, { 9, 1 }, { 8, 1 } } });
    // Columns 0 to 2 overlap 2 to 4, and column 5 touches them, so the three join into one span of
    // length 6. Columns 6 and 7 are empty, which keeps column 8 a span of its own. The bottom
    // edges at y 1 add nothing to row 1.
    EXPECT_EQ(Convert(polygons, Qt::WindingFill), (Spans { { 0, 0, 6 }, { 0, 8, 1 } }));
}

} // namespace
} // namespace studio
