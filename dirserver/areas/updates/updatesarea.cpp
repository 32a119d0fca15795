// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/updates/updatesarea.h"

#include "dirserver/areas/updates/updatehandlers.h"

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<UpdateHandlers>(context));
    return made;
}

} // namespace

// The area has no tables and no sample data, hence the empty schema and the null populate
// function; its single handler answers from the context's catalog.
Area updatesArea()
{
    return { "updates", {}, nullptr, handlers };
}
