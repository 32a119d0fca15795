// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/presentationitemfiles.h"

#include "client/base/folderfiles.h"
#include "client/base/messageboxes.h"

#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

// What a file takes on disk beyond its bytes (a block), and what opening a document always
// leaves free for everything else.
constexpr qint64 kBytesPerFile = 4096;
// 67,108,864 bytes.
constexpr qint64 kBytesKeptFree = qint64(64) << 20;

// The -1 for an unknown volume is lower than any need hasRoomFor works out, so a document with
// items is refused when the free space cannot be told. bytesAvailable counts what the current user
// may use, which can be less than what is free.
qint64 bytesFreeIn(const QString &folder)
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

} // namespace

// Also shown for items beyond the most a document takes, both here and when a presentation file is
// read.
void WarnItemNotSaved(Prompts &prompts, QWidget *owner)
{
    prompts.message(Prompts::Icon::Warning, QStringLiteral("Could not save item"),
                    QStringLiteral("The presentation item temporary file could not be saved.  "
                                   "Please make sure that you have plenty of free disk space and "
                                   "that you have proper permissions on drive."),
                    owner);
}

// An empty function is replaced by bytesFreeIn here, so hasRoomFor can call m_freeSpace without
// testing it.
PresentationItemFiles::PresentationItemFiles(const QString &folder, FreeSpace freeSpace,
                                             int maxItems)
    : m_folder(folder)
    , m_freeSpace(freeSpace ? std::move(freeSpace) : FreeSpace(bytesFreeIn))
    , m_maxItems(maxItems)
{ }

QString PresentationItemFiles::ItemFileName(int id) const
{
    return m_folder + QStringLiteral("/presitem") + QString::number(id) + QStringLiteral(".dat");
}

// Ids are not positions: after item 1 of 0, 1 and 2 is removed, the next item gets id 3 although
// only two are left.
int PresentationItemFiles::addItemBytes(QByteArrayView bytes)
{
    if (itemCount() >= m_maxItems) {
        WarnItemNotSaved(Prompts::instance());
        return -1;
    }
    const int id = m_nextItemId;
    // A new id's file holds nothing worth keeping: written straight, as opening a long
    // presentation writes every item's file.
    if (!writeItemBytes(id, bytes, WriteMode::New))
        return -1;
    // The id is recorded and the counter moved on only after the write succeeded, so a failed
    // attempt leaves both as they were and the next one tries the same id.
    m_ids.append(id);
    ++m_nextItemId;
    return id;
}

int PresentationItemFiles::addItem(const PresentationItem &item)
{
    return addItemBytes(WriteItemBytes(item));
}

PresentationItemFiles::ReplaceOutcome
PresentationItemFiles::replaceItems(const QList<QByteArray> &itemFiles, const Progress &progress)
{
    // This must come before ClearItems, which deletes the present files and cannot be undone.
    // Those files still take up space at this point, so the room asked for is on top of theirs.
    if (!hasRoomFor(itemFiles)) {
        WarnItemNotSaved(Prompts::instance());
        return ReplaceOutcome::Refused;
    }
    ClearItems();
    const int total = int(itemFiles.size());
    for (const QByteArray &bytes : itemFiles) {
        // More items than m_maxItems also end here: the first m_maxItems are kept and the outcome
        // is FailedPartWay.
        if (addItemBytes(bytes) < 0)
            return ReplaceOutcome::FailedPartWay;
        if (progress)
            progress(itemCount(), total);
    }
    return ReplaceOutcome::Replaced;
}

bool PresentationItemFiles::hasRoomFor(const QList<QByteArray> &itemFiles) const
{
    // Without items there is nothing to write, so replacing with an empty list works even on a
    // full disk.
    if (itemFiles.isEmpty())
        return true;
    qint64 needed = kBytesKeptFree;
    // Items beyond m_maxItems are left out of the sum because addItemBytes would refuse them.
    // Files of 1000 and 3000 bytes need 67,108,864 + 5096 + 7096 = 67,121,056 bytes free.
    for (qsizetype i = 0; i < itemFiles.size() && i < m_maxItems; ++i)
        needed += itemFiles[i].size() + kBytesPerFile;
    return m_freeSpace(m_folder) >= needed;
}

bool PresentationItemFiles::WriteItemFile(int id, const PresentationItem &item)
{
    return writeItemBytes(id, WriteItemBytes(item));
}

namespace {

// Comparing sizes first spares reading a file that must differ. A missing file has size 0 and may
// pass that test for empty bytes, but it then fails to open, so it never counts as holding them.
bool holds(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    if (file.size() != bytes.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == bytes && file.error() == QFile::NoError;
}

} // namespace

bool PresentationItemFiles::writeItemBytes(int id, QByteArrayView bytes)
{
    return writeItemBytes(id, bytes, WriteMode::Replace);
}

// Both ways of writing meet here and failures are reported here, so callers only pass the result
// on and must not warn again.
bool PresentationItemFiles::writeItemBytes(int id, QByteArrayView bytes, WriteMode mode)
{
    const QString path = ItemFileName(id);
    // The shown item is written back whenever another is shown (a spell check or a publish
    // walks them all); a file that already holds these bytes is left alone, which spares a
    // replace and its flush to disk per unchanged item.
    if (mode == WriteMode::Replace && !m_folder.isEmpty() && holds(path, bytes))
        return true;
    // Without a folder the name would point at the file system's root.
    const ReplaceFileResult result = m_folder.isEmpty() ? ReplaceFileResult::CannotCreate
        : mode == WriteMode::New                        ? CreateScratchFile(path, bytes)
                                                        : ReplaceFileContents(path, bytes);
    if (result == ReplaceFileResult::CannotCreate) {
        ShowWarningBox(QStringLiteral("Error Saving File"),
                       QStringLiteral("Error creating the file %1 for saving.")
                           .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (result == ReplaceFileResult::NotWritten) {
        WarnItemNotSaved(Prompts::instance());
        return false;
    }
    return true;
}

ItemReadResult PresentationItemFiles::ReadItemFile(int id, int layout,
                                                   const PresentationDocument &document,
                                                   bool printAllColsDefault) const
{
    QFile file(ItemFileName(id));
    // The id is tested before the open, so a negative one never reaches the disk. The new item
    // takes its starting values from the document and printAllColsDefault.
    if (id < 0 || m_folder.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        ItemReadResult result;
        result.item = NewPresentationItem(document, printAllColsDefault);
        return result;
    }
    // The counter is static, so this const method can raise it. Only files that did open are
    // counted.
    ++s_itemFileReads;
    return ReadItemBytes(file.readAll(), layout);
}

bool PresentationItemFiles::moveItem(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_ids.size() || to >= m_ids.size())
        return false;
    // The ids between the two places shift by one: moving index 0 to 2 turns 0, 1, 2 into 1, 2, 0.
    m_ids.move(from, to);
    return true;
}

bool PresentationItemFiles::removeItem(int id, QString *undeleted)
{
    // The id is dropped before the file is deleted, so an id that is not an item's never deletes a
    // file.
    if (!m_ids.removeOne(id))
        return false;
    const QString file = ItemFileName(id);
    // A file that was already gone also makes remove fail. The exists test keeps that case from
    // being named in undeleted.
    if (!QFile::remove(file) && QFileInfo::exists(file) && undeleted)
        *undeleted = file;
    return true;
}

void PresentationItemFiles::ClearItems()
{
    // The file names are built from the ids, so the files have to go before the list is cleared.
    for (int id : std::as_const(m_ids))
        QFile::remove(ItemFileName(id));
    m_ids.clear();
    m_nextItemId = 0;
}

QList<QByteArray> PresentationItemFiles::allItemBytes() const
{
    QList<QByteArray> items;
    items.reserve(m_ids.size());
    for (int id : m_ids) {
        QFile file(ItemFileName(id));
        // An unreadable file still adds an entry, so each position in the result matches the same
        // position in itemIds.
        items.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return items;
}
