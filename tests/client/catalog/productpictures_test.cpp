// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/productpictures.h"

#include "client/base/settings.h"
#include "client/widgets/picturebox.h"
#include "common/protocol/commands.h"
#include "common/protocol/picturerequest.h"
#include "tests/client/support/loggedinpeer.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Checks what FetchPictureToImage does to a PictureBox when the server's reply is a picture and
// when it is not. The helpers build pictures in memory and encode them as reply bytes, so the
// tests need no image files. Each test scripts the peer's replies before it connects, starts the
// box with a blue 5 x 5 picture so that a change can be seen, and ends by asking the peer whether
// the script ran without failures.
QImage solidImage(int width, int height, QColor color = Qt::red)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class PictureFetchTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        Settings.TransferRate = 0;
    }
};

TEST_F(PictureFetchTest, ADecodedReplyReplacesThePicture)
{
    peer.expectRequest(Command::ProductPicture, EncodeProductPictureRequest({ 12, 34, 'L', 300 }))
        .sendReply(encoded(solidImage(40, 30), "JPEG"));
    connectToPeer();
    PictureBox image;
    image.setBitmap(solidImage(5, 5, Qt::blue));

    EXPECT_TRUE(FetchPictureToImage(12, 34, 'L', 300, &image));
    EXPECT_EQ(image.bitmap().size(), QSize(40, 30));
    EXPECT_TRUE(peer.waitIdle());
    EXPECT_EQ(peer.failures(), QStringList());
}

// The product shown before must never stay on screen under the next one.
TEST_F(PictureFetchTest, AnEmptyOrUndecodableReplyFailsAndClearsTheOldPicture)
{
    // A whole PNG is refused too, although QImage can read one: the fetch accepts JPEG only. The
    // cut JPEG keeps 20 bytes, enough to look like a picture at the start but not to decode.
    const QByteArray replies[] = {
        QByteArray(),
        QByteArray("not a picture at all"),
        encoded(solidImage(40, 30), "JPEG").left(20),
        encoded(solidImage(40, 30), "PNG"),
    };
    for (const QByteArray &reply : replies)
        peer.expectAnyRequest().sendReply(reply);
    connectToPeer();

    for (const QByteArray &reply : replies) {
        SCOPED_TRACE(reply.left(8).toHex().toStdString());
        PictureBox image;
        image.setBitmap(solidImage(5, 5, Qt::blue));
        EXPECT_FALSE(FetchPictureToImage(1, 2, 'B', 1800, &image));
        EXPECT_TRUE(image.isEmpty());
    }
    EXPECT_TRUE(peer.waitIdle());
    EXPECT_EQ(peer.failures(), QStringList());
    // A bad picture does not cost the connection: after four failed fetches the client must still
    // be connected.
    EXPECT_TRUE(cm.IsConnected(true));
}

} // namespace
