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
#include <tuple>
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

// Beside each run folder, "Session_<n>.lock" or "help-<n>.lock": held by the run that uses the
// folder, so that a folder whose lock no live process holds was left by a run that crashed.
QString runLockPath(const QString &folder)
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

// "Temp/<prefix><n>" with n from 0 to 99999 drawn until GetAppDataDir() holds no such folder;
// empty when every number is taken.
QString newRunFolderName(const QString &prefix, QRandomGenerator &random)
{
    const QString appData = GetAppDataDir();
    // Every number can only be taken by a folder left behind, so there is always a free one
    // unless 100000 runs crashed; give up rather than draw for ever.
    for (int attempt = 0; attempt < 1000000; ++attempt) {
        const QString name
            = QStringLiteral("Temp/") + prefix + QString::number(random.generate() % 100000);
        if (!QFileInfo::exists(appData + name))
            return name;
    }
    return {};
}

QRandomGenerator timeSeeded()
{
    return QRandomGenerator { quint32(QDateTime::currentSecsSinceEpoch()) };
}

// A new run folder "Temp/<prefix><n>" with its lock held. The lock is taken before the folder
// is made, so that a client starting at the same time never takes the new folder for an
// abandoned one. An empty path (and no lock) when none could be made.
std::pair<QString, std::unique_ptr<QLockFile>> takeRunFolder(const QString &prefix)
{
    QRandomGenerator random = timeSeeded();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = newRunFolderName(prefix, random);
        if (name.isEmpty())
            break;
        auto lock = std::make_unique<QLockFile>(runLockPath(GetAppDataDir() + name));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue;
        CreateAppDataSubfolder(name);
        return { GetAppDataDir() + name, std::move(lock) };
    }
    return {};
}

} // namespace

QString NewSessionTempName(QRandomGenerator *generator)
{
    QRandomGenerator seeded = timeSeeded();
    return newRunFolderName(QStringLiteral("Session_"), generator ? *generator : seeded);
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

// The run folders ("Temp/Session_<n>", "Temp/help-<n>") whose lock no live process holds
// (their run crashed, or left a subfolder behind) go with everything in them; never a running
// client's, nor this run's. A help folder of an older client has no lock and goes too.
void RemoveAbandonedRunFolders()
{
    static const QRegularExpression runFolderName(
        QStringLiteral("^(Session_[0-9]+|help-[A-Za-z0-9]+)$"));
    const QDir temp(GetAppDataDir() + QStringLiteral("Temp"));
    const QFileInfoList entries = temp.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink() || !runFolderName.match(entry.fileName()).hasMatch())
            continue;
        const QString folder = entry.absoluteFilePath();
        if (folder == QFileInfo(SessionTempDir).absoluteFilePath())
            continue;
        QLockFile lock(runLockPath(folder));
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
    RemoveAbandonedRunFolders();
    auto [session, lock] = takeRunFolder(QStringLiteral("Session_"));
    if (!session.isEmpty()) {
        SessionTempDir = session;
        delete std::exchange(sessionLock(), lock.release());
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

HelpTempFolder::HelpTempFolder()
{
    std::tie(m_path, m_lock) = takeRunFolder(QStringLiteral("help-"));
}

HelpTempFolder::~HelpTempFolder()
{
    // The folder goes before its lock, so that no other start takes it for abandoned meanwhile.
    if (!m_path.isEmpty())
        QDir(m_path).removeRecursively();
}

QString HelpTempFolder::filePath(const QString &name) const
{
    return m_path.isEmpty() ? QString() : m_path + u'/' + name;
}
