// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/matchlisthandlers.h"

#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/listpagecodec.h"
#include "common/protocol/storelinkcodec.h"
#include "common/wireframe.h"

#include <QUrl>

// Serves the match list from one shared ProductRecords and one thumbnail cache. registerWith ties
// three commands to the private handlers, which decode the payload, look products up and encode
// the answer. List pages and store links both go through listing(), while a full record is left to
// ProductRecords::reply. A request that cannot be decoded gets an empty answer in the command's
// own form: no bytes for a page, an empty text payload for a link.
MatchListHandlers::MatchListHandlers(ServerContext &context)
    : m_context(context)
    , m_records(context.store)
{ }

// The lambdas keep this, so the handlers must live as long as the table may call them.
void MatchListHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(
        Command::ProductListPage, Access::LoggedIn, {},
        [this](ClientConnection &, const QByteArray &p) { return listPage(p); }, Payload::Fixed);
    table.add(
        Command::ProductRecord, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &p) { return productRecord(c, p); },
        Payload::Fixed);
    table.add(
        Command::StoreLink, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &p) { return storeLink(c, p); },
        Payload::IdList);
}

QByteArray MatchListHandlers::listPage(const QByteArray &payload)
{
    const std::optional<ListPageRequest> request = DecodeListPageRequest(payload);
    if (!request)
        return {};
    const bool pictures = request->has(ListPageOption::Pictures);
    const int side = request->has(ListPageOption::HighRes) ? kHighResThumbnail : kLowResThumbnail;
    const bool companyNames = request->has(ListPageOption::CompanyNames);
    QList<ListPageItem> items;
    items.reserve(request->validCount);
    // One item is appended per id even when the product is unknown, so entry k of the reply stays
    // the answer to id k of the request.
    for (int k = 0; k < request->validCount; ++k) {
        // An unknown product gets an entry with every field empty: its cell cannot be opened.
        ListPageItem item;
        if (const std::optional<ProductListing> l = m_records.listing(request->ids.at(k))) {
            item.text = ProductRecords::listPageEntry(*l, companyNames);
            if (pictures)
                item.jpeg = m_thumbnails.thumbnail(l->product, side);
        }
        items.append(std::move(item));
    }
    return EncodeListPageReply(items);
}

QByteArray MatchListHandlers::productRecord(const ClientConnection &connection,
                                            const QByteArray &payload) const
{
    return m_records.reply(payload, connection.companyId(), connection.currencyCode());
}

QByteArray MatchListHandlers::storeLink(const ClientConnection &connection,
                                        const QByteArray &payload) const
{
    const std::optional<AccountRecord> account
        = m_context.store.accountById(connection.companyId());
    const std::optional<QList<qint32>> ids = DecodeStoreLinkRequest(payload);
    // Without a store the link would lead nowhere: the client tells the user so itself.
    if (!account || account->storeUrl.isEmpty() || !ids)
        return WireFrame::textPayload({});
    // The store searches by item number: "itemnum=" + the numbers joined by ",".
    QByteArrayList numbers;
    // Unknown ids are skipped. Each item number is encoded before the join, so a comma inside one
    // cannot pass for a separator: "A,1" and "B2" give "A%2C1,B2".
    for (const qint32 id : *ids) {
        if (const std::optional<ProductListing> l = m_records.listing(id))
            numbers.append(QUrl::toPercentEncoding(l->product.itemNumber));
    }
    return WireFrame::textPayload(numbers.join(','));
}
