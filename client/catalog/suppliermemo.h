// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

class QPlainTextEdit;

// The memos of the supplier dialogs (rating comment, note, correction).

// Keeps what the user types or pastes into the memo within maxLength characters as the server
// counts them (a line break goes as CR LF, two; LimitTyping); without lineBreaks the Enter keys
// type nothing. Texts the program puts in go with SetTextWhole.
void LimitMemo(QPlainTextEdit *memo, int maxLength, bool lineBreaks);
// The memo's text as the server takes it: line breaks as CR LF, Windows-1252.
QByteArray MemoWireText(const QPlainTextEdit *memo);
// True when the memo holds nothing but blanks.
bool IsMemoBlank(const QPlainTextEdit *memo);
