// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/support/privatefolders.h"

#include <QDir>
#include <QFile>
#include <QString>

// Redirects the process's XDG folders below home through environment variables, which child
// processes inherit too.
void UsePrivateFolders(const QString &home)
{
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toLocal8Bit());
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // XDG wants the runtime folder open to its owner alone, and Qt warns about wider permissions.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}
