// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/widgets/picturedecodequeue.h"
#include "client/widgets/picturereader.h"
#include "client/widgets/pictureview.h"
#include "tests/client/support/picturebytes.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct ClaimCase
{
    const char *name;
    QByteArray data;
    PictureBounds bounds;
    QSize claimed; // invalid: none told
    const char *error; // part of the reason; empty: read
};

class PictureClaimTable : public ::testing::TestWithParam<ClaimCase>
{
};

TEST_P(PictureClaimTable, RefusedBeforeDecodingOrReadWhole)
{
    const ClaimCase &c = GetParam();
    PictureReader reader(c.data, c.bounds);
    EXPECT_EQ(reader.claimedSize(), c.claimed);
    const QImage picture = reader.read();
    if (*c.error) {
        EXPECT_FALSE(reader.acceptable());
        EXPECT_TRUE(picture.isNull());
        EXPECT_TRUE(reader.error().contains(QString::fromUtf8(c.error)))
            << reader.error().toStdString();
    } else {
        EXPECT_TRUE(reader.acceptable()) << reader.error().toStdString();
        EXPECT_EQ(picture.size(), c.claimed);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PictureReader, PictureClaimTable,
    ::testing::Values(
        // 170 bytes claiming a catalog page's size: too large for a cell, and far more pixels
        // than so few bytes ever bring.
        ClaimCase { "HugeClaimAsThumbnail",
                    HugeClaimJpegBytes(5700, 5700),
                    PictureReader::Thumbnail,
                    { 5700, 5700 },
                    "more than it is ever shown at" },
        ClaimCase { "HugeClaimAsPage",
                    HugeClaimJpegBytes(5700, 5700),
                    PictureReader::Page,
                    { 5700, 5700 },
                    "from only 170 bytes" },
        ClaimCase { "LongerThanAnyPage",
                    HugeClaimJpegBytes(12001, 8),
                    PictureReader::Page,
                    { 12001, 8 },
                    "more than it is ever shown at" },
        ClaimCase { "ThumbnailTooWide",
                    JpegBytes(2049, 10),
                    PictureReader::Thumbnail,
                    { 2049, 10 },
                    "more than it is ever shown at" },
        // Small claims need no bytes to speak of; a real page passes both tests.
        ClaimCase { "SmallClaimFromFewBytes",
                    HugeClaimJpegBytes(64, 64),
                    PictureReader::Thumbnail,
                    { 64, 64 },
                    "" },
        ClaimCase { "RealPage", JpegBytes(2400, 3000), PictureReader::Page, { 2400, 3000 }, "" },
        ClaimCase { "RealPngPage", pngBytes(1500, 1000), PictureReader::Page, { 1500, 1000 }, "" },
        ClaimCase { "NoPicture",
                    QByteArray("not a picture at all"),
                    PictureReader::Page,
                    {},
                    "no picture" },
        ClaimCase { "Empty", QByteArray(), PictureReader::Page, {}, "empty" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PictureReader, DecodesScaledIntoTheSizeShownAndNeverEnlarges)
{
    struct Case
    {
        QByteArray data;
        QSize shown;
        QSize expected;
    };
    const QList<Case> cases = {
        { JpegBytes(1600, 1200), { 160, 100 }, { 133, 100 } },
        { pngBytes(1600, 1200), { 160, 100 }, { 133, 100 } },
        { JpegBytes(2000, 500), { 160, 100 }, { 160, 40 } },
        { JpegBytes(80, 40), { 160, 100 }, { 80, 40 } },
        { JpegBytes(300, 200), {}, { 300, 200 } },
        // A claim a thumbnail allows, from a few bytes: decoded at the size shown only.
        { HugeClaimJpegBytes(1000, 1000), { 129, 129 }, { 129, 129 } },
    };
    for (const Case &c : cases) {
        PictureReader reader(c.data, PictureReader::Thumbnail);
        EXPECT_EQ(reader.read(c.shown).size(), c.expected)
            << c.shown.width() << "x" << c.shown.height();
    }
}

// A JPEG covering a size decodes at the half, quarter or eighth of its own that its decoder
// makes directly and still covers it, not at the size asked; other pictures, and sizes no
// such fraction covers, decode at the size asked.
TEST(PictureReader, ACoveringReadTakesTheJpegDecodersOwnFraction)
{
    struct Case
    {
        QByteArray data;
        QSize needed;
        QSize expected;
    };
    const QList<Case> cases = {
        { JpegBytes(1600, 1200), { 375, 282 }, { 400, 300 } },
        { JpegBytes(1600, 1200), { 500, 375 }, { 800, 600 } },
        { JpegBytes(1600, 1200), { 200, 150 }, { 200, 150 } },
        { JpegBytes(1600, 1200), { 100, 75 }, { 200, 150 } },
        { JpegBytes(4000, 3000), { 375, 282 }, { 500, 375 } },
        // Over half the picture: no fraction covers it.
        { JpegBytes(1600, 1200), { 1000, 750 }, { 1000, 750 } },
        { JpegBytes(300, 200), { 600, 400 }, { 300, 200 } },
        { pngBytes(1600, 1200), { 375, 282 }, { 375, 281 } },
    };
    for (const Case &c : cases) {
        PictureReader reader(c.data, PictureReader::Page);
        EXPECT_EQ(reader.readCovering(c.needed).size(), c.expected)
            << c.needed.width() << "x" << c.needed.height();
    }
}

// Pictures are measured from their headers and fitted before any pixel is decoded: the size a
// header gives is the size the picture decodes at, in every format item pictures come in, and
// measuring decodes nothing.
TEST(PictureReader, HeaderSizeIsTheDecodedSizeInEveryFormat)
{
    const struct
    {
        const char *format;
        QByteArray data;
    } cases[] = {
        { "JPEG", JpegBytes(1600, 1200) },
        { "JPEG", JpegBytes(333, 77) },
        { "PNG", PngBytes(1600, 1200) },
        { "PNG", PngBytes(77, 333) },
        { "BMP", OneColourPicture(641, 479, Qt::blue, "BMP") },
        { "GIF", GifBytes(641, 479) },
        { "GIF", GifBytes(33, 7) },
    };
    for (const auto &c : cases) {
        const int before = PictureReader::decodes();
        PictureReader reader(c.data, PictureReader::Page);
        const QSize claimed = reader.claimedSize();
        EXPECT_EQ(PictureReader::decodes(), before) << c.format;
        const QImage whole = QImage::fromData(c.data);
        ASSERT_FALSE(whole.isNull()) << c.format;
        EXPECT_EQ(claimed, whole.size()) << c.format;
        // Decoded into half its size: the size fitted from the header, in one decode.
        const QSize half = claimed / 2;
        EXPECT_EQ(reader.read(half).size(), claimed.scaled(half, Qt::KeepAspectRatio)) << c.format;
        EXPECT_EQ(PictureReader::decodes(), before + 1) << c.format;
    }
}

TEST(PictureReader, TheViewRefusesAHugeClaimWithTheReason)
{
    PictureView view;
    ASSERT_TRUE(view.loadFromData(JpegBytes(40, 30)));
    QString error;
    EXPECT_FALSE(view.loadFromData(HugeClaimJpegBytes(5700, 5700), &error));
    EXPECT_TRUE(error.contains(u"5700 x 5700"_s)) << error.toStdString();
    // The picture shown stays.
    EXPECT_EQ(view.picture().size(), QSize(40, 30));
}

// Results come back through the event loop of the queue's thread, never while adding; those
// of a cancelled batch never come.
TEST(PictureDecodeQueue, HandsPicturesBackLaterOnItsOwnThread)
{
    PictureDecodeQueue queue;
    QList<std::pair<int, QSize>> decoded;
    QList<QThread *> threads;
    QObject::connect(&queue, &PictureDecodeQueue::decoded, [&](int key, const QImage &picture) {
        decoded << std::pair { key, picture.size() };
        threads << QThread::currentThread();
    });
    QSignalSpy idle(&queue, &PictureDecodeQueue::idle);

    queue.add(1, JpegBytes(400, 400), PictureReader::Thumbnail, { 100, 100 });
    queue.cancel();
    for (int key = 10; key < 40; ++key)
        queue.add(key, HugeClaimJpegBytes(5700, 5700), PictureReader::Thumbnail, { 100, 100 });
    queue.add(2, JpegBytes(400, 200), PictureReader::Thumbnail, { 100, 100 });
    queue.add(3, QByteArray("no picture"), PictureReader::Thumbnail, { 100, 100 });
    QThread::msleep(50);
    EXPECT_TRUE(decoded.isEmpty());
    EXPECT_FALSE(queue.isIdle());

    ASSERT_TRUE(idle.wait(10000));
    EXPECT_TRUE(queue.isIdle());
    ASSERT_EQ(decoded.size(), 32);
    for (const auto &[key, size] : decoded) {
        EXPECT_NE(key, 1);
        EXPECT_EQ(size, key == 2 ? QSize(100, 50) : QSize(0, 0)) << key;
    }
    EXPECT_EQ(threads.count(QThread::currentThread()), threads.size());
}

} // namespace
