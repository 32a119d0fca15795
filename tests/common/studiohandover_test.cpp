// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/studiohandover.h"

#include "common/userfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The first argument is the input picture. A second one names the result file only when nothing
// follows it, and HandBack() is true exactly when there is such a result path.
TEST(StudioCommandLine, ResultPathOnlyAsTheSecondOfExactlyTwo)
{
    struct Case
    {
        QStringList arguments;
        QString input;
        QString result;
    };
    const Case cases[] = {
        { {}, {}, {} },
        { { u"/t/kmd_in_1.png"_s }, u"/t/kmd_in_1.png"_s, {} },
        { { u"/t/kmd_in_1.png"_s, u"/t/kmd_out_1.png"_s },
          u"/t/kmd_in_1.png"_s,
          u"/t/kmd_out_1.png"_s },
        // More than one further argument: the input alone, no hand-back.
        { { u"/t/in.png"_s, u"/t/a.png"_s, u"/t/b.png"_s }, u"/t/in.png"_s, {} },
    };
    for (const Case &c : cases) {
        const StudioCommandLine line = ParseStudioCommandLine(c.arguments);
        const std::string label = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.InputPath, c.input) << label;
        EXPECT_EQ(line.ResultPath, c.result) << label;
        EXPECT_EQ(line.HandBack(), !c.result.isEmpty()) << label;
    }
}

// StudioArguments and ParseStudioCommandLine must stay inverses. The path with spaces and quotes
// has to come through untouched, since the arguments travel as a list and need no quoting.
TEST(StudioCommandLine, ArgumentsReadBackAsTheyWereMade)
{
    const StudioCommandLine lines[] = {
        {},
        { u"/t/kmd_in_1.png"_s, {} },
        { u"/t/my \"pictures\"/kmd_in_1.png"_s, u"/t/kmd_out_1.png"_s },
    };
    for (const StudioCommandLine &line : lines) {
        const QStringList arguments = StudioArguments(line);
        // No input gives no arguments, an input alone gives one, and an input with a result path
        // gives two.
        EXPECT_EQ(arguments.size(), line.InputPath.isEmpty() ? 0 : line.HandBack() ? 2 : 1);
        const StudioCommandLine read = ParseStudioCommandLine(arguments);
        EXPECT_EQ(read.InputPath, line.InputPath) << line.InputPath.toStdString();
        EXPECT_EQ(read.ResultPath, line.ResultPath) << line.InputPath.toStdString();
    }
}

// One number ties together the input, the result and the name a result gets once it is taken over.
// It is written without padding, so 0 gives kmd_in_0.png.
TEST(StudioHandOver, NamesOfOneRoundTripShareTheirNumber)
{
    const HandOverFiles files = HandOverFilesIn(u"/d/Temp/"_s, 4711);
    EXPECT_EQ(files.Input, u"/d/Temp/kmd_in_4711.png"_s);
    EXPECT_EQ(files.Result, u"/d/Temp/kmd_out_4711.png"_s);
    EXPECT_EQ(files.Taken, u"/d/Temp/kmd_out_done_4711.png"_s);
    EXPECT_EQ(HandOverFilesIn(u"/d/"_s, 0).Input, u"/d/kmd_in_0.png"_s);
}

// The returned folder ends in one '/' whether or not the data location did, so callers can append
// a file name directly.
TEST(StudioHandOver, HandOverFolderIsTheClientsTempFolder)
{
    EXPECT_EQ(ClientHandOverFolderIn(u"/home/u/.local/share"_s),
              u"/home/u/.local/share/TAVO/TAVO-Zidede/Temp/"_s);
    EXPECT_EQ(ClientHandOverFolderIn(u"/home/u/.local/share/"_s),
              u"/home/u/.local/share/TAVO/TAVO-Zidede/Temp/"_s);
    // No data location: no hand-over folder, so no input is ever taken for the client's.
    EXPECT_EQ(ClientHandOverFolderIn(QString()), QString());
}

// Only the client's own input picture may be deleted after opening: never a user's file that
// happens to be opened the same way.
class HandOverInput : public ::testing::Test
{
protected:
    // Builds the hand-over folder below root()/data, a user's picture folder beside it, and the
    // links between them. The files with near-miss names really exist, so a refusal has to come
    // from the name and not from a missing file. A fatal failure here keeps the test body from
    // running.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir().mkpath(folder() + u"sub"_s));
        ASSERT_TRUE(QDir().mkpath(other()));
        for (const QString &name :
             { u"kmd_in_1.png"_s, u"kmd_in_.png"_s, u"kmd_in_12a.png"_s, u"KMD_IN_1.png"_s,
               u"kmd_in_1.png.jpg"_s, u"kmd_in_1.png\n"_s, u"kmd_in_-1.png"_s, u"xkmd_in_1.png"_s,
               u"kmd_in_1.PNG"_s, u"sub/kmd_in_1.png"_s })
            write(folder() + name);
        write(other() + u"kmd_in_1.png"_s);
        // The name matches the pattern, but the entry is not a plain file.
        ASSERT_TRUE(QDir().mkpath(folder() + u"kmd_in_2.png"_s)); // a folder of that name
        // A link of the right name to a user's picture elsewhere, and a link to the folder.
        ASSERT_TRUE(QFile::link(other() + u"kmd_in_1.png"_s, folder() + u"kmd_in_3.png"_s));
        ASSERT_TRUE(QFile::link(folder(), root() + u"linked"_s));
    }

    QString root() const { return m_root.path() + u'/'; }
    QString folder() const { return ClientHandOverFolderIn(root() + u"data"_s); }
    QString other() const { return root() + u"Pictures/"_s; }

    // The ASSERT here returns from this helper alone. The caller carries on, with the test already
    // marked as failed.
    static void write(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("png");
    }

private:
    QTemporaryDir m_root;
};

// The name must be kmd_in_, digits and .png in exactly that case, and the file must be a plain one
// lying directly in the given folder. The name with a line feed at its end guards against a
// pattern whose end anchor also matches before a final line break.
TEST_F(HandOverInput, OnlyTheClientsPictureDirectlyInTheHandOverFolder)
{
    struct Case
    {
        QString path;
        bool expected;
    };
    const QString in = folder();
    // Paths are judged by where they lead. Four steps up from Temp pass TAVO-Zidede, TAVO and data
    // to reach root(), so both long ".." paths end at the user's existing picture, although their
    // text begins with the hand-over folder.
    const Case cases[] = {
        { in + u"kmd_in_1.png"_s, true },
        { in + u"sub/../kmd_in_1.png"_s, true }, // ".." that stays in the folder
        { root() + u"linked/kmd_in_1.png"_s, false }, // the folder reached through a link
        // Other names.
        { in + u"kmd_in_.png"_s, false },
        { in + u"kmd_in_12a.png"_s, false },
        { in + u"KMD_IN_1.png"_s, false },
        { in + u"kmd_in_1.png.jpg"_s, false },
        { in + u"kmd_in_1.png\n"_s, false },
        { in + u"kmd_in_-1.png"_s, false },
        { in + u"xkmd_in_1.png"_s, false },
        { in + u"kmd_in_1.PNG"_s, false },
        // The right name elsewhere.
        { other() + u"kmd_in_1.png"_s, false },
        { in + u"sub/kmd_in_1.png"_s, false },
        { in + u"../../../../Pictures/kmd_in_1.png"_s, false },
        { in + u"sub/../../Temp/../../../../Pictures/kmd_in_1.png"_s, false },
        // Not a plain file of its own.
        { in + u"kmd_in_2.png"_s, false },
        { in + u"kmd_in_3.png"_s, false },
        { in + u"kmd_in_4.png"_s, false }, // missing
        { QString(), false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsHandOverInput(c.path, in), c.expected) << c.path.toStdString();
}

// The picture itself is acceptable throughout, so each refusal comes from the folder argument.
// Naming the folder through a link is refused even though the link leads to the real one.
TEST_F(HandOverInput, TheFolderMustBeKnownAndNoLink)
{
    const QString picture = folder() + u"kmd_in_1.png"_s;
    EXPECT_TRUE(IsHandOverInput(picture, folder().chopped(1))); // without the trailing '/'
    EXPECT_FALSE(IsHandOverInput(picture, root() + u"linked/"_s));
    EXPECT_FALSE(IsHandOverInput(picture, root() + u"linked"_s));
    EXPECT_FALSE(IsHandOverInput(picture, QString())); // no data location
    EXPECT_FALSE(IsHandOverInput(picture, root() + u"missing/"_s));
}

// A hand-over folder planted as a link to the user's pictures: the user's file there carries
// the client's name, yet it is not the client's input.
TEST_F(HandOverInput, NothingWhereAHandOverFolderLinkPoints)
{
    const QString planted = root() + u"planted/"_s;
    // Both names lose their trailing '/', because the link is an entry of its own and its name
    // cannot end in a separator.
    ASSERT_TRUE(QFile::link(other().chopped(1), planted.chopped(1)));
    // Path and folder agree here, so comparing the two would not be enough: the folder has to be
    // refused for being a link.
    EXPECT_FALSE(IsHandOverInput(planted + u"kmd_in_1.png"_s, planted));
    // The folder is now the real one and the file does lie in it, but the path still goes through
    // the link.
    EXPECT_FALSE(IsHandOverInput(planted + u"kmd_in_1.png"_s, other()));
    EXPECT_TRUE(QFile::exists(other() + u"kmd_in_1.png"_s));
}

// Gives each test an empty temporary folder that is removed afterwards. The folder() path ends in
// '/', as HandOverFilesIn puts the file name straight after it.
class HandOverFolder : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString folder() const { return m_dir.path() + u'/'; }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    // The text "<missing>" keeps a file that cannot be opened apart from an empty one, which
    // matters because an empty result file has a meaning of its own.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private:
    QTemporaryDir m_dir;
};

// A name that is taken is passed over and its file left as it was.
TEST_F(HandOverFolder, NewInputTakesTheFirstFreeNumberDrawn)
{
    // Two generators with the same seed give the same numbers. This one foretells the first two
    // that CreateHandOverInput will draw: the first is blocked, so the second must be used. The
    // test depends on one generate() call per attempt, reduced by kHandOverNumbers, and on the two
    // numbers differing.
    QRandomGenerator drawn(11);
    const quint32 taken = drawn.generate() % kHandOverNumbers;
    const quint32 free = drawn.generate() % kHandOverNumbers;
    write(HandOverFilesIn(folder(), taken).Input, "the user's own");

    QRandomGenerator random(11);
    QFile file;
    ASSERT_TRUE(CreateHandOverInput(folder(), random, file));
    // The file comes back open, so the caller writes to the very file that was created and need
    // not open it again by name.
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.fileName(), HandOverFilesIn(folder(), free).Input);
    file.write("picture");
    file.close();
    EXPECT_EQ(contents(HandOverFilesIn(folder(), free).Input), "picture");
    EXPECT_EQ(contents(HandOverFilesIn(folder(), taken).Input), "the user's own");
}

// A round trip's number is free only when none of its three names is there: a result an
// earlier trip left behind (taken over or not, or a link) would otherwise read as this one's.
TEST_F(HandOverFolder, RoundTripPassesOverANumberWithAnyNameTaken)
{
    struct Case
    {
        const char *name;
        // Called inside the loop with the names of the number about to be drawn, after the folder
        // has been emptied.
        std::function<void(const HandOverFiles &)> plant;
    };
    const Case cases[] = {
        { "a result", [&](const HandOverFiles &f) { write(f.Result, "old result"); } },
        { "a result taken over", [&](const HandOverFiles &f) { write(f.Taken, "old taken"); } },
        { "a dangling link as result",
          [&](const HandOverFiles &f) {
              // QFile::exists() answers false for a link whose target is missing, so that check
              // alone would take this name for free.
              ASSERT_TRUE(QFile::link(folder() + u"nowhere"_s, f.Result));
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the folder along with its contents, hence the mkpath after it. Leftovers of the
        // previous case would otherwise block further numbers.
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        QRandomGenerator drawn(11);
        const quint32 taken = drawn.generate() % kHandOverNumbers;
        const quint32 free = drawn.generate() % kHandOverNumbers;
        c.plant(HandOverFilesIn(folder(), taken));

        QRandomGenerator random(11);
        QFile file;
        HandOverFiles files;
        ASSERT_TRUE(CreateHandOverInput(folder(), random, file, &files));
        file.close();
        EXPECT_EQ(file.fileName(), HandOverFilesIn(folder(), free).Input);
        EXPECT_EQ(files.Result, HandOverFilesIn(folder(), free).Result);
        EXPECT_EQ(files.Taken, HandOverFilesIn(folder(), free).Taken);
        // The input name of the blocked number was itself free. Passing the number over must not
        // leave an input file behind under it.
        EXPECT_FALSE(QFile::exists(HandOverFilesIn(folder(), taken).Input));
    }
}

// A missing folder ends in a plain false with the file left closed, instead of a search through
// further numbers.
TEST_F(HandOverFolder, NoInputInAFolderThatIsNotThere)
{
    QRandomGenerator random(11);
    QFile file;
    EXPECT_FALSE(CreateHandOverInput(folder() + u"missing/"_s, random, file));
    EXPECT_FALSE(file.isOpen());
}

// The client's view of the result file as the studio leaves it.
TEST_F(HandOverFolder, OutcomeIsReadByTakingTheResultOver)
{
    const HandOverFiles files = HandOverFilesIn(folder(), 7);
    EXPECT_EQ(TakeOverResult(files), HandOverOutcome::NotYet);

    write(files.Result, "picture");
    EXPECT_EQ(TakeOverResult(files), HandOverOutcome::Result);
    EXPECT_FALSE(QFile::exists(files.Result));
    EXPECT_EQ(contents(files.Taken), "picture");
    EXPECT_EQ(TakeOverResult(files), HandOverOutcome::NotYet); // taken once
    // Frees the taken name, so the size checked at the end belongs to the second hand-over and not
    // to the first.
    QFile::remove(files.Taken);

    WriteNoChangeResult(files.Result);
    EXPECT_EQ(contents(files.Result), "");
    EXPECT_EQ(TakeOverResult(files), HandOverOutcome::NoChange);
    EXPECT_EQ(QFileInfo(files.Taken).size(), 0);
}

// Something planted under the result name, or a result folder that is a link: no result is
// made, and neither the planted entry nor what it points to changes.
TEST_F(HandOverFolder, ResultIsMadeNewNeverThroughOrOverWhatIsThere)
{
    const QString victim = folder() + u"victim.txt"_s;
    const QString elsewhere = folder() + u"elsewhere/"_s;
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Made once before the loop, which is why the last case has nothing to plant: its result path
    // already runs through this link.
    ASSERT_TRUE(QFile::link(elsewhere.chopped(1), folder() + u"linked"_s));
    struct Case
    {
        const char *name;
        std::function<void(const QString &result)> plant;
        QString result;
    };
    const QString inFolder = HandOverFilesIn(folder(), 7).Result;
    const Case cases[] = {
        { "a link to the user's file",
          [&](const QString &result) { ASSERT_TRUE(QFile::link(victim, result)); }, inFolder },
        { "a dangling link",
          [&](const QString &result) {
              ASSERT_TRUE(QFile::link(folder() + u"created.txt"_s, result));
          },
          inFolder },
        { "a file", [](const QString &result) { write(result, "earlier"); }, inFolder },
        { "a folder", [](const QString &result) { ASSERT_TRUE(QDir().mkpath(result)); },
          inFolder },
        { "the folder is a link", [](const QString &) {},
          HandOverFilesIn(folder() + u"linked/"_s, 7).Result },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(victim, "the user's own");
        // The first call removes a file or a link without touching the link's target, the second a
        // folder. Together they clear whatever the previous case planted.
        QFile::remove(inFolder);
        QDir(inFolder).removeRecursively();
        c.plant(c.result);
        const QFileInfo before(c.result);

        // Both ways of finishing are tried on the same planted entry, so declining must leave it
        // in place for accepting to meet.
        WriteNoChangeResult(c.result); // declining
        // The writer may be skipped altogether or run once into a private folder. Either is fine
        // as long as nothing reaches the result name.
        int writes = 0;
        EXPECT_FALSE(WriteHandBackResult(c.result, [&](const QString &path) { // accepting
            ++writes;
            write(path, "picture");
            return true;
        }));

        EXPECT_LE(writes, 1);
        EXPECT_EQ(contents(victim), "the user's own");
        // Writing through the dangling link would have created this target.
        EXPECT_FALSE(QFileInfo::exists(folder() + u"created.txt"_s));
        // The linked result folder leads here, so a file or a private folder made through that
        // link would show up in this listing.
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
        const QFileInfo after(c.result);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        if (before.isFile() && !before.isSymLink()) {
            EXPECT_EQ(contents(c.result), "earlier");
        }
        // No private folder is left behind.
        EXPECT_EQ(QDir(folder()).entryList({ u".kmd_out_*"_s }, QDir::AllEntries | QDir::Hidden),
                  QStringList());
    }
}

// The writer is handed a path in another folder, closed to group and others, and the finished file
// is then moved to the result name. The client can therefore never find a half-written picture
// under that name.
TEST_F(HandOverFolder, ResultIsWrittenWholeInAPrivateFolderAndMovedIntoPlace)
{
    const QString result = HandOverFilesIn(folder(), 7).Result;
    QString written;
    EXPECT_TRUE(WriteHandBackResult(result, [&](const QString &path) {
        written = path;
        EXPECT_NE(QFileInfo(path).absolutePath(), QFileInfo(result).absolutePath());
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        EXPECT_FALSE(QFileInfo(QFileInfo(path).absolutePath()).permissions() & others);
        write(path, "picture");
        return true;
    }));
    EXPECT_EQ(contents(result), "picture");
    // The file was moved, not copied: its first path is gone.
    EXPECT_FALSE(QFileInfo::exists(written));
    // A writer that fails leaves nothing.
    const QString second = HandOverFilesIn(folder(), 8).Result;
    // The writer returns false after writing part of a file. That drops the partial file along
    // with its folder, and the result name stays unused.
    EXPECT_FALSE(WriteHandBackResult(second, [](const QString &path) {
        write(path, "half");
        return false;
    }));
    EXPECT_FALSE(QFileInfo::exists(second));
    // Hidden entries are listed too, since the private folder's name starts with a dot.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList { u"kmd_out_7.png"_s });
}

// WriteNoChangeResult returns nothing, so a failed write shows only in the absence of a file. To
// the client that looks the same as a studio that has not finished yet: NotYet.
TEST_F(HandOverFolder, NoChangeThatCannotBeWrittenLeavesNothing)
{
    const HandOverFiles files = HandOverFilesIn(folder() + u"missing/"_s, 7);
    WriteNoChangeResult(files.Result);
    EXPECT_FALSE(QFile::exists(files.Result));
    EXPECT_EQ(TakeOverResult(files), HandOverOutcome::NotYet);
}

} // namespace
