// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "dirserver/areas/ads/adsampler.h"
#include "dirserver/areas/ads/adstore.h"

#include "common/protocol/commands.h"
#include "common/win1252codec.h"
#include "common/wireframe.h"

#include <QImage>
#include <QTimeZone>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The default seed; its ads include one whose picture is a bitmap.
constexpr quint32 kSeed = 1;

// The ads each rotating slot goes through, in order.
QList<QList<AdRow>> rotations(const QList<AdRow> &ads)
{
    // Starts with one empty list for each rotating slot, so a slot without ads still has its
    // place.
    QList<QList<AdRow>> slots(AdSampler::kRotatingSlots);
    for (const AdRow &ad : ads) {
        // Ads with a higher slot number do not rotate; the check also keeps the index below within
        // the list.
        if (ad.slot < AdSampler::kRotatingSlots)
            slots[ad.slot].append(ad);
    }
    return slots;
}

// A file reply split into the file and its FILETIME.
struct FileReply
{
    QByteArray file;
    QByteArray time;
};
FileReply splitFile(const QByteArray &reply)
{
    // The last 8 bytes are the time. An empty reply, which is how a picture is refused, gives an
    // empty file and an empty time.
    return { reply.left(reply.size() - 8), reply.right(8) };
}

// Gives each test its own server and a client logged in as "demo". The catalog is built from the
// same seed as the server's data, so the tests take their expected values from it rather than from
// the server's answers.
class DirServerAds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on a
        // ready server, a filled list of ads and a login.
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_TRUE(catalog.isReady());
        ads = AdStore(catalog.store).all();
        ASSERT_FALSE(ads.isEmpty());
        ASSERT_EQ(client.login("demo", "demo123"), "OK\t10001");
    }

    LocalDirServer server { { .seed = kSeed } };
    SampleCatalog catalog { kSeed };
    QList<AdRow> ads;
    // Must be declared after the server, since members are initialized in order and this one needs
    // the port.
    RawClient client { server.port() };
};

} // namespace

TEST_F(DirServerAds, EachRotationStepsEverySlotToItsNextAd)
{
    const QList<QList<AdRow>> slots = rotations(ads);
    // The session start shows the first ad of each slot; each command 20 the next one.
    const QByteArrayList start
        = client.requestText(Command::StartSession, "1\t1\t4\t\t0\t").split('\t');
    ASSERT_EQ(start.size(), 91);
    for (int slot = 0; slot < AdSampler::kRotatingSlots; ++slot) {
        ASSERT_EQ(slots[slot].size(), AdSampler::kAdsPerRotatingSlot);
        // The ad ids stand in every second field from 13 on: slot 0 in field 13, slot 1 in field
        // 15.
        EXPECT_EQ(start[13 + 2 * slot].toInt(), slots[slot][0].adId);
    }
    for (int round = 1; round <= AdSampler::kAdsPerRotatingSlot; ++round) {
        SCOPED_TRACE(round);
        QByteArrayList expected;
        for (const QList<AdRow> &rotation : slots) {
            // The session start used index 0, so round 1 expects index 1. In the last round the
            // remainder is 0 again, which checks that the rotation goes back to its first ad.
            const AdRow &ad = rotation[round % rotation.size()];
            // The reply has two fields for each slot, the ad's id and whether it has a link.
            expected << QByteArray::number(ad.adId) << (ad.hasLink ? "1" : "0");
        }
        EXPECT_EQ(client.requestText(Command::RotateAds, {}).split('\t'), expected);
    }
}

TEST_F(DirServerAds, PictureIdOfAPosition)
{
    struct Case
    {
        QByteArray payload;
        qint32 adId;
    };
    // A position is taken modulo the number of ads, up to the largest 32-bit value. A negative
    // position or a payload shorter than four bytes gives id 0 instead of an empty reply.
    const Case cases[] = {
        { int32Bytes(0), ads[0].adId }, // the home page's first ad
        { int32Bytes(1), ads[1].adId },
        { int32Bytes(qint32(ads.size()) + 1), ads[1].adId }, // positions go round the ads
        { int32Bytes(2147483647), ads[2147483647 % ads.size()].adId },
        { int32Bytes(-1), 0 },
        { int32Bytes(0).left(3), 0 },
        { {}, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payload.toHex().constData());
        const QByteArray reply = client.request(Command::AdPictureId, c.payload);
        ASSERT_EQ(reply.size(), 4) << "an integer reply, whatever was asked";
        EXPECT_EQ(int32From(reply), c.adId);
    }
}

TEST_F(DirServerAds, PictureFilesOfEveryAdInTheFormatTheirCacheNameSays)
{
    // 2024-01-01 00:00 UTC as a FILETIME.
    const qint64 fileTime
        = QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch() * 10000
        + 116444736000000000LL;
    // A FILETIME counts steps of 100 ns from 1601. The 1704067200000 ms since 1970 times 10000,
    // plus the steps between 1601 and 1970, make 133485408000000000, sent with the low byte first.
    QByteArray fileTimeBytes(8, '\0');
    qToLittleEndian(fileTime, fileTimeBytes.data());
    bool sawBitmap = false;
    for (const AdRow &ad : ads) {
        SCOPED_TRACE(ad.adId);
        const FileReply reply
            = splitFile(client.request(Command::PictureFile, int32Bytes(ad.adId)));
        EXPECT_EQ(reply.time, fileTimeBytes);
        // The client caches id n as "n.bmp" when n ends in 2, else as JPEG or without a name
        // extension.
        const bool bitmap = ad.adId % 10 == 2;
        sawBitmap = sawBitmap || bitmap;
        // The first bytes tell the two formats apart, and decoding then shows that a real picture
        // follows them.
        EXPECT_TRUE(reply.file.startsWith(bitmap ? "BM" : "\xFF\xD8"));
        const QImage image = QImage::fromData(reply.file, bitmap ? "BMP" : "JPG");
        EXPECT_FALSE(image.isNull());
    }
    // Without a bitmap among the ads the loop would pass with that format never tried.
    EXPECT_TRUE(sawBitmap) << "the seed no longer has a bitmap ad; choose another";
}

TEST_F(DirServerAds, DistributorLogoGoesToItsOwnAccountOnly)
{
    const QByteArrayList start
        = client.requestText(Command::StartSession, "1\t1\t4\t\t0\t").split('\t');
    // Field 21 holds the logo's id. On a shorter reply value() gives an empty array, which
    // converts to 0 and fails the next check instead of reading past the end.
    const qint32 logo = start.value(21).toInt();
    ASSERT_GT(logo, 0);
    const FileReply reply = splitFile(client.request(Command::PictureFile, int32Bytes(logo)));
    EXPECT_FALSE(QImage::fromData(reply.file).isNull());

    RawClient other(server.port());
    ASSERT_EQ(other.login("demo2", "demo123"), "OK\t10002");
    // A logo of another account gets the same empty reply as an id that does not exist, without
    // even the 8 time bytes.
    EXPECT_EQ(other.request(Command::PictureFile, int32Bytes(logo)), QByteArray());
    for (const QByteArray &payload :
         { int32Bytes(0), int32Bytes(-5), int32Bytes(123), int32Bytes(logo).left(2) }) {
        SCOPED_TRACE(payload.toHex().constData());
        EXPECT_EQ(client.request(Command::PictureFile, payload), QByteArray());
    }
}

TEST_F(DirServerAds, DetailsNameThePagesOrTheWebLink)
{
    for (const AdRow &ad : ads) {
        SCOPED_TRACE(ad.adId);
        const QByteArrayList f
            = WireFrame::replyText(client.request(Command::AdDetails, int32Bytes(ad.adId)))
                  .split('\t');
        ASSERT_EQ(f.size(), 4);
        EXPECT_EQ(f[0], QByteArray::number(ad.adId));
        // The reply is in Windows-1252, so the catalog's texts are encoded before they are
        // compared.
        EXPECT_EQ(f[1], Win1252Codec::fromUnicode(ad.firstPage));
        EXPECT_EQ(f[2], Win1252Codec::fromUnicode(ad.secondPage));
        EXPECT_EQ(f[3], Win1252Codec::fromUnicode(ad.webLink));
        // Clickable ads lead somewhere; the others nowhere.
        EXPECT_EQ(ad.hasLink, !ad.firstPage.isEmpty() || !ad.webLink.isEmpty());
        // A second page occurs only together with a first one.
        EXPECT_TRUE(ad.secondPage.isEmpty() || !ad.firstPage.isEmpty());
    }
    // An id that is no ad, a negative one, and payloads of three and five bytes: the length must
    // be exactly four, even if the first four bytes name a real ad.
    for (const QByteArray &payload :
         { int32Bytes(1), int32Bytes(-1), int32Bytes(ads[0].adId).left(3),
           QByteArray(int32Bytes(ads[0].adId) + 'x') }) {
        SCOPED_TRACE(payload.toHex().constData());
        // Refused details are a single zero byte, an empty text, whereas a refused picture is a
        // reply with no bytes at all.
        EXPECT_EQ(client.request(Command::AdDetails, payload), QByteArray(1, '\0'));
    }
}

TEST_F(DirServerAds, LimitedAccountsSeeNoAdsButTheirLogo)
{
    RawClient limited(server.port());
    ASSERT_EQ(limited.login("demo7", "demo123"), "OK\t10007");
    // The fields are still sent as pairs of id and link flag, all zero, so the client can split
    // the reply as usual.
    EXPECT_EQ(limited.requestText(Command::RotateAds, {}), "0\t0\t0\t0\t0\t0");
    EXPECT_EQ(limited.request(Command::AdPictureId, int32Bytes(0)), int32Bytes(0));
    // The same id gives "demo" its picture, so it is the account that decides here, not the id.
    EXPECT_EQ(limited.request(Command::PictureFile, int32Bytes(ads[0].adId)), QByteArray());
    EXPECT_EQ(limited.request(Command::AdDetails, int32Bytes(ads[0].adId)), QByteArray(1, '\0'));
    // The logo's id comes from this account's own session start, since a logo is served only to
    // the account it belongs to.
    const qint32 logo = limited.requestText(Command::StartSession, "1\t1\t4\t\t0\t")
                            .split('\t')
                            .value(21)
                            .toInt();
    EXPECT_FALSE(
        QImage::fromData(splitFile(limited.request(Command::PictureFile, int32Bytes(logo))).file)
            .isNull());
}
