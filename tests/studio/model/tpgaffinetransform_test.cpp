// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/core/tpgerror.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgprojectivetransform.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace studio;

namespace {

// Checks an affine transform from outside: how its steps compose, when inversion is refused, and
// what copying and in-place use do to points and matrices. Composition is tested by pushing a
// point through Map, then comparing exactly where the numbers are whole, or through ExpectPoint
// where sines and cosines leave rounding. The six matrix numbers a, b, c, d, e, f mean x' = a*x +
// c*y + e and y' = b*x + d*y + f. A step added later meets the point first.
TpgPoint Map(const TpgTransform &t, TpgPoint p)
{
    TpgPoint out;
    t.TransformPoint(p, out);
    return out;
}

// Either message prints both coordinates, so a failure in one still shows the whole point.
void ExpectPoint(TpgPoint actual, float x, float y)
{
    EXPECT_NEAR(actual.x, x, 1e-4) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, y, 1e-4) << "y of (" << actual.x << ", " << actual.y << ")";
}

} // namespace

TEST(TpgAffineTransform, NewObjectIsIdentity)
{
    TpgAffineTransform t;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(t.Matrix(), (TpgAffineTransform::Matrix6 { 1, 0, 0, 1, 0, 0 }));
    EXPECT_TRUE(t.IsAffine());
}

TEST(TpgAffineTransform, RotatesAboutOriginAndCentre)
{
    TpgAffineTransform origin;
    origin.Rotate(90, 0, 0);
    ExpectPoint(Map(origin, { 1, 0 }), 0, 1);

    TpgAffineTransform centred;
    centred.Rotate(90, 10, 10);
    ExpectPoint(Map(centred, { 10, 10 }), 10, 10);
    // The offset from the centre, (1, 0), turns to (0, 1), which gives (10, 11).
    ExpectPoint(Map(centred, { 11, 10 }), 10, 11);
}

TEST(TpgAffineTransform, LaterStepsActOnPointsFirst)
{
    TpgAffineTransform translateScale;
    translateScale.Translate(5, 0);
    translateScale.Scale(2, 2);
    // (1, 1) is scaled to (2, 2), then moved to (7, 2). The other order would give (12, 2).
    EXPECT_EQ(Map(translateScale, { 1, 1 }), (TpgPoint { 7, 2 }));

    TpgAffineTransform translateRotate;
    translateRotate.Translate(10, 0);
    translateRotate.Rotate(90);
    // The rotation about the origin takes (1, 0) to (0, 1) before the translation adds 10 to x.
    ExpectPoint(Map(translateRotate, { 1, 0 }), 10, 1);

    TpgAffineTransform skewX;
    skewX.SkewX(45);
    // The tangent of 45 degrees is 1, so x grows by the whole of y.
    ExpectPoint(Map(skewX, { 0, 2 }), 2, 2);
    TpgAffineTransform skewY;
    skewY.SkewY(45);
    ExpectPoint(Map(skewY, { 2, 0 }), 2, 2);
}

TEST(TpgAffineTransform, ConcatPutsTheOtherFirstAndRefusesNonAffine)
{
    TpgAffineTransform t;
    t.Translate(5, 0);
    TpgAffineTransform scale;
    scale.Scale(2, 2);
    t.Concat(&scale);
    EXPECT_EQ(Map(t, { 1, 1 }), (TpgPoint { 7, 2 }));

    // A null transform changes nothing and raises no error.
    t.Concat(nullptr);
    EXPECT_EQ(Map(t, { 1, 1 }), (TpgPoint { 7, 2 }));

    TpgProjectiveTransform projective;
    try {
        t.Concat(&projective);
        FAIL() << "concatenated a projective transform";
    } catch (const TpgError &e) {
        EXPECT_STREQ(e.what(), "Cannot concat transform");
    }
    // A transform without a Concat of its own refuses anything.
    EXPECT_THROW(projective.Concat(&scale), TpgError);
}

TEST(TpgAffineTransform, InvertsOrKeepsASingularMatrix)
{
    TpgAffineTransform t;
    t.Translate(3, -4);
    t.Scale(2, 0.5);
    ASSERT_TRUE(t.Invert());
    // Undoing x' = 2x + 3 gives 0.5x - 1.5, and undoing y' = 0.5y - 4 gives 2y + 8. All are exact
    // in binary, so plain equality holds.
    EXPECT_EQ(t.Matrix(), (TpgAffineTransform::Matrix6 { 0.5, 0, 0, 2, -1.5, 8 }));

    TpgAffineTransform singular;
    singular.Matrix() = { 1e-8, 0, 0, 1e-8, 7, 9 }; // determinant 1e-16
    const auto before = singular.Matrix();
    EXPECT_FALSE(singular.Invert());
    EXPECT_EQ(singular.Matrix(), before);

    // With the case above, this brackets the limit: a determinant of 1e-16 is refused and one of
    // 2e-15 is still inverted.
    TpgAffineTransform justAbove;
    justAbove.Matrix() = { 1e-7, 0, 0, 2e-8, 0, 0 }; // determinant 2e-15
    EXPECT_TRUE(justAbove.Invert());
}

TEST(TpgAffineTransform, InverseTransformPointUsesAnInvertedCopy)
{
    TpgAffineTransform t;
    t.Translate(10, 0);
    t.Rotate(90);
    TpgPoint back;
    // Taking off the translation leaves (0, 1), and turning back by 90 degrees gives (1, 0).
    ASSERT_TRUE(t.InverseTransformPoint({ 10, 1 }, back));
    ExpectPoint(back, 1, 0);
    ExpectPoint(Map(t, { 1, 0 }), 10, 1); // the original is unchanged

    TpgAffineTransform singular;
    singular.Scale(0, 1);
    // A refused inversion must leave the output point alone, so it starts with values no mapping
    // here would give.
    TpgPoint untouched { 42, 43 };
    EXPECT_FALSE(singular.InverseTransformPoint({ 1, 1 }, untouched));
    EXPECT_EQ(untouched, (TpgPoint { 42, 43 }));
}

TEST(TpgAffineTransform, ScaleKinds)
{
    TpgAffineTransform t;
    t.Rotate(30);
    t.Scale(2, 8);
    // The overall scale is the square root of 2 * 8. The rotation before it must not disturb any
    // of the three results.
    EXPECT_NEAR(t.GetScale(skOverall), 4.0, 1e-12);
    EXPECT_NEAR(t.OverallScale(), 4.0, 1e-12);
    EXPECT_NEAR(t.GetScale(skHorizontal), 2.0, 1e-12);
    EXPECT_NEAR(t.GetScale(skVertical), 8.0, 1e-12);
    // Kinds outside the known ones give the neutral scale 1 instead of an error.
    EXPECT_EQ(t.GetScale(3), 1.0);
    EXPECT_EQ(t.GetScale(-1), 1.0);
}

TEST(TpgAffineTransform, TransformsAnArrayInPlace)
{
    TpgAffineTransform t;
    t.Matrix() = { 0, 1, -1, 0, 5, 6 }; // swaps the roles of x and y
    std::array<TpgPoint, 3> points { TpgPoint { 1, 2 }, TpgPoint { 3, 4 }, TpgPoint { -1, 0 } };
    // Source and destination are the same array. Since x' = 5 - y and y' = x + 6, writing x'
    // before reading x would spoil y': (1, 2) must give (3, 7), not (3, 9).
    t.TransformPoints(points.data(), points.data(), 3);
    EXPECT_EQ(points[0], (TpgPoint { 3, 7 }));
    EXPECT_EQ(points[1], (TpgPoint { 1, 9 }));
    EXPECT_EQ(points[2], (TpgPoint { 5, 5 }));

    TpgPoint p { 1, 2 };
    t.TransformPoint(p, p);
    EXPECT_EQ(p, (TpgPoint { 3, 7 }));

    // A count of zero touches nothing; another pass would have turned (3, 7) into (-2, 9).
    t.TransformPoints(points.data(), points.data(), 0);
    EXPECT_EQ(points[0], (TpgPoint { 3, 7 }));
}

TEST(TpgAffineTransform, AssignCopiesOnlyFromAnAffineSource)
{
    TpgAffineTransform source;
    source.Translate(1, 2);
    TpgAffineTransform target;
    target.Assign(source);
    EXPECT_EQ(target.Matrix(), source.Matrix());

    TpgProjectiveTransform projective;
    // A source that is not affine is ignored without an error, and the target keeps its matrix.
    target.Assign(projective);
    EXPECT_EQ(target.Matrix(), source.Matrix());

    std::unique_ptr<TpgTransform> copy = source.Copy();
    // The class is asserted first because the static_cast below is valid only for a
    // TpgAffineTransform.
    ASSERT_EQ(&copy->Class(), &TpgAffineTransform::StaticClass);
    EXPECT_EQ(static_cast<TpgAffineTransform &>(*copy).Matrix(), source.Matrix());
}
