// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
// The jump-to searches of the personal-ID unit: the typed beginning of a personal ID or a
// supplier's name selects the first list item that begins with it.
#include "client/services/persidutils.h"

#include <QListWidget>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace {

bool startsWith(const QString &text, const QString &prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

// The first of count texts, sorted by CompareListTexts, that begins with prefix; -1 for none.
// The binary search steers with the same collation that sorted the list (a byte-wise step
// would turn the wrong way at every item whose case differs from the prefix's).
int firstWithPrefix(int count, const std::function<QString(int)> &textAt, const QString &prefix)
{
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const QString text = textAt(mid);
        if (startsWith(text, prefix)) {
            int first = mid;
            while (first > 0 && startsWith(textAt(first - 1), prefix))
                --first;
            return first;
        }
        if (CompareListTexts(text, prefix) < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

void showInListView(QTreeWidget *list, QTreeWidgetItem *item)
{
    item->setSelected(true);
    list->scrollToItem(item, QAbstractItemView::EnsureVisible);
}

} // namespace

int CompareListTexts(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

void SortListTexts(QStringList &texts)
{
    std::stable_sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) {
        return CompareListTexts(a, b) < 0;
    });
}

bool FindPrefixInSortedListBox(QListWidget *box, const QString &prefix)
{
    const int row = firstWithPrefix(
        box->count(), [box](int i) { return box->item(i)->text(); }, prefix);
    if (row < 0)
        return false;
    box->setCurrentRow(row);
    box->scrollToItem(box->item(row), QAbstractItemView::PositionAtTop);
    return true;
}

bool FindPrefixInSortedListView(QTreeWidget *list, const QString &prefix)
{
    const int row = firstWithPrefix(
        list->topLevelItemCount(), [list](int i) { return list->topLevelItem(i)->text(0); },
        prefix);
    if (row < 0)
        return false;
    showInListView(list, list->topLevelItem(row));
    return true;
}

bool FindPrefixInListView(QTreeWidget *list, const QString &prefix)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (startsWith(list->topLevelItem(i)->text(0), prefix)) {
            showInListView(list, list->topLevelItem(i));
            return true;
        }
    }
    return false;
}
