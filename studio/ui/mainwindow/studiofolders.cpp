// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiofolders.h"

#include "common/userfolders.h"

#include <QDir>
#include <QStandardPaths>

namespace studio {

// Works out the per-user folders from Qt's generic data location and creates the studio's three
// working folders below a given base.
QString StudioDataFolder()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty location would leave a path starting at the file system's root, so the home folder
    // stands in.
    return (location.isEmpty() ? QDir::homePath() : location) + QStringLiteral("/TAVO/TAVO Mocklane");
}

StudioFolders MakeStudioFolders(const QString &base)
{
    StudioFolders folders { base + QStringLiteral("/My Virtual Samples"),
                            base + QStringLiteral("/My Logos"), base + QStringLiteral("/Temp") };
    // mkpath also makes missing parents, so base need not exist beforehand.
    for (const QString &folder : { folders.Samples, folders.Logos, folders.Temp })
        QDir().mkpath(folder);
    return folders;
}

QString ClientHandOverFolder()
{
    return ClientHandOverFolderIn(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

} // namespace studio
