// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/presfolderzip.h"

#include <QDir>
#include <QFile>

#include <zip.h>

// Packs the files directly inside a folder, hidden ones included, into a new zip archive with
// libzip; sub-folders are left out. The loop only queues the files and zip_close reads them, so
// they must stay in place until it returns. A failure after the archive is opened discards it and
// removes the file at zipPath.
bool ZipFolderFiles(const QString &folder, const QString &zipPath)
{
    int error = 0;
    zip_t *archive
        = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        // Read when the archive is written at close.
        zip_source_t *source
            = zip_source_file(archive, QFile::encodeName(dir.filePath(name)).constData(), 0, -1);
        // The archive takes over the source only when zip_file_add succeeds, so on failure it must
        // be freed here. zip_source_free accepts the null of a source that could not be made.
        if (!source
            || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            QFile::remove(zipPath);
            return false;
        }
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close does not free the archive; zip_discard does, without writing.
        zip_discard(archive);
        QFile::remove(zipPath);
        return false;
    }
    return true;
}
