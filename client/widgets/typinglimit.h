// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QtGlobal>

class QLineEdit;
class QPlainTextEdit;
class QString;

// Length limits of edits and memos that bound what the user types, pastes or drops, never what
// the program puts in: QLineEdit::setMaxLength alone also cuts a text set by code, so a dialog
// that loads a longer stored value and is closed with OK would save it cut. A text longer than
// the limit stays whole and the user may shorten it, but not lengthen it.
//
// A memo counts its length as its text travels and is stored: each line break as two
// characters (CR LF), so a full memo never holds more than the server or file takes.
//
//     LimitTyping(PersIDPath, 80);
//     SetTextWhole(PersIDPath, Settings.PersonalIDPath); // 86 characters stay 86
//     LimitTyping(Msg, 1500); // "a\nb" counts 4

void LimitTyping(QLineEdit *edit, int limit);
void LimitTyping(QPlainTextEdit *memo, int limit);

// Sets a limited edit's or memo's text without cutting it (setText and setPlainText on a limited
// QLineEdit would cut; on a memo they would too).
void SetTextWhole(QLineEdit *edit, const QString &text);
void SetTextWhole(QPlainTextEdit *memo, const QString &text);

// What is typed into the edit comes out in upper case, whatever the keyboard gives (price-code
// letters).
void TypeUpperCase(QLineEdit *edit);

// A memo text's length as its limit counts it: each line break twice.
qsizetype MemoLength(const QString &text);
