// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/supplierlisthandlers.h"

#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/supplierlistscodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// Per search-by index: the column the list is sorted by and that leads each line, and the
// name that follows it. Suppliers without the identifier come last, shown by their name.
struct NameListKey
{
    // Both names are pasted into the SQL text, so they have to be literal column names of the
    // suppliers table.
    const char *column;
    const char *follower;
};
// The request's search-by number is the index into this table, so the order of the rows is part of
// the protocol: 0 sorts by line name, 2 by supplier number. A row left out at the end would still
// compile and leave null names there.
const NameListKey kNameListKeys[SupplierNameListKeys] = {
    { "line_name", "company_name" },   { "company_name", "line_name" },
    { "supplier_id", "company_name" }, { "upic", "company_name" },
    { "ppai_number", "company_name" }, { "pppc_number", "company_name" },
};

QByteArray bytes(const QVariant &value)
{
    // A NULL column turns into an empty string here and so into empty bytes.
    return Win1252Codec::fromUnicode(value.toString());
}

// The reply's texts are what the user typed; the catalog count is read as the number it holds.
int leadingNumber(const QString &text)
{
    // The conversion takes the whole trimmed text or nothing: " 12 " gives 12, while "12 pcs" and
    // an empty text give 0.
    bool isNumber = false;
    const int n = text.trimmed().toInt(&isNumber);
    return isNumber ? n : 0;
}

} // namespace

SupplierListHandlers::SupplierListHandlers(ServerContext &context)
    : m_context(context)
{ }

void SupplierListHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    table.add(Command::SupplierNameList, Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &, const QByteArray &p) { return nameList(p); });
    table.add(Command::SupplierReport, Access::LoggedIn, WireFrame::textPayload({}),
              [this](ClientConnection &c, const QByteArray &p) { return report(c, p); });
}

QByteArray SupplierListHandlers::nameList(const QByteArray &payload) const
{
    // The index is used below without a check of its own, so this relies on the decoder to yield
    // only 0 to SupplierNameListKeys - 1.
    const std::optional<int> searchBy = DecodeSupplierNameListRequest(payload);
    if (!searchBy)
        return WireFrame::textPayload({});
    // In the query's ORDER BY the comparison with '' gives 0 for a filled column and 1 for an
    // empty text, which moves suppliers without the identifier to the end. The cast makes that
    // test a text comparison for supplier_id too. NOCASE sorts ASCII capitals and small letters
    // together, and supplier_id settles ties, so the order is the same each time.
    const NameListKey &key = kNameListKeys[*searchBy];
    // The column names come from the table above, never from the request.
    QSqlQuery query = m_context.store.prepare(
        QStringLiteral("SELECT supplier_id, %1, %2 FROM suppliers"
                       " ORDER BY CAST(%1 AS TEXT) = '', %1 COLLATE NOCASE, supplier_id")
            .arg(QLatin1String(key.column), QLatin1String(key.follower)));
    QList<SupplierNameLine> lines;
    // A failed query is answered as a list without lines, not with the empty text that an
    // undecodable request gets.
    if (DirStore::exec(query)) {
        while (query.next()) {
            // A lead of "A12" and a follower of "Blue Mill" show as "A12 - Blue Mill"; with an
            // empty lead the line is "Blue Mill" alone, without the dash.
            const QString lead = query.value(1).toString();
            const QString follower = query.value(2).toString();
            const QString line
                = lead.isEmpty() ? follower : lead + QStringLiteral(" - ") + follower;
            lines.append({ query.value(0).toInt(), Win1252Codec::fromUnicode(line) });
        }
    }
    return EncodeSupplierNameListReply(lines);
}

QByteArray SupplierListHandlers::report(const ClientConnection &connection,
                                        const QByteArray &payload) const
{
    const std::optional<SupplierReportRequest> request = DecodeSupplierReportRequest(payload);
    if (!request)
        return WireFrame::textPayload({});
    // The groups are bound as one text, such as "1,3", and the query puts commas around both
    // sides: ",3," is found in ",1,3,", but ",13," is not. Without chosen groups no supplier
    // qualifies through its group.
    QStringList groups;
    for (const int g : request->groups)
        groups << QString::number(g);
    // The sort goes into the SQL text, so it is picked from fixed pieces here; a value without a
    // case of its own sorts by company name.
    QString order;
    switch (request->sort) {
    case SupplierReportSort::TavoNumber:
        order = QStringLiteral("s.supplier_id");
        break;
    // SQLite sorts NULL before numbers, so the IS NULL term comes first: it is 0 for suppliers in
    // a group and 1 for the rest, which puts those without a group last.
    case SupplierReportSort::PrefGroup:
        order = QStringLiteral("g.group_number IS NULL, g.group_number,"
                               " s.company_name COLLATE NOCASE, s.supplier_id");
        break;
    default:
        order = QStringLiteral("s.company_name COLLATE NOCASE, s.supplier_id");
        break;
    }
    // A supplier has personal information when the account wrote anything of its own about it.
    QSqlQuery query = m_context.store.prepare(
        QStringLiteral(
            "SELECT s.company_name, s.supplier_id, s.mail_address, s.mail_city, s.mail_state,"
            " s.mail_zip, s.mail_country, s.phone, s.toll_free_phone, s.fax, s.toll_free_fax,"
            " s.email, COALESCE(i.contact, ''), COALESCE(i.contact_phone, ''),"
            " COALESCE(i.contact_email, ''), COALESCE(i.customer_number, ''),"
            " COALESCE(g.group_number, 0), COALESCE(i.catalog_on_hand, ''), COALESCE(i.note, '')"
            " FROM suppliers s"
            " LEFT JOIN own_supplier_info i ON i.company_id = ? AND i.supplier_id = s.supplier_id"
            " LEFT JOIN pref_group_members g ON g.company_id = ? AND g.supplier_id = s.supplier_id"
            " WHERE instr(',' || ? || ',', ',' || g.group_number || ',') > 0"
            " OR (? = 1 AND (i.contact <> '' OR i.contact_phone <> '' OR i.contact_email <> ''"
            " OR i.customer_number <> '' OR i.catalog_on_hand <> '' OR i.note <> ''))"
            " ORDER BY %1")
            .arg(order));
    // The values are bound by position: the account for each of the two joins, then the group
    // list, then the personal information switch. With the account inside the join conditions,
    // other accounts' rows stay out while suppliers without a row of this account remain for the
    // WHERE to judge.
    query.addBindValue(connection.companyId());
    query.addBindValue(connection.companyId());
    query.addBindValue(groups.join(u','));
    // With 1 a supplier also qualifies by having any of the six own fields filled, even outside
    // the chosen groups; with 0 the groups alone decide.
    query.addBindValue(request->personalInfo ? 1 : 0);
    QList<SupplierReportRecord> records;
    if (DirStore::exec(query)) {
        while (query.next()) {
            auto text = [&](int column) { return bytes(query.value(column)); };
            // The numbers are positions in the SELECT, and the order is that of the record's
            // members, so a new column has to be fitted into both. Columns 1 and 16 are read as
            // numbers, with group 0 for a supplier in none; column 17 is typed text from which a
            // count is taken.
            records.append({ text(0), query.value(1).toInt(), text(2), text(3), text(4), text(5),
                             text(6), text(7), text(8), text(9), text(10), text(11), text(12),
                             text(13), text(14), text(15), query.value(16).toInt(),
                             leadingNumber(query.value(17).toString()), text(18) });
        }
    }
    return EncodeSupplierReportReply(records);
}
