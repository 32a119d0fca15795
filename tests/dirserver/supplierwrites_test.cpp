// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// What an account writes about a supplier: its own information (1028) within its rights, all
// products preferred (1065), a request for tracking (1075), its rating (1024, 1025) with the
// averages and history it moves (1004, 1085), a note to the supplier (1033) and a correction
// (1018). Each is the account's own: another account never sees it.
#include "rawclient.h"
#include "samplecatalog.h"
#include "twodemoaccounts.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/protocol/productsearchreply.h"
#include "common/protocol/productsearchrequest.h"
#include "common/protocol/ratingcodec.h"
#include "common/protocol/supplierinfocodec.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/wireframe.h"

#include <QDate>
#include <QLocale>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace F = SupplierField;

// Drives a running directory server through raw requests and checks writes mostly by reading them
// back with a different command, so a reply of yes counts only once the stored data agrees. Small
// helpers pair one request with its decoder; the tests feed them either a table of cases with the
// expected reply or a short sequence of save, read and compare. The expected grades, averages and
// history values belong to the sample catalog, and several tests change the same suppliers, so
// each test needs the sample's starting state and cannot build on what an earlier one saved.
// Accounts demo, demo2 and demo9 stand against each other wherever a value is private or shared.
const QByteArray kYes(1, '\1');
// Built from a count and a character because a "\0" literal would give an empty array. Comparing
// with the whole one-byte reply also makes an empty reply or an error text fail.
const QByteArray kNo(1, '\0');

// Splits the reply into the fields that SupplierField indexes. Readers should use value(), which
// gives an empty array past the end, so a refused or short reply shows up as empty fields and not
// as an out-of-range access.
QByteArrayList record(RawClient &client, qint32 supplierId)
{
    return WireFrame::replyText(client.request(Command::SupplierRecord, int32Bytes(supplierId)))
        .split('\t');
}

// What the record shows the account, as the window would send it back unchanged.
MySupplierInfo shownInfo(RawClient &client, qint32 supplierId)
{
    // One request fills the whole struct, so its fields all come from the same state of the
    // record.
    const QByteArrayList f = record(client, supplierId);
    MySupplierInfo i;
    i.supplier = f.value(F::Number);
    i.contact = f.value(F::MyContact);
    i.contactPhone = f.value(F::MyContactPhone);
    i.contactEmail = f.value(F::MyContactEmail);
    i.note = f.value(F::MyNote);
    // toInt() gives 0 for an empty or unreadable field, the same value as being in no group.
    i.prefGroup = f.value(F::MyPrefGroup).toInt();
    i.catalogOnHand = f.value(F::MyCatalogOnHand);
    i.catalogRule = f.value(F::CatalogPriceRule);
    i.catalogAmount = f.value(F::CatalogPricePercent);
    i.customerNumber = f.value(F::MyCustomerNumber);
    // Only the exact text "1" counts as true; "0", an empty field and a missing one all read as
    // false.
    i.excluded = f.value(F::MyExcluded) == "1";
    i.otherPricing = f.value(F::OtherPricing) == "1";
    i.netRule = f.value(F::NetPriceRule);
    i.netAmount = f.value(F::NetPricePercent);
    i.pricingNote = f.value(F::PricingNote);
    i.pricingDetail = f.value(F::PricingNoteDetail);
    return i;
}

// Hands back the decoded reply without judging it, so the caller must check ok, and can check the
// words of a refusal in message.
MessageReply save(RawClient &client, const MySupplierInfo &info)
{
    return DecodeSaveReply(WireFrame::replyText(
        client.request(Command::SaveMySupplierInfo, EncodeMySupplierInfo(info))));
}

// The result is optional, so assert it before reading a member. An account that never rated the
// supplier still gets a record, with -1 for each grade; an unknown supplier gets an empty reply
// text.
std::optional<MyRatingRecord> myRating(RawClient &client, qint32 supplierId)
{
    return DecodeMyRatingRecord(client.request(Command::GetMyRating, int32Bytes(supplierId)));
}

// Returns the raw reply for comparison with kYes or kNo. By default the supplier is not told and
// no comment goes along.
QByteArray saveRating(RawClient &client, qint32 supplierId, RatingGrades grades, bool tell = false,
                      const QByteArray &comment = {})
{
    return client.request(Command::SaveMyRating,
                          EncodeRatingSave({ supplierId, grades, tell, comment }));
}

// A supplier without ratings and an unknown one both compare equal to a default RatingHistory, so
// this result alone cannot tell the two apart.
RatingHistory history(RawClient &client, qint32 supplierId)
{
    return DecodeRatingHistory(client.request(Command::RatingHistory, int32Bytes(supplierId)));
}

// The C locale keeps the month names English whatever the machine's settings, giving labels such
// as "Mar 2026".
QByteArray monthLabel(const QDate &day)
{
    return QLocale::c().toString(day, QStringLiteral("MMM yyyy")).toLatin1();
}

// The grade and report count of each category, overall last, as the record shows them.
QByteArrayList averages(RawClient &client, qint32 supplierId)
{
    const QByteArrayList f = record(client, supplierId);
    // Each entry is grade, slash, count: "B/3" is a B from three reports, "/0" a category nobody
    // has graded.
    QByteArrayList out;
    // Relies on the count being the field right after its grade. The order here is also the order
    // of the values in RatingGrades, so the entries can be matched with a saved rating by
    // position.
    for (const int field :
         { int(F::ProductQualityGrade), int(F::DeliveryGrade), int(F::CustomerServiceGrade),
           int(F::DecorationGrade), int(F::ProblemResolutionGrade) })
        out << f.value(field) + '/' + f.value(field + 1);
    // The overall count is stored apart from its grade, so it is read by its own field and not as
    // the next one.
    out << f.value(F::CompositeGrade) + '/' + f.value(F::RatingReports);
    return out;
}

using DirServerSupplierWrites = TwoDemoAccountsTest;

// Each value's rule, on Acme where demo may change everything: what the window limits the user
// to is what the server takes, and a plus or less rule needs a percentage.
TEST_F(DirServerSupplierWrites, MySupplierInfoValuesAcceptedAndRefused)
{
    // Read once, before any save, and used as the starting point of every case.
    const MySupplierInfo base = shownInfo(demo, 50001);
    ASSERT_EQ(base.contact, "Sam Rivera");
    struct Case
    {
        // The name goes into the trace, so a failure inside the loop tells which case it was.
        const char *name;
        std::function<void(MySupplierInfo &)> change;
        bool saved;
    };
    // Most limits are tried on both sides, such as 50 and 51 for the contact or 15 and 16 for the
    // customer number; too long a value is refused, not cut. The detailed note is only pinned
    // loosely, with 1000 accepted and 50001 refused. Groups stop at 5, and an empty catalog year
    // is as good as a four-digit one.
    const Case cases[] = {
        { "unchanged", [](MySupplierInfo &) {}, true },
        { "contact of 50", [](MySupplierInfo &i) { i.contact = QByteArray(50, 'c'); }, true },
        { "contact of 51", [](MySupplierInfo &i) { i.contact = QByteArray(51, 'c'); }, false },
        { "phone of 51", [](MySupplierInfo &i) { i.contactPhone = QByteArray(51, '5'); }, false },
        { "e-mail of 100", [](MySupplierInfo &i) { i.contactEmail = QByteArray(100, 'e'); }, true },
        { "e-mail of 101", [](MySupplierInfo &i) { i.contactEmail = QByteArray(101, 'e'); },
          false },
        { "customer # of 15", [](MySupplierInfo &i) { i.customerNumber = QByteArray(15, '9'); },
          true },
        { "customer # of 16", [](MySupplierInfo &i) { i.customerNumber = QByteArray(16, '9'); },
          false },
        { "short note of 51", [](MySupplierInfo &i) { i.pricingNote = QByteArray(51, 'n'); },
          false },
        { "detail of 1000", [](MySupplierInfo &i) { i.pricingDetail = QByteArray(1000, 'd'); },
          true },
        { "detail of 50001", [](MySupplierInfo &i) { i.pricingDetail = QByteArray(50001, 'd'); },
          false },
        { "catalog year 2027", [](MySupplierInfo &i) { i.catalogOnHand = "2027"; }, true },
        { "catalog year empty", [](MySupplierInfo &i) { i.catalogOnHand = ""; }, true },
        { "catalog year 5 digits", [](MySupplierInfo &i) { i.catalogOnHand = "20270"; }, false },
        { "catalog year not digits", [](MySupplierInfo &i) { i.catalogOnHand = "20x7"; }, false },
        { "group 5", [](MySupplierInfo &i) { i.prefGroup = 5; }, true },
        { "group 6", [](MySupplierInfo &i) { i.prefGroup = 6; }, false },
        { "group -1", [](MySupplierInfo &i) { i.prefGroup = -1; }, false },
        { "X without amount",
          [](MySupplierInfo &i) {
              // X stands without an amount, unlike P and L, which are refused when theirs is
              // empty.
              i.catalogRule = "X";
              i.catalogAmount = "";
          },
          true },
        { "Q of 0",
          [](MySupplierInfo &i) {
              // Zero is accepted with Q, while the same amount is refused with P below.
              i.netRule = "Q";
              i.netAmount = "0";
          },
          true },
        { "P of 999",
          [](MySupplierInfo &i) {
              // The largest amount accepted: percentages above 100 are allowed, up to three
              // digits.
              i.catalogRule = "P";
              i.catalogAmount = "999";
          },
          true },
        { "P of 1000",
          [](MySupplierInfo &i) {
              i.catalogRule = "P";
              i.catalogAmount = "1000";
          },
          false },
        { "P of 0",
          [](MySupplierInfo &i) {
              // Zero is all digits and short enough, so this refusal comes from the value itself:
              // a P rule must change the price.
              i.catalogRule = "P";
              i.catalogAmount = "0";
          },
          false },
        { "L without amount",
          [](MySupplierInfo &i) {
              // Set on the net pricing, while the P cases use the catalog pricing, so both pairs
              // of rule and amount are covered.
              i.netRule = "L";
              i.netAmount = "";
          },
          false },
        { "amount not digits",
          [](MySupplierInfo &i) {
              // The minus sign makes this fail; the direction is given by the rule, not by a
              // signed amount.
              i.netRule = "L";
              i.netAmount = "-5";
          },
          false },
        { "unknown rule",
          [](MySupplierInfo &i) {
              // The amount is a valid one, which leaves the rule's letter as the only reason for
              // the refusal.
              i.catalogRule = "Z";
              i.catalogAmount = "5";
          },
          false },
        { "unknown supplier", [](MySupplierInfo &i) { i.supplier = "999999"; }, false },
        { "supplier not a number", [](MySupplierInfo &i) { i.supplier = "Acme"; }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so a bad value from one case cannot cause the refusal of the
        // next. The server, however, keeps whatever the last accepted case saved.
        MySupplierInfo info = base;
        c.change(info);
        const MessageReply reply = save(demo, info);
        EXPECT_EQ(reply.ok, c.saved) << reply.message.constData();
        if (!c.saved) {
            EXPECT_FALSE(reply.message.isEmpty()) << "a refusal says why";
        }
    }
    // The lambda is called on the spot, which lets the reply be const and keeps the changed copy
    // out of the rest of the test. Here the exact words matter, not just the refusal.
    const MessageReply percentage = [&] {
        MySupplierInfo info = base;
        info.catalogRule = "P";
        info.catalogAmount = "";
        return save(demo, info);
    }();
    EXPECT_EQ(percentage.message, "Please enter a percentage for your pricing.");

    // Far fewer fields than a save carries. The raw text is checked in place of the decoded reply,
    // so the server itself must have answered with an error.
    const QByteArray malformed = WireFrame::textPayload("50001\tSam\t");
    EXPECT_TRUE(WireFrame::replyText(demo.request(Command::SaveMySupplierInfo, malformed))
                    .startsWith("ERR\t"));
}

// A save comes back in the record the account reads next, on any connection of its own, and
// never in another account's.
TEST_F(DirServerSupplierWrites, MySupplierInfoIsEachAccountsOwn)
{
    // Every field gets a value that is not empty, zero or false, so one lost on the way in or out
    // makes the comparison below fail.
    MySupplierInfo info;
    info.supplier = "50002";
    info.contact = "Lee Wong";
    info.contactPhone = "(617) 555-0190";
    info.contactEmail = "lee.wong@northwind.example.com";
    // The line break has to survive a record whose fields are separated by tabs.
    info.note = "Call before noon.\r\nAsk for the blank stock list.";
    info.prefGroup = 4;
    info.catalogOnHand = "2026";
    info.catalogRule = "P";
    info.catalogAmount = "12";
    info.customerNumber = "NW-77";
    info.excluded = true;
    info.otherPricing = true;
    info.netRule = "Q";
    info.netAmount = "7";
    info.pricingNote = "Net 15";
    info.pricingDetail = "Net 15 days.\r\nNo freight on samples.";
    ASSERT_TRUE(save(demo, info).ok);

    // A later session of demo's (it takes over from the first).
    RawClient again(server.port());
    ASSERT_EQ(again.login("demo", "demo123", true), "OK\t10001");
    // Compares the whole struct, read over the new connection. From here on the test uses this
    // connection, as the first session has been taken over.
    EXPECT_EQ(shownInfo(again, 50002), info);

    // demo9 reads the same supplier after demo's save; any of demo's values here would be a leak
    // between accounts.
    const QByteArrayList other = record(demo9, 50002);
    for (const int field :
         { int(F::MyContact), int(F::MyNote), int(F::MyCustomerNumber), int(F::CatalogPriceRule),
           int(F::PricingNote), int(F::MyContactEmail), int(F::OtherPricing) })
        EXPECT_EQ(other.value(field), "") << "field " << field;
    // The group and the exclusion read "0" when unset, where the text fields above are empty.
    EXPECT_EQ(other.value(F::MyPrefGroup), "0");
    EXPECT_EQ(other.value(F::MyExcluded), "0");

    // Taken out of the group again, and the exclusion lifted.
    info.prefGroup = 0;
    // Clearing has to be stored like any other value: a save that skipped zero or false would
    // leave group 4 and the exclusion in place.
    info.excluded = false;
    ASSERT_TRUE(save(again, info).ok);
    EXPECT_EQ(shownInfo(again, 50002), info);
}

// demo may change only the catalog pricing at Maple Leaf: a change in any other group is
// refused and nothing of the save is kept; an unchanged group goes through with a change of
// the catalog pricing.
TEST_F(DirServerSupplierWrites, MySupplierInfoRefusedForAGroupWithoutTheRight)
{
    // The complete record is kept, because the checks below compare all of it and not only the
    // fields a case touches.
    const QByteArrayList before = record(demo, 50003);
    EXPECT_EQ(before.value(F::MayEditPersonal), "0");
    EXPECT_EQ(before.value(F::MayEditGroups), "0");
    EXPECT_EQ(before.value(F::MayEditCatalogPricing), "1");
    EXPECT_EQ(before.value(F::MayEditNetPricing), "0");
    const MySupplierInfo base = shownInfo(demo, 50003);
    struct Case
    {
        const char *name;
        std::function<void(MySupplierInfo &)> change;
    };
    // Each case changes just one of the groups demo has no right to, so a missing check for that
    // group cannot hide behind another refusal.
    const Case refused[] = {
        { "contact", [](MySupplierInfo &i) { i.contact = "Someone Else"; } },
        { "customer number", [](MySupplierInfo &i) { i.customerNumber = "ML-9999"; } },
        { "note's text", [](MySupplierInfo &i) { i.note = "A note."; } },
        { "group", [](MySupplierInfo &i) { i.prefGroup = 1; } },
        { "exclusion", [](MySupplierInfo &i) { i.excluded = !i.excluded; } },
        { "net rule",
          [](MySupplierInfo &i) {
              // The net rule comes with a valid percentage, so the refusal is about the right and
              // not about the value.
              i.netRule = "L";
              i.netAmount = "5";
          } },
        { "other pricing", [](MySupplierInfo &i) { i.otherPricing = !i.otherPricing; } },
        { "detailed note", [](MySupplierInfo &i) { i.pricingDetail = "Changed."; } },
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        MySupplierInfo info = base;
        c.change(info);
        // Together with an allowed change, which must not be kept either.
        info.catalogRule = "L";
        info.catalogAmount = "5";
        const MessageReply reply = save(demo, info);
        EXPECT_FALSE(reply.ok);
        EXPECT_TRUE(reply.message.startsWith("You may not change")) << reply.message.constData();
        // Equality of the whole record shows that the allowed catalog pricing was dropped along
        // with the forbidden change: a save is kept entirely or not at all.
        EXPECT_EQ(record(demo, 50003), before);
    }

    MySupplierInfo allowed = base;
    allowed.catalogRule = "L";
    allowed.catalogAmount = "5";
    ASSERT_TRUE(save(demo, allowed).ok);
    // Starts from the record as it was and changes two fields, so a save that altered anything
    // else fails the comparison.
    QByteArrayList expected = before;
    expected[F::CatalogPriceRule] = "L";
    expected[F::CatalogPricePercent] = "5";
    EXPECT_EQ(record(demo, 50003), expected);
    // The rights are demo's own: demo9 may change Maple Leaf's contact.
    MySupplierInfo theirs = shownInfo(demo9, 50003);
    // The same kind of change that was refused to demo above, at the same supplier.
    theirs.contact = "Marie Roy";
    EXPECT_TRUE(save(demo9, theirs).ok);
}

// Checks only the yes or no of both commands; what the preference does to a search is checked
// further down.
TEST_F(DirServerSupplierWrites, ProductsPreferredAndTrackingRequests)
{
    struct Case
    {
        quint16 code;
        QByteArray text;
        QByteArray reply;
    };
    // The preference request needs a known supplier and a flag of 0 or 1; a 2 or a missing flag is
    // refused. Asking for tracking a second time is answered yes like the first.
    const Case cases[] = {
        { Command::SetSupplierProductsPreferred, "50001\t0", kYes },
        { Command::SetSupplierProductsPreferred, "50001\t1", kYes },
        { Command::SetSupplierProductsPreferred, "50002\t0", kYes },
        { Command::SetSupplierProductsPreferred, "999999\t0", kNo },
        { Command::SetSupplierProductsPreferred, "50001\t2", kNo },
        { Command::SetSupplierProductsPreferred, "50001", kNo },
        { Command::SetSupplierProductsPreferred, "Acme\t0", kNo },
        { Command::RequestOrderTracking, "50003", kYes },
        { Command::RequestOrderTracking, "50003", kYes },
        { Command::RequestOrderTracking, "999999", kNo },
        { Command::RequestOrderTracking, "0", kNo },
        { Command::RequestOrderTracking, "x", kNo },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.constData());
        EXPECT_EQ(demo.request(c.code, WireFrame::textPayload(c.text)), c.reply);
    }
}

// The preference codes of the search's hits of the fixed suppliers, by supplier.
QMap<qint32, QSet<int>> preferenceCodes(RawClient &client, qint32 options = 0)
{
    // The supplier filter takes an id and name for each supplier, separated by bars.
    ProductSearchRequest r;
    r.suppliers = QStringLiteral("50001 ACME PROMO|50003 MAPLE LEAF");
    r.options = options;
    const std::optional<ProductSearchReply> reply = DecodeProductSearchReply(client.request(
        Command::ProductSearch, WireFrame::textPayload(EncodeProductSearchRequest(r))));
    // A set for each supplier: comparing it with a set of one code states that all the hits of
    // that supplier carry this code.
    QMap<qint32, QSet<int>> codes;
    // A reply that cannot be decoded gives an empty map, which a check that a supplier is absent
    // would accept. The test therefore first asserts that both suppliers are found.
    if (reply) {
        for (const SearchReplyEntry &e : reply->entries)
            codes[e.SupplierId].insert(e.Preference);
    }
    return codes;
}

// All of a supplier's products preferred shows in the account's search hits (the tens of the
// preference code; the units stay its group) and only in that account's.
TEST_F(DirServerSupplierWrites, ProductsPreferredShowInTheAccountsHits)
{
    const QMap<qint32, QSet<int>> before = preferenceCodes(demo);
    ASSERT_TRUE(before.contains(50001) && before.contains(50003));
    EXPECT_EQ(before.value(50001), QSet<int> { 0 }) << "Acme is in none of demo's groups";
    EXPECT_EQ(before.value(50003), QSet<int> { 2 });
    // With the Preferred option the search leaves out Acme entirely, as its code is 0.
    EXPECT_FALSE(preferenceCodes(demo, SearchOption::Preferred).contains(50001));

    // The flag works the other way round from what one may expect: false makes the products
    // preferred, true takes that back, as the end of this test shows.
    ASSERT_EQ(demo.request(Command::SetSupplierProductsPreferred,
                           EncodeProductsPreferredRequest({ 50001, false })),
              kYes);
    ASSERT_EQ(demo.request(Command::SetSupplierProductsPreferred,
                           EncodeProductsPreferredRequest({ 50003, false })),
              kYes);
    const QMap<qint32, QSet<int>> after = preferenceCodes(demo);
    // 10 is preferred (1 in the tens) with no group (0 in the units).
    EXPECT_EQ(after.value(50001), QSet<int> { 10 });
    // 12 is the same ten added to group 2, which the supplier had before, so the preference does
    // not overwrite the group.
    EXPECT_EQ(after.value(50003), QSet<int> { 12 });
    EXPECT_TRUE(preferenceCodes(demo, SearchOption::Preferred).contains(50001));
    EXPECT_EQ(preferenceCodes(demo9).value(50001), QSet<int> { 0 }) << "demo's alone";

    // Taking the preference back returns the code from 10 to 0.
    ASSERT_EQ(demo.request(Command::SetSupplierProductsPreferred,
                           EncodeProductsPreferredRequest({ 50001, true })),
              kYes);
    EXPECT_EQ(preferenceCodes(demo).value(50001), QSet<int> { 0 });
}

// demo rated Acme last month (current) and Maple Leaf long ago (outdated); demo2 never rated
// Acme; Northwind cannot be rated.
TEST_F(DirServerSupplierWrites, MyRatingAsEachAccountGaveIt)
{
    const std::optional<MyRatingRecord> acme = myRating(demo, 50001);
    ASSERT_TRUE(acme);
    // Grades count down from 0 for A+, 1 for A and 2 for B; 6 is N/A. The order is product
    // quality, delivery, customer service, decoration, problem resolution.
    EXPECT_EQ(acme->grades, (RatingGrades { 1, 2, 0, 6, 2 }));
    EXPECT_EQ(acme->tellSupplier, 1);
    EXPECT_EQ(acme->comment, "Great rush service on the spring mugs.");
    EXPECT_FALSE(acme->outdated);
    // Only the form of the date is checked, since the day itself depends on when the test runs.
    EXPECT_TRUE(QDate::fromString(QString::fromLatin1(acme->lastRated), QStringLiteral("M/d/yyyy"))
                    .isValid())
        << acme->lastRated.constData();

    const std::optional<MyRatingRecord> maple = myRating(demo, 50003);
    ASSERT_TRUE(maple);
    EXPECT_TRUE(maple->outdated);
    // "2" marks an own rating that is outdated; a current one shows as "1" and none at all as "0".
    EXPECT_EQ(record(demo, 50003).value(F::OwnRating), "2");

    RawClient demo2(server.port());
    ASSERT_EQ(demo2.login("demo2", "demo123"), "OK\t10002");
    // Not having rated is a full record of its own: -1 for every grade and for telling the
    // supplier, and the word "Never" as the date. It does not count as outdated.
    const MyRatingRecord never { { -1, -1, -1, -1, -1 }, -1, {}, "Never", false };
    EXPECT_EQ(myRating(demo2, 50001), never);

    // The last payload holds the low three bytes of 50001 (0xC351), one byte short of a 32-bit id.
    // Its length is passed explicitly so that the final zero byte is sent too.
    for (const QByteArray &payload :
         { int32Bytes(50002), int32Bytes(999999), int32Bytes(0), QByteArray("\x51\xc3\0", 3) }) {
        EXPECT_EQ(WireFrame::replyText(demo.request(Command::GetMyRating, payload)), "")
            << payload.toHex().constData();
    }
}

TEST_F(DirServerSupplierWrites, RatingSavesAcceptedAndRefused)
{
    struct Case
    {
        const char *name;
        QByteArray payload;
        QByteArray reply;
    };
    const RatingGrades fine { 0, 1, 2, 3, 6 };
    // The order matters: the comment of 500 is the last save accepted for Acme, and the refused
    // ones after it must leave it untouched, which the read below checks. A rating with nothing
    // chosen is accepted, while a grade of 7 is past the last valid one.
    const Case cases[] = {
        { "a rating", EncodeRatingSave({ 50001, fine, false, {} }), kYes },
        { "nothing chosen", EncodeRatingSave({ 50003, { -1, -1, -1, -1, -1 }, false, {} }), kYes },
        { "comment of 500", EncodeRatingSave({ 50001, fine, true, QByteArray(500, 'c') }), kYes },
        { "comment of 501", EncodeRatingSave({ 50001, fine, true, QByteArray(501, 'c') }), kNo },
        { "cannot be rated", EncodeRatingSave({ 50002, fine, false, {} }), kNo },
        { "unknown supplier", EncodeRatingSave({ 999999, fine, false, {} }), kNo },
        { "grade 7", WireFrame::textPayload("50001\t7\t1\t1\t1\t1\t0\t\t"), kNo },
        { "fields missing", WireFrame::textPayload("50001\t1\t1\t"), kNo },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(demo.request(Command::SaveMyRating, c.payload), c.reply);
    }
    // The last accepted save is what demo reads back, today.
    const std::optional<MyRatingRecord> back = myRating(demo, 50001);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->grades, fine);
    EXPECT_EQ(back->comment, QByteArray(500, 'c'));
    EXPECT_EQ(back->lastRated,
              QLocale::c().toString(QDate::currentDate(), QStringLiteral("M/d/yyyy")).toLatin1());
    // Without telling the supplier there is no comment to keep.
    ASSERT_EQ(saveRating(demo, 50001, fine, false, "kept?"), kYes);
    EXPECT_EQ(myRating(demo, 50001)->comment, "");
}

// A new rating moves the averages of the record at once; rating again replaces the account's
// rating instead of adding one, so the sample's own ratings given again leave the published
// averages as they were.
TEST_F(DirServerSupplierWrites, RatingsMoveTheRecordsAverages)
{
    // The overall count adds up the categories' counts: 1 + 3 + 5 + 0 + 3 = 12.
    const QByteArrayList published { "A/1", "B/3", "A+/5", "/0", "B/3", "A/12" };
    ASSERT_EQ(averages(demo, 50001), published);
    // These are the grades demo already gave. Had they been added as a second rating, the overall
    // count would have risen to 16.
    ASSERT_EQ(saveRating(demo, 50001, { 1, 2, 0, 6, 2 }, true, "Again."), kYes);
    EXPECT_EQ(averages(demo, 50001), published);
    // Given again without telling the supplier and without a comment, which must not affect the
    // averages either.
    ASSERT_EQ(saveRating(demo, 50001, { 1, 2, 0, 6, 2 }), kYes);
    EXPECT_EQ(averages(demo, 50001), published);

    RawClient demo2(server.port());
    ASSERT_EQ(demo2.login("demo2", "demo123"), "OK\t10002");
    EXPECT_EQ(record(demo2, 50001).value(F::OwnRating), "0");
    // F, F, A+, A, N/A: product quality (A from 1) and delivery (B from 3) fall to C,
    // decoration gets its first grade, problem resolution is not rated.
    ASSERT_EQ(saveRating(demo2, 50001, { 5, 5, 0, 1, 6 }), kYes);
    // Four of the five grades count, so the overall goes from 12 to 16. The N/A adds nothing, and
    // problem resolution stays at B/3.
    const QByteArrayList moved { "C/2", "C/4", "A+/6", "A/1", "B/3", "A/16" };
    EXPECT_EQ(averages(demo2, 50001), moved);
    EXPECT_EQ(averages(demo, 50001), moved) << "the averages are everyone's";
    // demo2's own mark goes from "0" to "1" with its first rating.
    EXPECT_EQ(record(demo2, 50001).value(F::OwnRating), "1");
    EXPECT_EQ(record(demo, 50001).value(F::OwnRating), "1");
    // This month's value (a mean of 45) is far below the months before: the trend turns down.
    EXPECT_EQ(record(demo, 50001).value(F::RatingTrend), "D");
}

TEST_F(DirServerSupplierWrites, RatingHistoryOfAMonthAValue)
{
    // Both month labels are reckoned from this one date, going back whole months from the first.
    const QDate firstOfMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const RatingHistory acme = history(demo, 50001);
    // Eleven months as seeded, then last month's with demo's and demo9's ratings in it.
    EXPECT_EQ(acme.values, (QList<int> { 52, 55, 54, 58, 61, 60, 64, 66, 68, 70, 72, 77 }));
    // Twelve values cover the twelve months before this one. The current month has no value until
    // somebody rates in it.
    EXPECT_EQ(acme.startDate, monthLabel(firstOfMonth.addMonths(-12)));
    EXPECT_EQ(acme.stopDate, monthLabel(firstOfMonth.addMonths(-1)));
    EXPECT_EQ(record(demo, 50001).value(F::RatingTrend), "U");

    const RatingHistory maple = history(demo, 50003);
    // A single value, so the chart's first and last month are the same.
    EXPECT_EQ(maple.values, QList<int> { 60 }) << "too little for a chart";
    EXPECT_EQ(maple.startDate, maple.stopDate);
    EXPECT_EQ(record(demo, 50003).value(F::RatingTrend), "N") << "the profile's, without a chart";

    // A supplier that cannot be rated gets the same empty history as an unknown one.
    EXPECT_EQ(history(demo, 50002), RatingHistory {});
    EXPECT_EQ(history(demo, 999999), RatingHistory {});
    // The id is sent as five characters of text where the command takes a 32-bit number; the
    // answer is a count of 0 with the other fields empty.
    EXPECT_EQ(WireFrame::replyText(demo.request(Command::RatingHistory, QByteArray("50001"))),
              "0\t\t\t");

    // demo9's rating was part of last month's value. Rating again moves it: this month gains a
    // value of 100, all grades being A+, and last month goes from 77 to 82 without it.
    ASSERT_EQ(saveRating(demo9, 50001, { 0, 0, 0, 0, 0 }), kYes);
    const RatingHistory after = history(demo, 50001);
    // An assertion, because the reads of the last value and of index 11 below need the list to be
    // this long.
    ASSERT_EQ(after.values.size(), 13);
    EXPECT_EQ(after.values.last(), 100);
    // Index 11 is last month, the final entry before the new one was added.
    EXPECT_EQ(after.values.at(11), 82) << "demo9's rating moved to this month";
    EXPECT_EQ(after.stopDate, monthLabel(firstOfMonth));
}

TEST_F(DirServerSupplierWrites, SupplierNotesAcceptedOrRefusedWithAReason)
{
    struct Case
    {
        const char *name;
        QByteArray payload;
        MessageReply reply;
    };
    // The supplier name and address given here match no supplier, so a reply built from what the
    // client sent would be noticed.
    const auto note = [](qint32 id, const QByteArray &message) {
        return EncodeSupplierNote(
            { id, "Sent name", "sent@example.com", "Subject", message, false });
    };
    // A message of nothing but spaces, tabs and line breaks is treated as empty, while spaces
    // around real text do no harm. 1501 characters is one over the limit, and each refusal must
    // come with exactly its own words.
    const Case cases[] = {
        { "to Acme",
          note(50001, "Please send a catalog.\r\nThanks."),
          { true, "Your message has been sent to Acme Sample Promotions." } },
        // The directory's name, not the one the client sent.
        { "to Maple Leaf",
          note(50003, "  Hello  "),
          { true, "Your message has been sent to Maple Leaf Specialties." } },
        { "blank", note(50001, " \r\n\t "), { false, "Please type a message before sending it." } },
        { "empty", note(50001, ""), { false, "Please type a message before sending it." } },
        { "unknown supplier",
          note(999999, "Hello"),
          { false, "The specified supplier could not be located." } },
        { "no e-mail on file",
          note(900001, "Hello"),
          { false,
            "Hostile Media Test Supplier has no e-mail address on file, so your message"
            " cannot be delivered." } },
        { "too long",
          note(50001, QByteArray(1501, 'm')),
          { false,
            "The subject may be at most 200 and the message at most 1500 characters"
            " long." } },
        { "malformed",
          WireFrame::textPayload("50001\tAcme"),
          { false, "Your message could not be read." } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeNoteReply(
                      WireFrame::replyText(demo.request(Command::SendSupplierNote, c.payload))),
                  c.reply);
    }
    // Confirms the ground for the refusal above: the address is missing in the record as well.
    EXPECT_EQ(record(demo, 900001).value(F::Email), "") << "the record agrees";
}

TEST_F(DirServerSupplierWrites, CorrectionsAcceptedUnlessEmpty)
{
    struct Case
    {
        const char *name;
        QByteArray payload;
        QByteArray reply;
    };
    // The subject is optional but the text is not: a subject with only spaces below it is refused.
    // The last case has no tab, so there is nothing to separate the supplier from the rest.
    const Case cases[] = {
        { "with subject",
          EncodeSupplierCorrection(50001, "Supplier Information Update", "The fax changed."),
          kYes },
        { "without subject", EncodeSupplierCorrection(50002, {}, "New address."), kYes },
        { "subject only", EncodeSupplierCorrection(50001, "Supplier Information Update", "  "),
          kNo },
        { "empty", EncodeSupplierCorrection(50001, {}, {}), kNo },
        { "unknown supplier", EncodeSupplierCorrection(999999, {}, "Gone."), kNo },
        { "no tab", WireFrame::textPayload("50001"), kNo },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(demo.request(Command::SupplierCorrection, c.payload), c.reply);
    }
}

// Before login every one of these is refused as its reply kind says.
TEST(DirServerSupplierWritesLoggedOut, RefusedBeforeLogin)
{
    // Starts its own server because the fixture's accounts are already logged in.
    LocalDirServer server;
    ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
    RawClient client(server.port());
    // Takes the greeting off the connection first, so that the next thing read is the reply to a
    // request.
    client.readGreeting();
    // The refusals take three forms: a single zero byte here, an empty text for the rating record,
    // and a reply with ok false for the supplier information.
    EXPECT_EQ(client.request(Command::SaveMyRating, EncodeRatingSave({ 50001, {}, false, {} })),
              kNo);
    EXPECT_EQ(WireFrame::replyText(client.request(Command::GetMyRating, int32Bytes(50001))), "");
    EXPECT_FALSE(DecodeSaveReply(WireFrame::replyText(client.request(Command::SaveMySupplierInfo,
                                                                     EncodeMySupplierInfo({}))))
                     .ok);
}

} // namespace
