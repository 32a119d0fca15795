// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <concepts>

// Small character tests, list-view compares and text transforms that prepare user text for
// captions, delimited records, file names and exports. The same texts pass through here both
// as 8-bit wire and file bytes and as window texts, so the text functions exist for QByteArray
// and QString alike, with one implementation for both (explicitly instantiated in the .cpp).
// Characters a transform does not name are copied unchanged and in order.
// The type is deduced from the argument, so pass a concatenation as
// `EscapeAmpersands<QString>(a + b)`.

template<typename Text>
concept HelperText = std::same_as<Text, QString> || std::same_as<Text, QByteArray>;

// True when every character is '0' to '9'; true for an empty text.
template<HelperText Text> bool IsAllDigits(const Text &text);
// The key filter of numeric edit fields: '0' to '9' and backspace.
bool IsDigitKey(QChar key);
// -1, 0 or 1 as the integers of a and b compare (read as `GetTabFieldInt` reads a field); a
// text that is not an integer counts as 0.
int CompareAsIntegers(const QString &a, const QString &b);
// -1, 0 or 1 as the date-times of a and b compare. Dates are "m/d/y" (year of 2 or 4 digits;
// 00-49 is 2000-2049, 50-99 is 1950-1999), optionally followed by a time "h:mm[:ss]" with an
// optional AM/PM. A text that does not read counts as the current date and time, so such rows
// sort as if dated now.
int CompareAsDateTimes(const QString &a, const QString &b);
// The text when it has at most max characters; else its first max characters, cut back to
// just before the last comma among them when there is one.
template<HelperText Text> Text TruncateAtComma(const Text &text, qsizetype max);

// '&' becomes "&&", so a name shows in a caption, label or menu without marking a shortcut.
template<HelperText Text> Text EscapeAmpersands(Text text);
// Every run of '&' becomes one '&' (names read back from captions).
template<HelperText Text> Text UnescapeAmpersands(Text text);
template<HelperText Text> Text RemoveAmpersands(Text text);
// '"' becomes '""' (fields of the CSV export).
template<HelperText Text> Text DoubleQuoteChars(Text text);
// User text placed into a tab-separated request or record.
template<HelperText Text> Text RemoveTabs(Text text);
// User text placed into a '|' list.
template<HelperText Text> Text RemovePipes(Text text);
// Every run of blanks becomes one blank.
template<HelperText Text> Text CollapseSpaces(Text text);
// Line feeds become blanks and carriage returns are deleted, to show server text on one line.
template<HelperText Text> Text LineBreaksToSpaces(Text text);
// Keeps only 'A'-'Z', 'a'-'z' and '0'-'9'.
template<HelperText Text> Text AlphanumericOnly(Text text);
// "0" becomes empty; any other text is unchanged.
template<HelperText Text> Text BlankIfZero(Text text);
// A tab record kept inside another tab record, or carried inside a '|' message.
template<HelperText Text> Text TabsToTildes(Text text);
template<HelperText Text> Text TildesToTabs(Text text);
template<HelperText Text> Text TabsToPipes(Text text);
template<HelperText Text> Text PipesToTabs(Text text);
// Every blank becomes " AND " (a preset keyword search).
template<HelperText Text> Text SpacesToAnd(Text text);
// Keeps only '0'-'9' and '.' (a typed price read as a number).
template<HelperText Text> Text DigitsAndDotsOnly(Text text);
// Appends blanks up to width characters; a longer text is unchanged.
template<HelperText Text> Text PadRight(Text text, qsizetype width);
// "city, state zip", leaving out empty parts together with the separator before them (and a
// separator with nothing before it).
template<HelperText Text>
Text JoinCityStateZip(const Text &city, const Text &state, const Text &zip);
// Empty for "US" (exactly); otherwise two blanks and the country, even an empty one.
template<HelperText Text> Text CountrySuffix(const Text &country);
