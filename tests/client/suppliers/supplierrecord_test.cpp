// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/catalog/supplierrecord.h"

#include "client/base/tabfields.h"
#include "client/suppliers/supplierpolicycache.h"
#include "common/protocol/commands.h"
#include "common/protocol/supplierpolicyrecord.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

#include <QList>

#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Tests how supplier and policy records are read from tab-separated bytes, and how the policy
// cache fills from the server. Records are put together by field number with record(), so a test
// states only the fields it needs; the typed readers are then checked on a full record, on short
// ones and against tables of odd values. The cache tests script the peer's replies first, connect,
// and then call EnsureSupplierPolicies(), after which recordFor() and FPolicyRecord() show what
// was kept.
QByteArray record(const QList<std::pair<int, QByteArray>> &fields)
{
    // The text starts empty and SetTabField() extends it as needed, so fields may be given in any
    // order and the gaps between them read as empty.
    QByteArray text;
    for (const auto &[n, value] : fields)
        SetTabField(text, n, value);
    return text;
}

// A whole supplier record as command 1004 returns it (139 fields, each ending in a tab).
QByteArray goldenSupplier()
{
    using namespace SupplierField;
    return record({
        { Number, "2417" },
        { CompanyName, "Caf\xe9 Pens Inc." },
        { LineName, "Caf\xe9 Line" },
        { CatalogYear, "2024" },
        { CatalogExpiry, "12/31/2025" },
        { NoProducts, "0" },
        { RushService, "S" },
        { DirectoryNote, "First line\r\nSecond line" },
        { SalesPolicy, "R" },
        { ElectronicArt, "-1" },
        { Email, "Sales@Cafe.example" },
        { CompositeGrade, "A+" },
        { RatingReports, "12" },
        { CanBeRated, "1" },
        { AcceptsRequests, "01" },
        { MyPrefGroup, "3" },
        { SampleCharge, "1" },
        { CatalogCharge, "2" },
        { TradeShows, "1~77~Summer Expo~7/14/2025~x~B12~1" },
        { Representatives, "12~Acme Reps~Ann Lee~0~Gone~Nobody~15~Late Reps~Lou" },
        { PmsCharge, "25" },
        { PmsCharge + 1, "V" },
        { CopyChangeCharge, "1234.5" },
        { CopyChangeCharge + 1, "C" },
        { ArtChargeHour, "0" },
        { ArtChargeHour + 1, "V" },
        { SpecSampleCharge + 1, "" },
    });
}

// One record feeds every reader, so this also shows that the fields do not shift: a value written
// at one number is read back at the same number by text, flag, tri-state, letter, grade and date
// alike.
TEST(SupplierRecord, ReadsTheFieldsOfAWholeRecordByKind)
{
    const SupplierRecord supplier(goldenSupplier());
    // Makes sure the fixture has one tab for each field; otherwise a reader that gives an empty
    // result below might only be reading past the end.
    ASSERT_EQ(supplier.bytes().count('\t'), SupplierField::Count);

    EXPECT_EQ(supplier.number(), 2417);
    EXPECT_EQ(supplier.text(SupplierField::CompanyName), u"Caf\u00e9 Pens Inc."_s);
    EXPECT_EQ(supplier.text(SupplierField::DirectoryNote), u"First line\r\nSecond line"_s);
    // Texts are shown unchanged; lower-casing an address is the window's business.
    EXPECT_EQ(supplier.text(SupplierField::Email), u"Sales@Cafe.example"_s);
    EXPECT_EQ(supplier.integer(SupplierField::MyPrefGroup), 3);
    EXPECT_TRUE(supplier.flag(SupplierField::CanBeRated));
    // The field holds "01", so a flag is not decided by comparing the text with "1".
    EXPECT_TRUE(supplier.flag(SupplierField::AcceptsRequests));
    EXPECT_FALSE(supplier.flag(SupplierField::NoProducts));
    EXPECT_EQ(supplier.triState(SupplierField::ElectronicArt), TriState::No);
    EXPECT_EQ(supplier.triState(SupplierField::SampleCharge), TriState::Yes);
    // The charge field holds "2", which is neither 1 nor -1 and so counts as not stated.
    EXPECT_EQ(supplier.triState(SupplierField::CatalogCharge), TriState::NotStated);
    EXPECT_EQ(supplier.letter(SupplierField::RushService), 'S');
    EXPECT_EQ(supplier.letter(SupplierField::SalesPolicy), 'R');
    EXPECT_EQ(supplier.grade(SupplierField::CompositeGrade), u"A+"_s);
    EXPECT_EQ(supplier.date(SupplierField::CatalogExpiry), QDate(2025, 12, 31));
    EXPECT_TRUE(supplier.HasCurrentCatalog());

    const QList<SupplierTradeShow> shows = supplier.tradeShows();
    ASSERT_EQ(shows.size(), 1);
    // The field is "1~77~Summer Expo~7/14/2025~x~B12~1": the leading 1 and the x do not show up in
    // the result, and the final 1 becomes true.
    EXPECT_EQ(shows[0], (SupplierTradeShow { 77, "Summer Expo", "7/14/2025", "B12", true }));
    // The list ends at the id 0; the triple after it is never read.
    EXPECT_EQ(supplier.representatives(),
              (QList<SupplierRepresentative> { { 12, "Acme Reps", "Ann Lee" } }));

    QStringList charges;
    for (const int field : SupplierChargeFields)
        charges << supplier.chargeText(field);
    // Amount 25 with the letter V gives " 25.00 (V)", and 1234.5 with C gives " 1,234.50 (C)",
    // both with a leading space. The other four charges have no amount or a 0 and give an empty
    // text, whatever letter may stand beside them.
    EXPECT_EQ(charges, (QStringList { u" 25.00 (V)"_s, u" 1,234.50 (C)"_s, {}, {}, {}, {} }));
}

TEST(SupplierRecord, AShortOrEmptyRecordReadsAsEmptyFields)
{
    for (const QByteArray &text : { QByteArray("2417\tAcme\t"), QByteArray() }) {
        const SupplierRecord supplier(text);
        // The highest valid field number lies past the end of both texts, so each reader has to
        // fall back to its own empty value instead of reading out of range.
        const int last = SupplierField::Count - 1;
        EXPECT_EQ(supplier.raw(last), QByteArray());
        EXPECT_EQ(supplier.integer(last), 0);
        EXPECT_FALSE(supplier.flag(last));
        EXPECT_EQ(supplier.triState(SupplierField::ElectronicArt), TriState::NotStated);
        EXPECT_EQ(supplier.letter(SupplierField::RushService), '\0');
        EXPECT_EQ(supplier.grade(SupplierField::CompositeGrade), QString());
        EXPECT_FALSE(supplier.date(SupplierField::CatalogExpiry).isValid());
        EXPECT_FALSE(supplier.HasCurrentCatalog());
        EXPECT_TRUE(supplier.tradeShows().isEmpty());
        EXPECT_TRUE(supplier.representatives().isEmpty());
        EXPECT_EQ(supplier.chargeText(SupplierField::PmsCharge), QString());
    }
    EXPECT_EQ(SupplierRecord(QByteArray()).number(), 0);
    EXPECT_TRUE(SupplierRecord(QByteArray()).isEmpty());
}

TEST(SupplierRecord, TriStatesLettersGradesAndTheCatalogYearByTheirTables)
{
    // Only the whole numbers 1 and -1 state something. A leading space is tolerated, but "1.0" is
    // not read as 1.
    const QList<std::pair<QByteArray, TriState>> triStates = {
        { "1", TriState::Yes },       { " 1", TriState::Yes },      { "-1", TriState::No },
        { "0", TriState::NotStated }, { "2", TriState::NotStated }, { "-2", TriState::NotStated },
        { "yes", TriState::NotStated }, { "1.0", TriState::NotStated }, { "", TriState::NotStated },
    };
    for (const auto &[value, expected] : triStates)
        EXPECT_EQ(SupplierRecord(record({ { 32, value } })).triState(32), expected)
            << value.constData();

    // A letter is a field of exactly one byte, kept in its own case; "YES" is not shortened to Y
    // and " Y" is not trimmed.
    const QList<std::pair<QByteArray, char>> letters = {
        { "Y", 'Y' }, { "y", 'y' }, { "S", 'S' }, { "YES", '\0' }, { " Y", '\0' }, { "", '\0' },
    };
    for (const auto &[value, expected] : letters)
        EXPECT_EQ(SupplierRecord(record({ { 26, value } })).letter(26), expected)
            << value.constData();

    // Grades are matched exactly against a fixed set: "B+" and "a+" are refused although "A+" is
    // allowed, and a trailing space is enough to refuse "A ".
    const QList<std::pair<QByteArray, QString>> grades = {
        { "A+", u"A+"_s }, { "A", u"A"_s }, { "B", u"B"_s }, { "C", u"C"_s }, { "D", u"D"_s },
        { "a+", {} },      { "B+", {} },    { "A ", {} },    { "E", {} },     { "", {} },
    };
    for (const auto &[value, expected] : grades)
        EXPECT_EQ(SupplierRecord(record({ { 43, value } })).grade(43), expected)
            << value.constData();

    // The limit lies between 1994 and 1995. A field that is not a number throughout does not
    // count, so "2024x" is false although it starts with a year.
    const QList<std::pair<QByteArray, bool>> years = {
        { "1994", false }, { "1995", true }, { "", false }, { "abc", false }, { "2024x", false },
    };
    // Field 22 holds "2024" in every row, so a reader that took the neighbouring field by mistake
    // would return true for 1994 and fail here.
    for (const auto &[value, expected] : years)
        EXPECT_EQ(SupplierRecord(record({ { 21, value }, { 22, "2024" } })).HasCurrentCatalog(),
                  expected)
            << value.constData();
}

// A supplier's policies as command 1005 returns them.
QByteArray goldenPolicies(const QByteArray &number)
{
    using namespace SupplierPolicyField;
    // Other policy fields, such as Returns, stay unset, which lets the test below check that a
    // missing text reads as an empty string.
    return record({ { Number, number },
                    { ArtInformation, "Vector art preferred\r\nNo bitmaps" },
                    { Shipping, "FOB Chicago" },
                    { Other, "Prices in US dollars" } });
}

TEST(SupplierPolicyRecord, ReadsItsTextsAndTheSupplierItBelongsTo)
{
    const SupplierPolicyRecord policies(goldenPolicies("2417"));
    EXPECT_EQ(policies.number(), 2417);
    EXPECT_TRUE(policies.belongsTo(2417));
    EXPECT_FALSE(policies.belongsTo(2418));
    EXPECT_EQ(policies.text(SupplierPolicyField::ArtInformation),
              u"Vector art preferred\r\nNo bitmaps"_s);
    EXPECT_EQ(policies.text(SupplierPolicyField::Shipping), u"FOB Chicago"_s);
    EXPECT_EQ(policies.text(SupplierPolicyField::Returns), QString());
    EXPECT_EQ(policies.text(SupplierPolicyField::Other), u"Prices in US dollars"_s);
    // An empty record belongs to no supplier, not even to number 0.
    EXPECT_FALSE(SupplierPolicyRecord().belongsTo(0));
}

// Uses the logged-in peer fixture unchanged; the separate name only groups the cache tests.
class PolicyCacheTest : public LoggedInPeerTest
{ };

// The cache holds the policies of one supplier at a time. A hit costs no request, and loading 2418
// drops 2417, so going back to 2417 would have to ask again.
TEST_F(PolicyCacheTest, AsksOncePerSupplierAndReplacesTheCacheForAnother)
{
    peer.expectRequest(Command::SupplierPolicies, Int32Bytes(2417))
        .sendReply(WireFrame::textPayload(goldenPolicies("2417")))
        .expectRequest(Command::SupplierPolicies, Int32Bytes(2418))
        .sendReply(WireFrame::textPayload(goldenPolicies("2418")));
    connectToPeer();
    SupplierPolicyCache cache;

    EXPECT_TRUE(cache.EnsureSupplierPolicies(2417));
    // The second tab that shows them asks nothing.
    EXPECT_TRUE(cache.EnsureSupplierPolicies(2417));
    EXPECT_EQ(cache.recordFor(2417).bytes(), goldenPolicies("2417"));
    // Asking for a supplier that is not held gives an empty record, not the one in the cache.
    EXPECT_TRUE(cache.recordFor(2418).isEmpty());

    EXPECT_TRUE(cache.EnsureSupplierPolicies(2418));
    EXPECT_EQ(cache.FPolicyRecord().number(), 2418);
    EXPECT_TRUE(cache.recordFor(2417).isEmpty());
    expectPeerDone();
    // Three Ensure calls but two requests: the repeated one for 2417 was answered from the cache.
    EXPECT_EQ(peer.received().size(), 2);
}

// Success means that the cache now holds the wanted supplier, not merely that a reply came. The
// same number is therefore requested three times: after an empty reply, after a reply for 999, and
// at last with the right one.
TEST_F(PolicyCacheTest, AnEmptyReplyOrAnotherSuppliersPoliciesAreNeverKeptForThisSupplier)
{
    peer.expectRequest(Command::SupplierPolicies, Int32Bytes(2417))
        .sendReply(WireFrame::textPayload(""))
        .expectRequest(Command::SupplierPolicies, Int32Bytes(2417))
        .sendReply(WireFrame::textPayload(goldenPolicies("999")))
        .expectRequest(Command::SupplierPolicies, Int32Bytes(2417))
        .sendReply(WireFrame::textPayload(goldenPolicies("2417")));
    connectToPeer();
    SupplierPolicyCache cache;

    EXPECT_FALSE(cache.EnsureSupplierPolicies(2417));
    EXPECT_TRUE(cache.FPolicyRecord().isEmpty());
    // Another supplier's policies replace the cache but are never shown for this one.
    EXPECT_FALSE(cache.EnsureSupplierPolicies(2417));
    EXPECT_EQ(cache.FPolicyRecord().number(), 999);
    EXPECT_TRUE(cache.recordFor(2417).isEmpty());
    // So the next look asks again.
    EXPECT_TRUE(cache.EnsureSupplierPolicies(2417));
    EXPECT_EQ(cache.recordFor(2417).bytes(), goldenPolicies("2417"));
    expectPeerDone();
    EXPECT_EQ(peer.received().size(), 3);
}

TEST_F(PolicyCacheTest, WithoutAConnectionNothingIsAskedAndTheCacheStays)
{
    peer.expectRequest(Command::SupplierPolicies, Int32Bytes(2417))
        .sendReply(WireFrame::textPayload(goldenPolicies("2417")));
    connectToPeer();
    SupplierPolicyCache cache;
    // The rest of the test needs a filled cache, so a failure here ends it at once.
    ASSERT_TRUE(cache.EnsureSupplierPolicies(2417));
    expectPeerDone();

    cm.Disconnect();
    // The connection is dropped and new ones are refused before the next lookup, so the cache
    // cannot simply reconnect. The macro is needed because a fatal failure inside a helper leaves
    // only the helper, not the test.
    ASSERT_NO_FATAL_FAILURE(refuseConnect());
    EXPECT_FALSE(cache.EnsureSupplierPolicies(2418));
    // A failed fetch for 2418 must not clear what is held; the cache is replaced by a reply, not
    // by the attempt to get one.
    EXPECT_EQ(cache.FPolicyRecord().bytes(), goldenPolicies("2417"));
    // The policies held still serve their own supplier without a connection.
    EXPECT_TRUE(cache.EnsureSupplierPolicies(2417));
}

} // namespace
