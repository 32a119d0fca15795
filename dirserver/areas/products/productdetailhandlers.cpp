// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/productdetailhandlers.h"

#include "dirserver/areas/products/productstore.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"

#include "common/protocol/commands.h"
#include "common/protocol/productdetailcodec.h"
#include "common/wireframe.h"

namespace {

// Built with an explicit length of 1, because a zero byte in a plain C string would give an empty
// array instead of one byte.
QByteArray successByte(bool ok)
{
    return QByteArray(1, ok ? '\1' : '\0');
}

} // namespace

ProductDetailHandlers::ProductDetailHandlers(ServerContext &context)
    : m_context(context)
    , m_records(context.store)
{ }

void ProductDetailHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    // The payload only names the product; the reader and the currency come from the connection.
    table.add(
        Command::ProductDetail, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &p) {
            return m_records.reply(p, c.companyId(), c.currencyCode());
        },
        Payload::Fixed);
    table.add(Command::SetProductPreferred, Access::LoggedIn, successByte(false),
              [this](ClientConnection &c, const QByteArray &p) { return setPreferred(c, p); });
}

QByteArray ProductDetailHandlers::setPreferred(const ClientConnection &connection,
                                               const QByteArray &payload) const
{
    // The mark is set for the connection's own company, since the request carries just a product
    // and the wanted state. An unreadable request gives the same 0 byte as a change the store
    // turns down, so the client cannot tell the two apart.
    const std::optional<ProductPreferredRequest> request = DecodeProductPreferredRequest(payload);
    if (!request)
        return successByte(false);
    return successByte(
        ProductStore(m_context.store)
            .setPreferred(connection.companyId(), request->productId, request->preferred));
}
