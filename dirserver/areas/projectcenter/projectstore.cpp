// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/projectcenter/projectstore.h"

#include "dirserver/store/dirstore.h"

#include <QLocale>
#include <QSqlRecord>
#include <QVariant>

#include <cstdio>
#include <iterator>

namespace {

// Turns calls about folders, items and files into SQL on the tables pc_folders, pc_items and
// pc_files, prepared on the DirStore it refers to. List and single-row reads go through
// readFolders or readItems, which map rows to structs; updates and deletes go through run. Methods
// that need several statements stop at the first that fails and open no transaction themselves, so
// the caller has to hold one for all or nothing. A failed read looks the same as one that found no
// rows.
const char kTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

// Every list reads several of these per row: read by hand, as the general parser takes
// about 25 microseconds a time.
QDateTime timeFrom(const QVariant &value)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return {};
    // Only a text of exactly 19 characters has the fixed positions used below; this test also
    // keeps text[i] within range.
    if (text.size() != 19)
        return QDateTime::fromString(text, QLatin1String(kTimeFormat));
    int fields[6] = {};
    // For "2024-03-09 14:05:30" the fields start at 0, 5, 8, 11, 14 and 17 and come out as 2024,
    // 3, 9, 14, 5 and 30. The separators between them are skipped unread.
    const int starts[6] = { 0, 5, 8, 11, 14, 17 };
    const int lengths[6] = { 4, 2, 2, 2, 2, 2 };
    for (int f = 0; f < 6; ++f) {
        for (int i = starts[f]; i < starts[f] + lengths[f]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return QDateTime::fromString(text, QLatin1String(kTimeFormat));
            fields[f] = fields[f] * 10 + (c - u'0');
        }
    }
    // A date that does not exist, such as month 13, makes an invalid QDate and so an invalid
    // QDateTime.
    return QDateTime(QDate(fields[0], fields[1], fields[2]),
                     QTime(fields[3], fields[4], fields[5]));
}

// readFolders takes these by position, so their order is fixed. kTreeColumns has to stay the same
// list without the last two, as the count of columns tells readFolders whether the times are
// there.
const char kFolderColumns[] = "folder_id, company_id, main_account, parent_id, name, shared,"
                              " deleted_from, created, modified";
// The folder's columns without its times.
const char kTreeColumns[] = "folder_id, company_id, main_account, parent_id, name, shared,"
                            " deleted_from";
// The prefix i. needs a query that names pc_items as i. Order is free here, since readItems looks
// columns up by name.
const char kItemColumns[] = "i.item_key, i.folder_id, i.company_id, i.name, i.type, i.extra,"
                            " i.extension, i.locked, i.deleted_from, i.created, i.modified,"
                            " i.opened, i.file_size";
// What a folder's list and its emptying use: not the owner, extension, opened time or size.
const char kListColumns[] = "i.item_key, i.folder_id, i.name, i.type, i.extra, i.locked,"
                            " i.deleted_from, i.created, i.modified";

// "?, ?, ?" for n values.
QString placeholders(qsizetype n)
{
    // No values would give an empty text; the methods that use this return early on an empty list,
    // so no IN () is ever sent.
    QString marks;
    for (qsizetype i = 0; i < n; ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return marks;
}

QVariantList variants(const QList<int> &values)
{
    QVariantList list;
    for (const int v : values)
        list.append(v);
    return list;
}

} // namespace

// Only a reference is kept, so the DirStore has to outlive this object.
ProjectStore::ProjectStore(const DirStore &store)
    : m_store(store)
{ }

QString ProjectStore::storedTime(const QDateTime &time)
{
    // An invalid time becomes a null string. The C locale keeps the text the same on every system,
    // in the shape timeFrom reads; milliseconds and the time zone are not kept.
    return time.isValid() ? QLocale::c().toString(time, QLatin1String(kTimeFormat)) : QString();
}

QByteArray ProjectStore::wireTime(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    // "M/d/yyyy h:mm AP" written by hand: every row of a list carries one, and the locale's
    // formatter parses its pattern each time.
    const QDate date = time.date();
    const QTime clock = time.time();
    // The twelve-hour clock has no zero: hours 0 and 12 both show as 12, and 15 shows as 3.
    const int hour = clock.hour() % 12 == 0 ? 12 : clock.hour() % 12;
    const int year = date.year();
    // Other years go to the locale's formatter. With four digits the longest text, such as
    // "12/31/2024 12:59 PM", has 19 characters and fits the buffer with its closing null.
    if (year < 1000 || year > 9999)
        return QLocale::c().toString(time, QStringLiteral("M/d/yyyy h:mm AP")).toLatin1();
    char text[24];
    // Five past midnight on 9 March 2024 gives "3/9/2024 12:05 AM": only the minutes are padded. n
    // leaves out the closing null, so the array holds just the text.
    const int n = std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d %s", date.month(), date.day(),
                                year, hour, clock.minute(), clock.hour() < 12 ? "AM" : "PM");
    return QByteArray(text, n);
}

// Values are bound in list order, which must be the order of the question marks in the statement.
// The result does not tell whether a row matched: an update for an id that is not there is not
// reported.
bool ProjectStore::run(const QString &statement, const QVariantList &values) const
{
    QSqlQuery q = m_store.prepare(statement);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return DirStore::exec(q);
}

QList<StoredFolder> ProjectStore::readFolders(QSqlQuery &q) const
{
    QList<StoredFolder> folders;
    // Rows are read once from first to last, so Qt need not cache them; this has to be set before
    // the query runs.
    q.setForwardOnly(true);
    if (!DirStore::exec(q))
        return folders;
    // kTreeColumns gives seven columns and kFolderColumns nine; columns 7 and 8 are the times,
    // left invalid when they were not selected.
    const bool timed = q.record().count() > 7;
    while (q.next())
        folders.append({ q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                         q.value(3).toInt(), q.value(4).toString(), q.value(5).toInt() != 0,
                         q.value(6).toInt(), timed ? timeFrom(q.value(7)) : QDateTime(),
                         timed ? timeFrom(q.value(8)) : QDateTime() });
    return folders;
}

// Serves both kListColumns and kItemColumns: a column the query did not select leaves its field at
// zero, false, empty or invalid.
QList<StoredItem> ProjectStore::readItems(QSqlQuery &q) const
{
    QList<StoredItem> items;
    q.setForwardOnly(true);
    if (!DirStore::exec(q))
        return items;
    // Columns by name: a folder's list reads fewer than one item does.
    static const char *const kNames[]
        = { "item_key", "folder_id",    "company_id", "name",     "type",   "extra",    "extension",
            "locked",   "deleted_from", "created",    "modified", "opened", "file_size" };
    const QSqlRecord columns = q.record();
    int c[std::size(kNames)];
    // Looked up once before the rows, not for each of them; indexOf gives -1 for a column that is
    // not in the result. The order of kNames is what c[0] to c[12] below rely on.
    for (std::size_t n = 0; n < std::size(kNames); ++n)
        c[n] = columns.indexOf(QLatin1StringView(kNames[n]));
    const auto value = [&q](int column) { return column < 0 ? QVariant() : q.value(column); };
    while (q.next())
        items.append({ value(c[0]).toInt(), value(c[1]).toInt(), value(c[2]).toInt(),
                       value(c[3]).toString(), value(c[4]).toInt(), value(c[5]).toString(),
                       value(c[6]).toString(), value(c[7]).toInt() != 0, value(c[8]).toInt(),
                       timeFrom(value(c[9])), timeFrom(value(c[10])), timeFrom(value(c[11])),
                       value(c[12]).toLongLong() });
    return items;
}

// An account's own shared folder meets both conditions but comes once, as each row is tested once.
// Folders in the recycle bin are included, since deleted_from is not tested.
QList<StoredFolder> ProjectStore::visibleFolders(int companyId, int mainAccount) const
{
    // One pass with OR: a UNION would sort the rows once more to drop doubles.
    QSqlQuery q = m_store.prepare(QStringLiteral("SELECT %1 FROM pc_folders WHERE company_id = ?"
                                                 " OR (main_account = ? AND shared = 1)"
                                                 " ORDER BY folder_id")
                                      .arg(QLatin1String(kTreeColumns)));
    q.addBindValue(companyId);
    q.addBindValue(mainAccount);
    return readFolders(q);
}

std::optional<StoredFolder> ProjectStore::folder(int folderId) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("SELECT %1 FROM pc_folders WHERE folder_id = ?")
                                      .arg(QLatin1String(kFolderColumns)));
    q.addBindValue(folderId);
    const QList<StoredFolder> found = readFolders(q);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

// The id in f is ignored: the database assigns one, and lastInsertId reads it back.
int ProjectStore::insertFolder(const StoredFolder &f) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("INSERT INTO pc_folders (company_id, main_account, parent_id, name, shared,"
                       " deleted_from, created, modified) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &v : QVariantList {
             f.companyId, f.mainAccount, f.parent, DirStore::textValue(f.name), int(f.shared),
             f.deletedFrom, storedTime(f.created), storedTime(f.modified) })
        q.addBindValue(v);
    return DirStore::exec(q) ? q.lastInsertId().toInt() : 0;
}

bool ProjectStore::renameFolder(int folderId, const QString &name, const QDateTime &now) const
{
    return run(QStringLiteral("UPDATE pc_folders SET name = ?, modified = ? WHERE folder_id = ?"),
               { DirStore::textValue(name), storedTime(now), folderId });
}

// Changes this one row. Folders below it point to it by id, so they move along without being
// touched; their shared flags stay as they were.
bool ProjectStore::moveFolder(int folderId, int parent, int deletedFrom, const QDateTime &now) const
{
    return run(QStringLiteral("UPDATE pc_folders SET parent_id = ?, deleted_from = ?, modified = ?"
                              " WHERE folder_id = ?"),
               { parent, deletedFrom, storedTime(now), folderId });
}

bool ProjectStore::setShared(const QList<int> &folderIds, bool shared) const
{
    if (folderIds.isEmpty())
        return true;
    // The flag goes first because its question mark does: two folders give "SET shared = ? WHERE
    // folder_id IN (?, ?)" and three values.
    QVariantList values { int(shared) };
    values += variants(folderIds);
    return run(QStringLiteral("UPDATE pc_folders SET shared = ? WHERE folder_id IN (%1)")
                   .arg(placeholders(folderIds.size())),
               values);
}

// Subfolders are not looked for, so folderIds has to name every folder of a tree that is to go.
bool ProjectStore::deleteFolders(const QList<int> &folderIds) const
{
    if (folderIds.isEmpty())
        return true;
    const QString in = placeholders(folderIds.size());
    // Files go first: they are found through their items' rows, and once those were deleted the
    // subquery would match nothing and leave the files behind.
    return run(QStringLiteral("DELETE FROM pc_files WHERE item_key IN"
                              " (SELECT item_key FROM pc_items WHERE folder_id IN (%1))")
                   .arg(in),
               variants(folderIds))
        && run(QStringLiteral("DELETE FROM pc_items WHERE folder_id IN (%1)").arg(in),
               variants(folderIds))
        && run(QStringLiteral("DELETE FROM pc_folders WHERE folder_id IN (%1)").arg(in),
               variants(folderIds));
}

// companyId and fileSize are 0 in these rows whatever the table holds, so a check of the owner or
// the size needs item().
QList<StoredItem> ProjectStore::items(int folderId) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT %1 FROM pc_items i WHERE i.folder_id = ? ORDER BY i.item_key")
            .arg(QLatin1String(kListColumns)));
    q.addBindValue(folderId);
    return readItems(q);
}

std::optional<StoredItem> ProjectStore::item(int itemKey) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("SELECT %1 FROM pc_items i WHERE i.item_key = ?")
                                      .arg(QLatin1String(kItemColumns)));
    q.addBindValue(itemKey);
    const QList<StoredItem> found = readItems(q);
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<StoredItem> ProjectStore::search(const QList<int> &folderIds, const QString &pattern,
                                       int limit) const
{
    if (folderIds.isEmpty())
        return {};
    // The key settles the order of equal names, so the limit cuts at the same place each time. The
    // pattern is used as given: the caller adds the wildcards and escapes.
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT %1 FROM pc_items i WHERE i.folder_id IN (%2)"
                       " AND (i.name LIKE ? ESCAPE '\\' OR i.extra LIKE ? ESCAPE '\\')"
                       " ORDER BY i.name COLLATE NOCASE, i.item_key LIMIT ?")
            .arg(QLatin1String(kItemColumns), placeholders(folderIds.size())));
    for (const int id : folderIds)
        q.addBindValue(id);
    // Bound twice, for the name and for the extra text, after the folder ids and before the limit,
    // as the marks stand in the statement.
    q.addBindValue(pattern);
    q.addBindValue(pattern);
    q.addBindValue(limit);
    return readItems(q);
}

// The size stored is that of file, not i.fileSize, and i.itemKey is ignored in favour of the key
// the database assigns.
int ProjectStore::insertItem(const StoredItem &i, const QByteArray &file) const
{
    QSqlQuery q = m_store.prepare(
        QStringLiteral("INSERT INTO pc_items (folder_id, company_id, name, type, extra, extension,"
                       " locked, deleted_from, created, modified, opened, file_size)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &v :
         QVariantList { i.folderId, i.companyId, DirStore::textValue(i.name), i.type,
                        DirStore::textValue(i.extra), DirStore::textValue(i.extension),
                        int(i.locked), i.deletedFrom, storedTime(i.created), storedTime(i.modified),
                        DirStore::textValue(storedTime(i.opened)), qint64(file.size()) })
        q.addBindValue(v);
    if (!DirStore::exec(q))
        return 0;
    const int key = q.lastInsertId().toInt();
    // An empty file gets no row in pc_files. When storing the bytes fails, the item's row has
    // already been written, so on 0 the caller has to roll back its transaction.
    if (!file.isEmpty()
        && !run(QStringLiteral("INSERT INTO pc_files (item_key, bytes) VALUES (?, ?)"),
                { key, file }))
        return 0;
    return key;
}

// Folder, owner, lock, creation and opened times stay as they are. The old bytes are deleted and
// new ones inserted, not updated, because either file may be empty and then has no row.
bool ProjectStore::replaceItem(const StoredItem &i, const QByteArray &file) const
{
    return run(QStringLiteral("UPDATE pc_items SET name = ?, type = ?, extra = ?, extension = ?,"
                              " modified = ?, file_size = ? WHERE item_key = ?"),
               { DirStore::textValue(i.name), i.type, DirStore::textValue(i.extra),
                 DirStore::textValue(i.extension), storedTime(i.modified), qint64(file.size()),
                 i.itemKey })
        && run(QStringLiteral("DELETE FROM pc_files WHERE item_key = ?"), { i.itemKey })
        && (file.isEmpty()
            || run(QStringLiteral("INSERT INTO pc_files (item_key, bytes) VALUES (?, ?)"),
                   { i.itemKey, file }));
}

bool ProjectStore::renameItem(int itemKey, const QString &name, const QDateTime &now) const
{
    return run(QStringLiteral("UPDATE pc_items SET name = ?, modified = ? WHERE item_key = ?"),
               { DirStore::textValue(name), storedTime(now), itemKey });
}

// deletedFrom is written on every move, so a move out of the bin has to pass 0 to clear it.
bool ProjectStore::moveItem(int itemKey, int folderId, int deletedFrom, const QDateTime &now) const
{
    return run(QStringLiteral("UPDATE pc_items SET folder_id = ?, deleted_from = ?, modified = ?"
                              " WHERE item_key = ?"),
               { folderId, deletedFrom, storedTime(now), itemKey });
}

// Locking leaves the modified time alone, unlike renaming or moving.
bool ProjectStore::setLocked(int itemKey, bool locked) const
{
    return run(QStringLiteral("UPDATE pc_items SET locked = ? WHERE item_key = ?"),
               { int(locked), itemKey });
}

bool ProjectStore::setOpened(int itemKey, const QDateTime &now) const
{
    return run(QStringLiteral("UPDATE pc_items SET opened = ? WHERE item_key = ?"),
               { storedTime(now), itemKey });
}

bool ProjectStore::deleteItems(const QList<int> &itemKeys) const
{
    if (itemKeys.isEmpty())
        return true;
    const QString in = placeholders(itemKeys.size());
    // Both statements go by key alone, so each binds the same list afresh.
    return run(QStringLiteral("DELETE FROM pc_files WHERE item_key IN (%1)").arg(in),
               variants(itemKeys))
        && run(QStringLiteral("DELETE FROM pc_items WHERE item_key IN (%1)").arg(in),
               variants(itemKeys));
}

// Empty for an item without a file as well as for a key that does not exist; item() tells the two
// apart.
QByteArray ProjectStore::file(int itemKey) const
{
    QSqlQuery q = m_store.prepare(QStringLiteral("SELECT bytes FROM pc_files WHERE item_key = ?"));
    q.addBindValue(itemKey);
    if (!DirStore::exec(q) || !q.next())
        return {};
    return q.value(0).toByteArray();
}

ProjectStore::Usage ProjectStore::usage(int companyId) const
{
    // Counts by who made each row, the recycle bin included. Bytes are summed from file_size
    // without reading the files, so whatever writes a file has to keep that column right. SUM over
    // no rows is NULL, which COALESCE turns into 0.
    QSqlQuery q = m_store.prepare(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM pc_folders WHERE company_id = ?)"
                       " + (SELECT COUNT(*) FROM pc_items WHERE company_id = ?),"
                       " (SELECT COALESCE(SUM(file_size), 0) FROM pc_items WHERE company_id = ?)"));
    q.addBindValue(companyId);
    q.addBindValue(companyId);
    q.addBindValue(companyId);
    if (!DirStore::exec(q) || !q.next())
        return {};
    // Three folders and five items with files of 1000 bytes in all give 8 entries and 1000 bytes.
    return { q.value(0).toLongLong(), q.value(1).toLongLong() };
}
