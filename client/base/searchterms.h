// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// Helpers for the search expressions of keyword fields: words and phrases joined by " AND ",
// " OR ", " NOT " (also "NOT " at the very start), excluded by " -" (also "-" at the very
// start), and grouped by '(' and ')'. Operators are matched without regard to case.

// The search term around the caret (the number of characters before the text cursor), without
// its parentheses: "blue" in "red AND blue" with the caret after "blue", "red" in
// "(red OR blue)" with the caret after "red". With moveCaret the caret goes to the term's end.
QString GetSearchTermAtCaret(const QString &text, int &caret, bool moveCaret);

// As many '(' as ')', in whatever order.
bool ParenthesesBalanced(const QString &text);
QString StripParentheses(QString text);
