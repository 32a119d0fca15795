// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A project with every kind of content under every kind of transform, saved to a project file,
// loaded into a fresh scene and rendered at one device pixel per unit. The picture is left in
// the working directory as studio_render_harness.png for a person to look at.
#include "renderfixtures.h"

#include "studio/model/core/tpgstringprop.h"
#include "studio/model/file/tpgbinarystorage.h"
#include "studio/model/geometry/tpgprojectivetransform.h"
#include "studio/model/props/tpgcommandpath.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpgpathprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/scene/tpgcircle.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpggroup.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgline.h"
#include "studio/model/scene/tpgpathshape.h"
#include "studio/model/scene/tpgpolygon.h"
#include "studio/model/scene/tpgpolyline.h"
#include "studio/model/scene/tpgtext.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>

using namespace studio;
using namespace studio::rendertest;

namespace {

// Checks rendering by sampling: BuildEveryKind places shapes at fixed coordinates, SaveProject and
// LoadProject carry them through a file into a second scene, and the test compares chosen pixels
// and hit results with values worked out from those coordinates. Layout and probes are therefore
// tied together, and moving a shape means working out its probes again. The two photo colours are
// both the painted background and the value a probe expects where no shape covers it.
constexpr uint32_t kPhotoTop = 0xFFD0D0C0;
constexpr uint32_t kPhotoBottom = 0xFFB0C0D0;

// The values form one flat list of alternating x and y, so a point takes two entries. TpgPolygon
// converts to TpgPolyLine, which lets both shapes be filled from here.
void AddPoints(TpgPolyLine *shape, std::initializer_list<double> values)
{
    for (double v : values)
        shape->Points()->Add(shape, v);
}

// The y is the baseline, not the top: "Bent" at y 290 and size 30 has the tops of its small
// letters near 274.
TpgText *AddText(TpgElement *parent, const char *string, double x, double y, double size)
{
    auto *text = Child<TpgText>(parent);
    text->Text()->SetValue(text, string);
    text->X()->Add(text, luNone, x);
    text->Y()->Add(text, luNone, y);
    text->GetFontSize()->SetValue(text, size);
    SetFill(text, 0xFF000000);
    return text;
}

// The scene of the harness, in a root view port of 400 x 300.
void BuildEveryKind(TpgScene &scene)
{
    TpgViewPort *root = scene.RootViewPort();
    root->GetWidth()->SetValue(root, 400);
    root->GetHeight()->SetValue(root, 300);

    // The 40 x 30 picture is stretched over the whole view port, so one source row covers 10
    // units. The colour changes at source row 15, which is y 150 in the scene; uncovered probes
    // above that expect kPhotoTop and those below it kPhotoBottom.
    TpgImageView *photo = AddPicture(root, 0, 0, 400, 300, 40, 30,
                                     [](int, int y) { return y < 15 ? kPhotoTop : kPhotoBottom; });
    // Without this the photo, which lies under every point of the view port, would answer the pick
    // at (395, 5) that has to return 0.
    SetBackground(photo);

    auto *rect = AddRect(root, 20, 20, 60, 40, 0xFFFF0000);
    SetStroke(rect, 0xFF000000, 2);
    auto *rounded = AddRect(root, 100, 20, 60, 40, 0xFF00A000);
    // Only the horizontal radius is set. The probe at (101, 21) sees the photo only if the
    // vertical radius follows it, since a vertical radius of 0 would leave the corner square and
    // green.
    rounded->Rx()->SetValue(rounded, 12);

    auto *ellipse = Child<TpgEllipse>(root);
    ellipse->Cx()->SetValue(ellipse, 210);
    ellipse->Cy()->SetValue(ellipse, 40);
    ellipse->Rx()->SetValue(ellipse, 30);
    ellipse->Ry()->SetValue(ellipse, 20);
    SetFill(ellipse, 0xFF0000FF);

    auto *circle = Child<TpgCircle>(root);
    circle->Cx()->SetValue(circle, 280);
    circle->Cy()->SetValue(circle, 40);
    circle->R()->SetValue(circle, 20);
    SetFill(circle, 0xFFFFFF00);

    auto *line = Child<TpgLine>(root);
    line->X1()->SetValue(line, 20);
    line->Y1()->SetValue(line, 90);
    line->X2()->SetValue(line, 120);
    line->Y2()->SetValue(line, 90);
    SetStroke(line, 0xFF000000, 4);

    auto *polyline = Child<TpgPolyLine>(root);
    // No fill is set here. The probe at (170, 85) lies between the two arms, about 18 units from
    // each, so the 4-unit stroke cannot reach it.
    AddPoints(polyline, { 140, 80, 170, 110, 200, 80 });
    SetStroke(polyline, 0xFFFF00FF, 4);

    auto *polygon = Child<TpgPolygon>(root);
    AddPoints(polygon, { 220, 80, 260, 80, 240, 115 });
    SetFill(polygon, 0xFF00FFFF);

    auto *drop = Child<TpgPathShape>(root);
    auto path = std::make_unique<TpgCommandPath>();
    // The first pair is the start point and the other six values are two control points and the
    // end point. At the middle of the curve y is (120 + 3*70 + 3*70 + 120) / 8 = 82.5, so the
    // probe at (330, 105) falls between the arch and its closing edge at 120.
    const double values[] = { 300, 120, 300, 70, 360, 70, 360, 120 };
    path->AddCommand(TpgCommandPath::MoveTo);
    path->AddValues(values, 2);
    path->AddCommand(TpgCommandPath::CubicTo);
    path->AddValues(values + 2, 6);
    path->AddCommand(TpgCommandPath::ClosePath);
    drop->Path()->SetPath(drop, std::move(path));
    SetFill(drop, 0xFFFF8000);

    AddText(root, "Mugs", 20, 170, 36);

    auto *turned = AddRect(root, 150, 140, 40, 20, 0xFF800080);
    auto rotate = std::make_unique<TpgAffineTransform>();
    // The pivot is the rectangle's own centre, 150 + 40/2 and 140 + 20/2, so the centre probe
    // keeps its colour while the old corner at (150, 140) is uncovered.
    rotate->Rotate(30, 170, 150);
    SetTransform(turned, std::move(rotate));

    TpgImageView *logo
        = AddPicture(root, 300, 150, 40, 40, 8, 8, [](int, int) { return 0xFFE00070u; });
    auto projective = std::make_unique<TpgProjectiveTransform>();
    // The source box has to match where the picture was placed, as the corners say where that
    // box's corners go: top left, top right, bottom right, bottom left. At y 162 the new left edge
    // is at about x 306.6, which leaves (302, 162), inside the old box, showing the photo.
    projective->SetX(300);
    projective->SetY(150);
    projective->SetWidth(40);
    projective->SetHeight(40);
    projective->SetCorner(0, { 310, 140 });
    projective->SetCorner(1, { 390, 150 });
    projective->SetCorner(2, { 380, 225 });
    projective->SetCorner(3, { 300, 205 });
    SetTransform(logo, std::move(projective));

    auto *bent = AddRect(root, 20, 200, 120, 60, 0xFF008080);
    // The box equals the rectangle, and the negative last value lifts its middle. The probes need
    // a rise of at least 10 there: (80, 190) is above the old top at 200 and must be filled, while
    // (80, 255) is above the old bottom at 260 and must be bare.
    SetTransform(bent, Bend(20, 200, 120, 60, 0, -15));

    TpgText *bentText = AddText(root, "Bent", 160, 290, 30);
    SetTransform(bentText, Bend(160, 262, 70, 34, 0, -8));

    auto *group = Child<TpgGroup>(root);
    // Red at half opacity over the lower photo colour gives (255 + 176) / 2 = 215.5, 192 / 2 = 96
    // and 208 / 2 = 104, which is the 0xFFD76068 its probe expects.
    group->GetOpacity()->SetValue(group, 0.5);
    AddRect(group, 260, 240, 60, 40, 0xFFFF0000);
}

// Returns void because ASSERT_TRUE can only be used in a function that does. The storage is
// declared after the file and so is destroyed first, and the file is closed by the time
// LoadProject opens it.
void SaveProject(TpgScene &scene, const QString &fileName)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    TpgBinaryStorage storage(&scene, &file);
    scene.SaveToStorage(&storage);
}

void LoadProject(TpgScene &scene, const QString &fileName)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TpgBinaryStorage storage(&scene, &file);
    scene.LoadFromStorage(&storage);
}

class RenderHarness : public ::testing::Test
{
protected:
    // GoogleTest calls this once before the first test of the suite, so both the model classes and
    // the raster formats are registered before a scene is built or loaded.
    static void SetUpTestSuite()
    {
        RegisterModelClasses();
        ClearRasterFormats();
        RegisterRasterFormats();
    }
};

// The tolerance applies to each channel separately, alpha included, and absorbs rounding such as
// the 215.5 of the translucent group.
bool Near(uint32_t actual, uint32_t expected, int tolerance = 3)
{
    const QColor a = QColor::fromRgba(actual);
    const QColor e = QColor::fromRgba(expected);
    return std::abs(a.red() - e.red()) <= tolerance && std::abs(a.green() - e.green()) <= tolerance
        && std::abs(a.blue() - e.blue()) <= tolerance
        && std::abs(a.alpha() - e.alpha()) <= tolerance;
}

TEST_F(RenderHarness, SavedProjectWithEveryContentAndTransformRendersAsDrawn)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("harness.kmd");
    {
        // The inner scope destroys the original scene before loading starts, so the picture can
        // come only from what the file holds.
        TpgScene original;
        BuildEveryKind(original);
        SaveProject(original, fileName);
    }
    TpgScene scene;
    LoadProject(scene, fileName);
    TpgBitmapCanvas canvas;
    // The canvas has the size of the root view port, so probe coordinates are scene units and
    // pixel positions alike. The size comes first because DeviceRect is taken from the canvas for
    // the fill.
    canvas.SetSize(400, 300);
    canvas.FillDeviceRect(canvas.DeviceRect(), 0xFFFFFFFF);
    TpgRenderer renderer;
    renderer.SetCanvas(&canvas);
    renderer.SetScene(&scene);
    renderer.SetAntiAlias(2);
    renderer.RenderElement(scene.RootViewPort(), nullptr);
    const QImage picture = canvas.Picture().convertToFormat(QImage::Format_ARGB32);
    // Saved before the probes run, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(picture.save("studio_render_harness.png"));

    struct Probe
    {
        const char *what;
        int x, y;
        uint32_t color;
    };
    const Probe probes[] = {
        { "photo, top half", 395, 5, kPhotoTop },
        { "photo, bottom half", 395, 295, kPhotoBottom },
        { "rectangle", 50, 40, 0xFFFF0000 },
        { "rectangle's stroke", 50, 20, 0xFF000000 },
        { "rounded rectangle", 130, 40, 0xFF00A000 },
        { "rounded corner shows the photo", 101, 21, kPhotoTop },
        { "ellipse", 210, 40, 0xFF0000FF },
        { "outside the ellipse, inside its box", 182, 22, kPhotoTop },
        { "circle", 280, 40, 0xFFFFFF00 },
        { "line", 70, 90, 0xFF000000 },
        { "polyline", 155, 95, 0xFFFF00FF },
        { "polyline is not filled", 170, 85, kPhotoTop },
        { "polygon", 240, 90, 0xFF00FFFF },
        { "path shape", 330, 105, 0xFFFF8000 },
        { "rotated rectangle's centre", 170, 150, 0xFF800080 },
        { "rotated rectangle's old corner", 150, 140, kPhotoTop },
        { "logo's centre", 345, 180, 0xFFE00070 },
        { "logo near its moved top-right corner", 380, 156, 0xFFE00070 },
        { "logo's original top-left", 302, 162, kPhotoBottom },
        { "bent rectangle above its old top", 80, 190, 0xFF008080 },
        { "bent rectangle's old bottom middle", 80, 255, kPhotoBottom },
        { "group at half opacity", 290, 260, 0xFFD76068 },
    };
    for (const Probe &p : probes)
        EXPECT_TRUE(Near(picture.pixel(p.x, p.y), p.color, 4))
            << p.what << ": " << std::hex << picture.pixel(p.x, p.y);

    // Picking on the loaded scene: the photo (a background graphic) is passed over.
    EXPECT_EQ(renderer.HitTest(QPointF(395, 5), nullptr), 0);
    // Yields an empty string when no element is found, so a miss shows up as a failed comparison
    // instead of a null dereference.
    const auto hitClass = [&](double x, double y) -> std::string {
        TpgElement *hit = scene.FindElement(renderer.HitTest(QPointF(x, y), nullptr));
        return hit ? hit->Class().name : "";
    };
    EXPECT_EQ(hitClass(50, 40), "TpgRectangle");
    EXPECT_EQ(hitClass(80, 190), "TpgRectangle"); // bent above its old top
    EXPECT_EQ(hitClass(345, 180), "TpgImageView"); // the logo
    EXPECT_EQ(hitClass(240, 90), "TpgPolygon");
    EXPECT_EQ(hitClass(290, 260), "TpgRectangle"); // inside the translucent group

    // The texts: ink inside their boxes; the bent one's small letters reach above where their
    // straight tops (about 274) would be.
    int ink = 0;
    // Only exact black counts, so blended edge pixels are left out. The window holds 90 x 35 =
    // 3150 pixels, of which more than 100 must be ink.
    for (int y = 140; y < 175; ++y)
        for (int x = 20; x < 110; ++x)
            ink += picture.pixel(x, y) == 0xFF000000u;
    EXPECT_GT(ink, 100);
    int raised = 0;
    // These columns are the middle of the 160 to 230 box, away from the tall B and t at its ends.
    // The photo's red is 176 here, so a value below 60 means mostly black ink.
    for (int y = 258; y < 270; ++y)
        for (int x = 183; x < 212; ++x)
            raised += qRed(picture.pixel(x, y)) < 60;
    EXPECT_GT(raised, 0);
}

} // namespace
