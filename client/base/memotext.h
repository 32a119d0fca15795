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

// A stored memo shown for editing and saved back. The memo shows every line break as one, so
// its text would come back with CR LF where the store held a lone LF or CR: a memo the user
// left alone is given back as it was stored, byte for byte; an edited one with CR LF breaks.
class StoredMemo
{
public:
    void show(QPlainTextEdit *memo, const QString &stored);
    QString text(const QPlainTextEdit *memo) const;

private:
    QString m_stored;
    QString m_shown; // MemoText of the memo as show() left it
};
