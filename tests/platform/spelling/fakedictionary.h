// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/spelling/spellchecker.h"

#include <QSet>

#include <algorithm>

// A dictionary of a few words, matched as hunspell matches them: exactly, or a capitalised or
// upper-case word by its lower-case form. Counts the words it was asked, and keeps the length of
// the longest.
class FakeDictionary : public spelling::SpellDictionary
{
public:
    explicit FakeDictionary(const QStringList &words) : m_words(words.begin(), words.end()) { }

    bool isCorrect(const QString &word) const override
    {
        ++asked;
        longestAsked = std::max(longestAsked, word.size());
        if (m_words.contains(word))
            return true;
        const QString lower = word.toLower();
        return !word.isEmpty() && word[0].isUpper() && word.mid(1) == word.mid(1).toLower()
                ? m_words.contains(lower)
                : word == word.toUpper() && m_words.contains(lower);
    }
    QStringList suggestions(const QString &word) const override
    {
        longestAsked = std::max(longestAsked, word.size());
        QStringList found;
        for (const QString &known : m_words)
            if (known.size() == word.size() && known.at(0) == word.at(0).toLower())
                found << known;
        found.sort();
        return found;
    }

    mutable int asked = 0;
    mutable qsizetype longestAsked = 0; // in characters

private:
    QSet<QString> m_words;
};
