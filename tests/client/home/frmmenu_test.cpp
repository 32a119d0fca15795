// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The home page in the home tab of a tab strip, against a scripted server: what its lists,
// quick searches and services open, the recent lists and the advertisements it shows.
#include "client/home/frmmenu.h"

#include "client/base/folders.h"
#include "client/home/homelinklabel.h"
#include "client/session/neighbourservices.h"
#include "client/session/searchhistory.h"
#include "client/session/sessions.h"
#include "client/session/sessiontabstrip.h"
#include "client/widgets/picturebox.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "platform/settingsstore.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/win1252fieldcases.h"
#include "tests/support/testdata.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Tabs as the main window's strip keeps them; the home tab shows the page, and the page is
// shown only while it is the window the strip shows.
class HomeTabStrip : public SessionTabStrip
{
public:
    // One tab: its caption and the index into Sessions that it stands for. Slot 0 is the home
    // page.
    struct Tab
    {
        QString caption;
        int slot;
    };

    // Appending leaves current alone, so the new tab is activated only when setCurrentSessionTab()
    // is called with the returned index.
    int addSessionTab(const QString &caption, int, int slot) override
    {
        tabs.append({ caption, slot });
        return tabs.size() - 1;
    }
    void removeSessionTab(int index) override
    {
        tabs.removeAt(index);
        // When the removed tab leaves current past the end, the last tab takes over and is
        // activated: with three tabs and current 2, removing tab 2 leaves two, so tab 1 is
        // selected.
        if (current >= tabs.size())
            setCurrent(tabs.size() - 1);
    }
    int sessionTabCount() const override { return tabs.size(); }
    int sessionTabSlot(int index) const override
    {
        // An index outside the strip gives -1 and not a read past the list.
        return index >= 0 && index < tabs.size() ? tabs[index].slot : -1;
    }
    int currentSessionTab() const override { return current; }
    void setCurrentSessionTab(int index) override
    {
        // Selecting the tab that is already current does nothing, so the session is not activated
        // a second time. A test that wants the home page activated again has to go to another tab
        // first.
        if (index != current)
            setCurrent(index);
    }
    void setSessionTabCaption(int index, const QString &caption) override
    {
        tabs[index].caption = caption;
    }
    void setSessionTabImage(int, int) override { }
    // Only the home page is really shown and hidden; another form is just remembered as the active
    // one. The home page is hidden before active changes, because the test for it needs the old
    // value.
    void ShowMdiChild(QWidget *form) override
    {
        if (active == form)
            return;
        if (active == home)
            home->hide();
        active = form;
        if (form == home)
            home->show();
    }
    QWidget *activeSessionWindow() const override { return active; }
    QWidget *homePage() override { return home; }

    // The strip starts with the home tab alone, so a test that opened one session counts two tabs.
    QList<Tab> tabs { { u"Home"_s, 0 } };
    int current = 0;
    // A guarded pointer: it turns null when the session's window is destroyed, so
    // activeSessionWindow() does not return a dangling one.
    QPointer<QWidget> active;
    // Must be set before the first ShowMdiChild(), which compares active with it and calls through
    // it. The strip does not own the page.
    QWidget *home = nullptr;

private:
    void setCurrent(int index)
    {
        // Stored before the activation, so that a call back into currentSessionTab() during it
        // already gets the new index.
        current = index;
        ActivateSession(sessionTabSlot(index));
    }
};

// Serves both as the record of one presetCriteria call and as the expected values of a case. In an
// expected one form stays null, since the form exists only once the tab has been opened.
struct Preset
{
    QWidget *form = nullptr;
    int kind = 0;
    QString text;
    int value = 0;
};

// Puts a home page into a HomeTabStrip with known Settings and records in presets and
// selectedShows what the page asks of its neighbour windows. Session table, hooks and services are
// global, so they are reset on both sides of a test.
class FrmMenuTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        resetTable();
        Settings.LoginID = u"ann"_s;
        // A history left from an earlier run would fill the recent searches, which the tests
        // expect to start out hidden.
        QFile::remove(SearchHistoryFileName());
        // Names and numbers are parallel arrays of five: entry 1, "Mugs & Cups", goes with number
        // 12. An empty name marks an entry the page hides.
        Settings.TopCatName = { u"Pens"_s, u"Mugs & Cups"_s, {}, {}, {} };
        Settings.TopCatNum = { 11, 12, 0, 0, 0 };
        Settings.TopProdName = { u"Stress Ball"_s, {}, {}, {}, {} };
        Settings.TopProdTPC = { u"TPC-77"_s, {}, {}, {}, {} };
        Settings.NewSuppName = { u"Acme Imprints"_s, {}, {}, {}, {} };
        Settings.NewSuppID = { 60123, 0, 0, 0, 0 };
        Settings.TradeshowName = { u"Atlanta Summit"_s, u"Boston Fair"_s, {}, {}, {} };
        Settings.TradeshowRecID = { 501, 502, 0, 0, 0 };

        // Product search tabs get a form of their own, as the search window will make them.
        AddSessionOpenHook([](int slot) {
            if (Sessions[slot].SessionType == stProductSearch)
                Sessions[slot].SearchForm = new QWidget;
            return true;
        });
        // Both services only record their arguments. They capture the fixture, so TearDown() has
        // to replace them before it goes.
        neighbourServices().presetCriteria
            = [this](QWidget *form, int kind, const QString &text, int value) {
                  presets.append({ form, kind, text, value });
              };
        neighbourServices().selectTradeshow = [this](QWidget *planner, int showId) {
            selectedShows.append({ planner, showId });
        };

        // Made after Settings has been filled, because the tests read the list labels without
        // asking the page to load them again.
        page = new TfrmMenu;
        // The strip has to know its home page before it is installed and before ShowMdiChild() is
        // called on it.
        strip.home = page;
        SetSessionTabStrip(&strip);
        RegisterHomeSession();
        // Shown (and so activated) before any connection: nothing is asked of the server.
        strip.ShowMdiChild(page);
    }

    void TearDown() override
    {
        CloseAllSessions();
        // No event loop runs here, so windows waiting for a deferred delete are destroyed by hand
        // while the strip and the page still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetSessionTabStrip(nullptr);
        delete page;
        resetTable();
        neighbourServices() = NeighbourServices();
        LoggedInPeerTest::TearDown();
    }

    static void resetTable()
    {
        // Each record is overwritten with a default one. The hooks go as well, or the one added by
        // SetUp() would pile up from test to test.
        for (SessionRec &rec : Sessions)
            rec = SessionRec();
        CurSession = 0;
        ResetSessionHooks();
    }

    // The type and argument of the current tab's slot; "home" for the home tab.
    QString currentTab() const
    {
        if (CurSession == 0)
            return u"home"_s;
        const SessionRec &rec = Sessions[CurSession];
        // Type and argument are joined by a bar, so a supplier tab for 60123 reads as its type
        // number followed by "|60123".
        return QString::number(rec.SessionType) + u'|' + QString::fromLatin1(rec.Argument);
    }

    // Builds the expected text in the form of currentTab(). Without an argument the bar still ends
    // it, so a tab that was opened with one does not match.
    static QString tab(int type, const QString &argument = {})
    {
        return QString::number(type) + u'|' + argument;
    }

    HomeTabStrip strip;
    TfrmMenu *page = nullptr;
    QList<Preset> presets;
    QList<std::pair<QWidget *, int>> selectedShows;
};

TEST_F(FrmMenuTest, EachEntryOpensAProductSearchPresetWithItsKindTextAndValue)
{
    connectToPeer();
    {
        // A history of four searches for the recent-search entries.
        QFile history(SearchHistoryFileName());
        // The folder of the history may not exist yet, and opening a file for writing does not
        // create it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(history).path()));
        ASSERT_TRUE(history.open(QIODevice::WriteOnly));
        history.write("Red pens\t\r\nMugs\t\r\nCaps\t\r\nBags\t\r\n");
    }
    // The page was first shown when there was no history, so it has to read the file now or the
    // recent-search labels would stay hidden.
    page->ShowRecentSearches();

    struct Case
    {
        const char *name;
        std::function<void()> act;
        std::optional<Preset> preset; // none: the tab is opened without one
    };
    const Case cases[] = {
        { "PRODUCT SEARCH", [&] { QTest::mouseClick(page->ProductSearchLink, Qt::LeftButton); },
          std::nullopt },
        { "a most popular category", [&] { QTest::mouseClick(page->TopCat[1], Qt::LeftButton); },
          Preset { nullptr, 0, u"Mugs & Cups"_s, 12 } },
        { "a most popular product", [&] { QTest::mouseClick(page->TopProd[0], Qt::LeftButton); },
          Preset { nullptr, 4, u"TPC-77"_s, 0 } },
        { "quick search Go",
          [&] {
              page->QuickSearchFld->setText(u"pens"_s);
              QTest::mouseClick(page->QuickSearchGo, Qt::LeftButton);
          },
          Preset { nullptr, 23, u"pens"_s, 0 } },
        { "Enter in the quick search",
          [&] {
              page->QuickSearchFld->setText(u"red mug"_s);
              QTest::keyClick(page->QuickSearchFld, Qt::Key_Return);
          },
          Preset { nullptr, 23, u"red mug"_s, 0 } },
        { "Enter with both quick searches empty",
          [&] {
              // The supplier field has not been touched in this test, so clearing this one leaves
              // both empty. Enter then opens a search tab without a preset.
              page->QuickSearchFld->clear();
              QTest::keyClick(page->QuickSearchFld, Qt::Key_Return);
          },
          std::nullopt },
        { "the third recent search",
          [&] { QTest::mouseClick(page->RecentSrch[2], Qt::LeftButton); },
          Preset { nullptr, 24, {}, 3 } },
    };
    for (const Case &c : cases) {
        // Tabs of earlier cases stay open, so each case is measured against the count just before
        // it.
        const int tabsBefore = strip.tabs.size();
        presets.clear();
        // The action has to start from the home tab, since the case before left its search tab
        // current.
        strip.setCurrentSessionTab(0);

        c.act();

        EXPECT_EQ(strip.tabs.size(), tabsBefore + 1) << c.name;
        EXPECT_EQ(currentTab(), tab(stProductSearch)) << c.name;
        if (!c.preset) {
            EXPECT_TRUE(presets.isEmpty()) << c.name;
            continue;
        }
        // Stops the test here when the count is wrong, because the lines below read presets[0].
        ASSERT_EQ(presets.size(), 1) << c.name;
        // The preset has to reach the form that the open hook stored for this very tab. The next
        // check rules out that both are null.
        EXPECT_EQ(presets[0].form, Sessions[CurSession].SearchForm.data()) << c.name;
        EXPECT_NE(presets[0].form, nullptr) << c.name;
        EXPECT_EQ(presets[0].kind, c.preset->kind) << c.name;
        EXPECT_EQ(presets[0].text, c.preset->text) << c.name;
        // What the value means depends on the entry: the category's number for TopCat[1], which is
        // 12, but the position counted from one for RecentSrch[2], which is 3.
        EXPECT_EQ(presets[0].value, c.preset->value) << c.name;
    }
    EXPECT_EQ(boxes(), QStringList());
    expectPeerDone();
}

// The product quick search's words go into the search history: its field keeps the rule, and
// the search is preset with what the field showed.
TEST_F(FrmMenuTest, TheProductQuickSearchKeepsToWhatTheHistoryCarries)
{
    ExpectWin1252Field(page->QuickSearchFld);
    connectToPeer();
    // Windows-1252 has U+00E1 but not U+0159. Of the typed name only the latter is dropped and
    // reported, and the search gets the rest.
    TypeText(page->QuickSearchFld, u"Dvo\u0159\u00e1k pens"_s);
    EXPECT_TRUE(ShownUncarriedNotice(page->QuickSearchFld).contains(u'\u0159'));
    QTest::mouseClick(page->QuickSearchGo, Qt::LeftButton);
    ASSERT_EQ(presets.size(), 1);
    EXPECT_EQ(presets[0].text, u"Dvo\u00e1k pens"_s);
    expectPeerDone();
}

TEST_F(FrmMenuTest, SupplierEntriesOpenTheSupplierOrASupplierSearch)
{
    connectToPeer();
    // The new supplier opens by the ID from Settings, 60123. Both other entries open a supplier
    // search, told apart by the argument: "1" for showing all new suppliers, nothing for a plain
    // search.
    const std::pair<HomeLinkLabel *, QString> cases[] = {
        { page->NewSupp[0], tab(stSupplierInfo, u"60123"_s) },
        { page->ShowAllNewSupp, tab(stSupplierSearch, u"1"_s) },
        { page->SupplierSearchLink, tab(stSupplierSearch) },
    };
    for (const auto &[label, expected] : cases) {
        strip.setCurrentSessionTab(0);
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(currentTab(), expected) << qPrintable(label->text());
    }
}

TEST_F(FrmMenuTest, SupplierQuickFindOpensTheSupplierTheServerNamesOrSaysNoneWasFound)
{
    // The name travels as Windows-1252, so U+00E9 is the single byte E9. The reply is a 32-bit
    // supplier ID, where 0 says that none was found.
    peer.expectRequest(Command::SupplierQuickFind, WireFrame::textPayload("Acme \xe9"))
        .sendReply(Int32Bytes(60777))
        .expectRequest(Command::SupplierQuickFind, WireFrame::textPayload("nobody"))
        .sendReply(Int32Bytes(0));
    connectToPeer();

    page->SuppQuickSearchFld->setText(u"Acme \u00e9"_s);
    QTest::keyClick(page->SuppQuickSearchFld, Qt::Key_Return);
    EXPECT_EQ(currentTab(), tab(stSupplierInfo, u"60777"_s));

    strip.setCurrentSessionTab(0);
    page->SuppQuickSearchFld->setText(u"nobody"_s);
    QTest::mouseClick(page->SuppQuickSearchGo, Qt::LeftButton);
    EXPECT_EQ(currentTab(), u"home"_s);
    // The home tab and the supplier found first: the search without a result has added no tab.
    EXPECT_EQ(strip.tabs.size(), 2);
    ASSERT_EQ(boxes(), QStringList { u"information|No supplier found"_s });
    EXPECT_EQ(prompts.shown[0].text,
              u"No supplier was found with the information you entered.  Please try again or "
              "perform a detailed supplier search instead."_s);
    expectPeerDone();
}

TEST_F(FrmMenuTest, TradeshowOpensItsTabOnceThenSelectsTheShowThere)
{
    connectToPeer();
    QTest::mouseClick(page->Tradeshow[0], Qt::LeftButton);
    EXPECT_EQ(currentTab(), tab(stTradeshows, u"501"_s));
    // The first click passes the show as the tab's argument, so no separate selection is asked
    // for.
    EXPECT_TRUE(selectedShows.isEmpty());
    QWidget *planner = strip.activeSessionWindow();

    strip.setCurrentSessionTab(0);
    QTest::mouseClick(page->Tradeshow[1], Qt::LeftButton);
    EXPECT_EQ(strip.tabs.size(), 2);
    // The tab is still the one opened for show 501, because its argument does not change. Show 502
    // reaches the planner through selectTradeshow alone.
    EXPECT_EQ(currentTab(), tab(stTradeshows, u"501"_s));
    ASSERT_EQ(selectedShows.size(), 1);
    EXPECT_EQ(selectedShows[0].first, planner);
    EXPECT_EQ(selectedShows[0].second, 502);
}

TEST_F(FrmMenuTest, SpecialOffersOpenTheirTabAlsoWhenThereAreNone)
{
    connectToPeer();
    QTest::mouseClick(page->SpecialOffersLink, Qt::LeftButton);
    EXPECT_EQ(currentTab(), tab(stSpecials));
    EXPECT_EQ(boxes(), QStringList());

    // The first click ran with the default service and gave no message. From here on the service
    // reports that there are no specials.
    neighbourServices().specialsAvailable = [] { return false; };
    strip.setCurrentSessionTab(0);
    QTest::mouseClick(page->SpecialOffersLink, Qt::LeftButton);
    EXPECT_EQ(boxes(), QStringList { u"information|No Specials Available"_s });
    EXPECT_EQ(currentTab(), tab(stSpecials));
    // Home and two special-offer tabs: unlike a tradeshow, each click opens a tab of its own, and
    // the message does not prevent it.
    EXPECT_EQ(strip.tabs.size(), 3);
}

TEST_F(FrmMenuTest, WithoutAConnectionNothingIsOpened)
{
    refuseConnect();
    // Both fields get text, so that it is the failed connect and not an empty field that keeps a
    // search from opening.
    page->QuickSearchFld->setText(u"pens"_s);
    QTest::mouseClick(page->QuickSearchGo, Qt::LeftButton);
    QTest::mouseClick(page->NewSupp[0], Qt::LeftButton);
    page->SuppQuickSearchFld->setText(u"Acme"_s);
    QTest::mouseClick(page->SuppQuickSearchGo, Qt::LeftButton);

    EXPECT_EQ(strip.tabs.size(), 1);
    EXPECT_TRUE(presets.isEmpty());
    // The connect showed its own messages; the page adds none.
    EXPECT_FALSE(boxes().contains(u"information|No supplier found"_s));
}

TEST_F(FrmMenuTest, ListsShowTheSessionValuesAndHideEmptyEntries)
{
    EXPECT_EQ(page->TopCat[0]->text(), u"\u00BB Pens"_s);
    // Shown as plain text: no '&' is taken for a shortcut, so none is doubled.
    EXPECT_EQ(page->TopCat[1]->text(), u"\u00BB Mugs & Cups"_s);
    // The test asks for visibility relative to the page, which depends on the label's own state
    // and not on whether the page is on screen.
    EXPECT_FALSE(page->TopCat[2]->isVisibleTo(page));
    EXPECT_EQ(page->Tradeshow[1]->text(), u"\u00BB Boston Fair"_s);
    EXPECT_TRUE(page->SpecialOffersLink->isVisibleTo(page));

    // A name that looks like HTML shows as written, also without the programs' label guard.
    Settings.TopCatName[0].clear();
    Settings.TopCatName[2] = u"<img src=x><b>Caps</b>"_s;
    // Settings are not watched: the labels follow the change only when the lists are shown again.
    page->ShowTopLists();
    EXPECT_FALSE(page->TopCat[0]->isVisibleTo(page));
    EXPECT_EQ(page->TopCat[2]->text(), u"\u00BB <img src=x><b>Caps</b>"_s);
    EXPECT_EQ(page->TopCat[2]->textFormat(), Qt::PlainText);

    // The link depends on the subtype, which is set here before a second page is made. That page
    // is never shown, which isVisibleTo() allows for.
    Settings.Subtype = 7;
    TfrmMenu limited;
    EXPECT_FALSE(limited.SpecialOffersLink->isVisibleTo(&limited));
}

TEST_F(FrmMenuTest, HoverLooksFollowWhereTheTextStands)
{
    struct Case
    {
        HomeLinkLabel *label;
        QColor rest;
        bool bold;
    };
    // At rest a label is black in the lists and grey elsewhere, and one of the grey ones is bold.
    const QColor grey(0x80, 0x80, 0x80);
    const Case cases[] = {
        { page->TopProd[0], Qt::black, false },
        { page->ContactUsLink, grey, false },
        { page->ProductSearchLink, grey, true },
    };
    for (const Case &c : cases) {
        // The events are sent straight to the label, so the result does not depend on where the
        // real pointer is.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(c.label, &enter);
        EXPECT_EQ(c.label->palette().color(QPalette::WindowText), HomeLinkLabel::hoverColor());
        EXPECT_TRUE(c.label->font().underline());
        // Hovering changes colour and underline only; a bold label stays bold and a plain one
        // plain, both on entering and after leaving.
        EXPECT_EQ(c.label->font().bold(), c.bold);

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(c.label, &leave);
        EXPECT_EQ(c.label->palette().color(QPalette::WindowText), c.rest);
        EXPECT_FALSE(c.label->font().underline());
        EXPECT_EQ(c.label->font().bold(), c.bold);
    }
}

class FrmMenuRecentTest : public FrmMenuTest
{
protected:
    // Replaces the whole history, since opening for writing truncates the file. The page takes no
    // notice until activateHome() is called.
    void writeHistory(const QByteArray &lines)
    {
        QFile history(SearchHistoryFileName());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(history).path()));
        ASSERT_TRUE(history.open(QIODevice::WriteOnly));
        history.write(lines);
    }
    // Every activation of the home page reads the lists again.
    void activateHome()
    {
        // The strip ignores a selection of the current tab, so the way to activate the home tab
        // leads over another one. The first call opens that tab; later calls reuse it at index 1.
        if (strip.tabs.size() == 1)
            OpenSessionTab(stOrderTracking, {});
        else
            strip.setCurrentSessionTab(1);
        strip.setCurrentSessionTab(0);
    }
    // Texts of the five labels in order, with "-" for a hidden one, so that a single comparison
    // covers text and visibility.
    QStringList shown(const std::array<HomeLinkLabel *, 5> &labels) const
    {
        QStringList texts;
        for (const HomeLinkLabel *label : labels)
            texts << (label->isVisibleTo(page) ? label->text() : u"-"_s);
        return texts;
    }
};

TEST_F(FrmMenuRecentTest, SearchesComeFromTheLoginsHistoryFile)
{
    EXPECT_EQ(shown(page->RecentSrch), QStringList(5, u"-"_s)) << "no history yet";

    writeHistory("Red pens\tx\r\nMugs\t\r\n");
    activateHome();
    EXPECT_EQ(shown(page->RecentSrch),
              (QStringList { u"\u00BB Red pens"_s, u"\u00BB Mugs"_s, u"-"_s, u"-"_s, u"-"_s }));
    // The tag counts from one: the second line of the history has tag 2.
    EXPECT_EQ(page->RecentSrch[1]->tag(), 2);

    // A history that is gone leaves the list as it was.
    QFile::remove(SearchHistoryFileName());
    activateHome();
    EXPECT_EQ(shown(page->RecentSrch)[1], u"\u00BB Mugs"_s);

    writeHistory("Caps\t\r\n");
    activateHome();
    EXPECT_EQ(shown(page->RecentSrch),
              (QStringList { u"\u00BB Caps"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s }));
}

TEST_F(FrmMenuRecentTest, PresentationsSkipDeletedFilesAndOpenByTheirValue)
{
    QTemporaryDir files;
    const QString spring = files.filePath(u"Spring.pres"_s);
    // The temporary QFile closes at the end of the statement and leaves an empty file, which is
    // enough for the entry to count as existing.
    QFile(spring).open(QIODevice::WriteOnly);
    {
        SettingsStore store;
        store.writeString(u"PresPublisher"_s, u"RecentFile1"_s, files.filePath(u"gone.pres"_s));
        store.writeString(u"PresPublisher"_s, u"RecentFile2"_s, spring);
        // This entry is not a file on disk: a tab separates the path from an item number. The
        // label shows the last part of the path, "Pens".
        store.writeString(u"PresPublisher"_s, u"RecentFile3"_s, u"PC:\\Acme\\Pens\t42"_s);
        // Written out before the page reads the entries through a store of its own.
        store.sync();
    }
    QList<std::pair<QString, int>> opened;
    neighbourServices().openPresentation = [&](const QString &path, int itemId) {
        opened.append({ path, itemId });
    };

    activateHome();
    EXPECT_EQ(shown(page->RecentPres),
              (QStringList { u"\u00BB Spring.pres"_s, u"\u00BB Pens"_s, u"-"_s, u"-"_s, u"-"_s }));
    // The tag is the number of the stored entry, not of the label. RecentFile1 was skipped, so the
    // first label stands for entry 2 and the second for entry 3.
    EXPECT_EQ(page->RecentPres[0]->tag(), 2);
    EXPECT_EQ(page->RecentPres[1]->tag(), 3);

    QTest::mouseClick(page->RecentPres[1], Qt::LeftButton);
    QTest::mouseClick(page->RecentPres[0], Qt::LeftButton);
    // The path with an item number is split into path and 42, while an ordinary file is opened
    // with its full path and item 0.
    EXPECT_EQ(opened,
              (QList<std::pair<QString, int>> { { u"PC:\\Acme\\Pens"_s, 42 }, { spring, 0 } }));

    // Fewer entries later: the labels after the last one keep what they showed.
    QFile::remove(spring);
    activateHome();
    EXPECT_EQ(shown(page->RecentPres),
              (QStringList { u"\u00BB Pens"_s, u"\u00BB Pens"_s, u"-"_s, u"-"_s, u"-"_s }));
    // Entry 3 has moved up to the first label, and the tag has moved with it.
    EXPECT_EQ(page->RecentPres[0]->tag(), 3);
    {
        SettingsStore store;
        // The store outlives the test, so its entries are erased or later tests would find them.
        store.eraseSection(u"PresPublisher"_s);
        store.sync();
    }
}

TEST_F(FrmMenuTest, AdWithoutPictureShowsTheStandByPictureOfItsPosition)
{
    QTemporaryDir exe;
    // Stand-by pictures are looked up below the program's folder, so a temporary one takes its
    // place.
    SetExeDirOverride(exe.path());
    QDir(exe.path()).mkpath(u"Graphics"_s);
    QImage standBy(40, 30, QImage::Format_RGB32);
    standBy.fill(Qt::red);
    // File names count from one: position 1 belongs to MMDefPic2.jpg. The size of 40 by 30 lets
    // the test recognise the picture.
    ASSERT_TRUE(standBy.save(exe.filePath(u"Graphics/MMDefPic2.jpg"_s)));

    PictureBox *ad = page->Ad[1];
    page->ShowAdPicture(0, false, ad, 1);
    EXPECT_EQ(ad->bitmap().size(), QSize(40, 30));
    EXPECT_TRUE(ad->isVisibleTo(page));
    EXPECT_FALSE(ad->isEnabled());
    EXPECT_TRUE(ad->toolTip().isEmpty());

    // The second argument says whether the ad has a link. With one the picture becomes clickable,
    // with a hand cursor and a hint.
    page->ShowAdPicture(0, true, ad, 1);
    EXPECT_TRUE(ad->isEnabled());
    EXPECT_EQ(ad->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(ad->toolTip(), u"Click here for more information"_s);

    // The fourth position has no stand-by picture: it keeps what it had.
    page->Ad[3]->clear();
    page->ShowAdPicture(0, false, page->Ad[3], 3);
    EXPECT_TRUE(page->Ad[3]->isEmpty());
    // The override is global and the temporary folder is about to be deleted.
    SetExeDirOverride({});
}

} // namespace
