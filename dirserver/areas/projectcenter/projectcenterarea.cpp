// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/projectcenter/projectcenterarea.h"

#include "dirserver/areas/projectcenter/projectcentersampler.h"
#include "dirserver/areas/projectcenter/projectfolderhandlers.h"
#include "dirserver/areas/projectcenter/projectitemhandlers.h"

#include <memory>
#include <vector>

namespace {

const char *const kSchema[] = {
    // A folder's parent is -2 (shared) or -3 (private) at the top; deleted_from is the parent
    // it had before it went to the recycle bin, 0 otherwise. Times "yyyy-MM-dd HH:mm:ss".
    "CREATE TABLE pc_folders (folder_id INTEGER PRIMARY KEY,"
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " main_account INTEGER NOT NULL, parent_id INTEGER NOT NULL, name TEXT NOT NULL,"
    " shared INTEGER NOT NULL, deleted_from INTEGER NOT NULL,"
    " created TEXT NOT NULL, modified TEXT NOT NULL)",
    "CREATE INDEX pc_folders_by_owner ON pc_folders (company_id)",
    "CREATE INDEX pc_folders_shared ON pc_folders (main_account, shared)",
    // opened is empty until the item is first opened.
    "CREATE TABLE pc_items (item_key INTEGER PRIMARY KEY,"
    " folder_id INTEGER NOT NULL REFERENCES pc_folders(folder_id),"
    " company_id INTEGER NOT NULL REFERENCES accounts(company_id),"
    " name TEXT NOT NULL, type INTEGER NOT NULL, extra TEXT NOT NULL, extension TEXT NOT NULL,"
    " locked INTEGER NOT NULL, deleted_from INTEGER NOT NULL, created TEXT NOT NULL,"
    " modified TEXT NOT NULL, opened TEXT NOT NULL, file_size INTEGER NOT NULL)",
    "CREATE INDEX pc_items_by_folder ON pc_items (folder_id)",
    "CREATE INDEX pc_items_by_owner ON pc_items (company_id)",
    "CREATE TABLE pc_files (item_key INTEGER PRIMARY KEY REFERENCES pc_items(item_key),"
    " bytes BLOB NOT NULL)",
};

std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<ProjectFolderHandlers>(context));
    made.push_back(std::make_unique<ProjectItemHandlers>(context));
    return made;
}

} // namespace

Area projectCenterArea()
{
    return { "projectcenter", kSchema, ProjectCenterSampler::populate, handlers };
}
