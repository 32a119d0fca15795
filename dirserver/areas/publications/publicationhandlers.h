// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/publications/loopbackpageserver.h"
#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>

#include <optional>

class CommandTable;

// Command 1096, the publications list (docs/protocol.md), and the pages it leads to. The pages
// are served by a LoopbackPageServer of its own, on the server's thread, listening from the
// first list request on; the list's addresses name its port. Only the pages of the
// publications in the store exist there: "/pubs/<slug>.html" and, for those with an order
// caption, "/pubs/order/<slug>.html".
class PublicationHandlers : public AreaHandlers
{
public:
    explicit PublicationHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    QByteArray list();
    std::optional<QByteArray> page(const QByteArray &path) const;

    ServerContext &m_context;
    LoopbackPageServer m_pages;
};
