// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studioproject.h"

#include "studio/content/convert/tpgpictureconvert.h"
#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/core/tpgstringprop.h"
#include "studio/model/props/tpgeditoroptionsprop.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgpaintprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"
#include "studio/model/scene/tpggroup.h"
#include "studio/model/scene/tpgimageresource.h"
#include "studio/model/scene/tpgimageview.h"
#include "studio/model/scene/tpgrectangle.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgsceneclasses.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgtext.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/ui/mainwindow/studioloadprogress.h"
#include "studio/ui/tools/saveimageoptions.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/render/tpgcanvas.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/testdata.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProgressDialog>
#include <QRect>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdlib>

using namespace studio;

namespace {

// Checks the main window's work with files: loading product pictures, reading and writing
// projects, converting TIFF and EPS pictures, saving images, printing and e-mailing. The fixture
// gives each of its tests a new temporary folder, scene and editor, and fills and clears the
// shared list of raster formats around it. In the round trips, data goes out to a real file and
// comes back through the studio's own reader or decoder, so the checks compare what lies on disk.
// The functions for image suffixes, dialog filters and the printed rectangle need no files and are
// checked with tables.
constexpr uint32_t kRed = 0xFFFF0000;

// An ASSERT leaves only the function it stands in, so after a failed write the calling test runs
// on with the failure recorded.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    ASSERT_TRUE(WriteFileBytes(path, bytes));
}

// The picture file decoded by the studio's own format for the type.
TpgBitmap Decode(const QString &path, const std::string &mimeType)
{
    TpgBitmap bitmap;
    QFile file(path);
    // A file that does not open leaves the bitmap as it was constructed, so callers check the size
    // before they rely on pixels.
    if (file.open(QIODevice::ReadOnly))
        LoadBitmapFromStream(file, bitmap, FindRasterFormat(mimeType));
    return bitmap;
}

// A 6 x 4 picture whose pixels all differ.
uint32_t PhotoPixel(int x, int y)
{
    // Red gives the column and green the row, so a shifted or mirrored picture cannot pass. Pixel
    // (2, 1) has red 80, green 60 and blue 200 - 2 = 198, which is 0xFF503CC6. The largest values,
    // 200 for red and 180 for green, still fit a byte.
    return 0xFF000000u | uint32_t(x * 40) << 16 | uint32_t(y * 60) << 8 | uint32_t(200 - x * y);
}

// Compares the four bytes one by one, alpha included, so a large error in one channel is not
// hidden by the others. With tolerance 12, 0xFFF50A00 passes for red, because its channels are off
// by 10, 10 and 0.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        // Both bytes become int before the subtraction; as unsigned values, 3 - 5 would wrap to a
        // huge number.
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    }
    return true;
}

// The scene is declared before the editor, so the editor, which points at the scene, is destroyed
// first.
class ProjectFiles : public ::testing::Test
{
protected:
    // GoogleTest calls this once per suite, and PicturesToLoad inherits it, so the registration
    // runs again when both suites share a process.
    static void SetUpTestSuite() { RegisterModelClasses(); }

    void SetUp() override
    {
        // The list of formats is shared by the whole process, so it is emptied first and each test
        // starts from the same state.
        ClearRasterFormats();
        RegisterRasterFormats();
        ASSERT_TRUE(dir.isValid());
        editor.SetCanvas(std::make_unique<TpgBitmapCanvas>());
    }
    void TearDown() override
    {
        // The editor lets go of the scene while the scene is still whole; with no scene set this
        // changes nothing.
        editor.SetScene(nullptr);
        ClearRasterFormats();
    }

    // Only builds the name inside the temporary folder; nothing is created there.
    QString Path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QString PhotoFile(const char *name = "photo.png")
    {
        TpgBitmap picture;
        picture.SetColorFormat(cfRGBA8);
        picture.SetSize(6, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                picture.SetPixel(x, y, PhotoPixel(x, y));
        const QString path = Path(name);
        // PNG keeps pixels without loss, which is what lets ExpectPhoto compare for equality.
        SaveBitmapToFile(path, picture, "image/png", 90);
        return path;
    }

    // A root of the size with one red 10 x 10 square at the top left.
    void SquareScene(int width, int height)
    {
        TpgViewPort *root = scene.RootViewPort();
        root->GetWidth()->SetValue(root, width);
        root->GetHeight()->SetValue(root, height);
        AddSquare();
        // The editor gets the scene after the size and the square are in place.
        editor.SetScene(&scene);
    }

    // To the fixture's scene unless another is given.
    TpgRectangle *AddSquare(TpgScene *to = nullptr)
    {
        // The new element belongs to the scene of its parent; the returned pointer is for use by
        // the test and must not be deleted.
        auto *square = static_cast<TpgRectangle *>(TpgElement::CreateWithParent(
            TpgRectangle::StaticClass, (to ? to : &scene)->RootViewPort()));
        square->Width()->SetValue(square, 10);
        square->Height()->SetValue(square, 10);
        static_cast<TpgPaintProp *>(square->GetProp(TpgPropId::Fill))->SetColor(square, kRed);
        return square;
    }

    // Looks at the root's first child only, so a test may add further shapes after the photo. An
    // ASSERT in here ends this check, not the test that called it.
    static void ExpectPhoto(TpgScene &scene)
    {
        TpgViewPort *root = scene.RootViewPort();
        ASSERT_GE(root->ChildCount(), 1);
        auto *view = dynamic_cast<TpgImageView *>(root->GetChild(0));
        // The cast gives null for another kind of element; stopping here keeps the lines below
        // from using it.
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->GetEditorOptions()->GetOptions() & eoBackground);
        const TpgBitmap *bitmap = view->GetBitmap();
        ASSERT_EQ(bitmap->Width(), 6);
        ASSERT_EQ(bitmap->Height(), 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(bitmap->GetPixel(x, y), PhotoPixel(x, y)) << x << ", " << y;
    }

    QTemporaryDir dir;
    TpgScene scene;
    TpgSceneEditor editor;
};

TEST_F(ProjectFiles, ALoadedPhotoIsTheScenesOwnPictureAndOutlivesItsFile)
{
    const QString photo = PhotoFile();

    const std::unique_ptr<TpgScene> loaded = ReadProductImage(photo);
    ASSERT_NE(loaded, nullptr);

    TpgViewPort *root = loaded->RootViewPort();
    EXPECT_EQ(root->ChildCount(), 1);
    // The root takes the picture's size at one unit per pixel, 6 x 4.
    EXPECT_DOUBLE_EQ(root->GetWidth()->GetValue(), 6.0);
    EXPECT_DOUBLE_EQ(root->GetHeight()->GetValue(), 4.0);
    ExpectPhoto(*loaded);
    // The picture of the file went with its image view.
    int resources = 0;
    // Goes through the scene's whole element list instead of the root's children, since a leftover
    // resource need not be a child of the root.
    for (TpgElement *element : loaded->Elements())
        resources += dynamic_cast<TpgImageResource *>(element) ? 1 : 0;
    EXPECT_EQ(resources, 1);

    // Saved, the original file gone, read back: the pixels are in the project.
    WriteProjectFile(*loaded, Path("sample.kmd"));
    // With the photo deleted, a project that held only a link to it could not bring the pixels
    // back.
    ASSERT_TRUE(QFile::remove(photo));
    std::unique_ptr<TpgScene> read = ReadProjectFile(Path("sample.kmd"));
    ASSERT_NE(read, nullptr);
    ExpectPhoto(*read);
}

// A picture that cannot be read or decoded gives no scene.
TEST_F(ProjectFiles, APictureThatDoesNotDecodeGivesNoScene)
{
    // The first eight bytes are the genuine PNG signature, so a check of the signature alone would
    // accept this file; the failure has to come from decoding.
    WriteFile(Path("broken.png"), QByteArray("\x89PNG\r\n\x1a\n but not really"));
    WriteFile(Path("notes.txt"), "a text");
    // A folder with a picture's name exists but cannot be read as a file, a different case from
    // the missing one.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));
    for (const char *name : { "broken.png", "notes.txt", "missing.jpg", "folder.jpg" })
        EXPECT_EQ(ReadProductImage(Path(name)), nullptr) << name;
}

TEST_F(ProjectFiles, APhotoATextAndARectangleSurviveTheRoundTrip)
{
    const std::unique_ptr<TpgScene> loaded = ReadProductImage(PhotoFile());
    ASSERT_NE(loaded, nullptr);
    TpgViewPort *root = loaded->RootViewPort();
    // Created after the photo and before the square, so the text is child 1 and the square child 2
    // when the project is read back.
    auto *text = static_cast<TpgText *>(TpgElement::CreateWithParent(TpgText::StaticClass, root));
    // The two bytes after "Caf" are one character in UTF-8, so the round trip covers text beyond
    // ASCII as well.
    text->Text()->SetValue(text, "Caf\xC3\xA9 mugs");
    TpgRectangle *square = AddSquare(loaded.get());
    // 2.5 has an exact binary form and a fraction, so the value must come back equal and a cut to
    // whole units would show.
    square->X()->SetValue(square, 2.5);

    WriteProjectFile(*loaded, Path("sample.kmd"));
    const QByteArray written = ReadFileBytes(Path("sample.kmd"));
    // Stops here if nothing was read, because two empty results would compare equal at the end of
    // the test.
    ASSERT_FALSE(written.isEmpty());
    std::unique_ptr<TpgScene> read = ReadProjectFile(Path("sample.kmd"));
    ASSERT_NE(read, nullptr);

    TpgViewPort *readRoot = read->RootViewPort();
    ASSERT_EQ(readRoot->ChildCount(), 3);
    ExpectPhoto(*read);
    auto *readText = dynamic_cast<TpgText *>(readRoot->GetChild(1));
    ASSERT_NE(readText, nullptr);
    EXPECT_EQ(readText->Text()->GetValue(), "Caf\xC3\xA9 mugs");
    auto *readSquare = dynamic_cast<TpgRectangle *>(readRoot->GetChild(2));
    ASSERT_NE(readSquare, nullptr);
    EXPECT_DOUBLE_EQ(readSquare->X()->GetValue(), 2.5);
    EXPECT_DOUBLE_EQ(readSquare->Width()->GetValue(), 10.0);

    // Written again, the project is the same file.
    WriteProjectFile(*read, Path("again.kmd"));
    // The second file is written from the scene that was read, so a value lost, added or reordered
    // on the way would change its bytes.
    EXPECT_EQ(ReadFileBytes(Path("again.kmd")), written);
}

TEST_F(ProjectFiles, AFileThatDoesNotReadRaisesAndGivesNoScene)
{
    const std::unique_ptr<TpgScene> loaded = ReadProductImage(PhotoFile());
    ASSERT_NE(loaded, nullptr);
    WriteProjectFile(*loaded, Path("good.kmd"));
    const QByteArray good = ReadFileBytes(Path("good.kmd"));
    // The first half is still genuine project data, so the reader starts well and runs out of
    // bytes later.
    WriteFile(Path("truncated.kmd"), good.left(good.size() / 2));
    WriteFile(Path("garbage.kmd"), QByteArray(64, '\xEE'));
    // An SVG drawing under a name that is not exactly ".svg" is read as a project.
    WriteFile(Path("drawing.SVG"),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");

    for (const char *name : { "truncated.kmd", "garbage.kmd", "drawing.SVG", "missing.kmd" }) {
        // Declared inside the loop so that it is null for each name; when the read throws, the
        // assignment does not take place and it stays null.
        std::unique_ptr<TpgScene> read;
        EXPECT_THROW(read = ReadProjectFile(Path(name)), TpgError) << name;
        EXPECT_EQ(read, nullptr);
    }
    // Only the text of the error is checked here; the loop above has already required that this
    // name raises.
    try {
        ReadProjectFile(Path("missing.kmd"));
    } catch (const TpgError &error) {
        EXPECT_STREQ(error.what(), "Could not read file");
    }
}

TEST_F(ProjectFiles, AWriteThatFailsKeepsTheOldFile)
{
    WriteFile(Path("sample.kmd"), "the old project");
    // Nested deeper than a project may hold: the storage refuses half-way through.
    TpgElement *parent = scene.RootViewPort();
    // With <= the loop makes MaxDepth + 1 groups, each one inside the group before it.
    for (int depth = 0; depth <= TpgStoredContainer::MaxDepth; ++depth)
        parent = TpgElement::CreateWithParent(TpgGroup::StaticClass, parent);

    EXPECT_THROW(WriteProjectFile(scene, Path("sample.kmd")), TpgError);
    EXPECT_EQ(ReadFileBytes(Path("sample.kmd")), QByteArray("the old project"));
    // The folder lists nothing but the old file, so no half-written file is left lying beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "sample.kmd" });

    try {
        WriteProjectFile(scene, Path("no such folder/sample.kmd"));
        // Without this line the test would pass when the write succeeds, since the text is
        // compared only in the handler.
        FAIL() << "no error";
    } catch (const TpgError &error) {
        EXPECT_STREQ(error.what(), "Could not write file");
    }
}

TEST_F(ProjectFiles, SvgDrawingsAreImportedByTheirExactExtension)
{
    // The match is case-sensitive and looks at the end of the whole name: "a.svg.kmd" fails, a
    // folder called "drawings.svg" does not count, and "svg" without a dot is no extension.
    const struct
    {
        const char *name;
        bool svg;
    } cases[] = {
        { "a.svg", true },
        { "/pictures.kmd/a.svg", true },
        { "a.SVG", false },
        { "a.Svg", false },
        { "a.svg.kmd", false },
        { "svg", false },
        { "/drawings.svg/a", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsSvgFileName(QString::fromUtf8(c.name)), c.svg) << c.name;

    WriteFile(Path("drawing.svg"),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"40\">"
              "<rect x=\"1\" y=\"2\" width=\"20\" height=\"10\" fill=\"red\"/>"
              "<unknown-thing/>"
              "<rect x=\"5\" y=\"6\" width=\"7\" height=\"8\"/></svg>");
    // The element the importer does not know stands between the two rectangles, so finding both
    // shows that it is skipped without ending the import.
    std::unique_ptr<TpgScene> read = ReadProjectFile(Path("drawing.svg"));
    ASSERT_NE(read, nullptr);
    int rectangles = 0;
    for (TpgElement *element : read->Elements()) {
        if (auto *rectangle = dynamic_cast<TpgRectangle *>(element)) {
            ++rectangles;
            // The widths are 20 and 7, so checking the first one also fixes the order: elements
            // come as the drawing lists them.
            if (rectangles == 1) {
                EXPECT_DOUBLE_EQ(rectangle->Width()->GetValue(), 20.0);
            }
        }
    }
    EXPECT_EQ(rectangles, 2);
}

// A 3 x 2 RGB TIFF written by libtiff.
void WriteTiff(const QString &path)
{
    TIFF *tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    ASSERT_NE(tiff, nullptr);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 3);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    // The three samples of a pixel lie side by side, as the row buffer below is filled.
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    // One strip holds both rows of the picture.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2);
    for (uint32_t y = 0; y < 2; ++y) {
        // Three pixels of three samples make nine bytes, exactly one scanline.
        uint8_t row[9];
        for (int x = 0; x < 3; ++x) {
            row[x * 3] = uint8_t(x * 100);
            row[x * 3 + 1] = uint8_t(y * 200);
            row[x * 3 + 2] = 30;
        }
        TIFFWriteScanline(tiff, row, y, 0);
    }
    // Closing writes out what libtiff still holds, including the directory that describes the
    // picture; without it the file could not be read.
    TIFFClose(tiff);
}

// Adds a folder for converted pictures, kept apart from the inputs so that leftovers can be
// listed, and collects the messages the conversion reports.
class PicturesToLoad : public ProjectFiles
{
protected:
    // The returned object owns a converted picture and removes it when it is destroyed, so a test
    // must keep the object for as long as it uses the file.
    TpgPictureFile Load(const QString &fileName, const QString &program = QStringLiteral("gs"),
                        const TpgProgress &progress = {})
    {
        TpgGhostscriptSettings settings;
        settings.program = program;
        // The callback writes into this fixture, so the messages of several loads in one test add
        // up.
        return PictureToLoad(fileName, temp, settings,
                             [this](const QString &message) { reports << message; }, progress);
    }
    QStringList TempFiles() const
    {
        // Hidden files and folders are listed too, so a leftover of whatever kind makes the list
        // non-empty.
        return QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    void SetUp() override
    {
        // The base comes first because it checks the temporary folder in which temp is then
        // created.
        ProjectFiles::SetUp();
        temp = Path("temp");
        ASSERT_TRUE(QDir().mkpath(temp));
    }

    QString temp;
    QStringList reports;
};

TEST_F(PicturesToLoad, ATiffIsConvertedAndOtherPicturesGoStraightThrough)
{
    WriteTiff(Path("photo.tif"));
    const TpgPictureFile converted = Load(Path("photo.tif"));
    EXPECT_EQ(converted.Path(), QDir(temp).filePath("convertedimage.bmp"));
    const TpgBitmap bitmap = Decode(converted.Path(), "image/bmp");
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    // Pixel (2, 1) was written as 2 * 100, 1 * 200 and 30, which is C8 C8 1E in hex; the mask
    // leaves alpha out of the comparison.
    EXPECT_EQ(bitmap.GetPixel(2, 1) & 0xFFFFFF, 0xC8C81Eu);

    // A capital extension is not converted; neither is anything else.
    for (const char *name : { "photo.PSD", "photo.TIF", "photo.png", "photo.eps.jpg" })
        EXPECT_EQ(Load(Path(name)).Path(), Path(name)) << name;
    // The pictures passed through were not written under these names, so the name alone decides,
    // and a missing file brings no message at this stage.
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(PicturesToLoad, AnEpsWithoutGhostscriptReportsOnceAndGivesNothing)
{
    WriteFile(Path("logo.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\n");
    // The program's path points into the temporary folder, where no such file exists, so the
    // result does not depend on what is installed.
    EXPECT_TRUE(Load(Path("logo.eps"), Path("no-such-ghostscript")).Path().isEmpty());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(temp).filePath("convertedimage.png")));
}

TEST_F(PicturesToLoad, AnEpsIsRenderedByGhostscript)
{
    // The test needs the real program and is skipped, not failed, on a machine without it.
    if (QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty())
        GTEST_SKIP() << "Ghostscript is not installed";
    WriteFile(Path("logo.eps"),
              "%!PS-Adobe-3.0 EPSF-3.0\n"
              "%%BoundingBox: 0 0 20 10\n"
              "1 0 0 setrgbcolor 0 0 20 10 rectfill\n"
              "showpage\n");
    // The bounding box is 20 x 10 units and the red rectangle fills it, so the picture must be 20
    // x 10 pixels and red in the middle.
    const TpgPictureFile converted = Load(Path("logo.eps"));
    ASSERT_EQ(converted.Path(), QDir(temp).filePath("convertedimage.png"))
        << reports.join('\n').toStdString();
    const TpgBitmap bitmap = Decode(converted.Path(), "image/png");
    EXPECT_EQ(bitmap.Width(), 20);
    EXPECT_EQ(bitmap.Height(), 10);
    EXPECT_TRUE(Near(bitmap.GetPixel(10, 5), kRed, 2));
    EXPECT_TRUE(reports.isEmpty());
}

// A converted picture can be as large as the decoded one: it is gone once loaded, after a
// failure and after a cancel alike.
TEST_F(PicturesToLoad, NoConvertedPictureIsLeftBehind)
{
    WriteTiff(Path("photo.tif"));
    {
        const TpgPictureFile converted = Load(Path("photo.tif"));
        // Checked inside the block, while the object still owns the file; the end of the block
        // destroys it, and the file must go with it.
        EXPECT_TRUE(QFileInfo::exists(converted.Path()));
    }
    EXPECT_EQ(TempFiles(), QStringList());

    int told = 0;
    // The first call raises told to 1, and 1 < 1 is false, which asks for a cancel. That told is
    // still 1 afterwards shows that no further progress was reported.
    EXPECT_THROW(Load(Path("photo.tif"), QStringLiteral("gs"),
                      [&](int64_t, int64_t) { return ++told < 1; }),
                 TpgCancelled);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(TempFiles(), QStringList());

    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The first four bytes are a TIFF signature, so the failure comes from what follows.
    WriteFile(Path("broken.tif"), QByteArray("II*\0garbage", 11));
    EXPECT_THROW(Load(Path("broken.tif")), TpgError);
    EXPECT_EQ(TempFiles(), QStringList());

    // A drawing rendered by a stand-in for Ghostscript that writes its picture.
    WriteFile(Path("logo.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\n");
    const QString program = Path("renders");
    // The script finds the output name among its arguments and writes the word "png" there. That
    // is no picture, so the load hands on the path without decoding the result.
    WriteFile(program, "#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in -sOutputFile=*) "
                       "out=\"${a#-sOutputFile=}\";; esac; done\nprintf png > \"$out\"\n");
    // A newly written file has no execute permission, and without it the script could not be
    // started.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        const TpgPictureFile converted = Load(Path("logo.eps"), program);
        EXPECT_EQ(converted.Path(), QDir(temp).filePath("convertedimage.png"));
        EXPECT_TRUE(QFileInfo::exists(converted.Path()));
    }
    EXPECT_EQ(TempFiles(), QStringList());
}

// A drawing that loops: the progress window's Cancel kills Ghostscript at once instead of
// waiting for the time limit.
TEST_F(PicturesToLoad, CancelInTheProgressWindowStopsAnEpsConversion)
{
    WriteFile(Path("loops.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\n{} loop\n");
    const QString pidFile = Path("pid");
    const QString program = Path("loops");
    // The shell writes its process number and is then replaced by sleep through exec, so the
    // number stays that of the process the cancel has to end.
    WriteFile(program, "#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 600\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    StudioLoadProgress progress(nullptr, QStringLiteral("Loading the picture..."));
    QTimer user;
    // The timer fires only while events are handled, so this also shows that the window stays
    // responsive during the conversion.
    QObject::connect(&user, &QTimer::timeout, [&] {
        // Cancel waits until the number is in the file, which proves that the program was running
        // when it was stopped.
        if (QFileInfo(pidFile).size() > 0)
            progress.Window().cancel();
    });
    user.start(10);
    EXPECT_THROW(Load(Path("loops.eps"), program, progress.Reporter()), TpgCancelled);
    user.stop();

    EXPECT_TRUE(progress.Cancelled());
    const QByteArray pid = ReadFileBytes(pidFile).trimmed();
    // An empty number would make the next check look at /proc/ itself, which exists.
    ASSERT_FALSE(pid.isEmpty());
    // Linux keeps the entry of an ended process until its parent has collected it, so a missing
    // entry means both have happened.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/") + QString::fromUtf8(pid)));
    EXPECT_EQ(TempFiles(), QStringList());
    // A cancel is the user's own choice and is not reported as an error.
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ProjectFiles, EveryImageFormatWritesTheScenesSizeOnItsBackground)
{
    SquareScene(30, 20);
    const struct
    {
        uint8_t format;
        uint8_t bitmapType;
        uint32_t background;
        uint32_t corner; // the far corner, where only the background is
        // Largest difference allowed per channel: JPEG loses detail and gets 12, the
        // half-transparent white gets 1 for rounding, and the other rows must match exactly.
        int tolerance;
    } cases[] = {
        // A transparent scene comes out on the chosen background where the format has no
        // transparency.
        { sifJPEG, sbtRGB, 0xFF0000FF, 0xFF0000FF, 12 },
        { sifJPEG, sbtARGBPlain, 0xFF00FF00, 0xFF00FF00, 12 },
        { sifBMP, sbtRGB, 0xFF336699, 0xFF336699, 0 },
        { sifPNG, sbtARGBPlain, 0x00000000, 0x00000000, 0 },
        { sifPNG, sbtARGBPremultiplied, 0xFFFFFFFF, 0xFFFFFFFF, 0 },
        { sifPNG, sbtARGBPremultiplied, 0x80FFFFFF, 0x80FFFFFF, 1 },
        { sifPNG, sbtRGB, 0xFFFFFFFF, 0xFFFFFFFF, 0 },
        { sifGIF, sbtRGB, 0xFFFFFFFF, 0xFFFFFFFF, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.format) << "/" << int(c.bitmapType));
        const SaveImageOptions options { c.format, c.background, c.bitmapType, 90 };
        const QString path = WithImageSuffix(Path("sample"), c.format);
        RenderAndSaveImage(editor, options, path);
        // The format's number is also the index into the table of MIME types, so both must keep
        // the same order.
        const TpgBitmap bitmap = Decode(path, SaveImageMimeTypes[c.format]);
        ASSERT_EQ(bitmap.Width(), 30);
        ASSERT_EQ(bitmap.Height(), 20);
        // (5, 5) is the middle of the 10 x 10 square, away from edges that JPEG would blur.
        EXPECT_TRUE(Near(bitmap.GetPixel(5, 5), kRed, c.tolerance))
            << std::hex << bitmap.GetPixel(5, 5);
        EXPECT_TRUE(Near(bitmap.GetPixel(28, 18), c.corner, c.tolerance))
            << std::hex << bitmap.GetPixel(28, 18);
    }
}

TEST_F(ProjectFiles, AnImageWriteThatFailsKeepsTheOldFile)
{
    SquareScene(30, 20);
    WriteFile(Path("sample.png"), "the old picture");
    const SaveImageOptions options { 7, 0xFFFFFFFF, sbtRGB, 90 }; // no such format
    EXPECT_THROW(RenderAndSaveImage(editor, options, Path("sample.png")), TpgError);
    // Here the options are valid and just the folder is missing, so the error comes from writing,
    // not from the format.
    EXPECT_THROW(RenderAndSaveImage(editor, DefaultSaveImageOptions, Path("none/sample.png")),
                 TpgError);
    EXPECT_EQ(ReadFileBytes(Path("sample.png")), QByteArray("the old picture"));
}

TEST(ImageSuffix, TheExtensionOfTheNameIsReplaced)
{
    // Only the part after the last dot of the file name is replaced: "a.tar.gz" becomes
    // "a.tar.jpg". A dot in a folder name is no extension, and "a." does not end up with two dots.
    const struct
    {
        const char *name;
        uint8_t format;
        const char *expected;
    } cases[] = {
        { "a.png", sifJPEG, "a.jpg" },
        { "a", sifJPEG, "a.jpg" },
        { "dir.x/a", sifJPEG, "dir.x/a.jpg" },
        { "a.tar.gz", sifJPEG, "a.tar.jpg" },
        { "/home/u/a.jpg", sifBMP, "/home/u/a.bmp" },
        { "a.JPG", sifPNG, "a.png" },
        { "a.", sifGIF, "a.gif" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithImageSuffix(QString::fromUtf8(c.name), c.format),
                  QString::fromUtf8(c.expected))
            << c.name;
}

TEST(DialogFilters, WindowsFiltersTakeQtsForm)
{
    // The Windows form pairs a label and its patterns with bars; Qt wants "label (patterns)" with
    // ";;" between entries. Patterns in the label are replaced, not doubled: "B (*.b,*.c)|*.b;*.c"
    // becomes "B (*.b *.c)".
    const struct
    {
        const char *windows;
        const char *qt;
    } cases[] = {
        { "Project files (*.kmd)|*.kmd", "Project files (*.kmd)" },
        { "JPEG (*.jpg)|*.jpg", "JPEG (*.jpg)" },
        { "Pictures|*.png;*.gif", "Pictures (*.png *.gif)" },
        { "A|*.a|B (*.b,*.c)|*.b;*.c", "A (*.a);;B (*.b *.c)" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(QtFilterOf(QString::fromUtf8(c.windows)), QString::fromUtf8(c.qt)) << c.windows;

    EXPECT_EQ(PictureDialogFilter(),
              "Image files (*.bmp *.jpg *.jpeg *.png *.gif *.psd *.tif *.eps)");
    EXPECT_EQ(ProjectDialogFilter(), "Project files (*.kmd)");
}

TEST(PrintedPicture, HalfThePageCentred)
{
    const QRect page(0, 0, 1000, 1400);
    // For 200 x 100 the width is half of 1000, so 500, and the height follows as 250; the left
    // edge is (1000 - 500) / 2 = 250 and the top (1400 - 250) / 2 = 575. A picture without width
    // gives an empty rectangle, as its proportions are undefined.
    const struct
    {
        QSize picture;
        QRect expected;
    } cases[] = {
        { QSize(200, 100), QRect(250, 575, 500, 250) }, // landscape: half the width
        { QSize(100, 200), QRect(325, 350, 350, 700) }, // portrait: half the height
        { QSize(300, 300), QRect(250, 450, 500, 500) }, // square: as landscape
        { QSize(0, 300), QRect() },
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrintedPictureRect(c.picture, page), c.expected) << c.picture.width();
}

TEST_F(ProjectFiles, PrintingWritesThePage)
{
    SquareScene(60, 40);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("sample.pdf"));
    // The date is handed in, so the printed page does not depend on the day the test runs.
    PrintScene(editor, printer, QDate(2026, 12, 15));
    EXPECT_EQ(printer.docName(), "TAVO KMD Virtual Sample");
    const QByteArray pdf = ReadFileBytes(Path("sample.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(16).toStdString();

    // A printer that cannot start raises rather than painting nowhere.
    QPrinter broken;
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(Path("no such folder/sample.pdf"));
    EXPECT_THROW(PrintScene(editor, broken, QDate(2026, 12, 15)), TpgError);
}

TEST_F(ProjectFiles, EmailAttachesAFreshPngAndTellsWhetherTheMailProgramWasAsked)
{
    SquareScene(30, 20);
    const QString attachment = dir.filePath("virtualsample.png");
    // A file of the same name already lies there, so a decodable picture afterwards proves that it
    // was replaced.
    WriteFile(attachment, "an old attachment");
    FakeDesktopShell shell;

    ASSERT_TRUE(EmailScene(editor, dir.path(), shell));
    ASSERT_EQ(shell.mails.size(), 1);
    EXPECT_EQ(shell.mails[0].recipient, QString());
    EXPECT_EQ(shell.mails[0].subject, "Virtual Sample");
    EXPECT_EQ(shell.mails[0].body, QString());
    EXPECT_EQ(shell.mails[0].attachments, QStringList { attachment });
    const TpgBitmap bitmap = Decode(attachment, "image/png");
    EXPECT_EQ(bitmap.Width(), 30);
    EXPECT_EQ(bitmap.Height(), 20);
    // The default options: opaque white around the shapes.
    EXPECT_EQ(bitmap.GetPixel(28, 18), 0xFFFFFFFFu);

    for (auto result :
         { DesktopShell::MailResult::ToolMissing, DesktopShell::MailResult::Failed }) {
        // When the mail program is missing or fails, the caller must learn it from the return
        // value; no exception is expected.
        shell.mailResult = result;
        EXPECT_FALSE(EmailScene(editor, dir.path(), shell));
    }
}

} // namespace
