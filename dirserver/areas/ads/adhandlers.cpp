// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/ads/adhandlers.h"

#include "dirserver/areas/ads/adstore.h"
#include "dirserver/sampledata/picturepainter.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/addetailscodec.h"
#include "common/protocol/commands.h"
#include "common/protocol/dostime.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QTimeZone>

namespace {

// The client caches picture n as "n.bmp" when n ends in 2 and reads it as a bitmap.
const char *formatOf(int pictureId)
{
    // Only the last decimal digit counts: 42 is a bitmap, 420 and 421 are JPEGs.
    return pictureId % 10 == 2 ? "BMP" : "JPG";
}

} // namespace

// The context is kept by reference, so it must outlive this object; DirServer declares its context
// before its list of handlers for that order.
AdHandlers::AdHandlers(ServerContext &context)
    : m_context(context)
{ }

// A constant in UTC names the same instant whatever the machine's time zone, so repeated requests
// for a picture carry the same time.
QDateTime AdHandlers::pictureTime()
{
    return QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc());
}

// The lambdas capture this, so the object must live as long as the table may call them. DirServer
// keeps it in m_handlers and deletes the connections before its members go.
void AdHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(
        Command::RotateAds, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &) { return rotateAds(c); }, Payload::Fixed);
    table.add(
        Command::AdPictureId, Access::LoggedIn, CommandTable::intReply(0),
        [this](ClientConnection &c, const QByteArray &p) { return adPictureId(c, p); },
        Payload::Fixed);
    table.add(
        Command::PictureFile, Access::LoggedIn, {},
        [this](ClientConnection &c, const QByteArray &p) { return picture(c, p); }, Payload::Fixed);
    table.add(
        Command::AdDetails, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &p) { return adDetails(c, p); },
        Payload::Fixed);
}

// The account is looked up for each request instead of being remembered here. A connection whose
// account is not found sees no advertisements either.
bool AdHandlers::seesAds(const ClientConnection &connection) const
{
    const std::optional<AccountRecord> account
        = m_context.store.accountById(connection.companyId());
    return account && account->subtype != 7;
}

// Each slot steps through its own ads, in the order the store lists them, but one counter per
// account drives all slots. An account that sees no ads gets the default rotation and its counter
// does not move.
QByteArray AdHandlers::rotateAds(const ClientConnection &connection)
{
    AdRotation shown;
    if (!seesAds(connection))
        return EncodeAdRotation(shown);
    // A new entry starts at 0 and is raised before use, so the first round is 1: a slot with three
    // ads shows index 1, then 2, then 0.
    const int round = ++m_rounds[connection.companyId()];
    const QList<AdRow> ads = AdStore(m_context.store).all();
    for (int slot = 0; slot < kRotatingSlots; ++slot) {
        QList<AdRow> rotation;
        for (const AdRow &ad : ads) {
            if (ad.slot == slot)
                rotation.append(ad);
        }
        // The check for an empty slot also keeps the remainder from dividing by zero; such a slot
        // is filled from a default AdRow.
        const AdRow ad = rotation.isEmpty() ? AdRow() : rotation.at(round % rotation.size());
        shown[size_t(slot)] = { ad.adId, ad.hasLink };
    }
    return EncodeAdRotation(shown);
}

// Positions wrap around the whole list, whatever slot the ads are in: with five ads, position 7
// gives the ad at index 2.
QByteArray AdHandlers::adPictureId(const ClientConnection &connection,
                                   const QByteArray &payload) const
{
    const std::optional<qint32> position = CommandTable::intPayload(payload);
    // A negative position must stop here, since its remainder could be negative and index before
    // the list.
    if (!position || *position < 0 || !seesAds(connection))
        return CommandTable::intReply(0);
    const QList<AdRow> ads = AdStore(m_context.store).all();
    if (ads.isEmpty())
        return CommandTable::intReply(0);
    return CommandTable::intReply(ads.at(*position % ads.size()).adId);
}

QByteArray AdHandlers::picture(const ClientConnection &connection, const QByteArray &payload) const
{
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    if (!id || *id <= 0)
        return {};
    QImage image;
    // An id that belongs to an ad is settled in this branch: if the account may not see ads the
    // image stays null, and the logo is not tried.
    if (const std::optional<AdRow> ad = AdStore(m_context.store).ad(*id)) {
        if (seesAds(connection))
            image = PicturePainter::advertisement(ad->adId, ad->advertiser);
    } else {
        // A distributor logo goes to its own account only.
        const std::optional<AccountRecord> account
            = m_context.store.accountById(connection.companyId());
        if (account && account->distLogoId == *id)
            image = PicturePainter::logo(*id, account->companyName);
    }
    // Covers the hidden ad, the logo of another account and an unknown id alike, so the client
    // gets the same empty reply for each.
    if (image.isNull())
        return {};
    const QByteArray file = PicturePainter::encode(image, formatOf(*id));
    if (file.isEmpty())
        return {};
    // The file time follows the picture's bytes; the empty replies above carry none.
    return file + FileTimeBytes(pictureTime());
}

QByteArray AdHandlers::adDetails(const ClientConnection &connection,
                                 const QByteArray &payload) const
{
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    // The id is read only when the payload held one, because the condition is tested first. A
    // malformed payload, an account without ads and an unknown ad all end in the same empty text
    // reply.
    const std::optional<AdRow> ad
        = id && seesAds(connection) ? AdStore(m_context.store).ad(*id) : std::nullopt;
    if (!ad)
        return WireFrame::textPayload({});
    return EncodeAdDetailsReply({ ad->adId, Win1252Codec::fromUnicode(ad->firstPage),
                                  Win1252Codec::fromUnicode(ad->secondPage),
                                  Win1252Codec::fromUnicode(ad->webLink) });
}
