// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

class QPlainTextEdit;
class QTextEdit;

// The text a memo holds, as it is sent and stored: each character as it was set, typed or
// pasted, each line break as '\n'. Read a memo that is saved with this, not toPlainText(),
// which gives a no-break space (a character Windows-1252 carries) as a blank: a stored
// "one\u00a0two" would be saved changed though the user never touched the memo.
//
//     record.setMemo(MemoText(Memo).replace(u'\n', QStringLiteral("\r\n")));
QString MemoText(const QPlainTextEdit *memo);
QString MemoText(const QTextEdit *memo);
