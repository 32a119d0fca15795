// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <optional>

// A number as the server and our stored values write it: '.' as the decimal point whatever the
// user's locale, surrounding blanks and an exponent allowed, no grouping ("1,250" is not 1250).
// Nothing for any other text, and for the infinities and NaN that nothing should have written.
std::optional<double> ParseNumberText(const QString &text);
