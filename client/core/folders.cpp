// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/core/folders.h"

#include <QCoreApplication>
#include <QStandardPaths>

// Gives the program folder and the per-user data folder as strings ending in '/', so a file name
// can be appended directly.
QString GetExeDir()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

QString GetAppDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/TAVO/TAVO-Zidede/");
}
