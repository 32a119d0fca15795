// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/mediaframeclaims.h"

#include "tests/client/support/picturebytes.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray be(quint64 v, int n)
{
    QByteArray b;
    for (int i = n - 1; i >= 0; --i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

// A RIFF chunk, padded to an even length.
QByteArray chunk(const QByteArray &id, const QByteArray &data)
{
    return id + le32(quint32(data.size())) + data + (data.size() % 2 ? QByteArray(1, '\0') : "");
}

QByteArray avi(int width, int height, const QByteArray &firstFrame)
{
    QByteArray avih(56, '\0');
    avih.replace(32, 4, le32(width)).replace(36, 4, le32(height));
    QByteArray strh = "vids" + QByteArray(52, '\0');
    QByteArray strf = le32(40) + le32(width) + le32(quint32(-height)) + QByteArray(28, '\0');
    const QByteArray strl = chunk("LIST", "strl" + chunk("strh", strh) + chunk("strf", strf));
    const QByteArray hdrl = chunk("LIST", "hdrl" + chunk("avih", avih) + strl);
    const QByteArray movi = chunk("LIST", "movi" + chunk("00dc", firstFrame));
    const QByteArray body = "AVI " + hdrl + movi;
    return "RIFF" + le32(quint32(body.size())) + body;
}

QByteArray atom(const QByteArray &type, const QByteArray &data)
{
    return be(quint64(data.size()) + 8, 4) + type + data;
}

QByteArray mp4(int trackWidth, int trackHeight, int sampleWidth, int sampleHeight)
{
    QByteArray tkhd(84, '\0');
    tkhd.replace(76, 4, be(quint64(trackWidth) << 16, 4))
        .replace(80, 4, be(quint64(trackHeight) << 16, 4));
    const QByteArray hdlr = QByteArray(8, '\0') + "vide" + QByteArray(12, '\0');
    QByteArray entry(78, '\0');
    entry.replace(24, 2, be(sampleWidth, 2)).replace(26, 2, be(sampleHeight, 2));
    const QByteArray stsd = QByteArray(4, '\0') + be(1, 4) + atom("jpeg", entry);
    const QByteArray minf = atom("minf", atom("stbl", atom("stsd", stsd)));
    const QByteArray trak
        = atom("trak", atom("tkhd", tkhd) + atom("mdia", atom("hdlr", hdlr) + minf));
    return atom("ftyp", "isom" + QByteArray(4, '\0')) + atom("moov", trak);
}

// An EBML element with a one-byte size (or unknown size for an empty data).
QByteArray element(const QByteArray &id, const QByteArray &data, bool unknownSize = false)
{
    return id
        + (unknownSize ? QByteArray("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8)
                       : QByteArray(1, char(0x80 | data.size())))
        + data;
}

QByteArray webm(int trackWidth, int trackHeight, int frameWidth, int frameHeight)
{
    const QByteArray video
        = element("\xB0", be(trackWidth, 2)) + element("\xBA", be(trackHeight, 2));
    const QByteArray tracks = element("\x16\x54\xAE\x6B", element("\xAE", element("\xE0", video)));
    QByteArray keyFrame
        = QByteArray("\x81\x00\x00\x80", 4) + QByteArray(3, '\0') + QByteArray("\x9D\x01\x2A", 3);
    keyFrame.append(char(frameWidth & 0xFF)).append(char(frameWidth >> 8));
    keyFrame.append(char(frameHeight & 0xFF)).append(char(frameHeight >> 8));
    const QByteArray cluster = element("\x1F\x43\xB6\x75", element("\xA3", keyFrame));
    return element("\x1A\x45\xDF\xA3", "\x42\x82\x84webm")
        + element("\x18\x53\x80\x67", tracks + cluster, true);
}

QByteArray oggTheora(int macroblocksWide, int macroblocksHigh)
{
    const QByteArray packet = "\x80theora" + QByteArray("\x03\x02\x01", 3) + be(macroblocksWide, 2)
        + be(macroblocksHigh, 2) + QByteArray(30, '\0');
    return "OggS" + QByteArray(22, '\0') + QByteArray(1, '\x01')
        + QByteArray(1, char(packet.size())) + packet;
}

struct MediaCase
{
    const char *name;
    QByteArray head;
    bool refused;
    bool read = true; // frame sizes are found in it
};

class MediaFrameTable : public ::testing::TestWithParam<MediaCase>
{
};

TEST_P(MediaFrameTable, AFileClaimingFramesBeyondThePlayersIsRefusedBeforePlaying)
{
    const MediaCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("media.mp4"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.head);
    file.close();
    const QString reason = RefusedMediaReason(path);
    EXPECT_EQ(!reason.isEmpty(), c.refused) << reason.toStdString();
    EXPECT_EQ(!DeclaredMediaFrames(c.head).isEmpty(), c.read);
}

INSTANTIATE_TEST_SUITE_P(
    MediaFrameClaims, MediaFrameTable,
    ::testing::Values(
        // A picture in place of the video: the player shows it as a one-frame video.
        MediaCase { "HugePicture", HugeClaimJpegBytes(16000, 16000), true },
        MediaCase { "FewBytesForThePixels", HugeClaimJpegBytes(3000, 2000), true },
        MediaCase { "Picture", JpegBytes(640, 480), false },
        MediaCase { "Avi", avi(640, 480, JpegBytes(64, 48)), false },
        MediaCase { "AviHeader", avi(20000, 20000, JpegBytes(64, 48)), true },
        // Honest headers, but the first motion-JPEG frame claims more.
        MediaCase { "AviFrame", avi(640, 480, HugeClaimJpegBytes(16000, 16000)), true },
        MediaCase { "Mp4", mp4(1920, 1080, 1920, 1080), false },
        MediaCase { "Mp4Track", mp4(30000, 30000, 640, 480), true },
        MediaCase { "Mp4Sample", mp4(640, 480, 65535, 65535), true },
        MediaCase { "WebM", webm(640, 360, 640, 360), false },
        MediaCase { "WebMTrack", webm(16000, 16000, 640, 360), true },
        MediaCase { "WebMKeyFrame", webm(640, 360, 16000, 16000), true },
        MediaCase { "Theora", oggTheora(40, 30), false },
        MediaCase { "TheoraHuge", oggTheora(4000, 4000), true },
        // Sound, and anything else the player may judge itself.
        MediaCase { "Wave", QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16), false, false },
        MediaCase { "Unknown", QByteArray("some other bytes"), false, false }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
