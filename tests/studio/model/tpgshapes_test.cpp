// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The outlines of the shape classes and the text elements' drawing values.
#include "tests/studio/model/pathtrace.h"

#include "studio/model/core/tpgcoreids.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgrefprop.h"
#include "studio/model/core/tpgstoredcontainer.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgpathprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgcircle.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpgline.h"
#include "studio/model/scene/tpgpathshape.h"
#include "studio/model/scene/tpgpolygon.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgtext.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

using namespace studio;
using studio::test::PathFromData;
using studio::test::Trace;

namespace {

// Each test runs on its own fixture object and so on its own scene. Elements come back as plain
// pointers, which the tests never delete.
class Shapes : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }

    // The cast is unchecked, so T needs a StaticClass of its own: one inherited from a base would
    // create the base and hand it out as a T.
    template<class T> T *Create() { return static_cast<T *>(scene.CreateElement(T::StaticClass)); }

    // A fresh path for each call keeps earlier outlines out of the trace. An error from BuildPath
    // is not caught here; tests that expect one go through Failure.
    static std::string Outline(TpgPaintable *shape)
    {
        TpgRecordingPath path;
        shape->BuildPath(path, TpgResolution {});
        return Trace(path);
    }

    // The error text BuildPath raises, empty when it raises none.
    static std::string Failure(TpgPaintable *shape)
    {
        TpgRecordingPath path;
        try {
            shape->BuildPath(path, TpgResolution {});
        } catch (const TpgError &error) {
            return error.what();
        }
        return {};
    }

    // Appends to the list instead of replacing it, so the shape should have no points yet. The
    // numbers are x and y in turn, and an odd count is passed on as it is.
    static void SetPoints(TpgPolyLine *shape, std::initializer_list<double> points)
    {
        for (double value : points)
            shape->Points()->Add(shape, value);
    }

    TpgStoredContainer scene;
};

} // namespace

TEST_F(Shapes, PointCountRules)
{
    struct Case
    {
        const char *name;
        // The array behind this list lives as long as cases, which is brace-initialised in place.
        // A Case copied out of the test would point at a dead array.
        std::initializer_list<double> points;
        const char *polyline;
        // Differs from the polyline only by the closing Z, which needs two whole points: {0, 0,
        // 10} holds one point and a spare 10, so both shapes stop at M(0 0).
        const char *polygon;
    };
    // clang-format off
    const Case cases[] = {
        {"an odd last number is ignored", {0, 0, 10, 0, 10, 10, 5},
         "M(0 0) L(10 0) L(10 10)", "M(0 0) L(10 0) L(10 10) Z"},
        {"two points", {0, 0, 10, 10}, "M(0 0) L(10 10)", "M(0 0) L(10 10) Z"},
        {"one point and a half: no close", {0, 0, 10}, "M(0 0)", "M(0 0)"},
        {"one point", {3, 4}, "M(3 4)", "M(3 4)"},
        {"one number", {3}, "", ""},
    };
    // clang-format on
    for (const Case &c : cases) {
        auto *polyline = Create<TpgPolyLine>();
        SetPoints(polyline, c.points);
        EXPECT_EQ(Outline(polyline), c.polyline) << c.name;
        auto *polygon = Create<TpgPolygon>();
        SetPoints(polygon, c.points);
        EXPECT_EQ(Outline(polygon), c.polygon) << c.name;
    }
}

TEST_F(Shapes, OnlyOwnPointsDraw)
{
    auto *source = Create<TpgPolygon>();
    SetPoints(source, { 0, 0, 10, 0, 10, 10 });
    auto *clone = Create<TpgPolygon>();
    static_cast<TpgRefProp *>(clone->GetProp(TpgPropId::Clone))->SetTarget(clone, source);
    // Shows that the lookup does reach the source's three points through the clone reference. The
    // empty outline below therefore means that BuildPath passes over a list the shape does not
    // own.
    ASSERT_EQ(clone->Points()->Values().size(), 6u); // the source's, looked up
    EXPECT_EQ(Outline(clone), "");

    EXPECT_EQ(Outline(Create<TpgPolyLine>()), "");
}

TEST_F(Shapes, FiguresFromTheirLengths)
{
    auto *rectangle = Create<TpgRectangle>();
    rectangle->X()->SetValue(rectangle, 1);
    rectangle->Y()->SetValue(rectangle, 2);
    rectangle->Width()->SetValue(rectangle, 10);
    rectangle->Height()->SetValue(rectangle, 4);
    // Corners run from the top left: the right edge is 1 + 10 = 11, the bottom edge 2 + 4 = 6.
    EXPECT_EQ(Outline(rectangle), "M(1 2) L(11 2) L(11 6) L(1 6) Z");

    auto *ellipse = Create<TpgEllipse>();
    ellipse->Cx()->SetValue(ellipse, 5);
    ellipse->Cy()->SetValue(ellipse, 6);
    ellipse->Rx()->SetValue(ellipse, 2);
    ellipse->Ry()->SetValue(ellipse, 1);
    // The expected curve comes from the same recording class, so the test fixes centre and radii
    // without spelling out how an ellipse is traced.
    TpgRecordingPath expected;
    expected.AddEllipse(5, 6, 2, 1);
    EXPECT_EQ(Outline(ellipse), Trace(expected));

    auto *circle = Create<TpgCircle>();
    circle->Cx()->SetValue(circle, 5);
    circle->Cy()->SetValue(circle, 6);
    circle->R()->SetValue(circle, 3);
    TpgRecordingPath round;
    round.AddEllipse(5, 6, 3, 3);
    EXPECT_EQ(Outline(circle), Trace(round));

    auto *line = Create<TpgLine>();
    line->X1()->SetValue(line, 1);
    line->Y1()->SetValue(line, 2);
    line->X2()->SetValue(line, 3);
    line->Y2()->SetValue(line, 4);
    EXPECT_EQ(Outline(line), "M(1 2) L(3 4)");

    // Unset lengths are 0: an empty rectangle, a point-sized ellipse.
    EXPECT_EQ(Outline(Create<TpgRectangle>()), "");
    // Unlike the rectangle, a line of no length is still traced as a move and a line.
    EXPECT_EQ(Outline(Create<TpgLine>()), "M(0 0) L(0 0)");
}

TEST_F(Shapes, LengthsAreResolvedWithTheirUnits)
{
    // Two inches at 90 dots per inch, in both directions.
    auto *circle = Create<TpgCircle>();
    circle->R()->SetValue(circle, 2);
    // SetUnit changes what the stored number means and does not convert it: the 2 becomes two
    // inches, 2 * 90 = 180.
    circle->R()->SetUnit(circle, luIn);
    TpgRecordingPath round;
    round.AddEllipse(0, 0, 180, 180);
    EXPECT_EQ(Outline(circle), Trace(round));

    auto *line = Create<TpgLine>();
    line->X2()->SetValue(line, 1);
    line->X2()->SetUnit(line, luPt);
    line->Y2()->SetValue(line, 1);
    line->Y2()->SetUnit(line, luPc);
    // A point is 1/72 inch, so 90 / 72 = 1.25 dots; a pica is 12 points, 12 * 1.25 = 15. X1 and Y1
    // are unset and count as 0.
    EXPECT_EQ(Outline(line), "M(0 0) L(1.25 15)");
}

TEST_F(Shapes, NegativeRadiiAreIllegal)
{
    auto *rectangle = Create<TpgRectangle>();
    rectangle->Width()->SetValue(rectangle, 10);
    rectangle->Height()->SetValue(rectangle, 4);
    // One bad radius is enough: the rectangle has no other radius set, and the ellipse below has a
    // valid Rx beside its negative Ry.
    rectangle->Ry()->SetValue(rectangle, -1);
    auto *circle = Create<TpgCircle>();
    circle->R()->SetValue(circle, -1);
    auto *ellipse = Create<TpgEllipse>();
    ellipse->Rx()->SetValue(ellipse, 3);
    ellipse->Ry()->SetValue(ellipse, -0.5);
    for (TpgPaintable *shape :
         { static_cast<TpgPaintable *>(rectangle), static_cast<TpgPaintable *>(circle),
           static_cast<TpgPaintable *>(ellipse) })
        EXPECT_EQ(Failure(shape), "Illegal property value") << shape->Class().name;

    // A rectangle without width has no corners to round.
    rectangle->Width()->SetValue(rectangle, 0);
    // Ry is still -1 here, so a width of 0 wins over the radius check.
    EXPECT_EQ(Failure(rectangle), "");
}

TEST_F(Shapes, PathShapesReplayTheirCommandPath)
{
    auto *shape = Create<TpgPathShape>();
    TpgRecordingPath empty;
    shape->BuildPath(empty, TpgResolution {});
    // Without a path the target is left untouched, down to not being cleared, so the test examines
    // the recording itself and not just its trace.
    EXPECT_EQ(empty.ClearCount(), 0);
    EXPECT_TRUE(empty.Calls().empty());

    shape->Path()->SetPath(shape,
                           std::make_unique<TpgCommandPath>(PathFromData("M 1 1 h 4 v 4 z")));
    // h and v are relative: from (1, 1), 4 to the right gives x = 5 and 4 down gives y = 5. The
    // trace holds absolute points.
    EXPECT_EQ(Outline(shape), "M(1 1) L(5 1) L(5 5) Z");
}

TEST_F(Shapes, TextPositionAndContent)
{
    auto *text = Create<TpgText>();
    EXPECT_TRUE(text->MayHaveChildren());
    EXPECT_FALSE(Create<TpgTextSpan>()->MayHaveChildren());

    // No X or Y: drawn at the origin.
    EXPECT_EQ(text->DrawPosition(), (TpgPoint { 0, 0 }));

    // The first items count, as plain numbers.
    text->X()->Add(text, luCm, 5);
    text->X()->Add(text, luNone, 7);
    text->Y()->Add(text, luIn, 3);
    EXPECT_EQ(text->DrawPosition(), (TpgPoint { 5, 3 }));

    // The literal is split because a hex escape takes in every hex digit that follows it: with the
    // e directly behind, \x9F would be read as \x9Fe.
    text->Text()->SetValue(text,
                           "Gr\xC3\xBC\xC3\x9F"
                           "e");
    // The value is held as UTF-8 bytes: C3 BC decodes to ü and C3 9F to ß.
    EXPECT_EQ(text->DisplayText(), QStringLiteral(u"Grüße"));
    // Text has no outline: the renderer draws it.
    EXPECT_EQ(Outline(text), "");
}
