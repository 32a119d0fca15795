// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/pricedecimal.h"

#include <QString>
#include <QStringView>

#include <optional>

// The arithmetic of the price grid and the pages. Prices, costs, quantities and charges live
// in the item as the texts the user typed ("12.50", "1,234.50", "$3.00"); these functions
// read numbers out of such texts and write results back as texts, keeping the larger number
// of decimals of their operands (CountDecimals). A text that holds no number counts as 0; a
// text with a ',' that does not stand between thousands ("12,50", "1,2,3") is no price at all
// (what it shows is not what it would be read as), and every result it takes part in is
// empty.
//
// The numbers are exact decimals (PriceDecimal), not doubles, so "1.005" x 1 at two decimals
// is "1.01". Texts use ',' between thousands and '.' as the decimal point whatever the user's
// locale: the readers accept only '.', so the writers must write it too.

// The significant digits a written number shows at most.
inline constexpr int kPriceTextSignificantDigits = 10;

// The digits and points of the text, in order, as one number ("$1,234.50" is 1234.5); a '-'
// before the first digit or point makes it negative ("-2.00", "-$3.00" and "$-3.00"), a '-'
// after one is dropped with the other characters. 0 when the digits and points make no
// number ("1.2.3", "", "-"). Nothing when a ',' does not stand between thousands (a digit
// before it, exactly three digits after it, no point before it): "12,50", "1,2,3", "1.5,000".
std::optional<PriceDecimal> PriceTextDecimal(QStringView text);
// The nearest double; an infinity for a text of more than 308 digits.
std::optional<double> PriceTextValue(QStringView text);
// The first run of digits and points ("qty 250" and "250 pcs" are 250), with ',' between
// thousands by the rule PriceTextDecimal reads them by ("1,000" is 1000; "1,00" and "250, 500"
// stop at the ','), but never negative: it reads quantities.
PriceDecimal LeadingNumberDecimal(QStringView text);
double LeadingNumber(QStringView text);

// a - b and a + b, with the larger CountDecimals of the two; empty when either text is empty
// (a text of blanks is not empty and counts as 0) or no price.
QString SubtractPriceTexts(QStringView a, QStringView b);
QString AddPriceTexts(QStringView a, QStringView b);
// price x LeadingNumber(quantity), with 2 decimals or else those of the price; empty when
// either text is empty or the price is no price.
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
