// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QString>

class CommandTable;

// Command 1067, the base address of the account's web store ("1\t") or web presentation
// site ("0\t"); an empty text when the account has none. An account with a presentation site
// is given the stand-in's own page server, where its published presentations are.
class WebLinkHandlers : public AreaHandlers
{
public:
    explicit WebLinkHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QString presentationSite(const QString &accountSite) const;

    ServerContext &m_context;
};
