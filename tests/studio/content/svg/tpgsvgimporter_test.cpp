// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// SVG drawings read into the scene: elements and values, units, styles and inheritance, what
// is left out, and files that must be refused without touching the scene.
#include "studio/content/svg/tpgsvgimporter.h"

#include "tests/studio/model/pathtrace.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgfloatprop.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/geometry/tpgviewboxtransform.h"
#include "studio/model/props/tpgfillruleprop.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpglengthlistprop.h"
#include "studio/model/props/tpglengthprop.h"
#include "studio/model/props/tpgmeetorsliceprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgpathprop.h"
#include "studio/model/props/tpgpreserveaspectprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgviewboxprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgcircle.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpggroup.h"
#include "studio/model/scene/tpgline.h"
#include "studio/model/scene/tpgpathshape.h"
#include "studio/model/scene/tpgpolygon.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/model/scene/tpgviewport.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <cmath>
#include <string>
#include <vector>

using namespace studio;
using studio::test::PathFromData;
using studio::test::Trace;

namespace {

// Feeds SVG text to TpgSvgImporter and checks the elements, values and messages that result.
// Import hands the text over in a buffer, filling the fixture's scene and its list of messages;
// the tests then pick elements by their index under a parent and compare outlines and matrices as
// text. The scene and the messages live as long as one test, so loops over several cases clear the
// scene before each import, and the messages too where they are checked. Refused files go through
// ExpectRefusedUntouched, which relies on the importer raising a TpgError.
class SvgImport : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }

    // Imports the text, with "<svg xmlns=...>" around it unless it starts with that root.
    void Import(const std::string &svg, bool wrap = true)
    {
        QByteArray bytes = QByteArray::fromStdString(svg);
        // The comparison covers the ten characters of "<svg xmlns". An inner "<svg x='5'" does not
        // match and is wrapped like any other element, which is how nested view ports are tested.
        if (wrap && svg.compare(0, 10, "<svg xmlns") != 0)
            bytes = "<svg xmlns='http://www.w3.org/2000/svg'>" + bytes + "</svg>";
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TpgSvgImporter importer;
        // Messages are appended to those of earlier imports, so a test that looks for a new one
        // has to clear the list first.
        importer.OnMessage = [this](const std::string &message) { messages.push_back(message); };
        importer.Import(buffer, scene);
    }

    // The error text the import raises, empty when it raises none.
    std::string Failure(const std::string &svg)
    {
        try {
            // No wrapping here, so that broken or foreign files reach the importer exactly as
            // written.
            Import(svg, false);
        } catch (const TpgError &error) {
            // Only a TpgError becomes text; any other exception leaves this method and fails the
            // test.
            return error.what();
        }
        return {};
    }

    // Imports the file into a scene that already holds a rectangle and checks that it is
    // refused with the error of an unreadable file and leaves the scene exactly as it was.
    void ExpectRefusedUntouched(const std::string &svg)
    {
        scene.Clear();
        // The pointer is kept across the failed import, so the checks below look at the same view
        // port that was there before.
        TpgViewPort *root = scene.RootViewPort();
        TpgElement::CreateWithParent(TpgRectangle::StaticClass, root);
        const int32_t count = int32_t(scene.Elements().Count());
        EXPECT_EQ(Failure(svg), "Could not read file") << svg.substr(0, 80);
        EXPECT_EQ(int32_t(scene.Elements().Count()), count) << svg.substr(0, 80);
        EXPECT_EQ(root->ChildCount(), 1);
        // A successful import gives the root a black fill, so a fill of none shows that the root's
        // initial values were not set before the file was refused.
        EXPECT_EQ(root->GetFill()->GetKind(), pkNone);
        // Files that state a width on their root element would show here if that width had been
        // written before the error was found.
        EXPECT_EQ(root->GetWidth()->GetValue(), 0);
    }

    TpgElement *Child(int index, TpgElement *parent = nullptr)
    {
        if (!parent)
            parent = scene.RootViewPort();
        // An index past the last child gives null, so a test can report a missing element instead
        // of reading beyond the list.
        return index < parent->ChildCount() ? parent->GetChild(index) : nullptr;
    }

    template<class T> T *ChildAs(int index, TpgElement *parent = nullptr)
    {
        TpgElement *child = Child(index, parent);
        EXPECT_TRUE(child && &child->Class() == &T::StaticClass);
        // The check is repeated because EXPECT_TRUE does not stop the test. The class has to be
        // exactly T, not one derived from it; otherwise the result is null and the caller's ASSERT
        // ends the test.
        return child && &child->Class() == &T::StaticClass ? static_cast<T *>(child) : nullptr;
    }

    static std::string Outline(TpgPaintable *shape)
    {
        TpgRecordingPath path;
        // The default resolution is enough here because the shapes traced by these tests use plain
        // numbers without units.
        shape->BuildPath(path, TpgResolution {});
        return Trace(path);
    }

    static std::string Matrix(TpgGraphic *graphic)
    {
        const auto *transform
            = dynamic_cast<const TpgAffineTransform *>(graphic->GetTransform()->GetTransform());
        // A graphic without a transform and one with a transform that is not affine both give
        // "none".
        if (!transform)
            return "none";
        std::string text;
        for (double value : transform->Matrix()) {
            // Three decimals hide the noise of sines and cosines: the cosine of 90 degrees comes
            // out near 6e-17 and is written as 0.
            const double rounded = std::round(value * 1000.0) / 1000.0;
            char number[32];
            // Negative zero equals 0.0, so the condition replaces it and the text never reads
            // "-0".
            std::snprintf(number, sizeof number, "%g", rounded == 0.0 ? 0.0 : rounded);
            text += (text.empty() ? "" : " ") + std::string(number);
        }
        return text;
    }

    static bool Mentions(const std::vector<std::string> &messages, const std::string &part)
    {
        for (const std::string &message : messages)
            if (message.find(part) != std::string::npos)
                return true;
        return false;
    }

    TpgScene scene;
    std::vector<std::string> messages;
};

} // namespace

TEST_F(SvgImport, BasicShapesKeepTheirGeometry)
{
    // An empty outline means that only the class is compared. In the last polygon the pair "10,x"
    // is unreadable: the two points before it stay, while the valid "5,5" after it is dropped as
    // well.
    struct Case
    {
        const char *svg;
        const TpgElementClass *elementClass;
        const char *outline;
    };
    // clang-format off
    const Case cases[] = {
        {"<rect x='1' y='2' width='10' height='5'/>", &TpgRectangle::StaticClass,
         "M(1 2) L(11 2) L(11 7) L(1 7) Z"},
        {"<circle cx='5' cy='6' r='2'/>", &TpgCircle::StaticClass, ""},
        {"<ellipse cx='5' cy='6' rx='3' ry='2'/>", &TpgEllipse::StaticClass, ""},
        {"<line x1='1' y1='2' x2='3' y2='4'/>", &TpgLine::StaticClass, "M(1 2) L(3 4)"},
        {"<polyline points='0,0 10,0 10 10'/>", &TpgPolyLine::StaticClass,
         "M(0 0) L(10 0) L(10 10)"},
        {"<polygon points='0,0 10,0,10,10'/>", &TpgPolygon::StaticClass,
         "M(0 0) L(10 0) L(10 10) Z"},
        {"<polygon points='0,0 10,0 10,x 5,5'/>", &TpgPolygon::StaticClass,
         "M(0 0) L(10 0) Z"},
    };
    // clang-format on
    for (const Case &c : cases) {
        scene.Clear();
        Import(c.svg);
        TpgElement *child = Child(0);
        ASSERT_NE(child, nullptr) << c.svg;
        EXPECT_EQ(&child->Class(), c.elementClass) << c.svg;
        // Circles and ellipses have no outline in the table; their values are checked through
        // their properties below.
        if (*c.outline) {
            EXPECT_EQ(Outline(static_cast<TpgPaintable *>(child)), c.outline) << c.svg;
        }
    }

    scene.Clear();
    Import("<circle cx='5' cy='6' r='2'/><ellipse cx='1' cy='2' rx='3' ry='4'/>");
    auto *circle = ChildAs<TpgCircle>(0);
    auto *ellipse = ChildAs<TpgEllipse>(1);
    ASSERT_TRUE(circle && ellipse);
    EXPECT_EQ(circle->Cx()->GetValue(), 5);
    EXPECT_EQ(circle->Cy()->GetValue(), 6);
    EXPECT_EQ(circle->R()->GetValue(), 2);
    EXPECT_EQ(ellipse->Rx()->GetValue(), 3);
    EXPECT_EQ(ellipse->Ry()->GetValue(), 4);
}

TEST_F(SvgImport, OneCornerRadiusStandsForBoth)
{
    Import("<rect width='10' height='10' rx='2'/><rect width='10' height='10' ry='3'/>"
           "<rect width='10' height='10' rx='1' ry='4'/>");
    // A radius that is given alone fills in for the missing one: rx 2 gives 2 and 2, ry 3 gives 3
    // and 3. With both given, 1 and 4 stay as they are.
    const double expected[][2] = { { 2, 2 }, { 3, 3 }, { 1, 4 } };
    for (int i = 0; i < 3; ++i) {
        auto *rect = ChildAs<TpgRectangle>(i);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->Rx()->GetValue(), expected[i][0]) << i;
        EXPECT_EQ(rect->Ry()->GetValue(), expected[i][1]) << i;
    }
}

TEST_F(SvgImport, PathDataBecomesCommands)
{
    // Numbers may touch where the next one can only be new: "1.5.5" is 1.5 and 0.5, as a number
    // has one decimal point. Arc flags are single digits, so "115 5" reads as flag 1, flag 1, x 5
    // and y 5.
    struct Case
    {
        const char *d;
        const char *commands; // as PathFromData reads them
        // True where the data contains an error. In "A1 1 0 2 0 5 5" the flag 2 is neither 0 nor
        // 1, so the arc is dropped and the move before it stays.
        bool reported;
    };
    // clang-format off
    const Case cases[] = {
        {"M10 20 L30 40 Z", "M 10 20 L 30 40 Z", false},
        {"m10 20 l5 5 h3 v-2 H1 V2 z", "m 10 20 l 5 5 h 3 v -2 H 1 V 2 Z", false},
        // more pairs after a move are lines of the same kind
        {"M0 0 10 0 10 10", "M 0 0 L 10 0 L 10 10", false},
        {"m1 1 2 2", "m 1 1 l 2 2", false},
        // numbers running into each other
        {"M1.5.5L-1-2", "M 1.5 0.5 L -1 -2", false},
        {"M0,0C1,2,3,4,5,6S7,8,9,10c1 1 1 1 1 1s2 2 2 2",
         "M 0 0 C 1 2 3 4 5 6 S 7 8 9 10 c 1 1 1 1 1 1 s 2 2 2 2", false},
        {"M0 0Q1 2 3 4T5 6q1 1 2 2t3 3", "M 0 0 Q 1 2 3 4 T 5 6 q 1 1 2 2 t 3 3", false},
        // arcs, with flags written together
        {"M0 0A5 5 30 1 0 10 10a5,5,0,0,1,5,5", "M 0 0 A 5 5 30 1 0 10 10 a 5 5 0 0 1 5 5", false},
        {"M0 0a1 1 0 115 5", "M 0 0 a 1 1 0 1 1 5 5", false},
        {"M0 0 1e2 2E-1", "M 0 0 L 100 0.2", false},
        // an error keeps what came before it
        {"M0 0 L10 10 L20", "M 0 0 L 10 10", true},
        {"M0 0 L10 10 X 5 5", "M 0 0 L 10 10", true},
        {"M0 0 A1 1 0 2 0 5 5", "M 0 0", true},
        {"L10 10", "", true},
    };
    // clang-format on
    for (const Case &c : cases) {
        scene.Clear();
        // Without this, a report from an earlier case would count for the next one, which may
        // expect none.
        messages.clear();
        Import(std::string("<path d='") + c.d + "'/>");
        auto *shape = ChildAs<TpgPathShape>(0);
        ASSERT_NE(shape, nullptr) << c.d;
        // Even data that fails at its first command, such as "L10 10", leaves an empty path and
        // not a null one.
        ASSERT_NE(shape->Path()->GetPath(), nullptr) << c.d;
        EXPECT_TRUE(*shape->Path()->GetPath() == PathFromData(c.commands)) << c.d;
        EXPECT_TRUE(shape->Path()->GetPath()->IsConsistent()) << c.d;
        // Checked in both directions: an error has to be reported, and readable data must not
        // cause a report.
        EXPECT_EQ(Mentions(messages, "d of <path>"), c.reported) << c.d;
    }
}

TEST_F(SvgImport, TransformLists)
{
    // The six numbers are a b c d e f, with x' = ax + cy + e and y' = bx + dy + f. For "rotate(90
    // 10 0)" that is x' = -y + 10 and y' = x - 10, which leaves the centre (10, 0) where it is.
    struct Case
    {
        const char *transform;
        // The order of a list shows in the offset: with the scale first in the text, the
        // translation by 10 is doubled to 20. A skew by 90 degrees has no finite tangent, so it
        // gives "none".
        const char *matrix;
    };
    // clang-format off
    const Case cases[] = {
        {"matrix(1 2 3 4 5 6)", "1 2 3 4 5 6"},
        {"translate(10)", "1 0 0 1 10 0"},
        {"translate(10, 20)", "1 0 0 1 10 20"},
        {"scale(2)", "2 0 0 2 0 0"},
        {"scale(2 3)", "2 0 0 3 0 0"},
        {"rotate(90)", "0 1 -1 0 0 0"},
        // about a centre: translate(10 0) rotate(90) translate(-10 0)
        {"rotate(90 10 0)", "0 1 -1 0 10 -10"},
        {"skewX(45)", "1 0 1 1 0 0"},
        {"skewY(45)", "1 1 0 1 0 0"},
        // applied right to left: scale first, then translate
        {"translate(10,0) scale(2)", "2 0 0 2 10 0"},
        {"scale(2),translate(10,0)", "2 0 0 2 20 0"},
        // anything unreadable leaves no transform at all
        {"translate(10) bogus(1)", "none"},
        {"scale(1 2 3)", "none"},
        {"skewX(90)", "none"},
        {"rotate(", "none"},
    };
    // clang-format on
    for (const Case &c : cases) {
        scene.Clear();
        Import(std::string("<rect transform='") + c.transform + "'/>");
        auto *rect = ChildAs<TpgRectangle>(0);
        ASSERT_NE(rect, nullptr) << c.transform;
        EXPECT_EQ(Matrix(rect), c.matrix) << c.transform;
    }
}

TEST_F(SvgImport, PaintsAndColourForms)
{
    // Colours are 0xAARRGGBB and come out opaque. "#f80" doubles its digits to FF 88 00, 50% of
    // 255 is 127.5 and rounds up to 0x80, and 300 and -5 are held to 255 and 0.
    struct Case
    {
        const char *fill;
        uint8_t kind;
        uint32_t color;
    };
    // clang-format off
    const Case cases[] = {
        {"#f80", pkColor, 0xFFFF8800},
        {"#12AbEf", pkColor, 0xFF12ABEF},
        {"rgb(1, 2, 3)", pkColor, 0xFF010203},
        {"rgb(100%, 0%, 50%)", pkColor, 0xFFFF0080},
        {"RGB(300,-5,0)", pkColor, 0xFFFF0000},
        {"red", pkColor, 0xFFFF0000},
        {" Navy ", pkColor, 0xFF000080},
        {"none", pkNone, 0},
    };
    // clang-format on
    for (const Case &c : cases) {
        scene.Clear();
        Import(std::string("<rect fill='") + c.fill + "'/>");
        auto *rect = ChildAs<TpgRectangle>(0);
        ASSERT_NE(rect, nullptr) << c.fill;
        ASSERT_TRUE(rect->GetFill() != nullptr);
        EXPECT_EQ(rect->GetFill()->GetKind(), c.kind) << c.fill;
        // The colour in the table means nothing for a paint of kind none, so it is compared only
        // for real colours.
        if (c.kind == pkColor) {
            EXPECT_EQ(rect->GetFill()->GetColor(), c.color) << c.fill;
        }
    }

    // What is no colour is reported and leaves the inherited paint (the initial black).
    for (const char *bad : { "#12", "#ggg", "rgb(1,2)", "notacolour", "url(#gradient)" }) {
        scene.Clear();
        // Cleared for each value, so that every one of them has to cause a message of its own.
        messages.clear();
        Import(std::string("<rect fill='") + bad + "'/>");
        auto *rect = ChildAs<TpgRectangle>(0);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->GetFill()->GetColor(), 0xFF000000u) << bad;
        EXPECT_FALSE(messages.empty()) << bad;
    }
}

TEST_F(SvgImport, PresentationValues)
{
    // The dash list mixes commas and spaces as separators, and its last entry has a unit while the
    // others have none, so each entry has to keep its own unit.
    Import("<rect fill-opacity='0.5' stroke='blue' stroke-opacity='2' opacity='0.25'"
           " fill-rule='evenodd' stroke-width='3mm' stroke-dasharray='5, 2 1em'"
           " stroke-dashoffset='4' stroke-miterlimit='8'/>");
    auto *rect = ChildAs<TpgRectangle>(0);
    ASSERT_NE(rect, nullptr);
    EXPECT_DOUBLE_EQ(rect->GetFillOpacity()->GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(rect->GetStrokeOpacity()->GetValue(), 1.0); // clamped
    EXPECT_DOUBLE_EQ(rect->GetOpacity()->GetValue(), 0.25);
    EXPECT_EQ(rect->GetFillRule()->GetValue(), frEvenOdd);
    EXPECT_EQ(rect->GetStroke()->GetColor(), 0xFF0000FFu);
    // The number and its unit are kept as written: 3 with millimetres, not converted to pixels.
    EXPECT_EQ(rect->GetStrokeWidth()->GetValue(), 3);
    EXPECT_EQ(rect->GetStrokeWidth()->GetUnit(), luMm);
    const std::vector<TpgLengthItem> dashes = { { 5, luNone }, { 2, luNone }, { 1, luEm } };
    EXPECT_EQ(rect->GetStrokeDashArray()->Items(), dashes);
    EXPECT_EQ(rect->GetStrokeDashOffset()->GetValue(), 4);
    EXPECT_EQ(rect->GetStrokeMiterLimit()->GetValue(), 8);
}

TEST_F(SvgImport, LengthUnits)
{
    // A pixel is the plain user unit, so "12px" and "12" give the same result. In "2em" the e
    // belongs to the unit, while in "-1e1" it starts an exponent, giving -10.
    struct Case
    {
        const char *width;
        double value;
        uint8_t unit;
    };
    // clang-format off
    const Case cases[] = {
        {"12", 12, luNone}, {"12px", 12, luNone}, {"50%", 50, luPercent}, {"2em", 2, luEm},
        {"2ex", 2, luEx}, {"1.5cm", 1.5, luCm}, {"3mm", 3, luMm}, {"1in", 1, luIn},
        {"10pt", 10, luPt}, {"2pc", 2, luPc}, {" 7 ", 7, luNone}, {"-1e1", -10, luNone},
    };
    // clang-format on
    for (const Case &c : cases) {
        scene.Clear();
        Import(std::string("<rect width='") + c.width + "'/>");
        auto *rect = ChildAs<TpgRectangle>(0);
        ASSERT_NE(rect, nullptr) << c.width;
        EXPECT_EQ(rect->Width()->GetValue(), c.value) << c.width;
        EXPECT_EQ(rect->Width()->GetUnit(), c.unit) << c.width;
    }

    // Unreadable lengths are reported and never reach the model.
    for (const char *bad : { "12furlongs", "abc", "nan", "inf", "" }) {
        scene.Clear();
        messages.clear();
        Import(std::string("<rect width='") + bad + "'/>");
        auto *rect = ChildAs<TpgRectangle>(0);
        ASSERT_NE(rect, nullptr);
        // 0 is the width of a rectangle that was given none, so the bad value was left out and the
        // element itself kept.
        EXPECT_EQ(rect->Width()->GetValue(), 0) << bad;
        EXPECT_TRUE(Mentions(messages, "width of <rect>")) << bad;
    }
}

TEST_F(SvgImport, StyleDeclarationsOverridePresentationAttributes)
{
    // The style replaces the red fill with blue but does not mention the stroke, which stays red.
    // "!important" is taken off before the number is read, and the pieces without a colon or a
    // name do not spoil the others.
    Import("<rect fill='red' stroke='red' style='fill: #00f ; stroke-width:2 !important;"
           "bogus; :x;'/>");
    auto *rect = ChildAs<TpgRectangle>(0);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetFill()->GetColor(), 0xFF0000FFu);
    EXPECT_EQ(rect->GetStroke()->GetColor(), 0xFFFF0000u);
    EXPECT_EQ(rect->GetStrokeWidth()->GetValue(), 2);
}

TEST_F(SvgImport, ValuesAreSetWhereDeclaredAndInherited)
{
    // The innermost rectangle has no attributes at all and sits two groups below the values, so
    // what it reports has to be looked up through a group that holds none either.
    Import("<g fill='green' stroke-width='4' font-size='20'><g><rect/></g>"
           "<circle fill='yellow'/></g><rect/>");
    auto *outer = ChildAs<TpgGroup>(0);
    ASSERT_NE(outer, nullptr);
    auto *inner = ChildAs<TpgGroup>(0, outer);
    ASSERT_NE(inner, nullptr);
    auto *deep = ChildAs<TpgRectangle>(0, inner);
    auto *circle = ChildAs<TpgCircle>(1, outer);
    auto *outside = ChildAs<TpgRectangle>(1);
    ASSERT_TRUE(deep && circle && outside);

    EXPECT_EQ(deep->GetFill()->GetColor(), 0xFF008000u);
    EXPECT_EQ(deep->GetStrokeWidth()->GetValue(), 4);
    EXPECT_EQ(deep->GetFontSize()->GetValue(), 20);
    EXPECT_EQ(circle->GetFill()->GetColor(), 0xFFFFFF00u);
    // Not copied down: the group holds the value, the shapes look it up.
    outer->GetFill()->SetColor(outer, 0xFF123456u);
    // Changing the group after the import is what tells lookup from copying: a copied width would
    // still read 4 in the rectangle instead of 7.
    outer->GetStrokeWidth()->SetValue(outer, 7);
    EXPECT_EQ(deep->GetFill()->GetColor(), 0xFF123456u);
    EXPECT_EQ(deep->GetStrokeWidth()->GetValue(), 7);
    // The circle has a fill of its own, which goes before the group's, so the change does not
    // reach it.
    EXPECT_EQ(circle->GetFill()->GetColor(), 0xFFFFFF00u);
    // Outside the group, SVG's initial values set on the root: black fill, width 1.
    EXPECT_EQ(outside->GetFill()->GetColor(), 0xFF000000u);
    EXPECT_EQ(outside->GetStroke()->GetKind(), pkNone);
    EXPECT_EQ(outside->GetStrokeWidth()->GetValue(), 1);
}

TEST_F(SvgImport, RootViewPort)
{
    // Units, separators and the order of the parts vary on purpose: a millimetre width, a
    // percentage height and a view box that mixes spaces with a comma.
    Import("<svg xmlns='http://www.w3.org/2000/svg' x='3' y='4' width='210mm' height='50%'"
           " viewBox='0 0 100,50' preserveAspectRatio='xMinYMax slice'><rect/></svg>");
    TpgViewPort *root = scene.RootViewPort();
    EXPECT_EQ(root->GetX()->GetValue(), 0); // placed by the window, not the file
    EXPECT_EQ(root->GetY()->GetValue(), 0);
    EXPECT_EQ(root->GetWidth()->GetValue(), 210);
    EXPECT_EQ(root->GetWidth()->GetUnit(), luMm);
    EXPECT_EQ(root->GetHeight()->GetValue(), 50);
    EXPECT_EQ(root->GetHeight()->GetUnit(), luPercent);
    EXPECT_EQ(root->GetViewBoxProp()->Width(), 100);
    EXPECT_EQ(root->GetViewBoxProp()->Height(), 50);
    // 7 is the model's number for xMinYMax. The numbers do not follow the order of SVG's keywords;
    // more of them are in the table below.
    EXPECT_EQ(root->GetPreserveAspect()->GetAlign(), 7);
    EXPECT_EQ(root->GetMeetOrSlice()->GetMode(), msSlice);
    EXPECT_EQ(root->ChildCount(), 1);

    // A missing second word means meet, and a leading "defer" is passed over. The alignments are 0
    // for none, 1 for xMidYMid, 2 for xMinYMin, 3 for xMidYMin and 9 for xMaxYMax.
    struct Case
    {
        const char *value;
        int align;
        int mode;
    };
    const Case aspects[] = { { "none", 0, msMeet },
                             { "xMidYMid", 1, msMeet },
                             { "defer xMaxYMax meet", 9, msMeet },
                             { "xMidYMin", 3, msMeet },
                             { "xMinYMin slice", 2, msSlice } };
    for (const Case &c : aspects) {
        scene.Clear();
        Import(std::string("<svg xmlns='http://www.w3.org/2000/svg' preserveAspectRatio='")
               + c.value + "'/>");
        // The root is asked for again after each Clear and import; the pointer taken at the start
        // of the test is not used here.
        EXPECT_EQ(scene.RootViewPort()->GetPreserveAspect()->GetAlign(), c.align) << c.value;
        EXPECT_EQ(scene.RootViewPort()->GetMeetOrSlice()->GetMode(), c.mode) << c.value;
    }

    // A view box without area, or unreadable, is reported and left out.
    for (const char *bad : { "0 0 0 10", "0 0 10", "0 0 -1 1", "a b c d" }) {
        scene.Clear();
        messages.clear();
        Import(std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='") + bad + "'/>");
        // A width of 0 is how the property shows that no view box is set.
        EXPECT_EQ(scene.RootViewPort()->GetViewBoxProp()->Width(), 0) << bad;
        EXPECT_TRUE(Mentions(messages, "viewBox")) << bad;
    }
}

TEST_F(SvgImport, NestedViewPortAndText)
{
    // The inner view port keeps its position, unlike the root. The text brings leading spaces, a
    // line break and a span in the middle, so that white space has to be handled across element
    // borders.
    Import("<svg x='5' y='6' width='10' height='20' viewBox='0 0 1 2'><rect/></svg>"
           "<text x='3 4' y='7' font-family=\" 'Open Sans', serif\" font-size='12pt'>"
           "  Hello\n  <tspan>big</tspan> world </text>");
    auto *port = ChildAs<TpgViewPort>(0);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->GetX()->GetValue(), 5);
    EXPECT_EQ(port->GetHeight()->GetValue(), 20);
    EXPECT_EQ(port->GetViewBoxProp()->Height(), 2);
    EXPECT_EQ(port->ChildCount(), 1);

    auto *text = ChildAs<TpgText>(1);
    ASSERT_NE(text, nullptr);
    // Runs of white space become one space and the ends are trimmed: "Hello ", "big" and " world"
    // join into one value, with the span's text in its place.
    EXPECT_EQ(text->Text()->GetValue(), "Hello big world");
    ASSERT_EQ(text->X()->Count(), 1);
    // The file lists the positions 3 and 4, and only the first is kept.
    EXPECT_EQ(text->X()->Items()[0].value, 3);
    ASSERT_EQ(text->Y()->Count(), 1);
    EXPECT_EQ(text->Y()->Items()[0].value, 7);
    // Of the list of families the first name is taken, without its quotes and the space before
    // them.
    EXPECT_EQ(text->GetFontFamily()->GetValue(), "Open Sans");
    EXPECT_EQ(text->GetFontSize()->GetValue(), 12);
    EXPECT_EQ(text->GetFontSize()->GetUnit(), luPt);
}

TEST_F(SvgImport, SkippedContentIsReported)
{
    // Elements that are skipped leave no placeholder, so the plain rectangle is child 0 although
    // it comes late in the file. Of the other two rectangles, one lies inside a foreign element
    // and one is itself in a foreign namespace.
    Import("<defs><linearGradient id='g'><stop/></linearGradient></defs>"
           "<use href='#a'/><image/><style>rect { fill: red }</style><filter/>"
           "<rect class='x' fill='url(#g)'/><x:thing xmlns:x='urn:other'><rect/></x:thing>"
           "<rect xmlns='urn:other'/>");
    // Only the rectangle reaches the scene; nothing inside a skipped element does.
    ASSERT_EQ(scene.RootViewPort()->ChildCount(), 1);
    EXPECT_NE(ChildAs<TpgRectangle>(0), nullptr);
    // Most of these are element names. "url(#g)" and "style classes" come from attributes of the
    // rectangle, which is imported all the same.
    for (const char *part : { "<defs>", "<use>", "<image>", "<style>", "<filter>", "url(#g)",
                              "style classes", "x:thing" })
        EXPECT_TRUE(Mentions(messages, part)) << part;

    // The ids in the file are not the scene's.
    scene.Clear();
    Import("<rect id='999'/>");
    // The element gets an id from the scene, so a file cannot clash with elements by naming their
    // ids.
    EXPECT_NE(Child(0)->Id(), 999);
}

TEST_F(SvgImport, MalformedFilesAreRefusedAndLeaveTheSceneAlone)
{
    // The root and kMaxDepth + 1 groups nest deeper than the limit. The file is well formed
    // otherwise, so depth is the reason it is refused.
    const std::string deep = [] {
        std::string text = "<svg xmlns='http://www.w3.org/2000/svg'>";
        for (int i = 0; i < TpgSvgImporter::kMaxDepth + 1; ++i)
            text += "<g>";
        for (int i = 0; i < TpgSvgImporter::kMaxDepth + 1; ++i)
            text += "</g>";
        return text + "</svg>";
    }();
    // clang-format off
    const std::string cases[] = {
        "",
        "not xml at all",
        "<svg xmlns='http://www.w3.org/2000/svg'><rect></svg>",
        "<svg xmlns='http://www.w3.org/2000/svg'><rect/>",
        "<html><svg/></html>",
        "<svg xmlns='urn:other'/>",
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaa'>"
        "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;'>]>"
        "<svg><text>&c;</text></svg>",
        "<!DOCTYPE svg [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><svg><text>&x;</text></svg>",
        "<svg><text>&undeclared;</text></svg>",
        deep,
    };
    // clang-format on
    for (const std::string &svg : cases)
        ExpectRefusedUntouched(svg); // a scene that already holds something keeps exactly that

    // One level less than the limit is a drawing like any other.
    scene.Clear();
    std::string nested = "<svg xmlns='http://www.w3.org/2000/svg'>";
    // One group fewer than the limit, because the root element takes a level too.
    for (int i = 0; i < TpgSvgImporter::kMaxDepth - 1; ++i)
        nested += "<g>";
    for (int i = 0; i < TpgSvgImporter::kMaxDepth - 1; ++i)
        nested += "</g>";
    nested += "</svg>";
    // Comparing with an empty text shows the error itself in the output if the file is refused.
    EXPECT_EQ(Failure(nested), "");
    // The root view port and kMaxDepth - 1 groups make kMaxDepth elements, so no level was dropped
    // on the way.
    EXPECT_EQ(int32_t(scene.Elements().Count()), TpgSvgImporter::kMaxDepth);
}

namespace {

std::string Repeated(const std::string &part, int times)
{
    std::string text;
    // The bounds ask for very many repeats, so the space is reserved in one go. The count is
    // widened before multiplying, so the product is not taken as an int; it must not be negative,
    // or the size becomes enormous.
    text.reserve(part.size() * size_t(times));
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// An element with this many attributes besides its own.
std::string Attributes(int count)
{
    std::string text;
    // The number makes each name different, because XML does not allow the same attribute twice
    // and the file would be refused for that instead.
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "='1'";
    return text;
}

} // namespace

// Each case breaks one bound and is well formed otherwise. Bounds on text and segments hold for
// the whole file, so some cases spread the amount over two elements that would each pass alone.
TEST_F(SvgImport, FilesBeyondTheBoundsAreRefusedAndLeaveTheSceneAlone)
{
    // Two halves and the single W of the span add up to one character over the bound when the
    // bound is even.
    const int text = TpgSvgImporter::kMaxTextLength;
    // A move counts as a segment, so "M0 0" with this many lines is one too many. With one line
    // fewer the path just fits, and the points of the polygon after it go over.
    const int segments = TpgSvgImporter::kMaxPathSegments;
    // The tag is left open so that a case can add attributes to the root. Its width would show up
    // in the scene if a refused file had already written to the root.
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='100'";
    // clang-format off
    const std::string cases[] = {
        // text: one over the bound, in one text or in several
        svg + "><text>" + std::string(size_t(text + 1), 'W') + "</text></svg>",
        svg + "><text>" + std::string(size_t(text / 2), 'W') + "<tspan>W</tspan></text><text>"
            + std::string(size_t(text / 2), 'W') + "</text></svg>",
        // segments of one path, or of paths and point lists together
        svg + "><path d='M0 0" + Repeated("l1 0", segments) + "'/></svg>",
        svg + "><path d='M0 0" + Repeated(" 1 0", segments - 1) + "'/><polygon points='0 0 1 1'/></svg>",
        svg + "><polyline points='" + Repeated("1 2 ", segments + 1) + "'/></svg>",
        // coordinates, lengths and transforms too large to be drawn
        svg + "><path d='M10 10 a1e9 1e9 0 1 1 1 0'/></svg>",
        svg + "><rect width='2e6' height='1'/></svg>",
        svg + "><rect width='1e400' height='1'/></svg>",
        svg + "><circle r='1' style='stroke-width: 1000001'/></svg>",
        svg + "><g transform='translate(-2e6 0)'/></svg>",
        svg + " viewBox='0 0 1e7 1e7'/>",
        svg + "><text font-size='2e6'>x</text></svg>",
        svg + "><polygon points='0 0 5e6 1 2 2'/></svg>",
        // attributes of one element, counted even where the element is left out
        svg + "><rect" + Attributes(TpgSvgImporter::kMaxAttributes + 1) + "/></svg>",
        svg + Attributes(TpgSvgImporter::kMaxAttributes) + "/>",
        svg + "><other xmlns='urn:x'" + Attributes(TpgSvgImporter::kMaxAttributes + 1) + "/></svg>",
    };
    // clang-format on
    for (const std::string &file : cases)
        ExpectRefusedUntouched(file);

    // Right at every bound a file is a drawing like any other.
    scene.Clear();
    // The path has 1 move and segments - 3 lines, and the two points of the polyline bring the sum
    // to exactly the bound. The text reaches its bound with the span's single W, and the
    // coordinates of 1e6 are still allowed where 1000001 was refused above.
    const std::string atBounds = "<svg xmlns='http://www.w3.org/2000/svg'"
        + Attributes(TpgSvgImporter::kMaxAttributes - 1) + "><text>"
        + std::string(size_t(text - 1), 'W') + "<tspan>W</tspan></text><path d='M1e6 -1e6"
        + Repeated("l1 0", segments - 3) + "'/><polyline points='0 0 1000000 0'/></svg>";
    ASSERT_EQ(Failure(atBounds), "");
    auto *drawnText = ChildAs<TpgText>(0);
    auto *path = ChildAs<TpgPathShape>(1);
    ASSERT_TRUE(drawnText && path);
    // The span's W is joined to the text, and W is one byte in UTF-8, so the size in bytes is the
    // number of characters.
    EXPECT_EQ(drawnText->Text()->GetValue().size(), size_t(text));
    // The move and segments - 3 lines are segments - 2 commands, so none was cut off at the bound.
    EXPECT_EQ(path->Path()->GetPath()->CommandCount(), segments - 2);
    // Only the first 15 characters are compared, exactly the length of the first move; the rest of
    // the outline is far too long to spell out.
    EXPECT_EQ(Outline(path).substr(0, 15), "M(1e+06 -1e+06)");
}

TEST_F(SvgImport, ImportsIntoAnEmptySceneAsTheRoot)
{
    Import("<svg xmlns='http://www.w3.org/2000/svg' width='10'><rect/></svg>");
    // One root view port and its rectangle, nothing else top-level.
    int32_t topLevel = 0;
    // Elements() lists the rectangle along with the root, so elements are counted as top-level
    // only if they have no parent.
    for (TpgElement *element : scene.Elements())
        topLevel += element->Parent() ? 0 : 1;
    EXPECT_EQ(topLevel, 1);
    // The width from the file is on the scene's own root view port, so the outer element was
    // merged into it and not added as a child.
    EXPECT_EQ(scene.RootViewPort()->GetWidth()->GetValue(), 10);
}
