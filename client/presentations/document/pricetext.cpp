// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/pricetext.h"

#include "common/numbertext.h"

#include <algorithm>

namespace {

// Only the ASCII digits pass, so a digit of another script is dropped like a letter.
bool isDigitOrPoint(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.';
}

// Callers can hand over an empty string or one with several points. Whenever the parse gives no
// value, the result is a default PriceDecimal, so a text without a number raises no error.
PriceDecimal numberOrZero(QStringView digitsAndPoints)
{
    return PriceDecimal::fromPlainText(digitsAndPoints).value_or(PriceDecimal());
}

} // namespace

// Gathers digits and points from the whole text, so "$1,234.50 ea" is read as 1234.50. A minus
// counts only before the first digit or point: "-$5" is -5, while a trailing dash changes nothing.
PriceDecimal PriceTextDecimal(QStringView text)
{
    QString kept;
    bool negative = false;
    for (const QChar c : text) {
        if (isDigitOrPoint(c))
            kept += c;
        else if (c == u'-' && kept.isEmpty())
            negative = true;
    }
    const PriceDecimal value = numberOrZero(kept);
    return negative ? -value : value;
}

double PriceTextValue(QStringView text)
{
    return PriceTextDecimal(text).toDouble();
}

// Unlike PriceTextDecimal, this stops where the first number ends: "12 boxes of 6" gives 12. A
// minus in front is skipped with the other leading characters, so the sign is lost.
PriceDecimal LeadingNumberDecimal(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && !isDigitOrPoint(text[start]))
        ++start;
    // A ',' between thousands (a digit before it, no point yet, exactly three digits after it)
    // belongs to the number: quantities are typed as "1,000" as often as "1000".
    QString kept;
    bool point = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigitOrPoint(c)) {
            point = point || c == u'.';
            kept += c;
            continue;
        }
        // Something already kept means i is at least 1, which makes text[i - 1] a valid index.
        if (c != u',' || point || kept.isEmpty() || !text[i - 1].isDigit())
            break;
        qsizetype digits = 0;
        // Counting up to four is enough to tell exactly three digits from more: "1,000" goes on to
        // 1000, but "1,0000" ends at 1.
        while (i + 1 + digits < text.size() && text[i + 1 + digits].isDigit() && digits < 4)
            ++digits;
        if (digits != 3)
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
    return FormatGroupedNumber(PriceTextDecimal(a) - PriceTextDecimal(b),
                               std::max(CountDecimals(a), CountDecimals(b)));
}

QString AddPriceTexts(QStringView a, QStringView b)
{
    if (a.isEmpty() || b.isEmpty())
        return {};
    return FormatGroupedNumber(PriceTextDecimal(a) + PriceTextDecimal(b),
                               std::max(CountDecimals(a), CountDecimals(b)));
}

// The two texts are read differently: the price from all its digits, the quantity from its leading
// number only, so words and numbers after the quantity do not change the product.
QString MultiplyPriceTexts(QStringView price, QStringView quantity, bool twoDecimals)
{
    if (price.isEmpty() || quantity.isEmpty())
        return {};
    return FormatGroupedNumber(PriceTextDecimal(price) * LeadingNumberDecimal(quantity),
                               twoDecimals ? 2 : CountDecimals(price));
}

QString MarginText(QStringView price, QStringView cost)
{
    if (price.isEmpty() || cost.isEmpty())
        return {};
    const PriceDecimal p = PriceTextDecimal(price);
    if (p.isZero())
        return {};
    // (1 - c / p) x 100 as one quotient, rounded once where the text will show it.
    const PriceDecimal profit = (p - PriceTextDecimal(cost)) * PriceDecimal::fromInteger(100);
    // The quotient is dereferenced unchecked, which relies on the zero test above. Price 10 and
    // cost 6 give (10 - 6) x 100 / 10, shown as "40%".
    const PriceDecimal margin = *profit.dividedBy(p, 0, kPriceTextSignificantDigits);
    return FormatGroupedNumber(margin, 0) + u'%';
}

QString FormatGroupedNumber(const PriceDecimal &value, int decimals)
{
    decimals = std::max(decimals, 0);
    // Rounding comes before the digits are laid out, because a carry can add a place: 999.999 with
    // two decimals becomes 1,000.00.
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
        // Index 0 is the digit at the leading exponent. With coefficient 12345 and leading
        // exponent 3 (1234.5), power -1 gives index 4, the 5. Places outside the coefficient on
        // either side are zeros.
        const int index = leading - power;
        return index >= 0 && index < int(digits.size()) ? QLatin1Char(digits[size_t(index)])
                                                        : QLatin1Char('0');
    };
    // Starting no lower than power 0 gives values below 1 their "0" before the point. A comma
    // follows each power above 0 that 3 divides, as in 1,234,567.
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
