// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The home page in the program's main window against the stand-in server: the start-up that
// connects on start, the advertisements' rotation and the supplier quick find.
#include "clientserverfixture.h"

#include "client/dialogs/frmsplash.h"
#include "client/home/frmmenu.h"
#include "client/home/homelinklabel.h"
#include "client/home/homenewspanel.h"
#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/maintabarea.h"
#include "client/session/sessions.h"
#include "client/widgets/picturebox.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Drives the home page inside the real main window against a running server and checks the labels,
// pictures, tabs and boxes that result. SetUp starts the server and builds the window;
// showHomePage then puts a page into it, so settings that steer the start-up must be in place
// before that call. One test lets the page connect by itself, the other two connect first and
// register the home session by hand. The server's own request counts, read through served, show
// what the page asked for and when it stayed quiet.
class HomePageE2e : public ClientServerFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ClientServerFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(startServer());
        // The main window loads the store; the fixture's account stays.
        const userrec account = Settings;
        SetHomePageFactory(TheHomePage);
        main = std::make_unique<TfrmMain>(CM);
        frmMain = main.get();
        // Puts back the copy taken before the constructor ran, so values from the store do not
        // reach the tests. The flag below has to follow it, or the copy would overwrite it.
        Settings = account;
        Settings.HideLowScreenResMsg = true;
    }

    void TearDown() override
    {
        // Destroys the window while frmMain still points at it, and before the base class takes
        // its own part down.
        main.reset();
        frmMain = nullptr;
        SetHomePageFactory(nullptr);
        // Null unless a test made a splash that the start-up has not yet cleared; deleting null
        // does nothing.
        delete frmSplash;
        frmSplash = nullptr;
        // The session table is global and outlives the fixture, so a tab opened by one test would
        // otherwise still be listed in the next.
        for (SessionRec &rec : Sessions)
            rec = SessionRec();
        CurSession = 0;
        ClientServerFixture::TearDown();
    }

    // The home page in the main window, shown as the program shows it.
    void showHomePage(const TfrmMenu::Timings &timings = {})
    {
        page = new TfrmMenu(timings);
        frmMenu = page;
        page->setCommandLine({ u"tavoclient"_s });
        page->setShiftHeld([] { return false; });
        main->ShowMdiChild(page);
        main->show();
    }

    // How many requests of code the server has served.
    int served(int code)
    {
        // The leading space keeps a code from matching the tail of a longer one: 20 finds " 20=3"
        // but not " 1020=3". A code without an entry captures nothing, which toInt turns into 0.
        const QRegularExpression count(u" %1=(\\d+)"_s.arg(code));
        return count.match(QString::fromLatin1(control("stats"))).captured(1).toInt();
    }

    std::unique_ptr<TfrmMain> main;
    TfrmMenu *page = nullptr;
};

TEST_F(HomePageE2e, StartUpWithConnectOnStartFillsThePageFromTheServer)
{
    Settings.ConnectOnStart = true;
    frmSplash = new TfrmSplash;
    showHomePage();
    EXPECT_FALSE(page->TopCat[0]->isVisibleTo(page)) << "nothing known before the first session";

    ASSERT_TRUE(waitFor([&] { return tcm.IsConnected(true) && !frmSplash; }));
    ASSERT_TRUE(waitFor([&] { return page->TopCat[0]->isVisibleTo(page); }));

    const auto expectList = [&](const std::array<HomeLinkLabel *, 5> &labels,
                                const std::array<QString, 5> &names, const char *list) {
        for (int i = 0; i < 5; ++i) {
            // A failed ASSERT leaves the lambda, not the test, so the remaining lists are still
            // compared.
            ASSERT_FALSE(names[i].isEmpty()) << list << ' ' << i;
            EXPECT_EQ(labels[i]->text(), u"\u00BB "_s + names[i]) << list << ' ' << i;
            EXPECT_TRUE(labels[i]->isVisibleTo(page)) << list << ' ' << i;
        }
    };
    expectList(page->TopCat, Settings.TopCatName, "categories");
    expectList(page->TopProd, Settings.TopProdName, "products");
    expectList(page->NewSupp, Settings.NewSuppName, "new suppliers");
    expectList(page->Tradeshow, Settings.TradeshowName, "trade shows");

    ASSERT_FALSE(Settings.NewsText[0].isEmpty());
    EXPECT_TRUE(page->Panel4->item(0)->text().startsWith(Settings.NewsText[0]));
    EXPECT_TRUE(page->Panel4->item(0)->isVisibleTo(page));

    // The session's pictures come from the server into the cache.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(Settings.MMAdID[i], 0) << i;
        EXPECT_FALSE(page->Ad[i]->isEmpty()) << "ad " << i;
        EXPECT_EQ(page->Ad[i]->isEnabled(), Settings.MMAdLink[i]) << "ad " << i;
    }
    ASSERT_NE(Settings.MMDistLogoID, 0);
    EXPECT_FALSE(page->DistLogo->isEmpty());
    EXPECT_TRUE(page->DistLogo->isVisibleTo(page));
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(HomePageE2e, AdsRotateOnlyWhileTheHomePageIsShown)
{
    ASSERT_TRUE(tcm.EnsureConnected());
    const int fourth = Settings.MMAdID[3];
    TfrmMenu::Timings timings;
    timings.rotateAdsMs = 40;
    showHomePage(timings);
    RegisterHomeSession();

    // The first activation asks at once, the timer again and again.
    ASSERT_TRUE(waitFor([&] { return served(20) >= 3; }));

    ASSERT_TRUE(OpenSessionTab(stProjectCenter, {}));
    const int whileAway = served(20);
    // At 40 ms a rotation, 300 ms would hold about seven requests if the timer were still asking.
    QTest::qWait(300);
    EXPECT_EQ(served(20), whileAway);

    ShowHomeTab();
    // One request could come from the return to the page itself; the second shows the timer
    // running again.
    ASSERT_TRUE(waitFor([&] { return served(20) >= whileAway + 2; }));
    EXPECT_EQ(Settings.MMAdID[3], fourth) << "the fourth ad keeps its session-start picture";
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(page->Ad[i]->isEmpty()) << "ad " << i;
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(HomePageE2e, SupplierQuickFindOpensTheSupplierOrSaysNoneWasFound)
{
    ASSERT_TRUE(tcm.EnsureConnected());
    showHomePage();
    RegisterHomeSession();
    const QString name = Settings.NewSuppName[0];
    ASSERT_FALSE(name.isEmpty());

    page->SuppQuickSearchFld->setText(name);
    QTest::mouseClick(page->SuppQuickSearchGo, Qt::LeftButton);
    ASSERT_NE(CurSession, 0);
    EXPECT_EQ(Sessions[CurSession].SessionType, stSupplierInfo);
    EXPECT_EQ(Sessions[CurSession].Argument, QByteArray::number(Settings.NewSuppID[0]));
    EXPECT_EQ(boxes(), QStringList());

    ShowHomeTab();
    page->SuppQuickSearchFld->setText(u"No Such Supplier Anywhere"_s);
    QTest::keyClick(page->SuppQuickSearchFld, Qt::Key_Return);
    EXPECT_EQ(CurSession, 0);
    EXPECT_EQ(boxes(), QStringList { u"information|No supplier found"_s });
    // One search by button and one by Return, so each way sent exactly one request, including the
    // one that found nothing.
    EXPECT_EQ(served(1088), 2);
}

} // namespace
