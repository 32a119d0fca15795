// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QFile;

// Reading files whose kind and size the programs do not choose: the settings, the search
// histories, cached pictures. Another program or user may have put a named pipe, a device or
// a folder in their place, or made one huge; reading must neither block nor flood memory.
// Only regular files (after symbolic links) are opened, and only as much is read as asked.
class RegularFile
{
public:
    enum class Status {
        Opened, // a regular file, opened for reading
        Missing, // nothing under that name
        NotRegular, // a pipe, device, socket or folder: left unopened
        Unreadable, // a regular file that could not be opened (permissions)
    };

    struct Content
    {
        Status status = Status::Missing;
        QByteArray data;
        bool whole = false; // the file ended within the bytes asked for
        QString error; // why it was not opened
    };

    struct Lines
    {
        Status status = Status::Missing;
        QList<QByteArray> lines;
        QString error; // why it was not opened
    };

    // Opens path read-only into file (which must be closed) when it is a regular file. A pipe
    // or device is never opened, so no writer is woken and the call never waits. error, when
    // given, says why a file was not opened.
    static Status open(QFile &file, const QString &path, QString *error = nullptr);
    // Told after each piece read: the bytes read so far of those the file said it has.
    using ReadProgress = std::function<void(qint64 read, qint64 size)>;

    // The first maxBytes of the file at most, read in pieces so that progress can be told
    // (and events run) over a long read.
    static Content read(const QString &path, qint64 maxBytes, const ReadProgress &progress = {});
    // The first maxLines lines (ended by CR LF, LF or CR; the last one may lack its end),
    // reading no more than maxBytes; a line cut short by that limit is left out.
    static Lines readLines(const QString &path, int maxLines, qint64 maxBytes);
    // Splits text the same way; lastComplete says whether a last line without its end counts.
    static QList<QByteArray> splitLines(const QByteArray &text, int maxLines, bool lastComplete);
};
