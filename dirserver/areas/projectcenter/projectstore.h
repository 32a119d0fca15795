// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/projectcenter/projectrows.h"

#include <QByteArray>
#include <QList>
#include <QSqlQuery>

#include <optional>

class DirStore;

// The Project Center's folders, items and their files in the tables of a DirStore. It knows
// no rights: the handlers decide who may see and change what.
class ProjectStore
{
public:
    explicit ProjectStore(const DirStore &store);

    // The folders an account sees: its own, and the shared ones of its main account's logins.
    // Their times are not read (the tree needs none, and a large tree spends most of its
    // reading on them): folder() has them.
    QList<StoredFolder> visibleFolders(int companyId, int mainAccount) const;
    std::optional<StoredFolder> folder(int folderId) const;
    // The new folder's id; 0 when it could not be stored.
    int insertFolder(const StoredFolder &folder) const;
    bool renameFolder(int folderId, const QString &name, const QDateTime &now) const;
    bool moveFolder(int folderId, int parent, int deletedFrom, const QDateTime &now) const;
    bool setShared(const QList<int> &folderIds, bool shared) const;
    // The folders and their items and files, for good.
    bool deleteFolders(const QList<int> &folderIds) const;

    // A folder's items by key, as its list shows them: their owner, extension, opened time and
    // file size are not read.
    QList<StoredItem> items(int folderId) const;
    std::optional<StoredItem> item(int itemKey) const;
    // Items in folders of folderIds whose name or extra text matches a LIKE pattern ('\'
    // escapes), by name; at most limit.
    QList<StoredItem> search(const QList<int> &folderIds, const QString &pattern, int limit) const;
    // The new item's key; 0 when it could not be stored.
    int insertItem(const StoredItem &item, const QByteArray &file) const;
    // Replaces an item's name, type, texts and file.
    bool replaceItem(const StoredItem &item, const QByteArray &file) const;
    bool renameItem(int itemKey, const QString &name, const QDateTime &now) const;
    bool moveItem(int itemKey, int folderId, int deletedFrom, const QDateTime &now) const;
    bool setLocked(int itemKey, bool locked) const;
    bool setOpened(int itemKey, const QDateTime &now) const;
    bool deleteItems(const QList<int> &itemKeys) const;
    QByteArray file(int itemKey) const;

    // What an account keeps: its folders and items, and the bytes of their files.
    struct Usage
    {
        qint64 entries = 0;
        qint64 bytes = 0;
    };
    Usage usage(int companyId) const;

    // Times as the tables keep them, and as the wire shows them ("M/d/yyyy h:mm AP").
    static QString storedTime(const QDateTime &time);
    static QByteArray wireTime(const QDateTime &time);

private:
    QList<StoredFolder> readFolders(QSqlQuery &query) const;
    QList<StoredItem> readItems(QSqlQuery &query) const;
    bool run(const QString &statement, const QVariantList &values) const;

    const DirStore &m_store;
};
