// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

void writeFile(const QString &path, const QByteArray &content = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// The program folder and the user's data location in a temporary folder of their own.
class WorkingFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exeDir = dir.filePath(u"program"_s) + u'/';
        QDir().mkpath(exeDir);
        SetExeDirOverride(exeDir);
        SetDataLocationOverride(dir.filePath(u"share"_s));
        appData = dir.filePath(u"share/TAVO/TAVO-Zidede/"_s);
    }
    void TearDown() override
    {
        SetExeDirOverride(QString());
        SetDataLocationOverride(std::nullopt);
        SessionTempDir.clear();
    }

    QTemporaryDir dir;
    QString exeDir;
    QString appData;
};

} // namespace

TEST(FolderNames, ExtractFolderAndTrailingSeparator)
{
    struct Case
    {
        QString path;
        QString folder;
        QString withSeparator;
    };
    const Case cases[] = {
        { u"/x/y.txt"_s, u"/x/"_s, u"/x/y.txt/"_s },
        { u"y.txt"_s, QString(), u"y.txt/"_s },
        { u"/x/"_s, u"/x/"_s, u"/x/"_s },
        { QString(), QString(), QString() },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ExtractFolder(c.path), c.folder) << c.path.toStdString();
        EXPECT_EQ(AddTrailingBackslash(c.path), c.withSeparator) << c.path.toStdString();
    }
}

TEST_F(WorkingFolders, PerUserFolderAndItsFallback)
{
    EXPECT_EQ(GetExeDir(), exeDir);
    EXPECT_EQ(GetAppDataDir(), appData);
    SetDataLocationOverride(QString());
    EXPECT_EQ(GetAppDataDir(), exeDir);
}

TEST_F(WorkingFolders, StartUpCreatesFoldersAndThisRunsSessionFolder)
{
    CreateWorkingFolders();
    for (const QString &name : { u"Data"_s, u"Temp"_s, u"Cache"_s })
        EXPECT_TRUE(QFileInfo(appData + name).isDir()) << name.toStdString();
    EXPECT_TRUE(QDir(exeDir).isEmpty()); // the program folder is only read

    ASSERT_TRUE(SessionTempDir.startsWith(appData + u"Temp/Session_"_s))
        << SessionTempDir.toStdString();
    EXPECT_FALSE(SessionTempDir.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(SessionTempDir).isDir());

    // Exit takes the files with it.
    const QString session = SessionTempDir;
    writeFile(session + u"/report.ndr"_s);
    RemoveSessionTempDir();
    EXPECT_FALSE(QFileInfo::exists(session));
    EXPECT_TRUE(SessionTempDir.isEmpty());
}

TEST_F(WorkingFolders, SessionFolderWithASubfolderStays)
{
    CreateWorkingFolders();
    const QString session = SessionTempDir;
    QDir().mkpath(session + u"/deeper"_s);
    writeFile(session + u"/deeper/kept.jpg"_s);
    writeFile(session + u"/gone.jpg"_s);
    RemoveSessionTempDir();
    EXPECT_EQ(QDir(session).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList { u"deeper"_s });
    EXPECT_TRUE(QFile::exists(session + u"/deeper/kept.jpg"_s));
}

TEST_F(WorkingFolders, NewSessionTempNameDrawsAgainWhileTheFolderExists)
{
    QRandomGenerator preview(42);
    const QString first = u"Temp/Session_"_s + QString::number(preview.generate() % 100000);
    const QString second = u"Temp/Session_"_s + QString::number(preview.generate() % 100000);
    ASSERT_NE(first, second);

    QRandomGenerator fresh(42);
    EXPECT_EQ(NewSessionTempName(&fresh), first);
    EXPECT_FALSE(QFileInfo::exists(appData + first)); // names only

    // A folder left by a run that crashed.
    QDir().mkpath(appData + first);
    QRandomGenerator again(42);
    EXPECT_EQ(NewSessionTempName(&again), second);
    EXPECT_TRUE(QFileInfo(appData + first).isDir());
}

namespace {

// A lock file as a client that is gone left it: made by a lock of ours, then given the name of
// another program, which the process of that number is not.
void writeAbandonedLock(const QString &path)
{
    QByteArray contents;
    {
        QLockFile made(path);
        ASSERT_TRUE(made.tryLock(0));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        contents = file.readAll();
    }
    QList<QByteArray> lines = contents.split('\n');
    ASSERT_GE(lines.size(), 3);
    lines[1] = "tavoclient-that-crashed";
    writeFile(path, lines.join('\n'));
}

} // namespace

// At start the session and help folders of runs that are gone go, with all they hold; a
// running client's folders, and anything else in Temp, stay.
TEST_F(WorkingFolders, StartUpRemovesTheRunFoldersOfRunsThatAreGone)
{
    const QString temp = appData + u"Temp/"_s;
    enum Lock { NoLock, Running, Crashed };
    const struct
    {
        QString name;
        Lock lock;
        bool stays;
    } folders[] = {
        // No lock: an older run's (the help engine's of an older client has a random name).
        { u"Session_1"_s, NoLock, false },
        { u"help-Xq3v9A"_s, NoLock, false },
        { u"Session_2"_s, Running, true },
        { u"help-2"_s, Running, true },
        { u"Session_3"_s, Crashed, false },
        { u"help-3"_s, Crashed, false },
        { u"Other_4"_s, NoLock, true },
        { u"help_5"_s, NoLock, true },
    };
    std::vector<std::unique_ptr<QLockFile>> running;
    for (const auto &f : folders) {
        QDir().mkpath(temp + f.name + u"/work"_s);
        writeFile(temp + f.name + u"/item.jpg"_s);
        writeFile(temp + f.name + u"/work/copy.tpp"_s);
        if (f.lock == Running) {
            running.push_back(std::make_unique<QLockFile>(temp + f.name + u".lock"_s));
            ASSERT_TRUE(running.back()->tryLock(0));
        } else if (f.lock == Crashed) {
            writeAbandonedLock(temp + f.name + u".lock"_s);
        }
    }

    CreateWorkingFolders();
    for (const auto &f : folders) {
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_EQ(QFile::exists(temp + f.name + u"/work/copy.tpp"_s), f.stays);
        EXPECT_EQ(QFileInfo::exists(temp + f.name), f.stays);
        if (f.lock == Crashed) {
            EXPECT_FALSE(QFileInfo::exists(temp + f.name + u".lock"_s));
        }
    }

    // This run's folder is locked while the run lasts: another start leaves it alone.
    const QString session = SessionTempDir;
    ASSERT_TRUE(QFileInfo(session).isDir());
    {
        QLockFile another(session + u".lock"_s);
        another.setStaleLockTime(0);
        EXPECT_FALSE(another.tryLock(0));
    }
    RemoveSessionTempDir();
    EXPECT_FALSE(QFileInfo::exists(session));
    EXPECT_FALSE(QFileInfo::exists(session + u".lock"_s));
}

// The help engine's folder of a run lies in Temp, outlives another start while the run lasts,
// and goes with its contents and its lock when the run ends.
TEST_F(WorkingFolders, TheHelpFolderIsTheRunsUntilItEnds)
{
    CreateWorkingFolders();
    QString folder;
    {
        HelpTempFolder help;
        folder = help.path();
        ASSERT_TRUE(folder.startsWith(appData + u"Temp/help-"_s)) << folder.toStdString();
        ASSERT_TRUE(QFileInfo(folder).isDir());
        EXPECT_EQ(help.filePath(u"TavoClient.qhc"_s), folder + u"/TavoClient.qhc"_s);
        QDir().mkpath(folder + u"/index"_s);
        writeFile(help.filePath(u"index/segment"_s));

        // Another client starting meanwhile sweeps Temp.
        RemoveSessionTempDir();
        CreateWorkingFolders();
        EXPECT_TRUE(QFile::exists(help.filePath(u"index/segment"_s)));
        RemoveSessionTempDir();
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFileInfo::exists(folder + u".lock"_s));
}

TEST_F(WorkingFolders, MigrateDataFolderKeepsWhatIsAlreadyThere)
{
    QDir().mkpath(exeDir + u"Data"_s);
    QDir().mkpath(appData + u"Data"_s);
    writeFile(exeDir + u"Data/search.sch"_s, "old search");
    writeFile(exeDir + u"Data/history.dat"_s, "old history");
    writeFile(appData + u"Data/history.dat"_s, "new history");

    EXPECT_TRUE(MigrateDataFolder());
    EXPECT_TRUE(QFile::exists(appData + u"Data/search.sch"_s));
    EXPECT_TRUE(QFile::exists(exeDir + u"Data/history.dat"_s));
    QFile kept(appData + u"Data/history.dat"_s);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "new history");

    // The next start tries again; once everything has moved the old folder goes.
    QFile::remove(appData + u"Data/history.dat"_s);
    MigrateDataFolder();
    EXPECT_FALSE(QFileInfo::exists(exeDir + u"Data"_s));
    EXPECT_TRUE(QFile::exists(appData + u"Data/history.dat"_s));
}

TEST_F(WorkingFolders, WithoutAPerUserFolderEverythingLiesBesideTheProgram)
{
    SetDataLocationOverride(QString());
    QDir().mkpath(exeDir + u"Data"_s);
    writeFile(exeDir + u"Data/search.sch"_s);

    CreateWorkingFolders();
    for (const QString &name : { u"Data"_s, u"Temp"_s, u"Cache"_s })
        EXPECT_TRUE(QFileInfo(exeDir + name).isDir()) << name.toStdString();
    EXPECT_TRUE(SessionTempDir.startsWith(exeDir + u"Temp/Session_"_s));
    // Old and new Data are the same folder: nothing moves.
    EXPECT_TRUE(QFile::exists(exeDir + u"Data/search.sch"_s));
}

TEST(FolderMachine, TempFileAndComputerName)
{
    const QString temp = MakeTempFileName();
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_TRUE(QFile::exists(temp));
    EXPECT_EQ(QFileInfo(temp).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(temp).fileName().startsWith(u"TV"_s));
    const QString other = MakeTempFileName();
    EXPECT_NE(other, temp);
    QFile::remove(temp);
    QFile::remove(other);

    const QString name = GetComputerNameText();
    EXPECT_LE(name.size(), 15);
    EXPECT_TRUE(QSysInfo::machineHostName().startsWith(name));
}
