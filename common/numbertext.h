// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// A number as the server and our stored values write it: '.' as the decimal point whatever the
// user's locale, surrounding blanks and an exponent allowed, no grouping ("1,250" is not 1250).
// Nothing for any other text, and for the infinities and NaN that nothing should have written.
std::optional<double> ParseNumberText(const QString &text);

// An integer field as the server writes it: leading blanks, an optional sign and decimal digits
// within 32 bits. 0 for anything else (trailing blanks and overflow included), as a field that
// is missing reads.
int ParseIntField(QByteArrayView text);

// The decimals a number text asks for: the characters after its first '.', whatever they are,
// and never fewer than 2 (also when there is no '.').
int CountDecimals(QStringView numberText);
