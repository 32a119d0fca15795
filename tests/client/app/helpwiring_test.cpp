// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The client's help as the program wires it: every context number its windows name has its own
// topic in the compiled help file, and the windows open their topics through the real main
// window into one help window.
#include "client/app/clientmodules.h"

#include "client/base/settings.h"
#include "client/detail/frmprddtl.h"
#include "client/dialogs/frmsetup.h"
#include "client/im/frmimmgr.h"
#include "client/mainwindow/frmmain.h"
#include "client/mainwindow/mainactions.h"
#include "client/mainwindow/maincommands.h"
#include "client/presentations/publisher/frmpres.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/presmodule.h"
#include "client/projectcenter/frmprojectcenter.h"
#include "client/records/frmclientlist.h"
#include "client/records/frmordertrack.h"
#include "client/records/frmrequest.h"
#include "client/search/form/frmprdsrch.h"
#include "client/search/matchlist/frmprdlst.h"
#include "client/search/sort/frmsort.h"
#include "client/session/maincommandbinder.h"
#include "client/suppliers/frmpersid.h"
#include "client/suppliers/frmsuppinf.h"
#include "client/suppliers/frmsupplst.h"
#include "client/suppliers/frmsuppsrch.h"
#include "client/suppliers/frmtradeshow.h"
#include "client/viewer/frmpic.h"
#include "platform/help/helpbrowser.h"
#include "platform/help/helpservice.h"
#include "platform/help/helpwindow.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QHelpEngine>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Expected for the contents page itself and for what falls back to it: a context with no topic,
// and page help while no window is bound.
const QString kContentsTitle = u"TAVO Zidede Help"_s;

// The title of a page as the help file holds it.
QString pageTitle(QHelpEngine &engine, const QUrl &page)
{
    const QString html = QString::fromUtf8(engine.fileData(page));
    // Takes the text up to the next tag, so "<title>Sorting</title>" gives "Sorting". A page
    // without such a title gives a null string, which matches no expected title and fails the
    // comparison.
    const QRegularExpressionMatch title
        = QRegularExpression(u"<title>([^<]*)</title>"_s).match(html);
    return title.hasMatch() ? title.captured(1) : QString();
}

TEST(ClientHelpFile, EveryContextTheWindowsNameHasItsOwnTopic)
{
    // Declared before the help service, so the folder holding help.qhc outlives the engine that
    // uses it.
    QTemporaryDir run;
    HelpService help(QStringLiteral(TAVOCLIENT_QCH), run.filePath(u"help.qhc"_s));
    // Fatal, because the engine is dereferenced for each page title below.
    ASSERT_NE(help.engine(), nullptr) << help.errorText().toStdString();

    // The other contexts are constants, but the options dialog gives its topic by tab page, so one
    // is built, without being shown, to be asked.
    TfrmSetup options;
    // Each row pairs a context number with the title its page must have; the window text only
    // labels a failure. Two rows may share a title, as the product and supplier match lists do.
    const struct
    {
        const char *window;
        int context;
        const char *title;
    } cases[] = {
        { "Help Contents, home page", MainCommands::HelpContentsContext, "TAVO Zidede Help" },
        { "product search form", TfrmPrdSrch::HelpContext, "Product Search" },
        { "search form labels", TfrmPrdSrch::LabelHelpContext, "Search criteria" },
        { "product match list", TfrmPrdLst::HelpContext, "Product and Supplier Match Lists" },
        { "supplier match list", TfrmSuppLst::HelpContext, "Product and Supplier Match Lists" },
        { "sort dialog", TfrmSort::HelpContext, "Sorting" },
        { "catalog page viewer", TfrmPic::HelpContext, "Catalog Page viewer" },
        { "product detail", TfrmPrdDtl::HelpContext, "Product Detail" },
        { "supplier search", TfrmSuppSrch::kHelpContext, "Supplier Search" },
        { "supplier information", TfrmSuppInf::HelpContext, "Supplier Information" },
        { "personal IDs", TfrmPersID::HelpContext, "Personal IDs" },
        { "tradeshow planner", TfrmTradeshow::HelpContext, "Tradeshow Planner" },
        { "address book", TfrmClientList::HelpContext, "Client Address Book" },
        { "project center", TfrmProjectCenter::HelpContext, "Project Center" },
        { "order form", TfrmRequest::HelpContext, "Order form" },
        { "order tracking", TfrmOrderTrack::HelpContext, "Order Tracking" },
        { "messenger and conference windows", TfrmIMMgr::HelpContext, "TAVOim messaging" },
        { "publisher", 20, "Presentation Publisher" },
        { "publisher on an item", 7, "Presentation items" },
        { "publisher on Publish", 26, "Publishing a presentation" },
        { "Options: Communications", options.HelpTopic(options.CommTab), "Options: Communications" },
        { "Options: Login", options.HelpTopic(options.LoginTab), "Options: Login" },
        { "Options: Security", options.HelpTopic(options.SecurityTab), "Options: Security" },
        { "Options: Reports", options.HelpTopic(options.ReportsTab), "Options: Reports" },
        { "Options: Currency", options.HelpTopic(options.CurrencyTab), "Options: Currency" },
        { "Options: Price Adjustments", options.HelpTopic(options.PriceTab),
          "Options: Price Adjustments" },
        { "Options: Preference Groups", options.HelpTopic(options.PrefGroupTab),
          "Options: Preference Groups" },
        { "Options: Personal IDs", options.HelpTopic(options.PersIDTab), "Options: Personal IDs" },
        { "Options: Messages", options.HelpTopic(options.MessagesTab), "Options: Messages" },
        { "Options: Miscellaneous", options.HelpTopic(options.MiscTab), "Options: Miscellaneous" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        const QUrl topic = help.topicUrl(c.context);
        // An empty address means the help file maps no page to this number. Being fatal, the check
        // ends the whole test at the first such row.
        ASSERT_FALSE(topic.isEmpty()) << "no topic for context " << c.context;
        // An address alone could still lead to the wrong page, so the title is compared too:
        // context 26 must reach "Publishing a presentation".
        EXPECT_EQ(pageTitle(*help.engine(), topic), QLatin1String(c.title));
    }
    EXPECT_EQ(pageTitle(*help.engine(), help.contentsUrl()), kContentsTitle);
}

// Builds the client's modules with their main window and gives them a help service over the
// compiled help file. Tests trigger a command or press a key, then read the title of the document
// in the help window, which covers the path from command to context number to page.
class HelpWiringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the modules are built, so the setting already holds when the main window is
        // made and shown.
        Settings.HideLowScreenResMsg = true;
        modules = std::make_unique<ClientModules>();
        // Set after the modules are built, so this service is the one in force during the test.
        SetHelpService(&help);
    }
    void TearDown() override
    {
        // The global pointer is withdrawn first, so nothing reaches the help service while the
        // modules are taken down; events they leave behind are run before the next test.
        SetHelpService(nullptr);
        modules.reset();
        QCoreApplication::processEvents();
    }
    TfrmMain &main() const { return modules->mainWindow(); }
    QString shownTitle() const
    {
        // Empty until a help window exists, so a command that opened no help fails the title
        // comparison instead of dereferencing null.
        return help.window() ? help.window()->browser()->documentTitle() : QString();
    }
    // The shared commands bound to a window as the main window binds the shown one.
    void bindShown(SessionWindow &window)
    {
        // Cleared first, so a command this window does not bind cannot stay with the window bound
        // before it.
        main().Actions->ResetMainActions();
        window.BindMainActions(*mainCommandBinder());
    }
    // F1 in the main window.
    void pressF1()
    {
        main().show();
        main().activateWindow();
        // The key press needs the main window active. A failure here leaves only this helper; the
        // calling test goes on to its title check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        QTest::keyClick(&main(), Qt::Key_F1);
    }

    ClientGlobalsGuard globals;
    FakePrompts prompts;
    QTemporaryDir run;
    // Initialised from the folder declared above it, so the order of these members matters.
    HelpService help { QStringLiteral(TAVOCLIENT_QCH), run.filePath(u"help.qhc"_s) };
    std::unique_ptr<ClientModules> modules;
};

TEST_F(HelpWiringTest, HelpContentsAndAnUnknownContextShowTheContentsInOneWindow)
{
    main().Actions->HelpContents->trigger();
    // Kept to compare by address later: further requests must reuse this window, not open a second
    // one.
    HelpWindow *window = help.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shownTitle(), kContentsTitle);

    ShowHelp(TfrmSort::HelpContext);
    EXPECT_EQ(shownTitle(), u"Sorting"_s);
    // No topic has this number, so the contents must replace the "Sorting" page shown just before.
    ShowHelp(9999);
    EXPECT_EQ(help.window(), window);
    EXPECT_EQ(shownTitle(), kContentsTitle);
    // No "not available" box on the way.
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(HelpWiringTest, F1OnTheSearchFormShowsHowToSearch)
{
    // The form itself is never shown. The key goes to the main window and reaches the form's topic
    // only through the page help command bound to it.
    TfrmPrdSrch form(0);
    bindShown(form);
    pressF1();
    EXPECT_EQ(shownTitle(), u"Product Search"_s);

    // The home page binds nothing: page help is the contents.
    main().Actions->ResetMainActions();
    // With the bindings cleared the same command must leave "Product Search" and show the
    // contents, so no earlier target is remembered.
    main().Actions->PageHelp->trigger();
    EXPECT_EQ(shownTitle(), kContentsTitle);
}

TEST_F(HelpWiringTest, F1OnTheSupplierWindowShowsItsTopic)
{
    // Another window bound to the same shared command must bring its own topic.
    TfrmSuppInf supplier(0);
    bindShown(supplier);
    pressF1();
    EXPECT_EQ(shownTitle(), u"Supplier Information"_s);
}

TEST_F(HelpWiringTest, TheAddressBookTabsPageHelpShowsItsTopic)
{
    TfrmClientList book(modules->connection());
    bindShown(book);
    // Triggered directly, so the main window need not be shown or active.
    main().Actions->PageHelp->trigger();
    EXPECT_EQ(shownTitle(), u"Client Address Book"_s);
}

TEST_F(HelpWiringTest, OptionsHelpAndF1ShowTheTopicOfThePageShown)
{
    // The dialog answers its help button and F1 itself, without the shared commands, and picks the
    // topic by the page in front.
    TfrmSetup options(&main());
    options.show();
    options.PageControl1->setCurrentWidget(options.SecurityTab);
    options.HelpBtn->click();
    EXPECT_EQ(shownTitle(), u"Options: Security"_s);

    // Changing page after help was shown proves the topic is looked up at each request: Security
    // first, then Reports.
    options.PageControl1->setCurrentWidget(options.ReportsTab);
    // Activated again because the help window opened by the button may have taken the focus the
    // key press needs.
    options.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&options));
    QTest::keyClick(&options, Qt::Key_F1);
    EXPECT_EQ(shownTitle(), u"Options: Reports"_s);
}

TEST_F(HelpWiringTest, ThePublisherOnPublishShowsHowToPublish)
{
    TfrmPres *publisher = OpenPublisher();
    ASSERT_NE(publisher, nullptr);
    // The topic follows the selected node: Publish has its own page, while Notes below brings the
    // publisher's general one.
    publisher->nav()->setCurrentItem(publisher->nav()->topLevelItem(TfrmPres::PublishNode));
    publisher->action(u"HelpBtn"_s)->trigger();
    EXPECT_EQ(shownTitle(), u"Publishing a presentation"_s);
    publisher->nav()->setCurrentItem(publisher->nav()->topLevelItem(TfrmPres::NotesNode));
    publisher->action(u"HelpBtn"_s)->trigger();
    EXPECT_EQ(shownTitle(), u"Presentation Publisher"_s);
    // Closing is asked for first and must be agreed to; the publisher then goes while the modules
    // are still alive.
    ASSERT_TRUE(AskToClosePublisher());
    ClosePublisher();
}

} // namespace
