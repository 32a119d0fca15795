// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/numbertext.h"
#include "common/pricecodeletters.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Price codes, net and adjusted prices, and the texts that show them.
//
// The letters of a price code and their factors are in common/pricecodeletters.h. The global
// price adjustment of the Options dialog (Settings.CatPriceType, CatPercent, NetPriceType,
// NetPercent) marks list and net prices up or down wherever they are shown, printed or exported.
//
// Numbers are written by our own rules, never by the process locale: '.' as decimal point and
// ',' between thousands.

// CountDecimals of the number written in its shortest form with at most 15 significant
// digits. Written without an exponent, so a tiny or huge price counts its real decimals.
int FloatDecimals(double number);
// Halves away from zero.
double RoundToDecimals(double x, int decimals);

// The adjusted price of a kind: 'P' list, 'N' net, 'R' profit (adjusted list minus adjusted
// net); 0 for any other kind. Without apply, for subtype 7 accounts and for a zero price the
// price comes back unchanged and unrounded; otherwise rounded to the list price's decimals.
double AdjustPrice(double list, double net, char kind, bool apply);
// Empty for 0 (and for a number that is not finite); otherwise at most 10 significant digits,
// thousands grouped, and FloatDecimals decimals ("1,234.50").
QString FormatPriceNumber(double number);
// The net price taken from the price-code letter, rounded to the list price's decimals.
QString FormatPriceFromCode(double list, char kind, char letter, bool apply);
QString FormatAdjustedPrice(double list, double net, char kind, bool apply);

bool HasGlobalPriceAdjust();

// A typed price made into two decimals ("5." and "5.5" gain zeros, "5.555" is cut, not
// rounded, to "5.55").
QString FormatPriceEntry(QString text);
