// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/projectcenter/projectrows.h"
#include "dirserver/areas/projectcenter/projecttree.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class DirStore;

// What every Project Center handler asks before it acts: the account's tree (its recycle bin
// and clipboard made first if it has none), which items it sees, whether its quota takes more,
// and the clock the handlers date by.
class ProjectAccess
{
public:
    // now: the system's clock when empty.
    ProjectAccess(DirStore &store, std::function<QDateTime()> now);

    DirStore &store() const { return m_store; }
    // The same rules and clock over another connection to the database (a StoreWorker's).
    ProjectAccess on(DirStore &store) const { return ProjectAccess(store, m_now); }
    QDateTime now() const { return m_now(); }

    ProjectTree tree(int companyId) const;
    // The item when the account sees it (its folder is in the account's tree).
    std::optional<StoredItem> visibleItem(const ProjectTree &tree, int itemKey) const;
    // The quota's reason when the account may not add entries or bytes; empty when it may.
    QString quotaRefusal(int companyId, qint64 entries, qint64 bytes) const;
    QString ownerLogin(int companyId) const;
    int mainAccount(int companyId) const;

private:
    DirStore &m_store;
    std::function<QDateTime()> m_now;
};
