// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/addetailscodec.h"

#include <gtest/gtest.h>

namespace {

QByteArray bytes(const char *literal, qsizetype size)
{
    return QByteArray(literal, size);
}

TEST(AdDetailsCodec, RepliesRoundTripAsFourFields)
{
    const AdDetails pages { 2000001, "AD2000001P1", "AD2000001P2", "" };
    const QByteArray pagesWire = bytes("2000001\tAD2000001P1\tAD2000001P2\t\0", 33);
    EXPECT_EQ(EncodeAdDetailsReply(pages), pagesWire);
    EXPECT_EQ(DecodeAdDetailsReply(pagesWire), pages);

    const AdDetails link { 9, "", "", "https://ads.example.com/" };
    const QByteArray linkWire = bytes("9\t\t\thttps://ads.example.com/\0", 29);
    EXPECT_EQ(EncodeAdDetailsReply(link), linkWire);
    EXPECT_EQ(DecodeAdDetailsReply(linkWire), link);

    // A tab or zero byte inside a field would shift or end the fields after it.
    EXPECT_EQ(EncodeAdDetailsReply({ 1, "P\t1", bytes("P\0002", 3), "x" }),
              bytes("1\tP1\tP2\tx\0", 10));
}

TEST(AdDetailsCodec, DecodingReadsWhatTheReplyHolds)
{
    const struct
    {
        QByteArray reply;
        std::optional<AdDetails> details;
    } cases[] = {
        // An unknown ad.
        { bytes("\0", 1), std::nullopt },
        { QByteArray(), std::nullopt },
        // A tab after the last field, fields missing, no zero byte, bytes after it.
        { bytes("9\tAD77P1\tAD77P2\thttps://ads.example.com/\t\0", 42),
          AdDetails { 9, "AD77P1", "AD77P2", "https://ads.example.com/" } },
        { bytes("9\tAD77P1\0", 9), AdDetails { 9, "AD77P1", "", "" } },
        { bytes("12\t\tP2", 6), AdDetails { 12, "", "P2", "" } },
        { bytes("7\tA\0\tB", 6), AdDetails { 7, "A", "", "" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reply.toHex().constData());
        EXPECT_EQ(DecodeAdDetailsReply(c.reply), c.details);
    }
}

} // namespace
