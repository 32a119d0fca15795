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
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>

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

void CreateWorkingFolders()
{
    // The program folder is only read, so its "Graphics" pictures come with the installation
    // and nothing is created there.
    CreateAppDataSubfolder(QStringLiteral("Data"));
    CreateAppDataSubfolder(QStringLiteral("Temp"));
    CreateAppDataSubfolder(QStringLiteral("Cache"));
    const QString session = NewSessionTempName();
    if (!session.isEmpty()) {
        CreateAppDataSubfolder(session);
        SessionTempDir = GetAppDataDir() + session;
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
}
