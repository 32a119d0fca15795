// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/searchterms.h"

#include <QStringView>

#include <algorithm>

namespace {

// The position must lie within the text or at its end, as sliced() requires.
bool startsAt(QStringView text, qsizetype position, QStringView op)
{
    return text.sliced(position).startsWith(op, Qt::CaseInsensitive);
}

// Where the term after an operator or '(' found at position begins; -1 when there is none.
// The operators are tried in this order at every position.
qsizetype termStartAfter(QStringView text, qsizetype position)
{
    // The length of the operator includes its closing space, so the term starts right after it.
    for (const QStringView op : { u" AND ", u" OR ", u" NOT " }) {
        if (startsAt(text, position, op))
            return position + op.size();
    }
    if (position == 0 && startsAt(text, 0, u"NOT "))
        return 4;
    if (startsAt(text, position, u" -"))
        return position + 2;
    if (position == 0 && text.startsWith(u'-'))
        return 1;
    if (text.at(position) == u'(')
        return position + 1;
    return -1;
}

// Unlike termStartAfter, this gives no meaning to '(': an opening parenthesis inside a term does
// not end it and is stripped later.
bool endsTermAt(QStringView text, qsizetype position)
{
    for (const QStringView op : { u" AND ", u" OR ", u" NOT ", u" -" }) {
        if (startsAt(text, position, op))
            return true;
    }
    if (position == 0 && (startsAt(text, 0, u"NOT ") || text.startsWith(u'-')))
        return true;
    return text.at(position) == u')';
}

} // namespace

QString GetSearchTermAtCaret(const QString &text, int &caret, bool moveCaret)
{
    if (text.isEmpty())
        return {};
    // Looks at the character left of the caret; the clamp covers a caret at 0 or past the end. In
    // "red AND blue" with caret 12, the search starts at 11 and runs to end 12, then goes back to
    // " AND " at 3, which puts begin at 8.
    const qsizetype from = std::clamp<qsizetype>(caret - 1, 0, text.size() - 1);
    qsizetype end = from;
    while (end < text.size() && !endsTermAt(text, end))
        ++end;
    if (moveCaret)
        caret = int(end);

    qsizetype begin = 0;
    for (qsizetype position = end - 1; position >= 0; --position) {
        const qsizetype start = termStartAfter(text, position);
        if (start >= 0) {
            // Neighbouring operators share a space, so a start can lie past the end. In "a AND NOT
            // b" with caret 4, end is 5 and start is 6; the minimum makes the term empty instead
            // of giving mid() a negative length.
            begin = std::min(start, end);
            break;
        }
    }
    return StripParentheses(text.mid(begin, end - begin));
}

bool ParenthesesBalanced(const QString &text)
{
    return text.count(u'(') == text.count(u')');
}

QString StripParentheses(QString text)
{
    text.remove(u'(');
    text.remove(u')');
    return text;
}
