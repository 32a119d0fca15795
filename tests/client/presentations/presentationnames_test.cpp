// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/presentationnames.h"

#include "client/base/folders.h"
#include "client/presentations/document/presentationdocument.h"
#include "common/protocol/commands.h"
#include "common/serviceinfo.h"
#include "common/wireframe.h"
#include "tests/client/support/loggedinpeer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each row shows how a login becomes part of a file name. Characters such as slash, colon, star
// and the angle brackets are dropped, not replaced, while dots stay, so "../../etc/x" gives
// "....etcx" with no folder step left in it. A run of blanks shrinks to one, and an empty login
// leaves just the fixed ending.
TEST(AutoSaveFileName, LoginIsMadeSafeForAFileName)
{
    struct Case
    {
        QString login;
        QString name;
    };
    const Case cases[] = {
        { u"jsmith"_s, u"jsmith_PresPubAutoSave.tpp"_s },
        { u"a/b\\c:d*e?f\"g<h>i|j"_s, u"abcdefghij_PresPubAutoSave.tpp"_s },
        { u"../../etc/x"_s, u"....etcx_PresPubAutoSave.tpp"_s },
        { u"two   blanks"_s, u"two blanks_PresPubAutoSave.tpp"_s },
        { QString(), u"_PresPubAutoSave.tpp"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login.toStdString());
        // The folder is passed with its closing slash, and "Temp/" and the name follow it
        // directly.
        const QString path = AutoSaveFileName(c.login, u"/home/u/TAVO/TAVO-Zidede/"_s);
        EXPECT_EQ(path, u"/home/u/TAVO/TAVO-Zidede/Temp/"_s + c.name);
    }
}

// The form without arguments takes its login from Settings.LoginID and its folder from the data
// location, so both are set before the call. The one-argument IsAutoSavePath reads the same two
// globals.
TEST(AutoSaveFileName, ProcessFormUsesTheLoginAndTheDataFolder)
{
    ClientGlobalsGuard globals;
    QTemporaryDir data;
    SetDataLocationOverride(data.path());
    Settings.LoginID = u"j:smith"_s;
    const QString expected = data.path() + u"/TAVO/TAVO-Zidede/Temp/jsmith_PresPubAutoSave.tpp"_s;
    EXPECT_EQ(AutoSaveFileName(), expected);
    EXPECT_TRUE(IsAutoSavePath(expected + u".old.tpp"_s));
    // The override is process-wide and names a temporary folder that goes away with this test, so
    // it has to be taken back here. The checks above are EXPECT, not ASSERT, so a failing one
    // still reaches this line.
    SetDataLocationOverride(std::nullopt);
}

// Paths are compared after "..", "." and doubled slashes are resolved. Exactly one ".old.tpp" may
// follow the name; the same name in another folder, or another login in the same folder, is not a
// match.
TEST(IsAutoSavePath, TheFileAndItsOldCopy)
{
    const QString name = u"/d/Temp/jsmith_PresPubAutoSave.tpp"_s;
    struct Case
    {
        QString path;
        bool expected;
    };
    const Case cases[] = {
        { name, true },
        { name + u".old.tpp"_s, true },
        { u"/d/Temp/../Temp//jsmith_PresPubAutoSave.tpp"_s, true },
        { name + u".old"_s, false },
        { name + u".old.tpp.old.tpp"_s, false },
        { u"/d/Temp/other_PresPubAutoSave.tpp"_s, false },
        { u"/e/Temp/jsmith_PresPubAutoSave.tpp"_s, false },
        { QString(), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(IsAutoSavePath(c.path, name), c.expected);
    }
}

TEST(PresentationTitle, ProjectNameElseCompanyAndReference)
{
    struct Case
    {
        QByteArray project;
        QByteArray company;
        QByteArray ref;
        QString title;
        QString safeTitle;
    };
    // A project name that is blank after trimming counts as missing. The dash appears only when
    // there is a reference, and without a company the reference alone gives no title. The byte E9
    // must come out as é, so the fields are read as single-byte text, not UTF-8. Only the file
    // name form closes up inner blanks: "A  |  B" loses its bar and becomes "A B".
    const Case cases[] = {
        { " Spring Show ", "Acme", "Q-1", u"Spring Show"_s, u"Spring Show"_s },
        { "\t \r\n", " Acme Corp ", " Q/17 ", u"Acme Corp - Q/17"_s, u"Acme Corp - Q17"_s },
        { "", "Acme", "  ", u"Acme"_s, u"Acme"_s },
        { "", "  ", "Q-1", QString(), QString() },
        { "", "", "", QString(), QString() },
        { "Caf\xE9 <Menus>: 2024?", "", "", u"Caf\u00e9 <Menus>: 2024?"_s,
          u"Caf\u00e9 Menus 2024"_s },
        { "A  |  B", "", "", u"A  |  B"_s, u"A B"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        PresentationDocument document;
        document.ProjectName = c.project;
        document.ToCo = c.company;
        document.RefNum = c.ref;
        EXPECT_EQ(PresentationTitle(document, false), c.title);
        EXPECT_EQ(PresentationTitle(document, true), c.safeTitle);
    }
}

class WebPresentationLinkTest : public LoggedInPeerTest
{
};

TEST_F(WebPresentationLinkTest, OwnSiteGetsThePresentationPath)
{
    // The peer's script has to be complete before connectToPeer() starts the exchange.
    peer.expectRequest(Command::WebLinkBase, WireFrame::textPayload("0\t"))
        .sendReply(WireFrame::textPayload("https://present.example.com/10001"));
    connectToPeer();
    EXPECT_EQ(WebPresentationLink(u"4711"_s, true),
              u"https://present.example.com/10001/onlpres/4711"_s);
    expectPeerDone();
    EXPECT_TRUE(boxes().isEmpty());
}

// An empty reply is a valid answer meaning there is no own site. The number is appended straight
// to the public address, which is why that address must end in a slash.
TEST_F(WebPresentationLinkTest, NoSiteGivesThePublicAddress)
{
    peer.expectRequest(Command::WebLinkBase, WireFrame::textPayload("0\t"))
        .sendReply(WireFrame::textPayload(""));
    connectToPeer();
    EXPECT_EQ(WebPresentationLink(&cm, u"4711"_s, true),
              PublicWebPresentationAddress() + u"4711"_s);
    expectPeerDone();
    EXPECT_TRUE(PublicWebPresentationAddress().startsWith(u"https://"_s));
    EXPECT_TRUE(PublicWebPresentationAddress().endsWith(u'/'));
}

TEST_F(WebPresentationLinkTest, WithoutThePagoraFrameTheServerIsNotAsked)
{
    peer.expectSilence(300);
    connectToPeer();
    EXPECT_EQ(WebPresentationLink(u"4711"_s, false), PublicWebPresentationAddress() + u"4711"_s);
    expectPeerDone();
    // A null connection also gives the public address, even though the flag would allow asking.
    EXPECT_EQ(WebPresentationLink(nullptr, u"12"_s, true),
              PublicWebPresentationAddress() + u"12"_s);
}

TEST_F(WebPresentationLinkTest, FailedRequestFallsBackToThePublicAddress)
{
    // The peer drops the connection in place of a reply; the caller still gets a usable link, the
    // same as for an empty answer.
    peer.expectRequest(Command::WebLinkBase, WireFrame::textPayload("0\t")).reset();
    connectToPeer();
    EXPECT_EQ(WebPresentationLink(u"9"_s, true), PublicWebPresentationAddress() + u"9"_s);
    expectPeerDone();
}

} // namespace
