// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/dostime.h"

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

// 1601-01-01 to 1970-01-01 in 100 ns units.
constexpr qint64 kUnixEpochAsFileTime = 116444736000000000LL;

} // namespace

std::optional<quint32> DosStampFromDateTime(const QDateTime &time)
{
    if (!time.isValid())
        return std::nullopt;
    const QDateTime utc = time.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    // The year has seven bits, so 127 is the highest offset from 1980 it can hold. A later year
    // would be shifted out of the 32 bits, and an earlier one would wrap as an unsigned number.
    if (d.year() < 1980 || d.year() > 1980 + 127)
        return std::nullopt;
    // 2024-03-05 13:47:31 UTC gives 44 << 9 | 3 << 5 | 5 = 22629 for the date and 13 << 11 | 47 <<
    // 5 | 15 = 28143 for the clock.
    const quint32 date = quint32(d.year() - 1980) << 9 | quint32(d.month()) << 5 | quint32(d.day());
    const quint32 clock
        = quint32(t.hour()) << 11 | quint32(t.minute()) << 5 | quint32(t.second() / 2);
    return date << 16 | clock;
}

QDateTime DateTimeFromDosStamp(quint32 stamp)
{
    const quint32 date = stamp >> 16;
    const quint32 clock = stamp & 0xFFFF;
    const QDate d(int(date >> 9) + 1980, int(date >> 5 & 0xF), int(date & 0x1F));
    const QTime t(int(clock >> 11), int(clock >> 5 & 0x3F), int(clock & 0x1F) * 2);
    // The bit fields can hold more than a calendar does: stamp 0 has month 0 and day 0, and a
    // seconds field of 30 means 60 seconds. Both are refused here.
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t, QTimeZone::utc());
}

QByteArray FileTimeBytes(const QDateTime &time)
{
    // A millisecond is 10000 units of 100 ns.
    const qint64 value = time.isValid()
        ? std::max<qint64>(0, time.toMSecsSinceEpoch() * 10000 + kUnixEpochAsFileTime)
        : 0;
    char bytes[8];
    qToLittleEndian<qint64>(value, bytes);
    return QByteArray(bytes, 8);
}

QDateTime DateTimeFromFileTime(qint64 fileTime)
{
    if (fileTime <= 0)
        return {};
    // The division drops what is finer than a millisecond.
    return QDateTime::fromMSecsSinceEpoch((fileTime - kUnixEpochAsFileTime) / 10000,
                                          QTimeZone::utc());
}

int DosStampMinutes(quint32 stamp)
{
    return int(stamp >> 5 & 0x3F);
}

int DosStampSeconds2(quint32 stamp)
{
    return int(stamp & 0x1F);
}

bool SameFileStamp(quint32 serverStamp, qint64 serverSize, quint32 clientStamp, qint64 clientSize)
{
    // Minutes 47 and 17 agree, as both leave 17. Each field is compared by itself with no carry
    // between them, so 10:59:58 and 11:00:00 count as different.
    return serverSize == clientSize
        && DosStampMinutes(serverStamp) % 30 == DosStampMinutes(clientStamp) % 30
        && std::abs(DosStampSeconds2(serverStamp) - DosStampSeconds2(clientStamp)) < 5;
}

bool GetFileTimeAndSize(const QString &path, quint32 &stamp, qint64 &size)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        size = 0;
        return true;
    }
    // A directory exists but is not a file, so it fails here and gets no stamp.
    if (!info.isFile())
        return false;
    const std::optional<quint32> fileStamp = DosStampFromDateTime(info.lastModified());
    if (!fileStamp)
        return false;
    stamp = *fileStamp;
    size = info.size();
    return true;
}

bool SetFileTimes(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // Times are set through an open file; a read-only file can still be opened for reading.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)
        && !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Both calls are made before the results are combined, so a failure of the first does not skip
    // the second.
    const bool modified = file.setFileTime(time, QFileDevice::FileModificationTime);
    const bool accessed = file.setFileTime(time, QFileDevice::FileAccessTime);
    return modified && accessed;
}
