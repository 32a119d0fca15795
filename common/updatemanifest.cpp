// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/updatemanifest.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

// Far more than an update lists; a larger file is no manifest of ours.
constexpr qint64 kMaxManifestBytes = 1024 * 1024;

} // namespace

QString UpdateManifest::pathFor(const QString &updateFolder)
{
    // cleanPath resolves the ".." and drops the trailing slash, hence the '/' put back:
    // "/a/update/" gives "/a/Update.manifest".
    return QDir::cleanPath(updateFolder + QStringLiteral("../")) + u'/'
        + QString::fromLatin1(kFileName);
}

bool UpdateManifest::write(const QString &path, const QHash<QString, qint64> &sizes)
{
    QStringList names = sizes.keys();
    // A QHash has no fixed order; sorting makes equal sizes give an identical file.
    std::sort(names.begin(), names.end());
    QByteArray text;
    for (const QString &name : std::as_const(names))
        text += QByteArray::number(sizes.value(name)) + '\t' + name.toUtf8() + '\n';
    QSaveFile file(path);
    // Unless commit succeeds, a manifest already at path stays as it was.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

QHash<QString, qint64> UpdateManifest::read(const QString &path)
{
    QHash<QString, qint64> sizes;
    QFile file(path);
    // An oversized file gives the same empty answer as a missing one.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxManifestBytes)
        return sizes;
    const QList<QByteArray> lines = file.read(kMaxManifestBytes).split('\n');
    for (const QByteArray &line : lines) {
        const qsizetype tab = line.indexOf('\t');
        bool ok = false;
        const qint64 size = line.left(tab).toLongLong(&ok);
        const QString name = QString::fromUtf8(line.mid(tab + 1));
        // Without a tab, tab is -1, which also drops the empty piece after the last LF. When a
        // name repeats, its last line wins.
        if (tab > 0 && ok && size >= 0 && !name.isEmpty())
            sizes.insert(name, size);
    }
    return sizes;
}
