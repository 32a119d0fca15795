// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/suppliermatchhandlers.h"

#include "dirserver/areas/suppliers/supplierstore.h"
#include "dirserver/server/commandtable.h"

#include "common/protocol/commands.h"
#include "common/protocol/suppliermatchcodec.h"
#include "common/wireframe.h"

namespace {

// The list's fields of a supplier; the rating is the overall grade the supplier record shows.
std::optional<SupplierListRow> listRow(const SupplierStore &store, qint32 supplierId)
{
    // Zero and negative numbers are not looked up; they give nothing, just like a number the store
    // does not know.
    const std::optional<SupplierRow> s
        = supplierId > 0 ? store.supplier(supplierId) : std::nullopt;
    if (!s)
        return std::nullopt;
    using F = SupplierListRow;
    // The fields are set by their index, so the order of the lines below does not matter; a field
    // that is not set here keeps its default.
    SupplierListRow row;
    row.fields[F::Number] = QString::number(s->supplierId);
    row.fields[F::Company] = s->companyName;
    row.fields[F::LineName] = s->lineName;
    row.fields[F::City] = s->mailCity;
    row.fields[F::State] = s->mailState;
    row.fields[F::Phone] = s->phone;
    row.fields[F::AltPhone] = s->tollFreePhone;
    row.fields[F::Fax] = s->fax;
    row.fields[F::AltFax] = s->tollFreeFax;
    row.fields[F::Email] = s->email;
    // Only the letter is passed on; the number of ratings behind it is not part of the list's row.
    row.fields[F::Rating] = s->ratings[SupplierRow::Overall].grade;
    return row;
}

} // namespace

SupplierMatchHandlers::SupplierMatchHandlers(ServerContext &context)
    : m_context(context)
{ }

void SupplierMatchHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    const QByteArray emptyText = WireFrame::textPayload({});
    table.add(
        Command::SupplierMatchRows, Access::LoggedIn, emptyText,
        [this](ClientConnection &, const QByteArray &p) { return pageRows(p); }, Payload::Fixed);
    table.add(
        Command::SupplierListReport, Access::LoggedIn, emptyText,
        [this](ClientConnection &, const QByteArray &p) { return reportRow(p); },
        Payload::Fixed);
}

QByteArray SupplierMatchHandlers::pageRows(const QByteArray &payload) const
{
    // Only a payload that cannot be decoded gets the empty text. Numbers that name no supplier are
    // handled row by row below.
    const std::optional<QList<qint32>> ids = DecodeSupplierMatchRowsRequest(payload);
    if (!ids)
        return WireFrame::textPayload({});
    // One row per number asked for, in its place: an unknown supplier keeps its place with
    // empty fields, which the list shows disabled.
    const SupplierStore store(m_context.store);
    // The client can match rows to its request by position alone: if 7 and 9 are known, asking for
    // 7, 0, 9 gives three rows with a blank one in the middle. Each number is looked up by itself,
    // so a number asked for twice gets two rows.
    QList<SupplierListRow> rows;
    for (const qint32 id : *ids)
        rows.append(listRow(store, id).value_or(SupplierListRow {}));
    return EncodeSupplierListRows(rows);
}

QByteArray SupplierMatchHandlers::reportRow(const QByteArray &payload) const
{
    // An undecodable request and an unknown supplier are both encoded from nullopt and so get the
    // same reply. Unlike pageRows(), this one makes no blank row, as there is no place in a page
    // to hold.
    const std::optional<qint32> id = DecodeSupplierListReportRequest(payload);
    if (!id)
        return EncodeSupplierListReportReply(std::nullopt);
    return EncodeSupplierListReportReply(listRow(SupplierStore(m_context.store), *id));
}
