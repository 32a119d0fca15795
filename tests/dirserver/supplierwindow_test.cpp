// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// What the supplier information window asks for beside the record: the policies (1005), a
// representative (1094), the PDF catalog (1081), the media list and files (1077, 1078), and a
// visit mark at a trade show (1092) with its round trip into the record's field 118.
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "tests/support/externaltool.h"

#include "dirserver/sampledata/textpdfwriter.h"

#include "common/protocol/commands.h"
#include "common/protocol/dostime.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/ratingcodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/protocol/suppliersearchcodec.h"
#include "common/wireframe.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The time every file reply of the stand-in carries.
const QByteArray kFileTime
    = FileTimeBytes(QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()));

const QByteArray kEmptyText(1, '\0');

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 le16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// A file reply without its time; fails the test when the time is not there.
QByteArray fileOf(const QByteArray &reply)
{
    EXPECT_TRUE(reply.endsWith(kFileTime)) << "a file reply ends with its FILETIME";
    return reply.chopped(8);
}

// What a PDF reader needs first: the header, the end mark, and a cross-reference table whose
// every offset points at the object it names.
void expectWellFormedPdf(const QByteArray &pdf)
{
    ASSERT_TRUE(pdf.startsWith("%PDF-1.4\n"));
    ASSERT_TRUE(pdf.endsWith("%%EOF\n"));
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    ASSERT_GT(startxref, 0);
    const qsizetype xref = pdf.mid(startxref + 10).split('\n').value(0).toLongLong();
    ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 "));
    const QByteArrayList lines = pdf.mid(xref).split('\n');
    const int count = lines.value(1).split(' ').value(1).toInt();
    ASSERT_GT(count, 5);
    for (int n = 1; n < count; ++n) {
        const qsizetype offset = lines.value(2 + n).left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray(QByteArray::number(n) + " 0 obj\n")))
            << "object " << n;
    }
}

class DirServerSupplierWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    }

    QByteArrayList textFields(quint16 code, qint32 id)
    {
        return WireFrame::replyText(demo.request(code, int32Bytes(id))).split('\t');
    }

    MediaListReply mediaList(qint32 supplierId)
    {
        return DecodeMediaListReply(demo.request(Command::MediaList, int32Bytes(supplierId)));
    }

    StatusReply setVisit(const QByteArray &text)
    {
        return DecodeStatusReply(demo.request(Command::SetShowVisit, WireFrame::textPayload(text)));
    }

    QList<SupplierTradeShow> shows(RawClient &client, qint32 supplierId)
    {
        const QByteArrayList f
            = WireFrame::replyText(client.request(Command::SupplierRecord, int32Bytes(supplierId)))
                  .split('\t');
        return DecodeSupplierTradeShows(f.value(SupplierField::TradeShows));
    }

    LocalDirServer server;
    RawClient demo { server.port() };
};

// Every supplier the search lists, which is every one the demo reaches, fills the window's
// General Info and Artwork tabs with its policies (only the test-only supplier has none), and
// where its ratings panel offers the rating history chart (two reports or more, and it may be
// rated), the chart has a trend to draw: but for Maple Leaf, whose one value shows the chart's
// message that there is not yet enough data.
TEST_F(DirServerSupplierWindow, EverySupplierTheSearchListsHasWhatItsWindowShows)
{
    QList<qint32> listed;
    QByteArray anchor;
    for (int direction = 0;; direction = 1) {
        const std::optional<QList<SupplierSearchRow>> rows = DecodeSupplierSearchReply(demo.request(
            Command::SupplierSearch,
            EncodeSupplierSearchRequest({ SupplierSearchKey::Company, anchor, direction,
                                          kMaxSupplierSearchRows, std::nullopt })));
        ASSERT_TRUE(rows);
        if (rows->isEmpty())
            break;
        for (const SupplierSearchRow &row : *rows)
            listed.append(row.supplierNumber);
        anchor = rows->last().display.toUpper();
    }
    EXPECT_TRUE(listed.contains(50001));
    EXPECT_TRUE(listed.contains(51020));
    for (const qint32 id : std::as_const(listed)) {
        if (id == 900001)
            continue;
        const QByteArrayList f = textFields(Command::SupplierPolicies, id);
        ASSERT_EQ(f.size(), SupplierPolicyField::Count + 1) << id;
        EXPECT_EQ(f[SupplierPolicyField::Number], QByteArray::number(id));
        EXPECT_FALSE(f[SupplierPolicyField::PaymentTerms].isEmpty()) << id;

        const QByteArrayList record = textFields(Command::SupplierRecord, id);
        if (id == 50003 || record.value(SupplierField::RatingReports).toInt() < 2
            || record.value(SupplierField::CanBeRated) != "1")
            continue;
        const RatingHistory history
            = DecodeRatingHistory(demo.request(Command::RatingHistory, int32Bytes(id)));
        EXPECT_GE(history.values.size(), 2) << id;
        EXPECT_FALSE(history.stopDate.isEmpty()) << id;
        EXPECT_FALSE(record.value(SupplierField::RatingTrend).isEmpty()) << id;
    }
}

TEST_F(DirServerSupplierWindow, PoliciesOfTheSuppliersAndNoneForOthers)
{
    namespace P = SupplierPolicyField;
    const QByteArrayList acme = textFields(Command::SupplierPolicies, 50001);
    ASSERT_EQ(acme.size(), P::Count + 1);
    EXPECT_EQ(acme.last(), "") << "the record ends with a tab";
    EXPECT_EQ(acme[P::Number], "50001");
    EXPECT_EQ(acme[P::ArtInformation],
              "Vector art preferred.\r\nRaster art at 300 dpi or better; "
              "we redraw other art at $60.00 (G) an hour.");
    EXPECT_EQ(acme[2], "");
    EXPECT_EQ(acme[3], "");
    EXPECT_EQ(acme[P::CopyChanges], "$15.00 (V) per change");
    EXPECT_EQ(acme[P::ImprintColours], "Standard: White, Red, Navy, Black\r\nPMS match $35.00 (V)");
    EXPECT_EQ(acme[P::Shipping], "F.O.B. Elk Grove Village, IL");
    EXPECT_EQ(acme[P::PaymentTerms], "Net 30 with approved credit.");
    EXPECT_EQ(acme[P::Other], "Blind drop shipping at no charge.");

    // The generated suppliers' policies fill every text field but the unread ones.
    for (qint32 id = 51001; id <= 51020; ++id) {
        const QByteArrayList f = textFields(Command::SupplierPolicies, id);
        ASSERT_EQ(f.size(), P::Count + 1) << id;
        EXPECT_EQ(f[P::Number], QByteArray::number(id));
        EXPECT_FALSE(f[P::Shipping].isEmpty());
        EXPECT_FALSE(f[P::ImprintMethods].isEmpty());
    }
    EXPECT_EQ(textFields(Command::SupplierPolicies, 50002).value(P::Shipping), "F.O.B. Boston, MA");

    // The test-only supplier has none on file; unknown numbers and payloads that are not one
    // number get the empty text too.
    for (const QByteArray &payload :
         { int32Bytes(900001), int32Bytes(9999), int32Bytes(0), int32Bytes(-50001),
           QByteArray("50001"), QByteArray(int32Bytes(50001) + 'x'), QByteArray() }) {
        EXPECT_EQ(demo.request(Command::SupplierPolicies, payload), kEmptyText)
            << payload.toHex().constData();
    }
}

TEST_F(DirServerSupplierWindow, RepInfoOfEachRepresentative)
{
    EXPECT_EQ(textFields(Command::RepInfo, 3001),
              QByteArrayList({ "3001", "Great Lakes Rep Group", "Morgan Hale", "500 W Madison St",
                               "Chicago", "IL", "60661", "US", "(312) 555-0170", "(312) 555-0171",
                               "morgan@greatlakesreps.example.com",
                               "https://www.greatlakesreps.example.com", "IL, IN, MI, WI", "" }));
    // A web address that is no web page, which the client must not open.
    EXPECT_EQ(textFields(Command::RepInfo, 3002).value(RepInfoField::Web),
              "javascript:alert(document.cookie)");
    EXPECT_EQ(textFields(Command::RepInfo, 3003).value(RepInfoField::Web),
              "http://www.northernlines.example.com");
    // The generated agencies have a company, a contact and a territory.
    const QByteArrayList generated = textFields(Command::RepInfo, 3101);
    ASSERT_EQ(generated.size(), RepInfoField::Count + 1);
    EXPECT_FALSE(generated[RepInfoField::Company].isEmpty());
    EXPECT_FALSE(generated[RepInfoField::Territory].isEmpty());

    for (const QByteArray &payload : { int32Bytes(3000), int32Bytes(0), int32Bytes(-3001),
                                       int32Bytes(3001).left(3), QByteArray() }) {
        EXPECT_EQ(demo.request(Command::RepInfo, payload), kEmptyText)
            << payload.toHex().constData();
    }
}

TEST_F(DirServerSupplierWindow, CatalogPdfIsARealPdfOfTheCatalog)
{
    const QByteArray reply
        = demo.request(Command::SupplierCatalogPdf, EncodeCatalogPdfRequest(50001));
    const QByteArray pdf = fileOf(reply);
    expectWellFormedPdf(pdf);
    EXPECT_EQ(demo.request(Command::SupplierCatalogPdf, EncodeCatalogPdfRequest(50001)), reply)
        << "made once, then the same bytes";

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Catalog.pdf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    out.close();
    const std::optional<QString> text = ToolOutput(QStringLiteral("pdftotext"), { file, "-" });
    if (!text)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // A cover, the contents and a page for each index line, up to 16 in all.
    EXPECT_EQ(PdfPageCount(file), 16);
    for (const char *shown :
         { "ACME PROMO", "Acme Sample Promotions", "Catalog 2026", "prices valid until 1/31/2027",
           "Page 12 Mugs - Classic Mugs", "AC-1001 Classic Mugs" })
        EXPECT_TRUE(text->contains(QLatin1String(shown))) << shown;
}

TEST_F(DirServerSupplierWindow, NoCatalogPdfWithoutACurrentCatalog)
{
    // Northwind has a general-information page but no catalog pages; the payload is the
    // number as a decimal text with its zero byte, nothing else.
    for (const QByteArray &payload :
         { EncodeCatalogPdfRequest(50002), EncodeCatalogPdfRequest(900001),
           EncodeCatalogPdfRequest(9999), WireFrame::textPayload("0"),
           WireFrame::textPayload("-50001"), WireFrame::textPayload("50001x"),
           WireFrame::textPayload(""), int32Bytes(50001), QByteArray() }) {
        EXPECT_EQ(demo.request(Command::SupplierCatalogPdf, payload), QByteArray())
            << payload.toHex().constData();
    }
}

// The writer's text survives the characters a PDF string must escape and those of
// Windows-1252 beyond ASCII.
TEST(DirServerTextPdf, TextComesOutAsWritten)
{
    TextPdfWriter writer(QStringLiteral("Price (net) \\ caf\u00e9"));
    const QString line = QStringLiteral("Prices (in \u20ac) for caf\u00e9s \\ bistros");
    writer.addPage(QStringLiteral("Heading (1)"), { line, QString(200, u'w') });
    const QByteArray pdf = writer.toPdf();
    expectWellFormedPdf(pdf);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("text.pdf"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    out.close();
    const std::optional<QString> text = ToolOutput(QStringLiteral("pdftotext"), { file, "-" });
    if (!text)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_TRUE(text->contains(line)) << text->toStdString();
    EXPECT_TRUE(text->contains(QStringLiteral("Heading (1)")));
    EXPECT_TRUE(text->contains(QStringLiteral("Price (net) \\ caf\u00e9 - page 1")));
    const std::optional<QString> info = ToolOutput(QStringLiteral("pdfinfo"), { file });
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->contains(QStringLiteral("Price (net) \\ caf\u00e9")));
}

TEST_F(DirServerSupplierWindow, MediaListsWithThumbnails)
{
    struct Item
    {
        qint32 id;
        const char *title;
        QByteArray type;
        const char *thumbnail; // "jpeg", "png" or "" for none
    };
    const QList<std::pair<qint32, QList<Item>>> suppliers = {
        { 50001,
          { { 8001, "Company Overview", "pdf", "jpeg" },
            { 8002, "Product Showcase", "avi", "jpeg" },
            { 8003, "Radio Spot", "wav", "jpeg" },
            { 8004, "Showroom", "jpg", "jpeg" } } },
        { 50003, { { 8005, "Colour Chart", "png", "jpeg" }, { 8006, "Price Sheet", "pdf", "" } } },
        // The test-only supplier's hostile items.
        { 900001,
          { { 8007, "Installer Script", "sh", "jpeg" },
            { 8008, "Broken Thumbnail", "jpg", "png" },
            { 8009, "Escaping Name", "../../escape", "jpeg" },
            { 8010, "Endless Name", QByteArray(300, 'x'), "jpeg" } } },
    };
    for (const auto &[supplierId, items] : suppliers) {
        SCOPED_TRACE(supplierId);
        const MediaListReply list = mediaList(supplierId);
        EXPECT_TRUE(list.complete);
        ASSERT_EQ(list.items.size(), items.size());
        for (qsizetype n = 0; n < items.size(); ++n) {
            const MediaItem &got = list.items.at(n);
            const Item &want = items.at(n);
            EXPECT_EQ(got.mediaId, want.id);
            EXPECT_EQ(got.title, QByteArray(want.title));
            EXPECT_EQ(got.fileType, want.type);
            EXPECT_FALSE(got.description.isEmpty());
            const QByteArray kind(want.thumbnail);
            if (kind.isEmpty()) {
                EXPECT_TRUE(got.thumbnail.isEmpty()) << want.id;
                continue;
            }
            EXPECT_EQ(got.thumbnail.startsWith("\xFF\xD8"), kind == "jpeg") << want.id;
            EXPECT_EQ(got.thumbnail.startsWith("\x89PNG"), kind == "png") << want.id;
            const QImage picture = QImage::fromData(got.thumbnail);
            EXPECT_EQ(picture.size(), QSize(120, 120)) << want.id;
        }
    }
    // Some generated suppliers have two to five items of the kinds a viewer or player opens.
    int withMedia = 0;
    for (qint32 id = 51001; id <= 51020; ++id) {
        const MediaListReply list = mediaList(id);
        if (list.items.isEmpty())
            continue;
        ++withMedia;
        EXPECT_GE(list.items.size(), 2);
        EXPECT_LE(list.items.size(), 5);
        for (const MediaItem &item : list.items)
            EXPECT_TRUE(
                QByteArrayList({ "pdf", "jpg", "png", "wav", "avi" }).contains(item.fileType));
    }
    EXPECT_GE(withMedia, 2);

    // No media, an unknown supplier or a payload that is not one number: the count 0.
    for (const QByteArray &payload : { int32Bytes(50002), int32Bytes(9999), int32Bytes(0),
                                       QByteArray("50001"), QByteArray() }) {
        EXPECT_EQ(demo.request(Command::MediaList, payload), int32Bytes(0))
            << payload.toHex().constData();
    }
}

TEST_F(DirServerSupplierWindow, MediaFilesAreWhatTheirTypesSay)
{
    const QByteArray pdf = fileOf(demo.request(Command::MediaFile, int32Bytes(8001)));
    expectWellFormedPdf(pdf);

    const QImage jpeg
        = QImage::fromData(fileOf(demo.request(Command::MediaFile, int32Bytes(8004))), "JPG");
    EXPECT_EQ(jpeg.size(), QSize(480, 480));
    const QByteArray pngFile = fileOf(demo.request(Command::MediaFile, int32Bytes(8005)));
    EXPECT_TRUE(pngFile.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(pngFile, "PNG").size(), QSize(480, 480));

    // A WAV tone: 16-bit PCM mono at 8000 Hz, 1.5 s, and not silence.
    const QByteArray wav = fileOf(demo.request(Command::MediaFile, int32Bytes(8003)));
    ASSERT_GE(wav.size(), 44);
    EXPECT_EQ(wav.left(4), "RIFF");
    EXPECT_EQ(le32(wav, 4), quint32(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(wav, 20), 1) << "PCM";
    EXPECT_EQ(le16(wav, 22), 1) << "mono";
    EXPECT_EQ(le32(wav, 24), 8000u);
    EXPECT_EQ(le16(wav, 34), 16);
    EXPECT_EQ(wav.mid(36, 4), "data");
    EXPECT_EQ(le32(wav, 40), quint32(wav.size() - 44));
    EXPECT_EQ(wav.size() - 44, 8000 * 2 * 3 / 2);
    int loudest = 0;
    for (qsizetype at = 44; at + 1 < wav.size(); at += 2)
        loudest = std::max(loudest, std::abs(int(qint16(le16(wav, at)))));
    EXPECT_GT(loudest, 10000);

    // A Motion-JPEG AVI: every frame its index names is a JPEG of the stream's size.
    const QByteArray avi = fileOf(demo.request(Command::MediaFile, int32Bytes(8002)));
    ASSERT_GE(avi.size(), 12);
    EXPECT_EQ(avi.left(4), "RIFF");
    EXPECT_EQ(le32(avi, 4), quint32(avi.size() - 8));
    EXPECT_EQ(avi.mid(8, 4), "AVI ");
    const qsizetype avih = avi.indexOf("avih");
    ASSERT_GT(avih, 0);
    EXPECT_EQ(le32(avi, avih + 8 + 16), 10u) << "frames";
    EXPECT_EQ(le32(avi, avih + 8 + 32), 160u);
    EXPECT_EQ(le32(avi, avih + 8 + 36), 120u);
    EXPECT_GT(avi.indexOf("vidsMJPG"), 0);
    const qsizetype movi = avi.indexOf("movi");
    const qsizetype idx1 = avi.lastIndexOf("idx1");
    ASSERT_GT(movi, 0);
    ASSERT_GT(idx1, movi);
    const quint32 entries = le32(avi, idx1 + 4) / 16;
    EXPECT_EQ(entries, 10u);
    for (quint32 n = 0; n < entries; ++n) {
        const qsizetype entry = idx1 + 8 + 16 * n;
        const qsizetype chunk = movi + le32(avi, entry + 8);
        ASSERT_EQ(avi.mid(chunk, 4), "00dc") << n;
        EXPECT_EQ(le32(avi, chunk + 4), le32(avi, entry + 12));
        const QImage frame = QImage::fromData(avi.mid(chunk + 8, le32(avi, chunk + 4)), "JPG");
        EXPECT_EQ(frame.size(), QSize(160, 120)) << "frame " << n;
    }

    // The script is harmless text; the client must still never run it.
    EXPECT_TRUE(fileOf(demo.request(Command::MediaFile, int32Bytes(8007))).startsWith("#!/bin/sh"));

    // Made once, then the same bytes; unknown ids and malformed payloads get no file.
    EXPECT_EQ(fileOf(demo.request(Command::MediaFile, int32Bytes(8002))), avi);
    for (const QByteArray &payload :
         { int32Bytes(8000), int32Bytes(0), int32Bytes(-8001), QByteArray("8001"), QByteArray() }) {
        EXPECT_EQ(demo.request(Command::MediaFile, payload), QByteArray())
            << payload.toHex().constData();
    }
}

// A visit marked from the supplier's show list or the planner shows in field 118 of the next
// record, for the account that marked it only.
TEST_F(DirServerSupplierWindow, VisitMarksComeBackInTheRecord)
{
    const QList<SupplierTradeShow> before = shows(demo, 50001);
    ASSERT_EQ(before.size(), 2);
    EXPECT_EQ(before[0].id, 528);
    EXPECT_FALSE(before[0].visit);
    EXPECT_EQ(before[1].id, 2221);
    EXPECT_TRUE(before[1].visit);

    // From the supplier's show list: "0", visit, supplier, show.
    EXPECT_EQ(setVisit(EncodeShowVisitRequest({ 0, true, 50001, 528 })),
              (StatusReply { true, {} }));
    QList<SupplierTradeShow> after = shows(demo, 50001);
    ASSERT_EQ(after.size(), 2);
    EXPECT_TRUE(after[0].visit);
    EXPECT_TRUE(after[1].visit);
    // Marking twice is no error.
    EXPECT_TRUE(setVisit(EncodeShowVisitRequest({ 0, true, 50001, 528 })).ok);

    // From the planner: Acme's stand at its first show is exhibitor 60001.
    EXPECT_TRUE(setVisit(EncodeShowVisitRequest({ 60001, false, 0, 0 })).ok);
    after = shows(demo, 50001);
    EXPECT_TRUE(after[0].visit);
    EXPECT_FALSE(after[1].visit);

    RawClient demo9(server.port());
    ASSERT_EQ(demo9.login("demo9", "demo123"), "OK\t10009");
    for (const SupplierTradeShow &show : shows(demo9, 50001))
        EXPECT_FALSE(show.visit) << "demo's marks are not demo9's";
}

TEST_F(DirServerSupplierWindow, VisitMarksRefusedWithAReason)
{
    struct Case
    {
        QByteArray payload;
        QByteArray reason; // empty: only that there is one
    };
    const Case cases[] = {
        { "", {} },
        { "0\t1\t", {} }, // no supplier and show without an exhibitor
        { "60001\t1", {} }, // a field without its tab
        { "60001\t2\t", {} },
        { "x\t1\t", {} },
        { "0\t1\t50001\t-528\t", {} },
        { "0\t1\t50001\t99999\t", "Trade show 99999 is not in the directory." },
        { "0\t1\t50002\t528\t", "Supplier 50002 does not exhibit at this show." },
        { "0\t1\t900001\t2221\t", "Supplier 900001 does not exhibit at this show." },
        { "99999\t1\t", "Exhibitor 99999 is not at any show in the directory." },
    };
    const QList<SupplierTradeShow> before = shows(demo, 50001);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payload.constData());
        const StatusReply reply = setVisit(c.payload);
        EXPECT_FALSE(reply.ok);
        EXPECT_FALSE(reply.error.isEmpty());
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(reply.error, c.reason);
        }
    }
    EXPECT_EQ(shows(demo, 50001), before) << "a refusal changes nothing";
}

} // namespace
