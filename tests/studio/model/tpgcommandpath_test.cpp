// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Command paths: their replay onto a path, long outlines past 16-bit value indices, and how
// the project file reads them.
#include "tests/studio/model/coremodelfixtures.h"
#include "tests/studio/model/pathtrace.h"

#include "studio/model/core/tpgstoredcontainer.h"
#include "studio/model/props/tpgpathprop.h"
#include "studio/model/scene/tpgpathshape.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgsceneids.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace studio;
using studio::test::PathFromData;
using studio::test::Trace;

namespace {

// Turns path data into a trace text: the data becomes a command path, which is replayed onto a
// recording path. One string comparison then covers the calls, their order and their arguments.
std::string Replayed(const std::string &data)
{
    TpgRecordingPath path;
    PathFromData(data).Replay(path);
    return Trace(path);
}

} // namespace

// Each row gives path data and the trace its replay must leave. A smooth command mirrors the last
// control point in the current point, 2 · current - control. In the first row the line leaves the
// control at its start (10, 10) and the current point at (20, 10), so S gets 2 · 20 - 10 = 30 and
// 2 · 10 - 10 = 10. After a move only the current point is new: with the control still at (0, 0)
// and the move to (50, 50), S starts with (100, 100).
TEST(TpgCommandPath, ReplayRules)
{
    struct Case
    {
        const char *name;
        const char *data;
        // The trace writes an arc's two flags first, then radii, rotation and end point, while the
        // data has the flags after the rotation.
        const char *expected;
    };
    // clang-format off
    const Case cases[] = {
        {"after a line the control is the line's start",
         "M 10 10 L 20 10 S 30 30 40 40", "M(10 10) L(20 10) C(30 10 30 30 40 40)"},
        {"close returns to the subpath's start", "M 10 10 Z l 5 0", "M(10 10) Z L(15 10)"},
        {"unknown codes are skipped", "M 1 2 #0 L 3 4 #20 L 5 6", "M(1 2) L(3 4) L(5 6)"},
        {"relative forms add the current point",
         "m 1 2 l 3 4 h 5 v 6 c 1 1 2 2 3 3 q 1 0 2 2 t 1 1",
         "M(1 2) L(4 6) L(9 6) L(9 12) C(10 13 11 14 12 15) Q(13 15 14 17) Q(15 19 15 18)"},
        {"horizontal and vertical keep the other coordinate", "M 1 2 H 7 V 9",
         "M(1 2) L(7 2) L(7 9)"},
        {"smooth cubic after a cubic mirrors its second control",
         "M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0",
         "M(0 0) C(0 10 10 10 10 0) C(10 -10 20 -10 20 0)"},
        {"smooth quadratics chain their mirrored controls", "M 0 0 Q 5 10 10 0 T 20 0 T 30 0",
         "M(0 0) Q(5 10 10 0) Q(15 -10 20 0) Q(25 10 30 0)"},
        {"a move keeps the control point from before it", "M 0 0 L 10 0 M 50 50 S 60 60 70 70",
         "M(0 0) L(10 0) M(50 50) C(100 100 60 60 70 70)"},
        {"the first control point starts at the origin", "M 5 5 S 1 1 2 2", "M(5 5) C(10 10 1 1 2 2)"},
        {"after an arc the control is the arc's start", "M 0 0 A 5 5 0 0 1 10 0 S 20 5 30 0",
         "M(0 0) A(0 1 5 5 0 10 0) C(20 0 20 5 30 0)"},
        {"relative arc end", "M 10 10 a 5 4 30 1 1 10 0", "M(10 10) A(1 1 5 4 30 20 10)"},
        // Flags are rounded half to even: 0.5 is 0, 1.5 is 2, 0.6 is 1.
        {"arc flags are rounded", "A 1 1 0 0.5 1.5 2 0 A 1 1 0 0.6 1.4 4 0",
         "A(0 0 1 1 0 2 0) A(1 1 1 1 0 4 0)"},
    };
    // clang-format on
    for (const Case &c : cases)
        EXPECT_EQ(Replayed(c.data), c.expected) << c.name;
}

// Replay clears the target before it draws, so the move to (99, 99) made beforehand must be gone
// and two calls remain. The arguments are compared exactly, so a value handed over without
// rounding to single precision fails here.
TEST(TpgCommandPath, ReplayReplacesThePathAndHandsOverSingles)
{
    TpgRecordingPath path;
    path.MoveTo(99, 99);
    PathFromData("M 0.1 0.2 l 0.1 0.1").Replay(path);
    EXPECT_EQ(path.ClearCount(), 1);
    ASSERT_EQ(path.Calls().size(), 2u);
    EXPECT_EQ(path.Calls()[0].args, (std::vector<double> { double(0.1f), double(0.2f) }));
    // A relative step is added in double precision to a current point that is already rounded to
    // single, and the sum is rounded again. Rounding the step 0.1 before the addition could give a
    // different last bit.
    EXPECT_EQ(path.Calls()[1].args,
              (std::vector<double> { double(float(double(0.1f) + 0.1)),
                                     double(float(double(0.2f) + 0.1)) }));
}

TEST(TpgCommandPath, CommandsWhoseValuesAreMissingAreSkipped)
{
    // Only a path broken in memory gets here; the file reader refuses one.
    TpgCommandPath broken;
    const double values[] = { 1, 2, 3, 4 };
    broken.SetValues(values, 4);
    // With four values, a line needs two from its index on: index 3 leaves one and index -1 lies
    // before the first, so both drop out. Index 2 takes values 2 and 3, the point (3, 4), which
    // shows that replay goes on after a skipped command.
    const TpgCommandPath::Command commands[] = {
        { TpgCommandPath::MoveTo, 0 },
        { TpgCommandPath::LineTo, 3 },
        { TpgCommandPath::LineTo, -1 },
        { TpgCommandPath::LineTo, 2 },
    };
    broken.SetCommands(commands, 4);
    // The path reports itself as broken, yet Replay still has to cope with it and draw what can be
    // drawn.
    EXPECT_FALSE(broken.IsConsistent());
    TpgRecordingPath path;
    broken.Replay(path);
    EXPECT_EQ(Trace(path), "M(1 2) L(3 4)");
}

namespace {

// Line commands to (i, -i) for i = 1 .. count after a move to (0, 0): 2 × count + 2 values.
TpgCommandPath LongOutline(int count)
{
    TpgCommandPath path;
    const double origin[] = { 0, 0 };
    // The command is added before its values, so its value index is the number of values already
    // there. The move starts at 0 and line i at 2 · i.
    path.AddCommand(TpgCommandPath::MoveTo);
    path.AddValues(origin, 2);
    for (int i = 1; i <= count; ++i) {
        const double point[] = { double(i), double(-i) };
        path.AddCommand(TpgCommandPath::LineTo);
        path.AddValues(point, 2);
    }
    return path;
}

// Each line of the long outline arrives at its own point.
::testing::AssertionResult ReplaysLongOutline(const TpgCommandPath &outline, int count)
{
    TpgRecordingPath path;
    outline.Replay(path);
    // One call more than there are lines, for the opening move. The size is checked first because
    // the loop below indexes the calls without a check.
    if (path.Calls().size() != size_t(count) + 1)
        return ::testing::AssertionFailure() << path.Calls().size() << " calls";
    for (int i = 1; i <= count; ++i) {
        const std::vector<double> expected { double(i), double(-i) };
        if (path.Calls()[size_t(i)].args != expected)
            return ::testing::AssertionFailure()
                << "line " << i << " went to " << path.Calls()[size_t(i)].args[0];
    }
    return ::testing::AssertionSuccess();
}

// Must stay above 32767, or the indices fit in 16 bits and the tests below prove nothing. The
// coordinates up to 40000 are whole numbers that single precision holds exactly, so the exact
// comparison works.
constexpr int LongCount = 40000; // 80,002 values

} // namespace

// Covers the path in memory, without the file: the last line's index must be 80,000, not the
// 14,464 that 16 bits would leave of it.
TEST(TpgCommandPath, OutlinesPastSixteenBitIndicesReplayWhole)
{
    const TpgCommandPath outline = LongOutline(LongCount);
    // Guards the test's own premise, that the outline is long enough to pass the 16-bit range.
    ASSERT_GT(outline.ValueCount(), 65536);
    EXPECT_EQ(outline.Commands().back().valueIndex, 2 * LongCount);
    EXPECT_TRUE(ReplaysLongOutline(outline, LongCount));
}

class TpgPathPropFile : public ::testing::Test
{
protected:
    // The scene's classes have to be registered before a scene can create or load a shape; once
    // for the suite is enough.
    static void SetUpTestSuite() { RegisterModelClasses(); }

    // Saves a path shape holding the command path and loads it into a new scene; the
    // loaded command path, or the load's error text.
    static std::unique_ptr<TpgCommandPath> RoundTrip(const TpgCommandPath &path,
                                                     std::string *error = nullptr)
    {
        TpgStoredContainer scene;
        TpgElement *shape = scene.CreateElement(TpgPathShape::StaticClass);
        // The shape gets its own copy of the path, so the caller's path stays usable for the
        // comparison afterwards.
        static_cast<TpgPathShape *>(shape)->Path()->SetPath(shape,
                                                            std::make_unique<TpgCommandPath>(path));
        const QByteArray bytes = test::SaveBytes(scene);

        TpgStoredContainer loaded;
        const std::string text = test::LoadBytes(loaded, bytes);
        // Filled on success too, with an empty text, so a caller can tell a failed load from a
        // shape that came back without a path.
        if (error)
            *error = text;
        // The shape is looked up by the id it had in the saved scene, which the file keeps.
        if (!text.empty() || loaded.FindElement(shape->Id()) == nullptr)
            return nullptr;
        auto *copy = static_cast<TpgPathShape *>(loaded.FindElement(shape->Id()));
        const TpgCommandPath *held = copy->Path()->GetPath();
        // Returns a copy because the held path belongs to the loaded scene, which is destroyed at
        // the end of this function.
        return held ? std::make_unique<TpgCommandPath>(*held) : nullptr;
    }
};

// Saving and loading must give back equal commands and values; the replay then shows that the
// loaded indices also lead to the right points.
TEST_F(TpgPathPropFile, LongOutlinesKeepTheirIndices)
{
    const TpgCommandPath outline = LongOutline(LongCount);
    const std::unique_ptr<TpgCommandPath> loaded = RoundTrip(outline);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(*loaded == outline);
    EXPECT_TRUE(ReplaysLongOutline(*loaded, LongCount));
}

TEST_F(TpgPathPropFile, IndicesAnEarlierVersionWrappedAreRestored)
{
    // The same outline as an earlier version stored it: every index modulo 65,536.
    const TpgCommandPath outline = LongOutline(LongCount);
    std::vector<TpgCommandPath::Command> wrapped = outline.Commands();
    for (TpgCommandPath::Command &command : wrapped)
        command.valueIndex %= 65536;
    TpgCommandPath old;
    // The values are taken over whole; only the indices differ from the outline that the load must
    // restore.
    old.SetValues(outline.Values().data(), outline.ValueCount());
    old.SetCommands(wrapped.data(), int32_t(wrapped.size()));

    const std::unique_ptr<TpgCommandPath> loaded = RoundTrip(old);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(*loaded == outline);
}

// Each row saves one command over four values and expects the load to fail. A line at index 3
// would need values 3 and 4, of which the last does not exist. The close is refused for its index
// although it takes no coordinates.
TEST_F(TpgPathPropFile, IndicesOutsideTheValuesAreRefused)
{
    const double values[] = { 1, 2, 3, 4 };
    struct Case
    {
        const char *name;
        TpgCommandPath::Command command;
    };
    const Case cases[] = {
        { "past the values", { TpgCommandPath::LineTo, 3 } },
        { "negative", { TpgCommandPath::LineTo, -1 } },
        // Cut to 16 bits this would read as 2, inside the values.
        { "negative, in range as 16 bits", { TpgCommandPath::LineTo, -65534 } },
        { "a close just past the values", { TpgCommandPath::ClosePath, 5 } },
    };
    for (const Case &c : cases) {
        TpgCommandPath path;
        path.SetValues(values, 4);
        path.SetCommands(&c.command, 1);
        std::string error;
        EXPECT_FALSE(RoundTrip(path, &error)) << c.name;
        // The load gives the same general error for each kind of bad index, so the row's name is
        // needed to tell which one failed.
        EXPECT_EQ(error, "Could not read file") << c.name;
    }
}
