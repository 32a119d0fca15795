// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QtGlobal>

class CommandTable;

// The update commands: 12 update list and 13 update file (and the standard presentation
// template), answered from the UpdateCatalog.
class UpdateHandlers : public AreaHandlers
{
public:
    explicit UpdateHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    ServerContext &m_context;
};
