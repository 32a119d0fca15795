// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The order form's commands at the stand-in alone: the defaults (1076) and orders (1019) with
// the account's right, the supplier's acceptance and the request numbers.
#include "localdirserver.h"
#include "rawclient.h"
#include "samplecatalog.h"

#include "common/protocol/commands.h"
#include "common/protocol/ordercodec.h"
#include "common/protocol/orderrecordscodec.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

namespace {

constexpr qint32 kAcme = 50001;
constexpr qint32 kMapleLeaf = 50003;

class DirServerOrderForm : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.isReady()) << qPrintable(server.failure()); }

    static std::optional<OrderReply> submit(RawClient &client, const OrderRecord &order)
    {
        return DecodeOrderReply(client.request(Command::SubmitOrder, EncodeOrderRecord(order)));
    }

    static OrderRecord mugs(qint32 supplierId)
    {
        OrderRecord o;
        o.supplierId = supplierId;
        o.lines = { { 2, "144", "AC-1001", "Classic Mugs", "Red", "White", {} } };
        return o;
    }

    LocalDirServer server;
};

// demo has a ship-to default of its own; demo2 none, so the client takes the bill-to address.
TEST_F(DirServerOrderForm, DefaultsFromTheAccountAndItsShipToDefault)
{
    RawClient demo(server.port()), demo2(server.port());
    ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    ASSERT_EQ(demo2.login("demo2", "demo123"), "OK\t10002");
    const std::optional<OrderDefaults> mine
        = DecodeOrderDefaults(demo.request(Command::OrderDefaults, {}));
    ASSERT_TRUE(mine);
    EXPECT_FALSE(mine->billTo[AddrCompany].isEmpty());
    EXPECT_EQ(mine->shipTo[AddrCompany], "Demo Promotions Warehouse");
    EXPECT_EQ(mine->shipTo[AddrZip], "62703");
    EXPECT_FALSE(mine->residential);
    const std::optional<OrderDefaults> other
        = DecodeOrderDefaults(demo2.request(Command::OrderDefaults, {}));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->shipTo[AddrStreet].isEmpty());
    // Before login: the empty text.
    RawClient stranger(server.port());
    EXPECT_FALSE(DecodeOrderDefaults(stranger.request(Command::OrderDefaults, {})));
}

TEST_F(DirServerOrderForm, RefusalsKeepNothing)
{
    RawClient demo(server.port()), demo2(server.port());
    ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    ASSERT_EQ(demo2.login("demo2", "demo123"), "OK\t10002");
    OrderRecord noLines = mugs(kAcme);
    noLines.lines.clear();
    const struct
    {
        const char *name;
        RawClient *client;
        QByteArray payload;
    } cases[] = {
        { "without the right", &demo2, EncodeOrderRecord(mugs(kAcme)) },
        { "without lines", &demo, EncodeOrderRecord(noLines) },
        { "Northwind accepts none", &demo, EncodeOrderRecord(mugs(50002)) },
        { "unknown supplier", &demo, EncodeOrderRecord(mugs(49999)) },
        { "malformed", &demo, WireFrame::textPayload("1\t2\t3") },
    };
    const QDate today = QDate::currentDate();
    const auto count = [&] {
        return DecodeRequestHistoryReply(WireFrame::replyText(demo.request(
                                             Command::RequestHistory,
                                             EncodeRequestHistoryRequest({ today, today, 0 }))))
            .size();
    };
    const qsizetype before = count();
    for (const auto &c : cases) {
        const std::optional<OrderReply> reply
            = DecodeOrderReply(c.client->request(Command::SubmitOrder, c.payload));
        ASSERT_TRUE(reply) << c.name;
        EXPECT_FALSE(reply->accepted) << c.name;
        EXPECT_FALSE(reply->message.isEmpty()) << c.name;
    }
    EXPECT_EQ(count(), before);
}

// A stored copy is pending under a new number; the send under that number makes it e-mailed,
// after which the number takes nothing more, and another account cannot use it.
TEST_F(DirServerOrderForm, ACopyThenASendUnderOneNumber)
{
    RawClient demo(server.port()), demo9(server.port());
    ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    ASSERT_EQ(demo9.login("demo9", "demo123"), "OK\t10009");
    OrderRecord order = mugs(kMapleLeaf);
    const std::optional<OrderReply> stored = submit(demo, order);
    ASSERT_TRUE(stored && stored->accepted);
    const QDate today = QDate::currentDate();
    const auto row = [&] {
        for (const RequestHistoryRow &r : DecodeRequestHistoryReply(WireFrame::replyText(
                 demo.request(Command::RequestHistory,
                              EncodeRequestHistoryRequest({ today, today, 0 }))))) {
            if (r.requestId == stored->requestNumber)
                return r;
        }
        return RequestHistoryRow {};
    };
    EXPECT_EQ(row().status, "W");
    EXPECT_TRUE(row().delivered.isEmpty());

    order.requestNumber = stored->requestNumber;
    order.send = true;
    EXPECT_FALSE(submit(demo9, order)->accepted);
    const std::optional<OrderReply> sent = submit(demo, order);
    ASSERT_TRUE(sent && sent->accepted);
    EXPECT_EQ(sent->requestNumber, stored->requestNumber);
    EXPECT_EQ(row().status, "E");
    EXPECT_EQ(row().destination, "info@maple-leaf.example.com");
    EXPECT_FALSE(row().delivered.isEmpty());
    EXPECT_FALSE(submit(demo, order)->accepted);
    // A new order gets the next number.
    order.requestNumber = 0;
    EXPECT_EQ(submit(demo, order)->requestNumber, stored->requestNumber + 1);
}

// The copy (1062) shows the whole order as the form sent it: both address blocks, the
// shipping and contact options, the notes to their end over as many pages as they take, and
// the lines.
TEST_F(DirServerOrderForm, TheCopyShowsTheWholeOrder)
{
    RawClient demo(server.port());
    ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    OrderRecord order = mugs(kAcme);
    order.billTo = { "Demo Promotions", "Pat Buyer",    "1 Main St",    "Suite 5",
                     "Springfield",     "IL",           "62701",        "US",
                     "217-555-0100",    "217-555-0101", "pat@demo.example.com" };
    order.shipTo = { "Client Co", "Lee Park", "9 Elm Rd", {}, "Peoria", "IL", "61602", "US",
                     {},          {},         {} };
    order.blindShip = true;
    order.poNumber = "PO-7781";
    order.shipVia = "UPS Ground";
    order.needInHands = true;
    order.needInHandsDate = QDate(2027, 1, 5);
    order.contactPreference = 'E';
    for (int i = 0; i < 40; ++i)
        order.notes += "Note line " + QByteArray::number(i) + "\r\n";
    order.notes += "the very end";
    const std::optional<OrderReply> stored = submit(demo, order);
    ASSERT_TRUE(stored && stored->accepted);
    const QByteArray pdf = demo.request(Command::RequestCopyPdf, int32Bytes(stored->requestNumber)).chopped(8);
    for (const char *text :
         { "Pat Buyer", "1 Main St", "Suite 5", "Springfield, IL 62701", "pat@demo.example.com",
           "Client Co", "Lee Park", "9 Elm Rd", "Peoria, IL 61602", "Blind ship: Yes",
           "P.O. number: PO-7781", "Ship via: UPS Ground", "Need in hands: 01/05/2027",
           "Contact me by: E-mail", "Note line 0", "Note line 39", "the very end",
           "144 x AC-1001 Classic Mugs" })
        EXPECT_TRUE(pdf.contains(text)) << text;
    const QByteArray secondPage
        = QByteArray("Request ") + QByteArray::number(stored->requestNumber) + " - page 2";
    EXPECT_TRUE(pdf.contains(secondPage));
}

// The need-in-hands date is the short date of the user's system: month and day of one or two
// digits, a year of two or four digits; anything else is refused.
TEST_F(DirServerOrderForm, NeedInHandsDatesInTheShortDateForm)
{
    RawClient demo(server.port());
    ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    OrderRecord order = mugs(kAcme);
    order.needInHands = true;
    order.needInHandsDate = QDate(2027, 1, 5);
    QList<QByteArray> fields = WireFrame::replyText(EncodeOrderRecord(order)).split('\t');
    const struct
    {
        const char *date;
        bool accepted;
    } cases[] = { { "1/5/27", true },   { "12/23/2026", true }, { "01/05/27", true },
                  { "2026-12-23", false }, { "13/5/27", false } };
    for (const auto &c : cases) {
        fields[33] = c.date;
        const std::optional<OrderReply> reply = DecodeOrderReply(
            demo.request(Command::SubmitOrder, WireFrame::textPayload(fields.join('\t'))));
        ASSERT_TRUE(reply) << c.date;
        EXPECT_EQ(reply->accepted, c.accepted) << c.date;
    }
}

} // namespace
