// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace spelling {

// The user's own words, kept in a file of one word a line in UTF-8 (the caller names it: one
// per user in the per-user data folder). A file that does not exist yet is an empty list.
class UserWordList
{
public:
    UserWordList() = default; // an empty list kept nowhere

    // Reads the file. When it does not read (no access, not UTF-8, too large for a word list)
    // the list is left out: it comes back empty, *error says so once, and the file is never
    // written over (added words are kept for the session only).
    static UserWordList load(const QString &path, QString *error = nullptr);

    QString path() const { return m_path; }
    const QStringList &words() const { return m_words; }
    bool contains(const QString &word) const { return m_set.contains(word); }

    // Adds a word and appends it to the file (creating its folder). False with *error when it
    // could not be written; the word is in the list all the same.
    bool add(const QString &word, QString *error = nullptr);

private:
    QString m_path;
    bool m_leftOut = false; // the file did not read: never write to it
    QStringList m_words;
    QSet<QString> m_set;
};

} // namespace spelling
