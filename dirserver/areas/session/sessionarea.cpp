// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/session/sessionarea.h"

#include "dirserver/areas/session/optionshandlers.h"
#include "dirserver/areas/session/sessionhandlers.h"
#include "dirserver/areas/session/sessionsampler.h"
#include "dirserver/areas/session/weblinkhandlers.h"

#include <memory>
#include <vector>

namespace {

// Describes the session area to the server: its name, its sampler, and a factory that builds a
// fresh set of handlers on each call. The context must outlive them, since SessionHandlers and
// OptionsHandlers keep it by reference.
std::vector<std::unique_ptr<AreaHandlers>> handlers(ServerContext &context)
{
    std::vector<std::unique_ptr<AreaHandlers>> made;
    made.push_back(std::make_unique<SessionHandlers>(context));
    made.push_back(std::make_unique<WebLinkHandlers>(context));
    made.push_back(std::make_unique<OptionsHandlers>(context));
    return made;
}

} // namespace

Area sessionArea()
{
    return { "session", {}, SessionSampler::populate, handlers };
}
