// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The catalog pictures through the client's connection: 1020 then 1008 downloaded with
// TCM::DownloadFile as the picture dialog does, opened with UnpackTvpStream and read as a
// picture; an unavailable page; the catalog index; the specials list and a special's record.
#include "clientserverfixture.h"

#include "client/services/picturefiles.h"

#include "common/protocol/commands.h"
#include "common/protocol/picturerequest.h"
#include "common/protocol/specialscodec.h"
#include "common/tvpcontainer.h"
#include "common/wireframe.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using CatalogPicturesE2e = LoggedInFixture;

// Builds the whole payload of a request that carries just one number, here a supplier or a
// special. appendInt32 adds to what the array holds, so it must start empty.
QByteArray int32Bytes(qint32 value)
{
    QByteArray bytes;
    WireFrame::appendInt32(bytes, value);
    return bytes;
}

// A request for one page of supplier 50001's 2026 catalog. The page is text rather than a number
// because names such as "F01" occur; fields not set here keep the defaults of PictureRecord.
PictureRecord catalogPage(const QByteArray &page, char quality)
{
    PictureRecord r;
    r.supplierId = 50001;
    r.catalogYear = 2026;
    r.pageName = page;
    r.quality = quality;
    r.kind = 'C';
    return r;
}

TEST_F(CatalogPicturesE2e, APageIsAskedForDownloadedUnpackedAndRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QByteArray reply;
    // The reply has the same layout as the request, with the availability and the neighbouring
    // pages filled in: asking for "3" gives "2" and "4".
    ASSERT_TRUE(tcm.RequestStream(Command::PictureInfo, EncodePictureRecord(catalogPage("3", 'S')),
                                  reply));
    ASSERT_EQ(reply.size(), PictureRecord::Size);
    const std::optional<PictureRecord> info = DecodePictureRecord(reply);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->available, 1);
    EXPECT_EQ(info->previousPage, "2");
    EXPECT_EQ(info->nextPage, "4");

    // The info reply is sent back unchanged as the download request, so the two steps must run in
    // this order.
    ASSERT_TRUE(tcm.DownloadFile(Command::PictureDownload, reply, folder.path(),
                                 QStringLiteral("pictmp.tvp"), true, false));
    QFile file(folder.filePath(QStringLiteral("pictmp.tvp")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray stream = file.readAll();
    // The tag has to be checked first, because unpacking rewrites stream in place and leaves the
    // picture's own bytes for QImage.
    ASSERT_TRUE(stream.startsWith(Tvp::tag()));
    ASSERT_TRUE(UnpackTvpStream(stream));
    const QImage page = QImage::fromData(stream);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width(), 850);
    EXPECT_EQ(page.height(), 1100);
}

TEST_F(CatalogPicturesE2e, AnUnavailablePageSaysSoAndSendsNoFile)
{
    QByteArray reply;
    // The request succeeds even for a page the catalog lacks; only the available field of the
    // full-size record tells the caller.
    ASSERT_TRUE(tcm.RequestStream(Command::PictureInfo, EncodePictureRecord(catalogPage("99", 'H')),
                                  reply));
    ASSERT_EQ(reply.size(), PictureRecord::Size);
    EXPECT_EQ(DecodePictureRecord(reply)->available, 0);
    QTemporaryDir folder;
    // The record marked unavailable is sent anyway: the download must fail by itself and leave no
    // file behind.
    EXPECT_FALSE(tcm.DownloadFile(Command::PictureDownload, reply, folder.path(),
                                  QStringLiteral("pictmp.tvp"), true, false));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("pictmp.tvp"))));
}

TEST_F(CatalogPicturesE2e, TheIndexLeadsToPagesOfTheCatalog)
{
    const QList<QByteArray> lines
        = DecodeCatalogIndexReply(tcm.RequestText(Command::CatalogIndex, int32Bytes(50001)));
    // Stops the test on a short list, since first() below needs at least one line.
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(CatalogIndexPageName(lines.first()), "F01");
    // Matches a whole line, its spacing included, not a part of one.
    EXPECT_TRUE(lines.contains("Page 12   Mugs - Classic Mugs"));
    EXPECT_TRUE(DecodeCatalogIndexReply(tcm.RequestText(Command::CatalogIndex, int32Bytes(50002)))
                    .isEmpty());
}

TEST_F(CatalogPicturesE2e, SpecialsListAndRecord)
{
    QByteArray stream;
    ASSERT_TRUE(
        tcm.RequestStream(Command::SpecialList, EncodeSpecialListRequest({ 50001, 0, 0 }), stream));
    const std::optional<QList<qint32>> specials = DecodeSpecialListReply(stream);
    ASSERT_TRUE(specials);
    ASSERT_EQ(specials->size(), 2);
    const QByteArrayList fields
        = WireFrame::replyText(tcm.RequestText(Command::SpecialRecord, int32Bytes(specials->last())))
              .split('\t');
    // split keeps empty fields, so a blank value still counts; the exact size keeps the at() calls
    // below in range.
    ASSERT_EQ(fields.size(), SpecialField::Count);
    EXPECT_EQ(fields.at(SpecialField::Title), "Classic Mugs 20% Off");
    EXPECT_EQ(fields.at(SpecialField::HasSheet), "Y");
    // A number without a special is answered with empty text.
    EXPECT_TRUE(WireFrame::replyText(tcm.RequestText(Command::SpecialRecord, int32Bytes(1))).isEmpty());
}

} // namespace
