// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/numbertext.h"

#include <QLocale>

#include <cmath>
#include <limits>

// Converts numeric text without keeping state: ParseNumberText reports unusable text as nullopt,
// while ParseIntField folds it into 0, which its callers can't tell from a real zero.
std::optional<double> ParseNumberText(const QString &text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int ParseIntField(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size())
        return 0;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value stays far from qint64 overflow. One above int's
        // maximum passes here because "-2147483648" needs it; without a minus sign the check after
        // the loop turns it into 0.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return 0;
    return int(value);
}

int CountDecimals(QStringView numberText)
{
    const qsizetype point = numberText.indexOf(u'.');
    if (point < 0)
        return 2;
    // "1.2345" gives 6 - 1 - 1 = 4.
    return int(qMax<qsizetype>(2, numberText.size() - point - 1));
}
