// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/items/presitemlist.h"

#include <QByteArray>

namespace {

// Field i as a number; 0 for a field that is missing or no number.
qint32 FieldNumber(const QList<QByteArray> &fields, qsizetype i)
{
    if (i >= fields.size())
        return 0;
    bool ok = false;
    const qint32 value = fields[i].trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QString ItemsNodeText(int count)
{
    return count > 0 ? QStringLiteral("Items (%1)").arg(count) : QStringLiteral("Items");
}

int MoveUpIndex(int current)
{
    return current > 0 ? current - 1 : -1;
}

int MoveDownIndex(int current, int count)
{
    return current >= 0 && current < count - 1 ? current + 1 : -1;
}

int DropIndex(int dragged, int target, int count)
{
    if (dragged < 0 || target < 0 || dragged >= count || target >= count || dragged == target)
        return -1;
    // Onto the next item (the last but one onto the last included) the two change places.
    if (target == dragged + 1)
        return target;
    // Just before the target: the target's place when the dragged item came after it, the
    // place before the target's once the dragged item left from before it.
    return dragged > target ? target : target - 1;
}

QList<qint32> ProductIdsOfList(QByteArrayView list)
{
    const QList<QByteArray> fields = list.toByteArray().split('\t');
    QList<qint32> ids;
    for (qsizetype i = 0;; ++i) {
        const qint32 id = FieldNumber(fields, i);
        if (id <= 0)
            return ids;
        ids << id;
    }
}

QList<ProjectCenterEntry> ProjectCenterEntriesOfList(QByteArrayView list)
{
    const QList<QByteArray> fields = list.toByteArray().split('\t');
    QList<ProjectCenterEntry> entries;
    for (qsizetype i = 0;; i += 3) {
        const qint32 key = FieldNumber(fields, i);
        if (key <= 0)
            return entries;
        entries << ProjectCenterEntry { key, FieldNumber(fields, i + 1),
                                        int(FieldNumber(fields, i + 2)) };
    }
}
