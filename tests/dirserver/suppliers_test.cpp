// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// Checks supplier records and the ways to reach a supplier: the home page's new suppliers, the
// lookup by identifier, the quick find and the filter lists. Record fields are addressed by plain
// position here, so the field count is asserted where positions first matter. Numbers found
// through one command are read back through the record command to show that they agree. Bad input
// must give an empty text or a zero result.
constexpr int kRecordFields = 139;

class DirServerSuppliers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    }

    // The record ends with a tab, so the split gives one piece more than there are fields: 140 for
    // 139, the last one empty.
    QByteArrayList record(RawClient &client, qint32 supplierId)
    {
        return WireFrame::replyText(client.request(Command::SupplierRecord, int32Bytes(supplierId)))
            .split('\t');
    }

    LocalDirServer server;
    RawClient demo { server.port() };
};

} // namespace

// The whole record is in supplierrecord_test.cpp; here what each reader's pricing adds.
TEST_F(DirServerSuppliers, RecordCarriesTheReadersOwnPricing)
{
    const QByteArrayList f = record(demo, 50001);
    ASSERT_EQ(f.size(), kRecordFields + 1);
    // Takes fields 101 to 106, so for demo field 101 is P, 102 is 10 and 104 is X.
    EXPECT_EQ(f.mid(101, 6), QByteArrayList({ "P", "10", "1", "X", "0", "0" }));
    EXPECT_EQ(f.value(111), "");

    // Each reader gets the pricing of its own account, or none.
    RawClient demo9(server.port());
    ASSERT_EQ(demo9.login("demo9", "demo123"), "OK\t10009");
    const QByteArrayList other = record(demo9, 50001);
    EXPECT_EQ(other.mid(101, 6), QByteArrayList({ "L", "5", "1", "Q", "15", "0" }));
    RawClient demo2(server.port());
    ASSERT_EQ(demo2.login("demo2", "demo123"), "OK\t10002");
    const QByteArrayList none = record(demo2, 50001);
    // Field 103 is skipped: it holds the right to edit net pricing, not a pricing value.
    for (int index : { 101, 102, 104, 105, 106, 111, 112 })
        EXPECT_EQ(none.value(index), "") << "field " << index;

    const QByteArrayList canadian = record(demo, 50003);
    EXPECT_EQ(canadian.value(11), "CANADA");
    EXPECT_EQ(canadian.value(24), "CAD");
    EXPECT_EQ(canadian.value(101), "");
    EXPECT_EQ(canadian.value(102), "") << "no percent without its kind";
    EXPECT_EQ(canadian.value(106), "1");
    EXPECT_EQ(canadian.value(111), "Net 30 terms");
}

TEST_F(DirServerSuppliers, HomePageNewSuppliersAreRealSuppliers)
{
    const QByteArrayList start
        = demo.requestText(Command::StartSession, "1\t1\t4\t\t0\t").split('\t');
    ASSERT_EQ(start.size(), 91);
    // The names are pieces 67 to 71 of the session reply and the numbers 72 to 76, so n = 2 pairs
    // piece 69 with piece 74.
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        const QByteArrayList f = record(demo, start[72 + n].toInt());
        ASSERT_EQ(f.size(), kRecordFields + 1);
        EXPECT_EQ(f[0], start[72 + n]);
        EXPECT_EQ(f[1], start[67 + n]);
        EXPECT_EQ(f[93], "1") << "a new supplier";
    }
}

TEST_F(DirServerSuppliers, RecordOfNoSupplierIsAnEmptyText)
{
    // Four well-formed numbers that no supplier has, then payloads of two, five and zero bytes
    // where a number takes four.
    const QByteArray payloads[] = {
        int32Bytes(9999),
        int32Bytes(0),
        int32Bytes(-1),
        int32Bytes(std::numeric_limits<qint32>::max()),
        int32Bytes(50001).left(2),
        int32Bytes(50001) + 'x',
        {},
    };
    for (const QByteArray &payload : payloads) {
        // Shown in hex, because the payloads hold zero bytes that would end a C string early.
        SCOPED_TRACE(payload.toHex().constData());
        EXPECT_EQ(demo.request(Command::SupplierRecord, payload), QByteArray(1, '\0'));
    }
    EXPECT_EQ(record(demo, 50001).value(1), "Acme Sample Promotions");
}

TEST_F(DirServerSuppliers, LookupFindsASupplierByEachKindOfIdentifier)
{
    struct Case
    {
        QByteArray payload;
        QByteArray reply;
    };
    // Each full payload is kind, tab, identifier, tab; the reply is the supplier number, a tab and
    // 1, or 0 for a supplier without products. Outer spaces and letter case do not matter, but
    // ACME alone does not find ACME PROMO, and % is no wildcard. No match answers 0 for both.
    const Case cases[] = {
        { "1\tAcme Sample Promotions\t", "50001\t1" },
        { "1\t  acme sample PROMOTIONS \t", "50001\t1" },
        { "2\tNORTHWIND\t", "50002\t0" }, // a supplier without products
        { "4\tacmepr\t", "50001\t1" },
        { "5\t100103\t", "50003\t1" },
        { "6\t2003\t", "50003\t1" },
        { "2\tACME\t", "0\t0" }, // whole identifiers only
        { "3\tACMEPR\t", "0\t0" }, // no such kind
        { "x\tACMEPR\t", "0\t0" },
        { "1\t\t", "0\t0" },
        { "1", "0\t0" },
        { "", "0\t0" },
        { "1\tO'Brien\"; DROP TABLE suppliers; --\t", "0\t0" },
        { "1\t%\t", "0\t0" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.payload.constData());
        EXPECT_EQ(demo.requestText(Command::SupplierLookup, c.payload), c.reply);
    }
    EXPECT_EQ(record(demo, 50002).value(1), "Northwind Imprints");
}

TEST_F(DirServerSuppliers, QuickFindTakesANumberNameAddressOrPhone)
{
    struct Case
    {
        QByteArray text;
        qint32 supplierId;
    };
    // A result of 0 means nothing was found. 99999999999 exceeds the largest qint32, 2147483647,
    // and must not wrap round to some supplier; % and _ must not act as SQL wildcards, or they
    // would match a name. 888.555.0110 shows that a phone number is found whatever its
    // punctuation.
    const Case cases[] = {
        { "50002", 50002 },
        { " 50003 ", 50003 },
        { "acme sample promotions", 50001 },
        { "Maple Leaf", 50003 },
        { "ORDERS@northwind.example.com", 50002 },
        { "www.acme-sample.example.com", 50001 },
        { "(416) 555-0110", 50003 },
        { "888.555.0110", 50003 }, // the toll-free number
        { "Northw", 50002 }, // the start of a name
        { "acme", 50001 },
        { "555", 0 }, // too few digits for a phone number
        { "99999999999", 0 },
        { "%", 0 },
        { "_", 0 },
        { "' OR '1'='1", 0 },
        { "   ", 0 },
        { "", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.constData());
        EXPECT_EQ(
            int32From(demo.request(Command::SupplierQuickFind, WireFrame::textPayload(c.text))),
            c.supplierId);
    }
    // A text without its zero byte is taken whole.
    EXPECT_EQ(int32From(demo.request(Command::SupplierQuickFind, "50001")), 50001);
}

TEST_F(DirServerSuppliers, FilterListsHoldEachStateAndCountryOnce)
{
    const QByteArrayList states = demo.requestText(Command::FilterList, "0").split('\t');
    ASSERT_GE(states.size(), 4);
    EXPECT_EQ(states.last(), "") << "a tab ends the list";
    // The empty piece after the last tab has to go first: it would break the sort order and the
    // check for empty entries.
    const QByteArrayList entries = states.first(states.size() - 1);
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
    // A set drops repeats, so equal sizes mean that each state is listed once.
    EXPECT_EQ(QSet<QByteArray>(entries.begin(), entries.end()).size(), entries.size());
    for (const char *state : { "IL", "MA", "ON" })
        EXPECT_TRUE(entries.contains(state)) << state;
    EXPECT_FALSE(entries.contains("")) << "an empty entry would cut the list";

    EXPECT_EQ(demo.requestText(Command::FilterList, "1"), "CANADA\tUS\t");
    for (const char *kind : { "2", "-1", "x", "" }) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(demo.request(Command::FilterList, WireFrame::textPayload(kind)),
                  QByteArray(1, '\0'));
    }
}
