// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/supplierhandlers.h"

#include "dirserver/areas/suppliers/supplierrecords.h"
#include "dirserver/areas/suppliers/supplierstore.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/lookupcodec.h"
#include "common/protocol/recordid.h"
#include "common/protocol/supplierlistscodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QStringList>

// Answers five supplier requests of logged-in clients: a handler decodes the payload, asks
// SupplierRecords or a SupplierStore built for that one call, and returns the encoded reply. The
// command table gets lambdas that capture this object, so it has to live as long as the table may
// call them. The handlers are const and keep nothing between requests; what they share is the
// context's store. Where a reply depends on the account, the company number is taken from the
// connection and not from the payload.
SupplierHandlers::SupplierHandlers(ServerContext &context)
    : m_context(context)
{ }

void SupplierHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(
        Command::SupplierRecord, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &p) { return supplierRecord(c, p); },
        Payload::Fixed);
    table.add(Command::FilterList, Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &, const QByteArray &p) { return filterList(p); });
    table.add(
        Command::PrefGroupList, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &) { return prefGroupList(c); },
        Payload::Fixed);
    table.add(Command::SupplierLookup, Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &, const QByteArray &p) { return lookup(p); });
    // Quick find answers with a record number, so the reply registered with it is the number 0
    // where the other four register an empty text.
    table.add(Command::SupplierQuickFind, Access::LoggedIn, CommandTable::intReply(0),
              [this](ClientConnection &, const QByteArray &p) { return quickFind(p); });
}

QByteArray SupplierHandlers::supplierRecord(const ClientConnection &connection,
                                            const QByteArray &payload) const
{
    // A payload that holds no readable number ends here just as zero and negative numbers do: with
    // an empty text and without a query.
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    if (!id || *id <= 0)
        return WireFrame::textPayload({});
    // The reader starts blank except for the connection's company number and is replaced whole
    // when the store knows the account. Without a stored account the record is still built, for a
    // reader with default fields.
    AccountRecord reader;
    reader.companyId = connection.companyId();
    if (const std::optional<AccountRecord> account = m_context.store.accountById(reader.companyId))
        reader = *account;
    return SupplierRecords(m_context.store).text(*id, reader);
}

QByteArray SupplierHandlers::filterList(const QByteArray &payload) const
{
    // An undecodable request leaves kind empty, which equals neither number below, so it gets the
    // encoded form of an empty list, as an unknown kind does.
    const std::optional<int> kind = DecodeFilterListRequest(payload);
    const SupplierStore suppliers(m_context.store);
    QStringList entries;
    if (kind == int(FilterListKind::States))
        entries = suppliers.states();
    else if (kind == int(FilterListKind::Countries))
        entries = suppliers.countries();
    QList<QByteArray> wire;
    for (const QString &entry : entries)
        wire << Win1252Codec::fromUnicode(entry);
    return EncodeFilterListReply(wire);
}

QByteArray SupplierHandlers::prefGroupList(const ClientConnection &connection) const
{
    // The account is the connection's own; the request carries nothing to choose another.
    const QList<PrefGroupMember> members
        = SupplierStore(m_context.store).prefGroupMembers(connection.companyId());
    // The group stays a number while the supplier number travels as decimal text: supplier 42 in
    // group 3 becomes { 3, "42", name }. The store's order is kept.
    QList<PrefGroupMemberLine> lines;
    for (const PrefGroupMember &member : members)
        lines.append({ member.group, QByteArray::number(member.supplierId),
                       Win1252Codec::fromUnicode(member.supplierName) });
    return EncodePrefGroupList(lines);
}

QByteArray SupplierHandlers::lookup(const QByteArray &payload) const
{
    const std::optional<SupplierLookupRequest> request = DecodeSupplierLookupRequest(payload);
    const SupplierStore suppliers(m_context.store);
    int supplierId = 0;
    // A request that could not be decoded is switched on as -1, so none of the listed identifiers
    // may have that value: their branch reads the request. Listing the cases also keeps an unknown
    // kind from being cast to Identifier; it leaves supplierId at 0.
    switch (request ? request->kind : -1) {
    case int(SupplierStore::Identifier::CompanyName):
    case int(SupplierStore::Identifier::LineName):
    case int(SupplierStore::Identifier::Upic):
    case int(SupplierStore::Identifier::PpaiNumber):
    case int(SupplierStore::Identifier::PppcNumber):
        supplierId = suppliers.findBy(SupplierStore::Identifier(request->kind),
                                      Win1252Codec::toUnicode(request->identifier));
        break;
    default:
        break;
    }
    // 0 means that no supplier was found, and the products are then not asked for at all.
    const bool hasProducts = supplierId != 0 && suppliers.hasProducts(supplierId);
    return EncodeSupplierLookupReply({ supplierId, hasProducts });
}

QByteArray SupplierHandlers::quickFind(const QByteArray &payload) const
{
    const QString text = Win1252Codec::toUnicode(DecodeLookupName(payload));
    return EncodeRecordId(SupplierStore(m_context.store).quickFind(text));
}
