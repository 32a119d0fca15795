// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The keyword advertisements beside the match list (docs/protocol.md, commands 1082 and
// 1083), for the client and the stand-in.

// Command 1082: the category id, a tab, the keywords, a tab, the number of boxes, as a
// zero-terminated text.
struct KeywordAdsRequest
{
    // The list has ten boxes; it never asks for more.
    static constexpr int MaxBoxes = 10;

    int categoryId = 0;
    QByteArray keywords;
    int boxes = 0;

    bool operator==(const KeywordAdsRequest &) const = default;
};
QByteArray EncodeKeywordAdsRequest(const KeywordAdsRequest &request);
// Nothing unless there are exactly three fields and the numbers are decimal.
std::optional<KeywordAdsRequest> DecodeKeywordAdsRequest(QByteArrayView payload);

// The fields of an ad's text.
namespace KeywordAdField {
enum : int { Id = 0, Title = 1, Body = 2, ProductsLink = 3, WebsiteLink = 4 };
}

// One ad: its tab text (the fields above) and its picture.
struct KeywordAd
{
    QByteArray text;
    QByteArray jpeg; // empty: no picture

    bool operator==(const KeywordAd &) const = default;
};

// The reply: int32 count, then per ad an int32-length-prefixed text (the length counts the
// text and its zero byte) and an int32-length-prefixed JPEG (length 0: no picture).
QByteArray EncodeKeywordAdsReply(const QList<KeywordAd> &ads);
// At most maxAds ads, read never past the reply's end; a text ends at its first zero byte, and
// a length below 1 gives an empty text or picture. Nothing, with error set, when the count is
// negative or the reply ends inside one of the ads it reads.
std::optional<QList<KeywordAd>> DecodeKeywordAdsReply(QByteArrayView reply,
                                                      int maxAds = KeywordAdsRequest::MaxBoxes,
                                                      QString *error = nullptr);

// Command 1083: the payload is the 4-byte ad id; the reply a tab text, empty for an unknown
// ad.
struct AdInfo
{
    int supplierNumber = 0;
    QByteArray webAddress;

    bool operator==(const AdInfo &) const = default;
};
QByteArray EncodeAdInfoReply(const AdInfo &info);
// Nothing for an empty reply.
std::optional<AdInfo> DecodeAdInfoReply(QByteArrayView reply);
