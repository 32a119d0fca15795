// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/base/folders.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/document/presentationitemfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>

class Prompts;
class QWidget;

// The item files of the open presentation: every item lives in its own file
// "presitem<id>.dat" in one folder (the run's session folder), in the current item layout.
// The ids are kept in the order of the item tree; ids are never reused until the items are
// cleared, when numbering starts at 0 again.
//
// Writes replace a file through a temporary file renamed over it, so a failed write keeps the
// previous file; a new item's file has no previous contents and is written straight (a failed
// write leaves no file). Failures are reported with the publisher's warning boxes and a false result;
// callers go on with the file as it is.
//
// A document never has more than kMaxPresentationItems items, and opening one first makes sure
// its item files leave the disk room to spare, so no file can fill the disk.
class PresentationItemFiles
{
public:
    // The bytes free on the disk that holds folder; -1 when that cannot be told.
    using FreeSpace = std::function<qint64(const QString &folder)>;

    // freeSpace defaults to asking the file system; maxItems is the most items the document
    // takes (another number only for tests).
    explicit PresentationItemFiles(const QString &folder = SessionTempDir, FreeSpace freeSpace = {},
                                   int maxItems = kMaxPresentationItems);

    const QString &folder() const { return m_folder; }
    QString ItemFileName(int id) const;

    // The ids in tree order.
    const QList<int> &itemIds() const { return m_ids; }
    int itemCount() const { return int(m_ids.size()); }
    int NextItemId() const { return m_nextItemId; }

    // A new last item from an item file's bytes (current layout) or from an item: its id, or
    // -1 when the document already holds the most items or the file could not be written
    // (reported; nothing is added).
    int addItemBytes(QByteArrayView bytes);
    int addItem(const PresentationItem &item);

    // What became of the present items when a document's were to take their place.
    enum class ReplaceOutcome {
        // Nothing changed: the present items stay.
        Refused,
        // Every item of the document is there.
        Replaced,
        // The present items are gone and only the document's items before the one that
        // failed are there (the ids alone do not tell: numbering started at 0 again).
        FailedPartWay,
    };
    // Told after each item's file is written: how many are, of how many.
    using Progress = std::function<void(int written, int total)>;
    // The items of a document being opened, in place of the present ones. When the disk has
    // not room for their files with some to spare, that is reported and the present items
    // stay (Refused). Otherwise the items are cleared and the new ones added in order,
    // stopping at the first that cannot be (reported once; the ones before it stay).
    ReplaceOutcome replaceItems(const QList<QByteArray> &itemFiles, const Progress &progress = {});

    // Replaces the item's file with the item in the current layout.
    bool WriteItemFile(int id, const PresentationItem &item);
    bool writeItemBytes(int id, QByteArrayView bytes);

    // The item in the file's layout (0 = current). An id of -1, or a file that is missing or
    // cannot be opened, gives a new item; a file that is empty or short gives what it holds.
    ItemReadResult ReadItemFile(int id, int layout, const PresentationDocument &document,
                                bool printAllColsDefault) const;
    // Item files ReadItemFile has opened since the program started: what tests count reads by.
    static int itemFileReads() { return s_itemFileReads.load(); }

    // Moves the item at index from to index to (indexes in tree order, as the tree moves its
    // node); the files stay as they are. False when either index is not an item's.
    bool moveItem(int from, int to);

    // Deletes the item's file and drops its id; false when the id is not one of the items. A
    // file that is there but cannot be deleted is named in undeleted (the item goes all the
    // same), so the caller can say so.
    bool removeItem(int id, QString *undeleted = nullptr);
    // Deletes every item's file; no items are left and numbering starts at 0 again.
    void ClearItems();

    // Every item file's bytes in tree order, for saving the document; a file that cannot be
    // read gives empty bytes (an item of all-empty values).
    QList<QByteArray> allItemBytes() const;

private:
    static inline std::atomic<int> s_itemFileReads { 0 };

    enum class WriteMode { Replace, New };
    bool writeItemBytes(int id, QByteArrayView bytes, WriteMode mode);
    bool hasRoomFor(const QList<QByteArray> &itemFiles) const;

    QString m_folder;
    FreeSpace m_freeSpace;
    int m_maxItems;
    QList<int> m_ids;
    int m_nextItemId = 0;
};

// The publisher's warning that an item's file could not be made or written.
void WarnItemNotSaved(Prompts &prompts, QWidget *owner = nullptr);
