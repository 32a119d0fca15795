// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "updater/updatearchive.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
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
                                  const QString &folder, qint64 size, const NameMapping &localName)
{
    if (!isPlainName(name) || size < 0)
        return false;
    const ZipArchive archive = openArchive(archivePath);
    if (!archive || zip_get_num_entries(archive.get(), 0) != 1)
        return false;
    const char *entryName = zip_get_name(archive.get(), 0, ZIP_FL_ENC_GUESS);
    if (!entryName)
        return false;
    const QString stored = QString::fromUtf8(entryName);
    if (!isPlainName(stored) || localName(stored) != name)
        return false;
    // The size the archive claims is checked first; the bytes it really gives are counted.
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), 0, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)
        || stat.size != zip_uint64_t(size)) {
        return false;
    }
    const ZipFile entry(zip_fopen_index(archive.get(), 0, 0));
    if (!entry)
        return false;

    // A new file only: whatever lies there (a link planted meanwhile) is never written through.
    const QString path = QString(folder.endsWith(u'/') ? folder : folder + u'/') + name;
    QFile::remove(path);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    char buffer[64 * 1024];
    qint64 written = 0;
    for (;;) {
        // One byte past the size is enough to know the entry is too long.
        const qint64 want = std::min<qint64>(sizeof buffer, size - written + 1);
        // A damaged entry fails here, at the latest when its checksum is compared at the end.
        const zip_int64_t read = zip_fread(entry.get(), buffer, zip_uint64_t(want));
        if (read < 0 || written + read > size || (read > 0 && out.write(buffer, read) != read)) {
            out.remove();
            return false;
        }
        if (read == 0)
            break;
        written += read;
    }
    if (written != size || !out.flush()) {
        out.remove();
        return false;
    }
    return true;
}
