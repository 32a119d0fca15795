// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/wireframe.h"

#include <gtest/gtest.h>

using namespace WireFrame;

// Checks the byte layout of the messages between client and server. A request is a 16-bit code, a
// 32-bit payload length and the payload; a reply is a length and a body; a push is a four-byte
// kind and a text closed by "!!EOM!!". The tests also feed the readers with split and joined
// input, as a stream delivers it.
TEST(WireFrame, EncodesRequestsAndRepliesLittleEndian)
{
    EXPECT_EQ(encodeRequest(14, {}), QByteArray("\x0e\x00\x00\x00\x00\x00", 6));
    // 1067 is 0x042B and goes out as 2B 04. The text's closing zero counts as payload, so "ab" has
    // length 3 and the frame 2 + 4 + 3 = 9 bytes.
    EXPECT_EQ(encodeRequest(1067, textPayload("ab")),
              QByteArray("\x2b\x04\x03\x00\x00\x00" "ab\0", 9));
    EXPECT_EQ(encodeReply("\x01"), QByteArray("\x01\x00\x00\x00\x01", 5));
    EXPECT_EQ(encodePush("MSG:", "Hello"), QByteArray("MSG:Hello!!EOM!!"));
}

TEST(WireFrame, DecoderSplitsRequestsAndRefusesAbsurdLengths)
{
    RequestDecoder decoder;
    QByteArray two = encodeRequest(10, textPayload("a\tb"));
    two.append(encodeRequest(14, {}));
    // Five bytes end inside the six-byte header. The decoder has to keep them, as the next feed
    // brings only the rest.
    decoder.feed(two.left(5));
    Request request;
    EXPECT_EQ(decoder.next(request), RequestDecoder::Status::NeedMore);
    decoder.feed(two.mid(5));
    ASSERT_EQ(decoder.next(request), RequestDecoder::Status::Complete);
    EXPECT_EQ(request.code, 10);
    EXPECT_EQ(request.payload, QByteArray("a\tb\0", 4));
    // The second request arrived with the first one's rest and must come out without another feed.
    ASSERT_EQ(decoder.next(request), RequestDecoder::Status::Complete);
    EXPECT_EQ(request.code, 14);
    EXPECT_TRUE(request.payload.isEmpty());
    EXPECT_EQ(decoder.next(request), RequestDecoder::Status::NeedMore);

    // These are the nearest lengths outside the allowed range. Only the header is fed, so the
    // refusal must not wait for a payload.
    for (qint32 length : {-1, kMaxRequestPayload + 1}) {
        RequestDecoder bad;
        QByteArray frame("\x0a\x00", 2);
        appendInt32(frame, length);
        bad.feed(frame);
        EXPECT_EQ(bad.next(request), RequestDecoder::Status::Invalid) << length;
    }
}

TEST(WireFrame, PushesAreTakenWholeAndSplitIntoKindAndBody)
{
    // The first push is taken out together with its end mark; the started "MSG:Hel" must stay in
    // the buffer until its end arrives.
    QByteArray buffer("BYE:x\tCap\tText!!EOM!!MSG:Hel");
    const auto first = takePush(buffer);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, QByteArray("BYE:x\tCap\tText"));
    EXPECT_FALSE(takePush(buffer).has_value());
    buffer.append("lo!!EOM!!");
    EXPECT_EQ(takePush(buffer).value_or(QByteArray()), QByteArray("MSG:Hello"));
    EXPECT_TRUE(buffer.isEmpty());

    // The kind is the first four bytes with their colon, so the colon in "https:" stays in the
    // body.
    const PushMessage split = splitPush("URL:https://example.org");
    EXPECT_EQ(split.kind, QByteArray("URL:"));
    EXPECT_EQ(split.body, QByteArray("https://example.org"));
    EXPECT_EQ(splitPush("AB").kind, QByteArray("AB"));
    EXPECT_TRUE(splitPush("AB").body.isEmpty());
}

// A push and a reply are told apart by their first four bytes. The colon, 0x3A, is the highest
// byte of the little-endian number, so "MSG:" reads as 977752909, above the longest reply allowed.
// Raising that limit past such values would make the two ambiguous.
TEST(WireFrame, PushStartIsNeverAPlausibleReplyLength)
{
    for (const char *kind : {"MSG:", "BYE:", "IMM:", "URL:", "XYZ:"}) {
        EXPECT_TRUE(isPushStart(kind)) << kind;
        EXPECT_GT(readInt32(kind), kMaxReplyBody) << kind;
    }
    EXPECT_FALSE(isPushStart(QByteArray("\x05\x00\x00\x00", 4)));
    EXPECT_FALSE(isPushStart("MSG"));
    EXPECT_EQ(replyText(QByteArray("OK\tx\0junk", 9)), QByteArray("OK\tx"));
    EXPECT_EQ(replyText("no zero"), QByteArray("no zero"));
}
