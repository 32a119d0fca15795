// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/tradeshows/showvisithandlers.h"

#include "dirserver/areas/tradeshows/tradeshowstore.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"

#include "common/protocol/commands.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

namespace {

// The failure replies of setVisit are built here: a status reply with a false flag and the reason
// as Windows-1252 bytes, so reasons should keep to characters that code page has.
QByteArray refusal(const QString &reason)
{
    return EncodeStatusReply({ false, Win1252Codec::fromUnicode(reason) });
}

} // namespace

ShowVisitHandlers::ShowVisitHandlers(ServerContext &context)
    : m_context(context)
{ }

void ShowVisitHandlers::registerWith(CommandTable &table)
{
    // setVisit files the mark under the connection's company id, so the command is open to
    // logged-in connections only. The lambda captures this, so the handler object must live as
    // long as the table can call it.
    table.add(Command::SetShowVisit, CommandTable::Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &c, const QByteArray &p) { return setVisit(c, p); });
}

QByteArray ShowVisitHandlers::setVisit(const ClientConnection &connection,
                                       const QByteArray &payload) const
{
    const std::optional<ShowVisitRequest> request = DecodeShowVisitRequest(payload);
    if (!request) {
        return refusal(QStringLiteral("The visit could not be read: an exhibitor and a visit "
                                      "flag, or a supplier and a show, are expected."));
    }
    const TradeShowStore shows(m_context.store);
    std::optional<ExhibitorRow> exhibitor;
    // A positive exhibitor id decides the form of the request, and the show and supplier are then
    // ignored. With exhibitor 60001 the stand is looked up by its key; with exhibitor 0, show 5
    // and supplier 7 it is exhibitorAt(5, 7).
    if (request->exhibitorId > 0) {
        exhibitor = shows.exhibitor(request->exhibitorId);
        if (!exhibitor) {
            return refusal(QStringLiteral("Exhibitor %1 is not at any show in the directory.")
                               .arg(request->exhibitorId));
        }
    } else {
        // Checked first so that an unknown show gets its own message; exhibitorAt alone would
        // return nothing in both cases.
        if (!shows.hasShow(request->showId)) {
            return refusal(
                QStringLiteral("Trade show %1 is not in the directory.").arg(request->showId));
        }
        exhibitor = shows.exhibitorAt(request->showId, request->supplierNumber);
        if (!exhibitor) {
            return refusal(QStringLiteral("Supplier %1 does not exhibit at this show.")
                               .arg(request->supplierNumber));
        }
    }
    // Both forms end with the exhibitor id of the row found, so they set and clear the same mark.
    if (!shows.setVisit(connection.companyId(), exhibitor->exhibitorId, request->visit))
        return refusal(QStringLiteral("The visit could not be saved."));
    return EncodeStatusReply({ true, {} });
}
