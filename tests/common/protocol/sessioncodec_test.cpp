// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/protocol/sessioncodec.h"

#include "tests/support/testdata.h"

#include <gtest/gtest.h>

namespace {

// Checks the codecs for login, session start, update, web link, account and ad messages, which are
// tab-separated fields closed by a zero byte. Most tests compare against bytes written out by
// hand, so an encoder and a decoder that were wrong in the same way would still be noticed.
// Whether the last field also ends with a tab depends on the message: session start, update list
// and web link requests have one, the others here do not. Decoders mostly read missing fields as
// empty, 0 or false.
TEST(LoginCodec, RequestHasItsEightFieldsAndRoundTrips)
{
    // The request has five members but the wire has eight fields: the fifth, seventh and eighth
    // are 0, empty and 0 in each case. The second member may hold bytes outside ASCII, which must
    // pass through unchanged.
    const struct
    {
        LoginRequest request;
        QByteArray wire;
    } cases[] = {
        { { "ann", "\x81\x82", false, "1.2.3.4", "desk-7" },
          WireBytes("ann\t\x81\x82\t0\t1.2.3.4\t0\tdesk-7\t\t0\0") },
        { { "bob", "pw", true, "9", "" }, WireBytes("bob\tpw\t1\t9\t0\t\t\t0\0") },
        { {}, WireBytes("\t\t0\t\t0\t\t\t0\0") },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeLoginRequest(c.request), c.wire);
        EXPECT_EQ(DecodeLoginRequest(c.wire), c.request);
    }
    // A tab in a name would shift the fields after it.
    EXPECT_EQ(DecodeLoginRequest(EncodeLoginRequest({ "a\tb", "p", false, "v", "c\td" })),
              (LoginRequest { "ab", "p", false, "v", "cd" }));
}

TEST(LoginCodec, RequestOfFewerFieldsLeavesTheRestEmpty)
{
    // The missing flag reads as false and the missing texts as empty, so a short request still
    // decodes.
    EXPECT_EQ(DecodeLoginRequest(WireBytes("ann\0")), (LoginRequest { "ann", {}, false, {}, {} }));
    EXPECT_EQ(DecodeLoginRequest(WireBytes("ann\tpw\t1\0")),
              (LoginRequest { "ann", "pw", true, {}, {} }));
    EXPECT_EQ(DecodeLoginRequest(QByteArray()), LoginRequest {});
}

TEST(LoginCodec, ReplyIsStatusAndCompany)
{
    EXPECT_EQ(EncodeLoginReply({ "OK", 4711 }), WireBytes("OK\t4711\0"));
    EXPECT_EQ(EncodeLoginReply({ "BADID", 0 }), WireBytes("BADID\t0\0"));
    // What would break the fields becomes a blank.
    EXPECT_EQ(EncodeLoginReply({ "NO\tWAY\r\n", 3 }), WireBytes("NO WAY  \t3\0"));

    // The company number may be followed by a zero byte, a tab or nothing. If it is missing or not
    // a number it reads as 0, and the status is kept.
    const struct
    {
        QByteArray reply;
        LoginReply decoded;
    } cases[] = {
        { WireBytes("OK\t4711\0"), { "OK", 4711 } },
        { WireBytes("OK\t4711\t"), { "OK", 4711 } },
        { WireBytes("ALREADY_LOGGED_IN\t12"), { "ALREADY_LOGGED_IN", 12 } },
        { WireBytes("BADPWD\tx\0"), { "BADPWD", 0 } },
        { WireBytes("BADID\0"), { "BADID", 0 } },
        { {}, {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeLoginReply(c.reply), c.decoded) << c.reply.constData();
}

TEST(SessionStartCodec, RequestEndsEveryFieldWithATab)
{
    const struct
    {
        SessionStartRequest request;
        QByteArray wire;
    } cases[] = {
        { { true, false, 7, "EUR", 1 }, WireBytes("1\t0\t7\tEUR\t1\t\0") },
        { { false, true, 6, {}, 0 }, WireBytes("0\t1\t6\t\t0\t\0") },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeSessionStartRequest(c.request), c.wire);
        EXPECT_EQ(DecodeSessionStartRequest(c.wire), c.request);
    }
    // The third field "x" is no number and reads as 0, and the two fields after it are missing.
    EXPECT_EQ(DecodeSessionStartRequest(WireBytes("1\t1\tx\0")),
              (SessionStartRequest { true, true, 0, {}, 0 }));
    EXPECT_EQ(DecodeSessionStartRequest(QByteArray()), SessionStartRequest {});
}

TEST(UpdateListCodec, RequestSaysWhetherAnUpdateWasDeclined)
{
    EXPECT_EQ(EncodeUpdateListRequest(false), WireBytes("0\t\0"));
    EXPECT_EQ(EncodeUpdateListRequest(true), WireBytes("1\t\0"));
    EXPECT_TRUE(DecodeUpdateListRequest(EncodeUpdateListRequest(true)));
    EXPECT_FALSE(DecodeUpdateListRequest(EncodeUpdateListRequest(false)));
    // The field must be exactly "1" to count as declined: "11" does not pass for its first digit.
    for (const QByteArray &other : { QByteArray(), WireBytes("\0"), WireBytes("2\t\0"), WireBytes("11\t\0") })
        EXPECT_FALSE(DecodeUpdateListRequest(other));
}

TEST(UpdateFileCodec, RequestIsTheListedName)
{
    EXPECT_EQ(EncodeUpdateFileRequest("tavoclient"), WireBytes("tavoclient\0"));
    EXPECT_EQ(DecodeUpdateFileRequest(WireBytes("tavoclient\0")), "tavoclient");
    // The name ends at the first zero byte, and what follows is ignored.
    EXPECT_EQ(DecodeUpdateFileRequest(WireBytes("a\0b")), "a");
}

TEST(WebLinkCodec, RequestNamesTheSite)
{
    EXPECT_EQ(EncodeWebLinkRequest(WebLinkSite::Presentations), WireBytes("0\t\0"));
    EXPECT_EQ(EncodeWebLinkRequest(WebLinkSite::Store), WireBytes("1\t\0"));
    for (const WebLinkSite site : { WebLinkSite::Presentations, WebLinkSite::Store })
        EXPECT_EQ(DecodeWebLinkRequest(EncodeWebLinkRequest(site)), site);
    // The closing tab may be missing when reading.
    EXPECT_EQ(DecodeWebLinkRequest(WireBytes("1\0")), WebLinkSite::Store);
    // The first field is compared as text, so "01" names no site although its number is 1. An
    // unknown site gives no value rather than a default.
    for (const QByteArray &other : { QByteArray(), WireBytes("2\t\0"), WireBytes("\t1\0"), WireBytes("01\0") })
        EXPECT_EQ(DecodeWebLinkRequest(other), std::nullopt) << other.constData();
}

TEST(AccountInfoCodec, TenTextsInOrder)
{
    // The empty sixth text must keep its place between two tabs, or the address after it would be
    // read too early.
    const AccountInfo acme { "Acme", "Ann Lee", "1 Main St", "Springfield, IL 62701",
                             "555-0100", "", "ann@acme.example", "Distributor Standard", "0",
                             "10003" };
    const QByteArray wire = WireBytes("Acme\tAnn Lee\t1 Main St\tSpringfield, IL 62701\t"
                                      "555-0100\t\tann@acme.example\tDistributor Standard\t0\t"
                                      "10003\0");
    EXPECT_EQ(EncodeAccountInfo(acme), wire);
    EXPECT_EQ(DecodeAccountInfo(wire), acme);
    // What would break the fields becomes a blank.
    AccountInfo odd;
    // One blank replaces each of the three characters, so the text keeps its length: "A B" and two
    // blanks.
    odd.companyName = "A\tB\r\n";
    EXPECT_EQ(EncodeAccountInfo(odd), WireBytes("A B  \t\t\t\t\t\t\t\t\t\0"));
    // A short reply fills what it reaches.
    AccountInfo two;
    two.companyName = "Acme";
    two.contact = "Ann";
    EXPECT_EQ(DecodeAccountInfo(WireBytes("Acme\tAnn\0")), two);
    EXPECT_EQ(DecodeAccountInfo(QByteArray()), AccountInfo {});
}

TEST(AdRotationCodec, ThreeSlotsOfPictureAndLink)
{
    // Each slot is a picture number and a link flag, making six fields for three slots. Number 0
    // with no link means the slot has no ad.
    const AdRotation ads { { { 501, true }, { 502, false }, { 0, false } } };
    const QByteArray wire = WireBytes("501\t1\t502\t0\t0\t0\0");
    EXPECT_EQ(EncodeAdRotation(ads), wire);
    EXPECT_EQ(DecodeAdRotation(wire), ads);
    EXPECT_EQ(EncodeAdRotation({}), WireBytes("0\t0\t0\t0\t0\t0\0"));
    // Slots the reply does not reach, and fields that are no numbers, read as no ad.
    EXPECT_EQ(DecodeAdRotation(WireBytes("7\t1\0")),
              (AdRotation { { { 7, true }, { 0, false }, { 0, false } } }));
    // "x" reads as picture 0 and "2" is not a set flag, yet the second slot still reads correctly
    // because the bad fields keep their places.
    EXPECT_EQ(DecodeAdRotation(WireBytes("x\t2\t9\t1\0")),
              (AdRotation { { { 0, false }, { 9, true }, { 0, false } } }));
}

} // namespace
