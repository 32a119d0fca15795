// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/suppliers/ratinghandlers.h"

#include "dirserver/areas/suppliers/supplierdetailstore.h"
#include "dirserver/areas/suppliers/supplierratingstore.h"
#include "dirserver/areas/suppliers/supplierstore.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"

#include "common/protocol/commands.h"
#include "common/protocol/ratingcodec.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QDate>
#include <QLocale>

namespace {

// Answers the three rating commands, turning payload bytes into store calls and the results back
// into payloads. registerWith ties each command to a private method. Reading and saving an
// account's own rating both pass through canBeRated first and take the company from the
// connection, not from the payload. The history depends on the supplier alone. A request that
// cannot be decoded or names an unsuitable supplier gets an empty or zero reply.
QByteArray successByte(bool ok)
{
    return QByteArray(1, ok ? '\1' : '\0');
}

} // namespace

RatingHandlers::RatingHandlers(ServerContext &context)
    : m_context(context)
{ }

// The lambdas capture this, so the object has to live as long as the table may call them. The two
// commands marked Fixed carry just a supplier id; a save has a comment of varying length.
void RatingHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(
        Command::GetMyRating, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &p) { return myRating(c, p); },
        Payload::Fixed);
    table.add(Command::SaveMyRating, Access::LoggedIn, successByte(false),
              [this](ClientConnection &c, const QByteArray &p) { return saveRating(c, p); });
    table.add(
        Command::RatingHistory, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &, const QByteArray &p) { return history(p); }, Payload::Fixed);
}

// Ids of zero or less are turned away before the store is asked. A supplier without a profile
// cannot be rated.
bool RatingHandlers::canBeRated(int supplierId) const
{
    if (supplierId <= 0 || !SupplierStore(m_context.store).supplier(supplierId))
        return false;
    const std::optional<SupplierProfile> profile
        = SupplierDetailStore(m_context.store).profile(supplierId);
    // Just the exact text "1" counts; an absent field reads as an empty string and means no.
    return profile && profile->fields.value(SupplierField::CanBeRated) == QLatin1String("1");
}

QByteArray RatingHandlers::myRating(const ClientConnection &connection,
                                    const QByteArray &payload) const
{
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    if (!id || !canBeRated(*id))
        return WireFrame::textPayload({});
    const QDate today = QDate::currentDate();
    MyRatingRecord record;
    // Never rated: nothing chosen, not even whether to tell the supplier, so the window asks.
    record.tellSupplier = -1;
    record.lastRated = "Never";
    const SupplierRatingStore ratings(m_context.store);
    // Without a report the "never rated" values set above stay, and ownState is not asked at all.
    if (const std::optional<RatingReport> r = ratings.report(connection.companyId(), *id)) {
        record.grades = r->grades;
        record.tellSupplier = r->tellSupplier ? 1 : 0;
        record.comment = Win1252Codec::fromUnicode(r->comment);
        // The C locale gives plain ASCII, so toLatin1 loses nothing: 3 May 2024 becomes
        // "5/3/2024".
        record.lastRated = QLocale::c().toString(r->ratedOn, QStringLiteral("M/d/yyyy")).toLatin1();
        record.outdated = ratings.ownState(connection.companyId(), *id, today) == 2;
    }
    return EncodeMyRatingRecord(record);
}

QByteArray RatingHandlers::saveRating(const ClientConnection &connection,
                                      const QByteArray &payload) const
{
    const std::optional<RatingSave> save = DecodeRatingSave(payload);
    // The comment is still in its Windows-1252 form, one byte per character, so size() counts
    // characters. One that is too long refuses the whole rating; it is not cut.
    if (!save || save->comment.size() > kMaxComment || !canBeRated(save->supplierId))
        return successByte(false);
    RatingReport report;
    report.grades = save->grades;
    report.tellSupplier = save->tellSupplier;
    // The comment goes to the supplier only with the user's name; without it there is none.
    if (save->tellSupplier)
        report.comment = Win1252Codec::toUnicode(save->comment);
    // The date is the server's own, taken at the moment of saving.
    report.ratedOn = QDate::currentDate();
    return successByte(SupplierRatingStore(m_context.store)
                           .saveReport(connection.companyId(), save->supplierId, report));
}

QByteArray RatingHandlers::history(const QByteArray &payload) const
{
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    // canBeRated is not asked here, so a supplier closed to new ratings still shows its history.
    if (!id || *id <= 0 || !SupplierStore(m_context.store).supplier(*id))
        return EncodeRatingHistory({});
    return EncodeRatingHistory(SupplierRatingStore(m_context.store).history(*id));
}
