// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/folderfiles.h"

#include "client/base/folders.h"
#include "client/base/texthelpers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Creates, prunes, clears and moves the contents of folders, and reads and writes whole files.
// PruneFolder and MoveFiles trim the folder text with withoutTrailingSlash and list it with
// matches; ClearFolder and CleanPictureCache are PruneFolder with fixed limits. Nothing is
// remembered between calls, so each answer comes from the disk as it is then.
QString withoutTrailingSlash(QString folder)
{
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// A missing folder gives an empty list, the same as no match. The order by name matters to
// PruneFolder, whose running total decides which entries go.
QFileInfoList matches(const QString &folder, const QString &pattern, QDir::Filters filters)
{
    QDir dir(folder);
    if (!dir.exists())
        return {};
    return dir.entryInfoList(
        { pattern }, filters | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

bool CreateFolderPath(const QString &path, bool parentsOnly)
{
    QString target = path;
    if (parentsOnly) {
        // "/a/b" gives "/a". For "/a" the slash is at 0 and left(0) would be empty, which the
        // check below refuses, hence the separate root case.
        const qsizetype last = path.lastIndexOf(u'/');
        if (last < 0)
            return true;
        // The root itself is a parent that always exists.
        target = last == 0 ? QStringLiteral("/") : path.left(last);
    }
    if (target.isEmpty())
        return false;
    // The result of mkpath is not used: the isDir test decides, so a plain file standing at target
    // gives false.
    QDir().mkpath(target);
    return QFileInfo(target).isDir();
}

void DeleteFileInFolder(const QString &folder, const QString &name)
{
    if (!name.isEmpty())
        QFile::remove(folder + name);
}

bool PruneFolder(const QString &folder, const QString &pattern, int maxAgeDays, int maxTotalMB)
{
    // QDir takes an empty path as the current directory, so without this test the files there
    // would be deleted.
    if (folder.isEmpty())
        return false;
    const QFileInfoList entries
        = matches(withoutTrailingSlash(folder), pattern, QDir::Files | QDir::Dirs);
    if (entries.isEmpty())
        return false;

    const QDateTime now = QDateTime::currentDateTimeUtc();
    qint64 totalKB = 0;
    for (const QFileInfo &entry : entries) {
        // Division per entry drops the remainder: a file under 1024 bytes adds 0.
        totalKB += entry.size() / 1024;
        // For 30 days the limit is 2592000 seconds, and a file exactly that old stays. qint64
        // keeps the product from overflowing int from 24856 days on.
        const bool tooOld = maxAgeDays <= 0
            || entry.lastModified().toUTC().secsTo(now) > qint64(maxAgeDays) * 24 * 3600;
        // With maxTotalMB 25 this first holds at 26624 KB (26 MB). The entry that reaches it goes,
        // and so does every later file in name order, since the total never shrinks.
        const bool overLimit = maxTotalMB > 0 && totalKB / 1024 > maxTotalMB;
        if ((tooOld || overLimit) && !entry.isDir())
            QFile::remove(entry.filePath());
    }
    return true;
}

bool ClearFolder(const QString &folder)
{
    return PruneFolder(folder, QStringLiteral("*"), 0, 0);
}

bool CleanPictureCache()
{
    return PruneFolder(GetAppDataDir() + QStringLiteral("Cache"), QStringLiteral("*"), 30, 25);
}

bool MoveFiles(const QString &sourceFolder, const QString &pattern, const QString &targetFolder)
{
    const QString target = AddTrailingBackslash(targetFolder);
    bool allMoved = true;
    // The list is complete before the first rename, so moving files does not disturb the loop.
    for (const QFileInfo &file :
         matches(withoutTrailingSlash(sourceFolder), pattern, QDir::Files)) {
        // rename never replaces an existing file, which is what keeps newer data in place.
        if (!QFile::rename(file.filePath(), target + file.fileName()))
            allMoved = false;
    }
    return allMoved;
}

bool ClearReadOnly(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return false;
    // The write bits are added to the present permissions, so the others are kept.
    return file.setPermissions(file.permissions() | QFile::WriteOwner | QFile::WriteUser);
}

bool ClearFilePath(const QString &path)
{
    const QFileInfo info(path);
    // Links are tested first because isFile follows them, and ClearReadOnly would then change the
    // permissions of the target.
    if (info.isSymLink()) {
        QFile::remove(path);
    } else if (info.isFile()) {
        ClearReadOnly(path);
        QFile::remove(path);
    }
    // A new QFileInfo is needed because info may hold cached answers. exists() is false for a link
    // whose target is gone, so isSymLink is asked too.
    const QFileInfo after(path);
    return !after.exists() && !after.isSymLink();
}

bool IsSafeFileName(const QString &text)
{
    // The dot rules out extensions as well: "report.txt" gives false. Empty text gives true.
    static const QString unsafe = QStringLiteral("/\\:\"?*<>.");
    for (const QChar ch : text) {
        if (unsafe.contains(ch))
            return false;
    }
    return true;
}

QString MakeSafeFileName(const QString &text)
{
    static const QString removed = QStringLiteral("\\/:*?\"<>|");
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if (!removed.contains(ch))
            result += ch;
    }
    // Blanks are collapsed last because a removed character can bring two together: "a / b"
    // becomes "a  b" first.
    return CollapseSpaces(result);
}

ReplaceFileResult ReplaceFileContents(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ReplaceFileResult::CannotCreate;
    // Left uncommitted, the temporary file is removed with the object.
    if (file.write(bytes.data(), bytes.size()) != bytes.size())
        return ReplaceFileResult::NotWritten;
    return file.commit() ? ReplaceFileResult::Replaced : ReplaceFileResult::NotWritten;
}

ReplaceFileResult CreateScratchFile(const QString &path, QByteArrayView bytes)
{
    // NewOnly refuses an existing file, so a file that could not be removed ends in CannotCreate.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return ReplaceFileResult::CannotCreate;
    // write may only fill QFile's buffer; flush shows whether the system accepted the bytes.
    const bool written = file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush();
    file.close();
    if (written && file.error() == QFile::NoError)
        return ReplaceFileResult::Replaced;
    file.remove();
    return ReplaceFileResult::NotWritten;
}

bool ReadFileContents(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // After a read error bytes holds whatever was read before it; after a failed open it is
    // unchanged.
    bytes = file.readAll();
    return file.error() == QFile::NoError;
}
