// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/servercall.h"

#include "client/net/clientcalls.h"
#include "client/net/imcalls.h"
#include "client/net/ordercalls.h"
#include "client/net/ordertrackcalls.h"
#include "client/net/productcalls.h"
#include "client/net/projectcentercalls.h"
#include "client/net/publicationcalls.h"
#include "client/net/sessioncalls.h"
#include "client/net/suppliercalls.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace {

// One code serves all the reply shapes: the servercall function that is used, not the code,
// decides how the reply is read.
constexpr quint16 kCode = 30;

// Turns a status into a word, so that a failed comparison prints "refused" against "failed" rather
// than raw enum values. Whatever is neither Answered nor Refused reads as "failed".
const char *statusName(CallStatus status)
{
    switch (status) {
    case CallStatus::Answered:
        return "answered";
    case CallStatus::Refused:
        return "refused";
    default:
        return "failed";
    }
}

using ServerCallTest = LoggedInPeerTest;

// Each shape tells the server's "no" from a request that got no usable answer.
TEST_F(ServerCallTest, EachShapeTellsARefusalFromAFailure)
{
    // The file rows capture the folder by reference, so it has to be declared before the table and
    // outlive the loop.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Three bytes of content and the eight zero bytes that end a file reply.
    const QByteArray fileReply = QByteArray("PDF") + QByteArray(8, '\0');
    // Each row pairs what the peer does with the call that reads it. The cut-off rows use send()
    // with a length written by hand, for example 5 with two bytes behind it, and then reset the
    // connection.
    const struct
    {
        const char *name;
        std::function<void(ScriptedPeer &)> script;
        std::function<CallStatus(TCM &)> call;
        CallStatus expected;
    } cases[] = {
        { "text",
          [](ScriptedPeer &p) { p.expectRequest(kCode).sendReply(WireFrame::textPayload("a\tb")); },
          [](TCM &cm) { return servercall::text(cm, kCode, {}).status; }, CallStatus::Answered },
        { "empty text",
          [](ScriptedPeer &p) { p.expectRequest(kCode).sendReply(QByteArray(1, '\0')); },
          [](TCM &cm) { return servercall::text(cm, kCode, {}).status; }, CallStatus::Refused },
        { "text cut off",
          [](ScriptedPeer &p) { p.expectRequest(kCode).send(Int32Bytes(5) + "ab").reset(); },
          [](TCM &cm) { return servercall::text(cm, kCode, {}).status; }, CallStatus::Failed },
        { "stream", [](ScriptedPeer &p) { p.expectRequest(kCode).sendReply("\1\2"); },
          [](TCM &cm) { return servercall::stream(cm, kCode, {}).status; }, CallStatus::Answered },
        { "empty stream", [](ScriptedPeer &p) { p.expectRequest(kCode).sendReply({}); },
          [](TCM &cm) { return servercall::stream(cm, kCode, {}).status; }, CallStatus::Refused },
        { "yes", [](ScriptedPeer &p) { p.expectRequest(kCode).sendReply(QByteArray(1, '\1')); },
          [](TCM &cm) { return servercall::ok(cm, kCode, {}).status; }, CallStatus::Answered },
        { "no", [](ScriptedPeer &p) { p.expectRequest(kCode).sendReply(QByteArray(1, '\0')); },
          [](TCM &cm) { return servercall::ok(cm, kCode, {}).status; }, CallStatus::Refused },
        { "yes of two bytes", [](ScriptedPeer &p) { p.expectRequest(kCode).sendReply("\1\1"); },
          [](TCM &cm) { return servercall::ok(cm, kCode, {}).status; }, CallStatus::Failed },
        { "number", [](ScriptedPeer &p) { p.expectRequest(kCode).sendReply(Int32Bytes(42)); },
          [](TCM &cm) { return servercall::number(cm, kCode, {}).status; }, CallStatus::Answered },
        { "number none", [](ScriptedPeer &p) { p.expectRequest(kCode).sendReply(Int32Bytes(0)); },
          [](TCM &cm) { return servercall::number(cm, kCode, {}).status; }, CallStatus::Refused },
        { "file", [&](ScriptedPeer &p) { p.expectRequest(kCode).sendReply(fileReply); },
          [&](TCM &cm) {
              // Each file row has a name of its own, so the checks after the loop can tell which
              // row left a file behind.
              return servercall::file(cm, kCode, {}, dir.path(), "a.pdf", true, false).status;
          },
          CallStatus::Answered },
        { "no file", [](ScriptedPeer &p) { p.expectRequest(kCode).sendReply({}); },
          [&](TCM &cm) {
              return servercall::file(cm, kCode, {}, dir.path(), "b.pdf", true, false).status;
          },
          CallStatus::Refused },
        { "file cut off",
          [](ScriptedPeer &p) { p.expectRequest(kCode).send(Int32Bytes(20) + "PDF").reset(); },
          [&](TCM &cm) {
              return servercall::file(cm, kCode, {}, dir.path(), "c.pdf", true, false).status;
          },
          CallStatus::Failed },
    };
    // Each row gets a fresh peer and connection, because some rows end with a reset that would
    // spoil the next one.
    for (const auto &c : cases) {
        ScriptedPeer server;
        c.script(server);
        // Set again in each round: a call made while logged out fails without asking, and a row
        // that expects Failed would then match for the wrong reason.
        Settings.LoggedIn = true;
        ASSERT_TRUE(cm.ConnectToHost(QStringLiteral("127.0.0.1"), server.port(), 5000));
        cm.StartListening();
        EXPECT_STREQ(statusName(c.call(cm)), statusName(c.expected)) << c.name;
        // Wait for the peer to go idle before reading its failures, or they could be read too
        // early.
        EXPECT_TRUE(server.waitIdle()) << c.name;
        EXPECT_TRUE(server.failures().isEmpty()) << c.name;
        cm.CloseSocket();
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath("a.pdf")));
    // An empty reply is a refusal and must not leave an empty file in the folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("b.pdf")));
}

// The connection is open and the flag is cleared after connecting, so the missing login is the one
// thing that can make these calls fail. The peer has no request scripted and must have received
// none.
TEST_F(ServerCallTest, NotLoggedInFailsWithoutAsking)
{
    connectToPeer();
    Settings.LoggedIn = false;
    EXPECT_TRUE(servercall::text(cm, kCode, {}).failed());
    EXPECT_TRUE(servercall::ok(cm, kCode, {}).failed());
    EXPECT_TRUE(servercall::file(cm, kCode, {}, QDir::tempPath(), "x", true, false).failed());
    expectPeerDone();
    EXPECT_TRUE(peer.received().isEmpty());
}

// A failure tells a request that went out whole, which the server may have carried out, from
// one never sent; a typed call keeps the difference.
TEST_F(ServerCallTest, AFailureTellsWhetherTheRequestHadGoneOut)
{
    // The peer takes the whole request and then resets without a reply.
    peer.expectRequest(kCode).reset();
    connectToPeer();
    const ServerCall<QByteArray> lost = servercall::text(cm, kCode, {});
    EXPECT_TRUE(lost.unanswered());
    expectPeerDone();
    // The connection is gone: the next request is never sent.
    const ServerCall<QByteArray> unsent = servercall::text(cm, kCode, {});
    // An unsent request is failed but not unanswered: unanswered() is the narrower test, so a
    // caller has to ask it to know whether the server may have acted.
    EXPECT_TRUE(unsent.failed());
    EXPECT_FALSE(unsent.unanswered());

    // The first peer's connection is gone, so the typed call needs a new one. The peer accepts any
    // request, since what counts here is that it went out, not its bytes.
    ScriptedPeer server;
    server.expectAnyRequest().reset();
    ASSERT_TRUE(cm.ConnectToHost(QStringLiteral("127.0.0.1"), server.port(), 5000));
    cm.StartListening();
    EXPECT_TRUE(calls::saveProjectItem(cm, { 12, 1, "Mug", "100", {}, 0, {} }).unanswered());
    EXPECT_TRUE(server.waitIdle());
    EXPECT_TRUE(server.failures().isEmpty());
}

// Every typed call that reads its reply itself, and one of each shape, tells a request whose
// connection reset after it went out as unanswered: an order, a new client or a publication
// sent again would be a second copy.
TEST_F(ServerCallTest, EveryTypedCallKeepsARequestThatWentOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A list of full length whose values are all empty; no reply is ever sent, so their content
    // does not matter.
    const QList<QByteArray> clientValues(ClientField::SaveValueCount);
    const struct
    {
        const char *name;
        // The calls return ServerCall of different types. Reducing each to a bool inside its
        // lambda lets them share one table.
        std::function<bool(TCM &)> unanswered;
    } cases[] = {
        { "imResolveCallee",
          [](TCM &cm) { return calls::imResolveCallee(cm, "ann").unanswered(); } },
        { "imPlaceCall", [](TCM &cm) { return calls::imPlaceCall(cm, {}).unanswered(); } },
        { "imJoinConference",
          [](TCM &cm) { return calls::imJoinConference(cm, 7, "ann").unanswered(); } },
        { "imPartyDetails", [](TCM &cm) { return calls::imPartyDetails(cm, "ann").unanswered(); } },
        { "imSetStatus", [](TCM &cm) { return calls::imSetStatus(cm, 1).unanswered(); } },
        { "imNewGroup", [](TCM &cm) { return calls::imNewGroup(cm, "Friends").unanswered(); } },
        { "orderDefaults", [](TCM &cm) { return calls::orderDefaults(cm).unanswered(); } },
        { "submitOrder", [](TCM &cm) { return calls::submitOrder(cm, {}).unanswered(); } },
        { "orderTrackDetail", [](TCM &cm) { return calls::orderTrackDetail(cm, 7).unanswered(); } },
        { "clientList", [](TCM &cm) { return calls::clientList(cm, {}).unanswered(); } },
        { "saveClient",
          [&](TCM &cm) { return calls::saveClient(cm, 0, clientValues).unanswered(); } },
        { "publishWebPresentation",
          [](TCM &cm) {
              return calls::publishWebPresentation(cm, "zip", "a.pdf", {}).unanswered();
          } },
        { "postPagoraPresentation",
          [](TCM &cm) { return calls::postPagoraPresentation(cm, "tpp").unanswered(); } },
        { "supplierLookup",
          [](TCM &cm) {
              return calls::supplierLookup(cm, { 2, "Acme" }).unanswered();
          } },
        { "productPicture", [](TCM &cm) { return calls::productPicture(cm, {}).unanswered(); } },
        { "projectFolders", [](TCM &cm) { return calls::projectFolders(cm).unanswered(); } },
        { "saveProjectItem",
          [](TCM &cm) {
              return calls::saveProjectItem(cm, { 12, 1, "Mug", "100", {}, 0, {} }).unanswered();
          } },
        { "mediaFile",
          [&](TCM &cm) { return calls::mediaFile(cm, 7, dir.path(), "m.jpg").unanswered(); } },
    };
    // Each call runs twice: first against a peer that takes the request and resets, where it must
    // report unanswered, then over the dead connection, where it must not. The second run catches
    // a call that reports unanswered for every failure.
    for (const auto &c : cases) {
        ScriptedPeer server;
        server.expectAnyRequest().reset();
        Settings.LoggedIn = true;
        ASSERT_TRUE(cm.ConnectToHost(QStringLiteral("127.0.0.1"), server.port(), 5000));
        cm.StartListening();
        EXPECT_TRUE(c.unanswered(cm)) << c.name;
        EXPECT_TRUE(server.waitIdle()) << c.name;
        EXPECT_TRUE(server.failures().isEmpty()) << c.name;
        // Not connected: never sent.
        EXPECT_FALSE(c.unanswered(cm)) << c.name;
        // Close the client's side too, so the next round connects from a clean state.
        cm.CloseSocket();
    }
}

// Login has to work while LoggedIn is still false, the state in which the other shapes fail
// without asking. The caller gives five values and the request carries eight: true goes out as 1,
// and the 0 before "desk", the empty value and the last 0 are not passed here. The reply splits at
// its tab into the text "OK" and the number 4711.
TEST_F(ServerCallTest, LoginIsAskedBeforeTheSessionAndDecoded)
{
    peer.expectRequest(Command::Login, WireFrame::textPayload("ann\tpw\t1\t1.2\t0\tdesk\t\t0"))
        .sendReply(WireFrame::textPayload("OK\t4711"));
    connectToPeer();
    Settings.LoggedIn = false;
    const ServerCall<LoginReply> reply = calls::login(cm, { "ann", "pw", true, "1.2", "desk" });
    EXPECT_TRUE(reply.answered());
    EXPECT_EQ(reply.value, (LoginReply { "OK", 4711 }));
    expectPeerDone();
}

// A typed call decodes its reply: a supplier look-up that names none is a refusal, one that
// cannot be read a failure.
TEST_F(ServerCallTest, SupplierLookupReadsItsReply)
{
    // The value is checked for all three outcomes: a refusal still holds what was decoded, here 0
    // and false, while a reply whose number does not parse leaves a default value.
    const struct
    {
        const char *reply;
        CallStatus status;
        SupplierLookupReply value;
    } cases[] = {
        { "4711\t1", CallStatus::Answered, { 4711, true } },
        { "0\t0", CallStatus::Refused, { 0, false } },
        { "?\t1", CallStatus::Failed, {} },
    };
    // The same request is expected three times, once per row, with the empty third value as a
    // trailing tab. One connection is enough, since no row breaks it: even the unreadable reply
    // arrives whole.
    for (const auto &c : cases)
        peer.expectRequest(Command::SupplierLookup, WireFrame::textPayload("2\tAcme\t"))
            .sendReply(WireFrame::textPayload(c.reply));
    connectToPeer();
    // Same order as the script above, so each call meets its own row's reply.
    for (const auto &c : cases) {
        const ServerCall<SupplierLookupReply> reply = calls::supplierLookup(cm, { 2, "Acme" });
        EXPECT_STREQ(statusName(reply.status), statusName(c.status)) << c.reply;
        EXPECT_EQ(reply.value, c.value) << c.reply;
    }
    expectPeerDone();
}

} // namespace
