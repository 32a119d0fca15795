// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

// The file names of the image format plugins mapped into this process (or the process pid),
// sorted; empty where its /proc maps cannot be read (see CanSeeMappedImagePlugins). Qt loads a
// plugin for good once anything asked it, so a test of which are loaded runs in a fresh process:
// e.g.
//     GTEST_FLAG_SET(death_test_style, "threadsafe");
//     EXPECT_EXIT({ readSomething(); std::exit(MappedImagePlugins().isEmpty() ? 0 : 1); },
//                 testing::ExitedWithCode(0), "");
inline QStringList MappedImagePlugins(qint64 pid = 0)
{
    QFile maps(pid > 0 ? QStringLiteral("/proc/%1/maps").arg(pid)
                       : QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression plugin(QStringLiteral("/imageformats/([^/\\s]+)$"),
                                           QRegularExpression::MultilineOption);
    QStringList plugins;
    for (const QRegularExpressionMatch &match :
         plugin.globalMatch(QString::fromLocal8Bit(maps.readAll()))) {
        plugins.append(match.captured(1));
    }
    plugins.removeDuplicates();
    plugins.sort();
    return plugins;
}

// Whether this system shows a process's mapped files.
inline bool CanSeeMappedImagePlugins()
{
    return QFile::exists(QStringLiteral("/proc/self/maps"));
}
