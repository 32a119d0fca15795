// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/keywordadscodec.h"

#include "common/protocol/lengthblocks.h"
#include "common/protocol/tabrecord.h"
#include "common/protocol/textfields.h"
#include "common/wireframe.h"

// Turns the advertisement request, the advertisement list and the details of a single ad into wire
// bytes and back. The request and the details are tab texts, while the list is binary: a count,
// then a text block and a picture block per ad. The list's decoder carries one cursor through the
// LengthBlocks readers, so it has to read the blocks in the order the encoder appends them.
QByteArray EncodeKeywordAdsRequest(const KeywordAdsRequest &request)
{
    return TextFields::join({ QByteArray::number(request.categoryId),
                              TextFields::noTabs(request.keywords),
                              QByteArray::number(request.boxes) });
}

std::optional<KeywordAdsRequest> DecodeKeywordAdsRequest(QByteArrayView payload)
{
    const auto fields = TextFields::split(payload, 3);
    if (!fields)
        return std::nullopt;
    const auto category = TextFields::strictInt(fields->at(0));
    const auto boxes = TextFields::strictInt(fields->at(2));
    if (!category || !boxes)
        return std::nullopt;
    return KeywordAdsRequest { *category, fields->at(1), *boxes };
}

QByteArray EncodeKeywordAdsReply(const QList<KeywordAd> &ads)
{
    QByteArray out;
    WireFrame::appendInt32(out, qint32(ads.size()));
    for (const KeywordAd &ad : ads) {
        LengthBlocks::appendText(out, ad.text);
        LengthBlocks::append(out, ad.jpeg);
    }
    return out;
}

std::optional<QList<KeywordAd>> DecodeKeywordAdsReply(QByteArrayView reply, int maxAds,
                                                      QString *error)
{
    auto fail = [error](const QString &text) -> std::optional<QList<KeywordAd>> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    if (reply.size() < 4)
        return fail(QStringLiteral("The advertisement reply has no count."));
    const qint32 count = WireFrame::readInt32(reply.data());
    if (count < 0)
        return fail(QStringLiteral("The advertisement reply has a negative count."));
    // The smaller of the claimed count and the cap bounds both the reservation and the loop: a
    // count of 2000000000 with maxAds 10 reserves and reads 10. A negative maxAds acts as 0. Ads
    // past the cap stay unread and are no error.
    const int wanted = qMin<qint64>(count, qMax(0, maxAds));
    QList<KeywordAd> ads;
    ads.reserve(wanted);
    qsizetype cursor = 4;
    for (int k = 0; k < wanted; ++k) {
        KeywordAd ad;
        // The text goes first because the picture's length starts where the text read leaves the
        // cursor; after a failed text read the cursor cannot be used, and the || stops there.
        if (!LengthBlocks::readText(reply, cursor, ad.text)
            || !LengthBlocks::read(reply, cursor, ad.jpeg))
            return fail(QStringLiteral("Advertisement %1 of the reply is cut short.").arg(k + 1));
        ads.append(std::move(ad));
    }
    return ads;
}

QByteArray EncodeAdInfoReply(const AdInfo &info)
{
    return TextFields::join(
        { QByteArray::number(info.supplierNumber), TextFields::noTabs(info.webAddress) });
}

std::optional<AdInfo> DecodeAdInfoReply(QByteArrayView reply)
{
    const QByteArray text = WireFrame::replyText(reply);
    if (text.isEmpty())
        return std::nullopt;
    const TabRecord record(text);
    return AdInfo { record.integer(0), record.raw(1).toByteArray() };
}
