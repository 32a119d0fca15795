// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

class QPlainTextEdit;

// The memos of the supplier dialogs (rating comment, note, correction).

// Keeps the memo at most maxLength characters however the text arrives (typed or pasted);
// without lineBreaks the Enter keys type nothing.
void LimitMemo(QPlainTextEdit *memo, int maxLength, bool lineBreaks);
// The memo's text as the server takes it: line breaks as CR LF, Windows-1252.
QByteArray MemoWireText(const QPlainTextEdit *memo);
// True when the memo holds nothing but blanks.
bool IsMemoBlank(const QPlainTextEdit *memo);
