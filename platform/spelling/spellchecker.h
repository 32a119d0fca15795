// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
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

// -- spellcore: the checker over a main dictionary, the user's word list, the words ignored for
// the session and the options; scanning a text for its problems; the hunspell dictionary; the
// options' load and save; the user's word list file --

} // namespace spelling
