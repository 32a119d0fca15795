// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/suppliersorthandlers.h"

#include "dirserver/areas/suppliers/supplierstore.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/sortkeyscodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QVariant>

// Answers two requests that each carry a list of supplier ids with one value per id, in the order
// asked, so the client can match values to ids by position. Both handlers decode the payload, run
// one prepared statement per id and encode the collected values; a payload that does not decode
// gets an empty text payload. The statements stay in the object between requests, so the handlers
// change its state. The registered callbacks hold this object's address, so it must outlive their
// use by the table.
SupplierSortHandlers::SupplierSortHandlers(ServerContext &context)
    : m_context(context)
{ }

void SupplierSortHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(
        Command::SupplierRatingsForSort, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &p) { return ratings(c, p); },
        Payload::IdList);
    table.add(
        Command::NameSortKeys, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &p) { return names(p); }, Payload::IdList);
}

QByteArray SupplierSortHandlers::ratings(const ClientConnection &connection,
                                         const QByteArray &payload)
{
    const std::optional<QList<qint32>> ids = DecodeIdList(payload);
    if (!ids)
        return WireFrame::textPayload({});
    // The own-rating conditions sit in the join and not in WHERE, so a supplier the reader has not
    // rated still gives a row, with 0 as its rating.
    if (!m_ratings) {
        m_ratings = m_context.store.prepare(
            QStringLiteral("SELECT s.ratings, COALESCE(r.rating, 0) FROM suppliers s"
                           " LEFT JOIN own_supplier_ratings r ON r.company_id = ?"
                           " AND r.supplier_id = s.supplier_id WHERE s.supplier_id = ?"));
    }
    QSqlQuery &query = *m_ratings;
    QList<QByteArray> values;
    values.reserve(ids->size());
    for (const qint32 id : *ids) {
        // Thousands: the average grade in tenths; below them the reader's own rating.
        query.bindValue(0, connection.companyId());
        query.bindValue(1, id);
        QByteArray value;
        // An unknown id or a failed query leaves value empty, but it is still appended below;
        // skipping it would shift the later values onto the wrong ids.
        if (DirStore::exec(query) && query.next()) {
            SupplierRow supplier;
            SupplierStore::decodeRatings(query.value(0).toString(), supplier);
            // Held to three digits so that it cannot carry into the thousands: an average of 39
            // tenths and an own rating of 250 give 39250.
            const int own = qBound(0, query.value(1).toInt(), 999);
            value = QByteArray::number(SupplierStore::averageGradeTenths(supplier) * 1000 + own);
        }
        // Ends the result before the kept statement is bound again, for the next id or the next
        // request.
        query.finish();
        values.append(value);
    }
    return EncodeCountedReply(values);
}

QByteArray SupplierSortHandlers::names(const QByteArray &payload)
{
    const std::optional<SortKeysRequest> request = DecodeSortKeysRequest(payload);
    if (!request)
        return WireFrame::textPayload({});
    int column = 0;
    // The kind picks the result column; both names are selected, so one prepared statement serves
    // either kind. An unknown kind is turned away before the store is asked.
    if (request->kind == kLineSortKind)
        column = 0;
    else if (request->kind == kCompanySortKind)
        column = 1;
    else
        return WireFrame::textPayload({});
    if (!m_names) {
        m_names = m_context.store.prepare(
            QStringLiteral("SELECT line_name, company_name FROM suppliers WHERE supplier_id = ?"));
    }
    QSqlQuery &query = *m_names;
    QList<QByteArray> names;
    names.reserve(request->ids.size());
    for (const qint32 id : request->ids) {
        query.bindValue(0, id);
        const bool found = DirStore::exec(query) && query.next();
        // An unknown supplier gives an empty name, which keeps its place in the reply.
        names.append(found ? Win1252Codec::fromUnicode(query.value(column).toString())
                           : QByteArray());
        query.finish();
    }
    return EncodeCountedReply(names);
}
