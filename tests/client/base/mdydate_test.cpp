// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/mdydate.h"

#include <gtest/gtest.h>

// Checks reading and writing of dates in month/day/year form. One table goes through both
// ParseMdyDateTime and ParseMdyDate, so the two must agree on the day of each text and on which
// texts to refuse. The second test sends dates through FormatMdyDate, in one case back through the
// parser, and expects an empty text for an invalid date.
TEST(MdyDate, ReadsMonthDayYearWithOptionalTime)
{
    struct Case
    {
        const char *text;
        QDateTime expected; // invalid: unreadable
    };
    const Case cases[] = {
        {"12/13/2026", QDateTime(QDate(2026, 12, 13), QTime(0, 0))},
        {"1/2/03", QDateTime(QDate(2003, 1, 2), QTime(0, 0))},
        {"1/2/75", QDateTime(QDate(1975, 1, 2), QTime(0, 0))},
        {" 07/04/2025 3:05 PM ", QDateTime(QDate(2025, 7, 4), QTime(15, 5))},
        {"7/4/2025 12:00:30 am", QDateTime(QDate(2025, 7, 4), QTime(0, 0, 30))},
        {"7/4/2025 23:59", QDateTime(QDate(2025, 7, 4), QTime(23, 59))},
        {"13/4/2025", {}},
        {"2/30/2025", {}},
        {"2025-07-04", {}},
        {"7/4/202", {}},
        {"7/4/2025 13:00 PM", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        const std::optional<QDateTime> value = ParseMdyDateTime(QString::fromLatin1(c.text));
        // A refused text gives nullopt, which becomes an invalid QDateTime here and so equals the
        // {} in the table; its date() is the null QDate that ParseMdyDate must return.
        EXPECT_EQ(value.value_or(QDateTime()), c.expected) << c.text;
        EXPECT_EQ(ParseMdyDate(QString::fromLatin1(c.text)), c.expected.date()) << c.text;
    }
}

TEST(MdyDate, WritesWhatItReads)
{
    EXPECT_EQ(FormatMdyDate(QDate(2026, 3, 9)), QStringLiteral("3/9/2026"));
    EXPECT_EQ(ParseMdyDate(FormatMdyDate(QDate(1999, 12, 31))), QDate(1999, 12, 31));
    EXPECT_TRUE(FormatMdyDate(QDate()).isEmpty());
}
