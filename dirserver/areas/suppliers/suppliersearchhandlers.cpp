// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/suppliersearchhandlers.h"

#include "dirserver/areas/suppliers/supplierrecords.h"
#include "dirserver/areas/suppliers/suppliersearchindex.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/suppliersearchcodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

// Answers two supplier commands for logged-in clients: the payload is decoded, the store asked and
// one reply sent back. A search goes through SupplierSearchIndex, a record look-up through
// SupplierRecords, which makes the text. Both take the reader's company from the connection, not
// from the payload, so a client sees only its own groups, notes and ratings applied. The
// registered callbacks hold this object, so it must live as long as the table may call them.
SupplierSearchHandlers::SupplierSearchHandlers(ServerContext &context)
    : m_context(context)
{ }

void SupplierSearchHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    table.add(Command::SupplierSearch, Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &c, const QByteArray &p) { return search(c, p); });
    table.add(Command::SupplierRecordLookup, Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &c, const QByteArray &p) { return recordLookup(c, p); });
}

QByteArray SupplierSearchHandlers::search(const ClientConnection &connection,
                                          const QByteArray &payload) const
{
    const std::optional<SupplierSearchRequest> request = DecodeSupplierSearchRequest(payload);
    if (!request)
        return WireFrame::textPayload({});
    QList<SupplierSearchRow> rows;
    // rows() returns its list by value, so the index object made here may go before the loop
    // starts. The display text goes back to Windows-1252 for the wire.
    for (const SupplierSearchIndex::Row &row :
         SupplierSearchIndex(m_context.store).rows(*request, connection.companyId()))
        rows.append({ row.supplierId, Win1252Codec::fromUnicode(row.display) });
    return EncodeSupplierSearchReply(rows);
}

QByteArray SupplierSearchHandlers::recordLookup(const ClientConnection &connection,
                                                const QByteArray &payload) const
{
    const std::optional<qint32> id = DecodeSupplierRecordLookup(payload);
    if (!id || *id <= 0)
        return WireFrame::textPayload({});
    // Without a stored account the record is still made, for a reader of whom only the company
    // number is set.
    AccountRecord reader;
    reader.companyId = connection.companyId();
    if (const std::optional<AccountRecord> account = m_context.store.accountById(reader.companyId))
        reader = *account;
    return SupplierRecords(m_context.store).text(*id, reader);
}
