// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/tools/presspelldialog.h"

#include "client/base/win1252validator.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using spelling::SpellingProblemKind;

namespace {

// The widest word the box shows whole, in average characters.
constexpr int kWordShownInChars = 40;

// Misspelt leaves the switch for the caption at the end, which also serves any value not listed.
// Without a default label, compilers can warn when a new kind is not handled.
QString problemCaption(SpellingProblemKind kind)
{
    switch (kind) {
    case SpellingProblemKind::Repeated:
        return QStringLiteral("Repeated word:");
    case SpellingProblemKind::DoubleCapital:
        return QStringLiteral("Capitalization:");
    case SpellingProblemKind::Misspelt:
        break;
    }
    return QStringLiteral("Not in dictionary:");
}

} // namespace

// Lays out the word, the replacement field, the suggestions and the action buttons. Every button
// and a double click on a suggestion end in answerWith(), the one place that records the answer
// and closes the box.
PresSpellDialog::PresSpellDialog(const PresSpellQuestion &question, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PresSpellDialog"));
    setWindowTitle(QStringLiteral("Spelling"));
    m_answer.replacement = question.word;

    auto *grid = new QGridLayout(this);
    auto *word = new QLabel(this);
    word->setObjectName(QStringLiteral("NotFound"));
    // Keeps a word that looks like markup from being rendered as such.
    word->setTextFormat(Qt::PlainText);
    word->setStyleSheet(QStringLiteral("color: red;"));
    // Bold is set before the text is shortened, since the width is measured with the label's font
    // and bold letters can be wider.
    QFont bold = word->font();
    bold.setBold(true);
    word->setFont(bold);
    // A word of thousands of letters (a description without blanks) would widen the box past
    // the screen: it shows shortened in the middle.
    word->setText(
        word->fontMetrics().elidedText(question.word, Qt::ElideMiddle,
                                       kWordShownInChars * word->fontMetrics().averageCharWidth()));
    grid->addWidget(new QLabel(problemCaption(question.kind), this), 0, 0);
    grid->addWidget(word, 0, 1);
    // Starts with the best guess, the first suggestion, or with the word itself so that it can be
    // corrected by hand.
    m_changeTo = new QLineEdit(
        question.suggestions.isEmpty() ? question.word : question.suggestions.first(), this);
    m_changeTo->setObjectName(QStringLiteral("ChangeTo"));
    // The word typed goes into the presentation's texts.
    KeepWin1252(m_changeTo);
    grid->addWidget(new QLabel(QStringLiteral("Change to:"), this), 1, 0);
    grid->addWidget(m_changeTo, 1, 1);
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("Suggestions"));
    for (const QString &suggestion : question.suggestions) {
        if (!suggestion.isEmpty())
            m_suggestions->addItem(suggestion);
    }
    if (m_suggestions->count() > 0)
        m_suggestions->setCurrentRow(0);
    grid->addWidget(new QLabel(QStringLiteral("Suggestions:"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(m_suggestions, 2, 1);
    // Connected after the first row is selected, so the field keeps its starting text until the
    // user moves to another row; from then on each move replaces what was typed.
    connect(m_suggestions, &QListWidget::currentTextChanged, m_changeTo, &QLineEdit::setText);
    // Answers with whatever the field holds, just as the Change button does.
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this,
            [this] { answerWith(PresSpellAnswer::Change); });

    auto *buttons = new QVBoxLayout;
    const auto addButton = [&](const char *name, const QString &text,
                               PresSpellAnswer::Action action) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        // In a dialog, buttons are automatic defaults, and the one with the focus would take
        // Enter. Switching that off leaves Enter to Change, the one button made default below.
        button->setAutoDefault(false);
        // The action is captured by value, as it is a parameter that is gone by the time of the
        // click.
        connect(button, &QPushButton::clicked, this, [this, action] { answerWith(action); });
        buttons->addWidget(button);
        return button;
    };
    addButton("Ignore", QStringLiteral("&Ignore"), PresSpellAnswer::Ignore);
    addButton("IgnoreAll", QStringLiteral("I&gnore All"), PresSpellAnswer::IgnoreAll);
    addButton("Change", QStringLiteral("&Change"), PresSpellAnswer::Change)->setDefault(true);
    addButton("ChangeAll", QStringLiteral("Change A&ll"), PresSpellAnswer::ChangeAll);
    QPushButton *add = addButton("Add", QStringLiteral("&Add"), PresSpellAnswer::Add);
    // Only a word the dictionary lacks can be added.
    add->setEnabled(question.kind == SpellingProblemKind::Misspelt);
    buttons->addStretch();
    addButton("Cancel", QStringLiteral("Cancel"), PresSpellAnswer::Cancel);
    // Column 2, spanning the three rows of word, field and list.
    grid->addLayout(buttons, 0, 2, 3, 1);
}

// Fills the answer before closing, so it is complete when exec() returns. The field's text is
// recorded whatever the action, so it is the action that tells what was decided.
void PresSpellDialog::answerWith(PresSpellAnswer::Action action)
{
    m_answer.action = action;
    m_answer.replacement = m_changeTo->text();
    // Gives Cancel the same result as Escape or the title bar, so AskPresSpelling() treats all
    // three alike.
    if (action == PresSpellAnswer::Cancel)
        reject();
    else
        accept();
}

// Blocks until the box is closed. The answer is returned by value because the dialog ends with
// this function; after a cancel a fresh answer is returned, and the text in the field is dropped.
PresSpellAnswer AskPresSpelling(const PresSpellQuestion &question, QWidget *owner)
{
    PresSpellDialog dialog(question, owner);
    dialog.exec();
    // A window closed by its title bar or Escape leaves the answer Cancel.
    return dialog.result() == QDialog::Accepted ? dialog.answer() : PresSpellAnswer {};
}
