// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The letters of a price code and their factors. A price code gives one letter per quantity
// column ("2A3B"); the letter's factor turns the column's list price into the distributor's net
// price. Here rather than beside the price texts of the client so that the widget-free
// presentation document can read codes too.

// The code with every digit-prefixed letter repeated ("3C" is "CCC"), then padded with its last
// letter to six letters. Characters other than digits and 'A'-'Z' are skipped; empty when the
// code holds no capital letter.
QByteArray ExpandPriceCode(QByteArrayView code);
// Letter column (1 to 6) of the expanded code; '\0' when there is none.
char GetPriceCodeLetter(QByteArrayView code, int column);
// Net price = list price x factor: 'A'-'K' and 'P'-'Z' from 0.50 up by 0.05, 'M' 0.333333,
// 'O' 0.45, anything else 1.
double PriceCodeFactor(char letter);
