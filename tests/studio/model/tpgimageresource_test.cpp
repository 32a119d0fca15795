// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Image resources and image views: where a picture comes from, its decoding through the
// format registry, when it is embedded, and a scene with an embedded picture in the project
// file. The picture formats live above the model, so a small stand-in codec plays PNG here.
#include "tests/studio/model/coremodelfixtures.h"

#include "studio/model/core/tpgbinaryprop.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgstoredcontainer.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/props/tpgimageprop.h"
#include "studio/model/props/tpgviewboxprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"
#include "studio/model/scene/tpgimageresource.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpguri.h"
#include "studio/model/scene/tpgviewport.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>

using namespace studio;
using studio::test::ErrorOf;

namespace {

// "PNG" for the tests: width and height as 32-bit little-endian numbers, then the RGBA pixels.
class FakePngFormat : public TpgRasterFormat
{
public:
    static inline int encodings = 0;

    void LoadFromStream(QIODevice &stream, TpgColorMap &map) override
    {
        const QByteArray head = stream.read(8);
        if (head.size() != 8)
            throw TpgError("Could not read file");
        int32_t width = 0;
        int32_t height = 0;
        std::memcpy(&width, head.constData(), 4);
        std::memcpy(&height, head.constData() + 4, 4);
        if (width < 0 || height < 0 || width > 4096 || height > 4096)
            throw TpgError("Could not read file");
        const QByteArray pixels = stream.read(qint64(width) * height * 4);
        if (pixels.size() != qsizetype(width) * height * 4)
            throw TpgError("Could not read file");
        map.SetColorFormat(cfRGBA8);
        map.SetSize(width, height);
        if (!pixels.isEmpty())
            std::memcpy(map.Bits(), pixels.constData(), size_t(pixels.size()));
        map.Changed();
    }

    void SaveToStream(QIODevice &stream, const TpgColorMap &map) override
    {
        ++encodings;
        const int32_t size[2] = { map.Width(), map.Height() };
        stream.write(reinterpret_cast<const char *>(size), sizeof size);
        stream.write(reinterpret_cast<const char *>(map.Bits()), map.ByteSize());
    }
};

// The stand-in's bytes of a width x height picture whose pixel (x, y) is Pixel(x, y).
uint32_t Pixel(int x, int y)
{
    return 0xFF000000u | uint32_t(x) << 8 | uint32_t(y);
}

std::string EncodedPicture(int width, int height)
{
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &width, 4);
    std::memcpy(bytes.data() + 4, &height, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = Pixel(x, y);
            bytes.append(reinterpret_cast<const char *>(&pixel), 4);
        }
    return bytes;
}

// A container that counts the change notices its elements send.
class NoticeCountingContainer : public TpgStoredContainer
{
public:
    int notices = 0;
    void AfterChange(int32_t, int32_t, TpgChangeKind) override { ++notices; }
};

class ImageResource : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModelClasses(); }

    void SetUp() override
    {
        ClearRasterFormats();
        RegisterRasterFormat([] { return std::make_unique<FakePngFormat>(); }, 3, "image/png");
        FakePngFormat::encodings = 0;
        root = scene.CreateElement(TpgViewPort::StaticClass);
    }
    void TearDown() override { ClearRasterFormats(); }

    TpgImageView *NewView()
    {
        return static_cast<TpgImageView *>(
            TpgElement::CreateWithParent(TpgImageView::StaticClass, root));
    }

    static std::string StringOf(TpgElement *element, int32_t id)
    {
        return static_cast<TpgStringProp *>(element->GetProp(id))->GetValue();
    }
    static void SetString(TpgElement *element, int32_t id, const std::string &value)
    {
        static_cast<TpgStringProp *>(element->GetProp(id))->SetValue(element, value);
    }
    static TpgBinaryProp *DataOf(TpgElement *element)
    {
        return static_cast<TpgBinaryProp *>(element->GetProp(TpgPropId::Data));
    }
    static void SetData(TpgElement *element, const std::string &bytes)
    {
        DataOf(element)->SetData(element, bytes.data(), bytes.size());
    }

    std::string WriteFile(const char *name, const std::string &bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return dir.filePath(name).toStdString();
    }

    static void ExpectPicture(TpgBitmap *bitmap, int width, int height)
    {
        ASSERT_NE(bitmap, nullptr);
        ASSERT_EQ(bitmap->Width(), width);
        ASSERT_EQ(bitmap->Height(), height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(bitmap->GetPixel(x, y), Pixel(x, y)) << x << "," << y;
    }

    QTemporaryDir dir;
    NoticeCountingContainer scene;
    TpgElement *root = nullptr;
};

// Embedded bytes, a data address and a file address each give the picture, decoded once and
// not counted as a change; the type and bytes of an address are taken into the resource.
TEST_F(ImageResource, LoadsFromEachKindOfSource)
{
    const std::string picture = EncodedPicture(3, 2);
    const std::string base64 = QByteArray::fromStdString(picture).toBase64().toStdString();
    const std::string path = WriteFile("my logo.png", picture);
    const struct
    {
        const char *what;
        std::string uri;
        const char *ownMimeType;
        const char *mimeType;
    } cases[] = {
        { "embedded", "data", "image/png", "image/png" },
        { "data address", "data:IMAGE/PNG;base64," + base64, "", "image/png" },
        { "file address", "file://" + PercentEncode(path), "", "image/png" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TpgImageView *view = NewView();
        TpgImageResource *resource = view->GetResource();
        ASSERT_NE(resource, nullptr);
        SetString(resource, TpgPropId::Uri, c.uri);
        SetString(resource, TpgPropId::MimeType, c.ownMimeType);
        if (c.uri == "data")
            SetData(resource, picture);
        EXPECT_FALSE(resource->Loaded());

        TpgBitmap *bitmap = view->GetBitmap();
        ExpectPicture(bitmap, 3, 2);
        EXPECT_TRUE(resource->Loaded());
        EXPECT_FALSE(bitmap->Modified());
        EXPECT_FALSE(resource->IsModified());
        EXPECT_EQ(resource->MimeType(), c.mimeType);
        EXPECT_EQ(resource->Data(), picture);
        EXPECT_EQ(resource->Uri(), c.uri);
        // Decoded once: the same bitmap comes back.
        EXPECT_EQ(view->GetBitmap(), bitmap);
    }
}

TEST_F(ImageResource, LoadFromFileWritesAPercentEncodedFileAddress)
{
    const std::string picture = EncodedPicture(2, 2);
    const std::string path = WriteFile("a b%.PNG", picture);
    TpgImageView *view = NewView();
    view->LoadFromFile(QString::fromStdString(path));
    TpgImageResource *resource = view->GetResource();
    EXPECT_EQ(resource->Uri(), "file://" + PercentEncode(path));
    EXPECT_NE(resource->Uri().find("a%20b%25.PNG"), std::string::npos);
    EXPECT_EQ(resource->MimeType(), "image/png");
    EXPECT_EQ(resource->Data(), picture);
    ExpectPicture(view->GetBitmap(), 2, 2);
    // One resource, made in the view's container, with the view's one use.
    EXPECT_EQ(resource->Container(), &scene);
    EXPECT_EQ(resource->UseCount(), 1);
    EXPECT_EQ(static_cast<TpgImageProp *>(view->GetProp(TpgPropId::Image))->GetTarget(), resource);
}

// A file that cannot be fetched raises; the resource stays unloaded and tries again next
// time, so a picture that appears later is shown.
TEST_F(ImageResource, AnAddressThatCannotBeFetchedIsTriedAgain)
{
    const std::string path = dir.filePath("later.png").toStdString();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    TpgImageView *view = NewView();
    TpgImageResource *resource = view->GetResource();
    resource->SetUri("file://" + PercentEncode(path));
    EXPECT_EQ(ErrorOf([&] { view->GetBitmap(); }), "Cannot open file \"" + path + "\"");
    EXPECT_FALSE(resource->Loaded());

    ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    WriteFile("later.png", EncodedPicture(1, 1));
    ExpectPicture(view->GetBitmap(), 1, 1);
    EXPECT_TRUE(resource->Loaded());
}

// A type no format is registered for, and a reference to a resource that holds no picture,
// show nothing: an empty view box, never a failure.
TEST_F(ImageResource, WithoutADecodablePictureTheViewShowsNothing)
{
    TpgImageView *unknown = NewView();
    TpgImageResource *resource = unknown->GetResource();
    resource->SetUri("data:image/tiff;base64,QUJD");
    TpgBitmap *bitmap = unknown->GetBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->IsEmpty());
    EXPECT_EQ(resource->Data(), "ABC");
    double box[4] = { -1, -1, -1, -1 };
    unknown->GetViewBox(box[0], box[1], box[2], box[3]);
    EXPECT_EQ(std::vector<double>(box, box + 4), std::vector<double>({ 0, 0, 0, 0 }));

    // A file may make "Image" name a plain resource.
    TpgImageView *plain = NewView();
    TpgElement *notAnImage = scene.CreateElement(TpgResource::StaticClass);
    static_cast<TpgImageProp *>(plain->GetProp(TpgPropId::Image))->SetTarget(plain, notAnImage);
    EXPECT_EQ(plain->GetResource(), nullptr);
    EXPECT_EQ(plain->GetBitmap(), nullptr);
    plain->SetUri("data:image/png;base64,QUJD");
    plain->GetViewBox(box[0], box[1], box[2], box[3]);
    EXPECT_EQ(std::vector<double>(box, box + 4), std::vector<double>({ 0, 0, 0, 0 }));
}

TEST_F(ImageResource, ViewBoxIsThePictureUnlessTheViewHasItsOwn)
{
    TpgImageView *view = NewView();
    view->GetResource()->SetUri("data");
    SetString(view->GetResource(), TpgPropId::MimeType, "image/png");
    SetData(view->GetResource(), EncodedPicture(640, 480));
    double box[4] = {};
    view->GetViewBox(box[0], box[1], box[2], box[3]);
    EXPECT_EQ(std::vector<double>(box, box + 4), std::vector<double>({ 0, 0, 640, 480 }));

    auto *viewBox = static_cast<TpgViewBoxProp *>(view->GetProp(TpgPropId::ViewBox));
    viewBox->SetMinX(view, 10);
    viewBox->SetWidth(view, 0);
    view->GetViewBox(box[0], box[1], box[2], box[3]);
    EXPECT_EQ(std::vector<double>(box, box + 4), std::vector<double>({ 10, 0, 0, 0 }));

    // A view without a picture gets its resource and an empty bitmap when asked.
    TpgImageView *empty = NewView();
    empty->GetViewBox(box[0], box[1], box[2], box[3]);
    EXPECT_EQ(std::vector<double>(box, box + 4), std::vector<double>({ 0, 0, 0, 0 }));
    ASSERT_NE(empty->GetResource(), nullptr);
    EXPECT_TRUE(empty->GetBitmap()->IsEmpty());
}

// An untouched file picture is saved by its address alone; once changed it is embedded
// (as PNG, with the address "data"), and not before.
TEST_F(ImageResource, EmbedsOnlyAChangedPicture)
{
    const std::string path = WriteFile("photo.png", EncodedPicture(2, 2));
    TpgImageView *view = NewView();
    view->LoadFromFile(QString::fromStdString(path));
    TpgImageResource *resource = view->GetResource();
    const std::string address = resource->Uri();

    test::SaveBytes(scene);
    EXPECT_EQ(FakePngFormat::encodings, 0);
    EXPECT_EQ(resource->Uri(), address);
    EXPECT_EQ(resource->MimeType(), "image/png");
    EXPECT_FALSE(DataOf(resource)->IsOwn(resource));
    EXPECT_FALSE(resource->Loaded());

    // The address is read again for the picture.
    TpgBitmap *bitmap = view->GetBitmap();
    ExpectPicture(bitmap, 2, 2);
    bitmap->Fill(0x7F);
    ASSERT_TRUE(resource->IsModified());
    test::SaveBytes(scene);
    EXPECT_EQ(FakePngFormat::encodings, 1);
    EXPECT_EQ(resource->Uri(), "data");
    EXPECT_EQ(resource->MimeType(), "image/png");
    std::string expected = EncodedPicture(2, 2).substr(0, 8) + std::string(16, '\x7F');
    EXPECT_EQ(resource->Data(), expected);
    // Embedding keeps the bitmap: still the one the views show.
    EXPECT_EQ(view->GetBitmap(), bitmap);
}

// The picture is encoded before anything changes: without a PNG writer the resource keeps
// its address and bytes rather than claiming embedded data it does not hold.
TEST_F(ImageResource, APictureThatCannotBeEncodedLeavesTheResourceAsItWas)
{
    const std::string path = WriteFile("photo.png", EncodedPicture(1, 1));
    TpgImageView *view = NewView();
    view->LoadFromFile(QString::fromStdString(path));
    TpgImageResource *resource = view->GetResource();
    view->GetBitmap()->Fill(0);
    const std::string address = resource->Uri();
    ClearRasterFormats();

    EXPECT_EQ(ErrorOf([&] { resource->Embed(); }), "Unsupported Raster Format");
    EXPECT_EQ(resource->Uri(), address);
    EXPECT_EQ(resource->MimeType(), "image/png");
    EXPECT_EQ(resource->Data(), EncodedPicture(1, 1));
}

TEST_F(ImageResource, ASceneWithAnEmbeddedPictureSavesLoadsAndSavesAgainUnchanged)
{
    TpgImageView *view = NewView();
    view->LoadFromFile(QString::fromStdString(WriteFile("photo.png", EncodedPicture(4, 3))));
    view->GetBitmap()->SetSize(4, 4);
    TpgImageView *logo = NewView();
    logo->SetUri("data:image/png;base64,"
                 + QByteArray::fromStdString(EncodedPicture(1, 2)).toBase64().toStdString());
    const QByteArray first = test::SaveBytes(scene);

    TpgStoredContainer loaded;
    ASSERT_EQ(test::LoadBytes(loaded, first), "");
    const QByteArray second = test::SaveBytes(loaded);
    EXPECT_EQ(second.toHex().toStdString(), first.toHex().toStdString());

    // The embedded picture comes back; decoding it is no change, so it is not embedded anew.
    auto *back = static_cast<TpgImageView *>(loaded.FindElement(view->Id()));
    ASSERT_NE(back, nullptr);
    TpgBitmap *bitmap = back->GetBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 4);
    EXPECT_EQ(bitmap->Height(), 4);
    EXPECT_FALSE(bitmap->Modified());
    EXPECT_EQ(back->GetResource()->Uri(), "data");
    ExpectPicture(static_cast<TpgImageView *>(loaded.FindElement(logo->Id()))->GetBitmap(), 1, 2);
    const int encodings = FakePngFormat::encodings;
    EXPECT_EQ(test::SaveBytes(loaded).toHex().toStdString(), first.toHex().toStdString());
    EXPECT_EQ(FakePngFormat::encodings, encodings);
}

// Fetching a picture is no edit: listeners (the window's modified flag among them) hear
// nothing when a reopened project's file picture is first drawn, nor when it is fetched again
// after a save dropped its bytes.
TEST_F(ImageResource, FetchingAFilePictureSendsNoChangeNotices)
{
    const std::string picture = EncodedPicture(2, 2);
    TpgImageView *view = NewView();
    view->LoadFromFile(QString::fromStdString(WriteFile("logo.png", picture)));
    const QByteArray project = test::SaveBytes(scene);

    NoticeCountingContainer reopened;
    ASSERT_EQ(test::LoadBytes(reopened, project), "");
    auto *back = static_cast<TpgImageView *>(reopened.FindElement(view->Id()));
    ASSERT_NE(back, nullptr);
    for (const char *when : { "first drawn", "drawn after a save" }) {
        SCOPED_TRACE(when);
        ASSERT_FALSE(back->GetResource()->Loaded());
        reopened.notices = 0;
        ExpectPicture(back->GetBitmap(), 2, 2);
        EXPECT_EQ(reopened.notices, 0);
        EXPECT_EQ(back->GetResource()->MimeType(), "image/png");
        EXPECT_EQ(back->GetResource()->Data(), picture);
        test::SaveBytes(reopened);
    }
}

// A view outside any container owns the resource it is given.
TEST_F(ImageResource, AViewOutsideAContainerHasAPictureToo)
{
    TpgImageView view(nullptr, nullptr);
    ASSERT_NE(view.GetResource(), nullptr);
    EXPECT_EQ(view.GetResource(), view.GetResource());
    EXPECT_EQ(view.GetResource()->Container(), nullptr);
    view.SetUri("data:image/png;base64,"
                + QByteArray::fromStdString(EncodedPicture(2, 1)).toBase64().toStdString());
    ExpectPicture(view.GetBitmap(), 2, 1);
}

} // namespace
