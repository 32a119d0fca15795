// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/model/geometry/tpgrecordingpath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

using namespace studio;

namespace studio {
// Readable failures: "A(0 1 5 5 0 10 5)".
void PrintTo(const TpgRecordingPath::Call &call, std::ostream *os)
{
    // The op's numeric value is the index, so the letters must stand in the order of the
    // enumerators. A new op needs its letter at the same position, or failures print the wrong one
    // or read past the end.
    static const char letters[] = "MLCQAEZ";
    *os << letters[static_cast<int>(call.op)] << '(';
    for (size_t i = 0; i < call.args.size(); ++i)
        *os << (i ? " " : "") << call.args[i];
    *os << ')';
}
} // namespace studio

namespace {

using Op = TpgRecordingPath::Op;
using Calls = std::vector<TpgRecordingPath::Call>;

TpgRecordingPath::Call M(double x, double y)
{
    return { Op::Move, { x, y } };
}
TpgRecordingPath::Call L(double x, double y)
{
    return { Op::Line, { x, y } };
}
TpgRecordingPath::Call Z()
{
    return { Op::Close, {} };
}
// Corner arcs: large-arc false, sweep true, no rotation.
TpgRecordingPath::Call A(double rx, double ry, double x, double y)
{
    // The arguments are in the order in which ArcTo records them: the two flags as 0 or 1, both
    // radii, the rotation, then the end point.
    return { Op::Arc, { 0, 1, rx, ry, 0, x, y } };
}

} // namespace

// A figure starts on the top edge where the right corner begins, at x + width - rx, and runs on
// from there through the four corners. A radius of 0 takes the value of the other one. A zero side
// is accepted with nothing recorded, and that test comes before the one for negative radii, so
// height 0 with rx -1 still succeeds.
TEST(TpgPath, RectangleFigures)
{
    // Half of the side 0.2 is 0.1, and j is one double step above it. A limit applied in double
    // would cut the radius to 0.1. As singles the two round to the same number, so j is kept and
    // appears in the expected points.
    const double j = std::nextafter(0.1, 1.0); // just above 0.1
    struct Case
    {
        const char *name;
        double x, y, width, height, rx, ry;
        bool result;
        Calls expected;
    };
    // clang-format off
    const Case cases[] = {
        {"square corners", 1, 2, 10, 4, 0, 0, true,
         {M(1, 2), L(11, 2), L(11, 6), L(1, 6), Z()}},
        {"one radius rounds both ways", 0, 0, 20, 20, 5, 0, true,
         {M(15, 0), A(5, 5, 20, 5), L(20, 15), A(5, 5, 15, 20), L(5, 20), A(5, 5, 0, 15), L(0, 5),
          A(5, 5, 5, 0), Z()}},
        {"ry alone", 0, 0, 20, 20, 0, 3, true,
         {M(17, 0), A(3, 3, 20, 3), L(20, 17), A(3, 3, 17, 20), L(3, 20), A(3, 3, 0, 17), L(0, 3),
          A(3, 3, 3, 0), Z()}},
        {"radii limited to half the sides", 0, 0, 10, 4, 8, 8, true,
         {M(5, 0), A(5, 2, 10, 2), L(10, 2), A(5, 2, 5, 4), L(5, 4), A(5, 2, 0, 2), L(0, 2),
          A(5, 2, 5, 0), Z()}},
        // In double the radius exceeds half the side; as singles the two are equal.
        {"limit compared in single precision", 0, 0, 0.2, 0.2, j, j, true,
         {M(0.2 - j, 0), A(j, j, 0.2, j), L(0.2, 0.2 - j), A(j, j, 0.2 - j, 0.2), L(j, 0.2),
          A(j, j, 0, 0.2 - j), L(0, j), A(j, j, j, 0), Z()}},
        {"no width", 0, 0, 0, 5, 1, 1, true, {}},
        {"no height, even with a negative radius", 0, 0, 5, 0, -1, 0, true, {}},
        {"negative rx", 0, 0, 5, 5, -1, 0, false, {}},
        {"negative ry", 0, 0, 5, 5, 2, -0.5, false, {}},
    };
    // clang-format on
    for (const Case &c : cases) {
        TpgRecordingPath path;
        EXPECT_EQ(path.AddRectangle(c.x, c.y, c.width, c.height, c.rx, c.ry), c.result) << c.name;
        // Also checks that a refused rectangle leaves no calls behind, since its expected list is
        // empty.
        EXPECT_EQ(path.Calls(), c.expected) << c.name;
    }
}

TEST(TpgPath, EllipseFigures)
{
    constexpr double pi = std::numbers::pi;
    TpgRecordingPath path;
    ASSERT_TRUE(path.AddEllipse(10, 20, 5, 3));
    // Four quarter arcs, each with the centre, the radii, its start and end angle and its end
    // point. Each begins where the one before ended. The angle pi / 2 belongs to (10, 23), which
    // is the centre's y plus ry, so angles grow towards larger y.
    const Calls expected = {
        M(15, 20),
        { Op::EllipticArc, { 10, 20, 5, 3, 0, pi / 2, 10, 23 } },
        { Op::EllipticArc, { 10, 20, 5, 3, pi / 2, pi, 5, 20 } },
        { Op::EllipticArc, { 10, 20, 5, 3, pi, 3 * pi / 2, 10, 17 } },
        { Op::EllipticArc, { 10, 20, 5, 3, 3 * pi / 2, 2 * pi, 15, 20 } },
        Z(),
    };
    EXPECT_EQ(path.Calls(), expected);

    // Unlike a rectangle without width, an ellipse with a zero radius still records its full set
    // of six calls: the move, four arcs and the close.
    TpgRecordingPath degenerate;
    EXPECT_TRUE(degenerate.AddEllipse(0, 0, 0, 3));
    EXPECT_EQ(degenerate.Calls().size(), 6u);

    // One path takes both refused calls, so an empty record shows that neither radius was found
    // negative only after the move had been recorded.
    TpgRecordingPath refused;
    EXPECT_FALSE(refused.AddEllipse(0, 0, -1, 3));
    EXPECT_FALSE(refused.AddEllipse(0, 0, 3, -1));
    EXPECT_TRUE(refused.Calls().empty());
}

TEST(TpgPath, ValueChangesCallTheHookAndClearEmptiesTheRecord)
{
    // Counts calls of the hook, which has to run when a value really changes and stay silent when
    // the value set is the present one.
    struct CountingPath : TpgRecordingPath
    {
        int changes = 0;
        void Changed() override { ++changes; }
    };
    CountingPath path;
    EXPECT_EQ(path.Scale(), 1.0);
    EXPECT_EQ(path.SecondValue(), 0.0);
    // These are the defaults just read, so neither call is a change.
    path.SetScale(1.0);
    path.SetSecondValue(0.0);
    EXPECT_EQ(path.changes, 0);
    path.SetScale(2.5);
    path.SetSecondValue(0.25);
    EXPECT_EQ(path.changes, 2);
    EXPECT_EQ(path.Scale(), 2.5);

    path.MoveTo(1, 2);
    path.CubicTo(1, 2, 3, 4, 5, 6);
    path.QuadTo(7, 8, 9, 10);
    // The two flags arrive as booleans and are recorded as the numbers 1 and 0 in front of the
    // other arguments.
    path.ArcTo(true, false, 1, 2, 30, 3, 4);
    EXPECT_EQ(path.Calls(),
              (Calls { M(1, 2),
                       { Op::Cubic, { 1, 2, 3, 4, 5, 6 } },
                       { Op::Quad, { 7, 8, 9, 10 } },
                       { Op::Arc, { 1, 0, 1, 2, 30, 3, 4 } } }));
    // Clear empties the list of calls but is itself counted apart from it, so a test can still
    // tell that it happened.
    path.Clear();
    EXPECT_TRUE(path.Calls().empty());
    EXPECT_EQ(path.ClearCount(), 1);
}
