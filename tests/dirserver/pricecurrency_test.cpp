// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Prices go out in the session's operating currency: the stand-in keeps a product's prices in
// its supplier's catalog currency (Acme's in U.S. dollars, Maple Leaf's in Canadian dollars)
// and converts them by the currencies' factors (CAD 1.365 to the dollar), to the cent, in the
// product search's hits (1001) and price range and in the product record (1003, 1050).
#include "localdirserver.h"
#include "rawclient.h"
#include "samplecatalog.h"

#include "common/protocol/commands.h"
#include "common/protocol/optionscodec.h"
#include "common/protocol/productrecordfields.h"
#include "common/protocol/productsearchreply.h"
#include "common/protocol/productsearchrequest.h"
#include "common/protocol/sessionstartrecord.h"
#include "common/wireframe.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

using namespace ProductField;

class DirServerPriceCurrency : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.isReady()) << qPrintable(server.failure()); }

    // Logs in and starts the session asking for currency (empty: the account's own); the
    // symbol the session start gives.
    static QByteArray start(RawClient &client, const char *loginId, const QByteArray &currency)
    {
        EXPECT_TRUE(client.login(loginId, "demo123").startsWith("OK\t"));
        const QByteArray reply = client.requestText(Command::StartSession,
                                                    QByteArray("1\t0\t4\t" + currency + "\t0\t"));
        return DecodeSessionStart(reply).currencySymbol.toLatin1();
    }
    static std::map<int, QByteArray> prices(RawClient &client, qint32 productId)
    {
        const QByteArrayList f
            = WireFrame::replyText(client.request(Command::ProductRecord, int32Bytes(productId)))
                  .split('\t');
        std::map<int, QByteArray> shown;
        for (const int field : { int(CatalogPrice), CatalogPrice + 1, int(NetPrice), int(ListPrice),
                                 int(AddColorRunCharge), int(AddColorCharge) })
            shown[field] = f.value(field);
        return shown;
    }
    static QList<SearchReplyEntry> hits(RawClient &client, const ProductSearchRequest &request)
    {
        const std::optional<ProductSearchReply> reply = DecodeProductSearchReply(client.request(
            Command::ProductSearch, WireFrame::textPayload(EncodeProductSearchRequest(request))));
        EXPECT_TRUE(reply);
        return reply ? reply->entries : QList<SearchReplyEntry>();
    }
    static ProductSearchRequest fixedProducts()
    {
        ProductSearchRequest r;
        r.productIds = QStringLiteral("500001,500004");
        return r;
    }

    LocalDirServer server;
};

TEST_F(DirServerPriceCurrency, TheProductRecordIsInTheSessionsCurrency)
{
    // Classic Mugs (Acme) as stored, and in Canadian dollars.
    const std::map<int, QByteArray> mugsInUsd
        = { { CatalogPrice, "2.50" }, { CatalogPrice + 1, "2.10" },  { NetPrice, "1.50" },
            { ListPrice, "3.25" },    { AddColorRunCharge, "0.20" }, { AddColorCharge, "40.00" } };
    const std::map<int, QByteArray> mugsInCad
        = { { CatalogPrice, "3.41" }, { CatalogPrice + 1, "2.87" },  { NetPrice, "2.05" },
            { ListPrice, "4.44" },    { AddColorRunCharge, "0.27" }, { AddColorCharge, "54.60" } };
    struct Case
    {
        const char *login;
        QByteArray asked;
        QByteArray symbol;
        const std::map<int, QByteArray> &mugs;
        QByteArray bottles; // Eco Water Bottles (Maple Leaf), first catalog price
    };
    const Case cases[] = {
        { "demo", "", "$", mugsInUsd, "3.11" },
        { "demo", "CAD", "C$", mugsInCad, "4.25" },
        { "demo9", "", "C$", mugsInCad, "4.25" }, // the account's own currency
        { "demo9", "USD", "$", mugsInUsd, "3.11" },
        { "demo", "XYZ", "$", mugsInUsd, "3.11" }, // unknown: the account's
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.login) + " asking for \"" + c.asked.toStdString() + '"');
        RawClient client(server.port());
        EXPECT_EQ(start(client, c.login, c.asked), c.symbol);
        EXPECT_EQ(prices(client, 500001), c.mugs);
        EXPECT_EQ(prices(client, 500004).at(CatalogPrice), c.bottles);
        EXPECT_EQ(client.request(Command::ProductDetail, int32Bytes(500001)),
                  client.request(Command::ProductRecord, int32Bytes(500001)));
    }
}

TEST_F(DirServerPriceCurrency, HitsAndThePriceRangeAreInTheSessionsCurrency)
{
    RawClient usd(server.port());
    ASSERT_EQ(start(usd, "demo", ""), "$");
    RawClient cad(server.port());
    ASSERT_EQ(start(cad, "demo9", ""), "C$");

    const QList<SearchReplyEntry> inUsd = hits(usd, fixedProducts());
    const QList<SearchReplyEntry> inCad = hits(cad, fixedProducts());
    ASSERT_EQ(inUsd.size(), 2);
    ASSERT_EQ(inCad.size(), 2);
    for (const auto &[entries, mugs, mugsNet, bottles] :
         { std::tuple(inUsd, 2.50, 1.50, 3.11), std::tuple(inCad, 3.41, 2.05, 4.25) }) {
        for (const SearchReplyEntry &e : entries) {
            SCOPED_TRACE(e.ProductId);
            if (e.ProductId == 500001) {
                EXPECT_DOUBLE_EQ(e.CatalogPrice, mugs);
                EXPECT_DOUBLE_EQ(e.NetPrice, mugsNet);
            } else {
                EXPECT_DOUBLE_EQ(e.CatalogPrice, bottles);
            }
        }
    }

    // A range typed in Canadian dollars finds the mugs at C$3.41, and in U.S. dollars the
    // bottles at $3.11.
    ProductSearchRequest range = fixedProducts();
    range.quantity = 100;
    range.lowPrice = 3.05;
    range.highPrice = 3.45;
    const QList<SearchReplyEntry> cadRange = hits(cad, range);
    ASSERT_EQ(cadRange.size(), 1);
    EXPECT_EQ(cadRange[0].ProductId, 500001);
    const QList<SearchReplyEntry> usdRange = hits(usd, range);
    ASSERT_EQ(usdRange.size(), 1);
    EXPECT_EQ(usdRange[0].ProductId, 500004);
}

TEST_F(DirServerPriceCurrency, ACurrencyChangeConvertsTheSessionsNextPrices)
{
    RawClient client(server.port());
    ASSERT_EQ(start(client, "demo", ""), "$");
    ASSERT_EQ(prices(client, 500001).at(CatalogPrice), "2.50");
    const SetCurrencyReply changed
        = DecodeSetCurrencyReply(client.requestText(Command::SetCurrency, "CAD"));
    ASSERT_TRUE(changed.status.ok) << changed.status.error.constData();
    EXPECT_EQ(prices(client, 500001).at(CatalogPrice), "3.41");
    for (const SearchReplyEntry &e : hits(client, fixedProducts())) {
        if (e.ProductId == 500004) {
            EXPECT_DOUBLE_EQ(e.CatalogPrice, 4.25);
        }
    }
}

} // namespace
