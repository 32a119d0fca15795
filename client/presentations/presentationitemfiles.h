// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/folders.h"
#include "client/presentations/document/presentationitemfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The item files of the open presentation: every item lives in its own file
// "presitem<id>.dat" in one folder (the run's session folder), in the current item layout.
// The ids are kept in the order of the item tree; ids are never reused until the items are
// cleared, when numbering starts at 0 again.
//
// Writes replace a file through a temporary file renamed over it, so a failed write keeps the
// previous file. Failures are reported with the publisher's warning boxes and a false result;
// callers go on with the file as it is.
class PresentationItemFiles
{
public:
    explicit PresentationItemFiles(const QString &folder = SessionTempDir);

    const QString &folder() const { return m_folder; }
    QString ItemFileName(int id) const;

    // The ids in tree order.
    const QList<int> &itemIds() const { return m_ids; }
    int itemCount() const { return int(m_ids.size()); }
    int NextItemId() const { return m_nextItemId; }

    // A new last item from an item file's bytes (current layout) or from an item: its id, or
    // -1 when its file could not be written (reported; nothing is added).
    int addItemBytes(QByteArrayView bytes);
    int addItem(const PresentationItem &item);

    // Replaces the item's file with the item in the current layout.
    bool WriteItemFile(int id, const PresentationItem &item);
    bool writeItemBytes(int id, QByteArrayView bytes);

    // The item in the file's layout (0 = current). An id of -1, or a file that is missing or
    // cannot be opened, gives a new item; a file that is empty or short gives what it holds.
    ItemReadResult ReadItemFile(int id, int layout, const PresentationDocument &document,
                                bool printAllColsDefault) const;

    // Deletes the item's file and drops its id; false when the id is not one of the items.
    bool removeItem(int id);
    // Deletes every item's file; no items are left and numbering starts at 0 again.
    void ClearItems();

    // Every item file's bytes in tree order, for saving the document; a file that cannot be
    // read gives empty bytes (an item of all-empty values).
    QList<QByteArray> allItemBytes() const;

private:
    QString m_folder;
    QList<int> m_ids;
    int m_nextItemId = 0;
};
