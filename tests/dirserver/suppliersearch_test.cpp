// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/protocol/supplierrecordfields.h"
#include "common/protocol/suppliersearchcodec.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Rows = QList<SupplierSearchRow>;

DirServerOptions scaled()
{
    // The tests below lean on this size. The order test expects at least 100 suppliers, and the
    // paging test needs more than 60 line names, so that a 20-row window can move 25 rows down and
    // still be full.
    DirServerOptions options;
    options.scale = 5; // about a hundred suppliers with products, 2,000 listed ones
    return options;
}

// Gives each test its own server and one client logged in as demo. Searches go through ask(),
// which everything() repeats until the index ends, and record() fetches a supplier by another
// command, so that a filter's result can be held against data the search did not supply.
class DirServerSupplierSearch : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the helpers can count on a
    // logged-in client. Just the status is compared, since these tests do not use the account
    // number that follows it.
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(demo.login("demo", "demo123").left(3), "OK\t");
    }

    // Direction 0 starts at the first row at or after the anchor, 1 after it, and -1 goes
    // backwards from it, nearest row first. A reply that cannot be decoded gives nullopt, which
    // differs from a valid reply with no rows.
    std::optional<Rows> ask(int key, const QByteArray &anchor, int direction, int count,
                            std::optional<SupplierSearchFilter> filter = std::nullopt)
    {
        return DecodeSupplierSearchReply(demo.request(
            Command::SupplierSearch,
            EncodeSupplierSearchRequest({ key, anchor, direction, count, filter })));
    }

    // The whole index of a key, read forward from the start.
    Rows everything(int key, const std::optional<SupplierSearchFilter> &filter = std::nullopt)
    {
        // An undecodable reply becomes an empty list here and so looks like the end of the index.
        // Callers that need rows check the size or the content themselves.
        Rows all = ask(key, "", 0, kMaxSupplierSearchRows, filter).value_or(Rows {});
        while (!all.isEmpty()) {
            // Direction 1 leaves the anchor row out. With 0 the last row would come again each
            // time and the loop would not end. The anchor is the caption in upper case, the form
            // in which the index is ordered.
            const Rows more = ask(key, all.last().display.toUpper(), 1, kMaxSupplierSearchRows,
                                  filter)
                                  .value_or(Rows {});
            // An empty page marks the end. A short page is not taken for it, which costs one more
            // request.
            if (more.isEmpty())
                break;
            all += more;
        }
        return all;
    }

    QByteArrayList record(qint32 id)
    {
        // An empty reply still splits into one empty field, so callers read fields with value(),
        // which gives an empty text for an index that is not there.
        return WireFrame::replyText(
                   demo.request(Command::SupplierRecordLookup, EncodeSupplierRecordLookup(id)))
            .split('\t');
    }

    // Must stay above demo: members are built in this order, and demo needs the port of a server
    // that already exists. The client is also destroyed before its server.
    LocalDirServer server { scaled() };
    RawClient demo { server.port() };
};

// The search window as the client keeps it: 20 rows, moved by the rows that scroll in.
struct Window
{
    // Kept in index order, the first row at the top. Its two ends are the anchors for the next
    // move.
    Rows rows;

    void move(const Rows &in, int direction)
    {
        for (const SupplierSearchRow &row : in) {
            if (direction > 0) {
                // Going down, one row leaves the top for each that comes in, so the size stays the
                // same. The window must not be empty.
                rows.removeFirst();
                rows.append(row);
            } else {
                // Going up, the bottom row leaves only when the window is full, so a shorter one
                // grows to 20 first.
                if (rows.size() == 20)
                    rows.removeLast();
                // Rows come nearest first, so adding each at the front restores the index order:
                // above row 30 the reply 29, 28, 27 becomes 27, 28, 29.
                rows.prepend(row);
            }
        }
    }
};

} // namespace

TEST_F(DirServerSupplierSearch, EveryKeyIsOneStrictOrderWithTheKeyFirst)
{
    const qsizetype suppliers = everything(SupplierSearchKey::TavoNumber).size();
    EXPECT_GE(suppliers, 100);
    for (int key = 0; key < SupplierSearchKey::Count; ++key) {
        SCOPED_TRACE(key);
        const Rows all = everything(key);
        // The keys up to this one must list every supplier. The later ones may list fewer, so
        // their sizes are not compared.
        if (key <= SupplierSearchKey::TavoNumber) {
            EXPECT_EQ(all.size(), suppliers) << "every supplier has a name and a number";
        }
        QByteArrayList sorted;
        for (const SupplierSearchRow &row : all)
            sorted.append(row.display.toUpper());
        // is_sorted accepts equal neighbours, so the check after it is what makes the order
        // strict. In a sorted list equal captions stand side by side, and comparing neighbours
        // finds them all.
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << "two rows one caption: an anchor could not tell them apart";
    }
    // The display text starts with the value of the key.
    const QByteArrayList acme = record(50001);
    // Reads the whole index of the key for each call. A supplier that is not listed gives an empty
    // text, which fails the comparisons with full captions below.
    const auto rowOf = [&](int key) {
        for (const SupplierSearchRow &row : everything(key))
            if (row.supplierNumber == 50001)
                return row.display;
        return QByteArray();
    };
    EXPECT_EQ(rowOf(SupplierSearchKey::LineName), "ACME PROMO - Acme Sample Promotions #50001");
    EXPECT_EQ(rowOf(SupplierSearchKey::TavoNumber), "50001 - ACME PROMO");
    EXPECT_EQ(rowOf(SupplierSearchKey::Phone), "3125550142 - ACME PROMO #50001");
    EXPECT_TRUE(rowOf(SupplierSearchKey::Company).startsWith(acme.value(SupplierField::CompanyName)));
}

TEST_F(DirServerSupplierSearch, PagingByAnchorNeverSkipsOrRepeats)
{
    const Rows all = everything(SupplierSearchKey::LineName);
    ASSERT_GT(all.size(), 60);
    const Rows fresh = ask(SupplierSearchKey::LineName, "", 0, 20).value();
    ASSERT_EQ(fresh, all.mid(0, 20));

    // Works on a copy of the window, so the caller's stays as it was. The sign of delta picks the
    // edge row used as the anchor and the direction, its size the number of rows asked for.
    const auto moved = [&](Window w, int delta) {
        const QByteArray anchor
            = (delta < 0 ? w.rows.first() : w.rows.last()).display.toUpper();
        const int direction = delta < 0 ? -1 : 1;
        w.move(ask(SupplierSearchKey::LineName, anchor, direction, std::abs(delta)).value(),
               direction);
        return w;
    };

    // Large down then large up: the same twenty rows.
    Window w { fresh };
    // Down 19 from rows 0..19 anchors at row 19 and gives 19..38. Up 19 then anchors at that same
    // row, now the first, and brings 18..0 back. One row of overlap is the least a move can keep.
    w = moved(moved(w, 19), -19);
    EXPECT_EQ(w.rows, fresh);

    // Down 25 times: the slice 25..44.
    w = Window { fresh };
    for (int i = 0; i < 25; ++i)
        w = moved(w, 1);
    EXPECT_EQ(w.rows, all.mid(25, 20));

    // Up at the top: nothing before the first row.
    w = Window { fresh };
    // The optional must hold an empty list: nullopt would not compare equal, so an undecodable
    // reply fails here.
    EXPECT_EQ(ask(SupplierSearchKey::LineName, fresh.first().display.toUpper(), -1, 1),
              Rows {});
    EXPECT_EQ(moved(w, -1).rows, fresh);

    // Rows before the anchor come nearest-first.
    const Rows before
        = ask(SupplierSearchKey::LineName, all[30].display.toUpper(), -1, 5).value();
    EXPECT_EQ(before, Rows({ all[29], all[28], all[27], all[26], all[25] }));

    // A typed text starts the window at the first row at or after it.
    const QByteArray typed = all[40].display.left(3).toUpper();
    const Rows jumped = ask(SupplierSearchKey::LineName, typed, 0, 20).value();
    ASSERT_FALSE(jumped.isEmpty());
    // The expected row is worked out from the full list. It may stand before row 40 when several
    // captions share the three letters, but row 40 itself qualifies, so the search cannot run off
    // the end.
    const auto first = std::find_if(all.begin(), all.end(), [&](const SupplierSearchRow &r) {
        return r.display.toUpper() >= typed;
    });
    EXPECT_EQ(jumped.first(), *first);
}

TEST_F(DirServerSupplierSearch, FiltersNarrowTheIndex)
{
    // Looks up one field of each row's own record, one request a row, so the filter is checked
    // against the record and not against itself.
    const auto records = [&](const Rows &rows, int field) {
        QByteArrayList values;
        for (const SupplierSearchRow &row : rows)
            values.append(record(row.supplierNumber).value(field));
        return values;
    };
    SupplierSearchFilter f;
    f.newOnly = true;
    const Rows fresh = everything(SupplierSearchKey::Company, f);
    EXPECT_EQ(fresh.size(), 5) << "the home page's five new suppliers";
    for (const QByteArray &flag : records(fresh, SupplierField::NewSupplier))
        EXPECT_EQ(flag, "1");

    f = {};
    f.state = "MA";
    const Rows ma = everything(SupplierSearchKey::LineName, f);
    ASSERT_FALSE(ma.isEmpty());
    for (const QByteArray &state : records(ma, SupplierField::MailState))
        EXPECT_EQ(state, "MA");

    // The flags the record also tells: every row has it, and not every supplier.
    const qsizetype everybody = everything(SupplierSearchKey::TavoNumber).size();
    // Pairs each filter flag with the record field that must read "1" for every row it lets
    // through.
    const struct
    {
        bool SupplierSearchFilter::*flag;
        int field;
    } flags[] = {
        { &SupplierSearchFilter::specialsOnly, SupplierField::HasSpecials },
        { &SupplierSearchFilter::minorityOwnedOnly, SupplierField::MinorityOwned },
    };
    for (const auto &c : flags) {
        SCOPED_TRACE(c.field);
        f = {};
        f.*c.flag = true;
        const Rows some = everything(SupplierSearchKey::TavoNumber, f);
        // Both bounds are needed: with no rows the loop below would check nothing, and with all of
        // them the flag would have had no effect.
        EXPECT_FALSE(some.isEmpty());
        EXPECT_LT(some.size(), everybody);
        for (const QByteArray &value : records(some, c.field))
            EXPECT_EQ(value, "1");
    }
    for (bool SupplierSearchFilter::*flag :
         { &SupplierSearchFilter::serviceProvidersOnly, &SupplierSearchFilter::notRatedByMe,
           &SupplierSearchFilter::personalNotesOnly }) {
        f = {};
        f.*flag = true;
        // No record field is compared for these flags, so the test asks only that each lets some
        // suppliers through and holds some back.
        const qsizetype some = everything(SupplierSearchKey::TavoNumber, f).size();
        EXPECT_GT(some, 0);
        EXPECT_LT(some, everybody);
    }

    // No group chosen: nobody.
    f = {};
    f.groups = "99";
    EXPECT_EQ(everything(SupplierSearchKey::LineName, f), Rows {});
    // All five groups: the account's own members (1080); leaving them out: everybody else.
    const QByteArrayList groups
        = WireFrame::replyText(demo.request(Command::PrefGroupList)).split('\t');
    QList<qint32> members;
    // Field 0 is the number of entries, and the supplier numbers stand three fields apart from
    // field 2 on: entry 0 at 2, entry 1 at 5, entry 2 at 8.
    for (int i = 0; i < groups.value(0).toInt(); ++i)
        members.append(groups.value(2 + 3 * i).toInt());
    ASSERT_FALSE(members.isEmpty());
    std::sort(members.begin(), members.end());
    const auto numbers = [](const Rows &rows) {
        QList<qint32> ids;
        for (const SupplierSearchRow &row : rows)
            ids.append(row.supplierNumber);
        // The index is in text order, where "100000" comes before "50001", so both lists are
        // sorted as numbers before they are compared.
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    f.groups = "1,2,3,4,5";
    EXPECT_EQ(numbers(everything(SupplierSearchKey::TavoNumber, f)), members);
    // The leading E turns the list into an exclusion. Members and non-members together must then
    // add up to the whole index.
    f.groups = "E1,2,3,4,5";
    EXPECT_EQ(everything(SupplierSearchKey::TavoNumber, f).size() + members.size(),
              everything(SupplierSearchKey::TavoNumber).size());

    // Typed wildcards match themselves.
    for (const char *wild : { "%", "_", "A%", "\\" }) {
        // Taken as a LIKE pattern, "%" would match every company. Taken literally, none of these
        // texts occurs in a company name.
        f = {};
        f.company = wild;
        EXPECT_EQ(everything(SupplierSearchKey::LineName, f), Rows {}) << wild;
    }
    f = {};
    // Matches "Acme Sample Promotions" from the middle of the name and in another letter case.
    f.company = "sample promo";
    EXPECT_EQ(everything(SupplierSearchKey::LineName, f).value(0).supplierNumber, 50001);

    // Around Chicago within 50 miles: Acme, not Northwind in Boston.
    f = {};
    f.zip = "60601";
    f.radius = "50";
    const Rows chicago = everything(SupplierSearchKey::TavoNumber, f);
    const auto has = [](const Rows &rows, int id) {
        return std::any_of(rows.begin(), rows.end(),
                           [id](const SupplierSearchRow &r) { return r.supplierNumber == id; });
    };
    EXPECT_TRUE(has(chicago, 50001));
    EXPECT_FALSE(has(chicago, 50002));
    // Only the radius changes, so the missing 50002 above was a matter of distance and not of a
    // supplier without a known place.
    f.radius = "1500";
    EXPECT_TRUE(has(everything(SupplierSearchKey::TavoNumber, f), 50002));
}

TEST_F(DirServerSupplierSearch, RecordLookupIsTheSupplierRecord)
{
    const QByteArray viaSearch
        = demo.request(Command::SupplierRecordLookup, EncodeSupplierRecordLookup(50001));
    // The two commands take differently encoded payloads but must answer with the same bytes.
    EXPECT_EQ(viaSearch, demo.request(Command::SupplierRecord, int32Bytes(50001)));
    EXPECT_EQ(record(50001).value(0), "50001");
    for (const qint32 missing : { 0, -5, 999999 })
        EXPECT_EQ(WireFrame::replyText(demo.request(Command::SupplierRecordLookup,
                                                    EncodeSupplierRecordLookup(missing))),
                  "")
            << missing;
}

// The payload as the client writes it: five fields each followed by a tab, the fifth the
// sixteen tab-ended filter fields (empty with the filters off).
TEST_F(DirServerSupplierSearch, ReadsTheFiveTabEndedFields)
{
    const QByteArray noFilters = "\t\t\t\t\t\t\t0\t\t\t0\t0\t0\t0\t0\t\t";
    const std::optional<Rows> rows = ask(0, "", 0, 3);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3);
    const QByteArray expected = WireFrame::replyText(EncodeSupplierSearchReply(*rows));
    // Written out by hand so that the server is held to the wire format itself, not just to what
    // the shared encoder produces. The last tab ends the fifth field, after the sixteen that end
    // the filter fields.
    EXPECT_EQ(
        demo.requestText(Command::SupplierSearch, QByteArray("0\t\t0\t3\t" + noFilters + '\t')),
        expected);
    EXPECT_EQ(demo.requestText(Command::SupplierSearch, "0\t\t0\t3\t\t"), expected);
}

TEST_F(DirServerSupplierSearch, MalformedSearchIsAnEmptyReply)
{
    // Each text departs from a valid request in one way, such as a key of 9, one tab too many or a
    // direction of 5. The last has all sixteen filter fields but not the tab that closes the field
    // around them.
    for (const char *bad :
         { "", "9\tA\t0\t20\t\t", "0\tA\t0\t20\t\t\t", "0\tA\t5\t20\t\t",
           // the fifth field's tab left out
           "0\tA\t0\t20\t", "0\tA\t0\t20\t\t\t\t\t\t\t\t0\t\t\t0\t0\t0\t0\t0\t\t" })
        EXPECT_EQ(demo.requestText(Command::SupplierSearch, bad), "") << bad;
}
