// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "httpexchange.h"
#include "rawclient.h"

#include "localdirserver.h"

#include "common/protocol/commands.h"
#include "common/protocol/publicationscodec.h"
#include "common/wireframe.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The publications list (1096) and the pages it leads to, which the server serves itself on a
// loopback port of their own.
class DirServerPublications : public ::testing::Test
{
protected:
    // Runs before each test on a fixture built anew, so each test has its own server and login. A
    // failed assertion here makes googletest skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
    }

    // Sends a fresh request on demo each time it is called, so no reply may be waiting unread on
    // that connection when it, or a helper built on it, runs.
    QList<PublicationRecord> list()
    {
        return DecodePublicationsReply(WireFrame::replyText(demo.request(Command::Publications)),
                                       50);
    }
    // The port of the pages, from the list's first address.
    quint16 pagesPort()
    {
        const QList<PublicationRecord> publications = list();
        // An empty list gives port 0 instead of calling first() on nothing; the exchange that
        // follows then fails as an ordinary test failure.
        return publications.isEmpty() ? 0 : quint16(QUrl(publications.first().pageAddress).port());
    }
    // Looks the port up through the list again before each exchange, so every call also makes a
    // round trip on demo's connection.
    HttpResponse exchange(const QByteArray &request)
    {
        return HttpResponse::exchange(pagesPort(), request);
    }

    // Must stay declared before demo, whose initializer asks it for the port; destruction runs the
    // other way, so the client goes before its server.
    LocalDirServer server;
    RawClient demo { server.port() };
};

TEST_F(DirServerPublications, ListsThreeGroupsWithTheirPagesOrderLinksAndFlags)
{
    // The raw text is examined before any decoding, since the decoded records could not show how
    // the fields were separated.
    const QByteArray reply = WireFrame::replyText(demo.request(Command::Publications));
    // Seven fields a record, each followed by a tab.
    EXPECT_EQ(reply.count('\t'), 8 * 7);
    // With the count above, this shows that each field is closed by its tab: 8 records of 7 fields
    // make 56 tabs, and nothing follows the last one.
    EXPECT_TRUE(reply.endsWith('\t'));

    const QList<PublicationRecord> publications = list();
    ASSERT_FALSE(publications.isEmpty());
    const QUrl first(publications.first().pageAddress);
    EXPECT_EQ(first.scheme(), "http");
    EXPECT_EQ(first.host(), "127.0.0.1");
    EXPECT_GT(first.port(), 0);
    EXPECT_NE(first.port(), server.port());
    EXPECT_NE(first.port(), server.controlPort());
    // The port is taken from the first record and used to build all the expected addresses, so the
    // comparison below also proves that the records share one port.
    const QByteArray base = "http://127.0.0.1:" + QByteArray::number(first.port());
    // Both addresses come from the slug: "color-chart" gives /pubs/color-chart.html and
    // /pubs/order/color-chart.html. An empty caption, as for "supplier-spotlight", expects an
    // empty order link too.
    const auto record = [&](const char *group, const char *name, const char *slug,
                            const char *orderCaption, bool email, bool contact) {
        const QByteArray order(orderCaption);
        return PublicationRecord { group,
                                   name,
                                   base + "/pubs/" + slug + ".html",
                                   order,
                                   order.isEmpty() ? QByteArray()
                                                   : base + "/pubs/order/" + slug + ".html",
                                   email,
                                   contact };
    };
    const QList<PublicationRecord> expected = {
        record("Catalogs", "Spring Promotional Catalog", "spring-catalog", "Order Printed Catalogs",
               true, true),
        record("Catalogs", "Holiday Gifts & Awards", "holiday-gifts", "Order Printed Catalogs",
               true, true),
        record("Catalogs", "Eco-Friendly Products", "eco-friendly", "Order Printed Catalogs", true,
               false),
        record("Magazines", "Promo Trends Quarterly", "promo-trends", "Subscribe to the Magazine",
               true, true),
        record("Magazines", "Supplier Spotlight", "supplier-spotlight", "", true, true),
        record("Guides & Charts", "Decoration Methods Guide", "decoration-guide",
               "Order Printed Guides", true, true),
        record("Guides & Charts", "Imprint Color Chart", "color-chart", "Order Printed Charts",
               false, true),
        record("Guides & Charts", "Price Adjustment Worksheet", "price-worksheet",
               "Order Printed Guides", false, false),
    };
    // List equality covers size and sequence, so a record missing, added or out of its place fails
    // here as well as a wrong field.
    EXPECT_EQ(publications, expected);

    // The pages stay where the list said.
    EXPECT_EQ(list(), publications);
}

TEST_F(DirServerPublications, EveryListedPageIsServedWithItsTitleAndNothingFromElsewhere)
{
    const QList<PublicationRecord> publications = list();
    // Fixes the count first, because the loop below would pass without checking anything if the
    // list came back empty.
    ASSERT_EQ(publications.size(), 8);
    for (const PublicationRecord &p : publications) {
        SCOPED_TRACE(p.name.constData());
        const HttpResponse page = HttpResponse::get(QUrl(QString::fromLatin1(p.pageAddress)));
        EXPECT_EQ(page.status, "HTTP/1.0 200 OK");
        EXPECT_EQ(page.header("Content-Type"), "text/html; charset=utf-8");
        // The body's size is counted in bytes as received, so a reply cut short or a wrongly
        // computed length shows here.
        EXPECT_EQ(page.header("Content-Length"), QByteArray::number(page.body.size()));
        EXPECT_EQ(page.title(), QString::fromLatin1(p.name));
        EXPECT_TRUE(page.body.contains("<h1>")) << page.body.constData();
        EXPECT_GE(page.body.count("<p>"), 3);
        EXPECT_EQ(page.body.count("<tr><td>PB-"), 5);
        // Self-contained: nothing for the browser to fetch or follow.
        for (const char *reference : { "src=", "href=", "url(", "://", "<script" })
            EXPECT_FALSE(page.body.contains(reference)) << reference;

        // A publication without an order link has no second page to fetch; that its address
        // answers 404 is checked in the next test.
        if (p.orderLink.isEmpty())
            continue;
        const HttpResponse order = HttpResponse::get(QUrl(QString::fromLatin1(p.orderLink)));
        EXPECT_EQ(order.status, "HTTP/1.0 200 OK");
        EXPECT_EQ(order.title(), "Order " + QString::fromLatin1(p.name));
    }
}

TEST_F(DirServerPublications, OnlyTheListedPagesExist)
{
    // A query string is ignored and bare line feeds end a head, but paths must match exactly:
    // another letter case, a shorter extension or dot segments give 404, even where
    // "/pubs/../pubs/" would resolve to a listed page. A method other than GET gets 405 on a
    // listed page, and a request line without a version or with an absolute address gets 400.
    const struct
    {
        QByteArray request;
        QByteArray status;
    } cases[] = {
        { "GET /pubs/spring-catalog.html?from=menu HTTP/1.1\r\nHost: x\r\n\r\n",
          "HTTP/1.0 200 OK" },
        { "GET /pubs/spring-catalog.html HTTP/1.0\n\n", "HTTP/1.0 200 OK" },
        { "GET /pubs/nothing.html HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found" },
        // A publication without an order caption has no order page.
        { "GET /pubs/order/supplier-spotlight.html HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found" },
        { "GET /pubs/Spring-Catalog.html HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found" },
        { "GET /pubs/spring-catalog.htm HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found" },
        { "GET /pubs/../pubs/spring-catalog.html HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found" },
        { "GET /pubs/%2e%2e/%2e%2e/etc/passwd HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found" },
        { "GET /pubs/x'%20OR%20'1'='1.html HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found" },
        { "GET /etc/passwd HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found" },
        { "GET / HTTP/1.0\r\n\r\n", "HTTP/1.0 404 Not Found" },
        { "POST /pubs/spring-catalog.html HTTP/1.0\r\nContent-Length: 3\r\n\r\nabc",
          "HTTP/1.0 405 Method Not Allowed" },
        { "GET /pubs/spring-catalog.html\r\n\r\n", "HTTP/1.0 400 Bad Request" },
        { "GET http://127.0.0.1/pubs/spring-catalog.html HTTP/1.0\r\n\r\n",
          "HTTP/1.0 400 Bad Request" },
        { "hello\r\n\r\n", "HTTP/1.0 400 Bad Request" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request.constData());
        const HttpResponse response = exchange(c.request);
        EXPECT_EQ(response.status, c.status);
        // Checked for the refusals too, which carry an HTML body type just as the pages do.
        EXPECT_EQ(response.header("Content-Type"), "text/html; charset=utf-8");
    }
}

TEST_F(DirServerPublications, OverlongRequestsAreRefusedWhileOthersAreServed)
{
    // A client that sends half a request and waits holds nothing up.
    QTcpSocket waiting;
    waiting.connectToHost(QStringLiteral("127.0.0.1"), pagesPort());
    ASSERT_TRUE(waiting.waitForConnected(HttpResponse::kWaitMs));
    waiting.write("GET /pubs/spring-catalog.html HTTP/1.0\r\nHost: 12");
    // Pushes the bytes out now; no event loop runs here to send what write() has only buffered.
    ASSERT_TRUE(waiting.waitForBytesWritten(HttpResponse::kWaitMs));

    // A request line far over the bound is refused before its end comes.
    EXPECT_EQ(exchange("GET /pubs/" + QByteArray(2000, 'a')).status, "HTTP/1.0 414 URI Too Long");
    // So is a head whose lines are each short, but too many.
    QByteArray head = "GET /pubs/spring-catalog.html HTTP/1.0\r\n";
    // The lines are at most 36 bytes each, yet together they come to 7090 bytes, so it is the head
    // as a whole that goes over the bound.
    for (int n = 0; n < 200; ++n)
        head += "X-Filler-" + QByteArray::number(n) + ": " + QByteArray(20, 'x') + "\r\n";
    // The blank line completes the head, so the refusal is for its size and not for a missing end.
    EXPECT_EQ(exchange(head + "\r\n").status, "HTTP/1.0 431 Request Header Fields Too Large");

    // Asked while the half-sent request is still open, as is the directory request after it, so
    // both would stall if that client blocked the server.
    EXPECT_EQ(exchange("GET /pubs/holiday-gifts.html HTTP/1.0\r\n\r\n").title(),
              "Holiday Gifts & Awards");
    EXPECT_EQ(demo.request(Command::StayAlive), QByteArray(1, '\1'));

    // The waiting client's request, once whole, is answered too.
    waiting.write("7.0.0.1\r\n\r\n");
    QByteArray response;
    while (waiting.waitForReadyRead(HttpResponse::kWaitMs))
        response += waiting.readAll();
    // Takes whatever is still buffered once the wait has ended, such as bytes that came in along
    // with the close.
    response += waiting.readAll();
    EXPECT_TRUE(response.startsWith("HTTP/1.0 200 OK\r\n")) << response.left(200).constData();
    EXPECT_TRUE(response.contains("<title>Spring Promotional Catalog</title>"));
}

// One peer that opens every connection the page server takes and leaves them idle keeps
// nobody out: another page request, from its own address or another, is answered.
TEST_F(DirServerPublications, APeerHoldingEveryConnectionKeepsNobodyOut)
{
    // Fetched once, before the connections are opened, and used for all of them.
    const quint16 port = pagesPort();
    // Sockets cannot be copied or moved, hence the pointers. The vector keeps the connections open
    // until the test ends, so they are still held during both requests below.
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int n = 0; n < 64; ++n) {
        held.push_back(std::make_unique<QTcpSocket>());
        held.back()->connectToHost(QStringLiteral("127.0.0.1"), port);
        ASSERT_TRUE(held.back()->waitForConnected(HttpResponse::kWaitMs));
    }
    for (const char *from : { "127.0.0.1", "127.0.0.2" }) {
        SCOPED_TRACE(from);
        QTcpSocket socket;
        // Binding before connecting sets the address the server sees as the peer: first the one
        // the held connections come from, then a different loopback address.
        ASSERT_TRUE(socket.bind(QHostAddress(QString::fromLatin1(from))));
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        ASSERT_TRUE(socket.waitForConnected(HttpResponse::kWaitMs));
        socket.write("GET /pubs/holiday-gifts.html HTTP/1.0\r\n\r\n");
        QByteArray response;
        // A connection that is accepted but never answered leaves the response empty when the wait
        // runs out, and the check below fails.
        while (socket.waitForReadyRead(HttpResponse::kWaitMs))
            response += socket.readAll();
        response += socket.readAll();
        EXPECT_TRUE(response.startsWith("HTTP/1.0 200 OK\r\n")) << response.left(200).constData();
    }
}

} // namespace
