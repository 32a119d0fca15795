// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rules of the search form's pick list that need no window: what a typed prefix asks
// for, which words come up selected, and how a move keeps the list's window of words.

// The list shows this many rows, and a fill asks for as many words.
inline constexpr int kPickListRows = 20;
// A page move asks for one word less than a page, so one word stays in sight.
inline constexpr int kPickListPage = 19;

// Kinds served by the list beyond those of CriteriaFieldKind.
namespace PickListKind {
inline constexpr int PersonalIds = 17;
} // namespace PickListKind

// The kinds whose boxes hold expressions (keywords, themes, colours): operator buttons,
// wildcard picks and word checks.
bool IsExpressionKind(int kind);

// A typed prefix as sent: trimmed, without a trailing '*'. wildcard is set when the '*'
// ended the prefix of an expression kind (the list then selects every matching word).
struct PickPrefix
{
    QString prefix;
    bool wildcard = false;
};
PickPrefix ReadPickPrefix(int kind, const QString &typed);

// The rows selected after a fill: with wildcard every word beginning with the prefix
// (ignoring case); else the first word when the prefix is empty or the word begins with it.
QList<int> PickListSelection(const QStringList &words, const QString &prefix, bool wildcard);

// A move of the list by step (-19, -1, 1 or 19) with the server's words in its order
// (nearest to the anchor first): each word is added at the near end, and while the list is
// full the word at the far end is dropped first.
void MovePickWords(QStringList &words, const QStringList &reply, int step);

// The word a move starts from: the first when moving up, the last when moving down.
QString PickMoveAnchor(const QStringList &words, int step);

// The list of the supplier field for the checked lookup type (SupplierLookup 0 to 6): line
// names, companies, TAVO numbers, UPIC, PPAI, PPPC or the personal IDs.
int SupplierPickListKind(int lookupType);

// The category a category exit looks up: the typed text trimmed, or the pick list's selected
// word (its ampersands unescaped) when the list shows categories and something was typed.
QString CategoryExitText(const QString &typed, int currentKind, const QString &picked);
