// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>
#include <QStringList>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class TfrmPrdSrch;

// The pick list of the product search form: the window of the server's words beside the
// field that has the focus (KeyBoxPanel, KeyList, the move and operator buttons), filled,
// moved and taken from, the typed words checked and the user's word lists edited. It works on
// the form's controls and state members (CurrentKind, CategoryNumber, TrackChanges...), which
// the form's own handlers share; the form's operations of the same names call it.
class PrdSrchPickList
{
public:
    explicit PrdSrchPickList(TfrmPrdSrch &form)
        : m_form(form)
    { }

    // Connects the list, the operator and move buttons and the move timer; after the
    // controls exist.
    void connectButtons();

    bool FillPickList(int kind, const QString &prefix);
    void TakePickListWord(bool fromList);
    bool InsertAtCaret(const QString &text, bool replaceTerm, bool fromList);
    bool IsKnownPickWord(int kind, const QString &word);
    bool ScrollPickList(int step);
    void LoadPersonalIdPickList();
    bool ChangePickWord(char letter, int categoryNumber, const QString &oldWord,
                        const QString &newWord);
    bool ValidatePickWord(int kind, QLineEdit *edit, const QString &name);
    void ChangeTimerTimer();
    void MoveTimerTimer();
    // The mouse went down on a move button (1 page up to 4 page down).
    void moveButtonPressed(int direction);
    // F5: renames or deletes the selected word, for the accounts allowed to.
    void editPickWord();
    // A key in the list (and Up and Down sent on from a word-list field); true when used.
    bool keyListKeyDown(QKeyEvent *key);

    QStringList pickWords() const;
    QString selectedPickWord() const;
    // The box of an expression kind (keywords, themes, colours); null for other kinds.
    QPlainTextEdit *expressionBox(int kind) const;
    QString termAtCaret(QPlainTextEdit *box) const;

private:
    void setPickWords(const QStringList &words);
    void selectWildcardWords();

    TfrmPrdSrch &m_form;
};
