// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher's item tools offscreen: sorting by price through the item files, refreshing
// an item's catalog pricing, saving an item to the Project Center, the supplier links, help
// and the Preferences command.
#include "frmpres_testfixture.h"

#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/session/neighbourservices.h"
#include "tests/client/support/fakecommandbinder.h"
#include "tests/client/support/picturebytes.h"
#include "tests/support/fakedesktopshell.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace {

// Builds a publisher window for a test, drives it through its commands and controls, and checks
// the document, the item files, and what the replaced prompts and services recorded. Tests that
// loop over cases destroy the window between runs, so a reference obtained from start() is valid
// for one run at most.
class PublisherToolsTest : public PublisherWindowTest
{
protected:
    void TearDown() override
    {
        // The save test installs a lambda here that captures its own locals by reference. The hook
        // lives outside the fixture, so it is cleared before anything else is torn down and no
        // later call can reach those dead locals.
        neighbourServices().saveProjectCenterItem = nullptr;
        PublisherWindowTest::TearDown();
    }

    // Items named and priced as given (name, price shown), the last one shown.
    TfrmPres &startWithPrices(const QList<std::pair<QString, QByteArray>> &items)
    {
        TfrmPres &w = start();
        for (const auto &[name, price] : items) {
            // Adding an item also makes it the shown one, which is why the lines below can fill it
            // through shownItem().
            w.AddItemClick();
            w.shownItem().ItemNameFld = name.toLatin1();
            w.shownItem().Prc[0] = price;
            // The name field was set directly, so the change handler is called by hand to bring
            // the tree's caption in line; order() compares the two.
            w.ItemNameFldChange(name);
        }
        return w;
    }
    // The items' names in tree order, from the tree and from the files (the shown one as
    // shown); the two must agree.
    QStringList order(TfrmPres &w)
    {
        QStringList names;
        // The ids are taken to be in tree order: ids[i] belongs to itemNode(i). A sort that moved
        // the nodes but not the ids, or the reverse, fails the comparison below.
        const QList<int> ids = w.itemFiles().itemIds();
        for (int i = 0; i < w.itemCount(); ++i) {
            // The shown item may hold edits its file does not have yet, so it is read from memory
            // and the others from their files. With no item shown currentItem() is -1, and all
            // names come from the files.
            const QByteArray inFile = i == w.currentItem()
                ? w.shownItem().ItemNameFld
                : w.itemFiles().ReadItemFile(ids[i], 0, w.document(), true).item.ItemNameFld;
            EXPECT_EQ(w.itemNode(i)->text(0), QString::fromLatin1(inFile));
            names << QString::fromLatin1(inFile);
        }
        return names;
    }
    template<typename T> T *control(const QString &name)
    {
        T *found = window->findChild<T *>(name);
        // A missing control is reported by name and null is returned. EXPECT is used because
        // GoogleTest's ASSERT macros work only in functions returning void.
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
};

TEST_F(PublisherToolsTest, SortingByPriceKeepsEqualPricesInTheirOrder)
{
    struct Case
    {
        const char *name;
        QList<std::pair<QString, QByteArray>> items;
        bool descending;
        QStringList expected;
    };
    // "12.50" and "$12.50" are the same price, so First stays ahead of Second in both directions;
    // reversing an ascending result would swap them. "8.00 ea" counts as 8 and "1 250" as 1250,
    // while "10-12", "1e5" and "12,50" are no price and end up last.
    const Case cases[] = {
        { "ascending",
          { { u"First"_s, "12.50" }, { u"Nine"_s, "9" }, { u"Second"_s, "$12.50" } },
          false,
          { u"Nine"_s, u"First"_s, u"Second"_s } },
        { "descending",
          { { u"First"_s, "12.50" }, { u"Nine"_s, "9" }, { u"Second"_s, "$12.50" } },
          true,
          { u"First"_s, u"Second"_s, u"Nine"_s } },
        { "text without digits is no price",
          { { u"Ten"_s, "10.00" }, { u"Call"_s, "call us" }, { u"One"_s, "1" } },
          false,
          { u"One"_s, u"Ten"_s, u"Call"_s } },
        // Read as the grid reads it: grouping counts, a '-' in front too, and a text that
        // shows no one number is no price and comes after all others either way.
        { "not one number, lowest first",
          { { u"Nine"_s, "9" }, { u"Range"_s, "10-12" }, { u"Eight"_s, "8.00 ea" } },
          false,
          { u"Eight"_s, u"Nine"_s, u"Range"_s } },
        { "not one number, highest first",
          { { u"Huge"_s, "1e5" }, { u"Nine"_s, "9" }, { u"Blank"_s, "1 250" } },
          true,
          { u"Blank"_s, u"Nine"_s, u"Huge"_s } },
        { "read as the grid reads it",
          { { u"Big"_s, "1,250.00" }, { u"Small"_s, "$3.00" }, { u"Loss"_s, "-2.00" } },
          false,
          { u"Loss"_s, u"Small"_s, u"Big"_s } },
        { "no price, highest first",
          { { u"Nine"_s, "9" }, { u"Comma"_s, "12,50" }, { u"Ten"_s, "10.00" } },
          true,
          { u"Ten"_s, u"Nine"_s, u"Comma"_s } },
        { "no price, lowest first",
          { { u"Nine"_s, "9" }, { u"Comma"_s, "12,50" }, { u"Ten"_s, "10.00" } },
          false,
          { u"Nine"_s, u"Ten"_s, u"Comma"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmPres &w = startWithPrices(c.items);
        // The middle item is shown: it is written first and shown again where it went.
        w.nav()->setCurrentItem(w.itemNode(1));
        // The name identifies the shown item after the sort, when its index may differ: in the
        // first case Nine is shown at index 1 and moves to index 0.
        const QByteArray shown = w.shownItem().ItemNameFld;
        // This edit exists only in memory. It survives the sort only if the item is written to its
        // file before the files are rearranged and read back.
        w.shownItem().Desc = "typed before sorting";
        // Clearing the change mark here means that only the sort can set it again. All the cases
        // change the order, so the document must count as unsaved afterwards.
        w.SetSaved(true);

        (c.descending ? w.action(u"ToolsSortPriceDescending"_s)
                      : w.action(u"ToolsSortPriceAscending"_s))
            ->trigger();

        EXPECT_EQ(order(w), c.expected);
        EXPECT_EQ(w.shownItem().ItemNameFld, shown);
        EXPECT_EQ(w.shownItem().Desc, "typed before sorting");
        // The selected tree node and the index of the shown item are separate pieces of state;
        // both must have followed the item to its new place.
        EXPECT_EQ(w.nav()->currentItem(), w.itemNode(w.currentItem()));
        EXPECT_EQ(w.itemNode(w.currentItem())->text(0), QString::fromLatin1(shown));
        EXPECT_FALSE(w.docSaved());
        // The next case needs a publisher without these items. Nothing may use w after this.
        window.reset();
    }
}

TEST_F(PublisherToolsTest, SortingWithoutAShownItemShowsNone)
{
    TfrmPres &w = startWithPrices({ { u"B"_s, "2" }, { u"A"_s, "1" } });
    // Choosing the parent node of the items leaves none of them shown, so the sort has no item to
    // write first and none to show again.
    w.nav()->setCurrentItem(w.itemsNode());
    w.SortItemsByPrice(false);
    EXPECT_EQ(order(w), (QStringList { u"A"_s, u"B"_s }));
    EXPECT_EQ(w.currentItem(), -1);
    EXPECT_EQ(w.nav()->currentItem(), w.itemsNode());
}

TEST_F(PublisherToolsTest, SortingOneItemChangesNothing)
{
    TfrmPres &w = startWithPrices({ { u"Only"_s, "5" } });
    w.SetSaved(true);
    // With a single item there is no order to change, so the document must keep its saved mark,
    // unlike in the sorts above that move items.
    w.SortItemsByPrice(true);
    EXPECT_EQ(order(w), QStringList { u"Only"_s });
    EXPECT_TRUE(w.docSaved());
}

TEST_F(PublisherToolsTest, UpdatePricingAsksAndTurnsAHighestFirstGridBackBeforeImporting)
{
    struct Case
    {
        const char *name;
        bool answer;
        QByteArray qty1, qty2;
        QList<QByteArray> importedQuantities; // Qty1, Qty2 as the import found them
    };
    // The grid is turned when the first quantity is the higher number. Compared as text, "1,000"
    // would sort before "500" and look lowest first; read as 1000 against 500 it is highest first
    // and gets turned. An empty second column gives nothing to compare, so "250" stays where it
    // is.
    const Case cases[] = {
        { "No", false, "500", "100", {} },
        { "highest first", true, "500", "100", { "100", "500" } },
        { "lowest first", true, "100", "500", { "100", "500" } },
        { "one column", true, "250", "", { "250", "" } },
        // Quantities are read as the grid reads them, groups and all.
        { "highest first, grouped", true, "1,000", "500", { "500", "1,000" } },
        { "highest first, grouped by a blank", true, "2 500", "1 000", { "1 000", "2 500" } },
        { "lowest first, grouped", true, "500", "1,000", { "500", "1,000" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmPres &w = start();
        w.AddItemClick();
        w.shownItem().ProdID = "4711";
        w.shownItem().Qty[0] = c.qty1;
        w.shownItem().Qty[1] = c.qty2;
        // The fields were filled behind the page's back, so it has to load them before its button
        // is used.
        w.itemPage()->refresh();
        QList<QByteArray> found;
        qint32 product = 0;
        bool pricingOnly = false;
        // Stands in for the catalog import and copies the quantities at the moment of the call. A
        // grid turned only after the import would therefore still show its old order here.
        w.importProduct = [&](qint32 id, bool pricing, bool, PresentationItem &item) {
            product = id;
            pricingOnly = pricing;
            found = { item.Qty[0], item.Qty[1] };
            return ProductImportResult { ProductImportStatus::Imported };
        };
        prompts.shown.clear();
        prompts.questionAnswers.clear();
        prompts.questionAnswers << c.answer;

        control<QPushButton>(u"UpdatePricing"_s)->click();

        // Asserted rather than expected, since the next check indexes the first prompt.
        ASSERT_EQ(boxes(), QStringList { u"question|Are you sure?"_s });
        EXPECT_TRUE(prompts.shown[0].text.startsWith(
            u"This process will update the item's pricing to the latest pricing"_s));
        // After a No the import is not called, so the list keeps its initial empty state, which is
        // what the "No" case expects.
        EXPECT_EQ(found, c.importedQuantities);
        if (c.answer) {
            EXPECT_EQ(product, 4711);
            EXPECT_TRUE(pricingOnly);
        }
        window.reset();
    }
}

TEST_F(PublisherToolsTest, SaveItemToProjectCenterWritesTheShownItemFirst)
{
    TfrmPres &w = start();
    w.AddItemClick();
    // Two items make the shown one index 1, so handing over the first item's file by mistake would
    // be noticed.
    w.AddItemClick();
    w.shownItem().ItemNameFld = "Sport Cap";
    w.shownItem().Desc = "Typed just now";
    struct Saved
    {
        ProjectItemType type;
        int count;
        QByteArray items;
        QString file;
        int folder;
        QByteArray desc;
    };
    QList<Saved> saved;
    // The item file is read inside the hook, so Desc is what the file held when the Project Center
    // was called. Writing the item after the call would leave the typed text out and fail the last
    // check.
    neighbourServices().saveProjectCenterItem
        = [&](ProjectItemType type, int count, const QByteArray &items, const QString &file,
              int folder, qint32 &) {
              saved << Saved { type, count, items, file, folder,
                               w.itemFiles()
                                   .ReadItemFile(w.itemFiles().itemIds().at(1), 0, w.document(),
                                                 true)
                                   .item.Desc };
              return true;
          };

    control<QAbstractButton>(u"SaveToPCBtn"_s)->click();

    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].type, ProjectItemType::PresProduct);
    EXPECT_EQ(saved[0].count, 1);
    EXPECT_EQ(saved[0].items, "Sport Cap\t1028\t");
    EXPECT_EQ(saved[0].file, w.itemFiles().ItemFileName(w.itemFiles().itemIds().at(1)));
    EXPECT_EQ(saved[0].folder, 0);
    EXPECT_EQ(saved[0].desc, "Typed just now");
}

TEST_F(PublisherToolsTest, SupplierLinksFollowTheirFieldsAndOpenOnlyWebAndMailAddresses)
{
    FakeDesktopShell shell;
    TfrmPres &w = start();
    w.AddItemClick();
    w.shownItem().SuppEmail = "sales@acme.example";
    // A link is enabled by having text in its field, not by what the text is. This address
    // therefore leaves the button enabled, and the refusal has to come at the click.
    w.shownItem().SuppWeb = "file:///etc/passwd";
    w.itemPage()->refresh();
    auto *mail = control<QPushButton>(u"SuppEmailLink"_s);
    auto *web = control<QPushButton>(u"SuppWebLink"_s);
    EXPECT_EQ(mail->text(), u"» Send Email"_s);
    EXPECT_EQ(web->text(), u"» View Site"_s);
    ASSERT_TRUE(mail->isEnabled());
    ASSERT_TRUE(web->isEnabled());

    web->click();
    EXPECT_TRUE(shell.urls.isEmpty()) << "a file: address opens nothing";
    mail->click();
    ASSERT_EQ(shell.urls.size(), 1);
    // The field holds a bare mail address; the scheme is added when the link is opened.
    EXPECT_EQ(shell.urls[0].scheme(), u"mailto"_s);
    EXPECT_EQ(shell.urls[0].path(), u"sales@acme.example"_s);

    // Clearing the address by typing disables its link at once and counts as a change.
    w.SetSaved(true);
    auto *email = control<QLineEdit>(u"SuppEmail"_s);
    email->selectAll();
    // Real key presses are sent because QLineEdit does not emit textEdited for setText(), so a
    // programmatic change could bypass handling meant for typing.
    QTest::keyClick(email, Qt::Key_Backspace);
    EXPECT_FALSE(mail->isEnabled());
    EXPECT_FALSE(w.docSaved());
    auto *site = control<QLineEdit>(u"SuppWeb"_s);
    site->selectAll();
    QTest::keyClicks(site, u"www.acme.example"_s);
    EXPECT_TRUE(web->isEnabled());
    web->click();
    EXPECT_EQ(shell.urls.size(), 2);
    // The typed address has no scheme, so one is supplied on opening; the check accepts both http
    // and https.
    EXPECT_TRUE(shell.urls.last().scheme().startsWith(u"http"_s));
}

// The help button's topic follows the chosen node: the items, publishing, or the publisher.
TEST_F(PublisherToolsTest, HelpOpensTheTopicOfTheChosenNode)
{
    FakeCommandBinder binder(true);
    TfrmPres &w = start();
    w.action(u"HelpBtn"_s)->trigger();
    EXPECT_EQ(binder.helpContexts, QList<int> { 20 }) << "at start-up";
    w.AddItemClick();
    w.AddItemClick();
    // Pairs of a top-level node and its expected topic; -1 stands for the first item, which is no
    // top-level node and is looked up through itemNode().
    const std::pair<int, int> cases[] = {
        { TfrmPres::IntroNode, 20 },  { TfrmPres::ItemsNode, 7 },   { -1, 7 },
        { TfrmPres::ClosingNode, 20 }, { TfrmPres::PublishNode, 26 }, { TfrmPres::NotesNode, 20 },
        { TfrmPres::DistReportNode, 20 },
    };
    for (const auto &[root, topic] : cases) {
        SCOPED_TRACE(root);
        w.nav()->setCurrentItem(root < 0 ? w.itemNode(0) : w.nav()->topLevelItem(root));
        binder.helpContexts.clear();
        w.action(u"HelpBtn"_s)->trigger();
        EXPECT_EQ(binder.helpContexts, QList<int> { topic });
    }
    // Deleting the shown item shows the next one: still the items' topic.
    w.nav()->setCurrentItem(w.itemNode(0));
    w.nav()->setCurrentItem(w.nav()->topLevelItem(TfrmPres::PublishNode));
    w.nav()->setCurrentItem(w.itemNode(1));
    // Deleting asks for confirmation, so the answer must be queued before the call. One of the two
    // items remains, and the topic must stay 7 instead of falling back to the publisher's 20.
    prompts.questionAnswers << true;
    w.DeleteItemClick();
    binder.helpContexts.clear();
    w.action(u"HelpBtn"_s)->trigger();
    EXPECT_EQ(binder.helpContexts, QList<int> { 7 });
}

// The studio has one name in the publisher, and the commands carry their hints: the short
// part as the tool tip, the long one in the status bar.
TEST_F(PublisherToolsTest, StudioAndSpellingCommandsCarryTheirCaptionsAndHints)
{
    TfrmPres &w = start();
    w.AddItemClick();
    struct Case
    {
        QObject *command;
        QString text;
        QString tip;
        QString status;
    };
    // The picture button has an empty expected text, which makes the loop skip the caption check
    // for it.
    const Case cases[] = {
        { w.action(u"ToolsMocklane"_s), u"Mocklane"_s, u"Mocklane"_s, u"Start the Mocklane"_s },
        { control<QAbstractButton>(u"MocklanePic"_s), {}, u"Mocklane"_s,
          u"Start the Mocklane to edit this picture"_s },
        { w.action(u"ToolsSpellCheck"_s), u"&Spell Check"_s, u"Spell check"_s, u"Spell check"_s },
        { w.action(u"ToolsSpellingOpts"_s), u"Spelling &Options..."_s,
          u"Configure spelling options"_s, u"Configure spelling options"_s },
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.command, nullptr);
        SCOPED_TRACE(c.command->objectName().toStdString());
        if (!c.text.isEmpty()) {
            // Actions and buttons share no base class with these getters, so the values are read
            // as Qt properties, which both provide under the same names.
            EXPECT_EQ(c.command->property("text").toString(), c.text);
        }
        EXPECT_EQ(c.command->property("toolTip").toString(), c.tip);
        EXPECT_EQ(c.command->property("statusTip").toString(), c.status);
    }
    QStringList otherNames;
    // An object without one of these properties yields an invalid variant, whose string is empty,
    // so the scan can run over any QObject without checking its type.
    const auto look = [&](QObject *o) {
        for (const char *property : { "text", "toolTip", "statusTip", "windowTitle" }) {
            const QString value = o->property(property).toString();
            if (value.contains(u"design studio"_s, Qt::CaseInsensitive)
                || value.contains(u"Mocklane Studio"_s, Qt::CaseInsensitive))
                otherNames << o->objectName() + u": "_s + value;
        }
    };
    // findChildren() leaves out the object it is called on, so the window itself is looked at
    // separately.
    look(&w);
    for (QObject *o : w.findChildren<QObject *>())
        look(o);
    EXPECT_EQ(otherNames, QStringList());
}

TEST_F(PublisherToolsTest, F1OpensTheTopicTheHelpCommandOpens)
{
    FakeCommandBinder binder(true);
    TfrmPres &w = start();
    w.action(u"HelpBtn"_s)->trigger();
    ASSERT_EQ(binder.helpContexts.size(), 1);
    w.show();
    w.activateWindow();
    // Qt delivers window shortcuts only in an active window, so the key press has to wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F1);
    // The first entry came from the command and F1 must add one more with the same topic, giving
    // two equal entries.
    EXPECT_EQ(binder.helpContexts, QList<int>(2, binder.helpContexts.first()));
}

TEST_F(PublisherToolsTest, PreferencesAreBehindTheirPasswordAndReloadedAfterwards)
{
    for (const bool passes : { false, true }) {
        SCOPED_TRACE(passes);
        QList<std::pair<int, bool>> checks;
        // Quiet checks pass in both runs, so the rest of the window behaves the same; only a check
        // that may prompt the user follows the case.
        context.featureCheck = [&](int bit, bool quiet) {
            checks << std::pair { bit, quiet };
            return quiet || passes;
        };
        TfrmPres &w = start();
        // Start-up may have run checks of its own. Dropping them makes entry 0 the first check the
        // command itself makes.
        checks.clear();
        bool shown = false;
        // Replaces the dialog and changes one stored setting. The window's preferences can show
        // the new value only if they are loaded again after the dialog returns.
        w.showPresOptions = [&](SettingsStore &store) {
            shown = true;
            store.writeBool(u"PresPublisher"_s, u"ReversePriceGrid"_s, true);
        };
        w.action(u"PresOptions"_s)->trigger();
        EXPECT_EQ(shown, passes);
        EXPECT_EQ(checks.value(0), (std::pair { 256, false }));
        EXPECT_EQ(w.context().preferences.ReversePriceGrid, passes);
        // The stored setting outlives the window, so it is removed to keep it from reaching later
        // runs and tests.
        SettingsStore().eraseSection(u"PresPublisher"_s);
        window.reset();
    }
}

// A drag starts at the press on the handle; each move is checked against the tree's width then.
TEST_F(PublisherToolsTest, TheSplitterRefusesANarrowTreeAndWidensTheWindowByHalf)
{
    TfrmPres &w = start();
    w.resize(1200, 720);
    w.show();
    auto *splitter = control<QSplitter>(u"Splitter1"_s);
    splitter->setSizes({ 200, 997 });
    QApplication::processEvents();
    // Qt may adjust the requested sizes to fit the window, so the width actually given is the
    // reference for the moves below.
    const int tree = splitter->sizes().at(0);
    // Press and release without a move record the starting width, from which the handler then
    // measures.
    QTest::mousePress(splitter->handle(1), Qt::LeftButton);
    QTest::mouseRelease(splitter->handle(1), Qt::LeftButton);

    // setSizes() does not emit splitterMoved, so the handler is called by hand, with a screen
    // width of the test's choosing. The sum of both panes is kept, so only the division between
    // them changes.
    const auto move = [&](int treeWidth, int screenWidth) {
        const QList<int> sizes = splitter->sizes();
        splitter->setSizes({ treeWidth, sizes.at(0) + sizes.at(1) - treeWidth });
        w.Splitter1Moved(screenWidth);
        QApplication::processEvents();
    };
    move(99, 1920);
    EXPECT_EQ(splitter->sizes().at(0), tree) << "narrower than 100 is put back";
    EXPECT_EQ(w.width(), 1200);
    // Half of 41 is 20 in whole pixels, so the window would grow from 1200 to 1220, exactly the
    // screen width passed here. Reaching the limit is already refused; the same move on a 1920
    // screen goes through.
    move(tree + 41, w.width() + 20);
    EXPECT_EQ(splitter->sizes().at(0), tree) << "the window would reach the screen's width";
    EXPECT_EQ(w.width(), 1200);
    move(tree + 41, 1920);
    EXPECT_EQ(w.width(), 1220);
    EXPECT_EQ(splitter->sizes().at(0), tree + 41);
    move(tree, 1920);
    EXPECT_EQ(w.width(), 1200);
}

// A real drag of the handle, as live steps: the window widens by half the tree's change over
// the whole drag, however small the steps.
TEST_F(PublisherToolsTest, ASplitterDragWidensTheWindowByHalfItsWholeChange)
{
    struct Case
    {
        const char *what;
        QList<int> steps;
        int widening;
    };
    // The half is taken once from the total and rounded toward zero: 1 + 2 + 3 + 41 = 47 gives 23,
    // while halving step by step would give 0 + 1 + 1 + 20 = 22. With 41 steps of 1, halving by
    // step would not widen the window at all.
    const Case cases[] = {
        { "steps of 1, 2, 3 and 41", { 1, 2, 3, 41 }, 23 },
        { "41 steps of 1", QList<int>(41, 1), 20 },
        { "one step of 41", { 41 }, 20 },
        { "back by 41", { -41 }, -20 },
        { "out and back", { 1, 1, 1, -3 }, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        TfrmPres &w = start();
        // Wide enough that the screen limit cannot refuse a step and distort the sums.
        w.splitterScreenWidth = [] { return 4000; };
        w.resize(1200, 720);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        auto *splitter = control<QSplitter>(u"Splitter1"_s);
        // Without opaque resizing Qt moves just a rubber band until the button is released, and
        // the steps would not arrive as separate moves.
        splitter->setOpaqueResize(true);
        splitter->setSizes({ 300, 897 });
        QApplication::processEvents();
        const int tree = splitter->sizes().at(0);
        // Hides the fixture's member of the same name for the rest of the loop body; control()
        // still searches the member.
        const int window = w.width();
        QSplitterHandle *handle = splitter->handle(1);
        // The handle moves along with the drag, so the pointer's path is kept in the splitter's
        // coordinates and converted to the handle's own at each event. Offsets added in handle
        // coordinates would drift with it.
        const QPoint start = handle->mapTo(splitter, handle->rect().center());

        QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFrom(splitter, start));
        int moved = 0;
        for (const int step : c.steps) {
            moved += step;
            QTest::mouseMove(handle, handle->mapFrom(splitter, start + QPoint(moved, 0)));
            QApplication::processEvents();
        }
        QTest::mouseRelease(handle, Qt::LeftButton, {},
                            handle->mapFrom(splitter, start + QPoint(moved, 0)));

        // The tree follows the pointer by the full distance; only the window's own width changes
        // by half.
        EXPECT_EQ(splitter->sizes().at(0), tree + moved);
        EXPECT_EQ(w.width(), window + c.widening);
    }
}

TEST_F(PublisherToolsTest, TheSignatureControlsFollowTheKindAndErasingAsksFirst)
{
    PresClosingPage page(context);
    PresentationDocument doc;
    doc.SigKind = PresSigKind::Image;
    doc.SigImageData = PngBytes(30, 10);
    page.setDocument(&doc);
    QSignalSpy changes(&page, &PresDocumentPage::changed);
    QWidget *image = page.findChild<QWidget *>(u"SigImage"_s);
    QWidget *imageControls = image->parentWidget();
    QWidget *textControls = page.findChild<QWidget *>(u"SigText"_s)->parentWidget();
    // The page is never shown, so isVisible() would be false for everything; isHidden() tells
    // whether a group was itself hidden. The groups are the parents of the image and of the text
    // field.
    const auto shows = [&](bool pictures, bool text) {
        EXPECT_EQ(!imageControls->isHidden(), pictures);
        EXPECT_EQ(!textControls->isHidden(), text);
    };
    shows(true, false);
    // Image comes last so that the picture and its controls are back in place for the erasing
    // steps.
    const std::tuple<const char *, PresSigKind, bool, bool> kinds[] = {
        { "SigOptText", PresSigKind::Text, false, true },
        { "SigOptNone", PresSigKind::None, false, false },
        { "SigOptSpace", PresSigKind::Space, false, false },
        { "SigOptImage", PresSigKind::Image, true, false },
    };
    for (const auto &[name, kind, pictures, text] : kinds) {
        SCOPED_TRACE(name);
        page.findChild<QRadioButton *>(QLatin1String(name))->click();
        EXPECT_EQ(doc.SigKind, kind);
        shows(pictures, text);
    }
    const int before = int(changes.size());
    EXPECT_GT(before, 0);

    auto *erase = page.findChild<QPushButton *>(u"SigImageEraseBtn"_s);
    // Answers for two clicks, in order: the first declines, the second agrees.
    prompts.questionAnswers << false << true;
    erase->click();
    EXPECT_EQ(doc.SigImageData, PngBytes(30, 10));
    EXPECT_FALSE(image->isHidden());
    // Declining must leave no trace: same bytes, picture still displayed and no change reported.
    // Agreeing then reports exactly one change.
    EXPECT_EQ(changes.size(), before);
    EXPECT_EQ(prompts.shown.last().text, u"Are you sure you want to erase your signature image?"_s);
    EXPECT_EQ(prompts.questionDefaults.last(), Prompts::Answer::No);
    erase->click();
    EXPECT_TRUE(doc.SigImageData.isEmpty());
    EXPECT_TRUE(image->isHidden());
    EXPECT_EQ(changes.size(), before + 1);
}

} // namespace
