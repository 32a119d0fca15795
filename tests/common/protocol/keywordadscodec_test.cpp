// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/keywordadscodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

QByteArray text(const char *t)
{
    return WireFrame::textPayload(t);
}

// Gives the four bytes of one number as an array of its own, so that expected replies can be put
// together with "+" independently of the encoder under test.
QByteArray int32(qint32 value)
{
    QByteArray out;
    WireFrame::appendInt32(out, value);
    return out;
}

// A request is three tab-separated fields: a number, the keywords and the number of boxes. Empty
// keywords and zero boxes are valid.
TEST(KeywordAdsCodec, RequestsRoundTrip)
{
    const KeywordAdsRequest request { 123, "coffee AND mug", 4 };
    EXPECT_EQ(EncodeKeywordAdsRequest(request), text("123\tcoffee AND mug\t4"));
    EXPECT_EQ(DecodeKeywordAdsRequest(EncodeKeywordAdsRequest(request)), request);
    // A tab in the keywords would shift the number of boxes.
    EXPECT_EQ(DecodeKeywordAdsRequest(EncodeKeywordAdsRequest({ 0, "mug\tpen", 10 })),
              (KeywordAdsRequest { 0, "mugpen", 10 }));
    EXPECT_EQ(DecodeKeywordAdsRequest(text("0\t\t0")), (KeywordAdsRequest { 0, "", 0 }));

    // The payload must have exactly three fields, so a trailing tab is refused as a fourth. Both
    // numbers must be digits to the end, and the ten digits of 1234567890 are refused although the
    // value would fit 32 bits.
    const char *const malformed[]
        = { "",         "0\tmug",          "0\tmug\t3\t",       "x\tmug\t3",
            "0\tmug\t", "0\tmug\t3 boxes", "1234567890\tmug\t3" };
    for (const char *payload : malformed)
        EXPECT_EQ(DecodeKeywordAdsRequest(text(payload)), std::nullopt) << payload;
}

// Each ad's text is a length and that many bytes, the text and its zero byte; a picture is its
// bytes alone.
TEST(KeywordAdsCodec, ReplyTextsCarryTheirZeroByte)
{
    // Declared as arrays, not pointers, so that sizeof counts the text together with its closing
    // zero byte, which is the length the reply carries.
    const char first[] = "2000001\tAcme Mugs\tCeramic\t1\t0";
    const char second[] = "2000002\tPens\t\t0\t1";
    const QByteArray bytes = int32(2) + int32(sizeof first) + QByteArray(first, sizeof first)
        + int32(3) + "\xFF\xD8p" + int32(sizeof second) + QByteArray(second, sizeof second)
        + int32(0);
    const QList<KeywordAd> ads { { first, "\xFF\xD8p" }, { second, {} } };
    EXPECT_EQ(EncodeKeywordAdsReply(ads), bytes);
    EXPECT_EQ(DecodeKeywordAdsReply(bytes), ads);
    // The text ends at its zero byte, wherever the length ends.
    const QByteArray padded = int32(1) + int32(6) + QByteArray("1\tA\0xy", 6) + int32(0);
    // The length of 6 covers "1\tA", the zero byte and "xy". All six bytes have to be stepped over
    // even though the text stops after three, or the picture size would be read from the wrong
    // place.
    EXPECT_EQ(DecodeKeywordAdsReply(padded), (QList<KeywordAd> { { "1\tA", {} } }));
}

TEST(KeywordAdsCodec, RepliesRoundTripAndStopAtTheMostAsked)
{
    const QList<KeywordAd> ads {
        { "2000001\tAcme Classic Mugs\tCeramic mugs\t1\t1", "\xFF\xD8pic" },
        { "2000003\tRush Mugs\tRush service\t1\t0", {} },
        { "2000002\tTravel Mugs\tRecycled\t1\t1", "\xFF\xD8" },
    };
    const QByteArray reply = EncodeKeywordAdsReply(ads);
    EXPECT_EQ(DecodeKeywordAdsReply(reply), ads);
    // Stopping at the limit is a success: the third ad is left unread and is not treated as
    // surplus bytes.
    EXPECT_EQ(DecodeKeywordAdsReply(reply, 2), ads.first(2));
    EXPECT_EQ(DecodeKeywordAdsReply(reply, 0), QList<KeywordAd>());
    EXPECT_EQ(DecodeKeywordAdsReply(EncodeKeywordAdsReply({})), QList<KeywordAd>());

    // A count far above the ten boxes reads ten ads and no further.
    QList<KeywordAd> many;
    // Twelve ads are really present, so it is the limit of ten that stops the reading and not the
    // end of the data.
    for (int n = 0; n < 12; ++n)
        many.append({ QByteArray::number(n), {} });
    QByteArray huge = EncodeKeywordAdsReply(many);
    // Overwrites the leading four-byte count with the largest 32-bit value and leaves the ads
    // themselves untouched.
    huge.replace(0, 4, int32(0x7fffffff));
    EXPECT_EQ(DecodeKeywordAdsReply(huge), many.first(KeywordAdsRequest::MaxBoxes));
}

TEST(KeywordAdsCodec, CutRepliesDoNotDecode)
{
    const QByteArray reply = EncodeKeywordAdsReply(
        { { "1\tOne\tBody\t1\t0", "\xFF\xD8pic" }, { "2\tTwo\tBody\t0\t1", {} } });
    // Tries every length short of the whole reply, from 0 up, so each length, text and picture is
    // cut at each of its bytes. Every failure must also set the error text.
    for (qsizetype size = 0; size < reply.size(); ++size) {
        QString error;
        EXPECT_EQ(DecodeKeywordAdsReply(reply.first(size), 10, &error), std::nullopt) << size;
        EXPECT_FALSE(error.isEmpty()) << size;
    }
    // Cut after the first ad, when only one is read, is whole enough.
    const qsizetype firstAd = 4 + 4 + 15 + 4 + 5;
    // The 32 bytes are the count (4), the text length (4), the 14 characters of the first text and
    // its zero byte (15), the picture size (4) and the picture (5). The count still says 2, but
    // with a limit of 1 the second ad is not looked for.
    EXPECT_EQ(DecodeKeywordAdsReply(reply.first(firstAd), 1)->size(), 1);

    // A text length of -3 takes no bytes, so the next four are read as a picture size of 0 and the
    // reply is complete. Lengths beyond the data fail: 100 with three bytes left, and a picture of
    // 9 with two left.
    const struct
    {
        const char *name;
        QByteArray reply;
        bool decodes;
    } cases[] = {
        { "negative count", int32(-1), false },
        { "a length below 1 is empty", QByteArray(int32(1) + int32(-3) + int32(0)), true },
        { "a text longer than the reply", QByteArray(int32(1) + int32(100) + "abc"), false },
        { "a picture longer than the reply",
          QByteArray(int32(1) + int32(1) + "t" + int32(9) + "ab"), false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeKeywordAdsReply(c.reply).has_value(), c.decodes) << c.name;
}

TEST(KeywordAdsCodec, AdInfoRoundTrips)
{
    const AdInfo info { 1001, "https://www.acme-sample.example.com" };
    EXPECT_EQ(EncodeAdInfoReply(info), text("1001\thttps://www.acme-sample.example.com"));
    EXPECT_EQ(DecodeAdInfoReply(EncodeAdInfoReply(info)), info);
    // An empty address is a valid answer as long as the number and its tab are there; a payload
    // with nothing in it is not.
    EXPECT_EQ(DecodeAdInfoReply(text("1003\t")), (AdInfo { 1003, "" }));
    EXPECT_EQ(DecodeAdInfoReply(text("")), std::nullopt);
    EXPECT_EQ(DecodeAdInfoReply({}), std::nullopt);
}

} // namespace
