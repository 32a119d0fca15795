// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/producthandlers.h"

#include "dirserver/areas/products/productstore.h"
#include "dirserver/sampledata/picturepainter.h"
#include "dirserver/server/commandtable.h"

#include "common/protocol/commands.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <algorithm>

ProductHandlers::ProductHandlers(ServerContext &context)
    : m_context(context)
{ }

void ProductHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(
        Command::ProductPicture, Access::LoggedIn, {},
        [this](ClientConnection &, const QByteArray &p) { return productPicture(p); },
        Payload::Fixed);
    table.add(Command::CategoryNumber, Access::LoggedIn, CommandTable::intReply(0),
              [this](ClientConnection &, const QByteArray &p) { return categoryNumber(p); });
}

QByteArray ProductHandlers::productPicture(const QByteArray &payload) const
{
    if (payload.size() != kPictureRequestSize)
        return {};
    const qint32 supplierId = WireFrame::readInt32(payload.constData());
    const qint32 productId = WireFrame::readInt32(payload.constData() + 4);
    const char variant = payload.at(8);
    const qint32 size = WireFrame::readInt32(payload.constData() + 12);
    if (variant != 'L' && variant != 'B')
        return {};
    const std::optional<ProductRow> product = ProductStore(m_context.store).product(productId);
    // A product is asked for under its own supplier; any other pairing has no picture.
    if (!product || product->supplierId != supplierId || !product->hasPicture)
        return {};
    if (variant == 'B' && !product->hasBlankPicture)
        return {};
    const int side = std::clamp<qint32>(size, kMinPictureSize, kMaxPictureSize);
    const auto kind
        = variant == 'L' ? PicturePainter::Variant::Decorated : PicturePainter::Variant::Blank;
    return PicturePainter::encode(PicturePainter::product(product->pictureSeed, product->category,
                                                          product->itemNumber, kind, side),
                                  "JPG");
}

QByteArray ProductHandlers::categoryNumber(const QByteArray &payload) const
{
    const QString name = Win1252Codec::toUnicode(WireFrame::replyText(payload));
    return CommandTable::intReply(ProductStore(m_context.store).categoryNumber(name));
}
