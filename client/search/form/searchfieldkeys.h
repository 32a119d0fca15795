// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QChar>
#include <QString>
#include <Qt>

#include <optional>

// The key filters of the search form's plain fields, as a decision on one typed character
// ('\r' for Enter, '\b' for backspace): which characters a field takes and what Enter does.
// Keys that type nothing (arrows, Delete, shortcuts) never reach a filter.
enum class SearchFieldKeys {
    // EntLowP, EntHiP, EntQty, EntPrdTm, EntZipRadius: every key, so that no dropped key makes
    // the digits after it another number; their rule (KeepDecimal) judges the text when left.
    Number,
    PriceCode, // EntPriceCode: letters
    WordList, // every other text field: anything; Enter takes the pick list's word
};

enum class SearchFieldKeyAction {
    Drop, // the key is swallowed
    Type, // the key takes effect as usual
    TypeOverSelection, // the field is emptied first (its whole text was selected)
    NextControl, // Enter: the focus moves on, the text stays
    TakePickWord, // Enter: the pick list's word goes into the field
};

SearchFieldKeyAction DecideSearchFieldKey(SearchFieldKeys filter, QChar key,
                                          bool wholeTextSelected);

// The character a key press types into a filtered field: '\r' for Enter, '\b' for Backspace,
// else the first character of the key's text when it is printable. nullopt for a shortcut
// (Ctrl, Alt or Meta held) and for keys that type nothing (arrows, Delete, Tab).
std::optional<QChar> SearchFieldKeyChar(int key, Qt::KeyboardModifiers modifiers,
                                        const QString &text);
