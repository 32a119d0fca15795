// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

// The item tree's arithmetic and the lists other windows hand the publisher, without widgets.

// "Items" while there is none, else "Items (<count>)".
QString ItemsNodeText(int count);

// Where the shown item goes among count items when moved up or down: its new index, or -1
// when it cannot move (the first up, the last down).
int MoveUpIndex(int current);
int MoveDownIndex(int current, int count);

// The index the dragged item ends at when dropped on target, both indexes among count items:
// onto the next item the two change places, onto any other the dragged item goes just before
// it. -1 when the drop is refused (onto itself, or an index that is not an item).
int DropIndex(int dragged, int target, int count);

// Product ids handed to the publisher, each followed by a tab; the list ends at the first
// field that is no number above 0.
QList<qint32> ProductIdsOfList(QByteArrayView list);

// One Project Center entry handed to the publisher: its key, its value (a product id for a
// product, the item layout for a saved presentation item) and its item type.
struct ProjectCenterEntry
{
    qint32 projectCenterId = 0;
    qint32 value = 0;
    int kind = 0;

    bool operator==(const ProjectCenterEntry &) const = default;
};

// Triples of key, value and kind, each followed by a tab; the list ends at the first triple
// whose key is no number above 0.
QList<ProjectCenterEntry> ProjectCenterEntriesOfList(QByteArrayView list);
