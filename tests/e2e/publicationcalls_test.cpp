// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/publicationcalls.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/presentationnames.h"

#include "common/serviceinfo.h"
#include "tests/dirserver/httpexchange.h"
#include "tests/e2e/clientserverfixture.h"
#include "tests/updater/testzip.h"

using namespace Qt::StringLiterals;

namespace {

// The web publication and the Pagora post through the typed calls against the stand-in, and
// the pages where the link leads.
class PublicationCallsE2e : public LoggedInFixture
{
protected:
    // The page at the link the client builds, after the page server's redirect to the main file.
    QUrl link(const QByteArray &id)
    {
        return QUrl(WebPresentationLink(QString::fromLatin1(id), true));
    }
    // The redirect is fetched and checked on its own first, so a link served without one shows up
    // as a failed 302 check. Location is resolved against the link, so a relative address works as
    // well as a full one. The check does not stop the helper, because a function that returns a
    // value cannot use ASSERT.
    HttpResponse served(const QUrl &link)
    {
        const HttpResponse moved = HttpResponse::get(link);
        EXPECT_EQ(moved.status, "HTTP/1.0 302 Found");
        return HttpResponse::get(link.resolved(QUrl(QString::fromLatin1(moved.header("Location")))));
    }
    // Switches the account on the fixture's connection. The socket is closed and LoggedIn cleared
    // before EnsureConnected, so the new login is sent on a new connection. A failed ASSERT ends
    // this helper but not the test that called it.
    void loginAs(const QString &loginId)
    {
        tcm.CloseSocket();
        Settings.LoginID = loginId;
        Settings.LoggedIn = false;
        ASSERT_TRUE(tcm.EnsureConnected());
    }
};

// Three publications in a row, with the first link as the thread: a new link, the same account
// reusing it, then a second account naming it.
TEST_F(PublicationCallsE2e, NewLinkReuseAndAnotherAccountsLink)
{
    const QByteArray zip
        = TestZipBytes({ { u"SpringCatalog.pdf"_s, "%PDF-1.4 first" } });
    // The empty last argument names no link to reuse, so the reply has to bring a new one.
    const ServerCall<calls::PublishReply> first
        = calls::publishWebPresentation(tcm, zip, "SpringCatalog.pdf", {});
    ASSERT_TRUE(first.answered()) << qPrintable(first.value.reason);
    EXPECT_TRUE(first.value.ok);
    ASSERT_FALSE(first.value.linkId.isEmpty());
    const QUrl firstLink = link(first.value.linkId);
    const HttpResponse page = served(firstLink);
    EXPECT_EQ(page.header("Content-Type"), "application/pdf");
    EXPECT_EQ(page.body, "%PDF-1.4 first");

    // The first link goes along this time. The id must stay the same while the page behind it
    // changes from the PDF to the HTML text.
    const ServerCall<calls::PublishReply> again = calls::publishWebPresentation(
        tcm, TestZipBytes({ { u"Spring1.html"_s, "<p>again</p>" } }), "Spring1.html",
        first.value.linkId);
    ASSERT_TRUE(again.answered());
    EXPECT_EQ(again.value.linkId, first.value.linkId) << "the account's own link";
    EXPECT_EQ(served(firstLink).body, "<p>again</p>");

    loginAs(u"demo7"_s);
    const ServerCall<calls::PublishReply> other = calls::publishWebPresentation(
        tcm, TestZipBytes({ { u"x.html"_s, "theirs" } }), "x.html", first.value.linkId);
    ASSERT_TRUE(other.answered());
    EXPECT_NE(other.value.linkId, first.value.linkId) << "another account's link is not taken";
    // The other account's upload also left the first page's content alone, not just its id.
    EXPECT_EQ(served(firstLink).body, "<p>again</p>");
}

// The file name climbs out of its folder with "..", which the server turns down. A refusal is a
// normal reply: ok is false, the link id is empty and the reason is filled, with no prompt shown
// by the call itself.
TEST_F(PublicationCallsE2e, ARefusalCarriesTheServersReason)
{
    const ServerCall<calls::PublishReply> refused = calls::publishWebPresentation(
        tcm, TestZipBytes({ { u"../x.html"_s, "x" } }), "../x.html", {});
    EXPECT_TRUE(refused.refused());
    EXPECT_FALSE(refused.value.ok);
    EXPECT_TRUE(refused.value.linkId.isEmpty());
    EXPECT_FALSE(refused.value.reason.isEmpty());
    EXPECT_TRUE(tcm.IsConnected(false)) << "the connection stays";
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(PublicationCallsE2e, PagoraPostTakesOnlyAPresentationFile)
{
    // The second argument chooses between a presentation (false) and a template (true); the same
    // empty document is written both ways.
    const QByteArray file = WritePresentationBytes(PresentationDocument(), false, {});
    const ServerCall<calls::PublishReply> posted = calls::postPagoraPresentation(tcm, file);
    EXPECT_TRUE(posted.answered()) << qPrintable(posted.value.reason);
    EXPECT_TRUE(posted.value.ok);

    const QByteArray asTemplate = WritePresentationBytes(PresentationDocument(), true, {});
    // Three kinds of wrong bytes: a real template, the four bytes that start a zip with nothing
    // after them, and an empty file. Each must come back as a refusal with a reason.
    for (const QByteArray &bad : { asTemplate, QByteArray("PK\3\4"), QByteArray() }) {
        const ServerCall<calls::PublishReply> refused = calls::postPagoraPresentation(tcm, bad);
        EXPECT_TRUE(refused.refused());
        EXPECT_FALSE(refused.value.reason.isEmpty());
    }
}

} // namespace
