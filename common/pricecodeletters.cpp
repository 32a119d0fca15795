// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/pricecodeletters.h"

namespace {

// Expands a price code into column letters and maps a letter to its factor; nothing is cached, so
// each GetPriceCodeLetter call expands the code again.
constexpr int kPriceColumns = 6;

} // namespace

QByteArray ExpandPriceCode(QByteArrayView code)
{
    QByteArray letters;
    int repeat = 1;
    for (const char c : code) {
        if (c >= '0' && c <= '9') {
            // A later digit replaces an earlier one: "12A" gives "AA", and "0A" adds nothing.
            repeat = c - '0';
        } else if (c >= 'A' && c <= 'Z') {
            letters.append(repeat, c);
            repeat = 1;
        }
    }
    // "2A3B" is "AABBB" here and becomes "AABBBB".
    if (!letters.isEmpty() && letters.size() < kPriceColumns)
        letters.append(kPriceColumns - letters.size(), letters.back());
    return letters;
}

char GetPriceCodeLetter(QByteArrayView code, int column)
{
    const QByteArray letters = ExpandPriceCode(code);
    if (column < 1 || column > letters.size())
        return '\0';
    return letters.at(column - 1);
}

double PriceCodeFactor(char letter)
{
    if (letter >= 'A' && letter <= 'K')
        return 0.50 + 0.05 * (letter - 'A');
    // The scale restarts at 'P', so 'Z' reaches 1.00 as 'K' does.
    if (letter >= 'P' && letter <= 'Z')
        return 0.50 + 0.05 * (letter - 'P');
    if (letter == 'M')
        return 0.333333;
    if (letter == 'O')
        return 0.45;
    return 1.0;
}
