// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/search/listsort.h"

#include "client/session/neighbourservices.h"

// Stand-in until the sort is built.
ListSortEnd SortListByKey(QWidget *, int, int, int)
{
    ShowNotAvailableYet(QStringLiteral("Sorting"));
    return ListSortEnd::Unsorted;
}

ListSortEnd ReverseListSort(QWidget *, int)
{
    ShowNotAvailableYet(QStringLiteral("Sorting"));
    return ListSortEnd::Unsorted;
}

QString SortDescription(int, int)
{
    return QStringLiteral("Default");
}
