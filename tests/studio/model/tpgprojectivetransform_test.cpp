// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgprojectivetransform.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace studio;

namespace {

// The setters drop computed matrices even when the value stays the same, and the next use computes
// them again. This is why the corners may be set after the rectangle, as the tests below do.
void SetSource(TpgUVTransform &t, double x, double y, double width, double height)
{
    t.SetX(x);
    t.SetY(y);
    t.SetWidth(width);
    t.SetHeight(height);
}

void SetCorners(TpgProjectiveTransform &t, const std::array<TpgPoint, 4> &corners)
{
    // Corner i belongs to the source corners in this order: (x, y), then the one across the width,
    // the opposite one, and the one across the height. SetCorner does not drop matrices that are
    // already computed, so this helper alone has no visible effect on a transform that has been
    // used.
    for (int i = 0; i < 4; ++i)
        t.SetCorner(i, corners[i]);
}

TpgPoint Map(const TpgTransform &t, TpgPoint p)
{
    // The odd starting value survives when a point cannot be mapped, which is how the tests
    // recognise a point that was left alone.
    TpgPoint out { -999, -999 };
    t.TransformPoint(p, out);
    return out;
}

void ExpectPoint(TpgPoint actual, double x, double y, double tolerance = 1e-4)
{
    EXPECT_NEAR(actual.x, x, tolerance) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, y, tolerance) << "y of (" << actual.x << ", " << actual.y << ")";
}

} // namespace

TEST(TpgProjectiveTransform, CornersOnTheSourceRectangleAreTheIdentity)
{
    TpgProjectiveTransform t;
    SetSource(t, 10, 20, 100, 50);
    SetCorners(
        t,
        { TpgPoint { 10, 20 }, TpgPoint { 110, 20 }, TpgPoint { 110, 70 }, TpgPoint { 10, 70 } });
    EXPECT_TRUE(t.IsAffine());
    // The last point lies outside the source rectangle: the mapping goes on beyond it and is not
    // clipped.
    for (TpgPoint p : { TpgPoint { 10, 20 }, TpgPoint { 60, 45 }, TpgPoint { -3, 200 } }) {
        ExpectPoint(Map(t, p), p.x, p.y);
        TpgPoint back;
        ASSERT_TRUE(t.InverseTransformPoint(p, back));
        ExpectPoint(back, p.x, p.y);
    }
    // The scale is measured by small differences and not read from the matrix, hence the wider
    // tolerance.
    EXPECT_NEAR(t.OverallScale(), 1.0, 1e-2);
}

TEST(TpgProjectiveTransform, MapsTheSourceCornersOntoAnyQuadrilateral)
{
    struct Case
    {
        const char *name;
        std::array<TpgPoint, 4> corners;
        bool affine;
    };
    // clang-format off
    const Case cases[] = {
        {"parallelogram", {TpgPoint{0, 0}, TpgPoint{40, 10}, TpgPoint{50, 40}, TpgPoint{10, 30}}, true},
        {"trapezoid",     {TpgPoint{10, 0}, TpgPoint{30, 0}, TpgPoint{40, 20}, TpgPoint{0, 20}}, false},
        {"general",       {TpgPoint{5, 5}, TpgPoint{90, -10}, TpgPoint{70, 60}, TpgPoint{-5, 40}}, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        // ExpectPoint reports failures at its own lines, so the trace is needed to name the case.
        SCOPED_TRACE(c.name);
        TpgProjectiveTransform t;
        SetSource(t, 100, 200, 20, 10);
        SetCorners(t, c.corners);
        // The mapping is affine when corners 0 and 2 add up to the same point as corners 1 and 3.
        // For the parallelogram both sums are (50, 40); for the trapezoid they are (50, 20) and
        // (30, 20).
        EXPECT_EQ(t.IsAffine(), c.affine);
        // The source lies away from the origin and is not square, so an error in taking out its
        // position or either of its sides would show.
        const TpgPoint source[4] = { { 100, 200 }, { 120, 200 }, { 120, 210 }, { 100, 210 } };
        for (int i = 0; i < 4; ++i) {
            ExpectPoint(Map(t, source[i]), c.corners[i].x, c.corners[i].y);
            TpgPoint back;
            ASSERT_TRUE(t.InverseTransformPoint(c.corners[i], back));
            ExpectPoint(back, source[i].x, source[i].y);
        }
    }
}

TEST(TpgProjectiveTransform, CollinearCornersMapNothing)
{
    TpgProjectiveTransform t;
    SetCorners(t, { TpgPoint { 0, 0 }, TpgPoint { 1, 0 }, TpgPoint { 2, 0 }, TpgPoint { 3, 0 } });
    EXPECT_EQ(Map(t, { 0.5f, 0.5f }), (TpgPoint { -999, -999 }));
    std::array<TpgPoint, 2> batch { TpgPoint { 7, 8 }, TpgPoint { 9, 10 } };
    // Input and output are the same array here, so points that cannot be mapped must keep their
    // values.
    t.TransformPoints(batch.data(), batch.data(), 2);
    EXPECT_EQ(batch[0], (TpgPoint { 7, 8 }));
    EXPECT_EQ(batch[1], (TpgPoint { 9, 10 }));

    // The inverse falls back to the identity.
    TpgPoint back;
    // The call reports success even though these corners have no inverse, so a true result does
    // not tell a caller that the mapping could really be reversed.
    ASSERT_TRUE(t.InverseTransformPoint({ 4, 5 }, back));
    EXPECT_EQ(back, (TpgPoint { 4, 5 }));
}

TEST(TpgProjectiveTransform, AlmostSingularMatricesGetTheIdentityAsInverse)
{
    // The unit square onto a square 0.002 wide: determinant 4e-6, under the floor of 1e-5.
    TpgProjectiveTransform tiny;
    SetCorners(tiny,
               { TpgPoint { 0, 0 }, TpgPoint { 0.002f, 0 }, TpgPoint { 0.002f, 0.002f },
                 TpgPoint { 0, 0.002f } });
    TpgPoint back;
    // A real inverse would give (0.5, 0.5), the middle of the unit square. Getting the input back
    // unchanged shows that the identity was used.
    ASSERT_TRUE(tiny.InverseTransformPoint({ 0.001f, 0.001f }, back));
    EXPECT_EQ(back, (TpgPoint { 0.001f, 0.001f }));

    // 0.004 wide: determinant 1.6e-5, inverted properly.
    TpgProjectiveTransform small;
    SetCorners(small,
               { TpgPoint { 0, 0 }, TpgPoint { 0.004f, 0 }, TpgPoint { 0.004f, 0.004f },
                 TpgPoint { 0, 0.004f } });
    ASSERT_TRUE(small.InverseTransformPoint({ 0.002f, 0.002f }, back));
    ExpectPoint(back, 0.5, 0.5);
}

TEST(TpgProjectiveTransform, PointsOnTheHorizonAreSkipped)
{
    // On the unit square these corners give w = y + 1, so y = -1 is the horizon.
    TpgProjectiveTransform t;
    // The mapping is x' = 2x / (y + 1) and y' = 2y / (y + 1). For (0.5, 0.5) both come to 1 / 1.5,
    // and (1, 0) goes to (2, 0).
    SetCorners(t, { TpgPoint { 0, 0 }, TpgPoint { 2, 0 }, TpgPoint { 1, 1 }, TpgPoint { 0, 1 } });
    ASSERT_FALSE(t.IsAffine());
    std::array<TpgPoint, 3> points { TpgPoint { 0.5f, 0.5f }, TpgPoint { 5, -1 },
                                     TpgPoint { 1, 0 } };
    // The point on the horizon would need a division by zero. It is passed over and the loop goes
    // on, so the point after it is still mapped.
    t.TransformPoints(points.data(), points.data(), 3);
    ExpectPoint(points[0], 1.0 / 1.5, 1.0 / 1.5);
    EXPECT_EQ(points[1], (TpgPoint { 5, -1 }));
    ExpectPoint(points[2], 2, 0);
    EXPECT_EQ(Map(t, { 5, -1 }), (TpgPoint { -999, -999 }));
}

TEST(TpgProjectiveTransform, SetCornerWaitsForTheNextComputeButCornerForWriteDoesNot)
{
    TpgProjectiveTransform t;
    SetCorners(t, { TpgPoint { 0, 0 }, TpgPoint { 1, 0 }, TpgPoint { 1, 1 }, TpgPoint { 0, 1 } });
    // This first use computes the matrices. Without it the corner set next would simply be part of
    // the first computation, and the delay could not be seen.
    ExpectPoint(Map(t, { 1, 1 }), 1, 1);

    t.SetCorner(2, { 3, 3 });
    ExpectPoint(Map(t, { 1, 1 }), 1, 1);
    EXPECT_EQ(t.Corner(2), (TpgPoint { 3, 3 }));
    // A copy recomputes from the corners it was given.
    ExpectPoint(Map(*t.Copy(), { 1, 1 }), 3, 3);

    t.CornerForWrite(1).x = 1; // unchanged value, but the matrices are dropped
    // The recomputation takes in all the corners, so the value given to corner 2 earlier shows
    // only now.
    ExpectPoint(Map(t, { 1, 1 }), 3, 3);

    t.SetCorner(2, { 1, 1 });
    t.SetWidth(1); // any setter recomputes
    ExpectPoint(Map(t, { 1, 1 }), 1, 1);
}

TEST(TpgProjectiveTransform, InvertSwapsTheDirectionUntilRecomputed)
{
    TpgProjectiveTransform t;
    SetCorners(t, { TpgPoint { 0, 0 }, TpgPoint { 2, 0 }, TpgPoint { 1, 1 }, TpgPoint { 0, 1 } });
    // With the mapping of these corners the point goes to (2 / 3, 2 / 3).
    const TpgPoint forward = Map(t, { 0.5f, 0.5f });
    ASSERT_TRUE(t.Invert());
    ExpectPoint(Map(t, forward), 0.5, 0.5);
    TpgPoint back;
    ASSERT_TRUE(t.InverseTransformPoint({ 0.5f, 0.5f }, back));
    ExpectPoint(back, forward.x, forward.y);

    // The inversion lives only in the computed matrices and not in the corners or the rectangle.
    // Setting even the same height therefore undoes it, and a caller who needs it to last must not
    // use a setter afterwards.
    t.SetHeight(1);
    ExpectPoint(Map(t, { 0.5f, 0.5f }), forward.x, forward.y);
}

TEST(TpgProjectiveTransform, ScaleByFiniteDifferences)
{
    TpgProjectiveTransform t;
    SetSource(t, 0, 0, 100, 100);
    SetCorners(
        t, { TpgPoint { 0, 0 }, TpgPoint { 200, 0 }, TpgPoint { 200, 100 }, TpgPoint { 0, 100 } });
    EXPECT_NEAR(t.GetScale(skHorizontal), 2.0, 1e-2);
    EXPECT_NEAR(t.GetScale(skVertical), 1.0, 1e-2);
    // The overall scale is the geometric mean of the two directions: the square root of 2 * 1.
    EXPECT_NEAR(t.GetScale(skOverall), std::sqrt(2.0), 1e-2);
    EXPECT_EQ(t.GetScale(5), 1.0);

    // Mirrored corners still give positive scales.
    SetCorners(
        t, { TpgPoint { 200, 0 }, TpgPoint { 0, 0 }, TpgPoint { 0, 100 }, TpgPoint { 200, 100 } });
    // The matrices were already computed for the checks above, so a setter is needed to make the
    // mirrored corners count. Here x' = 200 - 2x, and the scale is the length of that step,
    // without its sign.
    t.SetX(0);
    EXPECT_NEAR(t.GetScale(skHorizontal), 2.0, 1e-2);
}

TEST(TpgProjectiveTransform, AssignCopiesRectangleAndCorners)
{
    TpgProjectiveTransform source;
    SetSource(source, 1, 2, 3, 4);
    // The last corner is one unit below the source rectangle, so the mapping is not the identity
    // and losing the corners in the copy would be noticed.
    SetCorners(source,
               { TpgPoint { 1, 2 }, TpgPoint { 4, 2 }, TpgPoint { 4, 6 }, TpgPoint { 1, 7 } });
    TpgProjectiveTransform target;
    target.Assign(source);
    EXPECT_EQ(target.X(), 1);
    EXPECT_EQ(target.Y(), 2);
    EXPECT_EQ(target.Width(), 3);
    EXPECT_EQ(target.Height(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(target.Corner(i), source.Corner(i));
    ExpectPoint(Map(target, { 2.5f, 4 }), Map(source, { 2.5f, 4 }).x, Map(source, { 2.5f, 4 }).y);
}
