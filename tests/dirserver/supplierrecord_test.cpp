// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The whole supplier record (1004): one supplier's 139 fields as a golden table, what each
// reader's account adds, and the fields that must agree with the other commands' answers
// (preference groups 1080, the catalog index 1021 and PDF 1081, the specials 1026, the
// representatives 1094, the product search's trade shows).
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/protocol/productsearchreply.h"
#include "common/protocol/productsearchrequest.h"
#include "common/protocol/searchlistscodec.h"
#include "common/protocol/specialscodec.h"
#include "common/protocol/suppliercodec.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/wireframe.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

namespace F = SupplierField;

class DirServerSupplierRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    }

    // The fields of the record and the empty text after its last tab.
    static QByteArrayList record(RawClient &client, qint32 supplierId)
    {
        return WireFrame::replyText(client.request(Command::SupplierRecord, int32Bytes(supplierId)))
            .split('\t');
    }

    // Every supplier of the sample data at scale 1: the fixed ones, the home page's new
    // suppliers, the fillers and the test-only supplier.
    QList<qint32> allSuppliers()
    {
        QList<qint32> ids { 1001, 1002, 1003, 900001 };
        const QByteArrayList start
            = demo.requestText(Command::StartSession, "1\t1\t4\t\t0\t").split('\t');
        for (int n = 0; n < 5; ++n)
            ids.append(start.value(72 + n).toInt());
        for (qint32 id = 5001; id <= 5020; ++id)
            ids.append(id);
        return ids;
    }

    LocalDirServer server;
    RawClient demo { server.port() };
};

// Acme as the sample account demo reads it, field by field: its row, its profile, the facts of
// the other areas (its 2026 catalog, specials, products' days and traits, trade shows with
// demo's visit mark) and demo's own information, rating and pricing.
TEST_F(DirServerSupplierRecord, AcmesWholeRecordAsDemoReadsIt)
{
    const char *const expected[F::Count] = {
        /* 0 */ "1001", "Acme Sample Promotions", "ACME PROMO", "", "",
        /* 5 */ "Pat Acme", "Robin Lee", "1200 Commerce Dr", "Chicago", "IL",
        /* 10 */ "60601", "US", "2400 Industrial Pkwy", "Elk Grove Village", "IL",
        /* 15 */ "60007", "US", "(312) 555-0142", "(800) 555-0142", "(312) 555-0143",
        /* 20 */ "(800) 555-0143", "2026", "2026", "1/31/2027", "USD",
        // Rush on some products (500001, 500002), 5 to 14 working days (500001 to 500003).
        /* 25 */ "0", "S", "5", "14",
        "A directory supplier since 1998.\r\nAsk about the in-house art department.",
        /* 30 */ "R", "Sells to distributors with $25,000 or more a year.", "1", "Casey Morgan",
        "300",
        /* 35 */ "Adobe Illustrator (AI, EPS), fonts outlined\r\nPDF, vector\r\nJPEG or TIFF at 300 dpi",
        "Y", "100101", "ACMEPR", "",
        /* 40 */ "sales@acme-sample.example.com", "www.acme-sample.example.com",
        "Visa, MasterCard, American Express", "A", "1",
        /* 45 */ "B", "3", "A+", "5", "",
        /* 50 */ "0", "B", "3", "A", "12",
        // Can be rated, rated by demo and current, takes requests, has specials.
        /* 55 */ "1", "1", "1", "1", "Casey.Morgan@Acme-Sample.example.com",
        /* 60 */ "(312) 555-0144", "210", "pat@acme-sample.example.com", "(312) 555-0142", "100",
        /* 65 */ "robin.lee@acme-sample.example.com", "", "120", "Jordan Ellis",
        "jordan.ellis@acme-sample.example.com",
        /* 70 */ "(312) 555-0145", "", "Taylor Brooks", "service@acme-sample.example.com",
        "(800) 555-0142",
        /* 75 */ "300", "", "", "", "",
        /* 80 */ "8:00 AM", "5:00 PM", "Central", "1987", "$10-25 Million",
        // demo's own contact and note; Acme is in none of demo's groups at seed 1 (1080).
        /* 85 */ "100-249", "1", "Sam Rivera",
        "Good for rush mug orders.\r\nAsk Sam about the spring promotion.", "0",
        /* 90 */ "2025", "C-10442", "0", "0", "1",
        /* 95 */ "1", "5.00",
        "Rush orders must be confirmed by telephone.\r\nEvery order ships from Elk Grove Village.",
        "1", "1",
        /* 100 */ "1", "P", "10", "1", "X",
        /* 105 */ "0", "0", "USA and Canada", "0", "0",
        /* 110 */ "1", "", "", "0", "",
        /* 115 */ "U", "(312) 555-0150", "sam.rivera@acme-sample.example.com",
        // By start date; demo plans to visit booth 412.
        "2~528~Atlanta Marketing Fair~1/18/2026~~1205~0~2221~Atlanta Imprint Summit~8/19/2026~~412~1",
        "sales@acme-sample.example.com",
        /* 120 */ "orders@acme-sample.example.com", "service@acme-sample.example.com",
        "3001~Great Lakes Rep Group~Morgan Hale~3002~Prairie Sales Associates~Jordan Pike", "1",
        "1",
        /* 125 */ "PC and Mac", "Adobe Illustrator CC\r\nAdobe Photoshop CC\r\nCorelDRAW 2024", "35",
        "V", "15",
        /* 130 */ "V", "60", "G", "1234.5", "C",
        /* 135 */ "10", "V", "25", "V",
    };
    const QByteArrayList f = record(demo, 1001);
    ASSERT_EQ(f.size(), F::Count + 1);
    EXPECT_EQ(f.last(), "") << "the record ends with a tab";
    for (int n = 0; n < F::Count; ++n)
        EXPECT_EQ(f.at(n), QByteArray(expected[n])) << "field " << n;
}

// What the reader's account adds: its own information and rating, and what it may change.
TEST_F(DirServerSupplierRecord, EachReaderGetsItsOwnFieldsAndRights)
{
    struct Case
    {
        const char *login;
        qint32 supplierId;
        int field;
        QByteArray value;
    };
    const Case cases[] = {
        { "demo9", 1001, F::MyContact, "Chris Tan" },
        { "demo9", 1001, F::MyCatalogOnHand, "2026" },
        { "demo9", 1001, F::MyNote, "" },
        { "demo9", 1001, F::OwnRating, "1" },
        { "demo", 1003, F::OwnRating, "2" }, // rated long ago
        { "demo2", 1001, F::OwnRating, "0" },
        { "demo2", 1001, F::MyContact, "" },
        { "demo", 1003, F::MyCustomerNumber, "ML-0087" },
        { "demo", 1003, F::PricingNoteDetail,
          "Net 30 days from the invoice date; 2% off when paid within 10 days.\r\n"
          "Freight prepaid on orders over $1,000." },
        { "demo", 1003, F::MyPrefGroup, "2" },
        // demoalert shows demo's preference-group labels and may not change groups.
        { "demoalert", 1001, F::MayEditPersonal, "1" },
        { "demoalert", 1001, F::MayEditGroups, "0" },
        // An account of subtype 7 sees no supplier information and changes none.
        { "demo7", 1001, F::MayEditPersonal, "0" },
        { "demo7", 1001, F::MayEditGroups, "0" },
        { "demo7", 1001, F::MayEditCatalogPricing, "0" },
        { "demo7", 1001, F::MayEditNetPricing, "0" },
        // Visit marks are each account's own.
        { "demo9", 1001, F::TradeShows,
          "2~528~Atlanta Marketing Fair~1/18/2026~~1205~0~2221~Atlanta Imprint Summit~8/19/2026~~412~0" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.login << " " << c.supplierId << " field " << c.field);
        RawClient other(server.port());
        const bool isDemo = QByteArray(c.login) == "demo";
        if (!isDemo)
            ASSERT_TRUE(other.login(c.login, "demo123").startsWith("OK\t"));
        EXPECT_EQ(record(isDemo ? demo : other, c.supplierId).value(c.field), c.value);
    }
}

// Northwind has no products and no current catalog: its last catalog (1994) is not one, and
// the fields that come from products stay empty.
TEST_F(DirServerSupplierRecord, ASupplierWithoutProductsOrCatalog)
{
    const QByteArrayList f = record(demo, 1002);
    ASSERT_EQ(f.size(), F::Count + 1);
    EXPECT_EQ(f[F::CatalogYear], "1994");
    EXPECT_EQ(f[F::CatalogYearText], "1994");
    EXPECT_EQ(f[F::CatalogExpiry], "");
    EXPECT_EQ(f[F::NoProducts], "1");
    for (int field : { int(F::RushService), int(F::ProductionTimeLow), int(F::ProductionTimeHigh),
                       int(F::Representatives) })
        EXPECT_EQ(f[field], "") << "field " << field;
    EXPECT_EQ(f[F::TradeShows], "0");
    EXPECT_EQ(f[F::HasSpecials], "0");
    EXPECT_EQ(f[F::MinorityOwned], "1") << "the search's trait";
    EXPECT_EQ(f[F::FewRatingsText], "Northwind has not been rated yet.");
}

// Only the fields shown in a box of several lines keep line breaks; no field anywhere holds a
// tab or a stray line break that would shift or break the fields after it.
TEST_F(DirServerSupplierRecord, LineBreaksOnlyInMemoFields)
{
    const QSet<int> memos { F::DirectoryNote, F::ArtFormats,        F::MyNote,
                            F::OrderNotes,    F::PricingNoteDetail, F::ArtSoftware };
    for (const qint32 id : allSuppliers()) {
        SCOPED_TRACE(id);
        const QByteArrayList f = record(demo, id);
        ASSERT_EQ(f.size(), F::Count + 1);
        for (int n = 0; n < F::Count; ++n) {
            if (!memos.contains(n)) {
                EXPECT_FALSE(f[n].contains('\r') || f[n].contains('\n')) << "field " << n;
            } else {
                // A line break is always CR LF.
                EXPECT_EQ(f[n].count('\r'), f[n].count("\r\n")) << "field " << n;
                EXPECT_EQ(f[n].count('\n'), f[n].count("\r\n")) << "field " << n;
            }
        }
    }
}

// Field 89 is the group that 1080 lists the supplier in, for every supplier and for accounts
// with and without groups.
TEST_F(DirServerSupplierRecord, PreferenceGroupAgreesWithTheGroupList)
{
    for (const char *login : { "demo", "user001", "user004", "demo2" }) {
        SCOPED_TRACE(login);
        RawClient other(server.port());
        const bool isDemo = QByteArray(login) == "demo";
        const QByteArray password
            = login[0] == 'u' ? QByteArray("pass") + QByteArray(login + 4) : QByteArray("demo123");
        if (!isDemo)
            ASSERT_TRUE(other.login(login, password).startsWith("OK\t"));
        RawClient &client = isDemo ? demo : other;
        const QByteArrayList list = client.requestText(Command::PrefGroupList, {}).split('\t');
        QHash<qint32, QByteArray> groups;
        for (int n = 0; n < list.value(0).toInt(); ++n)
            groups.insert(list.value(2 + 3 * n).toInt(), list.value(1 + 3 * n));
        for (const qint32 id : allSuppliers()) {
            EXPECT_EQ(record(client, id).value(F::MyPrefGroup), groups.value(id, "0"))
                << "supplier " << id;
        }
        if (QByteArray(login) == "demo") {
            EXPECT_GE(groups.size(), 6) << "demo has suppliers in three groups";
        }
    }
}

// A supplier has a current catalog (field 21 above 1994, its year 2026) exactly when 1021
// lists its index and 1081 sends its PDF.
TEST_F(DirServerSupplierRecord, CatalogYearAgreesWithTheCatalogs)
{
    int current = 0;
    int without = 0;
    for (const qint32 id : allSuppliers()) {
        SCOPED_TRACE(id);
        const QByteArrayList f = record(demo, id);
        const bool hasIndex
            = !WireFrame::replyText(demo.request(Command::CatalogIndex, int32Bytes(id))).isEmpty();
        const QByteArray pdf
            = demo.request(Command::SupplierCatalogPdf, EncodeCatalogPdfRequest(id));
        const int year = f.value(F::CatalogYear).toInt();
        EXPECT_EQ(year > 1994, hasIndex);
        EXPECT_EQ(pdf.startsWith("%PDF-"), hasIndex);
        EXPECT_EQ(f.value(F::CatalogYearText), f.value(F::CatalogYear));
        if (hasIndex) {
            ++current;
            EXPECT_EQ(year, 2026);
            EXPECT_FALSE(f.value(F::CatalogExpiry).isEmpty());
        } else {
            ++without;
            EXPECT_EQ(f.value(F::CatalogExpiry), "");
            EXPECT_TRUE(pdf.isEmpty());
        }
    }
    EXPECT_GT(current, 20);
    EXPECT_GE(without, 2) << "Northwind and the test-only supplier";
}

// Field 58 says "has specials" exactly when 1026 lists one of the supplier's.
TEST_F(DirServerSupplierRecord, HasSpecialsAgreesWithTheSpecials)
{
    int with = 0;
    for (const qint32 id : allSuppliers()) {
        const std::optional<QList<qint32>> specials = DecodeSpecialListReply(demo.request(
            Command::SpecialList, WireFrame::textPayload(EncodeSpecialListRequest({ id, 0, 0 }))));
        ASSERT_TRUE(specials) << id;
        with += specials->isEmpty() ? 0 : 1;
        EXPECT_EQ(record(demo, id).value(F::HasSpecials), specials->isEmpty() ? "0" : "1")
            << "supplier " << id;
    }
    EXPECT_GT(with, 3);
}

// Every representative field 122 names answers 1094 with the same company and contact.
TEST_F(DirServerSupplierRecord, RepresentativesOfTheRecordAnswerRepInfo)
{
    int named = 0;
    for (const qint32 id : allSuppliers()) {
        const QList<SupplierRepresentative> reps
            = DecodeSupplierRepresentatives(record(demo, id).value(F::Representatives));
        for (const SupplierRepresentative &rep : reps) {
            SCOPED_TRACE(testing::Message() << "supplier " << id << " rep " << rep.id);
            ++named;
            const QByteArrayList info
                = WireFrame::replyText(demo.request(Command::RepInfo, int32Bytes(rep.id)))
                      .split('\t');
            ASSERT_EQ(info.size(), RepInfoField::Count + 1);
            EXPECT_EQ(info[RepInfoField::Company], rep.company);
            EXPECT_EQ(info[RepInfoField::Name], rep.contact);
        }
    }
    EXPECT_GE(named, 4) << "Acme's two, Maple Leaf's two and some of the generated suppliers'";
}

// The shows of field 118 are those the product search finds the supplier's products at, and
// every show is one of the home page's.
TEST_F(DirServerSupplierRecord, TradeShowsAgreeWithTheProductSearch)
{
    const SearchLists lists = DecodeSearchListsReply(demo.request(Command::SearchLists));
    ASSERT_FALSE(lists.tradeshows.isEmpty());
    QHash<int, QSet<qint32>> exhibitorsByShow; // the suppliers found at each show
    for (const SearchListsTradeshow &show : lists.tradeshows) {
        ProductSearchRequest r;
        r.tradeShowId = show.number;
        r.options = SearchOption::ExcludedSuppliers;
        const std::optional<ProductSearchReply> reply = DecodeProductSearchReply(
            demo.request(Command::ProductSearch,
                         WireFrame::textPayload(EncodeProductSearchRequest(r))));
        ASSERT_TRUE(reply);
        for (const SearchReplyEntry &e : reply->entries)
            exhibitorsByShow[show.number].insert(e.SupplierId);
    }
    int listed = 0;
    for (const qint32 id : allSuppliers()) {
        SCOPED_TRACE(id);
        const QList<SupplierTradeShow> shows
            = DecodeSupplierTradeShows(record(demo, id).value(F::TradeShows));
        QSet<int> shown;
        for (const SupplierTradeShow &show : shows) {
            ++listed;
            shown.insert(show.id);
            const auto known = std::find_if(
                lists.tradeshows.cbegin(), lists.tradeshows.cend(),
                [&show](const SearchListsTradeshow &t) { return t.number == show.id; });
            ASSERT_NE(known, lists.tradeshows.cend()) << "show " << show.id;
            EXPECT_EQ(known->name, show.name);
            EXPECT_FALSE(show.booth.isEmpty());
        }
        for (auto it = exhibitorsByShow.cbegin(); it != exhibitorsByShow.cend(); ++it) {
            if (it.value().contains(id))
                EXPECT_TRUE(shown.contains(it.key())) << "found at show " << it.key();
        }
    }
    EXPECT_GE(listed, 4);
}

} // namespace
