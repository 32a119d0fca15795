// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/picklist.h"

#include <QStringList>

class DirStore;

// The search form's word lists (commands 1000, 1015, 1029): categories, keywords, themes,
// colours, regions and the suppliers' identifiers, each in one order (letter case ignored;
// supplier numbers by value). The category number the client sends along is not used: the
// lists are the same in every category.
class WordLists
{
public:
    explicit WordLists(const DirStore &store);

    // Direction 0: from the first word at or after request.word; 1: the words after it; -1:
    // the words before it, the nearest first. At most kMaxCount words; an unknown kind none.
    QStringList list(const PickListRequest &request) const;
    // Whether word (blanks around it ignored) is in the list of kind.
    bool isKnown(int kind, const QString &word) const;
    // Renames oldWord of the keyword, theme or colour list to newWord, or deletes it when
    // newWord is "*"; a newWord already listed just takes oldWord's place.
    WordChangeReply change(char letter, const QString &oldWord, const QString &newWord) const;

    static constexpr int kMaxCount = 100;

private:
    const DirStore &m_store;
};
