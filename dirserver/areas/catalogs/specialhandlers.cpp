// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/catalogs/specialhandlers.h"

#include "dirserver/areas/catalogs/catalogstore.h"
#include "dirserver/server/commandtable.h"

#include "common/protocol/commands.h"
#include "common/protocol/specialscodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

// Answers the two special-offer requests from the store. Both handlers decode the payload, query a
// CatalogStore made for that one call and encode what it returns, changing nothing. A payload that
// cannot be decoded gets the same reply as a query that finds nothing.
SpecialHandlers::SpecialHandlers(ServerContext &context)
    : m_context(context)
{ }

void SpecialHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(Command::SpecialList, Access::LoggedIn, {},
              [this](ClientConnection &, const QByteArray &p) { return list(p); });
    // The refusal is the same empty text that record() returns for a number it does not find.
    table.add(
        Command::SpecialRecord, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &p) { return record(p); }, Payload::Fixed);
}

QByteArray SpecialHandlers::list(const QByteArray &payload) const
{
    const std::optional<SpecialListRequest> request = DecodeSpecialListRequest(payload);
    if (!request)
        return EncodeSpecialListReply({});
    // The product goes before the category: a = 12 with b = 3 asks for the specials of product 12,
    // and the 3 has no effect.
    return EncodeSpecialListReply(CatalogStore(m_context.store)
                                      .specialIds(request->supplierNumber, request->a,
                                                  request->b));
}

QByteArray SpecialHandlers::record(const QByteArray &payload) const
{
    // Without an integer in the payload the lookup is skipped, and the request ends in the empty
    // reply below.
    const std::optional<qint32> number = CommandTable::intPayload(payload);
    const auto special
        = number ? CatalogStore(m_context.store).special(*number) : std::nullopt;
    if (!special)
        return WireFrame::textPayload({});
    // The stored texts are Unicode; the record carries them as Windows-1252 bytes.
    return EncodeSpecialRecord({ .number = special->specialId,
                                 .supplierNumber = special->supplierId,
                                 .title = Win1252Codec::fromUnicode(special->title),
                                 .categories = Win1252Codec::fromUnicode(special->categories),
                                 .expires = Win1252Codec::fromUnicode(special->expires),
                                 .description = Win1252Codec::fromUnicode(special->description),
                                 .hasSheet = special->hasSheet });
}
