// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

// The file names of the shared libraries mapped into this process (or the process pid) whose
// path matches pathPattern (its first group is the name), sorted; empty where its /proc maps
// cannot be read (see CanSeeMappedImagePlugins).
inline QStringList MappedLibraries(qint64 pid = 0,
                                   const QString &pathPattern
                                   = QStringLiteral("/([^/\\s]+\\.so[^/\\s]*)$"))
{
    QFile maps(pid > 0 ? QStringLiteral("/proc/%1/maps").arg(pid)
                       : QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression path(pathPattern, QRegularExpression::MultilineOption);
    QStringList names;
    for (const QRegularExpressionMatch &match :
         path.globalMatch(QString::fromLocal8Bit(maps.readAll()))) {
        names.append(match.captured(1));
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

// The image format plugins among them. Qt loads a plugin for good once anything asked it, so a
// test of which are loaded runs in a fresh process: e.g.
//     GTEST_FLAG_SET(death_test_style, "threadsafe");
//     EXPECT_EXIT({ readSomething(); std::exit(MappedImagePlugins().isEmpty() ? 0 : 1); },
//                 testing::ExitedWithCode(0), "");
inline QStringList MappedImagePlugins(qint64 pid = 0)
{
    return MappedLibraries(pid, QStringLiteral("/imageformats/([^/\\s]+)$"));
}

// Whether this system shows a process's mapped files.
inline bool CanSeeMappedImagePlugins()
{
    return QFile::exists(QStringLiteral("/proc/self/maps"));
}
