// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmpubs.h"

#include "client/dialogs/frmcontactus.h"
#include "client/dialogs/pubbrowser.h"
#include "client/mainwindow/maintabarea.h"
#include "client/session/sessions.h"
#include "client/widgets/elidedlabel.h"
#include "common/protocol/commands.h"
#include "common/protocol/publicationscodec.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/testdata.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records what the window asks of its page.
class FakePubBrowser : public PubBrowser
{
public:
    using PubBrowser::PubBrowser;

    void navigate(const QUrl &url) override
    {
        navigated << url;
        location = url;
        text.clear();
    }
    void showText(const QString &shown) override
    {
        text = shown;
        location.clear();
    }
    QUrl locationUrl() const override { return location; }
    QString title() const override { return QString(); }

    QList<QUrl> navigated;
    QString text;
    QUrl location;
};

PublicationRecord publication(const QByteArray &group, const QByteArray &name,
                              const QByteArray &page = "http://pubs.example.com/page.htm")
{
    return { group, name, page, "Order Printed Catalogs", "https://shop.example.com/order?c=1",
             true, true };
}

// n records, each of its own group when groups, else all of one.
QList<PublicationRecord> manyPublications(int n, bool groups)
{
    QList<PublicationRecord> list;
    for (int i = 0; i < n; ++i) {
        const QByteArray number = QByteArray::number(i);
        list << publication(groups ? QByteArray("Group " + number) : QByteArray("Catalogs"),
                            "Catalog " + number,
                            "http://pubs.example.com/" + number + ".htm");
    }
    return list;
}

bool shown(const QWidget *widget)
{
    return !widget->isHidden();
}

void runEventLoopTurn()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class PubsTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        SetPubBrowserFactory(
            [](QWidget *parent) -> PubBrowser * { return new FakePubBrowser(parent); });
        window = std::make_unique<TfrmPubs>();
    }
    void TearDown() override
    {
        window.reset();
        SetPubBrowserFactory(nullptr);
        LoggedInPeerTest::TearDown();
    }

    // The server's next 1096 reply.
    void serve(const QList<PublicationRecord> &publications)
    {
        serveRaw(EncodePublicationsReply(publications));
    }
    void serveRaw(const QByteArray &reply)
    {
        peer.expectRequest(Command::Publications).sendReply(reply);
    }
    // Shows the window as the tab area does and lets its activation run.
    void activate()
    {
        window->hide();
        window->show();
        runEventLoopTurn();
    }
    // Connected, served these publications and shown.
    void showPublications(const QList<PublicationRecord> &publications)
    {
        serve(publications);
        connectToPeer();
        activate();
        expectPeerDone();
    }

    FakePubBrowser *browser() const
    {
        return dynamic_cast<FakePubBrowser *>(window->BrowserWindow);
    }
    int tagOf(const QWidget *widget) const { return widget->property("tag").toInt(); }
    QList<int> shownMarkers() const
    {
        QList<int> markers;
        for (int i = 0; i < window->FocusPics.size(); ++i) {
            if (shown(window->FocusPics[i]))
                markers << i;
        }
        return markers;
    }

    FakeDesktopShell shell;
    std::unique_ptr<TfrmPubs> window;
};

} // namespace

TEST_F(PubsTest, TheWindowAsDesigned)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("TAVO Publications"));
    EXPECT_EQ(window->size(), QSize(952, 620));
    EXPECT_EQ(window->Heading->text(), QStringLiteral("Publications"));
    EXPECT_EQ(window->OrderBtn->text(), QStringLiteral("Order Printed Catalogs |  "));
    EXPECT_EQ(window->EmailBtn->text(), QStringLiteral("Email to a Client |  "));
    EXPECT_EQ(window->ContactBtn->text(), QStringLiteral("Contact TAVO Sales"));
    EXPECT_EQ(window->OrderBtn->toolTip(),
              QStringLiteral("Order the printed version of this catalog"));
    EXPECT_EQ(window->EmailBtn->toolTip(), QStringLiteral("Email this page to a client"));
    EXPECT_EQ(window->ContactBtn->toolTip(), QStringLiteral("Contact the TAVO Sales Team"));
    EXPECT_EQ(window->GroupLblDefault->text(), QStringLiteral(":: Default ::"));
    EXPECT_EQ(window->FocusPicDefault->text(), QStringLiteral("»"));
    EXPECT_EQ(window->LinkLblDefault->text(), QStringLiteral("Name"));
    EXPECT_EQ(window->LinkLblDefault->x(), 19);
    for (QWidget *templ : { static_cast<QWidget *>(window->GroupLblDefault),
                            static_cast<QWidget *>(window->FocusPicDefault),
                            static_cast<QWidget *>(window->LinkLblDefault) }) {
        EXPECT_EQ(templ->parentWidget(), window->PubMenu);
        EXPECT_TRUE(templ->isHidden());
    }
    // No page until the window is first shown: a run that never opens the publications never
    // starts the web engine.
    EXPECT_EQ(window->BrowserWindow, nullptr);
    EXPECT_TRUE(window->isHidden());
}

// The page, the navigation and the separator fill the window less a 10-pixel margin; the three
// links stand right-aligned side by side, the e-mail link's room closing when it is hidden.
TEST_F(PubsTest, LayoutFollowsTheWindowSize)
{
    window->show();
    ASSERT_NE(window->BrowserWindow, nullptr);
    for (const QSize size : { QSize(952, 620), QSize(1200, 800), QSize(700, 400) }) {
        window->resize(size);
        const int w = size.width();
        const int h = size.height();
        EXPECT_EQ(window->BrowserWindow->geometry(), QRect(152, 56, w - 162, h - 66)) << w;
        EXPECT_EQ(window->PubMenu->geometry(), QRect(8, 56, 137, h - 66)) << w;
        EXPECT_EQ(window->Shape1->geometry().topLeft(), QPoint(8, 48));
        EXPECT_EQ(window->Shape1->width(), w - 18);
        EXPECT_EQ(window->ContactBtn->geometry().right() + 1, w - 10);
        EXPECT_EQ(window->EmailBtn->geometry().right() + 1, window->ContactBtn->x());
        EXPECT_EQ(window->OrderBtn->geometry().right() + 1, window->EmailBtn->x());
        for (const QLabel *link : { window->OrderBtn, window->EmailBtn, window->ContactBtn })
            EXPECT_EQ(link->y(), 24);
    }
    window->EmailBtn->hide();
    window->LayoutButtons();
    EXPECT_EQ(window->EmailBtn->x(), window->ContactBtn->x());
    EXPECT_EQ(window->OrderBtn->geometry().right() + 1, window->ContactBtn->x());
}

// Records of one group share a heading; each link is 18 pixels below the one before, a heading
// takes 8 pixels of space and 18 of its own. Tags are the index of the name field, r + 1.
TEST_F(PubsTest, TheNavigationIsBuiltFromTheReply)
{
    showPublications({ publication("Catalogs", "Spring & Summer"), publication("Catalogs", "Fall"),
                       publication("Flyers", "Holiday") });

    ASSERT_EQ(window->GroupLbls.size(), 2);
    ASSERT_EQ(window->LinkLbls.size(), 3);
    ASSERT_EQ(window->FocusPics.size(), 3);
    const QList<QLabel *> &headings = window->GroupLbls;
    const QList<QLabel *> &links = window->LinkLbls;
    EXPECT_EQ(headings[0]->text(), QStringLiteral(":: Catalogs ::"));
    EXPECT_EQ(headings[1]->text(), QStringLiteral(":: Flyers ::"));
    // Labels show plain text: an ampersand is not doubled to be seen.
    EXPECT_EQ(links[0]->text(), QStringLiteral("Spring & Summer"));
    EXPECT_EQ(links[1]->text(), QStringLiteral("Fall"));
    EXPECT_EQ(links[2]->text(), QStringLiteral("Holiday"));

    EXPECT_EQ(headings[0]->y(), 8);
    EXPECT_EQ(links[0]->y(), 26);
    EXPECT_EQ(links[1]->y(), links[0]->y() + 18);
    EXPECT_EQ(headings[1]->y(), links[1]->y() + 18 + 8);
    EXPECT_EQ(links[2]->y(), headings[1]->y() + 18);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(links[i]->objectName(), QStringLiteral("LinkLbl%1").arg(i));
        EXPECT_EQ(window->FocusPics[i]->objectName(), QStringLiteral("FocusPic%1").arg(i));
        EXPECT_EQ(tagOf(links[i]), 7 * i + 1);
        EXPECT_EQ(tagOf(window->FocusPics[i]), 7 * i + 1);
        EXPECT_EQ(window->FocusPics[i]->y(), links[i]->y() - 2);
        EXPECT_EQ(links[i]->x(), 19);
        EXPECT_EQ(links[i]->parentWidget(), window->PubMenu);
        EXPECT_TRUE(shown(links[i]));
    }
    EXPECT_EQ(headings[0]->objectName(), QStringLiteral("GroupLbl0"));
    EXPECT_EQ(tagOf(headings[0]), 0);

    // The first publication opens by itself.
    EXPECT_EQ(window->FirstLink, links[0]);
    ASSERT_NE(browser(), nullptr);
    EXPECT_EQ(browser()->navigated, QList<QUrl> { QUrl("http://pubs.example.com/page.htm") });
    EXPECT_EQ(shownMarkers(), QList<int> { 0 });
}

// Groups and names that look like HTML show as written, also without the programs' label guard.
TEST_F(PubsTest, GroupsAndNamesShowAsWritten)
{
    const QByteArray hostile = "<img src=x><b>Fall</b>";
    showPublications({ publication(hostile, hostile) });
    ASSERT_EQ(window->GroupLbls.size(), 1);
    ASSERT_EQ(window->LinkLbls.size(), 1);
    EXPECT_EQ(window->GroupLbls[0]->text(), QStringLiteral(":: <img src=x><b>Fall</b> ::"));
    EXPECT_EQ(window->GroupLbls[0]->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->LinkLbls[0]->text(), QString::fromLatin1(hostile));
    EXPECT_EQ(window->LinkLbls[0]->textFormat(), Qt::PlainText);
}

// Whatever the reply holds, the navigation stops at the 20th heading and the 50th link; the
// records after are ignored, and the last one kept still opens.
// A name longer than the navigation is wide ends in "..." and shows whole in its hint.
TEST_F(PubsTest, ALongNameEndsInDots)
{
    const QString longName = QStringLiteral("Holiday Gifts and Seasonal Promotions Catalog");
    showPublications({ publication("Catalogs", longName.toLatin1()), publication("Catalogs", "Fall") });
    ASSERT_EQ(window->LinkLbls.size(), 2);
    auto *cut = qobject_cast<ElidedLabel *>(window->LinkLbls[0]);
    auto *whole = qobject_cast<ElidedLabel *>(window->LinkLbls[1]);
    ASSERT_TRUE(cut && whole);
    EXPECT_EQ(cut->text(), longName);
    EXPECT_TRUE(cut->isElided());
    EXPECT_LE(cut->geometry().right(), window->PubMenu->width());
    EXPECT_FALSE(whole->isElided());
}

TEST_F(PubsTest, AtMostTwentyHeadingsAndFiftyLinks)
{
    struct Case
    {
        const char *what;
        QList<PublicationRecord> reply;
        int headings;
        int links;
    };
    const Case cases[] = {
        { "25 groups of one", manyPublications(25, true), 20, 20 },
        { "60 of one group", manyPublications(60, false), 1, 50 },
        { "20 groups exactly", manyPublications(20, true), 20, 20 },
    };
    connectToPeer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window = std::make_unique<TfrmPubs>();
        serve(c.reply);
        activate();
        ASSERT_TRUE(peer.waitIdle());
        EXPECT_EQ(window->GroupLbls.size(), c.headings);
        ASSERT_EQ(window->LinkLbls.size(), c.links);
        EXPECT_EQ(window->FocusPics.size(), c.links);

        window->PubLinkClick(window->LinkLbls.last());
        EXPECT_EQ(browser()->navigated.last(),
                  QUrl(QStringLiteral("http://pubs.example.com/%1.htm").arg(c.links - 1)));
        EXPECT_EQ(shownMarkers(), QList<int> { c.links - 1 });
    }
    expectPeerDone();
}

// The e-mail and contact links follow the record's flags; the order caption ends in " |  "
// only when one of them shows, and an empty caption or an order link that is no web address
// hides the order link.
TEST_F(PubsTest, TheLinksAboveThePageFollowThePublication)
{
    struct Case
    {
        QByteArray caption;
        QByteArray link;
        bool email;
        bool contact;
        QString shownCaption; // empty: the order link is hidden
    };
    const QByteArray web = "https://shop.example.com/order?c=1";
    const QList<Case> cases = {
        { "Order Now", web, true, true, "Order Now |  " },
        { "Order Now", web, false, false, "Order Now" },
        { "Order Now", web, true, false, "Order Now |  " },
        { "Order Now", web, false, true, "Order Now |  " },
        { "", web, true, true, "" },
        { "Order Now", "javascript:alert(1)", true, true, "" },
        { "Order Now", "file:///etc/passwd", true, true, "" },
        { "Order Now", "data:text/html,<b>x</b>", true, true, "" },
        { "Order Now", "shop.example.com/order", true, true, "" },
        { "Order Now", "", true, true, "" },
    };
    QList<PublicationRecord> list;
    for (const Case &c : cases)
        list << PublicationRecord { "Catalogs", "Catalog", "http://p.example.com/", c.caption,
                                    c.link, c.email, c.contact };
    showPublications(list);

    for (int i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(testing::Message() << i << ' ' << c.link.constData());
        shell.urls.clear();
        window->PubLinkClick(window->LinkLbls[i]);
        EXPECT_EQ(shown(window->EmailBtn), c.email);
        EXPECT_EQ(shown(window->ContactBtn), c.contact);
        EXPECT_EQ(shown(window->OrderBtn), !c.shownCaption.isEmpty());
        if (c.shownCaption.isEmpty()) {
            EXPECT_EQ(window->OrderLink, QString());
        } else {
            EXPECT_EQ(window->OrderBtn->text(), c.shownCaption);
            EXPECT_EQ(window->OrderBtn->geometry().right() + 1, window->EmailBtn->x());
        }
        // The order link opens through the redirect service, and only a web address opens.
        window->OrderBtnClick();
        if (c.shownCaption.isEmpty()) {
            EXPECT_TRUE(shell.urls.isEmpty());
        } else {
            ASSERT_EQ(shell.urls.size(), 1);
            EXPECT_EQ(QUrlQuery(shell.urls[0]).queryItemValue(QStringLiteral("Link"),
                                                              QUrl::FullyDecoded),
                      QString::fromLatin1(c.link));
        }
    }
}

// The » marker stands beside the chosen publication only, chosen by a click.
TEST_F(PubsTest, TheMarkerFollowsTheChosenLink)
{
    showPublications(manyPublications(3, false));
    ASSERT_EQ(window->LinkLbls.size(), 3);
    EXPECT_EQ(shownMarkers(), QList<int> { 0 });

    QTest::mouseClick(window->LinkLbls[2], Qt::LeftButton);
    EXPECT_EQ(shownMarkers(), QList<int> { 2 });
    EXPECT_EQ(browser()->navigated.last(), QUrl("http://pubs.example.com/2.htm"));
    QTest::mouseClick(window->LinkLbls[1], Qt::LeftButton);
    EXPECT_EQ(shownMarkers(), QList<int> { 1 });
    EXPECT_EQ(browser()->navigated.last(), QUrl("http://pubs.example.com/1.htm"));
    // A label that is not one of the navigation's links changes nothing.
    window->PubLinkClick(window->GroupLbls[0]);
    EXPECT_EQ(shownMarkers(), QList<int> { 1 });
    EXPECT_EQ(browser()->navigated.size(), 3);
}

// The links turn dark red (3414963, a BGR value) and underlined under the mouse, grey and plain
// when it leaves.
TEST_F(PubsTest, LinksLightUpUnderTheMouse)
{
    EXPECT_EQ(TfrmPubs::hoverColor(), QColor(0xB3, 0x1B, 0x34));
    showPublications(manyPublications(1, false));
    for (QLabel *link : { window->OrderBtn, window->EmailBtn, window->ContactBtn,
                          window->LinkLbls[0] }) {
        SCOPED_TRACE(link->objectName().toStdString());
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(link, &enter);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), TfrmPubs::hoverColor());
        EXPECT_TRUE(link->font().underline());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
        EXPECT_FALSE(link->font().underline());
    }
}

// The list is asked for once a run: a second activation, also after a reply that lists
// nothing, does not ask again.
TEST_F(PubsTest, ASecondActivationDoesNotAskTheServerAgain)
{
    const QByteArray emptyFirstGroup = "\tCatalog\thttp://p.example.com/\t\t\t1\t1\t";
    const QByteArray replies[] = { EncodePublicationsReply(manyPublications(2, false)),
                                   emptyFirstGroup };
    connectToPeer();
    for (const QByteArray &reply : replies) {
        window = std::make_unique<TfrmPubs>();
        serveRaw(reply);
        activate();
        ASSERT_TRUE(peer.waitIdle());
        const int links = window->LinkLbls.size();
        EXPECT_TRUE(window->PublicationsListed);

        activate();
        window->FormActivate();
        peer.expectSilence(100);
        ASSERT_TRUE(peer.waitIdle());
        EXPECT_EQ(window->LinkLbls.size(), links);
    }
    EXPECT_EQ(peer.received().size(), 2);
    expectPeerDone();
}

// Without a connection nothing is built and the page stays empty; the next activation asks.
TEST_F(PubsTest, WithoutAConnectionTheNextActivationAsksAgain)
{
    refuseConnect();
    activate();
    EXPECT_FALSE(window->PublicationsListed);
    EXPECT_TRUE(window->LinkLbls.isEmpty());
    EXPECT_EQ(window->FirstLink, nullptr);
    ASSERT_NE(browser(), nullptr);
    EXPECT_TRUE(browser()->navigated.isEmpty());

    serve(manyPublications(2, false));
    connectToPeer();
    activate();
    expectPeerDone();
    EXPECT_EQ(window->LinkLbls.size(), 2);
    EXPECT_EQ(browser()->navigated.size(), 1);
}

// Only web addresses are shown in the page; anything else shows a line instead, and the
// address is never handed to the engine.
TEST_F(PubsTest, OnlyWebPagesAreShown)
{
    struct Case
    {
        QByteArray address;
        QUrl shown; // empty: refused
    };
    const QList<Case> cases = {
        { "http://pubs.example.com/a.htm", QUrl("http://pubs.example.com/a.htm") },
        { "HTTPS://Pubs.Example.com/b.pdf", QUrl("https://pubs.example.com/b.pdf") },
        { "file:///etc/passwd", QUrl() },
        { "javascript:alert(document.cookie)", QUrl() },
        { "data:text/html,<script>alert(1)</script>", QUrl() },
        { "pubs.example.com/c.htm", QUrl() },
        { "http:///nohost", QUrl() },
        { "", QUrl() },
    };
    QList<PublicationRecord> list;
    for (const Case &c : cases)
        list << publication("Catalogs", "Catalog", c.address);
    showPublications(list);
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].address.constData());
        browser()->navigated.clear();
        browser()->text.clear();
        window->PubLinkClick(window->LinkLbls[i]);
        if (cases[i].shown.isEmpty()) {
            EXPECT_TRUE(browser()->navigated.isEmpty());
            EXPECT_FALSE(browser()->text.isEmpty());
            EXPECT_EQ(browser()->locationUrl(), QUrl());
        } else {
            EXPECT_EQ(browser()->navigated, QList<QUrl> { cases[i].shown });
        }
    }
}

// The mail carries the address of the page shown now, whole however long, in the body
// "\r\n\n<address>\n", with the subject "Promotional Products", no recipient and no files.
TEST_F(PubsTest, EmailSendsTheShownPagesAddress)
{
    const QByteArray longPath = QByteArray(600, 'p');
    showPublications({ publication("Catalogs", "Spring", "http://pubs.example.com/spring catalog.htm"),
                       publication("Catalogs", "Long", "https://pubs.example.com/" + longPath),
                       publication("Catalogs", "Script", "javascript:alert(1)") });

    window->EmailBtnClick();
    // The page moved on by itself (a link the user took in it): its address now is mailed.
    browser()->location = QUrl("http://pubs.example.com/next.htm?x=1&y=2");
    window->EmailBtnClick();
    window->PubLinkClick(window->LinkLbls[1]);
    window->EmailBtnClick();
    // No page, no mail.
    window->PubLinkClick(window->LinkLbls[2]);
    window->EmailBtnClick();

    const QStringList expected = {
        "\r\n\nhttp://pubs.example.com/spring%20catalog.htm\n",
        "\r\n\nhttp://pubs.example.com/next.htm?x=1&y=2\n",
        "\r\n\nhttps://pubs.example.com/" + QString::fromLatin1(longPath) + '\n',
    };
    ASSERT_EQ(shell.mails.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shell.mails[i].recipient, QString());
        EXPECT_EQ(shell.mails[i].subject, QStringLiteral("Promotional Products"));
        EXPECT_EQ(shell.mails[i].body, expected[i]);
        EXPECT_TRUE(shell.mails[i].attachments.isEmpty());
    }
}

// Order links are kept whole as well.
TEST_F(PubsTest, LongOrderLinksOpenWhole)
{
    const QByteArray link = "https://shop.example.com/" + QByteArray(400, 'o');
    showPublications({ { "Catalogs", "Catalog", "http://p.example.com/", "Order", link, true,
                         true } });
    window->OrderBtnClick();
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(QUrlQuery(shell.urls[0]).queryItemValue(QStringLiteral("Link"), QUrl::FullyDecoded),
              QString::fromLatin1(link));
}

TEST_F(PubsTest, ContactShowsTheContactList)
{
    bool contactList = false;
    QTimer::singleShot(0, [&] {
        if (auto *dialog = qobject_cast<TfrmContactUs *>(QApplication::activeModalWidget())) {
            contactList = true;
            dialog->reject();
        }
    });
    QTest::mouseClick(window->ContactBtn, Qt::LeftButton);
    EXPECT_TRUE(contactList);
}

// Without an engine the page says it cannot be shown, and reports the address it was given.
TEST_F(PubsTest, WithoutAnEngineAPlainPageStandsIn)
{
    SetPubBrowserFactory(nullptr);
    std::unique_ptr<PubBrowser> plain(CreatePubBrowser(nullptr));
    plain->navigate(QUrl("http://pubs.example.com/a.htm"));
    EXPECT_EQ(plain->locationUrl(), QUrl("http://pubs.example.com/a.htm"));
    auto *text = plain->findChild<QTextBrowser *>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("cannot be shown here")));

    // A module that is not there makes none: the plain page again.
    SetPubBrowserFactory(PubBrowserModuleFactory(QStringLiteral("/nonexistent/tavowebview")));
    std::unique_ptr<PubBrowser> fallback(CreatePubBrowser(nullptr));
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback->findChild<QTextBrowser *>(), nullptr);
}

// The tab shows the one window; closing the tab keeps it, with its list, for the next tab.
TEST_F(PubsTest, TheTabShowsTheOneWindowAndClosingItKeepsIt)
{
    TfrmPubs *const savedPubs = frmPubs;
    frmPubs = window.get();
    serve(manyPublications(2, false));
    connectToPeer();
    {
        FakeCommandBinder commands;
        MainTabArea area({}, commands);
        // The area adopts the window it shows; it stays the fixture's.
        struct GiveBack
        {
            TfrmPubs *window;
            ~GiveBack() { window->setParent(nullptr); }
        } giveBack { window.get() };
        SetSessionTabStrip(&area);
        SetSessionBuildHook(stPublications, BuildPublicationsTab);
        area.show();

        ASSERT_TRUE(OpenSessionTab(stPublications, {}));
        runEventLoopTurn();
        EXPECT_EQ(area.activeSessionWindow(), window.get());
        EXPECT_EQ(window->LinkLbls.size(), 2);

        const QPointer<TfrmPubs> kept(window.get());
        CloseSessionTab(FindSessionTab(stPublications));
        runEventLoopTurn();
        EXPECT_EQ(FindSessionTab(stPublications), -1);
        EXPECT_FALSE(kept.isNull());

        ASSERT_TRUE(OpenSessionTab(stPublications, {}));
        runEventLoopTurn();
        EXPECT_EQ(area.activeSessionWindow(), window.get());
        EXPECT_EQ(window->LinkLbls.size(), 2);
        peer.expectSilence(100);
        expectPeerDone();

        CloseAllSessions();
        runEventLoopTurn();
        ResetSessionHooks();
        SetSessionTabStrip(nullptr);
    }
    frmPubs = savedPubs;
}
