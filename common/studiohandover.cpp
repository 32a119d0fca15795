// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/studiohandover.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// Enough draws to find a free number among kHandOverNumbers unless the folder is all but full.
constexpr int kMaxDraws = 1000;

} // namespace

HandOverFiles HandOverFilesIn(const QString &folder, quint32 n)
{
    const QString number = QString::number(n);
    return { folder + QStringLiteral("kmd_in_") + number + QStringLiteral(".png"),
             folder + QStringLiteral("kmd_out_") + number + QStringLiteral(".png"),
             folder + QStringLiteral("kmd_out_done_") + number + QStringLiteral(".png") };
}

bool CreateHandOverInput(const QString &folder, QRandomGenerator &random, QFile &file)
{
    // NewOnly: the name is ours only if we created the file.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        file.setFileName(HandOverFilesIn(folder, random.generate() % kHandOverNumbers).Input);
        if (file.exists())
            continue;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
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
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return !folder.isEmpty() && folder == QFileInfo(handOverFolder).canonicalFilePath();
}

void WriteNoChangeResult(const QString &resultPath)
{
    QSaveFile file(resultPath);
    if (file.open(QIODevice::WriteOnly))
        file.commit();
}

HandOverOutcome TakeOverResult(const HandOverFiles &files)
{
    if (!QFile::exists(files.Result) || !QFile::rename(files.Result, files.Taken))
        return HandOverOutcome::NotYet;
    return QFileInfo(files.Taken).size() > 0 ? HandOverOutcome::Result : HandOverOutcome::NoChange;
}
