// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/form/picklistrules.h"

#include "client/base/texthelpers.h"
#include "client/search/criteria/searchformstate.h"

#include <iterator>

// Turns typed text and server words into what the pick list shows, working only on the values
// handed in. A typed text is first split into prefix and wildcard flag, which then decide the rows
// to select; a move takes its anchor from one end of the list and adds the reply at that same end.
bool IsExpressionKind(int kind)
{
    return kind == CriteriaFieldKind::Keywords || kind == CriteriaFieldKind::Themes
        || kind == CriteriaFieldKind::Colors;
}

PickPrefix ReadPickPrefix(int kind, const QString &typed)
{
    PickPrefix read { typed.trimmed(), false };
    if (read.prefix.endsWith(u'*')) {
        // One '*' goes at most, so "red**" is sent as "red*".
        read.prefix.chop(1);
        read.wildcard = IsExpressionKind(kind);
    }
    return read;
}

QList<int> PickListSelection(const QStringList &words, const QString &prefix, bool wildcard)
{
    QList<int> rows;
    if (wildcard) {
        for (int row = 0; row < words.size(); ++row)
            if (words[row].startsWith(prefix, Qt::CaseInsensitive))
                rows << row;
    } else if (!words.isEmpty()
               && (prefix.isEmpty() || words.first().startsWith(prefix, Qt::CaseInsensitive))) {
        rows << 0;
    }
    return rows;
}

void MovePickWords(QStringList &words, const QStringList &reply, int step)
{
    const bool up = step < 0;
    for (const QString &word : reply) {
        // A list of 20 words that gets one more at step 1 loses its first word and stays at 20; a
        // shorter list just grows.
        if (words.size() >= kPickListRows) {
            if (up)
                words.removeLast();
            else
                words.removeFirst();
        }
        if (up)
            words.prepend(word);
        else
            words.append(word);
    }
}

QString PickMoveAnchor(const QStringList &words, int step)
{
    if (words.isEmpty())
        return {};
    return step < 0 ? words.first() : words.last();
}

int SupplierPickListKind(int lookupType)
{
    // The position is the lookup type, so this order must match the form's supplier radios. A type
    // outside 0 to 6 falls back to 13.
    static constexpr int kinds[] = { 13, 12, 11, 15, 16, 18, PickListKind::PersonalIds };
    return lookupType >= 0 && lookupType < int(std::size(kinds)) ? kinds[lookupType] : kinds[0];
}

QString CategoryExitText(const QString &typed, int currentKind, const QString &picked)
{
    const QString category = typed.trimmed();
    if (!category.isEmpty() && currentKind == CriteriaFieldKind::Category && !picked.isEmpty())
        return UnescapeAmpersands(picked);
    return category;
}
