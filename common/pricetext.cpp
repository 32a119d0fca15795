// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/pricetext.h"

#include "common/numbertext.h"

#include <algorithm>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isDigitOrPoint(QChar c)
{
    return isDigit(c) || c == u'.';
}

// Whether the ',' at text[at] stands between thousands: a digit right before it, exactly three
// digits after it and no point before it ("1,250.00"; not "12,50", "1,2500" or "1.5,000").
// Quantities and prices are read by this one rule, so a text never means one number in a
// column's quantity and another in its price.
bool partsThousands(QStringView text, qsizetype at)
{
    if (at == 0 || !isDigit(text[at - 1]) || text.left(at).contains(u'.'))
        return false;
    qsizetype digits = 0;
    while (digits < 4 && at + 1 + digits < text.size() && isDigit(text[at + 1 + digits]))
        ++digits;
    return digits == 3;
}

PriceDecimal numberOrZero(QStringView digitsAndPoints)
{
    return PriceDecimal::fromPlainText(digitsAndPoints).value_or(PriceDecimal());
}

} // namespace

std::optional<PriceDecimal> PriceTextDecimal(QStringView text)
{
    QString kept;
    bool negative = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigitOrPoint(c))
            kept += c;
        else if (c == u',' && !partsThousands(text, i))
            return std::nullopt; // "12,50" shows no number the grid may take as 1250
        else if (c == u'-' && kept.isEmpty())
            negative = true;
    }
    const PriceDecimal value = numberOrZero(kept);
    return negative ? -value : value;
}

std::optional<double> PriceTextValue(QStringView text)
{
    if (const std::optional<PriceDecimal> value = PriceTextDecimal(text))
        return value->toDouble();
    return std::nullopt;
}

PriceDecimal LeadingNumberDecimal(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && !isDigitOrPoint(text[start]))
        ++start;
    // A ',' between thousands belongs to the number: quantities are typed as "1,000" as often
    // as "1000". Any other ',' ends it.
    QString kept;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigitOrPoint(c))
            kept += c;
        else if (c != u',' || !partsThousands(text, i))
            break;
    }
    return numberOrZero(kept);
}

double LeadingNumber(QStringView text)
{
    return LeadingNumberDecimal(text).toDouble();
}

QString SubtractPriceTexts(QStringView a, QStringView b)
{
    if (a.isEmpty() || b.isEmpty())
        return {};
    const std::optional<PriceDecimal> x = PriceTextDecimal(a);
    const std::optional<PriceDecimal> y = PriceTextDecimal(b);
    if (!x || !y)
        return {};
    return FormatGroupedNumber(*x - *y, std::max(CountDecimals(a), CountDecimals(b)));
}

QString AddPriceTexts(QStringView a, QStringView b)
{
    if (a.isEmpty() || b.isEmpty())
        return {};
    const std::optional<PriceDecimal> x = PriceTextDecimal(a);
    const std::optional<PriceDecimal> y = PriceTextDecimal(b);
    if (!x || !y)
        return {};
    return FormatGroupedNumber(*x + *y, std::max(CountDecimals(a), CountDecimals(b)));
}

QString MultiplyPriceTexts(QStringView price, QStringView quantity, bool twoDecimals)
{
    if (price.isEmpty() || quantity.isEmpty())
        return {};
    const std::optional<PriceDecimal> p = PriceTextDecimal(price);
    if (!p)
        return {};
    return FormatGroupedNumber(*p * LeadingNumberDecimal(quantity),
                               twoDecimals ? 2 : CountDecimals(price));
}

QString MarginText(QStringView price, QStringView cost)
{
    if (price.isEmpty() || cost.isEmpty())
        return {};
    const std::optional<PriceDecimal> read = PriceTextDecimal(price);
    const std::optional<PriceDecimal> c = PriceTextDecimal(cost);
    if (!read || !c || read->isZero())
        return {};
    const PriceDecimal &p = *read;
    // (1 - c / p) x 100 as one quotient, rounded once where the text will show it.
    const PriceDecimal profit = (p - *c) * PriceDecimal::fromInteger(100);
    const PriceDecimal margin = *profit.dividedBy(p, 0, kPriceTextSignificantDigits);
    return FormatGroupedNumber(margin, 0) + u'%';
}

QString FormatGroupedNumber(const PriceDecimal &value, int decimals)
{
    decimals = std::max(decimals, 0);
    const PriceDecimal shown = value.rounded(decimals, kPriceTextSignificantDigits);
    const std::string &digits = shown.coefficient();
    const int leading = shown.leadingExponent();

    QString out;
    if (shown.isNegative())
        out += u'-';
    if (leading >= kPriceTextSignificantDigits) {
        out += QLatin1Char(digits.front());
        if (digits.size() > 1)
            out += u'.' + QString::fromLatin1(digits.substr(1));
        return out + QStringLiteral("E+") + QString::number(leading);
    }

    // The digit standing for 10^power; the rounding left none below 10^-decimals.
    const auto digitAt = [&](int power) {
        const int index = leading - power;
        return index >= 0 && index < int(digits.size()) ? QLatin1Char(digits[size_t(index)])
                                                        : QLatin1Char('0');
    };
    for (int power = std::max(leading, 0); power >= 0; --power) {
        out += digitAt(power);
        if (power > 0 && power % 3 == 0)
            out += u',';
    }
    if (decimals > 0) {
        out += u'.';
        out.reserve(out.size() + decimals);
        for (int power = -1; power >= -decimals; --power)
            out += digitAt(power);
    }
    return out;
}
