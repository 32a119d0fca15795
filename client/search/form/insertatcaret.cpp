// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/insertatcaret.h"

#include "client/base/searchterms.h"

#include <algorithm>

// Edits an expression box's text purely as values: the caret is clamped, the term at it is judged
// by the word check, and only then is the new word put in. The work is done on a copy, so an
// outcome other than Inserted hands back the box's text unchanged. One edit asks the server at
// most once, and only when a term is to be replaced.
bool IsKnownPickWord(const QString &word, const KnownWordQuery &askServer)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (trimmed.endsWith(u'*'))
        return true;
    return askServer && askServer(trimmed);
}

CaretEdit InsertAtCaret(const QString &boxText, int caret, const QString &text, bool replaceTerm,
                        bool fromList, int maxLength, const KnownWordQuery &askServer)
{
    QString edited = boxText;
    int c = std::clamp(caret, 0, int(boxText.size()));

    const auto deleteTermBefore = [&](const QString &term) {
        const int length = std::min(int(term.size()), c);
        edited.remove(c - length, length);
        c -= length;
    };

    if (replaceTerm) {
        const QString term = GetSearchTermAtCaret(boxText, c, true);
        const bool known = IsKnownPickWord(term, askServer);
        if (known && !fromList)
            return { CaretEdit::Outcome::MovedOn, boxText, caret };
        if (term.compare(text, Qt::CaseInsensitive) != 0) {
            if (!term.isEmpty() && (!known || c != boxText.size())) {
                deleteTermBefore(term);
            } else if (!term.isEmpty()) {
                // With "RED" in the box, known and the caret at 3, picking "BLUE" gives "RED OR
                // BLUE" and a caret of 3 + 4 + 4 = 11.
                edited.insert(c, QStringLiteral(" OR "));
                c += 4;
            }
        } else {
            deleteTermBefore(term);
        }
    }

    edited.insert(c, text);
    if (edited.size() > maxLength)
        return { CaretEdit::Outcome::TooLong, boxText, std::min(c, int(boxText.size())) };
    return { CaretEdit::Outcome::Inserted, edited, c + int(text.size()) };
}
