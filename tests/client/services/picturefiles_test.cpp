// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/picturefiles.h"

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "client/widgets/picturebox.h"
#include "common/wireframe.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/mappedimageplugins.h"
#include "tests/support/scriptedpeer.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/picturebytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Checks how pictures are scaled, loaded, saved, mailed and unpacked. Small helpers build pictures
// in memory and encode them, and the tests pass the bytes straight to a stream loader or write
// them to a temporary folder for the file loader. Save dialogs are answered from queues in
// FakePrompts, which also records what was shown, while FakeDesktopShell records mails instead of
// sending them. Failure cases start from a box that already holds a 3x3 picture, so a load that
// fails but still changes the box is noticed.
QImage solidImage(int width, int height, QColor color = Qt::red)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Encodes through a QBuffer that writes straight into the returned array. The result of save is
// not looked at, so a format Qt cannot write comes back without a usable picture and shows up as a
// failed load in the calling test.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Names the format from the file's content as Qt's reader detects it, in Qt's lower-case spelling.
// A JPEG saved as a.jpg therefore gives "jpeg", and a file that cannot be read gives an empty
// name.
QByteArray fileFormat(const QString &path)
{
    return QImageReader(path).format();
}

// Makes neighbouring pixels differ, so the encoded data is spread over the file and a cut takes
// real picture data away. A plain colour would compress to almost nothing. At 64x48 the red and
// green values reach 252 and 188, so neither wraps around.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
    }
    return image;
}

// A progressive JPEG stores the whole area coarsely first and refines it in later scans. A file
// cut in half can still decode to a full-sized, blurred picture, so this kind needs its own case
// beside the plain JPEG.
QByteArray progressiveJpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// --- Sizes ----------------------------------------------------------------------------------

TEST(PictureFitTest, FitsIntoTheSquareKeepingProportionsWithSidesTruncated)
{
    // The longer side becomes the edge and the other is scaled and cut down to a whole number:
    // 300x100 in 100 gives 100 * 100 / 300 = 33. Small pictures are enlarged, as 100x100 in 181
    // shows. An empty picture gives a default QSize, which is -1x-1 and not 0x0.
    const struct
    {
        QSize picture;
        int edge;
        QSize fitted;
    } cases[] = {
        { { 400, 200 }, 300, { 300, 150 } }, { { 200, 400 }, 300, { 150, 300 } },
        { { 100, 100 }, 181, { 181, 181 } }, { { 300, 100 }, 100, { 100, 33 } },
        { { 100, 300 }, 100, { 33, 100 } },  { { 0, 0 }, 300, {} },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FittedImageSize(c.picture, c.edge), c.fitted)
            << c.picture.width() << "x" << c.picture.height();
    }

    // FitImageToSize takes its proportions from the bitmap but changes the size of the widget, so
    // the widget's size is what gets compared here.
    PictureBox image;
    image.setBitmap(solidImage(400, 200));
    FitImageToSize(&image, 300);
    EXPECT_EQ(image.size(), QSize(300, 150));
}

// --- Files and streams ----------------------------------------------------------------------

TEST(PictureLoadTest, ReadsEveryFormatQtReadsAndKeepsThePictureOtherwise)
{
    QTemporaryDir dir;
    const QImage source = solidImage(8, 6);
    // The files are called JPEG.pic, PNG.pic and so on. That extension says nothing about the
    // format, so the loader has to recognise the picture by its bytes.
    for (const char *format : { "JPEG", "PNG", "BMP" }) {
        SCOPED_TRACE(format);
        const QString path = dir.filePath(QString::fromLatin1(format) + u".pic"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encoded(source, format));
        file.close();

        PictureBox image;
        EXPECT_TRUE(LoadPictureFile(path, &image));
        EXPECT_EQ(image.bitmap().size(), source.size());
        PictureBox fromStream;
        EXPECT_TRUE(LoadPictureStream(encoded(source, format), &fromStream));
        EXPECT_EQ(fromStream.bitmap().size(), source.size());
    }

    // One box goes through all the failing loads, and its size is compared once at the end. If one
    // of them had cleared or replaced the bitmap, the 3x3 size would be gone.
    PictureBox image;
    image.setBitmap(solidImage(3, 3));
    EXPECT_FALSE(LoadPictureFile(dir.filePath(u"missing.jpg"_s), &image));
    // These bytes begin like a JPEG, so they pass a look at the signature and must fail in the
    // decoder instead.
    EXPECT_FALSE(LoadPictureStream("\xff\xd8\xff garbage", &image));
    EXPECT_FALSE(LoadPictureStream(QByteArray(), &image));
    // A whole file whose header claims far more pixels than its bytes bring.
    EXPECT_FALSE(LoadPictureStream(HugeClaimJpegBytes(5700, 5700), &image));
    EXPECT_EQ(image.bitmap().size(), QSize(3, 3));
}

// Guards against showing half a picture from a cache file whose writing was interrupted. Decoders
// often return what they have with the rest left grey or black, and the loader has to treat that
// as a failure.
TEST(PictureLoadTest, APictureCutShortIsNoPicture)
{
    QTemporaryDir dir;
    const QImage source = gradient(64, 48);
    // The GIF comes from GifBytes because Qt reads GIF but does not write it. The others are
    // encoded from the same gradient, so the five share the size 64x48.
    const struct
    {
        const char *format;
        QByteArray whole;
    } pictures[] = {
        { "JPEG", encoded(source, "JPEG") },
        { "progressive JPEG", progressiveJpeg(source) },
        { "PNG", encoded(source, "PNG") },
        { "GIF", GifBytes(64, 48) },
        { "BMP", encoded(source, "BMP") },
    };
    const QString path = dir.filePath(u"cached"_s);
    // The lambda returns nothing because ASSERT_TRUE leaves through a bare return. The QFile goes
    // out of scope at its end, which flushes and closes the file before the loader opens the same
    // path.
    const auto write = [&](const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    for (const auto &picture : pictures) {
        SCOPED_TRACE(picture.format);
        write(picture.whole);
        PictureBox image;
        EXPECT_TRUE(LoadPictureFile(path, &image));
        EXPECT_EQ(image.bitmap().size(), QSize(64, 48));

        const qsizetype size = picture.whole.size();
        // For a file of 1000 bytes the cuts are 999, 900 and 500. Losing one byte is the hardest
        // to notice: in a JPEG it breaks the end marker after complete picture data, and in a PNG
        // it breaks the checksum of the last chunk.
        for (const qsizetype cut : { size - 1, size * 9 / 10, size / 2 }) {
            SCOPED_TRACE(cut);
            write(picture.whole.left(cut));
            PictureBox kept;
            kept.setBitmap(solidImage(3, 3));
            EXPECT_FALSE(LoadPictureFile(path, &kept));
            EXPECT_FALSE(LoadPictureStream(picture.whole.left(cut), &kept));
            EXPECT_EQ(kept.bitmap().size(), QSize(3, 3));
        }
    }

    // Bytes after the end of a whole picture do no harm.
    PictureBox padded;
    EXPECT_TRUE(LoadPictureStream(encoded(source, "JPEG") + QByteArray(16, '\0'), &padded));
    EXPECT_EQ(padded.bitmap().size(), QSize(64, 48));
}

// A picture of a format told by its first bytes loads that format's decoder only, not every
// image plugin installed (with the libraries behind them) to be asked in turn.
TEST(PictureLoadTest, LoadsOnlyTheDecoderOfThePicturesFormat)
{
    if (!CanSeeMappedImagePlugins())
        GTEST_SKIP() << "no /proc/self/maps to see the mapped plugins in";
    // A fresh process, since other tests load plugins; its pictures are made by hand, since
    // Qt's writer asks every plugin too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, and the parent sees just its exit code, so the conditions
    // are folded into 0 or 1 and the details go to stderr. PNG support is built into Qt's GUI
    // library and maps no plugin, so after reading a PNG and a GIF the list must hold libqgif.so
    // alone.
    EXPECT_EXIT(
        {
            // A 2x2 red PNG.
            const QByteArray png = QByteArray::fromHex(
                "89504E470D0A1A0A0000000D494844520000000200000002080200"
                "0000FDD49A73000000104944415478"
                "9C63F8CFC000440C100A001FEE03FD8B5F14D40000000049454E44AE426082");
            PictureBox fromPng;
            PictureBox fromGif;
            const bool read
                = LoadPictureStream(png, &fromPng) && LoadPictureStream(GifBytes(8, 6), &fromGif);
            const QStringList plugins = MappedImagePlugins();
            std::fprintf(stderr, "read: %d, image plugins: %s\n", int(read),
                         qPrintable(plugins.join(u' ')));
            std::exit(read && fromPng.bitmap().size() == QSize(2, 2)
                              && plugins == QStringList{ u"libqgif.so"_s }
                          ? 0
                          : 1);
        },
        testing::ExitedWithCode(0), "");
}

// In these rows a three-letter extension is left alone, even "gif", which is not on the list.
// "jpeg" and "b" count as part of the name and get the filter's extension added. A refusal of
// "gif" is therefore the caller's job, done after the name is settled.
TEST(PictureSaveTest, NameAndExtensionRules)
{
    const QStringList extensions { u"jpg"_s, u"png"_s, u"bmp"_s };
    const struct
    {
        // The filter is an index into the extensions from 0 here, so 1 means "png". The dialog
        // tests below count their filters from 1.
        const char *chosen;
        int filter;
        const char *saved;
        const char *extension;
    } cases[] = {
        { "pic", 1, "pic.png", "PNG" },
        { "pic", 0, "pic.jpg", "JPG" },
        { "pic.jpeg", 0, "pic.jpeg.jpg", "JPG" },
        { "pic.gif", 0, "pic.gif", "GIF" },
        { "/home/ann/pic.BMP", 2, "/home/ann/pic.BMP", "BMP" },
        { "a.b", 2, "a.b.bmp", "BMP" },
        { "x", 1, "x.png", "PNG" },
        { ".png", 1, ".png", "" },
    };
    for (const auto &c : cases) {
        // The extension is read from the finished name, as a save has to do it. ".png" stays as it
        // is but counts as a name without an extension, so it yields an empty string.
        const QString saved = SavePictureName(QString::fromLatin1(c.chosen), extensions, c.filter);
        EXPECT_EQ(saved, QString::fromLatin1(c.saved)) << c.chosen;
        EXPECT_EQ(PictureExtension(saved), QString::fromLatin1(c.extension)) << c.chosen;
    }
}

// Runs the whole save loop: ask for a name, complete it, complain about a format that cannot be
// written and ask again, until a name is accepted or the dialog is cancelled. The cases share one
// folder, so their accepted names must differ.
TEST(PictureSaveTest, SaveImageAsAsksAgainAfterABadExtensionAndWritesTheChosenFormat)
{
    QTemporaryDir dir;
    PictureBox image;
    image.setBitmap(solidImage(10, 8));
    const struct
    {
        QStringList answers;
        QList<int> filters; // the filter chosen with each answer (from 1); none: the first
        bool result;
        const char *file;
        QByteArray format;
        // One box is expected for each refused answer: d.gif and d.tif give two before d.bmp is
        // accepted.
        int invalidBoxes;
    } cases[] = {
        { { u"a"_s }, {}, true, "a.jpg", "jpeg", 0 },
        { { u"b.jpeg"_s }, {}, true, "b.jpeg.jpg", "jpeg", 0 },
        { { u"c.gif"_s, u"c.png"_s }, {}, true, "c.png", "png", 1 },
        { { u"d.gif"_s, u"d.tif"_s, u"d.bmp"_s }, {}, true, "d.bmp", "bmp", 2 },
        { { u"e.gif"_s }, {}, false, "e.gif", "", 1 }, // then cancelled
        { {}, {}, false, "", "", 0 },
        // The chosen filter gives a bare name its extension and format; a typed one wins.
        { { u"pic"_s }, { 2 }, true, "pic.png", "png", 0 },
        { { u"f"_s }, { 3 }, true, "f.bmp", "bmp", 0 },
        { { u"g.jpg"_s }, { 2 }, true, "g.jpg", "jpeg", 0 },
        { { u"h.gif"_s, u"h"_s }, { 1, 3 }, true, "h.bmp", "bmp", 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        FakePrompts prompts;
        // The answers are taken in order. When the queue runs out, the next dialog counts as
        // cancelled, which is how the e.gif case ends with false after its one box.
        for (const QString &answer : c.answers)
            prompts.fileNames.enqueue(dir.filePath(answer));
        for (int filter : c.filters)
            prompts.filterChoices.enqueue(filter);
        EXPECT_EQ(SaveImageAs(&image, u"suggested.jpg"_s), c.result);
        EXPECT_EQ(prompts.saveFilterIndexes.value(0, 1), 1); // JPEG first

        int invalid = 0;
        // The list mixes save dialogs and message boxes in the order they appeared. Whatever is
        // not a dialog must be the extension box with exactly this text, so an unexpected error
        // box fails the test too.
        for (const FakePrompts::Shown &shown : prompts.shown) {
            if (shown.kind == u"save") {
                EXPECT_EQ(shown.caption, u"Save Picture"_s);
            } else {
                EXPECT_EQ(shown.kind + u'|' + shown.caption + u'|' + shown.text,
                          u"information|Invalid File Extension|You need to choose a valid "
                          "picture extension for your file (either JPG, PNG, BMP)."_s);
                ++invalid;
            }
        }
        EXPECT_EQ(invalid, c.invalidBoxes);
        if (c.result) {
            const QString path = dir.filePath(QString::fromLatin1(c.file));
            // The content is checked rather than the name, since a file called c.png could still
            // hold JPEG data if the format were not taken from the final name.
            EXPECT_EQ(fileFormat(path), c.format);
            EXPECT_EQ(QImage(path).size(), QSize(10, 8));
        }
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(u"e.gif"_s)));
}

TEST(PictureSaveTest, TheViewerDialogTakesTiffAndNamesItInItsMessage)
{
    QTemporaryDir dir;
    FakePrompts prompts;
    prompts.fileNames << dir.filePath(u"p.gif"_s) << dir.filePath(u"p.png"_s);
    EXPECT_TRUE(SaveImageViewAs(solidImage(4, 4), u"catpage.jpg"_s));
    // The three entries are the dialog, the complaint about p.gif and the second dialog, which
    // puts the box's text at index 1.
    ASSERT_EQ(prompts.shown.size(), 3);
    EXPECT_EQ(prompts.shown.at(1).text,
              u"You need to choose a valid picture extension for your file (either JPG, PNG, "
              "TIF, or BMP)."_s);
    EXPECT_EQ(fileFormat(dir.filePath(u"p.png"_s)), "png");

    // A bare name takes the chosen filter's extension and format.
    prompts.shown.clear();
    prompts.fileNames << dir.filePath(u"q"_s);
    // Filter 4 is BMP in this dialog because TIF stands before it. In SaveImageAs, which offers no
    // TIF, BMP is filter 3.
    prompts.filterChoices << 4;
    EXPECT_TRUE(SaveImageViewAs(solidImage(4, 4), u"catpage.jpg"_s));
    EXPECT_EQ(fileFormat(dir.filePath(u"q.bmp"_s)), "bmp");
    EXPECT_FALSE(QFile::exists(dir.filePath(u"q.jpg"_s)));

    // A name from the server is proposed as a plain file name.
    prompts.shown.clear();
    // No answer is queued, so the dialog is cancelled and just the proposed name matters. The
    // separators are removed and the dots stay: "../../etc/x.jpg" becomes "....etcx.jpg", which is
    // one name and not a path.
    SaveImageViewAs(solidImage(4, 4), u"../../etc/x.jpg"_s);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.at(0).text, u"....etcx.jpg"_s);

    // A TIFF name is accepted (written when Qt has the TIFF plugin).
    prompts.shown.clear();
    prompts.fileNames << dir.filePath(u"p.tif"_s);
    SaveImageViewAs(solidImage(4, 4), u"catpage.jpg"_s);
    // A single entry means that the name was accepted without the extension box. The result of the
    // save is not compared because it depends on the plugins installed.
    EXPECT_EQ(prompts.shown.size(), 1);
}

// --- Mail -----------------------------------------------------------------------------------

TEST(PictureMailTest, ServerNamesBecomeSafeFileNames)
{
    // Separators and characters that Windows forbids are dropped, control characters become "_",
    // and runs of blanks shrink to one. Names with nothing left but dots fall back to picture.jpg.
    // The long name is shortened before its extension: 116 characters and ".jpg" make 120.
    const struct
    {
        QString name;
        QString safe;
    } cases[] = {
        { u"AB-1234.jpg"_s, u"AB-1234.jpg"_s },
        { u"catpage.jpg"_s, u"catpage.jpg"_s },
        { u"../../.config/autostart/x.jpg"_s, u".....configautostartx.jpg"_s },
        { u"C:\\Windows\\x.jpg"_s, u"CWindowsx.jpg"_s },
        { u"a*b?c\"d<e>f|g.jpg"_s, u"abcdefg.jpg"_s },
        { u"  two   blanks .jpg"_s, u"two blanks .jpg"_s },
        { u"tab\there.jpg"_s, u"tab_here.jpg"_s },
        { u"..//.."_s, u"picture.jpg"_s },
        { u"."_s, u"picture.jpg"_s },
        { QString(), u"picture.jpg"_s },
        { u"/"_s, u"picture.jpg"_s },
        { QString(300, u'x') + u".jpg"_s, QString(116, u'x') + u".jpg"_s },
    };
    for (const auto &c : cases)
        EXPECT_EQ(SafeAttachmentName(c.name), c.safe) << qPrintable(c.name);
}

TEST(PictureMailTest, AttachesTheJpegUnderItsSafeNameFromTheSessionFolderOnly)
{
    QTemporaryDir root;
    // The session folder lies two levels below root, so a file that escaped through "../" would
    // still land inside root, where the scan at the end finds it.
    const QString session = root.filePath(u"Temp/Session_1"_s);
    ASSERT_TRUE(QDir().mkpath(session));
    const QString savedSession = SessionTempDir;
    SessionTempDir = session;
    FakeDesktopShell shell;
    FakePrompts prompts;

    EXPECT_TRUE(EmailPictureAsJpeg(solidImage(12, 9), u"Mug AB/12"_s, u"../AB/12.jpg"_s));

    ASSERT_EQ(shell.mails.size(), 1);
    const FakeDesktopShell::MailCall mail = shell.mails.at(0);
    EXPECT_EQ(mail.recipient, QString());
    EXPECT_EQ(mail.subject, u"Mug AB/12"_s);
    EXPECT_EQ(mail.body, QString());
    ASSERT_EQ(mail.attachments.size(), 1);
    const QFileInfo attachment(mail.attachments.at(0));
    EXPECT_EQ(attachment.fileName(), u"..AB12.jpg"_s);
    // The slash at the end of the prefix matters: without it a neighbouring folder such as
    // Session_12 would pass as well.
    EXPECT_TRUE(attachment.absoluteFilePath().startsWith(QDir(session).absolutePath() + u'/'));
    EXPECT_EQ(fileFormat(attachment.filePath()), "jpeg");
    EXPECT_EQ(QImage(attachment.filePath()).size(), QSize(12, 9));
    EXPECT_TRUE(prompts.shown.isEmpty());

    // Our own file is gone, and nothing was written outside the session folder.
    EXPECT_FALSE(QFile::exists(QDir(session).filePath(u"..AB12.jpg"_s)));
    QStringList outside;
    // The Hidden flag is needed because a name such as "..AB12.jpg" starts with a dot, which makes
    // it hidden on Unix, and the scan would skip it.
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.startsWith(session + u'/'))
            outside << file;
    }
    EXPECT_EQ(outside, QStringList());
    SessionTempDir = savedSession;
}

// --- The catalog-picture container ----------------------------------------------------------

TEST(PictureContainerTest, UnpacksOnlyAContainerWithItsTag)
{
    // The tag is 13 bytes: 12 characters, three of them trailing blanks, and the byte 0x1a. The
    // length is given so that the array holds exactly these bytes.
    const QByteArray tag("TVP Image   \x1a", 13);
    // A JPEG start as the server scrambles it.
    const QByteArray scrambled("\x5a\xe3\x66\x9f\xdd\xa2\x5a\xb0\x1d\x6c", 10);
    // The length is needed here because the data holds a zero byte, at which a plain C string
    // would end.
    const QByteArray plain("\xff\xd8\xff\xe0\x00\x10JFIF", 10);

    // Unpacking works in place: the tag is removed and the rest unscrambled, so 23 bytes become
    // 10.
    QByteArray stream = tag + scrambled;
    EXPECT_TRUE(UnpackTvpStream(stream));
    EXPECT_EQ(stream, plain);

    // Refused are a tag with nothing behind it, a tag one byte short, no data, a tag with its
    // twelfth byte changed, a tag in lower case, and a plain JPEG.
    const QByteArray refused[] = {
        tag,
        tag.left(12),
        QByteArray(),
        "TVP Image  \x1a\x1a" + scrambled,
        "tvp image   \x1a" + scrambled,
        plain,
    };
    for (const QByteArray &bytes : refused) {
        // The call gets a copy because it changes its argument. After a refusal the bytes must be
        // as before, so a caller can still use them as an ordinary picture.
        QByteArray copy = bytes;
        EXPECT_FALSE(UnpackTvpStream(copy)) << bytes.toHex().toStdString();
        EXPECT_EQ(copy, bytes);
    }
}

} // namespace
