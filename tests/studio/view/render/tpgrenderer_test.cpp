// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "renderfixtures.h"

#include "studio/model/core/tpgstringprop.h"
#include "studio/model/geometry/tpgprojectivetransform.h"
#include "studio/model/props/tpgcommandpath.h"
#include "studio/model/props/tpgfillruleprop.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpgpathprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/scene/tpggroup.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgpathshape.h"
#include "studio/model/scene/tpgtext.h"

#include <QColor>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <map>
#include <set>

using namespace studio;
using namespace studio::rendertest;

namespace {

// Renders small scenes to a bitmap and checks chosen pixels, then asks the same renderer for hits,
// bounds and overlays. The tests add elements below the root, set their paints or transforms,
// render, and sample points just inside and just outside the edges they expect. The renderer keeps
// outlines, pictures and bounds between calls, so several tests render once to fill that state,
// change the model, and render again. Where a test clears the scene, it calls Resize before going
// on, which fetches the root again and binds the scene to the renderer anew.
class SceneRenderer : public RenderFixture
{
protected:
    // A picture of one colour shown by an image view at x, y, w, h.
    TpgImageView *AddPicture(TpgElement *parent, double x, double y, double w, double h,
                             uint32_t color, int size = 8)
    {
        return rendertest::AddPicture(parent, x, y, w, h, size, size,
                                      [color](int, int) { return color; });
    }
};

int Alpha(uint32_t argb)
{
    return int(argb >> 24);
}

// Opaque colours compare exactly; a colour with partial alpha compares as premultiplied
// values do after the round trip, within 2 in each channel.
void ExpectColor(uint32_t actual, uint32_t expected, const char *what)
{
    // QColor::fromRgba keeps the alpha, which the plain QColor constructor from a QRgb would drop.
    const QColor a = QColor::fromRgba(actual);
    const QColor e = QColor::fromRgba(expected);
    EXPECT_LE(std::abs(a.alpha() - e.alpha()), 2) << what << " alpha " << std::hex << actual;
    // Colour is compared where both alphas are above 8. Below that a premultiplied channel has too
    // few steps to bring the colour back: at alpha 8 there are nine levels, about 32 apart once
    // divided out again.
    if (e.alpha() > 8 && a.alpha() > 8) {
        EXPECT_LE(std::abs(a.red() - e.red()), 3) << what << " " << std::hex << actual;
        EXPECT_LE(std::abs(a.green() - e.green()), 3) << what << " " << std::hex << actual;
        EXPECT_LE(std::abs(a.blue() - e.blue()), 3) << what << " " << std::hex << actual;
    }
}

// Builds a path from pairs of a command code and its values, added in the order given. A command
// without coordinates, such as ClosePath, passes an empty list and so adds zero values. The path
// is complete before the shape takes ownership of it.
TpgPathShape *AddPathShape(TpgElement *parent,
                           const std::vector<std::pair<uint8_t, std::vector<double>>> &commands)
{
    auto *shape = Child<TpgPathShape>(parent);
    auto path = std::make_unique<TpgCommandPath>();
    for (const auto &[code, values] : commands) {
        path->AddCommand(code);
        path->AddValues(values.data(), int32_t(values.size()));
    }
    shape->Path()->SetPath(shape, std::move(path));
    return shape;
}

// Two nested squares in one path: 10..50 outside, 20..40 inside.
TpgPathShape *AddRing(TpgElement *parent)
{
    using C = TpgCommandPath;
    // Both squares run in the same direction, so a point in the hole has winding number 2.
    // Non-zero therefore fills it, while even-odd counts two crossings and leaves it clear.
    // Reversing one square would make the non-zero case fail.
    return AddPathShape(parent,
                        { { C::MoveTo, { 10, 10 } },
                          { C::LineTo, { 50, 10 } },
                          { C::LineTo, { 50, 50 } },
                          { C::LineTo, { 10, 50 } },
                          { C::ClosePath, {} },
                          { C::MoveTo, { 20, 20 } },
                          { C::LineTo, { 40, 20 } },
                          { C::LineTo, { 40, 40 } },
                          { C::LineTo, { 20, 40 } },
                          { C::ClosePath, {} } });
}

// One row of the paint table: what to add below the root, the pixel to sample, and the colour
// expected there as unpremultiplied ARGB, where 0 stands for a clear pixel. The name labels a
// failure.
struct PaintCase
{
    const char *name;
    std::function<void(TpgViewPort *root)> build;
    int x, y;
    uint32_t expected;
};

TEST_F(SceneRenderer, PaintsAreInheritedAndOpacitiesMultiplyOncePerLevel)
{
    const PaintCase cases[] = {
        { "own fill", [](TpgViewPort *r) { AddRect(r, 10, 10, 40, 40, 0xFFFF0000); }, 30, 30,
          0xFFFF0000 },
        { "fill inherited from the group",
          [](TpgViewPort *r) {
              auto *group = Child<TpgGroup>(r);
              SetFill(group, 0xFF00FF00);
              // A fill of 0 makes AddRect set no fill at all, so the rectangle has to take the
              // group's.
              AddRect(group, 10, 10, 40, 40, 0);
          },
          30, 30, 0xFF00FF00 },
        { "stroke only leaves the inside clear",
          [](TpgViewPort *r) { SetStroke(AddRect(r, 10, 10, 40, 40, 0), 0xFF0000FF, 4); }, 30, 30,
          0 },
        { "stroke straddles the edge",
          [](TpgViewPort *r) { SetStroke(AddRect(r, 10, 10, 40, 40, 0), 0xFF0000FF, 4); }, 30, 11,
          0xFF0000FF },
        { "fill opacity",
          [](TpgViewPort *r) {
              auto *rect = AddRect(r, 10, 10, 40, 40, 0xFFFF0000);
              rect->GetFillOpacity()->SetValue(rect, 0.5);
          },
          30, 30, 0x80FF0000 },
        { "a group's opacity applies once, not again through the inheriting child",
          [](TpgViewPort *r) {
              // Half of 255 is about 0x80. Were the child to inherit the group's opacity and apply
              // it again, the result would be near 0x40.
              auto *group = Child<TpgGroup>(r);
              group->GetOpacity()->SetValue(group, 0.5);
              AddRect(group, 10, 10, 40, 40, 0xFFFF0000);
          },
          30, 30, 0x80FF0000 },
        { "a translucent group's children do not show through each other",
          [](TpgViewPort *r) {
              // Pixel (30, 30) lies in both rectangles. The group has to be composed at full
              // strength and then faded as a whole, which leaves pure blue at half alpha. Fading
              // the children one by one would let red through the blue.
              auto *group = Child<TpgGroup>(r);
              group->GetOpacity()->SetValue(group, 0.5);
              AddRect(group, 10, 10, 40, 40, 0xFFFF0000);
              AddRect(group, 20, 20, 40, 40, 0xFF0000FF);
          },
          30, 30, 0x800000FF },
        { "a child's own opacity multiplies with the group's",
          [](TpgViewPort *r) {
              // 0.5 * 0.5 is 0.25, and a quarter of 255 is about 0x40.
              auto *group = Child<TpgGroup>(r);
              group->GetOpacity()->SetValue(group, 0.5);
              auto *rect = AddRect(group, 10, 10, 40, 40, 0xFFFF0000);
              rect->GetOpacity()->SetValue(rect, 0.5);
          },
          30, 30, 0x40FF0000 },
        { "non-zero fills the ring's hole", [](TpgViewPort *r) { SetFill(AddRing(r), 0xFF000080); },
          30, 30, 0xFF000080 },
        { "even-odd leaves the hole",
          [](TpgViewPort *r) {
              auto *ring = AddRing(r);
              SetFill(ring, 0xFF000080);
              ring->GetFillRule()->SetValue(ring, frEvenOdd);
          },
          30, 30, 0 },
        { "even-odd fills the band",
          [](TpgViewPort *r) {
              // Pixel (15, 30) lies between the outer edge at 10 and the inner one at 20, inside
              // one square, so the crossing count is odd.
              auto *ring = AddRing(r);
              SetFill(ring, 0xFF000080);
              ring->GetFillRule()->SetValue(ring, frEvenOdd);
          },
          15, 30, 0xFF000080 },
        { "an unknown fill rule fills nothing",
          [](TpgViewPort *r) {
              auto *rect = AddRect(r, 10, 10, 40, 40, 0xFFFF0000);
              rect->GetFillRule()->SetValue(rect, 7);
          },
          30, 30, 0 },
        { "later children are drawn on top",
          [](TpgViewPort *r) {
              AddRect(r, 10, 10, 40, 40, 0xFFFF0000);
              AddRect(r, 20, 20, 40, 40, 0xFF0000FF);
          },
          30, 30, 0xFF0000FF },
    };
    for (const PaintCase &c : cases) {
        // Every case starts from an empty scene. Resize has to follow Clear, since it fetches the
        // root view port again and restores its size before the case builds on it.
        scene.Clear();
        Resize(100, 80);
        c.build(scene.RootViewPort());
        ExpectColor(Pixel(Render(), c.x, c.y), c.expected, c.name);
    }
}

TEST_F(SceneRenderer, ViewPortsMapTheirViewBoxAndClipToTheirRectangle)
{
    // The port covers x 20 to 60 and y 20 to 50 in the root. The samples sit just inside two
    // opposite corners and just outside the left, right and bottom edges.
    TpgViewPort *inner = AddViewPort(root, 20, 20, 40, 30);
    // Larger than the view port: clipped at its edges.
    AddRect(inner, -50, -50, 200, 200, 0xFFFF0000);
    const QImage picture = Render();
    EXPECT_EQ(Pixel(picture, 21, 21), 0xFFFF0000u);
    EXPECT_EQ(Pixel(picture, 58, 48), 0xFFFF0000u);
    EXPECT_EQ(Alpha(Pixel(picture, 19, 30)), 0);
    EXPECT_EQ(Alpha(Pixel(picture, 61, 30)), 0);
    EXPECT_EQ(Alpha(Pixel(picture, 30, 51)), 0);
    // Drawing continues unclipped after the view port.
    AddRect(root, 70, 60, 10, 10, 0xFF00FF00);
    EXPECT_EQ(Pixel(Render(), 75, 65), 0xFF00FF00u);
}

TEST_F(SceneRenderer, AffineTransformsGoToTheCanvasAndTheViewTransformIsOutside)
{
    auto *rect = AddRect(root, 0, 0, 10, 10, 0xFFFF0000);
    auto move = std::make_unique<TpgAffineTransform>();
    move->Translate(20, 10);
    SetTransform(rect, std::move(move));
    QImage picture = Render();
    EXPECT_EQ(Pixel(picture, 25, 15), 0xFFFF0000u);
    EXPECT_EQ(Alpha(Pixel(picture, 5, 5)), 0);

    TpgAffineTransform view;
    // The element's move comes first and the view's scale last: the square goes to 20..30 by
    // 10..20, then to 40..60 by 20..40. In the opposite order it would cover 20..40 by 10..30, and
    // both samples below would fail.
    view.Scale(2, 2);
    picture = Render(&view);
    EXPECT_EQ(Pixel(picture, 45, 25), 0xFFFF0000u);
    EXPECT_EQ(Alpha(Pixel(picture, 25, 15)), 0);
}

TEST_F(SceneRenderer, PictureUnderMovedProjectiveCornersShowsItsColourAtEachNewCorner)
{
    TpgImageView *logo = AddPicture(root, 0, 0, 20, 20, 0xFFFF00FF);
    auto projective = std::make_unique<TpgProjectiveTransform>();
    // The width and height describe the source rectangle, here the picture's own 20 by 20 at the
    // origin. The corners say where it goes, in order from the top left: top right, bottom right,
    // bottom left.
    projective->SetWidth(20);
    projective->SetHeight(20);
    const QPoint corners[4] = { { 10, 10 }, { 85, 5 }, { 80, 70 }, { 5, 60 } };
    for (int i = 0; i < 4; ++i)
        projective->SetCorner(i, { float(corners[i].x()), float(corners[i].y()) });
    SetTransform(logo, std::move(projective));
    const QImage picture = Render();
    for (const QPoint &corner : corners) {
        // A corner is a point where up to four pixels meet, and which of them the quadrilateral
        // covers depends on its angle there. One matching pixel in the 3 by 3 block around it is
        // enough.
        bool found = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                found = found || Pixel(picture, corner.x() + dx, corner.y() + dy) == 0xFFFF00FFu;
        EXPECT_TRUE(found) << corner.x() << "," << corner.y();
    }
    EXPECT_EQ(Pixel(picture, 45, 35), 0xFFFF00FFu);
    // The original place of the picture's top-left corner is outside the new quadrilateral.
    EXPECT_EQ(Alpha(Pixel(picture, 3, 3)), 0);
}

// The rectangle 20..80 x 20..60 bent up by 10 at its horizontal middle.
TEST_F(SceneRenderer, StraightEdgesUnderABendBend)
{
    auto *rect = AddRect(root, 20, 20, 60, 40, 0xFFFF0000);
    // The four corners stay where they are and only the points between them move. An outline
    // mapped by its corners alone would come out as the unchanged rectangle, so the edges have to
    // be divided before they are bent.
    SetTransform(rect, Bend(20, 20, 60, 40, 0, -10));
    const QImage picture = Render();
    // The top edge's midpoint moved up from 20 to 10; its ends stayed.
    EXPECT_EQ(Pixel(picture, 50, 12), 0xFFFF0000u);
    // Near the left end the edge has hardly risen from 20, so y 17 is still above it.
    EXPECT_EQ(Alpha(Pixel(picture, 21, 17)), 0);
    EXPECT_EQ(Pixel(picture, 21, 21), 0xFFFF0000u);
    // The bottom edge moved up the same way.
    EXPECT_EQ(Alpha(Pixel(picture, 50, 55)), 0);
    EXPECT_EQ(Pixel(picture, 21, 58), 0xFFFF0000u);
}

TEST_F(SceneRenderer, StrokesAndPicturesBendWithTheirElement)
{
    auto *frame = AddRect(root, 20, 20, 60, 40, 0);
    SetStroke(frame, 0xFF0000FF, 4);
    SetTransform(frame, Bend(20, 20, 60, 40, 0, -10));
    QImage picture = Render();
    // The middle of the top edge is now at y 10, and a stroke of 4 covers 8 to 12 there. Its
    // former place at y 20 must be clear, as the frame has no fill.
    EXPECT_EQ(Pixel(picture, 50, 10), 0xFF0000FFu);
    EXPECT_EQ(Alpha(Pixel(picture, 50, 20)), 0);

    scene.Clear();
    Resize(100, 80);
    TpgImageView *photo = AddPicture(scene.RootViewPort(), 20, 20, 60, 40, 0xFF00FF00);
    SetTransform(photo, Bend(20, 20, 60, 40, 0, -10));
    picture = Render();
    EXPECT_EQ(Pixel(picture, 50, 12), 0xFF00FF00u);
    EXPECT_EQ(Alpha(Pixel(picture, 50, 55)), 0);
    EXPECT_EQ(Pixel(picture, 32, 50), 0xFF00FF00u); // the picture is fitted: x 30 to 70
}

// The mesh's cells meet without seams: anti-aliased cell edges would let the background show
// through along every line between cells.
TEST_F(SceneRenderer, BentPictureHasNoSeamsBetweenItsCells)
{
    TpgImageView *photo = AddPicture(root, 10, 10, 80, 60, 0xFF00FF00, 16);
    SetTransform(photo, Bend(10, 10, 80, 60, 0, -8));
    // Anti-aliasing is switched on because seams can appear only with it: two cells that each half
    // cover a pixel give 0.5 + 0.5 * 0.5, an alpha of about 191, well below the 250 demanded. The
    // square picture is fitted to x 20 to 80, so the scan from 23 to 76 stays inside it.
    renderer.SetAntiAlias(2);
    const QImage picture = Render();
    // Well inside: a band across the middle, clear of the bent top and bottom.
    for (int y = 25; y < 55; ++y)
        for (int x = 23; x < 77; ++x)
            ASSERT_GE(Alpha(Pixel(picture, x, y)), 250) << "at " << x << "," << y;
}

TEST_F(SceneRenderer, ChangedPictureIsShownAfterInvalidatePicture)
{
    TpgImageView *photo = AddPicture(root, 10, 10, 40, 40, 0xFF00FF00, 4);
    // This first render matters: it makes the renderer take up the green picture, so that the
    // later one can show whether the change is noticed.
    EXPECT_EQ(Pixel(Render(), 30, 30), 0xFF00FF00u);
    TpgBitmap *bitmap = photo->GetBitmap();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            bitmap->SetPixel(x, y, 0xFFFF0000);
    bitmap->Changed();
    renderer.InvalidatePicture(bitmap);
    EXPECT_EQ(Pixel(Render(), 30, 30), 0xFFFF0000u);
    // A new size is noticed without being told.
    bitmap->SetSize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bitmap->SetPixel(x, y, 0xFF0000FF);
    // Neither Changed nor InvalidatePicture was called after the bitmap was resized and filled
    // with blue.
    EXPECT_EQ(Pixel(Render(), 15, 15), 0xFF0000FFu);
}

// An opaque picture is shown from the bitmap's own memory: once its pixels turn translucent it
// must be premultiplied again, not taken as it is.
TEST_F(SceneRenderer, PictureTurnedTranslucentIsShownBlendedAfterInvalidatePicture)
{
    TpgImageView *photo = AddPicture(root, 10, 10, 40, 40, 0xFF00FF00, 4);
    EXPECT_EQ(Pixel(Render(), 30, 30), 0xFF00FF00u);
    TpgBitmap *bitmap = photo->GetBitmap();
    // Each source pixel is shown 10 device pixels wide from x 10, so the sample at x 20 falls in
    // column 1, which is translucent, and the one at x 46 in column 3, which stays opaque.
    // Premultiplied, the orange is about (128, 64, 32); its raw red of 255 would exceed its alpha
    // of 128.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            bitmap->SetPixel(x, y, x == 3 ? 0xFF0000FF : 0x80FF8040);
    bitmap->Changed();
    renderer.InvalidatePicture(bitmap);
    const QImage picture = Render();
    ExpectColor(Pixel(picture, 20, 30), 0x80FF8040u, "translucent orange");
    EXPECT_EQ(Pixel(picture, 46, 30), 0xFF0000FFu);
}

// Columns of one pixel, black and white, shown at a quarter of their size: every device pixel
// covers two of each, so it must come out grey, not black, white or a beat of both.
TEST_F(SceneRenderer, PictureShownMuchSmallerIsAveragedNotSampled)
{
    auto *stripes = Child<TpgImageView>(root);
    stripes->GetWidth()->SetValue(stripes, 100);
    stripes->GetHeight()->SetValue(stripes, 10);
    TpgBitmap *bitmap = stripes->GetBitmap();
    bitmap->SetColorFormat(cfRGBA8);
    bitmap->SetSize(400, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 400; ++x)
            bitmap->SetPixel(x, y, x % 2 ? 0xFFFFFFFF : 0xFF000000);
    // The averaging must not depend on edge smoothing, so both levels have to give the same grey:
    // two black and two white columns average 127.5. Picking single columns would give 0 or 255.
    // The outermost pixels are skipped.
    for (const int level : { 0, 2 }) {
        renderer.SetAntiAlias(level);
        const QImage picture = Render();
        for (int x = 1; x < 99; ++x) {
            const int grey = qGreen(Pixel(picture, x, 5));
            EXPECT_NEAR(grey, 128, 20) << "at " << x << ", anti-aliasing " << level;
        }
    }
}

TEST_F(SceneRenderer, ResourceThatLoadsAnotherPictureOfTheSameSizeIsShownAnew)
{
    QTemporaryDir dir;
    // Writes a 4 by 4 picture of one colour and returns its path. PNG is lossless, so the colours
    // can be compared exactly after loading. The files live in the temporary directory, which is
    // deleted when dir goes out of scope.
    const auto pictureFile = [&](const char *name, uint32_t color) {
        TpgBitmap picture;
        picture.SetColorFormat(cfRGBA8);
        picture.SetSize(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                picture.SetPixel(x, y, color);
        const QString path = dir.filePath(name);
        SaveBitmapToFile(path, picture, "image/png", 90);
        return path;
    };
    auto *photo = Child<TpgImageView>(root);
    photo->GetWidth()->SetValue(photo, 40);
    photo->GetHeight()->SetValue(photo, 40);
    photo->LoadFromFile(pictureFile("green.png", 0xFF00FF00));
    EXPECT_EQ(Pixel(Render(), 20, 20), 0xFF00FF00u);
    // Decoded into the same bitmap, same size: only the resource's notice tells.
    photo->LoadFromFile(pictureFile("red.png", 0xFFFF0000));
    EXPECT_EQ(Pixel(Render(), 20, 20), 0xFFFF0000u);
}

TEST_F(SceneRenderer, TextFollowsItsStringSizeAndPlace)
{
    auto *text = Child<TpgText>(root);
    text->Text()->SetValue(text, "I");
    text->X()->Add(text, luNone, 5);
    text->Y()->Add(text, luNone, 40);
    text->GetFontSize()->SetValue(text, 30);
    SetFill(text, 0xFF000000);
    // Counts the pixels more than half opaque in an area. QRect's bottom and right are the last
    // row and column inside it, hence the inclusive comparisons: the area named low ends at row
    // 79, the last of the canvas.
    const auto inkIn = [&](const QImage &picture, const QRect &area) {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += Alpha(Pixel(picture, x, y)) > 128;
        return ink;
    };
    const QRect right(40, 10, 59, 35);
    const QRect low(0, 50, 100, 30);
    EXPECT_EQ(inkIn(Render(), right), 0);
    text->Text()->SetValue(text, "IIII WWW");
    EXPECT_GT(inkIn(Render(), right), 0);
    // At size 6 the same string is short enough to end before x 40, where the area named right
    // begins.
    text->GetFontSize()->SetValue(text, 6);
    EXPECT_EQ(inkIn(Render(), right), 0);
    // Replaces the existing entry, where Add would append a second one. The baseline moves from 40
    // to 70, into the lower area.
    text->Y()->SetItemValue(text, 0, 70);
    EXPECT_GT(inkIn(Render(), low), 0);
}

TEST_F(SceneRenderer, PaintsReuseOutlinesUntilTheElementAboveOrTheZoomChanges)
{
    auto *group = Child<TpgGroup>(root);
    auto *text = Child<TpgText>(group);
    text->Text()->SetValue(text, std::string(2000, 'W'));
    text->Y()->Add(text, luNone, 40);
    SetFill(text, 0xFF000000);
    using C = TpgCommandPath;
    // The ends of each arc are one unit apart, and the large-arc flag makes it run nearly the
    // whole way round a circle of radius 30. The shape is thus made of curves that need
    // flattening.
    auto *arcs = AddPathShape(root, { { C::MoveTo, { 10, 10 } },
                                      { C::ArcTo, { 30, 30, 0, 1, 1, 11, 10 } },
                                      { C::ArcTo, { 30, 30, 0, 1, 1, 12, 10 } } });
    SetStroke(arcs, 0xFF0000FF, 1);

    Render();
    const int64_t built = renderer.OutlinesBuilt();
    // One outline for the text and one for the arcs; the group has none of its own.
    EXPECT_EQ(built, 2);
    Render();
    Render();
    EXPECT_EQ(renderer.OutlinesBuilt(), built); // an unchanged scene builds nothing

    // A changed element is built anew, and so is everything below a changed element.
    text->Text()->SetValue(text, "I");
    Render();
    EXPECT_EQ(renderer.OutlinesBuilt(), built + 1);
    // The text inherits its size from the group, so its outline is built again although the text
    // itself was not touched. The arcs lie outside the group and keep theirs, so the count rises
    // by one.
    group->GetFontSize()->SetValue(group, 30);
    const QImage picture = Render();
    EXPECT_EQ(renderer.OutlinesBuilt(), built + 2);
    EXPECT_GT(Alpha(Pixel(picture, 5, 30)), 128); // the inherited size reached the glyph

    // Flattened for the zoom: another zoom builds the shape again, the glyphs serve any.
    TpgAffineTransform view;
    view.Scale(2, 2);
    Render(&view);
    EXPECT_EQ(renderer.OutlinesBuilt(), built + 3);
}

TEST_F(SceneRenderer, StrokeReachingFarOutsideIsDrawnWhereItShows)
{
    // Edges a million units long through the picture, and a closed square inside it.
    using C = TpgCommandPath;
    auto *far = AddPathShape(root, { { C::MoveTo, { -1e6, 20 } },
                                     { C::LineTo, { 1e6, 20 } },
                                     { C::LineTo, { 50, 1e6 } },
                                     { C::LineTo, { 50, -1e6 } } });
    // The stroke covers y 19 to 21 along the first edge and x 49 to 51 along the last. The edge
    // between them, from (1e6, 20) to (50, 1e6), passes far from the canvas and leaves no trace on
    // it.
    SetStroke(far, 0xFFFF0000, 2);
    auto *square = AddPathShape(root, { { C::MoveTo, { 70, 50 } },
                                        { C::LineTo, { 90, 50 } },
                                        { C::LineTo, { 90, 70 } },
                                        { C::LineTo, { 70, 70 } },
                                        { C::ClosePath, {} } });
    SetStroke(square, 0xFF0000FF, 4);
    const QImage picture = Render();
    EXPECT_EQ(Pixel(picture, 10, 20), 0xFFFF0000u);
    EXPECT_EQ(Pixel(picture, 95, 20), 0xFFFF0000u);
    EXPECT_EQ(Pixel(picture, 50, 75), 0xFFFF0000u); // the edge back from below
    EXPECT_EQ(Pixel(picture, 50, 5), 0xFFFF0000u);
    EXPECT_EQ(Alpha(Pixel(picture, 30, 60)), 0);
    // A figure kept whole keeps its corner joined where it closes.
    EXPECT_EQ(Pixel(picture, 69, 49), 0xFF0000FFu);
    EXPECT_EQ(Alpha(Pixel(picture, 80, 60)), 0);
}

TEST_F(SceneRenderer, BackgroundOnlyDrawsTheFlaggedGraphicsAndWhatTheyHold)
{
    auto *photo = AddRect(root, 0, 0, 100, 80, 0xFF808080);
    SetBackground(photo);
    // The rectangle below carries no flag itself and is drawn because its group does. The red one,
    // flagged neither way, must be missing, so (50, 50) shows the grey beneath it.
    auto *flattened = Child<TpgGroup>(root);
    SetBackground(flattened);
    AddRect(flattened, 10, 10, 10, 10, 0xFF00FF00);
    AddRect(root, 40, 40, 20, 20, 0xFFFF0000);
    renderer.SetBackgroundOnly(true);
    QImage picture = Render();
    EXPECT_EQ(Pixel(picture, 50, 50), 0xFF808080u);
    EXPECT_EQ(Pixel(picture, 15, 15), 0xFF00FF00u);
    renderer.SetBackgroundOnly(false);
    picture = Render();
    EXPECT_EQ(Pixel(picture, 50, 50), 0xFFFF0000u);
}

TEST_F(SceneRenderer, AntiAliasingLevelReachesTheCanvas)
{
    // The left edge runs through the centre of pixel column 10. Without anti-aliasing that pixel
    // may fall either way, but must be fully on or off. With it, half coverage gives about 128,
    // and the bounds 64 and 192 leave room for the sampling pattern.
    AddRect(root, 10.5, 10, 20, 20, 0xFFFF0000);
    renderer.SetAntiAlias(0);
    EXPECT_TRUE(Alpha(Pixel(Render(), 10, 20)) == 0 || Alpha(Pixel(Render(), 10, 20)) == 255);
    renderer.SetAntiAlias(2);
    const int alpha = Alpha(Pixel(Render(), 10, 20));
    EXPECT_GT(alpha, 64);
    EXPECT_LT(alpha, 192);
    EXPECT_EQ(canvas.AntiAlias(), 2);
}

TEST_F(SceneRenderer, ElementsWithValuesThatCannotResolveAreLeftOutAndTheRestIsDrawn)
{
    // Four elements fail in different ways: a negative radius, a unit that does not exist, a
    // projective transform that collapses to a point, and a matrix holding NaN. The good rectangle
    // is added last, so it appears only if rendering carries on past all of them.
    auto *bad = AddRect(root, 10, 10, 20, 20, 0xFFFF0000);
    bad->Rx()->SetValue(bad, -4); // "Illegal property value"
    auto *badUnit = AddRect(root, 10, 40, 20, 20, 0xFFFF0000);
    badUnit->Width()->SetUnit(badUnit, 200);
    auto *flat = AddRect(root, 60, 10, 20, 20, 0xFFFF0000);
    auto projective = std::make_unique<TpgProjectiveTransform>();
    projective->SetWidth(20);
    projective->SetHeight(20); // every corner at (0, 0)
    SetTransform(flat, std::move(projective));
    auto *damaged = AddRect(root, 10, 65, 10, 10, 0xFFFF0000);
    auto notANumber = std::make_unique<TpgAffineTransform>();
    notANumber->Matrix()[0] = std::nan("");
    SetTransform(damaged, std::move(notANumber));
    AddRect(root, 60, 50, 10, 10, 0xFF00FF00);
    const QImage picture = Render();
    EXPECT_EQ(Alpha(Pixel(picture, 15, 70)), 0);
    EXPECT_EQ(renderer.HitTest(QPointF(15, 70), nullptr), 0);
    EXPECT_EQ(Alpha(Pixel(picture, 20, 20)), 0);
    EXPECT_EQ(Alpha(Pixel(picture, 20, 50)), 0);
    EXPECT_EQ(Pixel(picture, 65, 55), 0xFF00FF00u);
    EXPECT_EQ(renderer.HitTest(QPointF(20, 20), nullptr), 0);
    EXPECT_EQ(renderer.HitTest(QPointF(70, 20), nullptr), 0);
    QRectF bounds;
    // A failure to resolve is reported by the return value, so a caller must check it before using
    // the bounds.
    EXPECT_FALSE(renderer.ElementBounds(bad->Id(), bounds));
}

// Every pixel of the picture is hit-tested at its centre: the element found must be the one
// whose colour the pixel shows, except on the rim of a drawn area, where covering and
// picking may differ by a pixel.
TEST_F(SceneRenderer, HitTestAgreesWithWhatIsDrawn)
{
    // Each drawn element has an opaque colour of its own, and anti-aliasing is off, so a pixel's
    // colour names the topmost element there. A mixed colour would be missing from the map and
    // make the lookup by at() throw.
    std::map<uint32_t, int32_t> idOfColor;
    const auto add = [&](TpgGraphic *g, uint32_t color) { idOfColor[color] = g->Id(); };
    add(AddRect(root, 5, 5, 30, 30, 0xFFFF0000), 0xFFFF0000);
    add(AddRect(root, 25, 25, 30, 20, 0xFF0000FF), 0xFF0000FF); // on top of the first
    auto *frame = AddRect(root, 65, 5, 25, 25, 0);
    SetStroke(frame, 0xFF00FF00, 4);
    add(frame, 0xFF00FF00);
    AddRect(root, 5, 50, 20, 20, 0); // neither fill nor stroke: not drawn, never hit
    auto *bent = AddRect(root, 35, 55, 50, 20, 0xFFFFFF00);
    SetTransform(bent, Bend(35, 55, 50, 20, 0, -8));
    add(bent, 0xFFFFFF00);
    TpgViewPort *window = AddViewPort(root, 60, 35, 15, 10);
    add(AddRect(window, -100, -100, 300, 300, 0xFF00FFFF), 0xFF00FFFF);

    TpgAffineTransform view;
    view.Translate(3, 2);
    view.Scale(1.5, 1.5);
    // Scaled by 1.5, the 100 by 80 root takes 150 by 120 pixels, and the small shift still fits in
    // 160 by 130. Only the canvas is enlarged; the root keeps its size.
    canvas.SetSize(160, 130);
    const QImage picture = Render(&view);
    // Returns 0 beyond the picture as well as for clear pixels, so the neighbour checks below can
    // run over the border.
    const auto drawn = [&](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
            return 0;
        const uint32_t p = Pixel(picture, x, y);
        return Alpha(p) ? p : 0;
    };
    std::set<int32_t> seen;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const uint32_t color = drawn(x, y);
            const int32_t expected = color ? idOfColor.at(color) : 0;
            const int32_t hit = renderer.HitTest(QPointF(x + 0.5, y + 0.5), &view);
            seen.insert(hit);
            if (hit == expected)
                continue;
            // A mismatch is accepted if one of the eight neighbours shows another colour. In the
            // interior of an area all nine agree, and the hit must be right.
            bool rim = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    rim = rim || drawn(x + dx, y + dy) != color;
            EXPECT_TRUE(rim) << "at " << x << "," << y << " hit " << hit << " drawn " << expected;
        }
    }
    // The allowance for rims could hide an element that is missed altogether, so each one must
    // have been hit somewhere.
    for (const auto &[color, id] : idOfColor)
        EXPECT_TRUE(seen.count(id)) << std::hex << color;
}

TEST_F(SceneRenderer, HitTestPassesOverBackgroundGraphicsAndFindsTheBentArea)
{
    auto *lower = AddRect(root, 10, 10, 40, 40, 0xFFFF0000);
    auto *photo = AddRect(root, 0, 0, 100, 80, 0x40808080);
    SetBackground(photo);
    // The grey rectangle lies on top and covers this point, yet the search goes on to the one
    // below it. Where nothing else lies beneath, the answer is 0.
    EXPECT_EQ(renderer.HitTest(QPointF(20, 20), nullptr), lower->Id());
    EXPECT_EQ(renderer.HitTest(QPointF(90, 70), nullptr), 0);

    auto *bent = AddRect(root, 55, 30, 40, 40, 0xFF0000FF);
    SetTransform(bent, Bend(55, 30, 40, 40, 0, -10));
    // Above the original box, inside the bent one.
    EXPECT_EQ(renderer.HitTest(QPointF(75, 23), nullptr), bent->Id());
    // Inside the original box, where the bottom edge moved away.
    EXPECT_EQ(renderer.HitTest(QPointF(75, 65), nullptr), 0);
}

TEST_F(SceneRenderer, BoundsIncludeTheStrokeAndFollowTransformsAndChanges)
{
    auto *rect = AddRect(root, 10, 10, 20, 20, 0xFFFF0000);
    SetStroke(rect, 0xFF000000, 4);
    QRectF bounds;
    ASSERT_TRUE(renderer.ElementBounds(rect->Id(), bounds));
    // Half the stroke of 4 lies outside the edge: 10 - 2 is 8, and 20 + 4 is 24.
    EXPECT_EQ(bounds, QRectF(8, 8, 24, 24));
    auto *item = dynamic_cast<TpgRenderItem *>(renderer.ItemList().Find(rect->Id()));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->BoundsKnown());

    // A change reaches the item through the scene's notices.
    rect->Width()->SetValue(rect, 40);
    // The change only discards the stored bounds; they are worked out again when next asked for.
    EXPECT_FALSE(item->BoundsKnown());
    ASSERT_TRUE(renderer.ElementBounds(rect->Id(), bounds));
    EXPECT_EQ(bounds, QRectF(8, 8, 44, 24));

    TpgViewPort *inner = AddViewPort(root, 50, 40, 20, 20);
    auto *moved = AddRect(inner, 0, 0, 10, 10, 0xFF00FF00);
    auto move = std::make_unique<TpgAffineTransform>();
    move->Translate(5, 0);
    SetTransform(moved, std::move(move));
    ASSERT_TRUE(renderer.DocumentBounds(moved->Id(), bounds));
    // In document coordinates the port adds (50, 40) and the element's own move adds 5 to x.
    EXPECT_EQ(bounds, QRectF(55, 40, 10, 10));

    auto *bent = AddRect(root, 20, 40, 40, 20, 0xFF0000FF);
    SetTransform(bent, Bend(20, 40, 40, 20, 0, -10));
    ASSERT_TRUE(renderer.DocumentBounds(bent->Id(), bounds));
    EXPECT_NEAR(bounds.top(), 30, 0.01);
    // The middle of the top edge rises from 40 to 30, but the lower corners stay at 60, so the
    // bounds grow from 20 high to 30.
    EXPECT_NEAR(bounds.bottom(), 60, 0.01);

    // A group covers its children through their transforms.
    auto *group = Child<TpgGroup>(root);
    AddRect(group, 0, 0, 10, 10, 0xFF000000);
    auto *far = AddRect(group, 0, 0, 10, 10, 0xFF000000);
    auto shift = std::make_unique<TpgAffineTransform>();
    shift->Translate(30, 20);
    SetTransform(far, std::move(shift));
    ASSERT_TRUE(renderer.ElementBounds(group->Id(), bounds));
    // The second child is shifted to 30..40 by 20..30, and together with the first it spans 40 by
    // 30. Widened to 30, it reaches x 60, so its change must discard the group's bounds too.
    EXPECT_EQ(bounds, QRectF(0, 0, 40, 30));
    // ...and follows them when one of them changes.
    far->Width()->SetValue(far, 30);
    ASSERT_TRUE(renderer.ElementBounds(group->Id(), bounds));
    EXPECT_EQ(bounds, QRectF(0, 0, 60, 30));
}

TEST_F(SceneRenderer, OverlaysDrawTheOpenOutlineAndTheHoverHighlight)
{
    renderer.SetOutlineColor(0xFF00FF00);
    // The overlay calls draw onto whatever the canvas holds, so it is cleared by hand here instead
    // of through Render.
    canvas.FillDeviceRect(canvas.DeviceRect(), 0);
    renderer.DrawOpenOutline({ { 10, 10 }, { 50, 10 }, { 50, 50 } }, nullptr);
    QImage picture = canvas.Picture().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(Pixel(picture, 30, 10), 0xFF00FF00u);
    EXPECT_EQ(Pixel(picture, 50, 30), 0xFF00FF00u);
    // A closing edge from (50, 50) back to (10, 10) would pass through this pixel.
    EXPECT_EQ(Alpha(Pixel(picture, 30, 30)), 0); // the outline is not closed

    auto *rect = AddRect(root, 20, 20, 20, 20, 0xFFFF0000);
    TpgAffineTransform view;
    view.Scale(2, 2);
    canvas.FillDeviceRect(canvas.DeviceRect(), 0);
    renderer.DrawHoverHighlight(rect->Id(), &view);
    picture = canvas.Picture().convertToFormat(QImage::Format_ARGB32);
    // Under the view the rectangle covers 40 to 80 both ways, so this pixel is on its top edge.
    // The scene itself was not rendered, so the ink comes from the highlight. The next two samples
    // show that it leaves the inside clear and follows the view.
    EXPECT_NE(Alpha(Pixel(picture, 60, 40)), 0);
    EXPECT_EQ(Alpha(Pixel(picture, 60, 60)), 0);
    EXPECT_EQ(Alpha(Pixel(picture, 20, 20)), 0);
}

} // namespace
