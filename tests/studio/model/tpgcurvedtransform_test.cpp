// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgcurvedtransform.h"

#include <gtest/gtest.h>

#include <array>

using namespace studio;

namespace {

// Source rectangle (0, 0, 100, 50) with the corners on it: only the bends move points.
void MakeFlat(TpgCurvedTransform &t)
{
    t.SetWidth(100);
    t.SetHeight(50);
    // Corners run from the origin along the width, then around: 0 at (0, 0), 1 at the far end of
    // the width, 2 opposite the origin, 3 at the far end of the height.
    t.SetCorner(0, { 0, 0 });
    t.SetCorner(1, { 100, 0 });
    t.SetCorner(2, { 100, 50 });
    t.SetCorner(3, { 0, 50 });
}

// Returns the mapped point by value, so that a call can stand inside an expectation. Taking the
// base type makes the call go through the transform's own override.
TpgPoint Map(const TpgTransform &t, TpgPoint p)
{
    TpgPoint out;
    t.TransformPoint(p, out);
    return out;
}

// Compares with a tolerance of 0.001 for rounding in the mapping. Both coordinates are printed for
// either failure, as one alone says little about a wrong mapping.
void ExpectPoint(TpgPoint actual, double x, double y)
{
    EXPECT_NEAR(actual.x, x, 1e-3) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, y, 1e-3) << "y of (" << actual.x << ", " << actual.y << ")";
}

} // namespace

// The shift falls off as a parabola, 1 - 4 · s² with s = x / width - 0.5. At x = 25 that is 1 - 4
// · 0.0625 = 0.75, so BendY 20 moves y from 10 to 25. BendY depends on x alone and BendX on y
// alone, which is why both apply in full at the centre.
TEST(TpgCurvedTransform, BendsMostAtTheMiddleAndNotAtTheEdges)
{
    struct Case
    {
        double bendX, bendY;
        TpgPoint in;
        TpgPoint expected;
    };
    const Case cases[] = {
        { 0, 20, { 50, 0 }, { 50, 20 } }, // top middle moves down by BendY
        { 0, 20, { 0, 0 }, { 0, 0 } }, // top corners stay
        { 0, 20, { 100, 0 }, { 100, 0 } },
        { 0, 20, { 25, 10 }, { 25, 25 } }, // s = -0.25: 20 · 0.75
        { 10, 0, { 0, 25 }, { 10, 25 } }, // left middle moves right by BendX
        { 10, 0, { 0, 0 }, { 0, 0 } },
        { 10, 0, { 40, 50 }, { 40, 50 } },
        { 10, 20, { 50, 25 }, { 60, 45 } }, // both bends at the centre
    };
    for (const Case &c : cases) {
        TpgCurvedTransform t;
        MakeFlat(t);
        t.SetBendX(c.bendX);
        t.SetBendY(c.bendY);
        SCOPED_TRACE(testing::Message() << "bends " << c.bendX << ", " << c.bendY << " at ("
                                        << c.in.x << ", " << c.in.y << ")");
        // A bend makes the transform non-affine even though these corners alone would map the
        // rectangle onto itself.
        EXPECT_FALSE(t.IsAffine());
        ExpectPoint(Map(t, c.in), c.expected.x, c.expected.y);
        TpgPoint bent;
        // With the corners on the source rectangle the projective step changes nothing, so Bend
        // alone must agree with the whole transform.
        t.Bend(c.in, bent);
        ExpectPoint(bent, c.expected.x, c.expected.y);
    }
}

// Invert switches the direction rather than calculating new corners or bends, so a second call
// brings the forward mapping back.
TEST(TpgCurvedTransform, InvertFlipsTheDirectionOfTransformPoint)
{
    TpgCurvedTransform t;
    MakeFlat(t);
    t.SetBendY(20);
    ASSERT_TRUE(t.Invert());
    EXPECT_TRUE(t.Inverted());
    ExpectPoint(Map(t, { 50, 20 }), 50, 0);

    std::array<TpgPoint, 5> batch { TpgPoint { 50, 20 }, TpgPoint { 0, 0 }, TpgPoint { 25, 25 },
                                    TpgPoint { 100, 3 }, TpgPoint { 75, 40 } };
    const std::array<TpgPoint, 5> source = batch;
    // Source and destination are the same array: each point must be read before it is overwritten.
    // The copy taken above supplies the inputs for the comparison with single points.
    t.TransformPoints(batch.data(), batch.data(), 5);
    for (size_t i = 0; i < batch.size(); ++i)
        ExpectPoint(batch[i], Map(t, source[i]).x, Map(t, source[i]).y);

    ASSERT_TRUE(t.Invert());
    EXPECT_FALSE(t.Inverted());
    ExpectPoint(Map(t, { 50, 0 }), 50, 20);
}

TEST(TpgCurvedTransform, InverseUnbendsAfterTheProjectiveStep)
{
    TpgCurvedTransform t;
    MakeFlat(t);
    t.SetCorner(1, { 200, 0 }); // twice as wide
    t.SetCorner(2, { 200, 50 });
    t.SetBendY(20);
    const TpgPoint mapped = Map(t, { 50, 0 });
    // Bending comes first, in source coordinates: (50, 0) becomes (50, 20), then the corners
    // double x to 100. The inverse has to undo the corners first. Unbending (100, 20) directly
    // would find no bend at the edge x = 100 and end at (50, 20).
    ExpectPoint(mapped, 100, 20);
    TpgPoint back;
    ASSERT_TRUE(t.InverseTransformPoint(mapped, back));
    ExpectPoint(back, 50, 0);
}

TEST(TpgCurvedTransform, WithoutBendsItIsTheProjectiveTransform)
{
    TpgCurvedTransform t;
    MakeFlat(t);
    // A parallelogram would need this corner at (100, 50); moving it makes the mapping truly
    // projective.
    t.SetCorner(2, { 120, 70 });
    TpgProjectiveTransform p;
    p.Assign(t);
    EXPECT_EQ(t.IsAffine(), p.IsAffine());
    std::array<TpgPoint, 3> points { TpgPoint { 10, 10 }, TpgPoint { 50, 25 }, TpgPoint { 99, 1 } };
    std::array<TpgPoint, 3> viaCurved {}, viaProjective {};
    t.TransformPoints(points.data(), viaCurved.data(), 3);
    p.TransformPoints(points.data(), viaProjective.data(), 3);
    // Exact equality, without a tolerance: unbent points must take the same calculation as in the
    // projective class.
    EXPECT_EQ(viaCurved, viaProjective);

    // A rectangle without width bends nothing either.
    TpgCurvedTransform flat;
    // The position across the width cannot be calculated by dividing by zero, so Bend passes the
    // point through unchanged despite the bend that is set.
    flat.SetWidth(0);
    flat.SetBendY(20);
    TpgPoint out;
    flat.Bend({ 3, 4 }, out);
    EXPECT_EQ(out, (TpgPoint { 3, 4 }));
}

TEST(TpgCurvedTransform, AssignCopiesBendsButNotTheInvertedFlag)
{
    TpgCurvedTransform source;
    MakeFlat(source);
    source.SetBendX(3);
    source.SetBendY(-7);
    // Switches the source to its inverse, so the check on the target's flag below has something to
    // refuse.
    source.Invert();
    TpgCurvedTransform target;
    target.Assign(source);
    EXPECT_EQ(target.BendX(), 3);
    EXPECT_EQ(target.BendY(), -7);
    EXPECT_FALSE(target.Inverted());
    EXPECT_EQ(target.Corner(1), (TpgPoint { 100, 0 }));

    // A projective source leaves the bends as they were.
    TpgProjectiveTransform projective;
    // The corners are replaced by those of the new projective transform, all still at the origin,
    // while the bends survive because this source has none to give.
    target.Assign(projective);
    EXPECT_EQ(target.BendY(), -7);
    EXPECT_EQ(target.Corner(1), (TpgPoint { 0, 0 }));
}
