// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/spelling/userwordlist.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

// Spelling as the publisher offers it: a dictionary (SpellDictionary: hunspell's, or a test's
// few words) and a scanner that finds the problems of a text under the user's options.

namespace spelling {

// What the user is offered, in the settings section "Spelling"; the defaults are a new user's.
struct SpellingOptions
{
    bool LiveSpelling = true; // underline while typing
    bool LiveCorrection = true; // suggestions on the field's context menu
    bool IgnoreUpperCase = false; // words all in capitals
    bool IgnoreWithNumbers = true; // words holding digits
    bool IgnoreInternetAddresses = true; // web and e-mail addresses
    bool IgnoreAbbreviations = true; // words ending with a full stop that the dictionary lacks
    bool ReportRepeatedWords = true; // "the the"
    bool ReportDoubleCapitals = true; // "THe"
    bool PrimaryDictionaryOnly = false; // suggestions from the main dictionary, not the user's
};

// A source of words. Words are Unicode; a dictionary converts to its own encoding.
class SpellDictionary
{
public:
    virtual ~SpellDictionary() = default;
    virtual bool isCorrect(const QString &word) const = 0;
    virtual QStringList suggestions(const QString &word) const = 0;
};

enum class SpellingProblemKind { Misspelt, Repeated, DoubleCapital };

struct SpellingProblem
{
    int start = 0; // in UTF-16 units of the text
    int length = 0;
    SpellingProblemKind kind = SpellingProblemKind::Misspelt;
};

// The checker: a main dictionary (none when no dictionary is installed: then nothing is
// checked and available() is false), the user's own words, the words ignored for this session
// and the options. Words are matched as the dictionary matches them: exactly, or a capitalised
// or upper-case word by its lower-case form ("Tavo" and "TAVO" when "tavo" was added).
//
// Scanning splits a text into words (letters, digits and apostrophes between letters; a hyphen
// separates) and applies the word rules in this order:
//   - an internet address (scheme "://", "www.", or name@host.domain) is skipped whole when
//     IgnoreInternetAddresses is on;
//   - a number alone is never a problem; a word holding digits is skipped when
//     IgnoreWithNumbers is on;
//   - a word of two or more letters all in capitals is skipped when IgnoreUpperCase is on;
//   - a word equal (regardless of case) to the word before it, with only blanks between (no
//     punctuation, no line break), is Repeated when ReportRepeatedWords is on;
//   - a word the dictionaries lack that starts with two capitals followed by small letters
//     ("THe") is DoubleCapital when ReportDoubleCapitals is on;
//   - a word the dictionaries lack is Misspelt, unless it is directly followed by a full stop
//     and IgnoreAbbreviations is on and it reads as an abbreviation: at most four letters
//     ("Qty.", "e.g."), or the stop does not end a sentence (a small letter, digit or comma
//     follows: "approx. 12").
class SpellChecker
{
public:
    explicit SpellChecker(std::shared_ptr<const SpellDictionary> dictionary = {},
                          SpellingOptions options = {});
    ~SpellChecker();

    bool available() const { return m_dictionary != nullptr; }
    const SpellingOptions &options() const { return m_options; }
    void setOptions(const SpellingOptions &options) { m_options = options; }

    // The user's word list (see userwordlist.h); replaces the one given before.
    void setUserWords(UserWordList words);
    const UserWordList &userWords() const { return m_userWords; }

    // One word, without the scanning rules: in the main dictionary, the user's words or the
    // words ignored for the session. False for every word when no dictionary is available.
    bool isCorrect(const QString &word) const;
    // The main dictionary's suggestions, then (unless PrimaryDictionaryOnly) the user's words
    // close to it; for a DoubleCapital word its mended form first.
    QStringList suggestions(const QString &word) const;
    QStringList suggestions(const QString &word, SpellingProblemKind kind) const;

    // "Ignore All": the word counts as correct until the checker goes.
    void ignoreWord(const QString &word);
    // "Add": into the user's word list and its file. False with *error when the file could not
    // be written (the word still counts for this session).
    bool addWord(const QString &word, QString *error = nullptr);

    // Every problem of a text, in order.
    QList<SpellingProblem> problems(QStringView text) const;
    // The first problem that starts at or after `from` (a UTF-16 position); the word before
    // `from` still counts for the repeated-word rule.
    std::optional<SpellingProblem> nextProblem(QStringView text, int from = 0) const;

private:
    template<typename Visit>
    void scan(QStringView text, int from, Visit &&visit) const;
    bool known(const QString &word) const;

    std::shared_ptr<const SpellDictionary> m_dictionary;
    SpellingOptions m_options;
    UserWordList m_userWords;
    QSet<QString> m_ignored;
    mutable QHash<QString, bool> m_checked; // main dictionary's answers, the costly part
};

} // namespace spelling
