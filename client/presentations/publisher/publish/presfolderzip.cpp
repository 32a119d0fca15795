// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/publish/presfolderzip.h"

#include <QDir>
#include <QFile>
#include <QLibrary>

#include <zip.h>

namespace {

// libzip, loaded the first time a folder is zipped rather than at the program's start, where it
// (with the libcrypto it links) would be mapped, relocated and initialised before the first
// window for a command seldom used.
struct ZipLibrary
{
    decltype(&::zip_open) open = nullptr;
    decltype(&::zip_source_file) sourceFile = nullptr;
    decltype(&::zip_file_add) fileAdd = nullptr;
    decltype(&::zip_source_free) sourceFree = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_close) close = nullptr;

    bool isLoaded() const
    {
        return open && sourceFile && fileAdd && sourceFree && discard && close;
    }
};

const ZipLibrary &zipLibrary()
{
    static const ZipLibrary zip = [] {
        QLibrary library(QStringLiteral(TAVO_LIBZIP_FILE));
        const auto resolve = [&library]<typename F>(F &function, const char *name) {
            function = reinterpret_cast<F>(library.resolve(name));
        };
        ZipLibrary resolved;
        resolve(resolved.open, "zip_open");
        resolve(resolved.sourceFile, "zip_source_file");
        resolve(resolved.fileAdd, "zip_file_add");
        resolve(resolved.sourceFree, "zip_source_free");
        resolve(resolved.discard, "zip_discard");
        resolve(resolved.close, "zip_close");
        if (!resolved.isLoaded())
            qWarning("libzip could not be loaded: %s", qPrintable(library.errorString()));
        return resolved;
    }();
    return zip;
}

} // namespace

bool ZipFolderFiles(const QString &folder, const QString &zipPath)
{
    const ZipLibrary &zip = zipLibrary();
    if (!zip.isLoaded())
        return false;
    int error = 0;
    zip_t *archive
        = zip.open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        // Read when the archive is written at close.
        zip_source_t *source
            = zip.sourceFile(archive, QFile::encodeName(dir.filePath(name)).constData(), 0, -1);
        if (!source
            || zip.fileAdd(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip.sourceFree(source);
            zip.discard(archive);
            QFile::remove(zipPath);
            return false;
        }
    }
    if (zip.close(archive) != 0) {
        zip.discard(archive);
        QFile::remove(zipPath);
        return false;
    }
    return true;
}
