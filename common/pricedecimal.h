// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>
#include <string>

// An exact decimal number for the price grid, so that what the user typed is what is computed:
// 1.005 is 1.005, not the nearest double (1.00499999...), and rounds to 1.01.
//
// The value is sign x coefficient x 10^exponent, the coefficient a run of decimal digits.
// Every result keeps at most kSignificantDigits (34, as many as a decimal128) significant digits
// exactly; a result with more is rounded there, halves away from zero. Sums, differences and
// products of prices, costs and quantities never come near that, so for them the arithmetic is
// exact; a 200-digit text reads as its first 34 digits, rounded, at the right magnitude.
// Magnitudes are kept between 10^-kExponentLimit and 10^kExponentLimit: a value below reads
// as 0, one above is held at the largest value of its sign (neither can come from a price).
//
// Every rounding is half away from zero and happens once, at the coarser of two places: a
// number of decimals and a number of significant digits (rounded(), dividedBy()).
class PriceDecimal
{
public:
    static constexpr int kSignificantDigits = 34;
    static constexpr int kExponentLimit = 100000;

    PriceDecimal() = default;

    static PriceDecimal fromInteger(qint64 value);
    // A plain number: an optional '-', digits with at most one '.', at least one digit ("5.",
    // ".5"). Nothing for anything else, blanks, grouping and exponents included.
    static std::optional<PriceDecimal> fromPlainText(QStringView text);
    // The double as written with that many significant digits (15 gives back the decimal a
    // double was typed as: 0.6, not 0.59999999999999998). 0 for infinities and NaN.
    static PriceDecimal fromDouble(double value, int significantDigits = 15);

    bool isZero() const { return m_coefficient.empty(); }
    bool isNegative() const { return m_negative; }
    // The significant digits, without leading or trailing zeros; empty for 0.
    const std::string &coefficient() const { return m_coefficient; }
    // The power of ten of the coefficient's last digit.
    int exponent() const { return m_exponent; }
    // The power of ten of the first significant digit (2 for 123.4, -2 for 0.05); 0 for 0.
    int leadingExponent() const;

    PriceDecimal operator-() const;
    friend PriceDecimal operator+(const PriceDecimal &a, const PriceDecimal &b);
    friend PriceDecimal operator-(const PriceDecimal &a, const PriceDecimal &b);
    friend PriceDecimal operator*(const PriceDecimal &a, const PriceDecimal &b);

    // Rounded at the coarser of `decimals` decimals and `significantDigits` significant digits
    // (1 to kSignificantDigits). Negative decimals round to tens, hundreds...
    PriceDecimal rounded(int decimals, int significantDigits = kSignificantDigits) const;
    // This / divisor, rounded once as rounded() would round the exact quotient. Nothing for a
    // zero divisor.
    std::optional<PriceDecimal> dividedBy(const PriceDecimal &divisor, int decimals,
                                          int significantDigits = kSignificantDigits) const;

    friend bool operator==(const PriceDecimal &a, const PriceDecimal &b) = default;
    friend std::strong_ordering operator<=>(const PriceDecimal &a, const PriceDecimal &b);

    // The nearest double; an infinity beyond its range.
    double toDouble() const;
    // Shortest plain form with '.' ("-1234.5", "0.001", "0"); for logs and test messages.
    QString toPlainText() const;

private:
    PriceDecimal(bool negative, std::string coefficient, qint64 exponent);

    bool m_negative = false;
    std::string m_coefficient;
    int m_exponent = 0;
};
