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
#include "dirserver/areas/tradeshows/tradeshowsampler.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

namespace F = SupplierField;

// Acme's two stands (528 on 1/18, 2221 on 8/19, dated from today) in start-date order, with
// the reader's mark on booth 412.
QByteArray AcmeShows(bool visits412)
{
    struct Stand
    {
        int showId;
        const char *name;
        int month;
        int day;
        const char *booth;
        bool visit;
    };
    Stand stands[] = { { 528, "Atlanta Marketing Fair", 1, 18, "1205", false },
                       { 2221, "Atlanta Imprint Summit", 8, 19, "412", visits412 } };
    const QDate today = QDate::currentDate();
    const auto start = [&today](const Stand &s) {
        return TradeShowSampler::nextShowDate(s.month, s.day, today);
    };
    std::sort(std::begin(stands), std::end(stands),
              [&start](const Stand &a, const Stand &b) { return start(a) < start(b); });
    QByteArray field = "2";
    for (const Stand &s : stands) {
        field += '~' + QByteArray::number(s.showId) + '~' + s.name + '~'
            + start(s).toString(u"M/d/yyyy").toLatin1() + "~~" + s.booth + '~'
            + (s.visit ? '1' : '0');
    }
    return field;
}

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
        QList<qint32> ids { 50001, 50002, 50003, 900001 };
        const QByteArrayList start
            = demo.requestText(Command::StartSession, "1\t1\t4\t\t0\t").split('\t');
        for (int n = 0; n < 5; ++n)
            ids.append(start.value(72 + n).toInt());
        for (qint32 id = 51001; id <= 51020; ++id)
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
    struct Field
    {
        int number;
        const char *value;
    };
    const QByteArray demoShows = AcmeShows(true);
    const Field expected[] = {
        { F::Number, "50001" },
        { F::CompanyName, "Acme Sample Promotions" },
        { F::LineName, "ACME PROMO" },
        // Fields 3 and 4 are not read by the client.
        { 3, "" },
        { 4, "" },
        { F::Owner, "Pat Acme" },
        { F::Contact, "Robin Lee" },
        { F::MailStreet, "1200 Commerce Dr" },
        { F::MailCity, "Chicago" },
        { F::MailState, "IL" },
        { F::MailZip, "60601" },
        { F::MailCountry, "US" },
        { F::ShipStreet, "2400 Industrial Pkwy" },
        { F::ShipCity, "Elk Grove Village" },
        { F::ShipState, "IL" },
        { F::ShipZip, "60007" },
        { F::ShipCountry, "US" },
        { F::Phone, "(312) 555-0142" },
        { F::TollFreePhone, "(800) 555-0142" },
        { F::Fax, "(312) 555-0143" },
        { F::TollFreeFax, "(800) 555-0143" },
        { F::CatalogYear, "2026" },
        { F::CatalogYearText, "2026" },
        { F::CatalogExpiry, "1/31/2027" },
        { F::CatalogCurrency, "USD" },
        { F::NoProducts, "0" },
        // Rush on some products (500001, 500002), 5 to 14 working days (500001 to 500003).
        { F::RushService, "S" },
        { F::ProductionTimeLow, "5" },
        { F::ProductionTimeHigh, "14" },
        { F::DirectoryNote,
          "A directory supplier since 1998.\r\n"
          "Ask about the in-house art department." },
        { F::SalesPolicy, "R" },
        { F::SalesPolicyRemark, "Sells to distributors with $25,000 or more a year." },
        { F::ElectronicArt, "1" },
        { F::ArtContact, "Casey Morgan" },
        { F::ArtMinDpi, "300" },
        { F::ArtFormats,
          "Adobe Illustrator (AI, EPS), fonts outlined\r\n"
          "PDF, vector\r\n"
          "JPEG or TIFF at 300 dpi" },
        // The search's traits: union made, credit cards.
        { F::UnionShop, "Y" },
        { F::PpaiNumber, "100101" },
        { F::Upic, "ACMEPR" },
        { F::PppcNumber, "" },
        { F::Email, "sales@acme-sample.example.com" },
        { F::Web, "www.acme-sample.example.com" },
        { F::CreditCards, "Visa, MasterCard, American Express" },
        // Grades and report counts.
        { F::ProductQualityGrade, "A" },
        { F::ProductQualityGrade + 1, "1" },
        { F::DeliveryGrade, "B" },
        { F::DeliveryGrade + 1, "3" },
        { F::CustomerServiceGrade, "A+" },
        { F::CustomerServiceGrade + 1, "5" },
        { F::DecorationGrade, "" },
        { F::DecorationGrade + 1, "0" },
        { F::ProblemResolutionGrade, "B" },
        { F::ProblemResolutionGrade + 1, "3" },
        { F::CompositeGrade, "A" },
        { F::RatingReports, "12" },
        // Can be rated, rated by demo and current, takes requests, has specials.
        { F::CanBeRated, "1" },
        { F::OwnRating, "1" },
        { F::AcceptsRequests, "1" },
        { F::HasSpecials, "1" },
        // In capitals: the window shows e-mail addresses in lower case.
        { F::ArtContactEmail, "Casey.Morgan@Acme-Sample.example.com" },
        { F::ArtContactPhone, "(312) 555-0144" },
        { F::ArtContactExtension, "210" },
        { F::OwnerEmail, "pat@acme-sample.example.com" },
        { F::OwnerPhone, "(312) 555-0142" },
        { F::OwnerExtension, "100" },
        { F::ContactEmail, "robin.lee@acme-sample.example.com" },
        // No telephone of its own: the window shows the toll-free number.
        { F::ContactPhone, "" },
        { F::ContactExtension, "120" },
        { F::SalesManager, "Jordan Ellis" },
        { F::SalesManagerEmail, "jordan.ellis@acme-sample.example.com" },
        { F::SalesManagerPhone, "(312) 555-0145" },
        { F::SalesManagerExtension, "" },
        { F::ServiceManager, "Taylor Brooks" },
        { F::ServiceManagerEmail, "service@acme-sample.example.com" },
        { F::ServiceManagerPhone, "(800) 555-0142" },
        { F::ServiceManagerExtension, "300" },
        // No credit manager.
        { F::CreditManager, "" },
        { F::CreditManagerEmail, "" },
        { F::CreditManagerPhone, "" },
        { F::CreditManagerExtension, "" },
        { F::OpensAt, "8:00 AM" },
        { F::ClosesAt, "5:00 PM" },
        { F::TimeZone, "Central" },
        { F::YearEstablished, "1987" },
        { F::AnnualSales, "$10-25 Million" },
        { F::Employees, "100-249" },
        { F::SubscribingMember, "1" },
        // What demo keeps; Acme is in none of demo's groups at seed 1 (command 1080).
        { F::MyContact, "Sam Rivera" },
        { F::MyNote, "Good for rush mug orders.\r\nAsk Sam about the spring promotion." },
        { F::MyPrefGroup, "0" },
        { F::MyCatalogOnHand, "2025" },
        { F::MyCustomerNumber, "C-10442" },
        { F::MyExcluded, "0" },
        { F::NewSupplier, "0" },
        { F::SampleCharge, "1" },
        { F::CatalogCharge, "1" },
        { F::CatalogChargeAmount, "5.00" },
        { F::OrderNotes,
          "Rush orders must be confirmed by telephone.\r\n"
          "Every order ships from Elk Grove Village." },
        { F::MayEditPersonal, "1" },
        { F::MayEditGroups, "1" },
        { F::MayEditCatalogPricing, "1" },
        // demo's pricing.
        { F::CatalogPriceRule, "P" },
        { F::CatalogPricePercent, "10" },
        { F::MayEditNetPricing, "1" },
        { F::NetPriceRule, "X" },
        { F::NetPricePercent, "0" },
        { F::OtherPricing, "0" },
        { F::GeographicMarket, "USA and Canada" },
        { F::NaftaProficient, "0" },
        { F::BeingUpdated, "0" },
        { F::TalkNow, "1" },
        { F::PricingNote, "" },
        { F::PricingNoteDetail, "" },
        { F::MinorityOwned, "0" },
        { F::FewRatingsText, "" },
        { F::RatingTrend, "U" },
        { F::MyContactPhone, "(312) 555-0150" },
        { F::MyContactEmail, "sam.rivera@acme-sample.example.com" },
        // By start date; demo plans to visit booth 412.
        { F::TradeShows, demoShows.constData() },
        { F::SalesEmail, "sales@acme-sample.example.com" },
        { F::OrdersEmail, "orders@acme-sample.example.com" },
        { F::ServiceEmail, "service@acme-sample.example.com" },
        { F::Representatives,
          "3001~Great Lakes Rep Group~Morgan Hale~3002"
          "~Prairie Sales Associates~Jordan Pike" },
        { F::SmartCompliant, "1" },
        { F::PmsMatching, "1" },
        { F::ArtPlatforms, "PC and Mac" },
        { F::ArtSoftware, "Adobe Illustrator CC\r\nAdobe Photoshop CC\r\nCorelDRAW 2024" },
        { F::PmsCharge, "35" },
        { F::PmsCharge + 1, "V" },
        { F::CopyChangeCharge, "15" },
        { F::CopyChangeCharge + 1, "V" },
        { F::ArtChargeHour, "60" },
        { F::ArtChargeHour + 1, "G" },
        { F::ArtChargeJob, "1234.5" },
        { F::ArtChargeJob + 1, "C" },
        { F::ProofCharge, "10" },
        { F::ProofCharge + 1, "V" },
        { F::SpecSampleCharge, "25" },
        { F::SpecSampleCharge + 1, "V" },
    };
    const QByteArrayList f = record(demo, 50001);
    ASSERT_EQ(f.size(), F::Count + 1);
    EXPECT_EQ(f.last(), "") << "the record ends with a tab";
    ASSERT_EQ(std::size(expected), size_t(F::Count));
    for (int n = 0; n < F::Count; ++n) {
        ASSERT_EQ(expected[n].number, n) << "the table lists every field in order";
        EXPECT_EQ(f.at(n), QByteArray(expected[n].value)) << "field " << n;
    }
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
        { "demo9", 50001, F::MyContact, "Chris Tan" },
        { "demo9", 50001, F::MyCatalogOnHand, "2026" },
        { "demo9", 50001, F::MyNote, "" },
        { "demo9", 50001, F::OwnRating, "1" },
        { "demo", 50003, F::OwnRating, "2" }, // rated long ago
        { "demo2", 50001, F::OwnRating, "0" },
        { "demo2", 50001, F::MyContact, "" },
        { "demo", 50003, F::MyCustomerNumber, "ML-0087" },
        { "demo", 50003, F::PricingNoteDetail,
          "Net 30 days from the invoice date; 2% off when paid within 10 days.\r\n"
          "Freight prepaid on orders over $1,000." },
        { "demo", 50003, F::MyPrefGroup, "2" },
        // demoalert shows demo's preference-group labels and may not change groups.
        { "demoalert", 50001, F::MayEditPersonal, "1" },
        { "demoalert", 50001, F::MayEditGroups, "0" },
        // An account of subtype 7 sees no supplier information and changes none.
        { "demo7", 50001, F::MayEditPersonal, "0" },
        { "demo7", 50001, F::MayEditGroups, "0" },
        { "demo7", 50001, F::MayEditCatalogPricing, "0" },
        { "demo7", 50001, F::MayEditNetPricing, "0" },
        // Visit marks are each account's own.
        { "demo9", 50001, F::TradeShows, AcmeShows(false) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.login << " " << c.supplierId << " field " << c.field);
        RawClient other(server.port());
        const bool isDemo = QByteArray(c.login) == "demo";
        if (!isDemo) {
            ASSERT_TRUE(other.login(c.login, "demo123").startsWith("OK\t"));
        }
        EXPECT_EQ(record(isDemo ? demo : other, c.supplierId).value(c.field), c.value);
    }
}

// Northwind has no products and no current catalog: its last catalog (1994) is not one, and
// the fields that come from products stay empty.
TEST_F(DirServerSupplierRecord, ASupplierWithoutProductsOrCatalog)
{
    const QByteArrayList f = record(demo, 50002);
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
        if (!isDemo) {
            ASSERT_TRUE(other.login(login, password).startsWith("OK\t"));
        }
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
        const std::optional<ProductSearchReply> reply = DecodeProductSearchReply(demo.request(
            Command::ProductSearch, WireFrame::textPayload(EncodeProductSearchRequest(r))));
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
            if (it.value().contains(id)) {
                EXPECT_TRUE(shown.contains(it.key())) << "found at show " << it.key();
            }
        }
    }
    EXPECT_GE(listed, 4);
}

} // namespace
