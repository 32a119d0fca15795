// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <memory>
#include <span>
#include <vector>

class CommandTable;
class DirStore;
struct SampleRun;
struct ServerContext;

// The handlers of one area: made once per server, they register their commands and keep
// whatever state they need between requests.
class AreaHandlers
{
public:
    virtual ~AreaHandlers() = default;
    virtual void registerWith(CommandTable &table) = 0;
};

// One area of the stand-in (sessions, suppliers, products ...) as the server and the store see
// it. The list of areas (dirserver/app/areas.h) names them all; an area never includes another:
// what it shares with later areas' samplers goes through SampleRun, what every area reads
// (accounts, the session start's lists) is in the store.
struct Area
{
    const char *name;
    // The area's tables and indexes, created in a new database in the order of the list.
    std::span<const char *const> schema;
    // Fills the area's tables in a new database; run in the order of the list. May be null.
    bool (*sample)(DirStore &store, SampleRun &run);
    // The area's handlers; may be null.
    std::vector<std::unique_ptr<AreaHandlers>> (*handlers)(ServerContext &context);
};
