// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/im/imarea.h"

#include "dirserver/areas/im/imhandlers.h"
#include "dirserver/areas/im/imsampler.h"
#include "dirserver/areas/im/imstore.h"

#include <memory>
#include <vector>

namespace {

// Describes the im area to the server: its name, its schema, the function that populates it and
// the factory that makes its one handler object for a given context.
std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<IMHandlers>(context));
    return made;
}

} // namespace

Area imArea()
{
    return { "im", IMStore::schema(), IMSampler::populate, handlers };
}
