// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The keyword advertisements beside the match list (1082) and their advertisers (1083).
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "dirserver/areas/ads/keywordadhandlers.h"

#include "common/protocol/commands.h"
#include "common/protocol/keywordadscodec.h"
#include "common/protocol/tabrecord.h"
#include "common/wireframe.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Starts a server inside the test program for each test, logs in one client as demo, and checks
// the replies to keyword ad and ad info requests. The helpers encode a request, send it through
// the client and decode the reply, so most checks compare whole lists. Other tests look at raw
// reply bytes, or open further connections whose account is restricted or that never log in. The
// last test needs no server: it calls the function that splits a search text into words directly.
class DirServerKeywordAds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(client.login("demo", "demo123"), "OK\t10001");
    }

    // A reply that cannot be decoded becomes one "<no reply>" entry, so a check that expects no
    // ads fails instead of taking it for an empty list.
    QList<KeywordAd> ads(RawClient &c, const KeywordAdsRequest &request)
    {
        const QByteArray reply = c.request(Command::KeywordAds, EncodeKeywordAdsRequest(request));
        return DecodeKeywordAdsReply(reply, 100)
            .value_or(QList<KeywordAd> { { "<no reply>", {} } });
    }
    // Keeps the order of the reply, so the cases check the order of the ads as well as the choice.
    QList<int> adIds(const KeywordAdsRequest &request)
    {
        QList<int> ids;
        for (const KeywordAd &ad : ads(client, request))
            ids.append(TabRecord(ad.text).integer(KeywordAdField::Id));
        return ids;
    }

    // Declared before the client, whose initializer asks for the port; on the way out the client
    // goes first, while the server still runs.
    LocalDirServer server;
    RawClient client { server.port() };
};

} // namespace

TEST_F(DirServerKeywordAds, AdsOfTheSearchsCategoryOrKeywords)
{
    // The number is asked of the server, not written here. It must be above zero, since 0 is what
    // the cases below send for a search without a category.
    const int mugs
        = int32From(client.request(Command::CategoryNumber, WireFrame::textPayload("Mugs")));
    ASSERT_GT(mugs, 0);
    const struct
    {
        const char *name;
        // Category, keywords and number of boxes, in that order. With 2 boxes "mug" is cut from
        // three ads to the first two, and an ad that fits both category and keywords would still
        // be listed once.
        KeywordAdsRequest request;
        QList<int> ids;
    } cases[] = {
        { "a keyword", { 0, "mug", 10 }, { 2000001, 2000002, 2000003 } },
        { "a plural in an expression",
          { 0, "Mugs AND coffee", 10 },
          { 2000001, 2000002, 2000003 } },
        { "the category", { mugs, "", 10 }, { 2000001, 2000002, 2000003 } },
        { "the category first", { mugs, "pen", 10 }, { 2000001, 2000002, 2000003, 2000004 } },
        { "no more than the boxes", { 0, "mug", 2 }, { 2000001, 2000002 } },
        { "words of several ads", { 0, "bottle OR pen", 10 }, { 2000002, 2000004, 2000005 } },
        { "an operator is no word", { 0, "NOT", 10 }, {} },
        { "no ad for it", { 0, "zebra", 10 }, {} },
        { "no box", { 0, "mug", 0 }, {} },
        { "boxes below none", { 0, "mug", -3 }, {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(adIds(c.request), c.ids) << c.name;
}

TEST_F(DirServerKeywordAds, AnAdCarriesItsTextsLinksAndPicture)
{
    const QList<KeywordAd> found = ads(client, { 0, "mug", 10 });
    // Fatal, because the checks below index up to the third ad.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(
        found[0].text,
        "2000001\tAcme Classic Mugs\tCeramic mugs with your logo from $1.85, in 5 days.\t1\t1");
    // The last two fields tell whether the ad has a products link and a website link. This ad ends
    // in 0, and the ad info test finds an empty website for it.
    EXPECT_EQ(found[2].text,
              "2000003\tRush Mugs in 2 Days\tRush service on our best-selling mugs.\t1\t0");
    // On the wire the text's length counts its zero byte, which follows the text.
    const QByteArray raw
        = client.request(Command::KeywordAds, EncodeKeywordAdsRequest({ 0, "mug", 10 }));
    // The text is 80 bytes, 81 with its zero byte. The check therefore skips the first four bytes
    // of the reply and compares the next 85: a four-byte length of 81, then the text.
    const QByteArray firstText = found[0].text + '\0';
    EXPECT_EQ(raw.mid(4, 4 + firstText.size()),
              QByteArray(int32Bytes(qint32(firstText.size())) + firstText));
    const QImage picture = QImage::fromData(found[0].jpeg, "JPG");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(),
              QSize(KeywordAdHandlers::kPictureSide, KeywordAdHandlers::kPictureSide));
    EXPECT_FALSE(QImage::fromData(found[1].jpeg, "JPG").isNull());
    // An ad without a picture still comes, with no picture bytes.
    EXPECT_TRUE(found[2].jpeg.isEmpty());
    EXPECT_EQ(ads(client, { 0, "mug", 10 }), found) << "the same pictures every time";

    // The opposite pair of flags to the third mug ad: no products link, but a website.
    const QList<KeywordAd> bottles = ads(client, { 0, "flask", 10 });
    ASSERT_EQ(bottles.size(), 1);
    EXPECT_EQ(TabRecord(bottles[0].text).raw(KeywordAdField::ProductsLink), "0");
    EXPECT_EQ(TabRecord(bottles[0].text).raw(KeywordAdField::WebsiteLink), "1");
}

TEST_F(DirServerKeywordAds, AdInfoNamesTheAdvertiser)
{
    const struct
    {
        qint32 adId;
        // Empty when the reply names no advertiser, as for the unknown ad 999.
        std::optional<AdInfo> info;
    } cases[] = {
        { 2000001, AdInfo { 50001, "https://www.acme-sample.example.com" } },
        { 2000002, AdInfo { 50003, "https://www.maple-leaf.example.com" } },
        { 2000003, AdInfo { 50001, "" } },
        { 999, std::nullopt },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DecodeAdInfoReply(client.request(Command::AdInfo, int32Bytes(c.adId))), c.info)
            << c.adId;
    }
    // Three bytes are too few for the four-byte ad number; the answer is a single zero byte.
    EXPECT_EQ(client.request(Command::AdInfo, QByteArray("\1\2\3", 3)), QByteArray(1, '\0'));
}

TEST_F(DirServerKeywordAds, MalformedRequestsAndRestrictedAccountsGetNoAds)
{
    // A good request has three fields with a number first. These have none, two, a category that
    // is no number, and a fourth field made by the trailing tab. Each must still bring a
    // decodable, empty list.
    for (const char *payload : { "", "0\tmug", "x\tmug\t3", "0\tmug\t3\t" }) {
        const auto reply = DecodeKeywordAdsReply(
            client.request(Command::KeywordAds, WireFrame::textPayload(payload)));
        ASSERT_TRUE(reply) << payload;
        EXPECT_TRUE(reply->isEmpty()) << payload;
    }

    // The login itself succeeds, so the empty answers come from the account's restriction and not
    // from a missing session.
    RawClient restricted(server.port());
    ASSERT_EQ(restricted.login("demo7", "demo123"), "OK\t10007");
    EXPECT_EQ(ads(restricted, { 0, "mug", 10 }), QList<KeywordAd>());
    EXPECT_EQ(restricted.request(Command::AdInfo, int32Bytes(2000001)), QByteArray(1, '\0'));

    // Reads the greeting but never logs in. The ad info request after the keyword request still
    // gets its zero byte, so the first one did not end the connection.
    RawClient stranger(server.port());
    stranger.readGreeting();
    EXPECT_EQ(stranger.request(Command::KeywordAds, EncodeKeywordAdsRequest({ 0, "mug", 3 })),
              QByteArray());
    EXPECT_EQ(stranger.request(Command::AdInfo, int32Bytes(2000001)), QByteArray(1, '\0'));
}

TEST(KeywordAdWords, SearchTextsBecomeTheWordsAdsCompare)
{
    const struct
    {
        const char *keywords;
        // Lower case, in order of first appearance and without repeats. Operators, quotes,
        // brackets and the asterisk go, and a plural loses its s, while "bus" and "glass" keep
        // theirs: "caps caps bus" gives "cap" and "bus".
        QStringList words;
    } cases[] = {
        { "mug", { "mug" } },
        { "Mugs AND (coffee OR tea*)", { "mug", "coffee", "tea" } },
        { "\"travel mug\" NOT glass", { "travel", "mug", "glass" } },
        { "caps caps bus", { "cap", "bus" } },
        { "AND OR NOT", {} },
        { "", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeywordAdHandlers::searchWords(QString::fromLatin1(c.keywords)), c.words)
            << c.keywords;
}
