// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/publications/publicationarchive.h"

#include <QSet>

#include <zip.h>

#include <memory>

namespace PublicationArchive {

namespace {

// Opens a zip held in memory with libzip and turns it into a list of named byte arrays, or into
// the reason for refusing it. Unpack() checks each name before inflating that entry in pieces
// against one running total, and the first failure ends it with no partial result. The two closers
// release the libzip handles on every early return, an entry always before its archive.
struct ZipCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

QString refusal(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

bool IsPlainName(QByteArrayView name)
{
    // ".." is refused anywhere in the name, so "a..b" fails too.
    if (name.isEmpty() || name.contains("..") || name == ".")
        return false;
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

Unpacked Unpack(QByteArrayView zip, QByteArrayView mainName)
{
    if (!IsPlainName(mainName))
        return refusal("The main file's name is not a plain file name.");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It is read in place, so the caller's bytes must
    // stay alive until this function returns.
    zip_source_t *source = zip_source_buffer_create(zip.data(), zip_uint64_t(zip.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        return refusal("The archive could not be read.");
    }
    // An opened archive owns the source. If opening fails, the source is still ours and is freed
    // below.
    std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);
        return refusal("The archive could not be read.");
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count <= 0)
        return refusal("The archive holds no files.");
    if (count > kMaxEntries)
        return QStringLiteral("The archive holds more than %1 files.").arg(kMaxEntries);

    QList<File> files;
    QSet<QByteArray> names;
    // One total for all entries together, so many small files meet the same cap as one large one.
    qint64 inflated = 0;
    char buffer[64 * 1024];
    for (zip_int64_t index = 0; index < count; ++index) {
        // Names are taken as the archive's raw bytes, without conversion, and compared that way
        // with mainName. A null name becomes empty and is refused next.
        const char *raw = zip_get_name(archive.get(), zip_uint64_t(index), ZIP_FL_ENC_RAW);
        const QByteArray name(raw ? raw : "");
        if (!IsPlainName(name))
            return refusal("The archive holds a name that is not a plain file name.");
        if (names.contains(name))
            return refusal("The archive holds a file name twice.");
        names.insert(name);
        const std::unique_ptr<zip_file_t, ZipFileCloser> entry(
            zip_fopen_index(archive.get(), zip_uint64_t(index), 0));
        if (!entry)
            return refusal("A file in the archive could not be read.");
        File file { name, {} };
        for (;;) {
            const zip_int64_t read = zip_fread(entry.get(), buffer, sizeof buffer);
            if (read < 0)
                return refusal("A file in the archive could not be read.");
            if (read == 0)
                break;
            // Checked before the piece is kept, and by bytes really inflated rather than by a size
            // the archive states. Exactly 64 MB passes, one byte more does not.
            inflated += read;
            if (inflated > kMaxInflated)
                return QStringLiteral("The archive's files come to more than %1 MB.")
                    .arg(kMaxInflated / (1024 * 1024));
            file.bytes.append(buffer, qsizetype(read));
        }
        files.append(std::move(file));
    }
    // Compared byte for byte, so a difference in case counts as missing.
    if (!names.contains(mainName.toByteArray()))
        return refusal("The main file is not in the archive.");
    return files;
}

} // namespace PublicationArchive
