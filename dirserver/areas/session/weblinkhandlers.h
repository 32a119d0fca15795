// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QtGlobal>

class CommandTable;

// Command 1067, the base address of the account's web store ("1\t") or web presentation
// site ("0\t"); an empty text when the account has none.
class WebLinkHandlers : public AreaHandlers
{
public:
    explicit WebLinkHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    ServerContext &m_context;
};
