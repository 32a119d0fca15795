// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/regularfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kChunk = 256 * 1024;
// The most one call reads of a file's known size: a piece of a few milliseconds from a disk's
// cache.
constexpr qint64 kSizedPiece = 4 * 1024 * 1024;

RegularFile::Status failed(QString *error, RegularFile::Status status, const QString &why)
{
    if (error)
        *error = why;
    return status;
}

RegularFile::Status failedWithErrno(QString *error)
{
    const int code = errno;
    return failed(error,
                  code == ENOENT || code == ENOTDIR ? RegularFile::Status::Missing
                                                    : RegularFile::Status::Unreadable,
                  QString::fromLocal8Bit(std::strerror(code)));
}

const QString kNotRegular = QStringLiteral("It is not a regular file.");

} // namespace

RegularFile::Status RegularFile::open(QFile &file, const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        return failedWithErrno(error);
    if (!S_ISREG(info.st_mode))
        return failed(error, Status::NotRegular, kNotRegular);
    // The name may be swapped for a pipe between the look and the open: the open must not
    // wait, and the opened file is checked again.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failedWithErrno(error);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(error, Status::NotRegular, kNotRegular);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(error, Status::Unreadable, file.errorString());
    }
    return Status::Opened;
}

RegularFile::Content RegularFile::read(const QString &path, qint64 maxBytes,
                                       const ReadProgress &progress)
{
    Content content;
    QFile file;
    content.status = open(file, path, &content.error);
    if (content.status != Status::Opened)
        return content;
    // The size the file says it has is read in one allocation; a file that grows meanwhile,
    // or says 0 (the kernel's files), is read on in pieces. One byte beyond the limit tells
    // whether the file goes on.
    const qint64 want = std::min(file.size(), maxBytes) + 1;
    content.data.resize(want);
    qint64 got = 0;
    while (got < want) {
        const qint64 n = file.read(content.data.data() + got, std::min(want - got, kSizedPiece));
        if (n <= 0)
            break;
        got += n;
        if (progress)
            progress(std::min(got, want - 1), want - 1);
    }
    content.data.truncate(got);
    while (got == want && content.data.size() <= maxBytes) {
        const QByteArray piece = file.read(std::min(kChunk, maxBytes + 1 - content.data.size()));
        if (piece.isEmpty())
            break;
        content.data += piece;
    }
    content.whole = content.data.size() <= maxBytes;
    if (!content.whole)
        content.data.truncate(maxBytes);
    return content;
}

QList<QByteArray> RegularFile::splitLines(const QByteArray &text, int maxLines, bool lastComplete)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size() && lines.size() < maxLines; ++i) {
        const char c = text.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (lastComplete && start < text.size() && lines.size() < maxLines)
        lines << text.mid(start);
    return lines;
}

RegularFile::Lines RegularFile::readLines(const QString &path, int maxLines, qint64 maxBytes)
{
    Lines result;
    QFile file;
    result.status = open(file, path, &result.error);
    if (result.status != Status::Opened || maxLines <= 0)
        return result;
    QByteArray text;
    bool atEnd = false;
    // Read on only while the lines asked for are not all complete.
    while (splitLines(text, maxLines, false).size() < maxLines) {
        if (text.size() >= maxBytes) {
            atEnd = file.atEnd();
            break;
        }
        const QByteArray chunk = file.read(std::min(kChunk, maxBytes - text.size()));
        if (chunk.isEmpty()) {
            atEnd = true;
            break;
        }
        text += chunk;
    }
    result.lines = splitLines(text, maxLines, atEnd);
    return result;
}
