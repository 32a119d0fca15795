// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/records/orderformhandlers.h"

#include "dirserver/areas/records/recordstore.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/ordercodec.h"
#include "common/win1252codec.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// A failed order reply: the text is for the user, and the 0 stands where a successful reply
// carries the request number.
QByteArray refusal(const char *reason)
{
    return EncodeOrderReply({ false, reason, 0 });
}

QString text(const QByteArray &bytes)
{
    return Win1252Codec::toUnicode(bytes);
}

// The lines as the history's copy lists them, one a line.
QString itemsText(const OrderRecord &order)
{
    QStringList lines;
    for (const OrderLine &l : order.lines) {
        // Quantity 100, item A12, "Mug", colors Blue and White and price 1.25 give "100 x A12 Mug,
        // Blue / White", then the line type in parentheses, then " at 1.25".
        QString line = text(l.quantity) + QStringLiteral(" x ") + text(l.itemNumber) + u' '
            + text(l.description);
        // One color is enough to print the pair; the missing one leaves its side of the slash
        // blank.
        if (!l.color.isEmpty() || !l.imprintColor.isEmpty())
            line += QStringLiteral(", ") + text(l.color) + QStringLiteral(" / ")
                + text(l.imprintColor);
        line += QStringLiteral(" (") + OrderLineTypeText(l.type) + u')';
        if (!l.price.isEmpty())
            line += QStringLiteral(" at ") + text(l.price);
        // simplified() turns line breaks and runs of spaces inside the values into single spaces,
        // so each order line stays on one line of the joined text.
        lines.append(line.simplified());
    }
    return lines.join(u'\n');
}

// What submit() needs to know of a supplier: the name for the reply, the e-mail as the request's
// destination, and whether it takes requests at all.
struct SupplierTerms
{
    QString name;
    QString email;
    bool acceptsRequests = false;
};

// The LEFT JOIN keeps a supplier that has no profile row: its accepts_requests is then NULL, which
// reads as false. So submit() can tell a supplier that takes no requests from one not in the
// directory, which gives nullopt, as a failed query does.
std::optional<SupplierTerms> supplierTerms(const DirStore &store, int supplierId)
{
    QSqlQuery q = store.prepare(QStringLiteral(
        "SELECT s.company_name, s.email, p.accepts_requests FROM suppliers s"
        " LEFT JOIN supplier_profiles p ON p.supplier_id = s.supplier_id"
        " WHERE s.supplier_id = ?"));
    q.addBindValue(supplierId);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    return SupplierTerms { q.value(0).toString(), q.value(1).toString(),
                           q.value(2).toString() == u"1" };
}

// One above the highest number in use, and 1 for an empty table, where COALESCE replaces the NULL
// of MAX. A failed query gives 0. The number is not reserved; it is taken once the request's row
// is inserted.
int nextRequestNumber(const DirStore &store)
{
    QSqlQuery q = store.prepare(
        QStringLiteral("SELECT COALESCE(MAX(request_id), 0) + 1 FROM service_requests"));
    return DirStore::exec(q) && q.next() ? q.value(0).toInt() : 0;
}

} // namespace

OrderFormHandlers::OrderFormHandlers(ServerContext &context)
    : m_context(context)
{ }

const char *OrderFormHandlers::shipDefaultsSchema()
{
    // The column order matters: insertShipDefault() fills the table without naming columns, and
    // defaults() reads it back by index. Between company_id and residential stand the eleven
    // address fields in the order of an address block.
    return "CREATE TABLE order_ship_defaults (company_id INTEGER PRIMARY KEY"
           " REFERENCES accounts(company_id), company TEXT NOT NULL, attention TEXT NOT NULL,"
           " street TEXT NOT NULL, street2 TEXT NOT NULL, city TEXT NOT NULL,"
           " state TEXT NOT NULL, zip TEXT NOT NULL, country TEXT NOT NULL,"
           " phone TEXT NOT NULL, fax TEXT NOT NULL, email TEXT NOT NULL,"
           " residential INTEGER NOT NULL)";
}

// Binds thirteen values for the thirteen columns: the account, eleven address fields and the
// residential flag. A fields list that is too short yields empty strings for the rest instead of
// reading out of range. An account can have one row only, so a second insert for it fails.
bool OrderFormHandlers::insertShipDefault(const DirStore &store, const ShipDefault &d)
{
    QVariantList values { d.companyId };
    for (int i = 0; i < AddressBlockFields; ++i)
        values.append(DirStore::textValue(d.fields.value(i)));
    values.append(int(d.residential));
    return store.execPrepared(
        QStringLiteral("INSERT INTO order_ship_defaults VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                       " ?, ?)"),
        values);
}

const char *OrderFormHandlers::requestOrdersSchema()
{
    // The primary key allows one order per request, and it is what makes the INSERT OR REPLACE in
    // submit() overwrite the earlier copy.
    return "CREATE TABLE request_orders (request_id INTEGER PRIMARY KEY"
           " REFERENCES service_requests(request_id), record BLOB NOT NULL)";
}

// Gives nullopt when the request has no order beside it, when the query fails and when the record
// does not decode. It looks up by number alone, so the caller checks first whose request it is.
std::optional<OrderRecord> OrderFormHandlers::storedOrder(const DirStore &store, int requestId)
{
    QSqlQuery q = store.prepare(
        QStringLiteral("SELECT record FROM request_orders WHERE request_id = ?"));
    q.addBindValue(requestId);
    if (!DirStore::exec(q) || !q.next())
        return std::nullopt;
    return DecodeOrderRecord(q.value(0).toByteArray());
}

// The handlers capture this, so the object must live for as long as the table may call them.
void OrderFormHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    table.add(Command::OrderDefaults, Access::LoggedIn, QByteArray(1, '\0'),
              [this](ClientConnection &c, const QByteArray &) { return defaults(c); });
    table.add(Command::SubmitOrder, Access::LoggedIn, QByteArray(1, '\0'),
              [this](ClientConnection &c, const QByteArray &p) { return submit(c, p); });
}

// Bill-to comes from the account record, ship-to from order_ship_defaults. An account without a
// row there still gets a full reply, with the ship-to part left as OrderDefaults starts out.
QByteArray OrderFormHandlers::defaults(const ClientConnection &connection) const
{
    const std::optional<AccountRecord> account
        = m_context.store.accountById(connection.companyId());
    if (!account)
        return QByteArray(1, '\0');
    const AccountRecord &a = *account;
    const auto bytes = [](const QString &s) { return Win1252Codec::fromUnicode(s); };
    OrderDefaults d;
    // In the same order as the address columns of order_ship_defaults. The empty fourth value is
    // the second street line, for which nothing is taken from the account.
    d.billTo = { bytes(a.companyName), bytes(a.contact), bytes(a.mailAddress), QByteArray(),
                 bytes(a.mailCity),    bytes(a.mailState), bytes(a.mailZip), bytes(a.mailCountry),
                 bytes(a.phone),       bytes(a.fax),       bytes(a.email) };
    QSqlQuery q = m_context.store.prepare(
        QStringLiteral("SELECT * FROM order_ship_defaults WHERE company_id = ?"));
    q.addBindValue(a.companyId);
    if (DirStore::exec(q) && q.next()) {
        // Column 0 is company_id, so field i sits in column i + 1: the company in 1, the e-mail in
        // 11, and the residential flag after them in 12.
        for (int i = 0; i < AddressBlockFields; ++i)
            d.shipTo[i] = bytes(q.value(i + 1).toString());
        d.residential = q.value(AddressBlockFields + 1).toInt() != 0;
    }
    return EncodeOrderDefaults(d);
}

// Runs the checks first, each with its own refusal, and writes only when all have passed: first
// the request's row, which the history lists, then the full order beside it. A submission with
// number 0 makes a new request; any other number updates a stored one.
QByteArray OrderFormHandlers::submit(const ClientConnection &connection,
                                     const QByteArray &payload) const
{
    const std::optional<OrderRecord> order = DecodeOrderRecord(payload);
    if (!order)
        return refusal("Your order could not be read.");
    const DirStore &store = m_context.store;
    const std::optional<AccountRecord> account = store.accountById(connection.companyId());
    // The right is one bit among the features, so it is masked out: 0x801 passes, 0x7FF does not.
    if (!account || !(account->features & kRequestsRight))
        return refusal("Your account does not include sending requests to suppliers.");
    if (order->lines.isEmpty())
        return refusal("Please add at least one item to your order.");
    const std::optional<SupplierTerms> supplier = supplierTerms(store, order->supplierId);
    if (!supplier)
        return refusal("This supplier is not in the directory.");
    if (!supplier->acceptsRequests)
        return refusal("This supplier does not accept requests through TAVO.");

    const RecordStore records(store);
    ServiceRequestRow row;
    row.requestId = order->requestNumber;
    if (row.requestId != 0) {
        // Only the account's own stored copy for the same supplier goes on under its number.
        const std::optional<ServiceRequestRow> stored = records.request(row.requestId);
        // An unknown number, another account's request, another supplier's and one already sent
        // all get the same words, so the reply does not tell which it was.
        if (!stored || stored->companyId != account->companyId
            || stored->supplierId != order->supplierId || stored->status != u"W")
            return refusal("This order can no longer be changed.");
    } else {
        row.requestId = nextRequestNumber(store);
    }
    row.companyId = account->companyId;
    row.supplierId = order->supplierId;
    row.submitted = QDateTime::currentDateTime();
    // "W" is a request only stored, "E" one that was sent. The check above lets only "W" be
    // changed, so sending closes the number to later submissions.
    row.status = order->send ? QStringLiteral("E") : QStringLiteral("W");
    row.delivery = QStringLiteral("E");
    row.destination = supplier->email;
    // A request that is only stored keeps no delivery time.
    if (order->send)
        row.delivered = row.submitted;
    row.items = itemsText(*order);
    // Tests the number the form sent, not row.requestId, which by now is filled in for a new
    // request too. The UPDATE leaves company and supplier alone, as the check above found them
    // equal to the stored ones.
    const bool kept = order->requestNumber == 0
        ? records.insertRequest(row)
        : store.execPrepared(
              QStringLiteral("UPDATE service_requests SET submitted = ?, status = ?,"
                             " delivery = ?, destination = ?, delivered = ?, items = ?"
                             " WHERE request_id = ?"),
              { RecordStore::storedTime(row.submitted), row.status, row.delivery,
                DirStore::textValue(row.destination),
                DirStore::textValue(RecordStore::storedTime(row.delivered)),
                DirStore::textValue(row.items), row.requestId });
    // The order as the form sent it goes with the request: its copy shows all of it. A copy
    // and a later send under one number keep the latest.
    if (!kept
        || !store.execPrepared(
            QStringLiteral("INSERT OR REPLACE INTO request_orders (request_id, record)"
                           " VALUES (?, ?)"),
            { row.requestId, EncodeOrderRecord(*order) }))
        return refusal("Your order could not be stored.");
    const QByteArray message = order->send
        ? Win1252Codec::fromUnicode(QStringLiteral("Your order has been sent to %1.")
                                        .arg(supplier->name))
        : QByteArrayLiteral("Your order has been stored.");
    // The number goes back so that the form can submit again under it: an order stored as 57 and
    // later sent with number 57 updates that request instead of adding another.
    return EncodeOrderReply({ true, message, row.requestId });
}
