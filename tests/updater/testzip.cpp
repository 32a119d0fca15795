// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/updater/testzip.h"

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

// Builds small zip archives for the tests with libzip, either at a given path or as bytes read
// back from a temporary folder that is removed on return. libzip reads the buffers only in
// zip_close, so the caller's entries have to stay unchanged until then.
bool WriteTestZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    int error = 0;
    zip_t *archive
        = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    // The buffers must live until the archive is written at close.
    for (const auto &[name, bytes] : entries) {
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), bytes.size(), 0);
        if (!source
            || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive owns a source only after zip_file_add succeeds, so a failed one is freed
            // here; null is accepted.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

QByteArray TestZipBytes(const QList<QPair<QString, QByteArray>> &entries)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("test.zip"));
    QFile file(path);
    if (!folder.isValid() || !WriteTestZip(path, entries) || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
