// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/pricedecimal.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// An unsigned integer as its decimal digits, most significant first, without leading zeros;
// empty for 0. The coefficients are at most a few dozen digits, so schoolbook arithmetic on
// the digits is plenty and keeps every step plainly decimal.
using Digits = std::string;

constexpr int kSignificant = PriceDecimal::kSignificantDigits;

void stripLeadingZeros(Digits &d)
{
    const auto first = d.find_first_not_of('0');
    if (first == Digits::npos)
        d.clear();
    else
        d.erase(0, first);
}

int compareMagnitude(const Digits &a, const Digits &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The digit runs compared as 0.a and 0.b, so "5" equals "50" and "123" is below "13".
int compareMantissa(const Digits &a, const Digits &b)
{
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = i < a.size() ? a[i] : '0';
        const char y = i < b.size() ? b[i] : '0';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

Digits addMagnitude(const Digits &a, const Digits &b)
{
    Digits out(std::max(a.size(), b.size()) + 1, '0');
    int carry = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const int x = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int s = x + y + carry;
        out[out.size() - 1 - i] = char('0' + s % 10);
        carry = s / 10;
    }
    stripLeadingZeros(out);
    return out;
}

// a - b for a >= b.
Digits subtractMagnitude(const Digits &a, const Digits &b)
{
    Digits out = a;
    int borrow = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const int y = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        int d = out[out.size() - 1 - i] - '0' - y - borrow;
        borrow = d < 0 ? 1 : 0;
        if (d < 0)
            d += 10;
        out[out.size() - 1 - i] = char('0' + d);
    }
    stripLeadingZeros(out);
    return out;
}

Digits multiplyMagnitude(const Digits &a, const Digits &b)
{
    if (a.empty() || b.empty())
        return {};
    std::vector<int> sums(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j)
            sums[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    }
    Digits out(sums.size(), '0');
    int carry = 0;
    for (size_t k = sums.size(); k-- > 0;) {
        const int s = sums[k] + carry;
        out[k] = char('0' + s % 10);
        carry = s / 10;
    }
    stripLeadingZeros(out);
    return out;
}

// floor(numerator / denominator), denominator not 0: long division, one digit at a time.
Digits divideMagnitude(const Digits &numerator, const Digits &denominator)
{
    Digits quotient;
    Digits rest;
    for (const char c : numerator) {
        if (!rest.empty() || c != '0')
            rest.push_back(c);
        char q = '0';
        while (compareMagnitude(rest, denominator) >= 0) {
            rest = subtractMagnitude(rest, denominator);
            ++q;
        }
        quotient.push_back(q);
    }
    stripLeadingZeros(quotient);
    return quotient;
}

void incrementMagnitude(Digits &d)
{
    qsizetype i = qsizetype(d.size()) - 1;
    while (i >= 0 && d[i] == '9')
        d[i--] = '0';
    if (i < 0)
        d.insert(d.begin(), '1');
    else
        ++d[i];
}

// Rounds coefficient x 10^exponent to a multiple of 10^target, halves away from zero: only the
// first dropped digit decides.
void roundAt(Digits &coefficient, qint64 &exponent, qint64 target)
{
    if (coefficient.empty() || exponent >= target)
        return;
    const qint64 drop = target - exponent;
    const qint64 size = qint64(coefficient.size());
    if (drop > size) {
        coefficient.clear();
        exponent = 0;
        return;
    }
    const bool up = coefficient[size_t(size - drop)] >= '5';
    coefficient.resize(size_t(size - drop));
    if (up)
        incrementMagnitude(coefficient);
    exponent = target;
}

// Where rounded() and dividedBy() round a value whose first digit stands at `leading`.
qint64 roundingPlace(qint64 leading, int decimals, int significantDigits)
{
    const int digits = std::clamp(significantDigits, 1, kSignificant);
    return std::max(-qint64(decimals), leading - digits + 1);
}

} // namespace

PriceDecimal::PriceDecimal(bool negative, std::string coefficient, qint64 exponent)
{
    stripLeadingZeros(coefficient);
    if (qint64(coefficient.size()) > kSignificant)
        roundAt(coefficient, exponent, exponent + qint64(coefficient.size()) - kSignificant);
    const auto last = coefficient.find_last_not_of('0');
    if (last == std::string::npos)
        return;
    exponent += qint64(coefficient.size() - 1 - last);
    coefficient.resize(last + 1);

    const qint64 leading = exponent + qint64(coefficient.size()) - 1;
    if (leading < -kExponentLimit)
        return;
    if (leading > kExponentLimit) {
        coefficient.assign(kSignificant, '9');
        exponent = kExponentLimit - kSignificant + 1;
    }
    m_negative = negative;
    m_coefficient = std::move(coefficient);
    m_exponent = int(exponent);
}

PriceDecimal PriceDecimal::fromInteger(qint64 value)
{
    // Through the unsigned magnitude, so the smallest qint64 has one too.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    return PriceDecimal(value < 0, std::to_string(magnitude), 0);
}

std::optional<PriceDecimal> PriceDecimal::fromPlainText(QStringView text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text.front() == u'-';
    if (negative)
        ++i;
    // Digits beyond one more than can be kept only move the point (integer digits) or are
    // passed over (decimals): the first dropped digit is all that rounding needs.
    Digits digits;
    qint64 exponent = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        anyDigit = true;
        if (digits.empty() && c == u'0') {
            if (point)
                --exponent;
            continue;
        }
        if (qsizetype(digits.size()) <= kSignificant) {
            digits.push_back(char(c));
            if (point)
                --exponent;
        } else if (!point) {
            ++exponent;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    return PriceDecimal(negative, std::move(digits), exponent);
}

PriceDecimal PriceDecimal::fromDouble(double value, int significantDigits)
{
    if (!std::isfinite(value) || value == 0)
        return {};
    const int digits = std::clamp(significantDigits, 1, 17);
    // "-d.ddde-05": the digits, then the power of ten of the first one.
    const QByteArray text = QByteArray::number(value, 'e', digits - 1);
    const qsizetype e = text.indexOf('e');
    Digits coefficient;
    for (qsizetype i = 0; i < e; ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            coefficient.push_back(text[i]);
    }
    const qint64 leading = text.mid(e + 1).toLongLong();
    return PriceDecimal(value < 0, std::move(coefficient), leading - (digits - 1));
}

int PriceDecimal::leadingExponent() const
{
    return isZero() ? 0 : m_exponent + int(m_coefficient.size()) - 1;
}

PriceDecimal PriceDecimal::operator-() const
{
    PriceDecimal negated = *this;
    negated.m_negative = !isZero() && !m_negative;
    return negated;
}

PriceDecimal operator+(const PriceDecimal &a, const PriceDecimal &b)
{
    if (a.isZero())
        return b;
    if (b.isZero())
        return a;
    // An addend wholly below the other's last kept digit and its rounding digit cannot change
    // the rounded sum; leaving it out keeps the alignment below a few dozen digits.
    if (b.leadingExponent() < a.leadingExponent() - kSignificant - 1)
        return a;
    if (a.leadingExponent() < b.leadingExponent() - kSignificant - 1)
        return b;

    const int exponent = std::min(a.m_exponent, b.m_exponent);
    const Digits x = a.m_coefficient + Digits(size_t(a.m_exponent - exponent), '0');
    const Digits y = b.m_coefficient + Digits(size_t(b.m_exponent - exponent), '0');
    if (a.m_negative == b.m_negative)
        return PriceDecimal(a.m_negative, addMagnitude(x, y), exponent);
    if (compareMagnitude(x, y) >= 0)
        return PriceDecimal(a.m_negative, subtractMagnitude(x, y), exponent);
    return PriceDecimal(b.m_negative, subtractMagnitude(y, x), exponent);
}

PriceDecimal operator-(const PriceDecimal &a, const PriceDecimal &b)
{
    return a + -b;
}

PriceDecimal operator*(const PriceDecimal &a, const PriceDecimal &b)
{
    return PriceDecimal(a.m_negative != b.m_negative,
                        multiplyMagnitude(a.m_coefficient, b.m_coefficient),
                        qint64(a.m_exponent) + b.m_exponent);
}

PriceDecimal PriceDecimal::rounded(int decimals, int significantDigits) const
{
    if (isZero())
        return *this;
    Digits coefficient = m_coefficient;
    qint64 exponent = m_exponent;
    roundAt(coefficient, exponent, roundingPlace(leadingExponent(), decimals, significantDigits));
    return PriceDecimal(m_negative, std::move(coefficient), exponent);
}

std::optional<PriceDecimal> PriceDecimal::dividedBy(const PriceDecimal &divisor, int decimals,
                                                    int significantDigits) const
{
    if (divisor.isZero())
        return std::nullopt;
    if (isZero())
        return PriceDecimal();

    // The quotient's first digit stands at `leading`; it is rounded at `place`.
    const qint64 leading = qint64(leadingExponent()) - divisor.leadingExponent()
        - (compareMantissa(m_coefficient, divisor.m_coefficient) < 0 ? 1 : 0);
    const qint64 place = roundingPlace(leading, decimals, significantDigits);
    // Below a tenth of the rounding unit: nothing to round up.
    if (place > leading + 1)
        return PriceDecimal();

    // The quotient's digits down to one below the rounding place, which decides the rounding.
    // `place` lies within a few dozen digits of `leading`, so the shift is as short.
    const qint64 shift = qint64(m_exponent) - divisor.m_exponent - place + 1;
    Digits numerator = m_coefficient;
    Digits denominator = divisor.m_coefficient;
    if (shift >= 0)
        numerator.append(size_t(shift), '0');
    else
        denominator.append(size_t(-shift), '0');
    Digits quotient = divideMagnitude(numerator, denominator);
    qint64 exponent = place - 1;
    roundAt(quotient, exponent, place);
    return PriceDecimal(m_negative != divisor.m_negative, std::move(quotient), exponent);
}

std::strong_ordering operator<=>(const PriceDecimal &a, const PriceDecimal &b)
{
    if (a.m_negative != b.m_negative)
        return a.m_negative ? std::strong_ordering::less : std::strong_ordering::greater;
    int magnitude = 0;
    if (a.isZero() || b.isZero())
        magnitude = a.isZero() == b.isZero() ? 0 : (a.isZero() ? -1 : 1);
    else if (a.leadingExponent() != b.leadingExponent())
        magnitude = a.leadingExponent() < b.leadingExponent() ? -1 : 1;
    else
        magnitude = compareMantissa(a.m_coefficient, b.m_coefficient);
    if (a.m_negative)
        magnitude = -magnitude;
    return magnitude <=> 0;
}

double PriceDecimal::toDouble() const
{
    if (isZero())
        return 0;
    // Digits and an exponent, no decimal point: strtod reads that alike in every locale, and
    // rounds to the nearest double, going to infinity or zero beyond the double's range.
    const std::string text
        = (m_negative ? "-" : "") + m_coefficient + 'e' + std::to_string(m_exponent);
    return std::strtod(text.c_str(), nullptr);
}

QString PriceDecimal::toPlainText() const
{
    if (isZero())
        return QStringLiteral("0");
    std::string text = m_coefficient;
    if (m_exponent >= 0) {
        text.append(size_t(m_exponent), '0');
    } else {
        const size_t decimals = size_t(-qint64(m_exponent));
        if (text.size() <= decimals)
            text.insert(0, decimals - text.size() + 1, '0');
        text.insert(text.size() - decimals, 1, '.');
    }
    if (m_negative)
        text.insert(0, 1, '-');
    return QString::fromLatin1(text);
}
