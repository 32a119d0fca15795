// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/listpagecodec.h"

#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

QByteArray ints(std::initializer_list<qint32> values)
{
    QByteArray out;
    for (qint32 v : values)
        WireFrame::appendInt32(out, v);
    return out;
}

TEST(ListPageCodec, RequestsRoundTripWithTheirSizes)
{
    using namespace ListPageOption;
    const struct
    {
        const char *name;
        ListPageRequest request;
        qsizetype bytes;
    } cases[] = {
        { "three ids coming into view", { 3, Pictures, { 510001, 510002, 510003 } }, 16 },
        { "five shown in thirty cells, the rest zero slots",
          { 5, Pictures + Tiles + HighRes + CompanyNames,
            QList<qint32> { 1, 2, 3, 4, 5 } + QList<qint32>(25, 0) },
          124 },
        { "every option", { 1, Pictures + Tiles + SideBySide + HighRes + CompanyNames, { 7 } }, 8 },
        { "list view without pictures", { 2, HighRes, { 9, 8 } }, 12 },
        { "a full page", { 75, 0, QList<qint32>(75, 500001) }, 304 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray payload = EncodeListPageRequest(c.request);
        EXPECT_EQ(payload.size(), c.bytes);
        EXPECT_EQ(WireFrame::readInt32(payload.constData()), c.request.count());
        EXPECT_EQ(DecodeListPageRequest(payload), c.request);
    }
    // The count is n plus the hundreds: 5 in a small tile view, high resolution, company
    // names.
    EXPECT_EQ(DecodeListPageRequest(ints({ 2705, 1, 2, 3, 4, 5 }))->options, 2700);
}

// The hundreds overlap as bits (800 & 100, 1600 & 800 are not 0): each option is told apart
// in every sum.
TEST(ListPageCodec, OptionsAreToldApartInEverySum)
{
    const int all[] = { ListPageOption::Pictures, ListPageOption::Tiles, ListPageOption::SideBySide,
                        ListPageOption::HighRes, ListPageOption::CompanyNames };
    for (int mask = 0; mask < 32; ++mask) {
        int options = 0;
        for (int bit = 0; bit < 5; ++bit)
            options += mask & (1 << bit) ? all[bit] : 0;
        const auto request = DecodeListPageRequest(ints({ options + 1, 7 }));
        ASSERT_TRUE(request) << options;
        for (int bit = 0; bit < 5; ++bit)
            EXPECT_EQ(request->has(all[bit]), (mask & (1 << bit)) != 0)
                << options << " " << all[bit];
    }
}

TEST(ListPageCodec, MalformedRequestsDoNotDecode)
{
    const struct
    {
        const char *name;
        QByteArray payload;
    } cases[] = {
        { "empty", {} },
        { "shorter than the count", QByteArray(3, '\0') },
        { "not a whole number of ids", ints({ 1, 500001 }) + 'x' },
        { "negative count", ints({ -1, 500001 }) },
        { "more valid ids than slots", ints({ 3, 1, 2 }) },
        { "hundreds that are no sum of the options", ints({ 3200 + 1, 1 }) },
        { "far beyond the options", ints({ 100000 + 1, 1 }) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeListPageRequest(c.payload), std::nullopt) << c.name;
    EXPECT_TRUE(DecodeListPageRequest(ints({ 3100 + 1, 1 })));
    EXPECT_TRUE(DecodeListPageRequest(ints({ 0 })));
}

TEST(ListPageCodec, RepliesRoundTrip)
{
    const QList<ListPageItem> items {
        { "12\tAC-1001\tClassic Mugs\tcoffee mug\tACME PROMO\tSPV\t5\t7", "\xFF\xD8jpeg" },
        { "", {} },
        { "3\tAC-1003\tSport Caps\tcap\tACME PROMO\tQ\t10\t14", {} },
    };
    const QByteArray reply = EncodeListPageReply(items);
    EXPECT_TRUE(reply.startsWith(
        QByteArray(items[0].text + '\0' + ints({ 6 }) + items[0].jpeg + '\0' + ints({ 0 }))));
    EXPECT_EQ(DecodeListPageReply(reply, 3), items);
    // A zero byte inside a text would end it early: it is dropped.
    EXPECT_EQ(DecodeListPageReply(EncodeListPageReply({ { QByteArray("a\0b", 3), {} } }), 1),
              (QList<ListPageItem> { { "ab", {} } }));
    // A size of 0 or below is no picture.
    EXPECT_EQ(DecodeListPageReply(QByteArray(QByteArray("t\0", 2) + ints({ -5 })), 1),
              (QList<ListPageItem> { { "t", {} } }));
}

// Every cut of a reply, and any bytes after its last product, fail to decode instead of
// reading past the end or taking another product's bytes.
TEST(ListPageCodec, CutOrLongRepliesDoNotDecode)
{
    const QByteArray reply
        = EncodeListPageReply({ { "1\tA-1\tOne", "\xFF\xD8pic" }, { "2\tB-2\tTwo", {} } });
    for (qsizetype size = 0; size < reply.size(); ++size) {
        QString error;
        EXPECT_EQ(DecodeListPageReply(reply.first(size), 2, &error), std::nullopt) << size;
        EXPECT_FALSE(error.isEmpty()) << size;
    }
    EXPECT_EQ(DecodeListPageReply(QByteArray(reply + '\0'), 2), std::nullopt);
    EXPECT_EQ(DecodeListPageReply(reply, 3), std::nullopt) << "fewer products than asked for";
    EXPECT_EQ(DecodeListPageReply(reply, 1), std::nullopt) << "a product more than asked for";
    // A picture size beyond what is left.
    EXPECT_EQ(
        DecodeListPageReply(QByteArray(QByteArray("t\0", 2) + ints({ 0x7fffffff }) + "abc"), 1),
        std::nullopt);
}

} // namespace
