// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/pricedecimal.h"

#include <QString>
#include <QStringView>

#include <optional>

// The arithmetic of the price grid and the pages. Prices, costs, quantities and charges live
// in the item as the texts the user typed ("12.50", "1,234.50", "$3.00", "12.50 ea"); these
// functions read numbers out of such texts and write results back as texts, keeping the larger
// number of decimals of their operands. A number is computed only as the text shows it: a
// text that shows no number, or more than one, is no price ("10-12", "1e3", "1.2.3", "12,50"),
// and every result it would take part in is empty.
//
// The numbers are exact decimals (PriceDecimal), not doubles, so "1.005" x 1 at two decimals
// is "1.01". Texts use ',' (or a blank) between thousands and '.' as the decimal point whatever
// the user's locale: the readers accept only '.', so the writers must write it too.

// The significant digits a written number shows at most.
inline constexpr int kPriceTextSignificantDigits = 10;

// The one number a price text shows: an optional currency mark ("$", "US$", "EUR"), an
// optional '-' (first, or right before the digits: "-$3.00", "$-3.00"), digits grouped in
// threes by ',' or by a blank (also a no-break or thin space) or not grouped, one point with
// its decimals, then words ("12.50 ea", "5%"). A text of blanks is 0. Nothing for a text that
// shows no number ("call", "-") or not one: a second number ("10-12", "2 for 25.00", "12 50",
// "3 1/2"), an exponent ("1e3"), a trailing sign ("12-"), a second point ("1.2.3"), a ',' that
// parts no thousands ("12,50", "1,2500") or anything else before it ("(12.00)").
std::optional<PriceDecimal> PriceTextDecimal(QStringView text);
// The decimals the number of a price text is written with, at least 2 ("12.125 ea" has 3);
// CountDecimals for a text that is no price.
int PriceTextDecimals(QStringView text);
// The nearest double; an infinity for a text of more than 308 digits.
std::optional<double> PriceTextValue(QStringView text);
// A quantity: the first number of the text with its thousands groups as a price reads them
// ("qty 250", "1,000 pcs" and "1 000" are 250, 1000 and 1000), whatever else follows it (a
// range keeps its first number: "100-249" is 100, "250+" is 250).
// Nothing when there is no number, or the number goes on as another (a second point "1.2.3",
// a ',' that parts no thousands "1,00", an exponent "1e3"), or stands after a '-' ("-5").
std::optional<PriceDecimal> QuantityTextDecimal(QStringView text);
// QuantityTextDecimal, 0 for no number.
PriceDecimal LeadingNumberDecimal(QStringView text);
double LeadingNumber(QStringView text);

// a - b and a + b, with the larger PriceTextDecimals of the two; empty when either text is
// empty (a text of blanks is not empty and counts as 0) or no price.
QString SubtractPriceTexts(QStringView a, QStringView b);
QString AddPriceTexts(QStringView a, QStringView b);
// price x the quantity's number, with 2 decimals or else those of the price; empty when
// either text is empty, the price is no price or the quantity holds no number.
QString MultiplyPriceTexts(QStringView price, QStringView quantity, bool twoDecimals);
// The profit margin (1 - cost / price) x 100 in whole percent, "25%"; empty when either text
// is empty or no price, or the price is 0.
QString MarginText(QStringView price, QStringView cost);

// The value with ',' between thousands and exactly `decimals` decimals (none when 0 or less),
// rounded once, halves away from zero, to those decimals or to kPriceTextSignificantDigits
// significant digits where that is coarser ("123,456,789.10" for 123456789.123 at 2
// decimals). A value that rounds to 0 has no minus. With more than 10 digits before the point
// it is written as its significant digits with the point after the first and the power of
// ten, without trailing zeros or grouping: 12345678901 is "1.23456789E+10".
QString FormatGroupedNumber(const PriceDecimal &value, int decimals);
