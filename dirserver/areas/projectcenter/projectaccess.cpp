// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/projectcenter/projectaccess.h"

#include "dirserver/areas/projectcenter/projectquota.h"
#include "dirserver/areas/projectcenter/projectstore.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/projectitems.h"

// Works out what an account sees and may add, reading the store anew on each call. Only the store
// reference and the clock are kept, so the store must outlive this object. tree comes first for
// item access, since visibleItem checks an item's folder against the tree it is given.
ProjectAccess::ProjectAccess(DirStore &store, std::function<QDateTime()> now)
    : m_store(store)
    , m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); })
{ }

namespace {

// A missing account, or one with main account 0, counts as its own main account.
int mainOf(const std::optional<AccountRecord> &account, int companyId)
{
    return account && account->mainAccount != 0 ? account->mainAccount : companyId;
}

QString loginOf(const std::optional<AccountRecord> &account)
{
    return account ? account->loginId : QString();
}

} // namespace

int ProjectAccess::mainAccount(int companyId) const
{
    return mainOf(m_store.accountById(companyId), companyId);
}

QString ProjectAccess::ownerLogin(int companyId) const
{
    return loginOf(m_store.accountById(companyId));
}

ProjectTree ProjectAccess::tree(int companyId) const
{
    const ProjectStore store(m_store);
    const std::optional<AccountRecord> account = m_store.accountById(companyId);
    const int main = mainOf(account, companyId);
    ProjectTree made(store.visibleFolders(companyId, main), companyId, loginOf(account));
    // The usual case ends here; otherwise this const method writes the missing folders to the
    // store.
    if (made.bin() != 0 && made.clipboard() != 0)
        return made;
    const QDateTime now = m_now();
    for (const QString &name : { ProjectTree::binName(), ProjectTree::clipboardName() }) {
        const bool missing
            = name == ProjectTree::binName() ? made.bin() == 0 : made.clipboard() == 0;
        if (missing)
            store.insertFolder(
                { 0, companyId, main, ProjectFolder::Private, name, false, 0, now, now });
    }
    // Read again, because made was built before the inserts and lacks the new folders.
    return ProjectTree(store.visibleFolders(companyId, main), companyId, loginOf(account));
}

std::optional<StoredItem> ProjectAccess::visibleItem(const ProjectTree &tree, int itemKey) const
{
    const std::optional<StoredItem> item = ProjectStore(m_store).item(itemKey);
    // A hidden item gives the same answer as one that does not exist.
    if (!item || !tree.find(item->folderId))
        return std::nullopt;
    return item;
}

QString ProjectAccess::quotaRefusal(int companyId, qint64 entries, qint64 fileBytes) const
{
    return ProjectQuota().refusal(ProjectStore(m_store).usage(companyId), entries, fileBytes);
}
