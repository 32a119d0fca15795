// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/ads/keywordadhandlers.h"

#include "dirserver/areas/ads/adstore.h"
#include "dirserver/sampledata/picturepainter.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/server/tabreply.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/keywordadscodec.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Answers which keyword ads go beside a search's results and who stands behind one of them. A
// request is decoded, the account is checked, and the search text and each ad's keywords are cut
// into words by the same rules, so that they can be compared directly. Pictures are drawn when an
// ad is first sent and then kept by ad id. The plural rule here is deliberately small: "mugs"
// becomes "mug", while "bus" is too short and "glass" ends in a double s, so both stay.
QString stem(const QString &word)
{
    return word.size() > 3 && word.endsWith(u's') && !word.endsWith(QLatin1String("ss"))
        ? word.chopped(1)
        : word;
}

} // namespace

KeywordAdHandlers::KeywordAdHandlers(ServerContext &context)
    : m_context(context)
{ }

void KeywordAdHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    using Payload = CommandTable::Payload;
    table.add(Command::KeywordAds, Access::LoggedIn, {},
              [this](ClientConnection &c, const QByteArray &p) { return keywordAds(c, p); });
    // A client that is not logged in gets the same empty text that adInfo gives for an unknown ad.
    table.add(
        Command::AdInfo, Access::LoggedIn, WireFrame::textPayload({}),
        [this](ClientConnection &c, const QByteArray &p) { return adInfo(c, p); }, Payload::Fixed);
}

QStringList KeywordAdHandlers::searchWords(const QString &keywords)
{
    // Splits at anything but ASCII letters and digits, so "T-shirts, mugs*" gives the words t,
    // shirt and mug. Being static, the pattern is built once.
    static const QRegularExpression kNotWord(QStringLiteral("[^A-Za-z0-9]+"));
    QStringList words;
    for (const QString &part : keywords.split(kNotWord, Qt::SkipEmptyParts)) {
        // Compared before lower-casing, so only operators in capitals are dropped; a typed "and"
        // stays a word.
        if (part == u"AND" || part == u"OR" || part == u"NOT")
            continue;
        // Lower-casing comes first because stem looks for a small s only.
        const QString word = stem(part.toLower());
        if (!words.contains(word))
            words.append(word);
    }
    return words;
}

bool KeywordAdHandlers::seesAds(const ClientConnection &connection) const
{
    const std::optional<AccountRecord> account
        = m_context.store.accountById(connection.companyId());
    // An account that can't be found sees no ads either.
    return account && account->subtype != 7;
}

QByteArray KeywordAdHandlers::picture(const KeywordAdRow &ad)
{
    if (!ad.hasPicture)
        return {};
    auto it = m_pictures.constFind(ad.adId);
    if (it == m_pictures.constEnd()) {
        // A product of the ad's category, in colours of the ad's own.
        const QImage image
            = PicturePainter::product(quint32(ad.adId), ad.category, QString(),
                                      PicturePainter::Variant::Decorated, kPictureSide);
        // The insert returns the new entry's position, so the return below serves both a fresh and
        // a kept picture.
        it = m_pictures.insert(ad.adId, PicturePainter::encode(image, "JPG"));
    }
    return *it;
}

QByteArray KeywordAdHandlers::keywordAds(const ClientConnection &connection,
                                         const QByteArray &payload)
{
    const std::optional<KeywordAdsRequest> request = DecodeKeywordAdsRequest(payload);
    // A request for 25 boxes is cut to 10, and a negative one becomes 0 and gets the empty reply.
    const int boxes = request ? qBound(0, request->boxes, kMaxAds) : 0;
    if (!request || boxes == 0 || !seesAds(connection))
        return EncodeKeywordAdsReply({});
    const QStringList words = searchWords(Win1252Codec::toUnicode(request->keywords));
    // The ads of the search's category first, then those that share a word with it; each
    // group by id.
    QList<KeywordAdRow> inCategory;
    QList<KeywordAdRow> byWord;
    for (const KeywordAdRow &ad : AdStore(m_context.store).keywordAds()) {
        // An ad with an unknown category has number 0, as may a search without one; the test for a
        // positive id keeps those two from matching. The continue keeps an ad out of the second
        // group, so none is sent twice.
        if (request->categoryId > 0 && ad.categoryNumber == request->categoryId) {
            inCategory.append(ad);
            continue;
        }
        const QStringList adWords = searchWords(ad.keywords);
        // A search without words shares none, so it can find ads by category only.
        const bool shared = std::any_of(words.cbegin(), words.cend(), [&adWords](const QString &w) {
            return adWords.contains(w);
        });
        if (shared)
            byWord.append(ad);
    }
    QList<KeywordAd> ads;
    for (const KeywordAdRow &ad : inCategory + byWord) {
        // Checked before the picture is fetched, so no picture is drawn for an ad that isn't sent.
        if (ads.size() == boxes)
            break;
        // Only whether there is a web address is sent here; the address itself comes with adInfo.
        const QByteArray text = TabReply()
                                    .number(ad.adId)
                                    .text(ad.title)
                                    .text(ad.body)
                                    .flag(ad.productsLink)
                                    .flag(!ad.webAddress.isEmpty())
                                    .body();
        ads.append({ text.chopped(1), picture(ad) });
    }
    return EncodeKeywordAdsReply(ads);
}

// An unreadable id, an account that sees no ads and an unknown ad all get the same empty text. The
// id is tested first, so the account is looked up only for a readable request.
QByteArray KeywordAdHandlers::adInfo(const ClientConnection &connection,
                                     const QByteArray &payload) const
{
    const std::optional<qint32> id = CommandTable::intPayload(payload);
    const std::optional<KeywordAdRow> ad
        = id && seesAds(connection) ? AdStore(m_context.store).keywordAd(*id) : std::nullopt;
    if (!ad)
        return WireFrame::textPayload({});
    return EncodeAdInfoReply(
        { ad->supplierId, TabReply::fieldBytes(Win1252Codec::fromUnicode(ad->webAddress)) });
}
