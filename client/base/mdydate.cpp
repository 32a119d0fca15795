// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/mdydate.h"

#include <QRegularExpression>

// Reads and writes month/day/year texts independently of the locale. ParseMdyDateTime checks the
// shape with one anchored pattern, then leaves the ranges to QDate and QTime; ParseMdyDate keeps
// only its date, so an unreadable time makes the date unreadable too. FormatMdyDate writes a form
// that both can read for four-digit years.
std::optional<QDateTime> ParseMdyDateTime(const QString &text)
{
    // [0-9] rather than \d, which would also take other scripts' digits.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{4}|[0-9]{2}))"
                       R"((?:\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int group) { return match.capturedView(group).toInt(); };

    int year = number(3);
    // The length is tested, not the value: "49" becomes 2049, "50" becomes 1950, but "0049" stays
    // year 49.
    if (match.capturedLength(3) == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, number(1), number(2));
    if (!date.isValid())
        return std::nullopt;

    QTime time(0, 0);
    // An optional group that took no part has length 0, so a date alone means midnight.
    if (match.capturedLength(4) > 0) {
        int hour = number(4);
        const QStringView meridiem = match.capturedView(7);
        if (!meridiem.isEmpty()) {
            if (hour < 1 || hour > 12)
                return std::nullopt;
            const bool pm = meridiem.front().toUpper() == u'P';
            // The remainder turns 12 into 0 first: 12 AM is 0, 12 PM is 12 and 3 PM is 15.
            hour = hour % 12 + (pm ? 12 : 0);
        }
        time = QTime(hour, number(5), match.capturedLength(6) > 0 ? number(6) : 0);
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(date, time);
}

QDate ParseMdyDate(const QString &text)
{
    const std::optional<QDateTime> value = ParseMdyDateTime(text);
    return value ? value->date() : QDate();
}

QString FormatMdyDate(QDate date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}
