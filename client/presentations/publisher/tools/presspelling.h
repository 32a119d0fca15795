// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/spelling/spellchecker.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTextDocument;
class QWidget;

// The spelling the publisher uses: the problems of a text under the user's options, the
// suggestions for a word, and the words the user accepts. The window holds one, or none when
// no dictionary could be loaded (then there is no spell check and no underlining).
class PresSpeller
{
public:
    virtual ~PresSpeller() = default;
    // The problems of a text under the options, in the text's order.
    virtual QList<spelling::SpellingProblem> problems(const QString &text) const = 0;
    virtual QStringList suggestions(const QString &word) const = 0;
    // Accepted for the rest of the session.
    virtual void ignoreAll(const QString &word) = 0;
    // Kept in the user's word list (and accepted for the session even when it cannot be kept).
    virtual void addWord(const QString &word) = 0;
    virtual const spelling::SpellingOptions &options() const = 0;
    virtual void setOptions(const spelling::SpellingOptions &options) = 0;
};

// A speller and the one message its loading leaves for the user (an unreadable word list);
// no speller when the dictionary is missing.
struct PresSpellerLoad
{
    std::unique_ptr<PresSpeller> speller;
    QString message;
};

// The main dictionary (a path without ".aff"/".dic") and the user's word list.
QString PresDictionaryPath();
QString PresUserWordListPath();
PresSpellerLoad CreatePresSpeller(const QString &dictionaryPath, const QString &userWordList);

// The suggestions a field can take: the document keeps Windows-1252 text, so a suggestion
// with a character outside it would be stored as '?'.
QStringList PresSpellSuggestions(const PresSpeller &speller, const QString &word);

// One problem put to the user, and the user's answer.
struct PresSpellQuestion
{
    QString word;
    spelling::SpellingProblemKind kind = spelling::SpellingProblemKind::Misspelt;
    QStringList suggestions;
};
struct PresSpellAnswer
{
    enum Action { Ignore, IgnoreAll, Change, ChangeAll, Add, Cancel };
    Action action = Cancel;
    QString replacement;
};
using PresSpellAsk = std::function<PresSpellAnswer(const PresSpellQuestion &)>;

// A text field of the publisher as the check sees it: a line edit, a plain or a rich text edit.
// Replacing goes through the edit as typing would, so the page writes its model.
class PresSpellField
{
public:
    explicit PresSpellField(QWidget *edit);
    QString text() const;
    void select(int start, int length);
    void replace(int start, int length, const QString &with);
    int caret() const;
    void setCaret(int position);
    // The text document of a plain or rich text edit; null for a line edit.
    QTextDocument *document() const;

private:
    QWidget *m_edit;
};

// Checks the whole text of a field, asking about each problem; "Change All" pairs are kept in
// changeAll for the rest of the session. False when the user cancelled.
bool CheckFieldSpelling(PresSpellField &field, PresSpeller &speller,
                        QHash<QString, QString> &changeAll, const PresSpellAsk &ask);
