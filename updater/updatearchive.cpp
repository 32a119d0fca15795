// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "updater/updatearchive.h"

#include <QFile>

#include <zip.h>

#include <memory>

namespace {

struct ZipCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using ZipFile = std::unique_ptr<zip_file_t, ZipFileCloser>;

ZipArchive openArchive(const QString &path)
{
    int error = 0;
    return ZipArchive(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
}

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
        && !name.contains(u'\\') && !name.contains(u':') && !name.contains(QChar(0));
}

} // namespace

bool UpdateArchive::isArchive(const QString &path)
{
    return openArchive(path) != nullptr;
}

bool UpdateArchive::extractSingle(const QString &archivePath, const QString &name,
                                  const QString &folder)
{
    if (!isPlainName(name))
        return false;
    const ZipArchive archive = openArchive(archivePath);
    if (!archive || zip_get_num_entries(archive.get(), 0) != 1)
        return false;
    const char *entryName = zip_get_name(archive.get(), 0, ZIP_FL_ENC_GUESS);
    if (!entryName || QString::fromUtf8(entryName) != name)
        return false;
    const ZipFile entry(zip_fopen_index(archive.get(), 0, 0));
    if (!entry)
        return false;

    QFile out(QString(folder.endsWith(u'/') ? folder : folder + u'/') + name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        // A damaged entry fails here, at the latest when its checksum is compared at the end.
        const zip_int64_t read = zip_fread(entry.get(), buffer, sizeof buffer);
        if (read < 0 || (read > 0 && out.write(buffer, read) != read)) {
            out.remove();
            return false;
        }
        if (read == 0)
            break;
    }
    if (!out.flush()) {
        out.remove();
        return false;
    }
    return true;
}
