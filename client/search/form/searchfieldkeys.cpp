// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/searchfieldkeys.h"


namespace {

// QChar::isLetter would also accept accented and non-Latin letters.
bool isAsciiLetter(QChar key)
{
    const char16_t c = key.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Backspace passes every filter, or a wrong letter in a letters-only field could not be removed
// with it.
bool keeps(SearchFieldKeys filter, QChar key)
{
    if (key == u'\b')
        return true;
    switch (filter) {
    case SearchFieldKeys::PriceCode:
        return isAsciiLetter(key);
    case SearchFieldKeys::Number:
    case SearchFieldKeys::WordList:
        return true;
    }
    return false;
}

} // namespace

// Enter is decided before the filter, since PriceCode would drop it as no letter. Drop comes
// before the selection test, so a "5" typed into a fully selected price code leaves the text
// alone, while "b" replaces it.
SearchFieldKeyAction DecideSearchFieldKey(SearchFieldKeys filter, QChar key, bool wholeTextSelected)
{
    if (key == u'\r' || key == u'\n')
        return filter == SearchFieldKeys::WordList ? SearchFieldKeyAction::TakePickWord
                                                   : SearchFieldKeyAction::NextControl;
    if (!keeps(filter, key))
        return SearchFieldKeyAction::Drop;
    return wholeTextSelected ? SearchFieldKeyAction::TypeOverSelection : SearchFieldKeyAction::Type;
}

std::optional<QChar> SearchFieldKeyChar(int key, Qt::KeyboardModifiers modifiers,
                                        const QString &text)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    // Enter and Backspace are told by key code because their text is a control character, which
    // the printable test below would reject.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return u'\r';
    if (key == Qt::Key_Backspace)
        return u'\b';
    if (!text.isEmpty() && text.at(0).isPrint())
        return text.at(0);
    return std::nullopt;
}
