// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The order form's commands at the stand-in alone: the defaults (1076) and orders (1019) with
// the account's right, the supplier's acceptance and the request numbers.
#include "localdirserver.h"
#include "rawclient.h"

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

} // namespace
