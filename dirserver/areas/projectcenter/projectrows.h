// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDateTime>
#include <QString>

// A folder of the Project Center as the store keeps it. parent is -2 (shared) or -3 (private)
// at the top, else another folder's id; deletedFrom is the parent it had before it went to
// the recycle bin (0 when it is not there).
struct StoredFolder
{
    int folderId = 0;
    int companyId = 0; // who made it
    int mainAccount = 0; // whose logins see it when it is shared
    int parent = 0;
    QString name;
    bool shared = false;
    int deletedFrom = 0;
    QDateTime created;
    QDateTime modified;
};

// An item; its file, if any, is a blob of its own.
struct StoredItem
{
    int itemKey = 0;
    int folderId = 0;
    int companyId = 0;
    QString name;
    int type = 0;
    QString extra;
    QString extension;
    bool locked = false;
    int deletedFrom = 0;
    QDateTime created;
    QDateTime modified;
    QDateTime opened; // invalid until it is first opened
    qint64 fileSize = 0;
};
