// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Checks the server's replies to category number and product picture requests over a real client
// connection. The fixture starts a local server and logs in before each test body, so each test
// has its own server and session. The picture tests build their payloads here and vary one part at
// a time, while the category test takes its expected numbers from the session's own start reply.
QByteArray pictureRequest(qint32 supplierId, qint32 productId, char variant, qint32 size)
{
    // The layout is fixed at 16 bytes: 4 + 4 for the ids, 1 for the variant, 3 zero bytes of
    // padding, 4 for the size.
    return int32Bytes(supplierId) + int32Bytes(productId) + variant + QByteArray(3, '\0')
        + int32Bytes(size);
}

class DirServerProducts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running without a server or a login.
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(client.login("demo", "demo123"), "OK\t10001");
    }

    // Must stay declared before the client, whose initializer reads the port.
    LocalDirServer server;
    RawClient client { server.port() };
};

} // namespace

TEST_F(DirServerProducts, CategoryNumberOfItsName)
{
    const QByteArrayList start
        = client.requestText(Command::StartSession, "1\t1\t4\t\t0\t").split('\t');
    // Stops the test before the loop indexes fields that a shorter reply would not have.
    ASSERT_EQ(start.size(), 91);
    // The home page's top categories carry their numbers.
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(start[47 + n].constData());
        // Names sit in fields 47 to 51 and their numbers five further on: for n = 4, name 51 goes
        // with number 56.
        EXPECT_EQ(int32From(client.request(Command::CategoryNumber,
                                           WireFrame::textPayload(start[47 + n]))),
                  start[52 + n].toInt());
    }
    // The explicit length keeps the closing zero byte, which a plain string constructor would
    // drop.
    const qint32 mugs = int32From(client.request(Command::CategoryNumber, QByteArray("Mugs\0", 5)));
    // Were this 0, the first case below could not be told from a name not found.
    EXPECT_GT(mugs, 0);
    struct Case
    {
        QByteArray text;
        qint32 number;
    };
    // Outer spaces and letter case are ignored, but the whole name has to match.
    const Case cases[] = {
        { "  mUGs ", mugs },
        { "Mug", 0 },
        { "Mugs' OR '1'='1", 0 },
        { "", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.constData());
        EXPECT_EQ(
            int32From(client.request(Command::CategoryNumber, WireFrame::textPayload(c.text))),
            c.number);
    }
}

TEST_F(DirServerProducts, PictureIsAJpegOfTheSizeAskedFor)
{
    struct Case
    {
        char variant;
        qint32 size;
        int side;
    };
    // Sizes below 32 are raised to 32, so 0 and -7 still give a picture.
    const Case cases[] = {
        { 'L', 300, 300 },   { 'B', 300, 300 },
        { 'L', 1800, 1800 }, { 'L', 5000, 1800 }, // held to the largest size
        { 'L', 0, 32 },      { 'L', -7, 32 },
    };
    QByteArrayList pictures;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray reply = client.request(Command::ProductPicture,
                                                pictureRequest(50001, 500001, c.variant, c.size));
        ASSERT_TRUE(reply.startsWith("\xFF\xD8")) << "a JPEG file";
        const QImage image = QImage::fromData(reply, "JPG");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(c.side, c.side));
        // Kept in case order, so the checks after the loop compare 'L' and 'B' at size 300.
        pictures.append(reply);
    }
    EXPECT_NE(pictures[0], pictures[1]) << "the sample decoration shows on 'L' only";
    EXPECT_EQ(client.request(Command::ProductPicture, pictureRequest(50001, 500001, 'L', 300)),
              pictures[0])
        << "the same picture every time";
}

TEST_F(DirServerProducts, NoPictureIsAnEmptyReply)
{
    struct Case
    {
        const char *what;
        QByteArray payload;
    };
    // The length must be exact: 15 and 17 bytes are both answered with nothing.
    const Case cases[] = {
        { "another supplier's product", pictureRequest(50003, 500001, 'L', 300) },
        { "no such product", pictureRequest(50001, 999999, 'L', 300) },
        { "a product without pictures", pictureRequest(50001, 500003, 'L', 300) },
        { "no blank picture", pictureRequest(50001, 500002, 'B', 300) },
        { "no such variant", pictureRequest(50001, 500001, 'X', 300) },
        { "short", pictureRequest(50001, 500001, 'L', 300).left(15) },
        { "long", pictureRequest(50001, 500001, 'L', 300) + '\0' },
        { "empty", {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(client.request(Command::ProductPicture, c.payload), QByteArray());
    }
    // Shows that product 500002 does have a picture, so its empty 'B' reply above is due to the
    // variant.
    EXPECT_TRUE(client.request(Command::ProductPicture, pictureRequest(50001, 500002, 'L', 300))
                    .startsWith("\xFF\xD8"));
}
