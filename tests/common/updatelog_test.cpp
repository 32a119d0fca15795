// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/updatelog.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

} // namespace

// Checks the update log on two levels. UpdateLogLine is given the time, so its bytes are compared
// exactly; WriteLog is not, so what it leaves in the file is matched by a pattern of digits. The
// file tests work in a temporary folder that is removed when the test ends.
TEST(WriteLog, LineIsDatedMonthDayTwoDigitYear)
{
    struct Case
    {
        QDateTime when;
        QString text;
        QByteArray expected;
    };
    // Every part of the date and time keeps two digits: the year 2000 comes out as 00 and midnight
    // as 00:00:00. An empty text still gets the separator and the CR LF.
    const Case cases[] = {
        { QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), QStringLiteral("Downloading tavoclient"),
          "03/05/24 07:08:09 - Downloading tavoclient\r\n" },
        { QDateTime(QDate(2000, 12, 31), QTime(23, 59, 59)), QString(),
          "12/31/00 23:59:59 - \r\n" },
        // Windows-1252, as the update manager writes too.
        { QDateTime(QDate(2031, 1, 1), QTime(0, 0)), QStringLiteral("Caf\u00e9 \u20ac"),
          "01/01/31 00:00:00 - Caf\xe9 \x80\r\n" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(UpdateLogLine(c.when, c.text), c.expected) << c.expected.constData();
}

TEST(WriteLog, AppendsOneLinePerCall)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("Update.log"));
    WriteLog(dir.path(), QStringLiteral("Update.log"), QStringLiteral("first"));
    // The folder comes without a closing slash in the first call and with one here. Both forms
    // must reach the same file, since the pattern below wants the two lines together.
    WriteLog(dir.path() + u'/', QStringLiteral("Update.log"), QStringLiteral("second"));

    const QByteArray content = ReadFileBytes(log);
    // Without the multiline option the anchors hold for the whole content, so a second call that
    // replaced the first line instead of adding to it would not match.
    static const QRegularExpression line(
        QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d - first\r\n"
                       "\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d - second\r\n$"));
    EXPECT_TRUE(line.match(QString::fromLatin1(content)).hasMatch()) << content.constData();
}

TEST(WriteLog, WithoutFileNameOrFolderNothingIsWritten)
{
    QTemporaryDir dir;
    WriteLog(dir.path(), QString(), QStringLiteral("lost"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // A folder that does not exist is not created.
    WriteLog(dir.filePath(QStringLiteral("missing")), QStringLiteral("Update.log"),
             QStringLiteral("lost"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing"))));
}
