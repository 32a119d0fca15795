// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/dostime.h"
#include "tests/support/scopedtimezone.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Checks the packed 32-bit DOS stamp, the rule for treating two stamps as the same file, the
// 8-byte file time, and reading and setting the times of real files. The two helpers build the
// inputs: stamp() packs fields by hand, independently of the code under test, and utc() makes the
// matching date. stamp() checks no ranges, which lets a test build a 30 February on purpose. As an
// example, 1 January 1980 gives 0 << 25 | 1 << 21 | 1 << 16, which is 0x00210000. The file tests
// set a known time first, then read it back.
quint32 stamp(int year, int month, int day, int hour, int minute, int second)
{
    return quint32(year - 1980) << 25 | quint32(month) << 21 | quint32(day) << 16
        | quint32(hour) << 11 | quint32(minute) << 5 | quint32(second / 2);
}

// The zone is given explicitly, so the expected dates do not depend on the time zone of the
// machine that runs the tests.
QDateTime utc(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

} // namespace

TEST(UpdateFileStamp, DosStampPacksUtcDateAndTime)
{
    // An empty expected value means the time has no stamp. The year field has seven bits counted
    // from 1980, so it covers 1980 to 2107, and the table tests both ends and the first moment
    // past each.
    struct Case
    {
        QDateTime time;
        std::optional<quint32> expected;
    };
    // The first and the 2107 rows use literal numbers, so they also hold the stamp() helper to the
    // layout. For 2107 the parts are 127 << 25, 12 << 21, 31 << 16, 23 << 11, 59 << 5 and 29,
    // which together give 0xFF9FBF7D.
    const Case cases[] = {
        { utc(1980, 1, 1, 0, 0, 0), 0x00210000u },
        { utc(2024, 3, 15, 13, 45, 58), stamp(2024, 3, 15, 13, 45, 58) },
        // Odd seconds round down to the 2-second unit.
        { utc(2024, 3, 15, 13, 45, 59), stamp(2024, 3, 15, 13, 45, 58) },
        { utc(2107, 12, 31, 23, 59, 58), 0xFF9FBF7Du },
        // Local times are stamped as their UTC time.
        { QDateTime(QDate(2024, 3, 15), QTime(15, 45, 58), QTimeZone(2 * 3600)),
          stamp(2024, 3, 15, 13, 45, 58) },
        { utc(1979, 12, 31, 23, 59, 58), std::nullopt },
        { utc(2108, 1, 1, 0, 0, 0), std::nullopt },
        { QDateTime(), std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(DosStampFromDateTime(c.time), c.expected);
        // Only times that have a stamp can be turned back, and reading an empty optional would be
        // undefined.
        if (c.expected) {
            const QDateTime back = c.time.toUTC();
            // The way back loses the odd second. 13:45:59 has a remainder of 1, so one second is
            // taken off and 13:45:58 is expected; an even second stays as it is.
            EXPECT_EQ(DateTimeFromDosStamp(*c.expected), back.addSecs(-(back.time().second() % 2)));
        }
    }
    // Fields that name no date or time.
    EXPECT_FALSE(DateTimeFromDosStamp(0).isValid()); // month 0
    // Day 30 fits the five-bit day field, so the stamp itself is well formed and the calendar
    // check has to reject it.
    EXPECT_FALSE(DateTimeFromDosStamp(stamp(2024, 2, 30, 0, 0, 0)).isValid());
    // Hour 25 also fits its five bits, which hold up to 31, so it does not spill into the day.
    EXPECT_FALSE(DateTimeFromDosStamp(stamp(2024, 2, 1, 25, 0, 0)).isValid());
}

TEST(SameFileStamp, OnlySizeMinutesModulo30AndSecondsCount)
{
    // Minute 45 is 15 modulo 30. This is why 13:15 and 18:45 match it below, while 13:46, which is
    // 16 modulo 30, does not.
    const quint32 server = stamp(2024, 3, 15, 13, 45, 20);
    struct Case
    {
        const char *what;
        quint32 client;
        qint64 clientSize;
        bool same;
    };
    // Seconds are stored in steps of two, so 8 and 10 seconds are neighbouring differences and pin
    // the limit exactly, once in each direction. The missing file is given as stamp 0 and size 0,
    // the values a caller has when there is nothing on disk.
    const Case cases[] = {
        { "identical", server, 1000, true },
        { "size differs", server, 1001, false },
        { "other hour (time zone)", stamp(2024, 3, 15, 18, 45, 20), 1000, true },
        { "other day", stamp(2023, 1, 2, 13, 45, 20), 1000, true },
        { "half an hour off", stamp(2024, 3, 15, 13, 15, 20), 1000, true },
        { "one minute off", stamp(2024, 3, 15, 13, 46, 20), 1000, false },
        { "8 seconds off", stamp(2024, 3, 15, 13, 45, 28), 1000, true },
        { "10 seconds off", stamp(2024, 3, 15, 13, 45, 30), 1000, false },
        { "8 seconds earlier", stamp(2024, 3, 15, 13, 45, 12), 1000, true },
        { "10 seconds earlier", stamp(2024, 3, 15, 13, 45, 10), 1000, false },
        { "missing file", 0, 0, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(SameFileStamp(server, 1000, c.client, c.clientSize), c.same) << c.what;
}

TEST(FileTime, CountsHundredNanosecondsSince1601Utc)
{
    // The bytes are in little-endian order. The start of 1970 is 116444736000000000 units, or
    // 0x019DB1DED53E8000, so its lowest byte 00 comes first. The start of 1601, an earlier date
    // and an invalid date all give eight zero bytes.
    const struct
    {
        QDateTime time;
        QByteArray bytes;
    } cases[] = {
        { utc(1970, 1, 1, 0, 0, 0), QByteArray::fromHex("00803ed5deb19d01") },
        { QDateTime(QDate(1601, 1, 1), QTime(0, 0), QTimeZone::utc()), QByteArray(8, 0) },
        { QDateTime(QDate(1600, 12, 31), QTime(0, 0), QTimeZone::utc()), QByteArray(8, 0) },
        { QDateTime(), QByteArray(8, 0) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FileTimeBytes(c.time), c.bytes);
    }
    // The 125 milliseconds are 1250000 units, so this round trip shows that fractions of a second
    // survive, unlike in the DOS stamp.
    const QDateTime time = utc(2021, 3, 4, 5, 6, 8).addMSecs(125);
    const QByteArray bytes = FileTimeBytes(time);
    EXPECT_EQ(DateTimeFromFileTime(qFromLittleEndian<qint64>(bytes.constData())), time);
    // Zero is also what an invalid date is written as, so it reads back as no date and not as the
    // start of 1601.
    EXPECT_FALSE(DateTimeFromFileTime(0).isValid());
    EXPECT_FALSE(DateTimeFromFileTime(-1).isValid());
}

// In a zone 5:45 ahead of UTC a local stamp would differ from the UTC one by 15 minutes
// modulo 30: a file's stamp must not depend on the zone it is read in.
TEST(UpdateFileStamp, AFilesStampIsTheSameInEveryTimeZone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavo.hlp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed before its times are set, so that no later write or close can change the
    // modification time again.
    file.close();
    ASSERT_TRUE(SetFileTimes(path, utc(2023, 6, 1, 8, 30, 10)));

    // The list mixes zones ahead of and behind UTC, with offsets that are not whole hours; UTC
    // itself is the plain case.
    for (const char *zone : { "UTC", "Asia/Kathmandu", "Pacific/Chatham", "America/St_Johns" }) {
        SCOPED_TRACE(zone);
        // Declared inside the loop body, so it lives through both reads of this round and is
        // destroyed before the next zone is set.
        const ScopedTimeZone inZone(zone);
        quint32 fileStamp = 0;
        qint64 size = -1;
        ASSERT_TRUE(GetFileTimeAndSize(path, fileStamp, size));
        EXPECT_EQ(fileStamp, stamp(2023, 6, 1, 8, 30, 10));
        // Reads the same file by a second path: Qt's own modification time, converted to a stamp,
        // must give the same number.
        EXPECT_EQ(DosStampFromDateTime(QFileInfo(path).lastModified()), fileStamp);
    }
}

TEST(UpdateFileStamp, FileTimeAndSizeOfAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavo.hlp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    ASSERT_TRUE(SetFileTimes(path, utc(2023, 6, 1, 8, 30, 10)));

    quint32 fileStamp = 0;
    qint64 size = 0;
    ASSERT_TRUE(GetFileTimeAndSize(path, fileStamp, size));
    EXPECT_EQ(fileStamp, stamp(2023, 6, 1, 8, 30, 10));
    EXPECT_EQ(size, 5);

    // A missing file reads as size 0 and leaves the stamp alone.
    quint32 untouched = 0xDEADBEEF;
    // A value the call must overwrite; had it stayed 0, a call that never set the size would pass
    // too.
    size = 77;
    EXPECT_TRUE(GetFileTimeAndSize(dir.filePath(QStringLiteral("missing")), untouched, size));
    EXPECT_EQ(size, 0);
    EXPECT_EQ(untouched, 0xDEADBEEF);

    // Something that is there but is no file cannot be read.
    EXPECT_FALSE(GetFileTimeAndSize(dir.path(), untouched, size));
    // Setting times, unlike reading them, fails for a missing file.
    EXPECT_FALSE(
        SetFileTimes(dir.filePath(QStringLiteral("missing")), QDateTime::currentDateTime()));
}
