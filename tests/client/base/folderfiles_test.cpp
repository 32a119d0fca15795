// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/folderfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// ASSERT_TRUE leaves this helper only: the failure is recorded, but the calling test runs on
// without the file. The time is set after the write, which would move it to now again, and before
// the file closes, as setFileTime needs it open.
void writeFile(const QString &path, qint64 size, const QDateTime &written = {})
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(QByteArray(size, 'x'));
    if (written.isValid())
        file.setFileTime(written, QFileDevice::FileModificationTime);
}

// Sorted by name, so the result can be compared with a list written in that order. Hidden files
// and subfolders are included, so an empty result means the folder really is empty.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

// Each case prunes a fresh folder of its own, since the one before has already lost files.
TEST(PruneFolder, DeletesByAgeAndRunningTotal)
{
    const QDateTime now = QDateTime::currentDateTime();
    struct Case
    {
        const char *what;
        QString pattern;
        // 0 does not switch the age rule off: files one day old go as well, as the first case
        // shows.
        int maxAgeDays;
        // 0 means no size limit. Files that go for their age still count: with 30 days and 1 MB,
        // e.txt goes at a total of 2 although b and d were deleted; without those two it would
        // stand at 1 and stay.
        int maxTotalMB;
        QStringList left;
    };
    // Five files of 600 KB, in name order; b and d are 40 days old; "sub" is a folder.
    const Case cases[] = {
        { "no limits", u"*"_s, 0, 0, { u"sub"_s } },
        { "age only", u"*"_s, 30, 0, { u"a.jpg"_s, u"c.jpg"_s, u"e.txt"_s, u"sub"_s } },
        // Totals 0, 1, 1, 2, 2 MB in whole MB: the files after 1 MB go whatever their age.
        { "age and size", u"*"_s, 30, 1, { u"a.jpg"_s, u"c.jpg"_s, u"sub"_s } },
        { "size only", u"*"_s, 365, 1, { u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"sub"_s } },
        { "pattern",
          u"*.txt"_s,
          0,
          0,
          { u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s, u"sub"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        for (const QString &name : { u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s, u"d.jpg"_s, u"e.txt"_s }) {
            const bool old = name.startsWith(u'b') || name.startsWith(u'd');
            // The running totals are 600, 1200, 1800, 2400 and 3000 KB, which divided by 1024 give
            // the whole megabytes used above. The ages of 1 and 40 days lie on either side of the
            // 30-day limit and both within 365.
            writeFile(dir.filePath(name), 600 * 1024, old ? now.addDays(-40) : now.addDays(-1));
        }
        QDir(dir.path()).mkdir(u"sub"_s);
        // Matches "*" but lies a level down: pruning must not reach into subfolders.
        writeFile(dir.filePath(u"sub/inner.jpg"_s), 10);

        EXPECT_TRUE(PruneFolder(dir.path() + u'/', c.pattern, c.maxAgeDays, c.maxTotalMB));
        EXPECT_EQ(entries(dir.path()), c.left);
        EXPECT_TRUE(QFile::exists(dir.filePath(u"sub/inner.jpg"_s)));
    }
}

TEST(PruneFolder, FalseWhenThereIsNothingToLookAt)
{
    QTemporaryDir dir;
    // With both limits 0 a matching file would be deleted, so a.jpg still being there at the end
    // shows that none of the three calls touched it.
    writeFile(dir.filePath(u"a.jpg"_s), 1);
    EXPECT_FALSE(PruneFolder(QString(), u"*"_s, 0, 0));
    EXPECT_FALSE(PruneFolder(dir.path(), u"*.bmp"_s, 0, 0));
    EXPECT_FALSE(PruneFolder(dir.filePath(u"missing"_s), u"*"_s, 0, 0));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"a.jpg"_s)));

    // ClearFolder takes hidden files too.
    writeFile(dir.filePath(u".hidden"_s), 1);
    EXPECT_TRUE(ClearFolder(dir.path()));
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

TEST(FolderFiles, CreateFolderPath)
{
    QTemporaryDir dir;
    const QString base = dir.path() + u'/';
    // A plain file where a folder is wanted: "file/sub" cannot be made below it, and the call has
    // to return false.
    writeFile(base + u"file"_s, 1);
    struct Case
    {
        QString path;
        // When true, the last part of the path is taken as a file name and not created:
        // d/e/report.pdf makes d/e and stops there.
        bool parentsOnly;
        bool result;
        // An empty exists or missing leaves that check out, as for a bare "report.pdf", which has
        // no folder to create and still succeeds.
        QString exists;
        QString missing;
    };
    const Case cases[] = {
        { base + u"a/b/c"_s, false, true, base + u"a/b/c"_s, {} },
        { base + u"d/e/report.pdf"_s, true, true, base + u"d/e"_s, base + u"d/e/report.pdf"_s },
        { base + u"f/g/"_s, false, true, base + u"f/g"_s, {} },
        { u"report.pdf"_s, true, true, {}, {} },
        { base + u"file/sub"_s, false, false, {}, base + u"file/sub"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(CreateFolderPath(c.path, c.parentsOnly), c.result);
        if (!c.exists.isEmpty()) {
            EXPECT_TRUE(QFileInfo(c.exists).isDir());
        }
        if (!c.missing.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(c.missing));
        }
    }
}

TEST(FolderFiles, MoveFilesLeavesWhatCannotMove)
{
    QTemporaryDir dir;
    const QString from = dir.filePath(u"old"_s);
    const QString to = dir.filePath(u"new"_s);
    QDir().mkpath(from);
    QDir().mkpath(to);
    writeFile(from + u"/a.sch"_s, 1);
    writeFile(from + u"/b.sch"_s, 1);
    // Two bytes against one in the old folder, so the size tells afterwards which b.sch is there.
    writeFile(to + u"/b.sch"_s, 2);

    // False because b.sch had to stay behind; a.sch moves all the same. A pattern that matches
    // nothing counts as success, unlike in PruneFolder.
    EXPECT_FALSE(MoveFiles(from, u"*"_s, to));
    EXPECT_EQ(entries(from), QStringList { u"b.sch"_s });
    EXPECT_EQ(entries(to), (QStringList { u"a.sch"_s, u"b.sch"_s }));
    EXPECT_EQ(QFileInfo(to + u"/b.sch"_s).size(), 2); // never replaced
    EXPECT_TRUE(MoveFiles(from, u"*.none"_s, to));
}

TEST(FolderFiles, ClearReadOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"report.pdf"_s);
    EXPECT_FALSE(ClearReadOnly(path));
    writeFile(path, 1);
    // setPermissions replaces the whole set, so the owner loses the right to write.
    QFile::setPermissions(path, QFile::ReadOwner);
    EXPECT_TRUE(ClearReadOnly(path));
    EXPECT_TRUE(QFile::permissions(path).testFlag(QFile::WriteOwner));
}

// A download's target: a read-only file goes, a link goes without its target, a folder stays.
TEST(FolderFiles, ClearFilePath)
{
    QTemporaryDir dir;
    // All steps use this one path, so each has to leave it free for the next: QFile::link fails
    // when the name is taken.
    const QString path = dir.filePath(u"copy.pdf"_s);
    EXPECT_TRUE(ClearFilePath(path)); // nothing there

    writeFile(path, 1);
    QFile::setPermissions(path, QFile::ReadOwner);
    EXPECT_TRUE(ClearFilePath(path));
    EXPECT_FALSE(QFileInfo::exists(path));

    const QString target = dir.filePath(u"elsewhere.pdf"_s);
    writeFile(target, 3);
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_TRUE(ClearFilePath(path));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(QFileInfo(target).size(), 3);

    // A link whose target is gone is still something at path.
    ASSERT_TRUE(QFile::link(dir.filePath(u"gone.pdf"_s), path));
    EXPECT_TRUE(ClearFilePath(path));
    // exists() follows a link and would be false here even if the link were still there, so the
    // link itself is asked for.
    EXPECT_FALSE(QFileInfo(path).isSymLink());

    ASSERT_TRUE(QDir(dir.path()).mkdir(u"copy.pdf"_s));
    EXPECT_FALSE(ClearFilePath(path));
}

TEST(FolderFiles, SafeFileNames)
{
    struct Case
    {
        QString text;
        // Judged apart from made, as the two functions follow different rules: "report.pdf" is not
        // safe yet comes back unchanged, and "a|b" is safe yet loses its bar.
        bool safe;
        // Forbidden characters are dropped, not replaced, and a run of spaces becomes one: "a  /
        // b" without its slash has four spaces and ends as "a b".
        QString made;
    };
    const Case cases[] = {
        { u"Acme Supply"_s, true, u"Acme Supply"_s },
        { u"report.pdf"_s, false, u"report.pdf"_s },
        { u"a|b"_s, true, u"ab"_s },
        { u"Q3: \"best\" <items>?"_s, false, u"Q3 best items"_s },
        { u"x/y\\z*"_s, false, u"xyz"_s },
        { u"a  /  b"_s, false, u"a b"_s },
        { QString(), true, QString() },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsSafeFileName(c.text), c.safe) << c.text.toStdString();
        EXPECT_EQ(MakeSafeFileName(c.text), c.made) << c.text.toStdString();
    }
}
