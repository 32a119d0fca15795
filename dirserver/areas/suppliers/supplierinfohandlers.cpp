// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/supplierinfohandlers.h"

#include "dirserver/areas/suppliers/supplierdetailstore.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/server/tabreply.h"

#include "common/protocol/commands.h"
#include "common/protocol/repinfocodec.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/wireframe.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace {

// The fields as a record, each followed by a tab; memos: the fields shown in a box of several
// lines, which keep their line breaks.
QByteArray recordOf(const QStringList &fields, std::initializer_list<int> memos)
{
    // The position in the list is the field number on the wire, so the caller's order is the
    // record's order and memos has to use the same numbers.
    TabReply reply;
    for (int n = 0; n < fields.size(); ++n) {
        if (std::find(memos.begin(), memos.end(), n) != memos.end())
            reply.memo(fields.at(n));
        else
            reply.text(fields.at(n));
    }
    // The empty text at the end gives the last real field its closing tab as well.
    return reply.text({}).body();
}

} // namespace

SupplierInfoHandlers::SupplierInfoHandlers(ServerContext &context)
    : m_context(context)
{ }

void SupplierInfoHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(
        Command::SupplierPolicies, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &p) { return policies(p); }, Payload::Fixed);
    table.add(
        Command::RepInfo, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &p) { return representative(p); },
        Payload::Fixed);
}

QByteArray SupplierInfoHandlers::policies(const QByteArray &payload) const
{
    // The && stops a missing, zero or negative number before the store is built. Such a request
    // and a supplier for which the store returns no policies therefore share the one empty reply
    // below.
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    const std::optional<SupplierPolicies> policies
        = id && *id > 0 ? SupplierDetailStore(m_context.store).policies(*id) : std::nullopt;
    if (!policies)
        return WireFrame::textPayload({});
    // The list starts with Count empty strings, so a field that the store has no value for still
    // takes its place and the later ones do not move up.
    QStringList fields(SupplierPolicyField::Count);
    fields[SupplierPolicyField::Number] = QString::number(policies->supplierId);
    // The keys are the wire's field numbers and index the list directly, so they have to lie from
    // 0 to Count - 1. An entry under Number would replace the supplier number set just above.
    for (auto it = policies->fields.cbegin(); it != policies->fields.cend(); ++it)
        fields[it.key()] = it.value();
    return recordOf(fields,
                    { SupplierPolicyField::ArtInformation, SupplierPolicyField::ImprintColours });
}

QByteArray SupplierInfoHandlers::representative(const QByteArray &payload) const
{
    // The number is the representative's own and not a supplier's; it is checked as in policies(),
    // and an unknown representative also gets the empty text.
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    const std::optional<RepresentativeRow> rep
        = id && *id > 0 ? SupplierDetailStore(m_context.store).representative(*id) : std::nullopt;
    if (!rep)
        return WireFrame::textPayload({});
    // Designated initializers have to stand in the order in which the struct declares its members,
    // so a member added there needs its line at the same place here. The row's contact is what
    // goes out as the name.
    return EncodeRepInfo(rep->repId,
                         { .company = rep->company,
                           .name = rep->contact,
                           .street = rep->street,
                           .city = rep->city,
                           .state = rep->state,
                           .zip = rep->zip,
                           .country = rep->country,
                           .phone = rep->phone,
                           .fax = rep->fax,
                           .email = rep->email,
                           .web = rep->web,
                           .territory = rep->territory });
}
