// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/supplierhandlers.h"

#include "dirserver/areas/suppliers/supplierstore.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/server/tabreply.h"

#include "common/protocol/commands.h"
#include "common/protocol/supplierratings.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QStringList>

namespace {

// Fields of the supplier record.
enum Field {
    Number = 0,
    CompanyName = 1,
    LineName = 2,
    Owner = 5,
    Contact = 6,
    MailAddress = 7, // to 11: city, state, zip, country
    Phone = 17, // 18 toll-free, 19 fax, 20 toll-free fax
    Currency = 24,
    PpaiNumber = 37,
    Upic = 38,
    PppcNumber = 39,
    Email = 40,
    Web = 41,
    NewSupplier = 93,
    CatalogKind = 101,
    CatalogPercent = 102,
    NetKind = 104,
    NetPercent = 105,
    OtherPricing = 106,
    PricingNote = 111,
};

// Filter lists by the kind the client asks for.
enum FilterKind { States = 0, Countries = 1 };

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

SupplierHandlers::SupplierHandlers(ServerContext &context)
    : m_context(context)
{ }

void SupplierHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(
        Command::SupplierRecord, Access::LoggedIn, {},
        [this](ClientConnection &c, const QByteArray &p) { return supplierRecord(c, p); },
        Payload::Fixed);
    table.add(Command::FilterList, Access::LoggedIn, {},
              [this](ClientConnection &, const QByteArray &p) { return filterList(p); });
    table.add(
        Command::PrefGroupList, Access::LoggedIn, {},
        [this](ClientConnection &c, const QByteArray &) { return prefGroupList(c); },
        Payload::Fixed);
    table.add(Command::SupplierLookup, Access::LoggedIn, {},
              [this](ClientConnection &, const QByteArray &p) { return lookup(p); });
    table.add(Command::SupplierQuickFind, Access::LoggedIn, CommandTable::intReply(0),
              [this](ClientConnection &, const QByteArray &p) { return quickFind(p); });
}

QByteArray SupplierHandlers::recordText(const SupplierRow &s,
                                        const std::optional<SupplierPricing> &pricing)
{
    QStringList f(kSupplierRecordFields);
    f[Number] = QString::number(s.supplierId);
    f[CompanyName] = s.companyName;
    f[LineName] = s.lineName;
    f[Owner] = s.owner;
    f[Contact] = s.contact;
    const QString *mail[]
        = { &s.mailAddress, &s.mailCity, &s.mailState, &s.mailZip, &s.mailCountry };
    for (int n = 0; n < 5; ++n)
        f[MailAddress + n] = *mail[n];
    const QString *phones[] = { &s.phone, &s.tollFreePhone, &s.fax, &s.tollFreeFax };
    for (int n = 0; n < 4; ++n)
        f[Phone + n] = *phones[n];
    f[Currency] = s.currencyCode;
    f[PpaiNumber] = s.ppaiNumber;
    f[Upic] = s.upic;
    f[PppcNumber] = s.pppcNumber;
    f[Email] = s.email;
    f[Web] = s.web;
    // The row keeps its ratings in the record's category order.
    static_assert(int(SupplierRow::Problems) == int(SupplierRatings::Problems));
    SupplierRatings ratings;
    for (int n = 0; n < SupplierRatings::Categories; ++n)
        ratings.ratings[n] = { s.ratings[n].grade, s.ratings[n].count };
    EncodeSupplierRatings(ratings, f);
    f[NewSupplier] = flag(s.newSupplier);
    if (pricing) {
        f[CatalogKind] = pricing->catalogKind;
        if (!pricing->catalogKind.isEmpty())
            f[CatalogPercent] = QString::number(pricing->catalogPercent);
        f[NetKind] = pricing->netKind;
        if (!pricing->netKind.isEmpty())
            f[NetPercent] = QString::number(pricing->netPercent);
        f[OtherPricing] = flag(pricing->otherPricing);
        f[PricingNote] = pricing->note;
    }
    TabReply reply;
    for (const QString &field : f)
        reply.text(field);
    reply.text({}); // the record ends with a tab
    return reply.body();
}

QByteArray SupplierHandlers::supplierRecord(const ClientConnection &connection,
                                            const QByteArray &payload) const
{
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    const SupplierStore suppliers(m_context.store);
    const std::optional<SupplierRow> supplier
        = id && *id > 0 ? suppliers.supplier(*id) : std::nullopt;
    if (!supplier)
        return WireFrame::textPayload({});
    return recordText(*supplier, suppliers.pricing(connection.companyId(), *id));
}

QByteArray SupplierHandlers::filterList(const QByteArray &payload) const
{
    bool isNumber = false;
    const int kind = CommandTable::textFields(payload).value(0).trimmed().toInt(&isNumber);
    const SupplierStore suppliers(m_context.store);
    QStringList entries;
    if (isNumber && kind == States)
        entries = suppliers.states();
    else if (isNumber && kind == Countries)
        entries = suppliers.countries();
    if (entries.isEmpty())
        return WireFrame::textPayload({});
    // A tab after the last entry ends the list.
    TabReply reply;
    for (const QString &entry : entries)
        reply.text(entry);
    reply.text({});
    return reply.body();
}

QByteArray SupplierHandlers::prefGroupList(const ClientConnection &connection) const
{
    // The account is the connection's own; the request carries nothing to choose another.
    const QList<PrefGroupMember> members
        = SupplierStore(m_context.store).prefGroupMembers(connection.companyId());
    TabReply reply;
    reply.number(members.size());
    for (const PrefGroupMember &member : members)
        reply.number(member.group).number(member.supplierId).text(member.supplierName);
    return reply.body();
}

QByteArray SupplierHandlers::lookup(const QByteArray &payload) const
{
    const QByteArrayList fields = CommandTable::textFields(payload);
    bool isNumber = false;
    const int kind = fields.value(0).trimmed().toInt(&isNumber);
    const QString identifier = Win1252Codec::toUnicode(fields.value(1));
    const SupplierStore suppliers(m_context.store);
    int supplierId = 0;
    switch (kind) {
    case int(SupplierStore::Identifier::CompanyName):
    case int(SupplierStore::Identifier::LineName):
    case int(SupplierStore::Identifier::Upic):
    case int(SupplierStore::Identifier::PpaiNumber):
    case int(SupplierStore::Identifier::PppcNumber):
        if (isNumber)
            supplierId = suppliers.findBy(SupplierStore::Identifier(kind), identifier);
        break;
    default:
        break;
    }
    const bool hasProducts = supplierId != 0 && suppliers.hasProducts(supplierId);
    return TabReply().number(supplierId).flag(hasProducts).body();
}

QByteArray SupplierHandlers::quickFind(const QByteArray &payload) const
{
    const QString text = Win1252Codec::toUnicode(WireFrame::replyText(payload));
    return CommandTable::intReply(SupplierStore(m_context.store).quickFind(text));
}
