// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "dirserver/areas/ads/adstore.h"
#include "dirserver/areas/catalogs/cataloghandlers.h"
#include "dirserver/areas/catalogs/catalogssampler.h"
#include "dirserver/areas/catalogs/catalogstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/picturerequest.h"
#include "common/protocol/specialscodec.h"
#include "common/tvpcontainer.h"
#include "common/wireframe.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Exercises a local directory server over a real connection: each test asks about pictures,
// catalog index lines or specials and compares the replies with known sample data or with each
// other. The fixture starts the server, opens a sample catalog from the same seed and logs in a
// client before the test body runs. Picture tests build a PictureRecord, send it through info()
// for availability and neighbours, and often pass the reply on to download() for the image. Where
// expected values are not fixed, tests read them from the catalog's store, so server and catalog
// must share one seed.
constexpr quint32 kSeed = 1;
// Expectations below rest on this supplier having catalog pages 1 to 32, a front cover F01 and a
// general page G01.
constexpr int kAcme = 50001;
// Has a general page G01 but no catalog, so page 1 and F01 are expected to be unavailable.
constexpr int kNorthwind = 50002;
constexpr int kMapleLeaf = 50003;

// Builds a request from the fields the picture tests vary; the year is fixed at 2026. For kind 'S'
// the supplier argument carries the number of a special instead, and the page stays empty.
PictureRecord pictureOf(int supplier, QByteArray page, char kind = 'C', char quality = 'H')
{
    PictureRecord r;
    r.supplierId = supplier;
    r.catalogYear = 2026;
    r.pageName = std::move(page);
    r.quality = quality;
    r.kind = kind;
    return r;
}

// Advertisement pictures are found by name, so the supplier is 0 and the page is "1"; a caller
// asking for a second page must set pageName to "2" itself.
PictureRecord adPicture(const QString &name)
{
    PictureRecord r = pictureOf(0, "1", 'A');
    r.adPictureName = name.toLatin1();
    return r;
}

class DirServerCatalogPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_TRUE(catalog.isReady());
        ASSERT_EQ(client.login("demo", "demo123"), "OK\t10001");
    }

    // The 1020 reply, which is 60 bytes whatever is asked.
    PictureRecord info(const PictureRecord &request)
    {
        const QByteArray reply = client.request(Command::PictureInfo, EncodePictureRecord(request));
        // EXPECT is used because ASSERT macros return without a value and do not compile in a
        // function that returns one. A reply that does not decode becomes a default record.
        EXPECT_EQ(reply.size(), PictureRecord::Size);
        return DecodePictureRecord(reply).value_or(PictureRecord {});
    }
    // The picture of a 1008 reply: the file without its 8-byte time, the container opened.
    QImage download(const PictureRecord &record, bool container = true)
    {
        QByteArray file = client.request(Command::PictureDownload, EncodePictureRecord(record));
        // Eight bytes or fewer can hold no picture beyond the time, so an empty reply gives a null
        // image and the chop below always leaves something.
        if (file.size() <= 8)
            return {};
        file.chop(8);
        // The unpack result must match what the caller expects: a catalog page without a container
        // gives a null image, and so does an advertisement that arrives in one.
        if (container != Tvp::unpack(file))
            return {};
        return QImage::fromData(file, "JPG");
    }

    // Members are built in this order and destroyed in reverse: the client needs the server's
    // port, and it is gone before the server stops. Googletest makes a new fixture for each test,
    // so these members carry nothing over.
    LocalDirServer server { { .seed = kSeed } };
    SampleCatalog catalog { kSeed };
    RawClient client { server.port() };
};

TEST_F(DirServerCatalogPictures, InfoTellsWhetherAPageIsThereAndItsNeighbours)
{
    // The neighbour chain runs F01, 1, 2 and on up to 32, with an empty name at both ends; G01
    // stands outside it. Page names are read loosely: " 03" counts as page 3 and so has neighbours
    // 2 and 4.
    const struct
    {
        const char *name;
        PictureRecord request;
        bool available;
        const char *previous;
        const char *next;
    } cases[] = {
        { "first page, after the cover", pictureOf(kAcme, "1"), true, "F01", "2" },
        { "a middle page", pictureOf(kAcme, "12"), true, "11", "13" },
        { "leading zeros and blanks", pictureOf(kAcme, " 03"), true, "2", "4" },
        { "the last page", pictureOf(kAcme, "32"), true, "31", "" },
        { "beyond the last page", pictureOf(kAcme, "33"), false, "", "" },
        { "page 0", pictureOf(kAcme, "0"), false, "", "" },
        { "not a page name", pictureOf(kAcme, "X1"), false, "", "" },
        { "the front cover", pictureOf(kAcme, "F01"), true, "", "1" },
        { "the cover in lower case", pictureOf(kAcme, "f01"), true, "", "1" },
        { "general information by kind C", pictureOf(kAcme, "G01"), true, "", "" },
        { "general information by kind G", pictureOf(kMapleLeaf, "G01", 'G'), true, "", "" },
        { "a general page without a catalog", pictureOf(kNorthwind, "G01", 'G'), true, "", "" },
        { "no catalog pages", pictureOf(kNorthwind, "1"), false, "", "" },
        { "no cover without pages", pictureOf(kNorthwind, "F01"), false, "", "" },
        { "unknown supplier", pictureOf(999999, "1"), false, "", "" },
        { "unknown kind", pictureOf(kAcme, "1", 'X'), false, "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // What the client sent in the neighbours and flag is never echoed back.
        PictureRecord request = c.request;
        request.available = 1;
        request.previousPage = "9";
        request.nextPage = "99";
        const PictureRecord reply = info(request);
        EXPECT_EQ(reply.available != 0, c.available);
        EXPECT_EQ(reply.previousPage, QByteArray(c.previous));
        EXPECT_EQ(reply.nextPage, QByteArray(c.next));
        // The rest comes back as sent, so 1008 can take the reply as it stands.
        EXPECT_EQ(reply.supplierId, request.supplierId);
        // The name keeps its sent spelling even when it was read loosely: " 03" and "f01" come
        // back unchanged.
        EXPECT_EQ(reply.pageName, request.pageName);
        EXPECT_EQ(reply.kind, request.kind);
        EXPECT_EQ(reply.quality, request.quality);
    }
}

TEST_F(DirServerCatalogPictures, EveryInfoReplyIsSixtyBytesEvenForWhatDoesNotRead)
{
    QByteArray unterminated = EncodePictureRecord(pictureOf(kAcme, "1"));
    for (int i = 8; i < 13; ++i)
        unterminated[i] = '7';
    // From the valid 60 bytes come payloads of 59 and 61, so a length wrong by one in either
    // direction is tried as well as an empty one.
    const QByteArray good = EncodePictureRecord(pictureOf(kAcme, "1"));
    const QByteArray payloads[]
        = { good.first(59), QByteArray(good).append('\0'), unterminated, QByteArray() };
    for (const QByteArray &payload : payloads) {
        const QByteArray reply = client.request(Command::PictureInfo, payload);
        ASSERT_EQ(reply.size(), PictureRecord::Size) << payload.size();
        EXPECT_EQ(DecodePictureRecord(reply)->available, 0) << payload.size();
        EXPECT_TRUE(client.request(Command::PictureDownload, payload).isEmpty());
    }
    // Before login, too.
    RawClient stranger(server.port());
    stranger.readGreeting();
    EXPECT_EQ(stranger.request(Command::PictureInfo, good).size(), PictureRecord::Size);
    // The fixture's client has by now sent every bad payload; a correct answer here shows no reply
    // was missing or surplus, which would shift later replies by one.
    EXPECT_EQ(info(pictureOf(kAcme, "1")).available, 1) << "the connection is still in step";
}

TEST_F(DirServerCatalogPictures, PagesComeInTheirContainerAtTheQualitysWidth)
{
    const struct
    {
        const char *name;
        PictureRecord record;
    } pages[] = {
        { "catalog page", pictureOf(kAcme, "12") },
        { "front cover", pictureOf(kAcme, "F01") },
        { "general information", pictureOf(kMapleLeaf, "G01", 'G') },
        { "special sheet", pictureOf(CatalogsSampler::kFirstSpecial, {}, 'S') },
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.name);
        // Quality 'S' must give the low width and 'H' the high one; this 'S' is unrelated to the
        // 'S' kind of a special sheet.
        for (const auto &[quality, width] :
             { std::pair { 'S', CatalogHandlers::kLowWidth }, { 'H', CatalogHandlers::kHighWidth } }) {
            PictureRecord record = p.record;
            record.quality = quality;
            const PictureRecord reply = info(record);
            ASSERT_EQ(reply.available, 1);
            const QImage page = download(reply);
            ASSERT_FALSE(page.isNull());
            EXPECT_EQ(page.width(), width);
            EXPECT_GT(page.height(), page.width()) << "a portrait page";
        }
    }
    // The file time follows the picture.
    const QByteArray file
        = client.request(Command::PictureDownload, EncodePictureRecord(pictureOf(kAcme, "2")));
    ASSERT_GT(file.size(), 8);
    EXPECT_TRUE(file.startsWith(Tvp::tag()));
    // An unavailable page gets no file.
    EXPECT_TRUE(client.request(Command::PictureDownload,
                               EncodePictureRecord(pictureOf(kAcme, "33")))
                    .isEmpty());
}

TEST_F(DirServerCatalogPictures, PagesOfACatalogDifferAndRepeatAlike)
{
    const QImage three = download(pictureOf(kAcme, "3"));
    const QImage four = download(pictureOf(kAcme, "4"));
    ASSERT_FALSE(three.isNull());
    EXPECT_NE(three, four);
    EXPECT_NE(download(pictureOf(kMapleLeaf, "3")), three);
    // A page drawn once is kept: asked again it comes back the same.
    const QByteArray record = EncodePictureRecord(pictureOf(kAcme, "20"));
    const QByteArray first = client.request(Command::PictureDownload, record);
    ASSERT_GT(first.size(), 8);
    EXPECT_EQ(client.request(Command::PictureDownload, record).chopped(8), first.chopped(8));
}

TEST_F(DirServerCatalogPictures, AdvertisementPagesArePlainJpegWithTheirNeighbours)
{
    std::optional<AdRow> twoPages;
    // The ad names come from the store rather than constants, so the test needs only some ad with
    // a second page, whichever comes first.
    for (const AdRow &ad : AdStore(catalog.store).all()) {
        if (!ad.secondPage.isEmpty()) {
            twoPages = ad;
            break;
        }
    }
    ASSERT_TRUE(twoPages) << "the sample has an ad of two pages";
    const PictureRecord first = info(adPicture(twoPages->firstPage));
    EXPECT_EQ(first.available, 1);
    EXPECT_EQ(first.previousPage, "");
    EXPECT_EQ(first.nextPage, "2");
    PictureRecord secondRequest = adPicture(twoPages->secondPage);
    // Without this the request would still say page "1", which adPicture() sets, beside the second
    // page's picture name.
    secondRequest.pageName = "2";
    const PictureRecord second = info(secondRequest);
    EXPECT_EQ(second.available, 1);
    EXPECT_EQ(second.previousPage, "1");
    EXPECT_EQ(second.nextPage, "");

    // Passing false makes download() reject a container, so a non-null image shows the reply was
    // bare JPEG.
    const QImage page1 = download(first, false);
    ASSERT_FALSE(page1.isNull());
    EXPECT_GT(page1.width(), page1.height()) << "the first page is landscape";
    const QImage page2 = download(second, false);
    ASSERT_FALSE(page2.isNull());
    EXPECT_LT(page2.width(), 1000) << "the second page is narrow whatever the quality";

    EXPECT_EQ(info(adPicture(QStringLiteral("AD1-1"))).available, 0);
    EXPECT_EQ(info(adPicture(QString())).available, 0);
    // Accounts that see no ads get none of their pages either.
    RawClient limited(server.port());
    ASSERT_EQ(limited.login("demo7", "demo123"), "OK\t10007");
    const QByteArray reply = limited.request(Command::PictureInfo,
                                             EncodePictureRecord(adPicture(twoPages->firstPage)));
    ASSERT_EQ(reply.size(), PictureRecord::Size);
    EXPECT_EQ(DecodePictureRecord(reply)->available, 0);
}

TEST_F(DirServerCatalogPictures, IndexLinesNameThePagesTheyLeadTo)
{
    const QList<QByteArray> lines
        = DecodeCatalogIndexReply(client.request(Command::CatalogIndex, int32Bytes(kAcme)));
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines.first(), "Page F01  Front Cover");
    EXPECT_EQ(lines.at(1), "Page G01  General Information");
    // Each line's page exists, and its product is listed on its page (Classic Mugs on 12).
    for (const QByteArray &line : lines) {
        // CatalogIndexPageName() cuts the page out of the line, so "Page 12   Mugs - Classic Mugs"
        // gives "12", which is then asked for as a picture.
        const PictureRecord reply = info(pictureOf(kAcme, CatalogIndexPageName(line)));
        EXPECT_EQ(reply.available, 1) << line.constData();
    }
    EXPECT_TRUE(lines.contains("Page 12   Mugs - Classic Mugs"));
    EXPECT_EQ(CatalogIndexPageName(lines.last()), "32");

    // Northwind has a general page but no catalog; an unknown supplier nothing.
    for (const QByteArray &payload : { int32Bytes(kNorthwind), int32Bytes(999999), QByteArray("x") })
        EXPECT_EQ(client.request(Command::CatalogIndex, payload), QByteArray(1, '\0'));
}

TEST_F(DirServerCatalogPictures, SpecialsListNewestFirstAndNarrowsToASupplierOrAProduct)
{
    // A reply that does not decode becomes a list holding -1, so it cannot pass for an empty list.
    // Zero for the supplier, a or b means no narrowing by supplier, product or category.
    const auto list = [this](int supplier, int a, int b) {
        return DecodeSpecialListReply(client.request(Command::SpecialList,
                                                     EncodeSpecialListRequest({ supplier, a, b })))
            .value_or(QList<qint32> { -1 });
    };
    const QList<qint32> all = list(0, 0, 0);
    ASSERT_GT(all.size(), 10);
    EXPECT_TRUE(std::is_sorted(all.rbegin(), all.rend())) << "newest (highest) first";

    const QList<qint32> acme = list(kAcme, 0, 0);
    EXPECT_EQ(acme.size(), 2);
    // The length 5 takes in the zero byte that ends the literal, after the four letters of Mugs.
    const QByteArray mugsNumber = client.request(Command::CategoryNumber, QByteArray("Mugs", 5));
    const int mugs = int32From(mugsNumber);
    ASSERT_NE(mugs, 0);
    // Classic Mugs (500001) has a special; Executive Pens (500002) none.
    const QList<qint32> classicMugs = list(kAcme, 500001, mugs);
    ASSERT_EQ(classicMugs.size(), 1);
    EXPECT_TRUE(acme.contains(classicMugs.first()));
    // One special must be reached three ways: by product and category, by product alone and by
    // category alone.
    EXPECT_EQ(list(kAcme, 500001, 0), classicMugs);
    EXPECT_EQ(list(kAcme, 0, mugs), classicMugs);
    EXPECT_TRUE(list(kAcme, 500002, 0).isEmpty());
    EXPECT_TRUE(list(kMapleLeaf, 500001, mugs).isEmpty()) << "not Maple Leaf's product";
    EXPECT_TRUE(list(999999, 0, 0).isEmpty());
    // A payload that does not read gets the empty list.
    EXPECT_EQ(client.request(Command::SpecialList, WireFrame::textPayload("50001\t0")),
              EncodeSpecialListReply({}));

    // Its record, with the sheet flag that 1020 agrees with.
    const QByteArrayList fields
        = WireFrame::replyText(client.request(Command::SpecialRecord, int32Bytes(classicMugs.first())))
              .split('\t');
    ASSERT_EQ(fields.size(), SpecialField::Count);
    EXPECT_EQ(fields.at(SpecialField::Number).toInt(), classicMugs.first());
    EXPECT_EQ(fields.at(SpecialField::SupplierNumber), "50001");
    EXPECT_EQ(fields.at(SpecialField::Title), "Classic Mugs 20% Off");
    EXPECT_EQ(fields.at(SpecialField::Categories), "Mugs");
    EXPECT_EQ(fields.at(SpecialField::Expires), "6/30/2026");
    EXPECT_FALSE(fields.at(SpecialField::Description).isEmpty());
    EXPECT_EQ(fields.at(SpecialField::HasSheet), "Y");
    for (qint32 number : all) {
        const QByteArrayList f
            = WireFrame::replyText(client.request(Command::SpecialRecord, int32Bytes(number)))
                  .split('\t');
        ASSERT_EQ(f.size(), SpecialField::Count) << number;
        // For kind 'S' the special's number goes where a supplier would, so the record's sheet
        // flag and the picture reply are compared special by special.
        EXPECT_EQ(info(pictureOf(number, {}, 'S')).available, f.at(SpecialField::HasSheet) == "Y")
            << number;
    }
    EXPECT_EQ(client.request(Command::SpecialRecord, int32Bytes(1)), QByteArray(1, '\0'));
    EXPECT_EQ(client.request(Command::SpecialRecord, QByteArray("12")), QByteArray(1, '\0'));
}

// The product record's "special available" and the specials list agree for every product.
TEST_F(DirServerCatalogPictures, ProductsMarkedWithASpecialAreExactlyThoseWithOne)
{
    QSqlQuery q = catalog.store.prepare(QStringLiteral(
        "SELECT p.product_id, p.supplier_id FROM products p WHERE p.product_id < 1000001"));
    ASSERT_TRUE(DirStore::exec(q));
    int marked = 0;
    while (q.next()) {
        const int product = q.value(0).toInt();
        const QByteArrayList record
            = WireFrame::replyText(client.request(Command::ProductRecord, int32Bytes(product)))
                  .split('\t');
        // Field 94 is read below, so the record needs at least 95 fields.
        ASSERT_GT(record.size(), 94);
        // Fields 1 and 2 of the product record go in the places where the previous test passes the
        // product and category numbers, so the list is narrowed to this product.
        const QByteArray listed = client.request(
            Command::SpecialList,
            EncodeSpecialListRequest({ q.value(1).toInt(), record.at(1).toInt(), record.at(2).toInt() }));
        const bool hasSpecial = DecodeSpecialListReply(listed).value_or(QList<qint32> {}).size() > 0;
        EXPECT_EQ(record.at(94) == "1", hasSpecial) << product;
        // The bool adds 0 or 1. Without the check after the loop the test would also pass if no
        // product were marked and no special listed.
        marked += hasSpecial;
    }
    EXPECT_GT(marked, 1);
}

} // namespace
