// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/publisher/tools/presspelling.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;

// "Spelling": one problem of the checked field with the proposals; the answer is the button
// pressed and the "Change to" text. Closing the window is Cancel.
class PresSpellDialog : public QDialog
{
    Q_OBJECT
public:
    PresSpellDialog(const PresSpellQuestion &question, QWidget *parent = nullptr);
    const PresSpellAnswer &answer() const { return m_answer; }
    // Ends the dialog with the action and the "Change to" text.
    void answerWith(PresSpellAnswer::Action action);

private:
    PresSpellAnswer m_answer;
    QLineEdit *m_changeTo;
    QListWidget *m_suggestions;
};

// Shows the dialog over owner and gives its answer.
PresSpellAnswer AskPresSpelling(const PresSpellQuestion &question, QWidget *owner);
