// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/studiohandover.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Enough draws to find a free number among kHandOverNumbers unless the folder is all but full.
constexpr int kMaxDraws = 1000;

// The folder a path names, as named: its last component is looked at, not resolved.
QString NamedFolderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// Moves from to to unless something, a dangling link included, is at to already.
bool RenameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE)
        == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    // A file system without it: a new hard link fails on any name that is taken.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
}

// Anything at path, a dangling link included.
bool NameTaken(const QString &path)
{
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

} // namespace

HandOverFiles HandOverFilesIn(const QString &folder, quint32 n)
{
    const QString number = QString::number(n);
    return { folder + QStringLiteral("kmd_in_") + number + QStringLiteral(".png"),
             folder + QStringLiteral("kmd_out_") + number + QStringLiteral(".png"),
             folder + QStringLiteral("kmd_out_done_") + number + QStringLiteral(".png") };
}

bool CreateHandOverInput(const QString &folder, QRandomGenerator &random, QFile &file,
                         HandOverFiles *roundTrip)
{
    // NewOnly: the name is ours only if we created the file.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const HandOverFiles files = HandOverFilesIn(folder, random.generate() % kHandOverNumbers);
        file.setFileName(files.Input);
        if (file.exists())
            continue;
        if (roundTrip && (NameTaken(files.Result) || NameTaken(files.Taken)))
            continue;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (roundTrip)
                *roundTrip = files;
            return true;
        }
        if (!file.exists())
            return false; // the folder cannot be written at all
    }
    return false;
}

QStringList StudioArguments(const StudioCommandLine &line)
{
    QStringList arguments;
    if (line.InputPath.isEmpty())
        return arguments;
    arguments << line.InputPath;
    if (line.HandBack())
        arguments << line.ResultPath;
    return arguments;
}

StudioCommandLine ParseStudioCommandLine(const QStringList &arguments)
{
    StudioCommandLine line;
    if (!arguments.isEmpty())
        line.InputPath = arguments.first();
    if (arguments.size() == 2)
        line.ResultPath = arguments.last();
    return line;
}

bool IsHandOverInput(const QString &path, const QString &handOverFolder)
{
    // Anchored at the very end: '$' would also let a name with a trailing line feed pass.
    static const QRegularExpression handOverName(
        QRegularExpression::anchoredPattern(QStringLiteral("kmd_in_[0-9]+\\.png")));
    if (path.isEmpty() || handOverFolder.isEmpty())
        return false;
    const QFileInfo file(path);
    // The client writes a plain file. A link of that name is left alone: removing it would be
    // harmless, but what it points to is none of the studio's business.
    if (file.isSymLink() || !file.isFile() || !handOverName.match(file.fileName()).hasMatch())
        return false;
    // A hand-over folder that is a link would let the studio delete where it points.
    const QFileInfo namedFolder(file.absolutePath());
    QString handOver = handOverFolder;
    while (handOver.size() > 1 && handOver.endsWith(u'/'))
        handOver.chop(1);
    const QFileInfo handOverInfo(handOver);
    if (namedFolder.isSymLink() || handOverInfo.isSymLink())
        return false;
    const QString folder = namedFolder.canonicalFilePath();
    return !folder.isEmpty() && folder == handOverInfo.canonicalFilePath();
}

bool WriteHandBackResult(const QString &resultPath,
                         const std::function<bool(const QString &path)> &write)
{
    const QString folder = NamedFolderOf(resultPath);
    if (resultPath.isEmpty() || QFileInfo(folder).isSymLink())
        return false;
    // Owner only and new, so nobody can put a link in the way of the writer; beside the result
    // so the move stays within one file system.
    QTemporaryDir scratch(folder + QStringLiteral("/.kmd_out_XXXXXX"));
    if (!scratch.isValid())
        return false;
    const QString written = scratch.filePath(QFileInfo(resultPath).fileName());
    return write(written) && RenameWithoutReplacing(written, resultPath);
}

void WriteNoChangeResult(const QString &resultPath)
{
    WriteHandBackResult(resultPath, [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    });
}

HandOverOutcome TakeOverResult(const HandOverFiles &files)
{
    if (!QFile::exists(files.Result) || !QFile::rename(files.Result, files.Taken))
        return HandOverOutcome::NotYet;
    return QFileInfo(files.Taken).size() > 0 ? HandOverOutcome::Result : HandOverOutcome::NoChange;
}
