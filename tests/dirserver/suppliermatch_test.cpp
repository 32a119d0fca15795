// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The supplier match list's details over the socket: a page of suppliers (1017) and one
// supplier for the report (1006).
#include "rawclient.h"
#include "samplecatalog.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/protocol/suppliermatchcodec.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

using F = SupplierListRow;

// Checks that supplier match rows come back complete and in place, both as a page and for a single
// supplier. Each test talks to its own local server, and SetUp logs demo in first because the
// commands refuse a client without a login. The page helper encodes the numbers and decodes the
// rows, while the refusal tests compare the raw reply bytes.
class DirServerSupplierMatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    }

    QList<SupplierListRow> page(const QList<qint32> &ids)
    {
        return DecodeSupplierListRows(
            demo.request(Command::SupplierMatchRows, EncodeSupplierMatchRowsRequest(ids)));
    }

    LocalDirServer server;
    RawClient demo { server.port() };
};

TEST_F(DirServerSupplierMatch, PageRowsComeInRequestOrderWithUnknownsKeptEmpty)
{
    // The numbers are out of order and the unknown one is in the middle, so a sorted reply or a
    // dropped row would show up as a shift.
    const QList<SupplierListRow> rows = page({ 50002, 999999, 50001 });
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].at(F::Number), "50002");
    EXPECT_EQ(rows[0].at(F::Company), "Northwind Imprints");
    EXPECT_EQ(rows[0].at(F::AltPhone), "") << "Northwind has no toll-free number";
    EXPECT_EQ(rows[1], SupplierListRow {}) << "an unknown supplier keeps its place, empty";

    const SupplierListRow expected { { "50001", "Acme Sample Promotions", "ACME PROMO", "Chicago",
                                       "IL", "(312) 555-0142", "(800) 555-0142", "(312) 555-0143",
                                       "(800) 555-0143", "sales@acme-sample.example.com", "A" } };
    EXPECT_EQ(rows[2], expected);

    // The single-supplier command must give the same row as the page, so both are compared with
    // one expected value.
    const QByteArray reply = demo.request(Command::SupplierListReport, int32Bytes(50001));
    EXPECT_EQ(DecodeSupplierListReportReply(reply), expected);
}

TEST_F(DirServerSupplierMatch, MalformedRequestsGetAnEmptyText)
{
    // An empty text is its closing zero byte alone, so a refusal is one byte and not an empty
    // payload.
    const QByteArray empty(1, '\0');
    QByteArray nine = EncodeSupplierMatchRowsRequest({ 50001 });
    nine[0] = 9;
    EXPECT_EQ(demo.request(Command::SupplierMatchRows, nine), empty);
    EXPECT_EQ(demo.request(Command::SupplierMatchRows,
                           EncodeSupplierMatchRowsRequest({ 50001 }).first(32)),
              empty);
    EXPECT_EQ(demo.request(Command::SupplierMatchRows, WireFrame::textPayload("50001")), empty);
    // The digits as text are five bytes, not the four of a binary number.
    EXPECT_EQ(demo.request(Command::SupplierListReport, QByteArray("50001")), empty);
    EXPECT_EQ(demo.request(Command::SupplierListReport, int32Bytes(999999)), empty);
    EXPECT_EQ(demo.request(Command::SupplierListReport, int32Bytes(-5)), empty);
    // The connection is still good after every refusal.
    EXPECT_EQ(page({ 50001 }).value(0).at(F::Number), "50001");
}

TEST_F(DirServerSupplierMatch, NotLoggedInGetsNothing)
{
    RawClient stranger { server.port() };
    // Reading the greeting shows that the connection works, so the refusal comes from the missing
    // login.
    ASSERT_FALSE(stranger.readGreeting().isEmpty());
    EXPECT_EQ(
        stranger.request(Command::SupplierMatchRows, EncodeSupplierMatchRowsRequest({ 50001 })),
        QByteArray(1, '\0'));
}

} // namespace
