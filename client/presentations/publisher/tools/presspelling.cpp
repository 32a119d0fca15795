// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/tools/presspelling.h"

#include "client/base/folders.h"
#include "common/win1252codec.h"
#include "platform/settingsstore.h"
#include "platform/spelling/hunspelldictionary.h"
#include "platform/spelling/spellingsettings.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

using namespace Qt::StringLiterals;
using spelling::SpellingProblem;
using spelling::SpellingProblemKind;

QString PresDictionaryPath()
{
    return QStringLiteral("/usr/share/hunspell/en_US");
}

QString PresUserWordListPath()
{
    return GetAppDataDir() + QStringLiteral("Spelling/userwords.txt");
}

namespace {

class CheckerSpeller : public PresSpeller
{
public:
    CheckerSpeller(std::shared_ptr<const spelling::SpellDictionary> dictionary,
                   const spelling::SpellingOptions &options, spelling::UserWordList words)
        : m_checker(std::move(dictionary), options)
    {
        m_checker.setUserWords(std::move(words));
    }
    QList<SpellingProblem> problems(const QString &text) const override
    {
        return m_checker.problems(text);
    }
    QStringList suggestions(const QString &word) const override
    {
        return m_checker.suggestions(word);
    }
    void ignoreAll(const QString &word) override { m_checker.ignoreWord(word); }
    // A word that cannot be kept in the file still counts for the session.
    void addWord(const QString &word) override { m_checker.addWord(word); }
    const spelling::SpellingOptions &options() const override { return m_checker.options(); }
    void setOptions(const spelling::SpellingOptions &options) override
    {
        m_checker.setOptions(options);
    }

private:
    spelling::SpellChecker m_checker;
};

// A dictionary is large and read-only: every publisher window of the process shares the one
// of its path, and a path that did not load is not tried again.
std::shared_ptr<const spelling::SpellDictionary> SharedDictionary(const QString &path)
{
    static QHash<QString, std::shared_ptr<const spelling::SpellDictionary>> loaded;
    const auto found = loaded.constFind(path);
    if (found != loaded.constEnd())
        return found.value();
    std::shared_ptr<const spelling::SpellDictionary> dictionary
        = spelling::HunspellDictionary::open(path + u".aff"_s, path + u".dic"_s);
    loaded.insert(path, dictionary);
    return dictionary;
}

} // namespace

PresSpellerLoad CreatePresSpeller(const QString &dictionaryPath, const QString &userWordList)
{
    std::shared_ptr<const spelling::SpellDictionary> dictionary = SharedDictionary(dictionaryPath);
    if (!dictionary)
        return {};
    PresSpellerLoad load;
    spelling::UserWordList words = spelling::UserWordList::load(userWordList, &load.message);
    load.speller = std::make_unique<CheckerSpeller>(
        std::move(dictionary), spelling::LoadSpellingOptions(SettingsStore()), std::move(words));
    return load;
}

QStringList PresSpellSuggestions(const PresSpeller &speller, const QString &word)
{
    QStringList kept;
    for (const QString &suggestion : speller.suggestions(word)) {
        const bool fits = std::all_of(suggestion.begin(), suggestion.end(), [](QChar ch) {
            return ch == u'?' || Win1252Codec::fromUnicode(ch) != '?';
        });
        if (fits)
            kept << suggestion;
    }
    return kept;
}

PresSpellField::PresSpellField(QWidget *edit)
    : m_edit(edit)
{
}

namespace {

QTextDocument *documentOf(QWidget *edit)
{
    if (auto *text = qobject_cast<QTextEdit *>(edit))
        return text->document();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(edit))
        return plain->document();
    return nullptr;
}

void setTextCursor(QWidget *edit, const QTextCursor &cursor)
{
    if (auto *text = qobject_cast<QTextEdit *>(edit)) {
        text->setTextCursor(cursor);
        text->ensureCursorVisible();
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(edit)) {
        plain->setTextCursor(cursor);
        plain->ensureCursorVisible();
    }
}

QTextCursor textCursor(QWidget *edit)
{
    if (auto *text = qobject_cast<QTextEdit *>(edit))
        return text->textCursor();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(edit))
        return plain->textCursor();
    return {};
}

} // namespace

QTextDocument *PresSpellField::document() const
{
    return documentOf(m_edit);
}

QString PresSpellField::text() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_edit))
        return line->text();
    QTextDocument *document = documentOf(m_edit);
    return document ? document->toPlainText() : QString();
}

void PresSpellField::select(int start, int length)
{
    if (auto *line = qobject_cast<QLineEdit *>(m_edit)) {
        line->setSelection(start, length);
        return;
    }
    if (QTextDocument *document = documentOf(m_edit)) {
        QTextCursor cursor(document);
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        setTextCursor(m_edit, cursor);
    }
}

void PresSpellField::replace(int start, int length, const QString &with)
{
    // Both paths are edits as the user's: the line edit says textEdited, the document
    // textChanged, and the page writes the new text into its model.
    if (auto *line = qobject_cast<QLineEdit *>(m_edit)) {
        line->setSelection(start, length);
        line->insert(with);
        return;
    }
    if (QTextDocument *document = documentOf(m_edit)) {
        QTextCursor cursor(document);
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        cursor.insertText(with);
    }
}

int PresSpellField::caret() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_edit))
        return line->cursorPosition();
    return textCursor(m_edit).position();
}

void PresSpellField::setCaret(int position)
{
    if (auto *line = qobject_cast<QLineEdit *>(m_edit)) {
        line->deselect();
        line->setCursorPosition(position);
        return;
    }
    if (QTextDocument *document = documentOf(m_edit)) {
        QTextCursor cursor(document);
        cursor.setPosition(qBound(0, position, document->characterCount() - 1));
        setTextCursor(m_edit, cursor);
    }
}

namespace {

// The proposals for a problem: the dictionary's for a misspelt word, the word with its second
// capital lowered for a double capital, nothing (delete it) for a repeated word.
QStringList proposals(const PresSpeller &speller, const QString &word, SpellingProblemKind kind)
{
    switch (kind) {
    case SpellingProblemKind::Misspelt:
        return PresSpellSuggestions(speller, word);
    case SpellingProblemKind::DoubleCapital:
        return { word.left(1) + word.mid(1).toLower() };
    case SpellingProblemKind::Repeated:
        return { QString() };
    }
    return {};
}

// Replaces a problem; deleting a repeated word takes the blank before it too.
int replaceProblem(PresSpellField &field, const QString &text, const SpellingProblem &problem,
                   const QString &with)
{
    int start = problem.start;
    int length = problem.length;
    if (with.isEmpty() && start > 0 && text.at(start - 1).isSpace()) {
        --start;
        ++length;
    }
    field.replace(start, length, with);
    return start + with.size();
}

} // namespace

bool CheckFieldSpelling(PresSpellField &field, PresSpeller &speller,
                        QHash<QString, QString> &changeAll, const PresSpellAsk &ask)
{
    int from = 0;
    for (;;) {
        const QString text = field.text();
        const QList<SpellingProblem> found = speller.problems(text);
        const auto next = std::find_if(found.begin(), found.end(),
                                       [from](const SpellingProblem &p) { return p.start >= from; });
        if (next == found.end())
            return true;
        const SpellingProblem problem = *next;
        const QString word = text.mid(problem.start, problem.length);
        const auto changed = changeAll.constFind(word);
        if (problem.kind == SpellingProblemKind::Misspelt && changed != changeAll.constEnd()) {
            from = replaceProblem(field, text, problem, *changed);
            continue;
        }
        field.select(problem.start, problem.length);
        const PresSpellAnswer answer
            = ask({ word, problem.kind, proposals(speller, word, problem.kind) });
        switch (answer.action) {
        case PresSpellAnswer::Cancel:
            return false;
        case PresSpellAnswer::Ignore:
            break;
        case PresSpellAnswer::IgnoreAll:
            speller.ignoreAll(word);
            break;
        case PresSpellAnswer::Add:
            speller.addWord(word);
            break;
        case PresSpellAnswer::ChangeAll:
            if (problem.kind == SpellingProblemKind::Misspelt)
                changeAll.insert(word, answer.replacement);
            [[fallthrough]];
        case PresSpellAnswer::Change:
            from = replaceProblem(field, text, problem, answer.replacement);
            continue;
        }
        // Past the word, whatever the speller now thinks of it: the check always moves on.
        from = problem.start + problem.length;
    }
}
