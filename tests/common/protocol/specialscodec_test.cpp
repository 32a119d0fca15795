// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/specialscodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

TEST(SpecialsCodec, ListRequestRoundTrips)
{
    EXPECT_EQ(EncodeSpecialListRequest({ 1001, 500001, 4 }), QByteArray("1001\t500001\t4\0", 14));
    const SpecialListRequest requests[] = { { 0, 0, 0 }, { 1001, 500001, 4 }, { 5001, -1, 0 } };
    for (const SpecialListRequest &r : requests)
        EXPECT_EQ(DecodeSpecialListRequest(EncodeSpecialListRequest(r)), r);
}

TEST(SpecialsCodec, MalformedListRequestsDoNotDecode)
{
    const char *const payloads[]
        = { "", "1001\t0", "1001\t0\t0\t0", "x\t0\t0", "1001\t\t0", "1001 \t0\t0", "1\t2\t1234567890" };
    for (const char *payload : payloads) {
        EXPECT_EQ(DecodeSpecialListRequest(WireFrame::textPayload(payload)), std::nullopt)
            << payload;
    }
}

TEST(SpecialsCodec, ListReplyRoundTripsAndACutOneIsRefused)
{
    const QList<qint32> lists[] = { {}, { 7003 }, { 7009, 7004, 7001 } };
    for (const QList<qint32> &ids : lists) {
        const QByteArray reply = EncodeSpecialListReply(ids);
        EXPECT_EQ(reply.size(), 4 * (ids.size() + 1));
        EXPECT_EQ(DecodeSpecialListReply(reply), ids);
    }
    const QByteArray three = EncodeSpecialListReply({ 7009, 7004, 7001 });
    QByteArray negative;
    WireFrame::appendInt32(negative, -1);
    const struct
    {
        const char *name;
        QByteArray reply;
    } refused[] = {
        { "empty", {} },
        { "count cut", three.first(3) },
        { "last number missing", three.first(12) },
        { "last number cut", three.first(15) },
        { "negative count", negative },
    };
    for (const auto &r : refused)
        EXPECT_EQ(DecodeSpecialListReply(r.reply), std::nullopt) << r.name;
    // Bytes after the announced numbers are not read.
    EXPECT_EQ(DecodeSpecialListReply(QByteArray(three).append("xyz")), (QList<qint32> { 7009, 7004, 7001 }));
}

TEST(SpecialsCodec, CatalogIndexLinesRoundTripUpToAnEmptyOne)
{
    const QList<QByteArray> lines
        = { "Page F01  Front Cover", "Page 3    Mugs and Drinkware", "Page 12   Pens" };
    const QByteArray reply = EncodeCatalogIndexReply(lines);
    EXPECT_TRUE(reply.endsWith(QByteArrayView("Pens\t\0", 6))) << reply.constData();
    EXPECT_EQ(DecodeCatalogIndexReply(reply), lines);
    // A tab inside a line would split it; an empty line would end the list early.
    EXPECT_EQ(DecodeCatalogIndexReply(EncodeCatalogIndexReply({ "Page 1    A\tB", "", "Page 2" })),
              QList<QByteArray> { "Page 1    AB" });
    EXPECT_EQ(EncodeCatalogIndexReply({}), QByteArray(1, '\0'));
    EXPECT_TRUE(DecodeCatalogIndexReply({}).isEmpty());
}

TEST(SpecialsCodec, IndexPageNameIsCharactersSixToNine)
{
    const struct
    {
        const char *line;
        const char *page;
    } cases[] = {
        { "Page 3    Mugs and Drinkware", "3" },
        { "Page F01  Front Cover", "F01" },
        { "Page 1234Order Form", "1234" },
        { "Page 12", "12" }, // shorter than nine characters
        { "Page ", "" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CatalogIndexPageName(c.line), QByteArray(c.page)) << c.line;
}

} // namespace
