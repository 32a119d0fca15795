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

QString RunningProgramVersion()
{
    return ReadFileVersionStamp(QCoreApplication::applicationFilePath());
}
