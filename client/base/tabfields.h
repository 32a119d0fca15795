// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Readers and writer of the delimited 8-bit texts of the wire and of our records: fields are
// numbered from 0 and separated by one delimiter, with no quoting. A trailing delimiter is
// normal (the wire ends every field with a tab), so the field after it reads as empty, just
// as a missing field does. Nothing here fails loudly: a missing or unconvertible field gives
// an empty text, 0 or false, and no reader looks past the end of its text, whatever the index.

QByteArray GetDelimitedField(QByteArrayView text, int n, char delimiter);
QByteArray GetTabField(QByteArrayView text, int n);
QByteArray GetTildeField(QByteArrayView text, int n);
QByteArray GetPipeField(QByteArrayView text, int n);
QByteArray GetCommaField(QByteArrayView text, int n);

// Leading blanks, an optional sign and decimal digits, nothing after; 0 when the field is not
// wholly such an integer or leaves the 32-bit range.
int GetTabFieldInt(QByteArrayView text, int n);
// '.' as decimal point, surrounding blanks and an exponent accepted, independent of the
// process locale; 0 for anything else, including "1,25", NaN and infinities.
double GetTabFieldFloat(QByteArrayView text, int n);
// True only when the field reads as the integer 1 ("1", "01", " 1").
bool GetTabFieldFlag(QByteArrayView text, int n);
// The first byte of the field; '\0' when it is empty or missing.
char GetTabFieldChar(QByteArrayView text, int n);

// Replaces field n of a tab text, first growing the text with tabs when it has fewer fields;
// afterwards field n is always followed by a tab. A negative n leaves the text unchanged.
void SetTabField(QByteArray &text, int n, QByteArrayView value);

// Reads the tab-separated tokens of a long multi-record reply in one pass. The caller keeps
// the read offset, starting at 0. Each call returns the bytes from the offset up to the next
// tab (or NUL byte, or the end of the buffer, which acts as the terminator) and moves the
// offset one past that delimiter. The buffer itself is not modified. Once the token ending at
// the end of the buffer has been read the offset stands past the end; every further call
// (and a negative offset) returns an empty token and leaves the offset where it is, so a
// record count larger than the data can never make the reader run past the buffer.
QByteArray NextTabToken(QByteArrayView buffer, qsizetype &offset);
// The next token read as `GetTabFieldInt` reads a field.
int NextTabTokenInt(QByteArrayView buffer, qsizetype &offset);
// True when the next token is the integer 1.
bool NextTabTokenFlag(QByteArrayView buffer, qsizetype &offset);
