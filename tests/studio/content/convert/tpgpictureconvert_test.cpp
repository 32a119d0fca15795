// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/convert/tpgpictureconvert.h"

#include "studio/content/raster/tpgrasterformats.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/model/raster/tpgrasterformat.h"
#include "tests/studio/content/convert/psdfixtures.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace studio;
using namespace psdtest;

namespace {

// Checks two kinds of picture conversion: PSD and TIFF files decoded into a BMP, and EPS files
// rendered to a PNG by running Ghostscript. The bitmap tests need the raster format registry,
// which is shared by the whole process and therefore set up and cleared around each of them.
// Several EPS tests replace Ghostscript with small shell scripts that record what they were given
// or fail on purpose, and then check the returned path, the messages and the files left behind. On
// failure the bitmap path throws, while the EPS path returns an empty string and sends a message.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    // A failed assertion here ends only this helper; the test that called it goes on, marked as
    // failed.
    ASSERT_TRUE(WriteFileBytes(path, bytes));
}

std::vector<uint8_t> Bytes(const TpgColorMap &map)
{
    // Copies the pixels out, so two maps can be compared with one equality check that also covers
    // their length.
    return { map.Bits(), map.Bits() + map.ByteSize() };
}

TEST(PictureConversion, ExtensionsAreComparedExactly)
{
    // Only the last extension of the file name counts, and only in lower case: "logo.psd.png" is
    // not converted, and a folder named "pictures.psd" has no say in how "logo.jpg" is treated.
    const struct
    {
        const char *name;
        TpgPictureConversion conversion;
    } cases[] = {
        { "logo.psd", TpgPictureConversion::Bitmap },
        { "logo.tif", TpgPictureConversion::Bitmap },
        { "logo.tiff", TpgPictureConversion::Bitmap },
        { "/a folder.eps/logo.eps", TpgPictureConversion::Eps },
        { "logo.PSD", TpgPictureConversion::None },
        { "logo.Tif", TpgPictureConversion::None },
        { "logo.EPS", TpgPictureConversion::None },
        { "logo.psd.png", TpgPictureConversion::None },
        { "/pictures.psd/logo.jpg", TpgPictureConversion::None },
        { "logo.bmp", TpgPictureConversion::None },
    };
    for (const auto &c : cases)
        EXPECT_EQ(PictureConversionFor(QString::fromUtf8(c.name)), c.conversion) << c.name;
}

class PictureToBmp : public testing::Test
{
protected:
    void SetUp() override
    {
        // The registry is global, so it is emptied first; formats left by another test would
        // otherwise mix with those registered here.
        ClearRasterFormats();
        RegisterRasterFormats();
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { ClearRasterFormats(); }

    QTemporaryDir m_dir;
};

TEST_F(PictureToBmp, PsdBecomesABmpTheRegistryReadsBackEqual)
{
    PsdLayout layout;
    layout.width = 7;
    layout.height = 5;
    layout.compression = 1;
    // Four planes give the RGB picture an additional channel. Their samples differ, so channels
    // swapped between writing and reading the BMP would change the bytes compared below.
    layout.planes = VariedPlanes(4, layout.width, layout.height, 8);
    const QString source = m_dir.filePath(QStringLiteral("logo.psd"));
    WriteFile(source, MakePsd(layout));
    // A picture left from an earlier conversion is replaced.
    WriteFile(m_dir.filePath(QStringLiteral("convertedimage.bmp")), QByteArray("stale"));

    TpgColorMap decoded;
    const QString target = ConvertPictureToBmp(source, m_dir.path(), &decoded);

    EXPECT_EQ(target, m_dir.filePath(QStringLiteral("convertedimage.bmp")));
    ASSERT_EQ(decoded.Width(), 7);
    TpgColorMap back;
    (*FindRasterFormat("image/bmp"))()->LoadFromFile(target, back);
    // Format and size are asserted first, since equal bytes mean the same picture only when both
    // agree.
    ASSERT_TRUE(SameColorFormat(back.ColorFormat(), decoded.ColorFormat()));
    ASSERT_EQ(back.Width(), decoded.Width());
    ASSERT_EQ(back.Height(), decoded.Height());
    EXPECT_EQ(Bytes(back), Bytes(decoded));
}

TEST_F(PictureToBmp, UnreadablePicturesRaiseAndWriteNothing)
{
    const QString psd = m_dir.filePath(QStringLiteral("broken.psd"));
    WriteFile(psd, QByteArray("8BPS but nothing after"));
    const QString tif = m_dir.filePath(QStringLiteral("broken.tif"));
    // The length is given because the text holds a zero byte; without it QByteArray would stop
    // there and keep only "II*".
    WriteFile(tif, QByteArray("II*\0garbage", 11));
    const QString missing = m_dir.filePath(QStringLiteral("missing.tiff"));
    for (const QString &source : { psd, tif, missing }) {
        try {
            ConvertPictureToBmp(source, m_dir.path());
            // Reached only when nothing was thrown, which is itself the failure.
            ADD_FAILURE() << source.toStdString() << " converted";
        } catch (const TpgError &error) {
            // Damaged content and a missing file give the same message, so a caller cannot tell
            // them apart by the text.
            EXPECT_STREQ(error.what(), "Could not read file") << source.toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("convertedimage.bmp"))));
}

// Ghostscript's runs: a real one where it is installed, and stand-in programs (shell scripts)
// for what it does not do on demand.
class EpsConversion : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Script(const QString &name, const QByteArray &body)
    {
        const QString path = m_dir.filePath(name);
        WriteFile(path, "#!/bin/sh\n" + body + "\n");
        // The script is started as a program of its own, so it needs the execute permission that a
        // newly written file lacks.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString Convert(const QString &source, const TpgGhostscriptSettings &settings)
    {
        // Cleared first, so that after a call m_messages holds the messages of that run alone.
        m_messages.clear();
        return ConvertEpsWithGhostscript(source, m_dir.path(), settings,
                                         [this](const QString &message) { m_messages << message; });
    }
    QString Target() const { return m_dir.filePath(QStringLiteral("convertedimage.png")); }
    // Shell lines that write content to the picture Ghostscript was asked for.
    static QByteArray WriteOutput(const QByteArray &content)
    {
        // The loop finds the output argument and strips its prefix, leaving the path in $out,
        // which lines added after it may use. The content becomes a printf format inside single
        // quotes, so it has to be free of quotes, percent signs and backslashes.
        return "for a in \"$@\"; do case \"$a\" in -sOutputFile=*) out=\"${a#-sOutputFile=}\";; "
               "esac; done\nprintf '"
            + content + "' > \"$out\"";
    }

    QTemporaryDir m_dir;
    QStringList m_messages;
};

// The box runs from 10 to 50 across and from 20 to 35 up, and the red rectangle fills it, so a
// render cropped to the box is red throughout.
const QByteArray kEps = "%!PS-Adobe-3.0 EPSF-3.0\n"
                        "%%BoundingBox: 10 20 50 35\n"
                        "1 0 0 setrgbcolor\n"
                        "10 20 40 15 rectfill\n"
                        "showpage\n";

TEST_F(EpsConversion, GhostscriptRendersTheBoundingBoxFromAPathWithSpacesAndQuotes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty())
        GTEST_SKIP() << "gs is not installed (scripts/deps installs it)";
    // The drawing and the temporary folder both: a % in the folder must not become a page number.
    const QString folder = m_dir.filePath(QStringLiteral("a \"quoted\" & 'odd' 100%d folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = QDir(folder).filePath(QStringLiteral("my logo \"v2\".eps"));
    WriteFile(source, kEps);
    const QString expected = QDir(folder).filePath(QStringLiteral("convertedimage.png"));
    // An old file under the target name must be replaced; if it were left, the image below would
    // not load.
    WriteFile(expected, QByteArray("stale"));

    QStringList messages;
    const QString target = ConvertEpsWithGhostscript(
        source, folder, {}, [&messages](const QString &message) { messages << message; });

    EXPECT_EQ(target, expected);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    const QImage image(target);
    ASSERT_FALSE(image.isNull());
    // At one pixel a point the box gives 50 - 10 = 40 by 35 - 20 = 15; another size would mean
    // that the crop or the resolution had changed.
    EXPECT_EQ(image.size(), QSize(40, 15));
    EXPECT_EQ(image.pixel(20, 7), qRgb(255, 0, 0));
}

TEST_F(EpsConversion, ProgramGetsItsArgumentsIntactAndUnshelled)
{
    const QString argsFile = m_dir.filePath(QStringLiteral("args.txt"));
    // Records each argument on its own line; the PNG it "renders" proves success is by the file.
    const QString program = Script(QStringLiteral("fake gs"),
                                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                       + argsFile.toUtf8() + "'\n" + WriteOutput("png"));
    // A shell would expand $HOME, run the backquoted x and split the line at the semicolon. Handed
    // over directly, the name arrives as it is.
    const QString folder = m_dir.filePath(QStringLiteral("it's \"here\" $HOME; `x`"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = QDir(folder).filePath(QStringLiteral("logo one.eps"));
    WriteFile(source, kEps);
    TpgGhostscriptSettings settings;
    settings.program = program;

    EXPECT_EQ(Convert(source, settings), Target());
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(ReadFileBytes(Target()), QByteArray("png"));
    QStringList arguments
        = QString::fromUtf8(ReadFileBytes(argsFile)).split(u'\n', Qt::SkipEmptyParts);
    // Asserted because the output argument is taken out by its index, 7; the other eight are then
    // compared in order.
    ASSERT_EQ(arguments.size(), 9);
    // The picture is made in the run's own folder and moved out of it.
    const QString output = arguments.takeAt(7);
    EXPECT_TRUE(output.startsWith("-sOutputFile=" + m_dir.filePath(QStringLiteral("ghostscript-"))))
        << output.toStdString();
    EXPECT_TRUE(output.endsWith(QStringLiteral("/convertedimage.png"))) << output.toStdString();
    const QStringList expected = { "-dSAFER",
                                   "-dBATCH",
                                   "-dNOPAUSE",
                                   "-dQUIET",
                                   "-sDEVICE=png16m",
                                   "-dEPSCrop",
                                   "-dGraphicsAlphaBits=4",
                                   source };
    EXPECT_EQ(arguments, expected);
}

// Ghostscript reads "-name" as an option, "@name" as a file of arguments and "%d" in the output
// name as a page number; none of these may come from a file or folder name.
TEST_F(EpsConversion, NamesGhostscriptWouldReadAsCommandsArePassedAsNames)
{
    // The current folder belongs to the whole process, so it is saved here and put back at the
    // end. It is changed because the relative names below are resolved against it.
    const QString before = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    const QStringList arguments = GhostscriptArguments(QStringLiteral("-dNOSAFER.eps"),
                                                       QStringLiteral("/tmp/100%d/out.png"));
    // The doubled percent sign stands for a plain one in Ghostscript's output name, so the file
    // goes to the folder "100%d" itself.
    EXPECT_EQ(arguments.at(7), QStringLiteral("-sOutputFile=/tmp/100%%d/out.png"));
    // Once made absolute, the argument begins with the folder's path, so the "-" or "@" of the
    // name is no longer its first character.
    EXPECT_EQ(arguments.at(8), m_dir.filePath(QStringLiteral("-dNOSAFER.eps")));
    EXPECT_EQ(GhostscriptArguments(QStringLiteral("@list.eps"), Target()).at(8),
              m_dir.filePath(QStringLiteral("@list.eps")));
    QDir::setCurrent(before);
}

// -dSAFER lets the PostScript read, write and delete in Ghostscript's working and temporary
// folders, so each run gets its own: fresh, private, and gone when the run is over.
TEST_F(EpsConversion, EachRunWorksInAFreshPrivateFolderRemovedAfter)
{
    const QString source = m_dir.filePath(QStringLiteral("logo.eps"));
    WriteFile(source, kEps);
    const QString log = m_dir.filePath(QStringLiteral("folders.txt"));
    TpgGhostscriptSettings settings;
    // Each run appends six lines: the working folder, TMPDIR, TEMP, TMP, the output's folder and
    // the working folder's permissions. The file it leaves behind means that the folder is not
    // empty when it has to be removed.
    settings.program = Script(QStringLiteral("records its folders"),
                              WriteOutput("png")
                                  + "\nprintf '%s\\n' \"$(pwd)\" \"$TMPDIR\" \"$TEMP\" \"$TMP\" "
                                    "\"$(dirname \"$out\")\" \"$(stat -c %a .)\" >> '"
                                  + log.toUtf8() + "'\ntouch \"$TMPDIR/left behind\"");

    ASSERT_EQ(Convert(source, settings), Target());
    ASSERT_EQ(Convert(source, settings), Target());
    const QStringList lines
        = QString::fromUtf8(ReadFileBytes(log)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 12);
    QStringList folders;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The first run's lines start at 0 and the second's at 6. Entries 1 to 4 of a run must
        // name the same folder as its entry 0, and entry 5 holds the permissions.
        const QString folder = lines.at(6 * run);
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(lines.at(6 * run + i), folder) << i;
        // Mode 700 gives the owner full access and the group and others none.
        EXPECT_EQ(lines.at(6 * run + 5), QStringLiteral("700"));
        EXPECT_NE(QDir(folder), QDir(QDir::tempPath()));
        EXPECT_NE(QDir(folder), QDir(m_dir.path()));
        EXPECT_FALSE(QFileInfo::exists(folder));
        folders << folder;
    }
    EXPECT_NE(folders.at(0), folders.at(1));
    // Looks on disk by the name prefix as well, which would also show a run folder that the
    // scripts did not log.
    EXPECT_EQ(QDir(m_dir.path()).entryList({ QStringLiteral("ghostscript-*") }, QDir::AllEntries),
              QStringList());
}

// The real Ghostscript, with a shared temporary folder holding other programs' files: the
// drawing can neither read, write nor delete there.
TEST_F(EpsConversion, GhostscriptCannotTouchTheSharedTemporaryFolder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty())
        GTEST_SKIP() << "gs is not installed (scripts/deps installs it)";
    const QString shared = m_dir.filePath(QStringLiteral("shared tmp"));
    ASSERT_TRUE(QDir().mkpath(shared));
    WriteFile(QDir(shared).filePath(QStringLiteral("secret.txt")), "secret\n");
    WriteFile(QDir(shared).filePath(QStringLiteral("victim.txt")), "victim\n");
    const QByteArray folder = shared.toUtf8();
    // Green when the secret could be read, red otherwise.
    QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n/read false def\n"
                     "{ (SHARED/secret.txt) (r) file closefile /read true def } stopped pop\n"
                     "{ (SHARED/written.txt) (w) file closefile } stopped pop\n"
                     "{ (SHARED/victim.txt) deletefile } stopped pop\n"
                     "read { 0 1 0 } { 1 0 0 } ifelse setrgbcolor 0 0 10 10 rectfill\n"
                     "showpage\n";
    // Each attempt in the drawing is wrapped in "stopped", so a refused one does not end the
    // program: the picture is still made, and its colour carries the result of the read.
    eps.replace("SHARED", folder);
    const QString source = m_dir.filePath(QStringLiteral("probe.eps"));
    WriteFile(source, eps);
    // A null value means that the variable was not set, which differs from set but empty, so it is
    // removed again afterwards instead of being set to nothing.
    const QByteArray before = qgetenv("TMPDIR");
    // Child processes inherit this folder as their temporary one unless the conversion gives them
    // another.
    qputenv("TMPDIR", folder);
    const QString target = Convert(source, {});
    if (before.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", before);

    ASSERT_EQ(target, Target()) << m_messages.join(u'|').toStdString();
    // Red means that the read flag stayed false. As the picture exists, the drawing did run, so
    // the missing "written.txt" and the surviving "victim.txt" are not merely the result of a
    // failed start.
    EXPECT_EQ(QImage(target).pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_FALSE(QFileInfo::exists(QDir(shared).filePath(QStringLiteral("written.txt"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(shared).filePath(QStringLiteral("victim.txt"))));
}

TEST_F(EpsConversion, AMissingProgramIsReportedByItsName)
{
    const QString source = m_dir.filePath(QStringLiteral("logo.eps"));
    WriteFile(source, kEps);
    WriteFile(Target(), QByteArray("stale"));
    TpgGhostscriptSettings settings;
    settings.program = m_dir.filePath(QStringLiteral("no such gs"));

    EXPECT_EQ(Convert(source, settings), QString());
    EXPECT_EQ(m_messages, QStringList { "Unable to run " + settings.program });
    // The earlier picture goes even though no program was started, so a caller cannot mistake it
    // for a new one.
    EXPECT_FALSE(QFileInfo::exists(Target()));
}

TEST_F(EpsConversion, NoPictureOutIsReportedAsAnUnloadableEps)
{
    const QString source = m_dir.filePath(QStringLiteral("logo.eps"));
    WriteFile(source, QByteArray("this is no PostScript at all\n"));
    WriteFile(Target(), QByteArray("stale"));
    struct
    {
        const char *name;
        QString program;
    } cases[] = {
        { "ghostscript refusing the file", QStringLiteral("gs") },
        // A program that writes its picture but fails: the picture is not trusted.
        { "failing program", Script(QStringLiteral("fails"), WriteOutput("png") + "\nexit 1") },
    };
    for (const auto &c : cases) {
        // Only the first case needs the real Ghostscript; without it the loop still runs the
        // script.
        if (c.program == QLatin1String("gs") && QStandardPaths::findExecutable(c.program).isEmpty())
            continue;
        TpgGhostscriptSettings settings;
        settings.program = c.program;
        EXPECT_EQ(Convert(source, settings), QString()) << c.name;
        // One message and no more, the same for a refused file as for a failing exit code.
        EXPECT_EQ(m_messages, QStringList { "The EPS file you specified could not be loaded." })
            << c.name;
        EXPECT_FALSE(QFileInfo::exists(Target())) << c.name;
    }
}

TEST_F(EpsConversion, AProgramPastTheTimeLimitIsKilledAndItsPictureDropped)
{
    const QString source = m_dir.filePath(QStringLiteral("logo.eps"));
    WriteFile(source, kEps);
    const QString pidFile = m_dir.filePath(QStringLiteral("pid"));
    TpgGhostscriptSettings settings;
    // The script notes its process id, writes its picture and then uses exec, so that sleep takes
    // over the same process. No child is left that killing the noted id would miss.
    settings.program = Script(QStringLiteral("hangs"),
                              "echo $$ > '" + pidFile.toUtf8() + "'\n" + WriteOutput("half")
                                  + "\nexec sleep 600");
    // 300 milliseconds against a sleep of 600 seconds, so the script cannot finish by itself
    // within the limit.
    settings.timeLimitMs = 300;

    EXPECT_EQ(Convert(source, settings), QString());
    EXPECT_EQ(m_messages, QStringList { "The EPS file you specified could not be loaded." });
    EXPECT_FALSE(QFileInfo::exists(Target()));
    // The process is gone, not left running behind the failed conversion.
    const QByteArray pid = ReadFileBytes(pidFile).trimmed();
    // With an empty id the path below would be just "/proc/", which exists; stopping here gives a
    // clearer failure.
    ASSERT_FALSE(pid.isEmpty());
    // Linux keeps this entry until a dead process has been waited for, so its absence shows that
    // the process was collected as well as killed.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/") + QString::fromUtf8(pid)));
}

} // namespace
