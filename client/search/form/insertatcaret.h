// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

#include <functional>

// Editing a keyword, theme or colour expression at its caret with a word from the pick list
// or an operator button, as text: the box's text and caret (characters before the text
// cursor) in, the new text and caret out. The form shows the result and refills its pick
// list for the term at the new caret.

// Asks the server whether a word is a complete word of the box's list.
using KnownWordQuery = std::function<bool(const QString &word)>;

// A word is complete when the server knows it; a wildcard term ("red*") counts as complete
// without asking, an empty one never does.
bool IsKnownPickWord(const QString &word, const KnownWordQuery &askServer);

struct CaretEdit
{
    enum class Outcome {
        MovedOn, // Enter on a complete word: nothing changes, the focus moves on
        TooLong, // the result would pass the box's limit: the text stays, caret where the
                 // insertion was to go
        Inserted, // text and caret are the box's new ones
    };
    Outcome outcome = Outcome::MovedOn;
    QString text;
    int caret = 0;
};

// Inserts the text at the caret. With replaceTerm (a word taken from the pick list) the term
// at the caret is dealt with first: a word partly typed, or any term before the end of the
// box, is replaced; a complete word at the very end gets " OR " before the new word; a term
// that is the same word in other letter case takes the new spelling. Enter (not fromList) on
// a complete word moves on without editing.
CaretEdit InsertAtCaret(const QString &boxText, int caret, const QString &text, bool replaceTerm,
                        bool fromList, int maxLength, const KnownWordQuery &askServer);
