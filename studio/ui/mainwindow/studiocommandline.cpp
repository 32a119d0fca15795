// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiocommandline.h"

#include "common/userfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace studio {

StudioCommandLine ParseStudioCommandLine(const QStringList &arguments)
{
    StudioCommandLine line;
    if (!arguments.isEmpty())
        line.InputPath = arguments.first();
    if (arguments.size() == 2)
        line.ResultPath = arguments.last();
    return line;
}

QString ClientHandOverFolder()
{
    return ClientHandOverFolderIn(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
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

} // namespace studio
