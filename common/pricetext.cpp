// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/pricetext.h"

#include "common/numbertext.h"

#include <algorithm>
#include <functional>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool digitAt(QStringView text, qsizetype at)
{
    return at >= 0 && at < text.size() && isDigit(text[at]);
}

// What may stand between thousands: a ',' or a blank, also the no-break and thin spaces that
// number formats write ("1,250.00", "1 250.00").
bool isGroupSeparator(QChar c)
{
    return c == u',' || c == u' ' || c == QChar(0x00A0) || c == QChar(0x2009) || c == QChar(0x202F);
}

// A number starts with a digit, or with a point before one (".75").
bool numberStartsAt(QStringView text, qsizetype at)
{
    return digitAt(text, at) || (at < text.size() && text[at] == u'.' && digitAt(text, at + 1));
}

// One number as written from `start`: digits, grouped in threes (the first group of one to
// three digits, one separator throughout) or not at all, then one point and its decimals.
// "1,250.50", "1 000", "2500", ".75", "12."; it ends where the text stops being that, so in
// "12,50" it is "12" and in "1.2.3" it is "1.2".
struct WrittenNumber
{
    QString plain; // its digits and point, for PriceDecimal::fromPlainText
    qsizetype end = 0;
    int decimals = 0;
};

WrittenNumber readNumber(QStringView text, qsizetype start)
{
    WrittenNumber n;
    qsizetype i = start;
    while (digitAt(text, i))
        n.plain += text[i++];
    if (i - start >= 1 && i - start <= 3) {
        QChar separator;
        while (i < text.size() && isGroupSeparator(text[i])
               && (separator.isNull() || text[i] == separator) && digitAt(text, i + 1)
               && digitAt(text, i + 2) && digitAt(text, i + 3) && !digitAt(text, i + 4)) {
            separator = text[i];
            n.plain += text.mid(i + 1, 3);
            i += 4;
        }
    }
    if (i < text.size() && text[i] == u'.') {
        n.plain += u'.';
        const qsizetype first = ++i;
        while (digitAt(text, i))
            n.plain += text[i++];
        n.decimals = int(i - first);
    }
    n.end = i;
    return n;
}

bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// A price text as it shows: its number and the decimals it is written with.
struct ShownPrice
{
    PriceDecimal value;
    int decimals = 2;
};

// The one number a price text shows. Before it: blanks, a currency mark (currency signs and
// letters: "$", "US$", "EUR") and one '-' that stands first or right before the digits; after
// it: words ("12.50 ea", "5%"). Nothing when it shows no number or more than one: a second
// number ("10-12", "2 for 25.00", "12 50", "3 1/2"), an exponent ("1e3"), a second point
// ("1.2.3"), a ',' that parts no thousands ("12,50"), a trailing sign ("12-") or anything else
// before it ("(12.00)"). A text of blanks is 0: nothing has been typed.
std::optional<ShownPrice> readPrice(QStringView text)
{
    qsizetype i = 0;
    qsizetype minus = -1;
    for (; i < text.size() && !numberStartsAt(text, i); ++i) {
        const QChar c = text[i];
        if (c == u'-' && minus < 0)
            minus = i;
        else if (!c.isSpace() && !c.isLetter() && c.category() != QChar::Symbol_Currency)
            return std::nullopt;
    }
    if (i == text.size()) {
        if (minus < 0 && isBlank(text))
            return ShownPrice();
        return std::nullopt;
    }
    // "-$3.00", "$-3.00" and "- 4", but not the '-' of "Net-price 12".
    if (minus >= 0 && !isBlank(text.left(minus)) && !isBlank(text.mid(minus + 1, i - minus - 1)))
        return std::nullopt;

    const WrittenNumber n = readNumber(text, i);
    const QStringView rest = text.mid(n.end);
    qsizetype word = 0;
    while (word < rest.size() && rest[word].isSpace())
        ++word;
    if (word < rest.size()
        && (rest[word] == u'-' || rest[word] == u'+' || rest[word] == u'.' || rest[word] == u','))
        return std::nullopt;
    if (std::any_of(rest.begin(), rest.end(), isDigit))
        return std::nullopt;
    const std::optional<PriceDecimal> value = PriceDecimal::fromPlainText(n.plain);
    if (!value)
        return std::nullopt;
    return ShownPrice { minus >= 0 ? -*value : *value, std::max(2, n.decimals) };
}

int shownDecimals(const ShownPrice &a, const ShownPrice &b)
{
    return std::max(a.decimals, b.decimals);
}

} // namespace

std::optional<PriceDecimal> PriceTextDecimal(QStringView text)
{
    if (const std::optional<ShownPrice> price = readPrice(text))
        return price->value;
    return std::nullopt;
}

int PriceTextDecimals(QStringView text)
{
    if (const std::optional<ShownPrice> price = readPrice(text))
        return price->decimals;
    return CountDecimals(text);
}

std::optional<double> PriceTextValue(QStringView text)
{
    if (const std::optional<PriceDecimal> value = PriceTextDecimal(text))
        return value->toDouble();
    return std::nullopt;
}

std::optional<PriceDecimal> QuantityTextDecimal(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && !numberStartsAt(text, i))
        ++i;
    if (i == text.size())
        return std::nullopt;
    qsizetype before = i;
    while (before > 0 && text[before - 1].isSpace())
        --before;
    if (before > 0 && text[before - 1] == u'-')
        return std::nullopt; // a quantity below 0 is none
    const WrittenNumber n = readNumber(text, i);
    // What goes on from the number makes it another one: a second point ("1.2.3"), a ','
    // that parts no thousands ("1,00", "12,50") or an exponent ("1e3"). A number after a
    // blank, a '-' or a '+' is the rest of a range ("100-249", "250+", "250, 500").
    const qsizetype e = n.end;
    if (e < text.size()) {
        const QChar c = text[e];
        if ((c == u'.' || c == u',') && digitAt(text, e + 1))
            return std::nullopt;
        if ((c == u'e' || c == u'E')
            && (digitAt(text, e + 1)
                || (e + 1 < text.size() && (text[e + 1] == u'+' || text[e + 1] == u'-')
                    && digitAt(text, e + 2))))
            return std::nullopt;
    }
    return PriceDecimal::fromPlainText(n.plain);
}

PriceDecimal LeadingNumberDecimal(QStringView text)
{
    return QuantityTextDecimal(text).value_or(PriceDecimal());
}

double LeadingNumber(QStringView text)
{
    return LeadingNumberDecimal(text).toDouble();
}

namespace {

// op(a, b) written with the decimals of both; empty when either is empty or no price.
template <typename Op>
QString combinePriceTexts(QStringView a, QStringView b, Op op)
{
    if (a.isEmpty() || b.isEmpty())
        return {};
    const std::optional<ShownPrice> x = readPrice(a);
    const std::optional<ShownPrice> y = readPrice(b);
    if (!x || !y)
        return {};
    return FormatGroupedNumber(op(x->value, y->value), shownDecimals(*x, *y));
}

} // namespace

QString SubtractPriceTexts(QStringView a, QStringView b)
{
    return combinePriceTexts(a, b, std::minus<>());
}

QString AddPriceTexts(QStringView a, QStringView b)
{
    return combinePriceTexts(a, b, std::plus<>());
}

QString MultiplyPriceTexts(QStringView price, QStringView quantity, bool twoDecimals)
{
    if (price.isEmpty() || quantity.isEmpty())
        return {};
    const std::optional<ShownPrice> p = readPrice(price);
    const std::optional<PriceDecimal> n = QuantityTextDecimal(quantity);
    if (!p || !n)
        return {};
    return FormatGroupedNumber(p->value * *n, twoDecimals ? 2 : p->decimals);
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
