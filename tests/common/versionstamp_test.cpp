// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/versionstamp.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// This test program carries a stamp as the suite's programs do (cmake/versionstamp.cpp.in).
extern "C" const char tavo_version_stamp[];
// The attribute keeps the array in the object file even if the compiler sees no use of it. The
// part "08" has a leading zero on purpose: the last test expects it to be read as 8.
extern "C" __attribute__((used)) const char tavo_version_stamp[] =
    "\x7fTAVO-FILE-VERSION:" "7.08.9.10" "\x7f";

namespace {

// The name is fixed, so each call in the same folder replaces the previous content. The file is
// closed when the function returns, before the reader opens it.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("program"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

QByteArray stamp(const QByteArray &version)
{
    return QByteArray("\x7fTAVO-FILE-VERSION:") + version + '\x7f';
}

} // namespace

TEST(VersionStamp, ReadsTheStampOutOfAnyBytes)
{
    struct Case
    {
        const char *name;
        QByteArray content;
        QString expected;
    };
    const QByteArray noise(3000, '\x01');
    // A valid stamp has four numeric parts, each at most 65535, and a closing 0x7f; anything else
    // gives an empty string. In the third case the 21 bytes are the 19-byte marker and two zero
    // bytes, one of them the literal's own end. A marker without a version behind it must not stop
    // the search for the real stamp.
    const Case cases[] = {
        {"plain", noise + stamp("6.2.0.17") + noise, QStringLiteral("6.2.0.17")},
        {"leading zeros", stamp("01.002.0.9"), QStringLiteral("1.2.0.9")},
        {"reader's own marker first", QByteArray("\x7fTAVO-FILE-VERSION:\0", 21) + stamp("1.0.0.1"),
         QStringLiteral("1.0.0.1")},
        {"three parts", stamp("1.2.3"), QString()},
        {"part too large", stamp("1.2.3.65536"), QString()},
        {"letters", stamp("1.2.a.4"), QString()},
        {"unterminated", QByteArray("\x7fTAVO-FILE-VERSION:1.2.3.4"), QString()},
        {"no stamp", noise, QString()},
        {"empty", QByteArray(), QString()},
    };
    QTemporaryDir dir;
    for (const Case &c : cases)
        EXPECT_EQ(ReadFileVersionStamp(writeFile(dir, c.content)), c.expected) << c.name;
}

TEST(VersionStamp, FindsAStampAcrossAReadBorder)
{
    QTemporaryDir dir;
    // The stamp starts at byte 1048566, ten bytes short of 1 MiB, so its 19-byte marker lies
    // across that border. A reader that searched each 1 MiB block by itself would not find it.
    const QByteArray before((1 << 20) - 10, 'x');
    EXPECT_EQ(ReadFileVersionStamp(writeFile(dir, before + stamp("2.4.6.8"))), QStringLiteral("2.4.6.8"));
}

TEST(VersionStamp, MissingFileGivesEmpty)
{
    EXPECT_TRUE(ReadFileVersionStamp(QStringLiteral("/nonexistent/tavoclient")).isEmpty());
}

// The running program's version comes from its stamp in memory, and is the one its file shows.
TEST(VersionStamp, RunningProgramVersionIsItsFileStamp)
{
    EXPECT_EQ(RunningProgramVersion(), QStringLiteral("7.8.9.10"));
    EXPECT_EQ(ReadFileVersionStamp(QCoreApplication::applicationFilePath()),
              RunningProgramVersion());
}
