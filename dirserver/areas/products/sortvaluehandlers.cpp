// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/products/sortvaluehandlers.h"

#include "dirserver/areas/products/zipplaces.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/sortkeyscodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QVariant>

namespace {

// Answers the client's requests for the values it sorts products by: positions, category names and
// product codes. registerWith ties the commands to methods that decode the payload, look the
// values up in the store and encode the reply. The three list replies hold one entry per requested
// id, in request order, so a failed or empty lookup still adds an empty or zero entry. Their
// statements are prepared once and kept in the members, and each pass of a loop finishes the query
// before the next id is bound.
QByteArray unknownOrigin()
{
    return EncodeProximityOrigin(ProximityOrigin {});
}

} // namespace

SortValueHandlers::SortValueHandlers(ServerContext &context)
    : m_context(context)
{ }

// The handlers capture this, so the object must live as long as the table may call them.
void SortValueHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    // The client reads exactly 12 bytes: a refused request answers an unknown place.
    table.add(Command::ProximityOrigin, Access::LoggedIn, unknownOrigin(),
              [this](ClientConnection &, const QByteArray &p) { return proximityOrigin(p); });
    table.add(
        Command::SupplierLocations, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &p) { return supplierLocations(p); },
        Payload::IdList);
    table.add(
        Command::CategorySortRanks, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &p) { return categoryRanks(p); },
        Payload::IdList);
    table.add(
        Command::CodeSortKeys, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &p) { return productCodes(p); },
        Payload::IdList);
}

// Only the first call for a member uses statement; later calls return the query already prepared.
// Each member must therefore be paired with one fixed SQL text.
QSqlQuery &SortValueHandlers::prepared(std::optional<QSqlQuery> &query, const char *statement)
{
    if (!query)
        query = m_context.store.prepare(QLatin1String(statement));
    return *query;
}

QByteArray SortValueHandlers::proximityOrigin(const QByteArray &payload) const
{
    const QString zip
        = ZipPlaces::normalizedZip(Win1252Codec::toUnicode(WireFrame::replyText(payload)));
    if (zip.isEmpty())
        return unknownOrigin();
    QSqlQuery query = m_context.store.prepare(
        QStringLiteral("SELECT latitude, longitude, country FROM zip_places WHERE zip = ?"));
    query.addBindValue(zip);
    if (!DirStore::exec(query) || !query.next())
        return unknownOrigin();
    // The same projection as in supplierLocations, so positions from both replies can be compared
    // in miles. Latitude 41.886, longitude -87.623 becomes about x 3428, y 1532.
    const ZipPlaces::Planar at
        = ZipPlaces::planar(query.value(0).toDouble(), query.value(1).toDouble());
    return EncodeProximityOrigin(
        { float(at.x), float(at.y), Win1252Codec::fromUnicode(query.value(2).toString()) });
}

QByteArray SortValueHandlers::supplierLocations(const QByteArray &payload)
{
    const std::optional<QList<qint32>> ids = DecodeIdList(payload);
    if (!ids)
        return WireFrame::textPayload({});
    // The LEFT JOIN keeps a supplier that has no traits row: its coordinates come back null and
    // read as 0, while its country is still sent.
    QSqlQuery &query = prepared(m_location,
                                "SELECT t.latitude, t.longitude, s.mail_country FROM suppliers s"
                                " LEFT JOIN supplier_traits t ON t.supplier_id = s.supplier_id"
                                " WHERE s.supplier_id = ?");
    QList<SupplierLocation> locations;
    locations.reserve(ids->size());
    for (const qint32 id : *ids) {
        // An unknown supplier, and one without a place on file, has no location: 0, 0.
        SupplierLocation location;
        query.bindValue(0, id);
        if (DirStore::exec(query) && query.next()) {
            const double latitude = query.value(0).toDouble();
            const double longitude = query.value(1).toDouble();
            // Null coordinates must skip the projection, which would turn 0, 0 into a real-looking
            // point at about x 9572, y 2436 instead of "no location".
            if (latitude != 0 || longitude != 0) {
                const ZipPlaces::Planar at = ZipPlaces::planar(latitude, longitude);
                location.x = at.x;
                location.y = at.y;
            }
            // A supplier found with a blank mail country gets "US" from countryCode; an unknown
            // supplier never gets here and keeps the default country.
            location.country
                = Win1252Codec::fromUnicode(ZipPlaces::countryCode(query.value(2).toString()));
        }
        query.finish();
        locations.append(location);
    }
    return EncodeSupplierLocationsReply(locations);
}

QByteArray SortValueHandlers::categoryRanks(const QByteArray &payload)
{
    const std::optional<QList<qint32>> ids = DecodeIdList(payload);
    if (!ids)
        return WireFrame::textPayload({});
    // A category ranks by its name; an unknown one has an empty rank.
    QSqlQuery &query = prepared(m_category, "SELECT name FROM categories WHERE number = ?");
    QList<QByteArray> ranks;
    ranks.reserve(ids->size());
    for (const qint32 id : *ids) {
        query.bindValue(0, id);
        const bool found = DirStore::exec(query) && query.next();
        // An unknown id or a failed query still takes its place in the list, otherwise the later
        // ranks would shift to the wrong ids.
        ranks.append(found ? Win1252Codec::fromUnicode(query.value(0).toString()) : QByteArray());
        query.finish();
    }
    return EncodeCountedReply(ranks);
}

QByteArray SortValueHandlers::productCodes(const QByteArray &payload)
{
    const std::optional<SortKeysRequest> request = DecodeSortKeysRequest(payload);
    if (!request)
        return WireFrame::textPayload({});
    // The index into the SELECT below: 0 is item_number, 1 is tpc. Reading both columns lets one
    // kept statement serve both kinds, as prepared would ignore a different text on a later call.
    int column = 0;
    if (request->kind == kItemNumberSortKind)
        column = 0;
    else if (request->kind == kTpcSortKind)
        column = 1;
    else
        return WireFrame::textPayload({});
    QSqlQuery &query
        = prepared(m_codes, "SELECT item_number, tpc FROM products WHERE product_id = ?");
    QList<QByteArray> codes;
    codes.reserve(request->ids.size());
    for (const qint32 id : request->ids) {
        query.bindValue(0, id);
        const bool found = DirStore::exec(query) && query.next();
        codes.append(found ? Win1252Codec::fromUnicode(query.value(column).toString())
                           : QByteArray());
        query.finish();
    }
    return EncodeCountedReply(codes);
}
