// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <ostream>

// Small helpers the tests share: wire bytes, whole files, and printers that make Qt texts
// readable in failure messages.

// A 32-bit integer as the wire carries it (little-endian).
inline QByteArray Int32Bytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A string literal's bytes exactly, zero bytes inside it included: WireBytes("OK\t1\0").
template<qsizetype N> QByteArray WireBytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

// The whole file, or nothing when it cannot be read.
inline QByteArray ReadFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the file now holds exactly bytes.
inline bool WriteFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// Sets the file's modification time, its contents untouched; true when it was set.
inline bool SetFileModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::Append)
        && file.setFileTime(time, QFileDevice::FileModificationTime);
}

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toStdString() << '"';
}
