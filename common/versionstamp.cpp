// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/versionstamp.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace {

constexpr char kMarker[] = "\x7fTAVO-FILE-VERSION:";
constexpr qsizetype kMarkerLength = sizeof(kMarker) - 1;
constexpr qsizetype kMaxVersionLength = 4 * 5 + 3;

// A well-formed stamp is the marker, four dot-separated numbers and the closing 0x7f. The
// reader's own copy of the marker (followed by a zero byte) never passes this test.
QString parseStampAt(const QByteArray &data, qsizetype from)
{
    const qsizetype end = data.indexOf('\x7f', from);
    if (end < 0 || end - from > kMaxVersionLength)
        return {};
    const QByteArray text = data.mid(from, end - from);
    const QList<QByteArray> parts = text.split('.');
    if (parts.size() != 4)
        return {};
    QStringList numbers;
    for (const QByteArray &part : parts) {
        if (part.isEmpty() || part.size() > 5)
            return {};
        for (char c : part) {
            if (c < '0' || c > '9')
                return {};
        }
        const int value = part.toInt();
        if (value > 0xFFFF)
            return {};
        numbers << QString::number(value);
    }
    return numbers.join(u'.');
}

} // namespace

QString ReadFileVersionStamp(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Read in overlapping chunks so a stamp across a chunk border is still found.
    constexpr qint64 kChunk = 1 << 20;
    const qint64 overlap = kMarkerLength + kMaxVersionLength + 1;
    QByteArray carry;
    while (!file.atEnd()) {
        const QByteArray data = carry + file.read(kChunk);
        if (data.size() == carry.size())
            break;
        qsizetype pos = 0;
        while ((pos = data.indexOf(QByteArrayView(kMarker, kMarkerLength), pos)) >= 0) {
            const QString version = parseStampAt(data, pos + kMarkerLength);
            if (!version.isEmpty())
                return version;
            pos += 1;
        }
        carry = data.right(overlap);
    }
    return {};
}

// The stamp a program of the suite carries (cmake/versionstamp.cpp.in); absent (null) in
// executables that have none, such as the tests.
extern "C" __attribute__((weak)) const char tavo_version_stamp[];

QString RunningProgramVersion()
{
    // The running program's own stamp is in memory already: reading the program file (over a
    // megabyte) for it would cost the start its time.
    if (tavo_version_stamp) {
        const QByteArray stamp(tavo_version_stamp);
        if (stamp.startsWith(QByteArrayView(kMarker, kMarkerLength)))
            return parseStampAt(stamp, kMarkerLength);
    }
    return ReadFileVersionStamp(QCoreApplication::applicationFilePath());
}
