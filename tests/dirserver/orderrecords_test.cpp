// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The account's requests to suppliers and their tracked orders: the request history (1030),
// received marks (1061), a request's PDF copy (1062) and the order tracking list (1069). The
// sample's requests and orders are dated back from today, so the windows' default range of 30
// days shows them. Tracked orders are the account's that placed them (1069-1071).
#include "rawclient.h"
#include "samplecatalog.h"
#include "twodemoaccounts.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/protocol/dostime.h"
#include "common/protocol/orderrecordscodec.h"
#include "common/protocol/ordertrackcodec.h"
#include "common/protocol/supplierinfocodec.h"
#include "common/wireframe.h"

#include <QDate>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QByteArray kYes(1, '\1');
const QByteArray kNo(1, '\0');

QDate today()
{
    return QDate::currentDate();
}

QList<RequestHistoryRow> requests(RawClient &client, const QDate &start, const QDate &end,
                                  qint32 supplierId = 0)
{
    return DecodeRequestHistoryReply(WireFrame::replyText(client.request(
        Command::RequestHistory, EncodeRequestHistoryRequest({ start, end, supplierId }))));
}

QList<qint32> idsOf(const QList<RequestHistoryRow> &rows)
{
    QList<qint32> ids;
    for (const RequestHistoryRow &r : rows)
        ids.append(r.requestId);
    return ids;
}

QByteArray mark(RawClient &client, qint32 requestId, bool received)
{
    return client.request(Command::MarkRequestReceived,
                          EncodeReceivedMark({ requestId, received }));
}

OrderTrackList tracking(RawClient &client, qint32 supplierId, const QByteArray &customerNumber,
                        int days = 30)
{
    const QByteArray reply = WireFrame::replyText(
        client.request(Command::OrderTrackList,
                       EncodeOrderTrackListRequest(
                           { today().addDays(-days), today(), supplierId, customerNumber })));
    return DecodeOrderTrackListReply(reply, supplierId == 0);
}

QList<qint32> orderIds(const OrderTrackList &list)
{
    QList<qint32> ids;
    for (const OrderTrackRow &r : list.rows)
        ids.append(r.orderId);
    return ids;
}

using DirServerOrderRecords = TwoDemoAccountsTest;

// The default range shows demo's eight requests of the last 30 days, oldest first, with every
// status there is, and none of demo9's.
TEST_F(DirServerOrderRecords, HistoryOfTheLastThirtyDays)
{
    const QList<RequestHistoryRow> rows = requests(demo, today().addDays(-30), today());
    EXPECT_EQ(idsOf(rows), (QList<qint32> { 7008, 7007, 7006, 7004, 7003, 7002, 7001, 7005 }));
    QByteArrayList statuses;
    for (const RequestHistoryRow &r : rows)
        statuses.append(r.status);
    EXPECT_EQ(statuses, (QByteArrayList { "F", "E", "Z", "N", "P", "F", "E", "W" }));
    ASSERT_EQ(rows.size(), 8);
    const RequestHistoryRow &maple = rows.at(4);
    EXPECT_EQ(maple.supplierNumber, "50003");
    EXPECT_EQ(maple.supplierName, "Maple Leaf Specialties");
    EXPECT_EQ(maple.deliveryMethod, "L");
    EXPECT_TRUE(maple.received);
    EXPECT_TRUE(maple.submitted.endsWith(" 11:05 AM")) << maple.submitted.constData();
    const RequestHistoryRow &pending = rows.last();
    EXPECT_EQ(pending.delivered, "") << "not sent yet";
    EXPECT_FALSE(pending.received);

    EXPECT_EQ(idsOf(requests(demo, today().addDays(-30), today(), 50003)),
              (QList<qint32> { 7007, 7004, 7003 }));
    // Both ends of the range are whole days.
    EXPECT_EQ(idsOf(requests(demo, today().addDays(-45), today().addDays(-45))),
              QList<qint32> { 7009 });
    EXPECT_EQ(idsOf(requests(demo, today().addDays(-2), today().addDays(-2))),
              QList<qint32> { 7001 });
    EXPECT_TRUE(requests(demo, today(), today().addDays(-30)).isEmpty()) << "start after end";
    EXPECT_EQ(idsOf(requests(demo9, today().addDays(-30), today())), QList<qint32> { 7101 });

    EXPECT_EQ(WireFrame::replyText(demo.request(Command::RequestHistory,
                                                WireFrame::textPayload("yesterday\t\t0\t"))),
              "0\t");
}

TEST_F(DirServerOrderRecords, ReceivedMarksOfTheAccountsOwnSentRequests)
{
    struct Case
    {
        const char *name;
        QByteArray payload;
        QByteArray reply;
    };
    const Case cases[] = {
        { "received", EncodeReceivedMark({ 7001, true }), kYes },
        { "not received again", EncodeReceivedMark({ 7002, false }), kYes },
        { "pending received", EncodeReceivedMark({ 7005, true }), kNo },
        { "pending not received", EncodeReceivedMark({ 7005, false }), kYes },
        { "another account's", EncodeReceivedMark({ 7101, true }), kNo },
        { "unknown", EncodeReceivedMark({ 424242, true }), kNo },
        { "malformed", WireFrame::textPayload("7001\tyes"), kNo },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(demo.request(Command::MarkRequestReceived, c.payload), c.reply);
    }
    QHash<qint32, bool> received;
    for (const RequestHistoryRow &r : requests(demo, today().addDays(-30), today()))
        received.insert(r.requestId, r.received);
    EXPECT_TRUE(received.value(7001));
    EXPECT_FALSE(received.value(7002));
    EXPECT_FALSE(received.value(7005));
    EXPECT_FALSE(requests(demo9, today().addDays(-30), today()).value(0).received)
        << "demo's mark never reaches demo9's request";
    // demo9 may mark its own.
    EXPECT_EQ(mark(demo9, 7101, true), kYes);
    EXPECT_TRUE(requests(demo9, today().addDays(-30), today()).value(0).received);
}

TEST_F(DirServerOrderRecords, RequestCopyIsAPdfOfTheAccountsOwnRequest)
{
    const QByteArray fileTime
        = FileTimeBytes(QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()));
    const QByteArray reply = demo.request(Command::RequestCopyPdf, int32Bytes(7003));
    ASSERT_TRUE(reply.endsWith(fileTime)) << "a file reply ends with its FILETIME";
    const QByteArray pdf = reply.chopped(8);
    EXPECT_TRUE(pdf.startsWith("%PDF-1.4\n"));
    EXPECT_TRUE(pdf.endsWith("%%EOF\n"));
    for (const char *text :
         { "Request 7003", "Maple Leaf Specialties", "Printed", "ML-2001 Eco Water Bottles" })
        EXPECT_TRUE(pdf.contains(text)) << text;

    // Refused as 1081 refuses: an empty body.
    for (const QByteArray &payload :
         { int32Bytes(7101), int32Bytes(424242), int32Bytes(0), QByteArray("7003\0", 5) })
        EXPECT_EQ(demo.request(Command::RequestCopyPdf, payload), "")
            << payload.toHex().constData();
    EXPECT_FALSE(demo9.request(Command::RequestCopyPdf, int32Bytes(7101)).isEmpty());
}

// Acme has uploaded demo's orders under demo's customer number with it; Maple Leaf and
// Northwind have uploaded nothing.
TEST_F(DirServerOrderRecords, TrackedOrdersUnderTheAccountsCustomerNumber)
{
    const OrderTrackList acme = tracking(demo, 50001, "C-10442");
    EXPECT_EQ(acme.count, 4);
    EXPECT_EQ(orderIds(acme), (QList<qint32> { 9004, 9003, 9002, 9001 }));
    ASSERT_EQ(acme.rows.size(), 4);
    EXPECT_EQ(acme.rows.last().orderNumber, "SO-24117");
    EXPECT_EQ(acme.rows.last().poNumber, "PO-5521");
    EXPECT_EQ(acme.rows.last().status, "Shipped - UPS Ground");
    EXPECT_EQ(acme.rows.last().supplierNumber, "") << "five fields for one supplier";
    EXPECT_EQ(orderIds(tracking(demo, 50001, "C-10442", 90)),
              (QList<qint32> { 9005, 9004, 9003, 9002, 9001 }));

    EXPECT_EQ(tracking(demo, 50003, "ML-0087").count, -1) << "nothing uploaded";
    EXPECT_EQ(tracking(demo, 50002, "").count, -1);
    // Another distributor's number, or none, shows nothing of Acme's.
    for (const QByteArray &number : QByteArrayList { "C-20917", "", "c-10442" }) {
        const OrderTrackList list = tracking(demo, 50001, number);
        EXPECT_EQ(list.count, 0) << number.constData();
        EXPECT_TRUE(list.rows.isEmpty());
    }
    EXPECT_EQ(tracking(demo9, 50001, "C-10442").count, 0) << "demo's number is not demo9's";
}

// Enters number as the account's customer number with the supplier in its own record of it
// (My Info), keeping the rest of that record.
void saveCustomerNumber(RawClient &client, qint32 supplierId, const QByteArray &number)
{
    const QByteArrayList f
        = WireFrame::replyText(client.request(Command::SupplierRecord, int32Bytes(supplierId)))
              .split('\t');
    MySupplierInfo info;
    info.supplier = QByteArray::number(supplierId);
    info.contact = f.value(87);
    info.contactPhone = f.value(116);
    info.contactEmail = f.value(117);
    info.note = f.value(88);
    info.prefGroup = f.value(89).toInt();
    info.catalogOnHand = f.value(90);
    info.catalogRule = f.value(101);
    info.catalogAmount = f.value(102);
    info.customerNumber = number;
    info.excluded = f.value(92) == "1";
    info.otherPricing = f.value(106) == "1";
    info.netRule = f.value(104);
    info.netAmount = f.value(105);
    info.pricingNote = f.value(111);
    info.pricingDetail = f.value(112);
    ASSERT_EQ(WireFrame::replyText(
                  client.request(Command::SaveMySupplierInfo, EncodeMySupplierInfo(info))),
              "OK\t\t");
}

// All suppliers: the account's orders with each supplier under the customer number it keeps
// for it, seven fields each.
TEST_F(DirServerOrderRecords, TrackedOrdersOfAllSuppliers)
{
    const OrderTrackList all = tracking(demo, 0, "");
    EXPECT_EQ(all.count, 4);
    EXPECT_EQ(orderIds(all), (QList<qint32> { 9004, 9003, 9002, 9001 }));
    ASSERT_FALSE(all.rows.isEmpty());
    EXPECT_EQ(all.rows.first().supplierNumber, "50001");
    EXPECT_EQ(all.rows.first().supplierName, "Acme Sample Promotions");
    EXPECT_EQ(tracking(demo9, 0, "").count, 0);
}

// Orders are the account's that placed them. Another company that enters the owner's customer
// number (or the third distributor's) in its own record of the supplier lists none of them,
// reads no detail and changes no alert; the owner's orders stay as they were.
TEST_F(DirServerOrderRecords, AnotherCompanysCustomerNumberOpensNoOrders)
{
    const QByteArray before = demo.request(Command::OrderTrackDetail, int32Bytes(9001));
    ASSERT_FALSE(WireFrame::replyText(before).isEmpty());
    for (const QByteArray &number : QByteArrayList { "C-10442", "C-20917" }) {
        SCOPED_TRACE(number.constData());
        saveCustomerNumber(demo9, 50001, number);
        EXPECT_EQ(tracking(demo9, 0, "").count, 0);
        EXPECT_EQ(tracking(demo9, 50001, number).count, 0);
        for (const qint32 order : { 9001, 9004, 9006 }) {
            EXPECT_EQ(
                WireFrame::replyText(demo9.request(Command::OrderTrackDetail, int32Bytes(order))),
                "")
                << order;
            EXPECT_EQ(demo9.request(Command::OrderTrackAlerts,
                                    EncodeOrderTrackAlerts({ order, true, "thief@example.com" })),
                      kNo)
                << order;
        }
    }
    EXPECT_EQ(demo.request(Command::OrderTrackDetail, int32Bytes(9001)), before);
    EXPECT_EQ(orderIds(tracking(demo, 0, "")), (QList<qint32> { 9004, 9003, 9002, 9001 }));
}

TEST_F(DirServerOrderRecords, TrackingRequestMalformed)
{
    EXPECT_EQ(WireFrame::replyText(
                  demo.request(Command::OrderTrackList, WireFrame::textPayload("01/01/26\t"))),
              "-1\t");
}

} // namespace
