// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A project holding every kind of content, with a picture that the real PNG format embeds,
// saves, loads and saves again to the same bytes.
#include "studio/content/raster/tpgrasterformats.h"

#include "studio/model/core/tpgstringprop.h"
#include "studio/model/geometry/tpgcurvedtransform.h"
#include "studio/model/props/tpgcommandpath.h"
#include "studio/model/props/tpghlengthlistprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgpathprop.h"
#include "studio/model/props/tpgtransformprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"
#include "studio/model/scene/tpgellipse.h"
#include "studio/model/scene/tpgimageresource.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgpathshape.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/model/scene/tpgtextspan.h"
#include "studio/model/scene/tpgviewport.h"
#include "tests/studio/scenebytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace studio;

namespace {

// Builds a scene with a rectangle, an ellipse, a path, text with a span and a picture, then saves
// it, loads it into a second scene and compares the two saves byte by byte. The picture starts as
// a PNG file, is changed in memory and has to end up as PNG data inside the saved scene. The
// raster formats are shared by the whole process, so the fixture registers them before a test and
// clears them after it. Child creates the elements under their parent.
template<class T> T *Child(TpgElement *parent)
{
    return static_cast<T *>(TpgElement::CreateWithParent(T::StaticClass, parent));
}

class ScenePictures : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }
    void SetUp() override
    {
        // Clearing first makes the registration start from an empty list, whatever ran before in
        // the same process.
        ClearRasterFormats();
        RegisterRasterFormats();
    }
    void TearDown() override { ClearRasterFormats(); }

    // A 3 x 2 picture with half-transparent pixels, written as a PNG file.
    QString PngFile()
    {
        // Pixels are 0xAARRGGBB with alpha 0x80. Pixel (1, 0) gets red 80, which is 0x50, so it is
        // 0x80500000, the value the test looks for after loading.
        TpgBitmap picture;
        picture.SetColorFormat(cfRGBA8);
        picture.SetSize(3, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                picture.SetPixel(x, y, 0x80000000u | uint32_t(x * 80) << 16 | uint32_t(y * 120));
        const QString path = dir.filePath("logo.png");
        SaveBitmapToFile(path, picture, "image/png", 90);
        return path;
    }

    // The directory and the PNG in it are deleted together with the fixture.
    QTemporaryDir dir;
};

TEST_F(ScenePictures, EveryKindOfContentSavesLoadsAndSavesAgainUnchanged)
{
    TpgScene scene;
    TpgViewPort *root = scene.RootViewPort();

    auto *rectangle = Child<TpgRectangle>(root);
    rectangle->X()->SetValue(rectangle, 10);
    // Value and unit are set separately; together they say 2 cm, so the unit has to survive the
    // round trip as well as the number.
    rectangle->Width()->SetValue(rectangle, 2);
    rectangle->Width()->SetUnit(rectangle, luCm);
    rectangle->Height()->SetValue(rectangle, 30);
    static_cast<TpgPaintProp *>(rectangle->GetProp(TpgPropId::Fill))->SetColor(rectangle, 0xFF336699);

    auto *ellipse = Child<TpgEllipse>(root);
    ellipse->Rx()->SetValue(ellipse, 5);
    ellipse->Ry()->SetValue(ellipse, 3);
    auto curved = std::make_unique<TpgCurvedTransform>();
    curved->SetWidth(20);
    curved->SetHeight(10);
    // These corners are those of the plain 20 x 10 box, so the bend of -3.5 is what sets this
    // transform apart. The finished transform is then moved into the property.
    curved->SetCorner(1, { 20, 0 });
    curved->SetCorner(2, { 20, 10 });
    curved->SetCorner(3, { 0, 10 });
    curved->SetBendX(-3.5);
    static_cast<TpgTransformProp *>(ellipse->GetProp(TpgPropId::Transform))
        ->SetTransform(ellipse, std::move(curved));

    auto *pathShape = Child<TpgPathShape>(root);
    auto path = std::make_unique<TpgCommandPath>();
    // The array is used up in slices that follow their commands: 2 values for the move, 7 for the
    // arc and 2 for the line, 11 in all. Closing the path takes none.
    const double values[] = { 10, 10, 25, 25, -30, 0, 1, 50, 25, 40, 40 };
    path->AddCommand(TpgCommandPath::MoveTo);
    path->AddValues(values, 2);
    path->AddCommand(TpgCommandPath::ArcTo);
    path->AddValues(values + 2, 7);
    path->AddCommand(TpgCommandPath::LineTo);
    path->AddValues(values + 9, 2);
    path->AddCommand(TpgCommandPath::ClosePath);
    pathShape->Path()->SetPath(pathShape, std::move(path));

    auto *text = Child<TpgText>(root);
    // The text holds a two-byte UTF-8 character and ends in a space before the span, two things a
    // save or load could easily lose.
    text->Text()->SetValue(text, "Caf\xC3\xA9 ");
    text->X()->Add(text, luNone, 12);
    auto *span = Child<TpgTextSpan>(text);
    span->Text()->SetValue(span, "mugs");

    auto *view = Child<TpgImageView>(root);
    view->LoadFromFile(PngFile());
    TpgBitmap *bitmap = view->GetBitmap();
    ASSERT_EQ(bitmap->Width(), 3);
    // This pixel differs from the file on disk in both alpha and colour, so finding it after
    // loading proves that the changed picture was embedded, not the file's.
    bitmap->SetPixel(2, 1, 0x40FF0000u);
    bitmap->Changed(); // the user's change: embed it

    const QByteArray first = SaveSceneBytes(scene);
    TpgImageResource *resource = view->GetResource();
    EXPECT_EQ(resource->Uri(), "data");
    EXPECT_EQ(resource->MimeType(), "image/png");
    // The resource holds the raw PNG bytes, not a text encoding of them, so the data starts with
    // the PNG signature.
    EXPECT_EQ(resource->Data().substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    TpgScene loaded;
    LoadSceneBytes(loaded, first);
    const QByteArray second = SaveSceneBytes(loaded);
    // Hex text keeps a mismatch between binary saves readable in the test output.
    EXPECT_EQ(second.toHex().toStdString(), first.toHex().toStdString());

    // The embedded picture decodes to the changed pixels, alpha included.
    auto *loadedView = dynamic_cast<TpgImageView *>(loaded.FindElement(view->Id()));
    // The lookup uses the id from the first scene, so ids have to survive the round trip too. The
    // cast gives null if the id belongs to another kind of element.
    ASSERT_NE(loadedView, nullptr);
    const TpgBitmap *again = loadedView->GetBitmap();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPixel(2, 1), 0x40FF0000u);
    EXPECT_EQ(again->GetPixel(1, 0), 0x80500000u);
    EXPECT_EQ(SaveSceneBytes(loaded).toHex().toStdString(), first.toHex().toStdString())
        << "decoding a loaded picture does not mark it changed";
}

} // namespace
