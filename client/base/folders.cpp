// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/folders.h"

#include "client/base/folderfiles.h"
#include "client/base/settings.h"
#include "common/userfolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>

#include <memory>
#include <utility>

QString SessionTempDir;

namespace {

QString &exeDirOverride()
{
    static QString folder;
    return folder;
}

std::optional<QString> &dataLocationOverride()
{
    static std::optional<QString> location;
    return location;
}

} // namespace

void SetExeDirOverride(const QString &folder)
{
    exeDirOverride() = folder;
}

void SetDataLocationOverride(std::optional<QString> location)
{
    dataLocationOverride() = std::move(location);
}

QString GetExeDir()
{
    if (!exeDirOverride().isEmpty())
        return AddTrailingBackslash(exeDirOverride());
    return QCoreApplication::applicationDirPath() + u'/';
}

QString ExtractFolder(const QString &path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString AddTrailingBackslash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return path;
    return path + u'/';
}

QString GetAppDataDir()
{
    const QString location = dataLocationOverride().value_or(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (location.isEmpty())
        return GetExeDir();
    return ClientDataFolderIn(location);
}

bool CreateExeSubfolder(const QString &name)
{
    QDir().mkdir(GetExeDir() + name);
    return true;
}

bool CreateAppDataSubfolder(const QString &relativeName)
{
    CreateFolderPath(GetAppDataDir() + relativeName, false);
    return true;
}

namespace {

// Beside each session folder, "Session_<n>.lock": held by the run that uses the folder, so
// that a folder whose lock no live process holds was left by a run that crashed.
QString sessionLockPath(const QString &folder)
{
    return folder + QStringLiteral(".lock");
}

// Released by RemoveSessionTempDir; a run that ends without it leaves its lock, which the
// next start finds held by no live process.
QLockFile *&sessionLock()
{
    static QLockFile *lock = nullptr;
    return lock;
}

} // namespace

QString NewSessionTempName(QRandomGenerator *generator)
{
    QRandomGenerator seeded { quint32(QDateTime::currentSecsSinceEpoch()) };
    QRandomGenerator &random = generator ? *generator : seeded;
    const QString appData = GetAppDataDir();
    // Every number can only be taken by a folder left behind, so there is always a free one
    // unless 100000 runs crashed; give up rather than draw for ever.
    for (int attempt = 0; attempt < 1000000; ++attempt) {
        const QString name
            = QStringLiteral("Temp/Session_") + QString::number(random.generate() % 100000);
        if (!QFileInfo::exists(appData + name))
            return name;
    }
    return {};
}

bool MigrateDataFolder()
{
    const QString oldFolder = GetExeDir() + QStringLiteral("Data");
    const QString newFolder = GetAppDataDir() + QStringLiteral("Data");
    if (!QFileInfo(oldFolder).isDir() || oldFolder == newFolder)
        return true;
    MoveFiles(oldFolder, QStringLiteral("*"), newFolder);
    QDir().rmdir(oldFolder);
    return true;
}

QString MakeTempFileName()
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/TVXXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

QString GetComputerNameText()
{
    return QSysInfo::machineHostName().left(15);
}

bool IsWindows2000OrLater()
{
    return true;
}

QString GetUserZip()
{
    return Settings.MailZip;
}

namespace {

// The "Temp/Session_<n>" folders whose lock no live process holds (their run crashed, or left
// a subfolder behind) go with everything in them; never a running client's, nor this run's.
void RemoveAbandonedSessionFolders()
{
    static const QRegularExpression sessionName(QStringLiteral("^Session_[0-9]+$"));
    const QDir temp(GetAppDataDir() + QStringLiteral("Temp"));
    const QFileInfoList entries = temp.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !sessionName.match(entry.fileName()).hasMatch())
            continue;
        const QString folder = entry.absoluteFilePath();
        if (folder == QFileInfo(SessionTempDir).absoluteFilePath())
            continue;
        QLockFile lock(sessionLockPath(folder));
        lock.setStaleLockTime(0);
        // Held by a live process: a running client's folder.
        if (!lock.tryLock(0))
            continue;
        QDir(folder).removeRecursively();
    }
}

} // namespace

void CreateWorkingFolders()
{
    // The program folder is only read, so its "Graphics" pictures come with the installation
    // and nothing is created there.
    CreateAppDataSubfolder(QStringLiteral("Data"));
    CreateAppDataSubfolder(QStringLiteral("Temp"));
    CreateAppDataSubfolder(QStringLiteral("Cache"));
    RemoveAbandonedSessionFolders();
    // The folder's lock is taken before the folder is made, so that a client starting at the
    // same time never takes the new folder for an abandoned one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString session = NewSessionTempName();
        if (session.isEmpty())
            break;
        auto lock = std::make_unique<QLockFile>(sessionLockPath(GetAppDataDir() + session));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;
        CreateAppDataSubfolder(session);
        SessionTempDir = GetAppDataDir() + session;
        delete std::exchange(sessionLock(), lock.release());
        break;
    }
    MigrateDataFolder();
}

void RemoveSessionTempDir()
{
    if (SessionTempDir.isEmpty())
        return;
    ClearFolder(SessionTempDir);
    QDir().rmdir(SessionTempDir);
    SessionTempDir.clear();
    delete std::exchange(sessionLock(), nullptr);
}
