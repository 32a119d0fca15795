// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>

class QAbstractItemView;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

// The one rule of every field whose text goes to the server or into one of our Windows-1252
// files: it holds only characters the codec carries, so what is stored is what the field
// showed (the codec would write any other character as '?'). Typed, pasted, dropped or put in
// by an input method, a character that cannot be carried is left out where it arrives and the
// rest is kept; the field tells why in a notice beside it (no box, which typing would raise
// once a key; the notice takes no clicks and stays on the screen). Characters Windows-1252
// carries ("€ ½ “quoted” Zoë") pass unchanged; an object's stand-in (U+FFFC, what a picture
// pasted with text leaves) is no such character.
//
// A line edit's rule is its validator; a validator the edit held before (a number, upper case)
// still judges what is left. Memos have none: their document's changes are watched instead, and
// what is taken out joins the edit it came with, so one undo takes back both.
//
//     KeepWin1252(SubjectFld);
//     KeepWin1252(NotesMemo);
//     KeepWin1252Texts(this); // every text field of a form whose texts all go out
class Win1252Validator : public QValidator
{
    Q_OBJECT
public:
    // inner: the edit's rule before this one, judged after it; may be null.
    explicit Win1252Validator(QLineEdit *edit, const QValidator *inner = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    // Takes out of text the characters the codec cannot carry, moving pos back over those
    // before it; gives what was taken out, in order.
    static QString takeUncarried(QString &text, int *pos = nullptr);

private:
    QPointer<const QValidator> m_inner;
};

void KeepWin1252(QLineEdit *edit);
void KeepWin1252(QPlainTextEdit *memo);
void KeepWin1252(QTextEdit *memo);
// Every line edit (but those of spin boxes) and memo within form; only for a form all of whose
// text fields go to the server or into a Windows-1252 file (never a local path). Fields that
// hold the rule already are left as they are.
void KeepWin1252Texts(QWidget *form);

// Texts edited in place in the view's cells (names renamed in a list) keep the rule too,
// whichever delegate the view has (now or later) opens the editors.
void KeepWin1252Editing(QAbstractItemView *view);

// What the notice says when characters (as taken out) were left out.
QString UncarriedNotice(const QString &characters);
// The notice shown at field: its text while it shows, else empty. The notice goes after a
// while, or when the field loses the focus or hides.
QString ShownUncarriedNotice(const QWidget *field);
// Shows text in the same notice below field, for another rule a field keeps where it was
// typed (a price that is no price).
void ShowFieldNotice(QWidget *field, const QString &text);
