// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// What the supplier information window fetches, through the client's connection as it asks:
// the record (1004) and policies (1005) with TCM::RequestText, the media list (1077) with
// TCM::RequestStream, a media file (1078) and the PDF catalog (1081) with TCM::DownloadFile, a
// representative (1094), and a visit mark (1092) that the next record carries.
#include "clientserverfixture.h"

#include "common/protocol/commands.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/wireframe.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

using SupplierWindowE2e = LoggedInFixture;

// Follows one supplier's data from its record outwards: the numbers decoded from the record and
// the media list become the arguments of the later requests for a representative, a media file and
// a trade show visit. This helper builds the four-byte argument that the requests taking a single
// number share. Text replies are split at tabs and checked by field index, while downloads go to a
// temporary folder and are read back from disk. The visit mark comes last, because it changes what
// the server returns for the record.
QByteArray int32Bytes(qint32 value)
{
    QByteArray bytes;
    WireFrame::appendInt32(bytes, value);
    return bytes;
}

// Gives an empty array when the file cannot be opened, so a missing file fails the content checks
// that follow a download.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(SupplierWindowE2e, TheWindowsRequestsAnsweredThroughTheClientsConnection)
{
    // Kept as a lambda because the record is fetched a second time after the visit is saved.
    const auto record = [this](qint32 supplierId) {
        return WireFrame::replyText(
                   tcm.RequestText(Command::SupplierRecord, int32Bytes(supplierId)))
            .split('\t');
    };
    const QByteArrayList acme = record(50001);
    // Splitting gives one piece more than there are tabs, so Count + 1 pieces mean Count tabs:
    // "a\tb\t" holds two fields and splits into three pieces, the last one empty.
    ASSERT_EQ(acme.size(), SupplierField::Count + 1);
    EXPECT_EQ(acme[SupplierField::CompanyName], "Acme Sample Promotions");
    EXPECT_EQ(acme[SupplierField::CatalogYear], "2026");

    const QByteArrayList policies
        = WireFrame::replyText(tcm.RequestText(Command::SupplierPolicies, int32Bytes(50001)))
              .split('\t');
    ASSERT_EQ(policies.size(), SupplierPolicyField::Count + 1);
    EXPECT_EQ(policies[SupplierPolicyField::Number], "50001");
    EXPECT_EQ(policies[SupplierPolicyField::PaymentTerms], "Net 30 with approved credit.");

    // The representatives the record names, each with its own record.
    const QList<SupplierRepresentative> reps
        = DecodeSupplierRepresentatives(acme[SupplierField::Representatives]);
    // Fatal, because reps[0] supplies the number for the next request.
    ASSERT_EQ(reps.size(), 2);
    const QByteArrayList rep
        = WireFrame::replyText(tcm.RequestText(Command::RepInfo, int32Bytes(reps[0].id)))
              .split('\t');
    ASSERT_EQ(rep.size(), RepInfoField::Count + 1);
    // The company name arrives twice, in the supplier's record and in the representative's own,
    // and both must agree.
    EXPECT_EQ(rep[RepInfoField::Company], reps[0].company);
    EXPECT_EQ(rep[RepInfoField::Web], "https://www.greatlakesreps.example.com");

    QByteArray stream;
    ASSERT_TRUE(tcm.RequestStream(Command::MediaList, int32Bytes(50001), stream));
    const MediaListReply media = DecodeMediaListReply(stream);
    // The stream reply is decoded apart from its transfer, so a successful request is not enough:
    // the decoder must also have found the list complete.
    EXPECT_TRUE(media.complete);
    ASSERT_EQ(media.items.size(), 4);
    const MediaItem &video = media.items[1];
    EXPECT_EQ(video.fileType, "avi");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The extension comes from the list entry, so this file is saved as media.avi.
    const QString mediaName = QStringLiteral("media.") + QString::fromLatin1(video.fileType);
    ASSERT_TRUE(tcm.DownloadFile(Command::MediaFile, int32Bytes(video.mediaId), folder.path(),
                                 mediaName, true, true));
    const QByteArray avi = readFile(folder.filePath(mediaName));
    EXPECT_TRUE(avi.startsWith("RIFF"));
    // A RIFF file starts with the four letters RIFF and a four-byte size, which puts the form type
    // at offset 8.
    EXPECT_EQ(avi.mid(8, 4), "AVI ");
    // The saved file has to carry a modification time of midnight UTC on 1 January 2024, not the
    // time of the download. Comparing in UTC keeps the result independent of the machine's time
    // zone.
    EXPECT_EQ(QFileInfo(folder.filePath(mediaName)).lastModified().toUTC(),
              QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()));
    // No media item has this number on the server, and the failure is reported by the return value
    // alone.
    EXPECT_FALSE(tcm.DownloadFile(Command::MediaFile, int32Bytes(9999), folder.path(),
                                  QStringLiteral("media.none"), true, false));

    ASSERT_TRUE(tcm.DownloadFile(Command::SupplierCatalogPdf, EncodeCatalogPdfRequest(50001),
                                 folder.path(), QStringLiteral("Catalog.pdf"), true, false));
    const QByteArray pdf = readFile(folder.filePath(QStringLiteral("Catalog.pdf")));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The end marker is checked as well as the header, since a download cut short would still
    // start correctly.
    EXPECT_TRUE(pdf.endsWith("%%EOF\n"));
    // Northwind has no current catalog: the download fails and leaves no file.
    EXPECT_FALSE(tcm.DownloadFile(Command::SupplierCatalogPdf, EncodeCatalogPdfRequest(50002),
                                  folder.path(), QStringLiteral("None.pdf"), true, false));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("None.pdf"))));

    // A visit ticked in the show list, as the window sends it, then the record fetched again.
    const QList<SupplierTradeShow> shows
        = DecodeSupplierTradeShows(acme[SupplierField::TradeShows]);
    ASSERT_EQ(shows.size(), 2);
    // The visit must start out unmarked, or finding it marked later would prove nothing about the
    // request.
    ASSERT_FALSE(shows[0].visit);
    const StatusReply saved = DecodeStatusReply(tcm.RequestText(
        Command::SetShowVisit, EncodeShowVisitRequest({ 0, true, 50001, shows[0].id })));
    EXPECT_TRUE(saved.ok) << saved.error.constData();
    // Reads the mark from a newly fetched record, not from the shows decoded earlier, so it shows
    // what the server stored.
    EXPECT_TRUE(DecodeSupplierTradeShows(record(50001).value(SupplierField::TradeShows))[0].visit);
    // The same show with another supplier's number: the server checks the pair and answers with a
    // reason, which the decoder passes on in error.
    const StatusReply refused = DecodeStatusReply(tcm.RequestText(
        Command::SetShowVisit, EncodeShowVisitRequest({ 0, true, 50002, shows[0].id })));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "Supplier 50002 does not exhibit at this show.");
    // Neither the failed downloads nor the refused visit may raise a box; telling the user is left
    // to the caller.
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join(u',').toStdString();
}

} // namespace
