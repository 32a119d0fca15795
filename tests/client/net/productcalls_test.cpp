// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/productcalls.h"

#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace {

using ProductCallsTest = LoggedInPeerTest;
using Values = std::optional<QList<QByteArray>>;

QByteArray text(const char *t)
{
    return WireFrame::textPayload(t);
}

// The sort's values are read for as many ids as were asked for: a reply counting others is
// answered without values (the sort warns), an empty one is a refusal.
TEST_F(ProductCallsTest, SortValuesHoldOneValuePerIdAskedFor)
{
    const QList<qint32> two { 12, 15 };
    const struct
    {
        const char *name;
        quint16 code;
        QByteArray payload;
        std::function<ServerCall<Values>(TCM &)> call;
        QByteArray reply;
        CallStatus status;
        Values values;
    } cases[] = {
        { "ratings", Command::SupplierRatingsForSort, text("0,12,15"),
          [&](TCM &cm) { return calls::supplierRatingsForSort(cm, two); }, text("2\t4500\t3001"),
          CallStatus::Answered, QList<QByteArray> { "4500", "3001" } },
        { "ranks counting three", Command::CategorySortRanks, text("0,12,15"),
          [&](TCM &cm) { return calls::categorySortRanks(cm, two); }, text("3\ta\tb\tc"),
          CallStatus::Answered, std::nullopt },
        { "names short of values", Command::NameSortKeys, text("COSORT\t0,12,15"),
          [&](TCM &cm) { return calls::nameSortKeys(cm, { kCompanySortKind, two }); },
          text("2\tAcme"), CallStatus::Answered, QList<QByteArray> { "Acme", "" } },
        { "codes refused", Command::CodeSortKeys, text("TPC\t0,12,15"),
          [&](TCM &cm) { return calls::codeSortKeys(cm, { kTpcSortKind, two }); },
          QByteArray(1, '\0'), CallStatus::Refused, std::nullopt },
    };
    for (const auto &c : cases)
        peer.expectRequest(c.code, c.payload).sendReply(c.reply);
    connectToPeer();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ServerCall<Values> reply = c.call(cm);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.value, c.values);
    }
    expectPeerDone();
}

// The origin is the 12-byte record; a reply of another length fails and leaves it unknown, as
// do the supplier locations that count another number of suppliers.
TEST_F(ProductCallsTest, ProximityValuesReadTheirRecords)
{
    const ProximityOrigin origin { 1.5, -2.25, "USA" };
    peer.expectRequest(Command::ProximityOrigin, text("60601"))
        .sendReply(EncodeProximityOrigin(origin));
    peer.expectRequest(Command::ProximityOrigin, text("00000"))
        .sendReply(EncodeProximityOrigin(origin).left(11));
    connectToPeer();
    const ServerCall<ProximityOrigin> known = calls::proximityOrigin(cm, "60601");
    EXPECT_TRUE(known.answered());
    EXPECT_EQ(known.value, origin);
    const ServerCall<ProximityOrigin> cut = calls::proximityOrigin(cm, "00000");
    EXPECT_TRUE(cut.failed());
    EXPECT_FALSE(cut.value.known());
    expectPeerDone();

    ScriptedPeer server;
    server.expectRequest(Command::SupplierLocations, text("0,12"))
        .sendReply(text("1\t3.5\t4.5\tCAN"));
    server.expectRequest(Command::SupplierLocations, text("0,12"))
        .sendReply(text("2\t3.5\t4.5\tCAN\t1\t1\tUSA"));
    cm.CloseSocket();
    ASSERT_TRUE(cm.ConnectToHost(QStringLiteral("127.0.0.1"), server.port(), 5000));
    cm.StartListening();
    const auto one = calls::supplierLocations(cm, { 12 });
    EXPECT_TRUE(one.answered());
    EXPECT_EQ(one.value, (QList<SupplierLocation> { { 3.5, 4.5, "CAN" } }));
    const auto two = calls::supplierLocations(cm, { 12 });
    EXPECT_TRUE(two.answered());
    EXPECT_EQ(two.value, std::nullopt);
    EXPECT_TRUE(server.waitIdle());
    EXPECT_TRUE(server.failures().isEmpty()) << server.failures().join('\n').toStdString();
}

// A page of the match list is read for the request's valid ids, not its slots: a short list
// pads the slots with zeros that get no item.
TEST_F(ProductCallsTest, ListPageReadsTheValidIds)
{
    ListPageRequest request;
    request.validCount = 2;
    request.options = ListPageOption::Pictures;
    request.ids = { 501, 502, 0, 0 };
    const QByteArray two = EncodeListPageReply({ { "1\tIT-1\tMug", {} }, { "2\tIT-2\tPen", "JP" } });
    peer.expectRequest(Command::ProductListPage, EncodeListPageRequest(request)).sendReply(two);
    peer.expectRequest(Command::ProductListPage, EncodeListPageRequest(request))
        .sendReply(two.left(two.size() - 1));
    connectToPeer();
    const auto page = calls::productListPage(cm, request);
    EXPECT_TRUE(page.answered());
    ASSERT_TRUE(page.value);
    EXPECT_EQ(page.value->size(), 2);
    EXPECT_EQ(page.value->at(1).jpeg, "JP");
    const auto cut = calls::productListPage(cm, request);
    EXPECT_TRUE(cut.answered());
    EXPECT_EQ(cut.value, std::nullopt);
    expectPeerDone();
}

// An empty search reply is the server's "none" and reads as nothing, with the reason the
// search window shows.
TEST_F(ProductCallsTest, AnEmptySearchReplyReadsAsNothingWithItsReason)
{
    const ProductSearchRequest request {};
    peer.expectAnyRequest().sendReply({});
    connectToPeer();
    const ServerCall<calls::ProductSearchAnswer> answer = calls::productSearch(cm, request);
    EXPECT_TRUE(answer.refused());
    EXPECT_EQ(answer.value.reply, std::nullopt);
    EXPECT_FALSE(answer.value.error.isEmpty());
    expectPeerDone();
}

// A page's picture record goes back for its file byte for byte, the bytes after a text's
// terminator included; a record whose text runs past its width is answered but not read.
TEST_F(ProductCallsTest, PictureRecordGoesBackAsTheServerSentIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PictureRecord asked;
    asked.supplierId = 7;
    asked.pageName = "12";
    asked.quality = 'H';
    asked.kind = 'C';
    PictureRecord served = asked;
    served.available = 1;
    QByteArray reply = EncodePictureRecord(served);
    reply[8 + 3] = 'Z'; // after the page name's terminator
    ASSERT_EQ(DecodePictureRecord(reply), served);
    QByteArray unterminated = reply;
    unterminated.replace(8, 5, "12345");
    ASSERT_EQ(DecodePictureRecord(unterminated), std::nullopt);

    peer.expectRequest(Command::PictureInfo, EncodePictureRecord(asked)).sendReply(reply);
    peer.expectRequest(Command::PictureDownload, reply)
        .sendReply(QByteArray("TVP") + QByteArray(8, '\0'));
    peer.expectRequest(Command::PictureInfo, EncodePictureRecord(asked)).sendReply(unterminated);
    connectToPeer();
    const ServerCall<calls::PictureInfo> info = calls::pictureInfo(cm, asked);
    ASSERT_TRUE(info.answered());
    EXPECT_EQ(info.value.record, served);
    EXPECT_TRUE(calls::pictureDownload(cm, info.value, dir.path(), "p.tvp").answered());
    EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath("p.tvp")));
    const ServerCall<calls::PictureInfo> unread = calls::pictureInfo(cm, asked);
    EXPECT_TRUE(unread.answered());
    EXPECT_EQ(unread.value.record, std::nullopt);
    expectPeerDone();
}

} // namespace
