// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioscenetools.h"

#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/props/tpgfloatlistprop.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpglengthprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgvlengthlistprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpgimageresource.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgline.h"
#include "studio/model/scene/tpgpolygon.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/render/tpgcanvas.h"
#include "studio/view/retouch/tpgpreviewbackup.h"
#include "tests/studio/scenebytes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace studio;

namespace {

// Checks the tools that change a scene: inserting shapes, texts and logos, erasing with the lasso,
// adding transforms, and the colour tools that work on the photo's pixels. The fixture builds a
// scene whose first child is a photo at one unit per pixel, so the points of a test are also pixel
// positions. A test fills the scene, binds it to the editor and calls a tool, then looks at the
// elements, the photo's pixels or a fresh rendering. The colour tools share a preview backup,
// through which a new preview or a cancel brings the photo back.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;

// The order of the points is kept, and it matters: a text or line starts at the first one.
TpgCommandInfo InfoOf(std::initializer_list<QPointF> points)
{
    TpgCommandInfo info;
    for (const QPointF &p : points)
        info.AddPoint(p);
    return info;
}

// Saves a picture file through Qt, so the studio's own decoder reads it back.
void WritePicture(const QString &fileName, const QImage &image)
{
    // The format is named outright, so the file is a PNG whatever its name ends in.
    ASSERT_TRUE(image.save(fileName, "PNG")) << fileName.toStdString();
}

// A square logo: a white border of the given width around a red inside; one border pixel is
// off-white.
QImage BorderedLogo(int size, int border, QRgb offWhite)
{
    // With size 20 and border 3, red covers pixels 3 to 16 in both directions.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(QColor(Qt::white));
    for (int y = border; y < size - border; ++y) {
        for (int x = border; x < size - border; ++x)
            image.setPixel(x, y, qRgba(255, 0, 0, 255));
    }
    // The corner farthest from the top left, set last so that neither the white nor the red fill
    // covers it.
    image.setPixel(size - 1, size - 1, offWhite);
    return image;
}

// Searches the direct children of the root and gives null when none is an image view, which tests
// use to show that no logo was left behind.
TpgImageView *FirstImageView(TpgScene &scene)
{
    TpgViewPort *root = scene.RootViewPort();
    for (int32_t i = 0; i < root->ChildCount(); ++i) {
        if (auto *view = dynamic_cast<TpgImageView *>(root->GetChild(i)))
            return view;
    }
    return nullptr;
}

// Copies the raw bytes, so a later comparison covers each channel of each pixel, alpha included.
std::vector<uint8_t> BytesOf(const TpgBitmap &bitmap)
{
    return std::vector<uint8_t>(bitmap.Bits(), bitmap.Bits() + bitmap.ByteSize());
}

class SceneTools : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }

    void SetUp() override
    {
        ClearRasterFormats();
        RegisterRasterFormats();
        editor.SetCanvas(std::make_unique<TpgBitmapCanvas>());
    }
    void TearDown() override
    {
        // Some tests end with the editor on another scene; letting go here covers each of them
        // before the members are destroyed.
        editor.SetScene(nullptr);
        ClearRasterFormats();
    }

    // The product photo: an image view as the root's first child, holding a picture of one
    // colour in the given format; the root takes its size.
    TpgBitmap *AddPhoto(int width, int height, uint32_t color,
                        const TpgColorFormat &format = cfRGBA8)
    {
        TpgViewPort *root = scene.RootViewPort();
        auto *view = static_cast<TpgImageView *>(
            TpgElement::CreateWithParent(TpgImageView::StaticClass, root));
        // The bitmap belongs to the view, so the pointer is good for as long as the view is in the
        // scene.
        TpgBitmap *bitmap = view->GetBitmap();
        bitmap->SetColorFormat(format);
        bitmap->SetSize(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                bitmap->SetPixel(x, y, color);
        }
        // Cleared after the painting, so that a set flag later on comes from the tool under test.
        bitmap->SetModified(false);
        // View and root take the pixel size as their own, which makes one document unit one pixel.
        view->GetWidth()->SetValue(view, width);
        view->GetHeight()->SetValue(view, height);
        root->GetWidth()->SetValue(root, width);
        root->GetHeight()->SetValue(root, height);
        return bitmap;
    }

    // Right and bottom are not included: FillRect(0, y, 64, y + 1) paints exactly one row.
    void FillRect(TpgBitmap &bitmap, int left, int top, int right, int bottom, uint32_t color)
    {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x)
                bitmap.SetPixel(x, y, color);
        }
    }

    // What the view shows now, one pixel per document unit.
    TpgBitmap Rendered()
    {
        TpgBitmap shot;
        shot.SetColorFormat(cfRGBA8);
        // The shot has no size yet; the rendering sets it from the scene. Grey stands wherever the
        // scene leaves the ground open.
        editor.RenderToBitmap(shot, 0xFF808080);
        return shot;
    }

    // Apart from SetUp, so that a test can fill the scene before the editor sees it.
    void Bind() { editor.SetScene(&scene); }

    TpgScene scene;
    // A scene without a photo; declared before the editor, which must let go of it first.
    TpgScene bare;
    TpgSceneEditor editor;
};

// ---- inserts -------------------------------------------------------------------------------

TEST_F(SceneTools, EachInsertMakesItsShapeOnTopOfTheRootAndSelectsIt)
{
    AddPhoto(200, 100, kWhite);
    Bind();
    struct Case
    {
        const char *name;
        int code;
        std::vector<QPointF> points;
        std::function<void(TpgElement *)> check;
    };
    // Values such as 5.7 have no exact binary form, so coordinates are compared with a small
    // margin.
    const auto expectNear = [](double actual, double expected, const char *what) {
        EXPECT_NEAR(actual, expected, 1e-4) << what;
    };
    const auto shapePaint = [](TpgGraphic *shape) {
        EXPECT_EQ(shape->GetFill()->GetColor(), kWhite);
        EXPECT_EQ(shape->GetStroke()->GetColor(), kBlack);
        EXPECT_DOUBLE_EQ(shape->GetStrokeWidth()->GetValue(), 1.0);
    };
    const std::vector<Case> cases = {
        { "rectangle", icRectangle, { { 10, 20 }, { 50, 70 } },
          [&](TpgElement *e) {
              auto *r = dynamic_cast<TpgRectangle *>(e);
              ASSERT_NE(r, nullptr);
              expectNear(r->X()->GetValue(), 10, "x");
              expectNear(r->Y()->GetValue(), 20, "y");
              expectNear(r->Width()->GetValue(), 40, "width");
              expectNear(r->Height()->GetValue(), 50, "height");
              shapePaint(r);
          } },
        // Dragged from the bottom-right up to the top-left: the same box, never a negative
        // size.
        { "rectangle dragged up-left", icRectangle, { { 50, 70 }, { 10, 20 } },
          [&](TpgElement *e) {
              auto *r = dynamic_cast<TpgRectangle *>(e);
              ASSERT_NE(r, nullptr);
              expectNear(r->X()->GetValue(), 10, "x");
              expectNear(r->Y()->GetValue(), 20, "y");
              expectNear(r->Width()->GetValue(), 40, "width");
              expectNear(r->Height()->GetValue(), 50, "height");
          } },
        { "ellipse dragged up-right", icEllipse, { { 10, 70 }, { 50, 20 } },
          [&](TpgElement *e) {
              auto *el = dynamic_cast<TpgEllipse *>(e);
              ASSERT_NE(el, nullptr);
              // The box runs from (10, 20) to (50, 70), so the centre is (60 / 2, 90 / 2) = (30,
              // 45) and the radii are half of 40 and half of 50.
              expectNear(el->Cx()->GetValue(), 30, "cx");
              expectNear(el->Cy()->GetValue(), 45, "cy");
              expectNear(el->Rx()->GetValue(), 20, "rx");
              expectNear(el->Ry()->GetValue(), 25, "ry");
              shapePaint(el);
          } },
        { "polygon", icPolygon, { { 1, 2 }, { 30, 4 }, { 15, 40 } },
          [&](TpgElement *e) {
              auto *p = dynamic_cast<TpgPolygon *>(e);
              ASSERT_NE(p, nullptr);
              // The points are stored as one flat list, x before y, in the order they were
              // clicked.
              EXPECT_EQ(p->Points()->Values(), (std::vector<double> { 1, 2, 30, 4, 15, 40 }));
              shapePaint(p);
          } },
        { "line", icLine, { { 5.7, 6.2 }, { 80, 90 } },
          [&](TpgElement *e) {
              auto *l = dynamic_cast<TpgLine *>(e);
              ASSERT_NE(l, nullptr);
              expectNear(l->X1()->GetValue(), 5.7, "x1");
              expectNear(l->Y1()->GetValue(), 6.2, "y1");
              expectNear(l->X2()->GetValue(), 80, "x2");
              expectNear(l->Y2()->GetValue(), 90, "y2");
              EXPECT_EQ(l->GetStroke()->GetColor(), kBlack) << "contrast on a white photo";
              EXPECT_DOUBLE_EQ(l->GetStrokeWidth()->GetValue(), 1.0);
          } },
        { "text", icText, { { 12.5, 30.25 } },
          [&](TpgElement *e) {
              auto *t = dynamic_cast<TpgText *>(e);
              ASSERT_NE(t, nullptr);
              // A text holds lists of positions; one click gives one entry without a unit. 12.5
              // and 30.25 are exact in binary, so equality can be asked for.
              EXPECT_EQ(t->X()->Items(), (std::vector<TpgLengthItem> { { 12.5, luNone } }));
              EXPECT_EQ(t->Y()->Items(), (std::vector<TpgLengthItem> { { 30.25, luNone } }));
              EXPECT_EQ(t->Text()->GetValue(), "Your text here");
              EXPECT_EQ(t->GetFontFamily()->GetValue(), "Arial");
              EXPECT_DOUBLE_EQ(t->GetFontSize()->GetValue(), 14.0);
              EXPECT_EQ(t->GetFill()->GetColor(), kBlack);
          } },
    };
    TpgViewPort *root = scene.RootViewPort();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with nothing selected, so the selection found below can only come from
        // its own insert.
        editor.ClearSelection();
        TpgCommandInfo info;
        for (const QPointF &p : c.points)
            info.AddPoint(p);
        const int32_t id = CreateInsertedElement(editor, c.code, info);
        // An id of 0 means that nothing was made.
        ASSERT_NE(id, 0);
        TpgElement *element = scene.FindElement(id);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Parent(), root);
        // Later children are painted over earlier ones, so the last child is the one on top.
        EXPECT_EQ(root->GetChild(root->ChildCount() - 1), element) << "on top";
        EXPECT_EQ(FirstSelectedElement(editor), id);
        c.check(element);
    }
}

TEST_F(SceneTools, TextAndLinesTakeTheContrastColourOfThePhotoAtTheTruncatedPoint)
{
    // A light photo calls for black and a dark one for white; the photo gets both so that one step
    // in position changes the answer.
    TpgBitmap *photo = AddPhoto(20, 20, kWhite);
    // Dark from column 5 and row 5 on: the point is truncated, so 4.9 stays on the light
    // side where rounding would cross into the dark.
    FillRect(*photo, 5, 5, 20, 20, 0xFF101010);
    Bind();
    struct Case
    {
        int code;
        QPointF at;
        uint32_t expected;
    };
    // (4.9, 5.2) is cut to pixel (4, 5), which is light, and gives black; rounded it would be (5,
    // 5), which is dark, and give white.
    for (const Case &c : { Case { icText, { 5.9, 5.9 }, kWhite }, Case { icText, { 4.9, 5.2 }, kBlack },
                           Case { icLine, { 5.0, 5.0 }, kWhite }, Case { icLine, { 4.99, 19 }, kBlack } }) {
        // The second point lies in the dark part, so a black line shows that its start alone
        // decides the colour. A text needs no second point and ignores it.
        const int32_t id = CreateInsertedElement(editor, c.code, InfoOf({ c.at, { 15, 15 } }));
        auto *graphic = dynamic_cast<TpgGraphic *>(scene.FindElement(id));
        ASSERT_NE(graphic, nullptr);
        // A text shows its colour as fill, a line as stroke.
        const uint32_t color = c.code == icText ? graphic->GetFill()->GetColor()
                                                : graphic->GetStroke()->GetColor();
        EXPECT_EQ(color, c.expected) << c.code << " at " << c.at.x() << "," << c.at.y();
    }

    // Without a photo every place counts as light.
    editor.SetScene(&bare);
    const int32_t id = CreateInsertedElement(editor, icText, InfoOf({ { 3, 3 } }));
    EXPECT_EQ(static_cast<TpgText *>(bare.FindElement(id))->GetFill()->GetColor(), kBlack);
}

TEST_F(SceneTools, TooFewPointsUnknownCodesAndNoSceneMakeNothing)
{
    Bind();
    TpgViewPort *root = scene.RootViewPort();
    // Ids are handed out as elements are made, so an unchanged last id shows that nothing was
    // created and removed again.
    const int32_t lastId = scene.LastId();
    struct Case
    {
        int code;
        std::vector<QPointF> points;
    };
    // Each known code comes with one point too few; code 3 has enough points but stands for no
    // insert.
    const std::vector<Case> cases = {
        { icText, {} },
        { icRectangle, { { 1, 1 } } },
        { icEllipse, {} },
        { icLine, { { 1, 1 } } },
        { icPolygon, { { 1, 1 }, { 5, 5 } } },
        { icLogo, { { 1, 1 } } },
        { 3, { { 1, 1 }, { 5, 5 } } },
    };
    for (const Case &c : cases) {
        TpgCommandInfo info;
        for (const QPointF &p : c.points)
            info.AddPoint(p);
        EXPECT_EQ(CreateInsertedElement(editor, c.code, info), 0) << c.code;
    }
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_EQ(scene.LastId(), lastId);
    EXPECT_EQ(FirstSelectedElement(editor), 0);

    // Without a scene the insert must answer 0 instead of reaching for a root that is not there.
    editor.SetScene(nullptr);
    EXPECT_EQ(CreateInsertedElement(editor, icRectangle, InfoOf({ { 1, 1 }, { 5, 5 } })), 0);
}

// ---- logos ---------------------------------------------------------------------------------

TEST_F(SceneTools, ALogoFillsTheBoxOfItsPointsAndCanLoseItsBackground)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    WritePicture(file, BorderedLogo(20, 3, qRgba(250, 252, 248, 255)));
    Bind();
    for (bool transparent : { false, true }) {
        SCOPED_TRACE(transparent ? "transparent" : "as it is");
        TpgLogoRequest logo;
        logo.FileName = file;
        logo.Transparent = transparent;
        // The drag runs from the bottom right to the top left, yet the box must start at (40, 20)
        // and measure 110 - 40 = 70 by 90 - 20 = 70.
        const int32_t id
            = CreateInsertedElement(editor, icLogo, InfoOf({ { 110, 90 }, { 40, 20 } }), logo);
        auto *view = dynamic_cast<TpgImageView *>(scene.FindElement(id));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(FirstSelectedElement(editor), id);
        EXPECT_DOUBLE_EQ(view->GetX()->GetValue(), 40);
        EXPECT_DOUBLE_EQ(view->GetY()->GetValue(), 20);
        EXPECT_DOUBLE_EQ(view->GetWidth()->GetValue(), 70);
        EXPECT_DOUBLE_EQ(view->GetHeight()->GetValue(), 70);
        TpgBitmap *bitmap = view->GetBitmap();
        ASSERT_EQ(bitmap->Width(), 20);
        EXPECT_EQ(bitmap->GetPixel(10, 10), kRed) << "the inside stays";
        if (transparent) {
            EXPECT_EQ(bitmap->GetPixel(0, 0) >> 24, 0u);
            EXPECT_EQ(bitmap->GetPixel(1, 18) >> 24, 0u);
            // The corner is off from white by 5, 3 and 7, close enough to lose at least part of
            // its opacity.
            EXPECT_LT(bitmap->GetPixel(19, 19) >> 24, 255u) << "near-white goes too";
            // The pixels no longer match the file, and the flag is what records that.
            EXPECT_TRUE(bitmap->Modified());
        } else {
            EXPECT_EQ(bitmap->GetPixel(0, 0), kWhite);
        }
        editor.ClearSelection();
    }
}

TEST_F(SceneTools, ALogoThatCannotBeReadLeavesNoElement)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("broken.png"));
    QFile out(garbage);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // A genuine PNG signature followed by plain text: the file opens and looks like a picture, but
    // decoding fails.
    out.write("\x89PNG\r\n\x1a\n not really a picture");
    out.close();
    Bind();
    TpgViewPort *root = scene.RootViewPort();
    // Taken before the attempts, so that anything left over from a failed one shows as a higher
    // count.
    const int32_t elements = scene.Elements().Count();
    // Only the first file exists; the other two cover a missing picture and a name that is not a
    // picture's.
    for (const QString &name : { garbage, dir.filePath(QStringLiteral("missing.png")),
                                 dir.filePath(QStringLiteral("notes.txt")) }) {
        TpgLogoRequest logo;
        logo.FileName = name;
        EXPECT_EQ(CreateInsertedElement(editor, icLogo, InfoOf({ { 0, 0 }, { 10, 10 } }), logo), 0)
            << name.toStdString();
        EXPECT_EQ(FirstImageView(scene), nullptr);
        EXPECT_EQ(scene.Elements().Count(), elements) << "no stray picture resource either";
    }
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_EQ(FirstSelectedElement(editor), 0);
}

// A converted logo sits in the studio's one temporary file, which the next conversion
// overwrites: an embedded logo must come back from the project with its own pixels.
TEST_F(SceneTools, AnEmbeddedLogoSurvivesTheOverwrittenTemporaryFile)
{
    QTemporaryDir dir;
    const QString temp = dir.filePath(QStringLiteral("converted.png"));
    struct Case
    {
        bool embed;
        QRgb expected; // at the centre after reading the project back
    };
    for (const Case c : { Case { true, qRgba(255, 0, 0, 255) }, Case { false, qRgba(0, 0, 255, 255) } }) {
        SCOPED_TRACE(c.embed ? "embedded" : "by reference");
        // Written again for each case, because the round before left the blue picture in the file.
        WritePicture(temp, BorderedLogo(12, 2, qRgba(255, 255, 255, 255)));
        TpgScene project;
        editor.SetScene(&project);
        TpgLogoRequest logo;
        logo.FileName = temp;
        logo.Embed = c.embed;
        ASSERT_NE(CreateInsertedElement(editor, icLogo, InfoOf({ { 0, 0 }, { 24, 24 } }), logo), 0);
        // The project is saved while the file still holds the red logo; everything after this line
        // works on the saved bytes.
        const QByteArray bytes = SaveSceneBytes(project);
        // The project ends with this round of the loop, so the editor must let go of it first.
        editor.SetScene(nullptr);

        // The next conversion.
        QImage other(12, 12, QImage::Format_ARGB32);
        other.fill(QColor(0, 0, 255));
        WritePicture(temp, other);

        TpgScene reopened;
        LoadSceneBytes(reopened, bytes);
        TpgImageView *view = FirstImageView(reopened);
        ASSERT_NE(view, nullptr);
        TpgBitmap *bitmap = view->GetBitmap();
        ASSERT_EQ(bitmap->Width(), 12);
        // (6, 6) lies in the red inside, which runs from 2 to 9. The embedded logo keeps its red;
        // the one stored by reference takes its pixels from the file again and so turns blue.
        EXPECT_EQ(bitmap->GetPixel(6, 6), uint32_t(c.expected));
        if (c.embed) {
            EXPECT_EQ(bitmap->GetPixel(0, 0), kWhite);
        }
    }
}

TEST_F(SceneTools, TransparentBackgroundClearsColoursNearTheTopLeftOnly)
{
    struct Case
    {
        const char *name;
        TpgColorFormat format;
    };
    // A 24-bit picture has no place for transparency, so it must come out converted to the format
    // with alpha.
    for (const Case &c : { Case { "32-bit", cfRGBA8 }, Case { "24-bit", cfRGB8 } }) {
        SCOPED_TRACE(c.name);
        TpgBitmap logo;
        logo.SetColorFormat(c.format);
        logo.SetSize(10, 10);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x)
                logo.SetPixel(x, y, kWhite);
        }
        FillRect(logo, 2, 2, 8, 8, 0xFF2040C0);
        logo.SetPixel(9, 9, 0xFFF0F0F0); // within 50 of white
        logo.SetPixel(5, 0, 0xFFE0E0E0); // 93 away: kept
        logo.SetModified(false);

        // The distance from the top-left pixel is the sum of the channel differences: F0F0F0 is 3
        // * 15 = 45 from white and is affected, while E0E0E0 is 3 * 31 = 93 away and stays.
        MakeLogoBackgroundTransparent(logo);

        EXPECT_TRUE(SameColorFormat(logo.ColorFormat(), cfRGBA8));
        EXPECT_TRUE(logo.Modified());
        // Only alpha drops to zero; the colour channels keep their white.
        EXPECT_EQ(logo.GetPixel(0, 0), 0x00FFFFFFu);
        EXPECT_EQ(logo.GetPixel(9, 0), 0x00FFFFFFu);
        EXPECT_LT(logo.GetPixel(9, 9) >> 24, 255u);
        EXPECT_GT(logo.GetPixel(9, 9) >> 24, 0u) << "a soft edge, not a hole";
        EXPECT_EQ(logo.GetPixel(5, 0), 0xFFE0E0E0u);
        for (int y = 2; y < 8; ++y) {
            for (int x = 2; x < 8; ++x)
                ASSERT_EQ(logo.GetPixel(x, y), 0xFF2040C0u) << x << "," << y;
        }
    }

    TpgBitmap empty;
    // An empty picture has no top-left pixel to take the background colour from and must be left
    // as it is.
    MakeLogoBackgroundTransparent(empty);
    EXPECT_TRUE(empty.IsEmpty());
}

// ---- lasso ---------------------------------------------------------------------------------

TEST_F(SceneTools, TheLassoErasesTheLogoFromTheStripedPhotoAndNothingElse)
{
    // Horizontal stripes in three colours; the photo arrives as 24-bit.
    TpgBitmap *photo = AddPhoto(64, 64, 0, cfRGB8);
    const uint32_t colors[3] = { 0xFF0000FF, 0xFF00FF00, 0xFF808000 };
    // Row y takes colour y % 3, so a row moved by a multiple of three meets its own colour again.
    for (int y = 0; y < 64; ++y)
        FillRect(*photo, 0, y, 64, y + 1, colors[y % 3]);
    FillRect(*photo, 16, 18, 44, 30, kRed); // the logo
    photo->SetModified(false);
    // A full copy of the photo, logo included, against which the pixels outside the lasso are
    // compared.
    TpgBitmap before;
    before.Assign(*photo);
    Bind();
    // Rendered once before the erase, so the last check can tell whether the view still shows
    // pixels it had before.
    const TpgBitmap shownBefore = Rendered();
    EXPECT_EQ(shownBefore.GetPixel(20, 20), kRed);

    // Knot rows 12 apart, so the mirrored patches line up on the stripes.
    ASSERT_TRUE(LassoErase(editor, { { 10.2f, 12.5f }, { 50.7f, 12 }, { 50, 36.9f }, { 10, 36 } }));

    // The photo is changed in place: the pointer from before stays good although the format goes
    // from 24 to 32 bits.
    ASSERT_EQ(editor.PhotoBitmap(), photo);
    EXPECT_TRUE(SameColorFormat(photo->ColorFormat(), cfRGBA8));
    EXPECT_TRUE(photo->Modified()) << "so the project embeds it";
    std::set<uint32_t> rowColors;
    for (int y = 0; y < 64; ++y) {
        // Column 10 is the left edge of the erased area, so in rows 12 to 36 it gives the colour
        // that the whole row must carry on with.
        const uint32_t rowColor = photo->GetPixel(10, y);
        for (int x = 0; x < 64; ++x) {
            // The points are cut to whole pixels and both ends count: 50.7 gives column 50 and
            // 36.9 gives row 36.
            const bool inside = x >= 10 && x <= 50 && y >= 12 && y <= 36;
            if (inside)
                ASSERT_EQ(photo->GetPixel(x, y), rowColor) << "stripes carry on " << x << "," << y;
            else
                ASSERT_EQ(photo->GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
        }
        if (y >= 12 && y <= 36) {
            // A row of one even but mixed colour would pass the comparison above; this asks for
            // one of the real stripes.
            EXPECT_TRUE(rowColor == colors[0] || rowColor == colors[1] || rowColor == colors[2])
                << std::hex << rowColor << " in row " << std::dec << y;
            rowColors.insert(rowColor);
        }
    }
    // All three colours must turn up, so the area was not simply filled with a single one.
    EXPECT_EQ(rowColors.size(), 3u);
    EXPECT_EQ(Rendered().GetPixel(20, 20), photo->GetPixel(20, 20))
        << "the view shows the new pixels";
}

TEST_F(SceneTools, TheLassoWithoutAPhotoDoesNothing)
{
    Bind();
    EXPECT_FALSE(LassoErase(editor, { { 0, 0 }, { 10, 0 }, { 10, 10 } }));
    EXPECT_EQ(scene.RootViewPort()->ChildCount(), 0);
}

// ---- transforms ----------------------------------------------------------------------------

TEST_F(SceneTools, NewTransformsLeaveTheElementWhereItWasAndNoneRemovesThem)
{
    AddPhoto(120, 100, kWhite);
    Bind();
    struct Shape
    {
        const char *name;
        int code;
        std::vector<QPointF> points;
    };
    // A level line has a box without height: its transform must not squash it.
    const std::vector<Shape> shapes = {
        { "rectangle", icRectangle, { { 20, 15 }, { 90, 60 } } },
        { "ellipse", icEllipse, { { 30, 20 }, { 100, 80 } } },
        { "level line", icLine, { { 10, 50 }, { 110, 50 } } },
        { "upright line", icLine, { { 60, 5 }, { 60, 95 } } },
    };
    // Applied one after the other to the same shape without a None between them, so each must
    // replace the transform before it.
    const TpgTransformKind kinds[]
        = { TpgTransformKind::Projective, TpgTransformKind::Curved, TpgTransformKind::Standard };
    for (const Shape &s : shapes) {
        TpgCommandInfo info;
        for (const QPointF &p : s.points)
            info.AddPoint(p);
        editor.ClearSelection();
        const int32_t id = CreateInsertedElement(editor, s.code, info);
        ASSERT_NE(id, 0);
        auto *shape = dynamic_cast<TpgGraphic *>(scene.FindElement(id));
        ASSERT_NE(shape, nullptr);
        // A thick stroke makes damage visible: the level line covers about 100 x 5 pixels, so
        // squashing it would change far more than the limit below allows.
        if (s.code == icLine)
            shape->GetStrokeWidth()->SetValue(shape, 5.0);
        QRectF boundsBefore;
        ASSERT_TRUE(editor.Renderer()->DocumentBounds(id, boundsBefore));
        // Shapes of earlier rounds are still in the scene; they are in both shots and so cancel
        // out.
        const TpgBitmap shotBefore = Rendered();
        EXPECT_FALSE(HasTransform(editor, id));

        for (const TpgTransformKind kind : kinds) {
            SCOPED_TRACE(std::string(s.name) + " kind " + std::to_string(int(kind)));
            SetSelectionTransform(editor, kind);
            EXPECT_TRUE(HasTransform(editor, id));
            QRectF bounds;
            ASSERT_TRUE(editor.Renderer()->DocumentBounds(id, bounds));
            EXPECT_NEAR(bounds.left(), boundsBefore.left(), 0.5);
            EXPECT_NEAR(bounds.top(), boundsBefore.top(), 0.5);
            EXPECT_NEAR(bounds.right(), boundsBefore.right(), 0.5);
            EXPECT_NEAR(bounds.bottom(), boundsBefore.bottom(), 0.5);
            const TpgBitmap shot = Rendered();
            int differing = 0;
            for (int y = 0; y < shot.Height(); ++y) {
                for (int x = 0; x < shot.Width(); ++x) {
                    const uint32_t a = shot.GetPixel(x, y), b = shotBefore.GetPixel(x, y);
                    // Counts channels, not pixels: a pixel going from white to black adds 3.
                    // Differences up to 64 are taken as shifted edge smoothing.
                    for (int k = 0; k < 32; k += 8)
                        differing += std::abs(int((a >> k) & 0xFF) - int((b >> k) & 0xFF)) > 64;
                }
            }
            // Anti-aliased edges may move by a fraction of a pixel, nothing more.
            EXPECT_LT(differing, 12);
            // The handles follow the transform now.
            TpgSelector *selector = editor.Selection().Item(0);
            bool transformHandles = false;
            // One transform handle is enough here, whereas after None no handle may be of that
            // kind.
            for (int i = 0; i < selector->HandleCount(); ++i)
                transformHandles |= selector->Handle(i)->IsTransformHandle();
            EXPECT_TRUE(transformHandles);
        }

        SetSelectionTransform(editor, TpgTransformKind::None);
        EXPECT_FALSE(HasTransform(editor, id));
        TpgSelector *selector = editor.Selection().Item(0);
        for (int i = 0; i < selector->HandleCount(); ++i)
            EXPECT_FALSE(selector->Handle(i)->IsTransformHandle()) << i;
    }
}

TEST_F(SceneTools, TransformsNeedASelection)
{
    Bind();
    const int32_t id = CreateInsertedElement(editor, icRectangle, InfoOf({ { 1, 1 }, { 9, 9 } }));
    // An insert selects its element, so the selection has to be emptied to test the case without
    // one.
    editor.ClearSelection();
    EXPECT_EQ(FirstSelectedElement(editor), 0);
    SetSelectionTransform(editor, TpgTransformKind::Projective);
    EXPECT_FALSE(HasTransform(editor, id));
    // 0 stands for no element, and the id in the next check was not handed out; both must answer
    // false instead of failing.
    EXPECT_FALSE(HasTransform(editor, 0));
    EXPECT_FALSE(HasTransform(editor, id + 100));

    // Only the first of several selected elements gets it.
    const int32_t second = CreateInsertedElement(editor, icEllipse, InfoOf({ { 1, 1 }, { 9, 9 } }));
    // Select adds to the selection, so the ellipse, selected by its insert, stays first and the
    // rectangle comes second.
    editor.Select(id);
    ASSERT_EQ(FirstSelectedElement(editor), second);
    SetSelectionTransform(editor, TpgTransformKind::Curved);
    EXPECT_TRUE(HasTransform(editor, second));
    EXPECT_FALSE(HasTransform(editor, id));
}

// ---- pixel tools ---------------------------------------------------------------------------

class PixelTools : public SceneTools
{
protected:
    static constexpr uint32_t kLeft = 0xFF202020u;
    static constexpr uint32_t kRight = 0xFFC0C0C0u;

    // Left half dark, right half light, one near-dark pixel in the left half.
    void SetUp() override
    {
        // The base registers the formats and gives the editor its canvas before the photo is made.
        SceneTools::SetUp();
        photo = AddPhoto(20, 10, kLeft);
        FillRect(*photo, 10, 0, 20, 10, kRight);
        photo->SetPixel(3, 3, 0xFF262626);
        photo->SetModified(false);
        // Copied after the last change to the photo, so it is the exact state a cancel must bring
        // back.
        original.Assign(*photo);
        Bind();
    }

    TpgBitmap *photo = nullptr;
    TpgBitmap original;
    TpgPreviewBackup backup;
};

TEST_F(PixelTools, ColourPicksRoundToThePixelAndStayInsideThePhoto)
{
    struct Case
    {
        QPointF at;
        std::optional<uint32_t> expected;
    };
    // Positions are rounded here, unlike the contrast colour of a text, which cuts them: 9.4 is
    // column 9 and dark, 9.5 is column 10 and light. In a photo 20 wide, 19.5 rounds to 20 and is
    // outside.
    const Case cases[] = {
        { { 3, 3 }, 0xFF262626u },
        { { 2.6, 3.4 }, 0xFF262626u },
        { { 9.4, 0 }, kLeft },
        { { 9.5, 0 }, kRight },
        { { 19.4, 9.4 }, kRight },
        { { 19.5, 5 }, std::nullopt },
        { { 5, 9.5 }, std::nullopt },
        { { -0.6, 5 }, std::nullopt },
        { { 5, -3 }, std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(PhotoColorAt(editor, c.at), c.expected) << c.at.x() << "," << c.at.y();

    photo->SetPixel(0, 0, 0x40112233);
    EXPECT_EQ(PhotoColorAt(editor, { 0, 0 }), 0x40112233u) << "alpha included";

    editor.SetScene(&bare);
    EXPECT_EQ(PhotoColorAt(editor, { 0, 0 }), std::nullopt);
}

TEST_F(PixelTools, AFloodFillFillsTheRegionWithASoftEdgeAndShowsIt)
{
    // The view keeps a converted copy of the picture; an edit in place must replace it.
    EXPECT_EQ(Rendered().GetPixel(5, 5), kLeft);
    // Limit 36: the near-dark pixel (18 away) is in the region, blended half-way toward its
    // own colour; the light half is far outside.
    ASSERT_TRUE(FloodFillAt(editor, backup, { 0.2, 0.4 }, kWhite, 36));
    EXPECT_EQ(photo->GetPixel(0, 0), kWhite);
    EXPECT_EQ(photo->GetPixel(9, 9), kWhite);
    // Weight round(18 / 36 * 255) = 128: (255 * 127 + 0x26 * 128) / 255 = 146.
    EXPECT_EQ(photo->GetPixel(3, 3), 0xFF929292u);
    EXPECT_EQ(photo->GetPixel(10, 0), kRight);
    EXPECT_TRUE(photo->Modified());
    EXPECT_EQ(Rendered().GetPixel(5, 5), kWhite) << "the view shows the fill";

    // With limit 0 only the exact seed colour fills.
    ASSERT_TRUE(FloodFillAt(editor, backup, { 0, 0 }, kRed, 0));
    EXPECT_EQ(photo->GetPixel(0, 0), kRed);
    // The pixel has its own value back from before the blend, which shows that the second fill
    // worked on the original.
    EXPECT_EQ(photo->GetPixel(3, 3), 0xFF262626u);
}

TEST_F(PixelTools, ASecondFillUndoesTheFirstAndCancelRestoresThePhotoExactly)
{
    ASSERT_TRUE(FloodFillAt(editor, backup, { 2, 2 }, kRed, 30));
    EXPECT_EQ(photo->GetPixel(0, 0), kRed);
    ASSERT_TRUE(FloodFillAt(editor, backup, { 15, 5 }, 0xFF00FF00, 30));
    EXPECT_EQ(photo->GetPixel(0, 0), kLeft) << "the first fill is undone";
    EXPECT_EQ(photo->GetPixel(15, 0), 0xFF00FF00u);
    EXPECT_EQ(Rendered().GetPixel(15, 0), 0xFF00FF00u);

    EXPECT_TRUE(CancelPreview(editor, backup));
    EXPECT_EQ(BytesOf(*photo), BytesOf(original));
    // The flag comes back with the pixels, so a cancelled preview does not count as an edit.
    EXPECT_FALSE(photo->Modified());
    EXPECT_EQ(Rendered().GetPixel(15, 0), kRight) << "the view shows the restored photo";
    // The first cancel used up the backup, so a second one has nothing to bring back and says so.
    EXPECT_FALSE(CancelPreview(editor, backup)) << "nothing left to undo";
}

TEST_F(PixelTools, AClickOutsideThePhotoFillsNothingButStillUndoesTheLastFill)
{
    // With no preview pending, a click outside must leave the photo byte for byte as it was.
    EXPECT_FALSE(FloodFillAt(editor, backup, { 25, 5 }, kRed, 30));
    EXPECT_FALSE(FloodFillAt(editor, backup, { 5, -1 }, kRed, 30));
    EXPECT_EQ(BytesOf(*photo), BytesOf(original));

    ASSERT_TRUE(FloodFillAt(editor, backup, { 2, 2 }, kRed, 30));
    // False tells only that no new fill was made. The photo still changed, because the earlier
    // fill was taken back first, so a caller cannot read false as "nothing happened".
    EXPECT_FALSE(FloodFillAt(editor, backup, { 20, 20 }, kRed, 30));
    EXPECT_EQ(BytesOf(*photo), BytesOf(original));
}

TEST_F(PixelTools, RepeatedReplacePreviewsStartFromTheOriginal)
{
    EXPECT_EQ(Rendered().GetPixel(0, 0), kLeft);
    ASSERT_TRUE(PreviewReplaceColor(editor, backup, kLeft, kRed, 0));
    EXPECT_EQ(photo->GetPixel(0, 0), kRed);
    EXPECT_EQ(photo->GetPixel(3, 3), 0xFF262626u);
    EXPECT_EQ(Rendered().GetPixel(0, 0), kRed);

    // Another target: the first preview's red is gone, not replaced in turn.
    ASSERT_TRUE(PreviewReplaceColor(editor, backup, kLeft, 0xFF0000FF, 0));
    EXPECT_EQ(photo->GetPixel(0, 0), 0xFF0000FFu);
    // The result is true although no pixel matched: it tells that the preview ran, not that a
    // colour was found. The blue of the preview before is gone as well.
    ASSERT_TRUE(PreviewReplaceColor(editor, backup, kRed, kWhite, 0));
    EXPECT_EQ(BytesOf(*photo), BytesOf(original)) << "no red in the original";

    // A limit takes the near colours too.
    ASSERT_TRUE(PreviewReplaceColor(editor, backup, kLeft, kRed, 30));
    EXPECT_EQ(photo->GetPixel(0, 0), kRed);
    // Within the limit but not an exact match, so the pixel is blended and only has to differ from
    // before.
    EXPECT_NE(photo->GetPixel(3, 3), 0xFF262626u);
    EXPECT_EQ(photo->GetPixel(15, 5), kRight);

    EXPECT_TRUE(CancelPreview(editor, backup));
    EXPECT_EQ(BytesOf(*photo), BytesOf(original));
}

TEST_F(PixelTools, AnAcceptedPreviewStaysAndIsNoLongerUndone)
{
    ASSERT_TRUE(FloodFillAt(editor, backup, { 2, 2 }, kRed, 30));
    // Accepting drops the way back but leaves the pixels alone.
    backup.Commit();
    EXPECT_FALSE(CancelPreview(editor, backup));
    EXPECT_EQ(photo->GetPixel(0, 0), kRed);
    // The next fill starts from the accepted picture.
    ASSERT_TRUE(FloodFillAt(editor, backup, { 15, 5 }, kWhite, 30));
    EXPECT_EQ(photo->GetPixel(0, 0), kRed);
    // Cancel goes back to the accepted picture, not to the first one: the red stays and only the
    // white fill disappears.
    EXPECT_TRUE(CancelPreview(editor, backup));
    EXPECT_EQ(photo->GetPixel(0, 0), kRed);
    EXPECT_EQ(photo->GetPixel(15, 5), kRight);
}

TEST_F(PixelTools, WithoutAPhotoThePixelToolsDoNothing)
{
    editor.SetScene(&bare);
    EXPECT_FALSE(PreviewReplaceColor(editor, backup, kLeft, kRed, 30));
    EXPECT_FALSE(FloodFillAt(editor, backup, { 2, 2 }, kRed, 30));
    EXPECT_FALSE(CancelPreview(editor, backup));
    // No backup is taken when there is no photo, so there is nothing that could be put back into
    // another scene later.
    EXPECT_FALSE(backup.Valid());
}

} // namespace
