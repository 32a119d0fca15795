// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/publications/loopbackpageserver.h"
#include "dirserver/areas/publications/publishedpresentations.h"
#include "dirserver/server/area.h"
#include "dirserver/server/servercontext.h"

#include <QByteArray>
#include <QThreadPool>

#include <optional>

class ClientConnection;
class CommandTable;

// Command 1096, the publications list (docs/protocol.md), and the pages it leads to; commands
// 1032 and 1084, the presentations accounts publish. The pages are served by a
// LoopbackPageServer of its own, on the server's thread, listening from the first list
// request, web publication or request for its base (the context's presentationSiteBase) on;
// the list's addresses name its port. Only the pages of the publications in the store exist
// there: "/pubs/<slug>.html" and, for those with an order caption, "/pubs/order/<slug>.html";
// and the published presentations' files: "/onlpres/<id>" leads to "/onlpres/<id>/<main file>",
// the other files beside it.
class PublicationHandlers : public AreaHandlers
{
public:
    explicit PublicationHandlers(ServerContext &context);
    void registerWith(CommandTable &table) override;

private:
    // A web publication's request as read off the server's thread: its names, and the files
    // of its archive or why there are none.
    struct Unpacking
    {
        QByteArray mainName;
        QByteArray linkId;
        PublicationArchive::Unpacked files;
    };

    QByteArray list();
    QByteArray publishWeb(ClientConnection &connection, const QByteArray &payload);
    QByteArray keepPublication(int companyId, const QByteArray &linkId, const QByteArray &mainName,
                               const PublicationArchive::Unpacked &unpacked);
    QByteArray postPagora(int companyId, const QByteArray &payload);
    // "http://127.0.0.1:<port>", empty when the pages cannot be served.
    QString base();
    std::optional<LoopbackPageServer::Page> page(const QByteArray &path) const;
    std::optional<LoopbackPageServer::Page> presentationPage(const QByteArray &path) const;

    ServerContext &m_context;
    PublishedPresentations m_presentations;
    LoopbackPageServer m_pages;
    // Reads and inflates the published archives off the server's thread: two at a time, each
    // up to its 64 MiB cap.
    QThreadPool m_unpacking;
};
