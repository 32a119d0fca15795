// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// For benchmarks that run the client in process: its connect and windows may write per-user
// files, so the XDG folders point into a temporary folder for as long as this lives; and Qt's
// offscreen platform is used unless one was chosen. Made before the QApplication:
//
//   TemporaryUserFolders folders;
//   QApplication app(argc, argv);
class TemporaryUserFolders
{
public:
    TemporaryUserFolders()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_RUNTIME_DIR", m_home.path().toLocal8Bit());
        for (const char *folder : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
            qputenv(folder, (m_home.path() + u'/' + QLatin1StringView(folder)).toLocal8Bit());
    }

private:
    QTemporaryDir m_home;
};
