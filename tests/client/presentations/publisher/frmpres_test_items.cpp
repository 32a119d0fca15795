// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher window's item tree offscreen: adding, copying, deleting and moving items
// through their files, adding products, and the adjustments over the items.
#include "frmpres_testfixture.h"

#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/items/presitemspage.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/session/neighbourservices.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace {

// Shared helpers for the item tests. The tests read the order twice, from the tree's node texts
// and from the item files, and compare the two, so a change that moves a node but not its file (or
// the reverse) shows up. Both lists use one index: place i in the tree stands for place i in
// itemIds().
class PublisherItemsTest : public PublisherWindowTest
{
protected:
    // The items' names in the files' order: as their files hold them, the shown one as shown
    // (it reaches its file when another node is chosen).
    QStringList fileNames(TfrmPres &w)
    {
        QStringList names;
        // The ids come in the presentation's order, so the index can be compared with
        // currentItem() below. With no item shown that is -1, no index matches, and each name is
        // read from its file.
        const QList<int> ids = w.itemFiles().itemIds();
        for (int i = 0; i < ids.size(); ++i)
            names << QString::fromLatin1(
                i == w.currentItem()
                    ? w.shownItem().ItemNameFld
                    : w.itemFiles().ReadItemFile(ids[i], 0, w.document(), true).item.ItemNameFld);
        return names;
    }
    QStringList nodeTexts(TfrmPres &w)
    {
        QStringList texts;
        for (int i = 0; i < w.itemCount(); ++i)
            texts << w.itemNode(i)->text(0);
        return texts;
    }
    // Items named as given, the last one shown.
    TfrmPres &startWithItems(const QStringList &names)
    {
        TfrmPres &w = start();
        // AddItemClick shows the new item, so the two lines after it work on that item. The name
        // is put in the record, which goes to the file, and ItemNameFldChange relabels the node; a
        // test comparing nodeTexts with fileNames needs both.
        for (const QString &name : names) {
            w.AddItemClick();
            w.shownItem().ItemNameFld = name.toLatin1();
            w.ItemNameFldChange(name);
        }
        return w;
    }
};

TEST_F(PublisherItemsTest, TheItemsNodeCountsItsItemsAndImagesFollowTheIncludeFlag)
{
    TfrmPres &w = start();
    EXPECT_EQ(w.itemsNode()->text(0), "Items");

    w.AddItemClick();
    EXPECT_EQ(w.itemsNode()->text(0), "Items (1)");
    EXPECT_EQ(w.itemNode(0)->text(0), "New Item");
    EXPECT_EQ(TfrmPres::itemImage(w.itemNode(0)), TfrmPres::kIncludedImage);
    EXPECT_EQ(w.currentItem(), 0);
    EXPECT_FALSE(w.docSaved());

    // Adding the item has already left the document unsaved. Marking it saved first makes the
    // check below prove that the click itself clears the flag.
    w.SetSaved(true);
    w.IncludeInPresClick(false);
    EXPECT_EQ(TfrmPres::itemImage(w.itemNode(0)), TfrmPres::kExcludedImage);
    EXPECT_FALSE(w.docSaved());
    // A null icon has a fixed cache key, so a differing key shows that the node really carries an
    // icon and not just an image number.
    EXPECT_NE(w.itemNode(0)->icon(0).cacheKey(), QIcon().cacheKey());

    w.ItemNameFldChange(QString());
    EXPECT_EQ(w.itemNode(0)->text(0), "(no name)");

    // Answers are queued before the command that asks, since the question is put and answered
    // within the click.
    prompts.questionAnswers << true;
    // With no items left the count goes from the node's text altogether; it does not become "Items
    // (0)".
    w.DeleteItemClick();
    EXPECT_EQ(w.itemsNode()->text(0), "Items");
}

TEST_F(PublisherItemsTest, ChoosingAnotherNodeWritesTheShownItemToItsFile)
{
    TfrmPres &w = startWithItems({ u"Mug"_s, u"Pen"_s });
    // The last item added, Pen, is the shown one. This edit is in the shown record alone until
    // another node is chosen.
    w.shownItem().Desc = "Blue ink";

    w.nav()->setCurrentItem(w.itemNode(0));

    EXPECT_EQ(w.currentItem(), 0);
    EXPECT_EQ(w.shownItem().ItemNameFld, "Mug");
    // Read back by id and not through shownItem(), which by now holds Mug.
    const int penId = w.itemFiles().itemIds().at(1);
    EXPECT_EQ(w.itemFiles().ReadItemFile(penId, 0, w.document(), true).item.Desc, "Blue ink");

    // A root node has no item, so the current index falls to -1.
    w.nav()->setCurrentItem(w.nav()->topLevelItem(TfrmPres::NotesNode));
    EXPECT_EQ(w.currentItem(), -1);
}

TEST_F(PublisherItemsTest, ACopyIsALastItemWithTheSameValuesUnderANewId)
{
    TfrmPres &w = startWithItems({ u"Mug"_s, u"Pen"_s });
    w.nav()->setCurrentItem(w.itemNode(0));
    w.shownItem().Desc = "Stoneware";
    w.shownItem().Qty[0] = "250";
    w.shownItem().IncludeInPres = false;
    // The handler is called as well as setting the record's flag, so that the node's image
    // follows; the copy's image is checked at the end.
    w.IncludeInPresClick(false);
    // Taken by value after the last edit. shownItem() returns a reference to the shown record,
    // which is the copy's once CopyItemClick has run, so a reference here would compare the copy
    // with itself.
    const PresentationItem source = w.shownItem();

    w.CopyItemClick();

    ASSERT_EQ(w.itemCount(), 3);
    EXPECT_EQ(w.currentItem(), 2);
    EXPECT_EQ(w.shownItem(), source);
    const QList<int> ids = w.itemFiles().itemIds();
    EXPECT_NE(ids[2], ids[0]);
    // No other node has been chosen since the copy, so this holds only if copying writes the new
    // item's file at once.
    EXPECT_EQ(w.itemFiles().ReadItemFile(ids[2], 0, w.document(), true).item, source);
    // The copy goes to the end of the list, not next to its source: Mug at 0 is copied to 2, after
    // Pen.
    EXPECT_EQ(nodeTexts(w), (QStringList { u"Mug"_s, u"Pen"_s, u"Mug"_s }));
    EXPECT_EQ(TfrmPres::itemImage(w.itemNode(2)), TfrmPres::kExcludedImage);
}

TEST_F(PublisherItemsTest, DeleteAsksWithNoPreselectedAndRemovesTheFile)
{
    TfrmPres &w = startWithItems({ u"Mug"_s, u"Pen"_s });
    // The name is fetched while the item exists; once it is deleted its id is gone from the list
    // and the path could not be asked for.
    const QString file = w.itemFiles().ItemFileName(w.itemFiles().itemIds().at(1));
    ASSERT_TRUE(QFileInfo::exists(file));

    prompts.questionAnswers << false;
    w.DeleteItemClick();
    EXPECT_EQ(w.itemCount(), 2);
    // The preselected answer must be No, so that pressing Enter by reflex keeps the item. value(0)
    // gives a default instead of asserting when no box was shown.
    EXPECT_EQ(prompts.questionDefaults.value(0), Prompts::Answer::No);
    EXPECT_EQ(prompts.shown.value(0).text, "Are you sure you want to delete this item?");

    prompts.questionAnswers << true;
    // Set again after the declined question, so the unsaved state checked below comes from the
    // accepted delete.
    w.SetSaved(true);
    w.DeleteItemClick();
    EXPECT_EQ(w.itemCount(), 1);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(nodeTexts(w), QStringList { u"Mug"_s });
    EXPECT_EQ(w.currentItem(), 0);
    EXPECT_EQ(w.shownItem().ItemNameFld, "Mug");
    EXPECT_FALSE(w.docSaved());

    // On a root node the command does nothing.
    w.nav()->setCurrentItem(w.itemsNode());
    w.DeleteItemClick();
    EXPECT_EQ(w.itemCount(), 1);
}

// An item's file that cannot be deleted (a folder holding something has its name): the user
// is told once, with the file's name, and the item goes all the same.
TEST_F(PublisherItemsTest, AFileThatCannotBeDeletedIsToldOnceAndTheItemGoes)
{
    TfrmPres &w = startWithItems({ u"Mug"_s, u"Pen"_s });
    const QString file = w.itemFiles().ItemFileName(w.itemFiles().itemIds().at(1));
    // The item's file gives way to a folder of the same name. mkpath makes that folder with
    // another inside it, so it isn't empty and deleting it as a file fails on any platform.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file + u"/inside"_s));
    w.nav()->setCurrentItem(w.itemNode(1));
    // Drops whatever was shown during the set-up, so that boxes() lists just what the delete
    // brings up.
    prompts.shown.clear();

    prompts.questionAnswers << true;
    w.DeleteItemClick();
    // The boxes come in the order they were shown: the question, then one warning. The check is an
    // ASSERT because shown[1] is indexed next and needs two entries.
    ASSERT_EQ(boxes(),
              (QStringList { u"question|Are you sure?"_s, u"warning|Error deleting file"_s }));
    EXPECT_EQ(prompts.shown[1].text, file);
    EXPECT_EQ(w.itemCount(), 1);
    EXPECT_EQ(nodeTexts(w), QStringList { u"Mug"_s });
    EXPECT_EQ(w.currentItem(), 0);
    EXPECT_EQ(w.shownItem().ItemNameFld, "Mug");
}

// Whichever item goes and however the delete is asked for, the item that takes its place (or,
// for the last, the one before it) is shown and selected, edits to it reach its own file, and
// the saved presentation holds exactly the items left.
TEST_F(PublisherItemsTest, DeletingAnItemShowsItsNeighbourAndKeepsEveryFileItsOwn)
{
    // The three ways a user can ask for a delete. Each is run against each case below, on a window
    // of its own.
    struct Trigger
    {
        const char *what;
        std::function<void(TfrmPres &)> act;
    };
    const Trigger triggers[] = {
        { "toolbar", [](TfrmPres &w) {
              w.itemPage()->findChild<QAbstractButton *>(u"DeleteItemBtn"_s)->click();
          } },
        { "pop-up", [](TfrmPres &w) { w.action(u"DeleteItem"_s)->trigger(); } },
        { "Delete key", [](TfrmPres &w) { QTest::keyClick(w.nav(), Qt::Key_Delete); } },
    };
    // shown is an index into left, not into the three items at the start. Deleting B (1) of A, B,
    // C leaves A, C and shows 1, which is C; deleting C (2) leaves A, B and shows 1 again, now B,
    // as no item follows.
    struct Case
    {
        int deleted;
        QStringList left;
        int shown;
    };
    const Case cases[] = {
        { 0, { u"B"_s, u"C"_s }, 0 },
        { 1, { u"A"_s, u"C"_s }, 1 },
        { 2, { u"A"_s, u"B"_s }, 1 },
    };
    for (const Trigger &trigger : triggers) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(trigger.what) + " deletes " + std::to_string(c.deleted));
            // The previous round's window goes before a new one is started, so indexes, files and
            // selection left by one case cannot carry into the next.
            window.reset();
            TfrmPres &w = startWithItems({ u"A"_s, u"B"_s, u"C"_s });
            // Gives each item a description that names it, so a file holding another item's
            // content is recognised below. Choosing the next node writes the one before. C is
            // still unwritten after the loop when C is the item to delete, which does no harm.
            for (int i = 0; i < 3; ++i) {
                w.nav()->setCurrentItem(w.itemNode(i));
                w.shownItem().Desc = w.shownItem().ItemNameFld + " as made";
            }
            w.nav()->setCurrentItem(w.itemNode(c.deleted));
            prompts.questionAnswers << true;

            trigger.act(w);

            const QByteArray shownName = c.left[c.shown].toLatin1();
            ASSERT_EQ(nodeTexts(w), c.left);
            // Four things must agree after the delete: the current index, the tree's selection,
            // the page on view and the page's name field. Checking the index alone would miss a
            // page still showing the deleted item.
            EXPECT_EQ(w.currentItem(), c.shown);
            EXPECT_EQ(w.nav()->currentItem(), w.itemNode(c.shown));
            EXPECT_EQ(w.pages()->currentWidget(), w.itemPage());
            EXPECT_EQ(w.shownItem().ItemNameFld, shownName);
            EXPECT_EQ(w.itemPage()->findChild<QLineEdit *>(u"ItemNameFld"_s)->text(),
                      c.left[c.shown]);

            // An edit of the shown item, then another node: each file holds its own item.
            w.shownItem().Desc = shownName + " edited";
            // Leaving the item writes it to the file of the current index. Had that index not
            // followed the delete, the edit would land in the neighbour's file, and the loop below
            // would find it there.
            w.nav()->setCurrentItem(w.nav()->topLevelItem(TfrmPres::NotesNode));
            const QList<int> ids = w.itemFiles().itemIds();
            ASSERT_EQ(ids.size(), 2);
            for (int i = 0; i < 2; ++i) {
                const PresentationItem item
                    = w.itemFiles().ReadItemFile(ids[i], 0, w.document(), true).item;
                const QByteArray name = c.left[i].toLatin1();
                EXPECT_EQ(item.ItemNameFld, name);
                // With A deleted, for example, the files must hold "B edited" and "C as made".
                EXPECT_EQ(item.Desc, name + (i == c.shown ? " edited" : " as made"));
            }

            const QString file = path(u"pres/Deleted.tpp"_s);
            ASSERT_EQ(w.WritePresentationFile(file, false, false, false), 1);
            // Closing first makes the reopened document come from the saved file alone. After
            // opening no item is shown, so fileNames then reads from the item files.
            w.MenuCloseClick();
            ASSERT_EQ(w.OpenPresentation(file), 1);
            EXPECT_EQ(nodeTexts(w), c.left);
            EXPECT_EQ(fileNames(w), c.left);
        }
    }
}

TEST_F(PublisherItemsTest, TheDeleteKeyDeletesTheSelectedItemOnly)
{
    TfrmPres &w = startWithItems({ u"Mug"_s, u"Pen"_s });
    // The key acts on the tree's current node, so on the "Items" node it must not even ask.
    w.nav()->setCurrentItem(w.itemsNode());
    QTest::keyClick(w.nav(), Qt::Key_Delete);
    EXPECT_TRUE(prompts.shown.isEmpty()) << "nothing on a root node";

    w.nav()->setCurrentItem(w.itemNode(0));
    prompts.questionAnswers << true;
    QTest::keyClick(w.nav(), Qt::Key_Delete);

    EXPECT_EQ(boxes(), QStringList { u"question|Are you sure?"_s });
    EXPECT_EQ(nodeTexts(w), QStringList { u"Pen"_s });
    // Node 0 is now Pen, which moved up into the deleted item's place.
    EXPECT_EQ(w.nav()->currentItem(), w.itemNode(0));
    EXPECT_EQ(w.shownItem().ItemNameFld, "Pen");

    // The only item gone: the "Items" node, nothing shown.
    prompts.questionAnswers << true;
    QTest::keyClick(w.nav(), Qt::Key_Delete);
    EXPECT_EQ(w.itemCount(), 0);
    EXPECT_EQ(w.currentItem(), -1);
    EXPECT_EQ(w.nav()->currentItem(), w.itemsNode());
    EXPECT_EQ(w.pages()->currentWidget(), w.itemsPage());
}

TEST_F(PublisherItemsTest, MovesAndDropsKeepTheTreeAndTheFilesInOneOrder)
{
    // order is the whole list afterwards and shown the place where the moved item ends up: the
    // selection travels with the item and does not stay at the old index.
    struct Case
    {
        const char *what;
        std::function<void(TfrmPres &)> act;
        QStringList order;
        int shown;
    };
    // Four items are made and D, the last, is shown, so the cases that select nothing act on D. A
    // drop puts the item just before the one it is dropped on: A onto D gives B, C, A, D. Dropped
    // onto the next item it goes after it, as B onto C gives A, C, B, D; placing it before would
    // change nothing. Moving past either end leaves the order as it was.
    const Case cases[] = {
        { "first down", [](TfrmPres &w) { w.nav()->setCurrentItem(w.itemNode(0)); w.MoveItemDnBtnClick(); },
          { u"B"_s, u"A"_s, u"C"_s, u"D"_s }, 1 },
        { "last down", [](TfrmPres &w) { w.MoveItemDnBtnClick(); },
          { u"A"_s, u"B"_s, u"C"_s, u"D"_s }, 3 },
        { "last up", [](TfrmPres &w) { w.MoveItemUpBtnClick(); },
          { u"A"_s, u"B"_s, u"D"_s, u"C"_s }, 2 },
        { "first up", [](TfrmPres &w) { w.nav()->setCurrentItem(w.itemNode(0)); w.MoveItemUpBtnClick(); },
          { u"A"_s, u"B"_s, u"C"_s, u"D"_s }, 0 },
        { "drop onto the next", [](TfrmPres &w) { w.nav()->setCurrentItem(w.itemNode(1)); w.NavDragDrop(1, 2); },
          { u"A"_s, u"C"_s, u"B"_s, u"D"_s }, 2 },
        { "drop onto an earlier", [](TfrmPres &w) { w.NavDragDrop(3, 1); },
          { u"A"_s, u"D"_s, u"B"_s, u"C"_s }, 1 },
        { "drop onto a later", [](TfrmPres &w) { w.nav()->setCurrentItem(w.itemNode(0)); w.NavDragDrop(0, 3); },
          { u"B"_s, u"C"_s, u"A"_s, u"D"_s }, 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        TfrmPres &w = startWithItems({ u"A"_s, u"B"_s, u"C"_s, u"D"_s });

        c.act(w);

        EXPECT_EQ(nodeTexts(w), c.order);
        // The tree and the files are checked separately, as a move has to reorder both.
        EXPECT_EQ(fileNames(w), c.order);
        EXPECT_EQ(w.currentItem(), c.shown);
        EXPECT_EQ(w.nav()->currentItem(), w.itemNode(c.shown));
        EXPECT_EQ(w.shownItem().ItemNameFld, c.order[c.shown].toLatin1());
    }
}

TEST_F(PublisherItemsTest, DropsOnlyFromAnItemOntoAnotherItem)
{
    TfrmPres &w = startWithItems({ u"A"_s, u"B"_s });
    // acceptsDrop is given the target; the dragged node is the tree's current one, here B. That is
    // why the same target, A, is refused once a root node is selected.
    EXPECT_TRUE(w.nav()->acceptsDrop(w.itemNode(0)));
    EXPECT_FALSE(w.nav()->acceptsDrop(w.itemNode(1))) << "onto itself";
    EXPECT_FALSE(w.nav()->acceptsDrop(w.itemsNode()));
    w.nav()->setCurrentItem(w.nav()->topLevelItem(TfrmPres::IntroNode));
    EXPECT_FALSE(w.nav()->acceptsDrop(w.itemNode(0))) << "a root node is not dragged";
}

TEST_F(PublisherItemsTest, ThePopUpOffersItemCommandsOnItemsOnly)
{
    struct Case
    {
        const char *what;
        int root; // -1: the item
        bool adds;
        bool itemCommands;
    };
    const Case cases[] = {
        { "item", -1, true, true },
        { "Items", TfrmPres::ItemsNode, true, false },
        { "Closing", TfrmPres::ClosingNode, false, false },
    };
    TfrmPres &w = startWithItems({ u"A"_s });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        w.nav()->setCurrentItem(c.root < 0 ? w.itemNode(0) : w.nav()->topLevelItem(c.root));
        // The commands' visibility is worked out for the node selected at this moment, so the call
        // has to follow the selection.
        w.NavPopUpMenuPopup();
        EXPECT_EQ(w.action(u"AddItem"_s)->isVisible(), c.adds);
        EXPECT_EQ(w.action(u"AddItemFromClip"_s)->isVisible(), c.adds);
        for (const QString &name : { u"CopyItem"_s, u"SaveItemtoPC"_s, u"DeleteItem"_s })
            EXPECT_EQ(w.action(name)->isVisible(), c.itemCommands) << qPrintable(name);
    }
}

TEST_F(PublisherItemsTest, AddingProductsMakesOneItemPerListedIdAfterOpeningADocument)
{
    QList<qint32> imported;
    TfrmPres &w = start();
    // The window's import is replaced by one that notes the ids and names the item after them. The
    // checks inside it also cover the flags the window passes for a plain add.
    w.importProduct = [&imported](qint32 id, bool pricingOnly, bool withCharges,
                                  PresentationItem &item) {
        EXPECT_FALSE(pricingOnly);
        EXPECT_TRUE(withCharges);
        imported << id;
        item.ItemNameFld = "Product " + QByteArray::number(id);
        ProductImportResult result;
        result.status = ProductImportStatus::Imported;
        return result;
    };
    // With the document closed, adding products has to start a new one before there is anywhere to
    // put the items.
    w.MenuCloseClick();
    ASSERT_FALSE(w.documentOpen());

    // The ids are tab-terminated and a zero ends the list: 1003, 2002 and 3003 are imported, and
    // the 5 after the zero is not.
    EXPECT_EQ(w.AddProductItems("1003\t2002\t3003\t0\t5\t", true), 1);

    EXPECT_TRUE(w.documentOpen()) << "a new document first";
    EXPECT_EQ(imported, (QList<qint32> { 1003, 2002, 3003 }));
    EXPECT_EQ(nodeTexts(w), (QStringList { u"Product 1003"_s, u"Product 2002"_s, u"Product 3003"_s }));
    EXPECT_EQ(fileNames(w), nodeTexts(w));
    EXPECT_EQ(w.itemsNode()->text(0), "Items (3)");
    EXPECT_FALSE(w.docSaved());
}

TEST_F(PublisherItemsTest, AProductNotImportedLeavesItsBlankItem)
{
    TfrmPres &w = start();
    w.importProduct = [](qint32, bool, bool, PresentationItem &) {
        return ProductImportResult { ProductImportStatus::ProductGone };
    };

    // The item is added before the import is tried, so a product that cannot be had leaves "New
    // Item" in the list.
    w.AddProductItems("77\t", true);

    EXPECT_EQ(nodeTexts(w), QStringList { u"New Item"_s });
}

TEST_F(PublisherItemsTest, PasteAsksBeforeOverwritingANamedItemAndImportsIntoIt)
{
    // The services are shared beyond this window, so they are put back below. Only EXPECT checks
    // stand in between: an ASSERT would leave the test early and let the replaced service reach
    // later tests.
    const NeighbourServices saved = neighbourServices();
    QList<ProjectCenterMode> picks;
    neighbourServices().pickFromProjectCenter = [&picks](ProjectCenterMode mode, QByteArray &keys) {
        picks << mode;
        // Three tab-terminated fields for each picked product, of which the middle one is the id
        // imported: 1003 from the first group and 2002 from the second.
        keys = "11\t1003\t1\t12\t2002\t1\t";
        return true;
    };
    TfrmPres &w = startWithItems({ u"Mug"_s });
    QList<qint32> imported;
    w.importProduct = [&imported](qint32 id, bool, bool, PresentationItem &item) {
        imported << id;
        item.ItemNameFld = "Product " + QByteArray::number(id);
        return ProductImportResult { ProductImportStatus::Imported };
    };

    prompts.questionAnswers << false;
    w.PasteBtnClick();
    EXPECT_EQ(boxes(), QStringList { u"question|Overwrite current item"_s });
    // The question comes before the Project Center is opened, so declining never brings up the
    // picker.
    EXPECT_TRUE(picks.isEmpty());

    prompts.questionAnswers << true;
    w.PasteBtnClick();
    neighbourServices() = saved;

    EXPECT_EQ(picks, QList<ProjectCenterMode> { ProjectCenterMode::OpenProducts });
    EXPECT_EQ(imported, (QList<qint32> { 1003, 2002 }));
    // Both products go into the one shown item in turn, and the later one remains: 1003 is written
    // first, then 2002 over it. No item is added.
    EXPECT_EQ(nodeTexts(w), QStringList { u"Product 2002"_s }) << "each replaced the shown item";
}

TEST_F(PublisherItemsTest, AFailedProjectCenterDownloadIsToldAndLeavesNoFileBehind)
{
    TfrmPres &w = startWithItems({ u"A"_s });

    EXPECT_FALSE(w.ImportProjectCenterItem(42, 1028));

    EXPECT_EQ(boxes(), QStringList { u"warning|Could not open"_s });
    // Gathers the names of any leftover download files, so that a failing check prints them and
    // not merely a count.
    QStringList left;
    for (QDirIterator it(SessionTempDir, { u"PC_*"_s }, QDir::Files); it.hasNext();)
        left << it.next();
    EXPECT_EQ(left, QStringList());
    EXPECT_EQ(w.shownItem().ItemNameFld, "A");
}

TEST_F(PublisherItemsTest, APriceAdjustmentReachesTheChosenItemsAndBecomesTheDefault)
{
    TfrmPres &w = startWithItems({ u"A"_s, u"B"_s, u"C"_s });
    // Choosing the next node writes the prices just set, and the choice of B after the loop writes
    // C's. By the time of the adjustment the three files hold 10.00.
    for (int i = 0; i < 3; ++i) {
        w.nav()->setCurrentItem(w.itemNode(i));
        w.shownItem().CatPrc[0] = "10.00";
        w.shownItem().Prc[0] = "10.00";
    }
    // B is the shown item and is left out of the choice below, so the test can tell "the chosen
    // items" from "the shown item".
    w.nav()->setCurrentItem(w.itemNode(1));
    QString offered;
    w.runPriceAdjustDialog = [&offered](PriceAdjustSettings &settings, bool &applyToNew,
                                        QString &chosen, const QString &itemNames, bool itemMode) {
        EXPECT_FALSE(itemMode);
        offered = itemNames;
        settings = { 1, u"10"_s, QString(), u"123456"_s };
        applyToNew = true;
        // The choice comes back as tab-terminated places in the list, matching the offered names:
        // 0 and 2 are A and C.
        chosen = u"0\t2\t"_s;
        return true;
    };
    w.SetSaved(true);

    w.EditPriceAdjustment(false);

    EXPECT_EQ(offered, "A\tB\tC\t");
    const QList<int> ids = w.itemFiles().itemIds();
    const auto price = [&](int i) {
        return w.itemFiles().ReadItemFile(ids[i], 0, w.document(), true).item.Prc[0];
    };
    // Ten per cent off 10.00 gives 9.00 for A and C, while B keeps 10.00 both in its file and as
    // shown.
    EXPECT_EQ(price(0), "9.00");
    EXPECT_EQ(price(1), "10.00");
    EXPECT_EQ(price(2), "9.00");
    EXPECT_EQ(w.currentItem(), 1);
    EXPECT_EQ(w.shownItem().Prc[0], "10.00");
    // applyToNew was set, so the dialog's settings become the document's defaults; that, like the
    // changed prices, leaves it unsaved.
    EXPECT_EQ(w.document().DefPriceAdjustType, "1");
    EXPECT_EQ(w.document().DefPriceAdjustPercent, "10");
    EXPECT_EQ(w.document().DefPriceAdjustCols, "123456");
    EXPECT_FALSE(w.docSaved());
}

TEST_F(PublisherItemsTest, AQuantityAdjustmentForAllReachesEveryItemAndTheShownOne)
{
    TfrmPres &w = startWithItems({ u"A"_s, u"B"_s });
    for (int i = 0; i < 2; ++i) {
        w.nav()->setCurrentItem(w.itemNode(i));
        // The second quantity, 250, is the one to watch: it must come out as 300 in both items.
        w.shownItem().Qty = { "100", "250", "500", "", "", "" };
    }
    w.runQtyAdjustDialog = [](QByteArray &info, bool &applyToNew, bool &applyToAll, bool itemMode) {
        EXPECT_TRUE(itemMode);
        info = "1\t300\t0\t0\t";
        applyToNew = false;
        applyToAll = true;
        return true;
    };

    w.EditQtyAdjustment(true);

    const QList<int> ids = w.itemFiles().itemIds();
    // B is still shown and no node has been chosen since, so its file must have been written by
    // the adjustment itself. The shown record needs the change too, or the old 250 would go back
    // to the file when B is left.
    for (const int id : ids)
        EXPECT_EQ(w.itemFiles().ReadItemFile(id, 0, w.document(), true).item.Qty[1], "300");
    EXPECT_EQ(w.shownItem().Qty[1], "300");
    // applyToNew was false, so the document's default stays empty although the adjustment went to
    // all items.
    EXPECT_TRUE(w.document().DefQtyAdjustInfo.isEmpty());
}

} // namespace

// One run of order changes, each from where the last left off: after every change the tree's
// nodes (names and images), the shown item and the item files in the folder tell the same
// order, and the files are exactly the items'.
TEST_F(PublisherItemsTest, EveryOrderChangeLeavesTheTreeTheShownItemAndTheFilesInOneOrder)
{
    TfrmPres &w = start();
    // A new item as the user makes one: the name typed, the box cleared for a left-out one.
    const auto add = [&w](const QString &name, const QByteArray &price, bool included) {
        w.AddItemClick();
        auto *nameField = w.itemPage()->findChild<QLineEdit *>(u"ItemNameFld"_s);
        // Clears the "New Item" text first, or the typed name would be added to it. Typing into
        // the field sends the name through the page's own signals, unlike startWithItems, which
        // sets the record directly.
        nameField->clear();
        QTest::keyClicks(nameField, name);
        w.shownItem().Prc[0] = price;
        // A new item starts included, so a single click clears the box.
        if (!included)
            w.itemPage()->findChild<QCheckBox *>(u"IncludeInPres"_s)->click();
    };
    const auto select = [&w](int index) { w.nav()->setCurrentItem(w.itemNode(index)); };
    const auto remove = [this, &w](int index, bool yes) {
        w.nav()->setCurrentItem(w.itemNode(index));
        prompts.questionAnswers << yes;
        w.DeleteItemClick();
    };
    const QString saved = path(u"pres/Order.tpp"_s);
    struct Step
    {
        const char *what;
        std::function<void()> change;
        QStringList order;
        int shown; // -1: no item shown
    };
    // C is left out of the presentation; its image goes where it goes.
    const Step steps[] = {
        { "add five", [&] {
              add(u"A"_s, "5", true);
              add(u"B"_s, "1", true);
              add(u"C"_s, "4", false);
              add(u"D"_s, "2", true);
              add(u"E"_s, "3", true);
          },
          { u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s }, 4 },
        { "last up", [&] { w.MoveItemUpBtnClick(); },
          { u"A"_s, u"B"_s, u"C"_s, u"E"_s, u"D"_s }, 3 },
        { "first down", [&] { select(0); w.MoveItemDnBtnClick(); },
          { u"B"_s, u"A"_s, u"C"_s, u"E"_s, u"D"_s }, 1 },
        { "first up changes nothing", [&] { select(0); w.MoveItemUpBtnClick(); },
          { u"B"_s, u"A"_s, u"C"_s, u"E"_s, u"D"_s }, 0 },
        { "drop onto an earlier item", [&] { select(4); w.NavDragDrop(4, 1); },
          { u"B"_s, u"D"_s, u"A"_s, u"C"_s, u"E"_s }, 1 },
        { "drop onto the next item", [&] { select(2); w.NavDragDrop(2, 3); },
          { u"B"_s, u"D"_s, u"C"_s, u"A"_s, u"E"_s }, 3 },
        { "sort by price, highest first", [&] { w.SortItemsByPrice(true); },
          { u"A"_s, u"C"_s, u"E"_s, u"D"_s, u"B"_s }, 0 },
        { "sort by price from a page", [&] {
              // Sorting with a page selected and no item shown has to work as well, and must not
              // select an item: shown stays -1.
              w.nav()->setCurrentItem(w.itemsNode());
              w.SortItemsByPrice(false);
          },
          { u"B"_s, u"D"_s, u"E"_s, u"C"_s, u"A"_s }, -1 },
        { "delete declined", [&] { remove(2, false); },
          { u"B"_s, u"D"_s, u"E"_s, u"C"_s, u"A"_s }, 2 },
        { "delete the first", [&] { remove(0, true); },
          { u"D"_s, u"E"_s, u"C"_s, u"A"_s }, 0 },
        { "delete the last", [&] { remove(3, true); },
          { u"D"_s, u"E"_s, u"C"_s }, 2 },
        { "add after deleting", [&] { add(u"F"_s, "6", true); },
          { u"D"_s, u"E"_s, u"C"_s, u"F"_s }, 3 },
        { "delete the middle", [&] { remove(1, true); },
          { u"D"_s, u"C"_s, u"F"_s }, 1 },
        { "copy", [&] { select(0); w.CopyItemClick(); },
          { u"D"_s, u"C"_s, u"F"_s, u"D"_s }, 3 },
        { "save and reopen", [&] {
              // A failed ASSERT here leaves just this lambda; the loop still goes on to its own
              // checks for the step.
              ASSERT_EQ(w.WritePresentationFile(saved, false, false, false), 1);
              w.MenuCloseClick();
              ASSERT_EQ(w.OpenPresentation(saved), 1);
          },
          { u"D"_s, u"C"_s, u"F"_s, u"D"_s }, -1 },
        { "drop onto a later item after reopening", [&] { select(0); w.NavDragDrop(0, 2); },
          { u"C"_s, u"D"_s, u"F"_s, u"D"_s }, 1 },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const int shown = step.shown;
        // An ASSERT, since the checks below index the nodes and step.order side by side.
        ASSERT_EQ(nodeTexts(w), step.order);
        EXPECT_EQ(w.currentItem(), shown);
        if (shown >= 0) {
            EXPECT_EQ(w.nav()->currentItem(), w.itemNode(shown));
            EXPECT_EQ(w.pages()->currentWidget(), w.itemPage());
            EXPECT_EQ(w.shownItem().ItemNameFld, step.order[shown].toLatin1());
            EXPECT_EQ(w.itemPage()->findChild<QLineEdit *>(u"ItemNameFld"_s)->text(),
                      step.order[shown]);
        }
        // The shown item reaches its file when another node is chosen; then every file holds
        // the item its place in the order names, with the image its node shows.
        const QTreeWidgetItem *selected = w.nav()->currentItem();
        w.nav()->setCurrentItem(w.nav()->topLevelItem(TfrmPres::NotesNode));
        const QList<int> ids = w.itemFiles().itemIds();
        ASSERT_EQ(ids.size(), step.order.size());
        for (int i = 0; i < ids.size(); ++i) {
            const PresentationItem item
                = w.itemFiles().ReadItemFile(ids[i], 0, w.document(), true).item;
            EXPECT_EQ(item.ItemNameFld, step.order[i].toLatin1()) << i;
            EXPECT_EQ(TfrmPres::itemImage(w.itemNode(i)),
                      item.IncludeInPres ? TfrmPres::kIncludedImage : TfrmPres::kExcludedImage)
                << i;
            // C was the one item added with its box cleared, so the flag can be told from the name
            // alone, wherever C has moved to and after reopening too.
            EXPECT_EQ(item.IncludeInPres, step.order[i] != u"C"_s) << i;
        }
        // Counts the item files in the folder itself, which catches a deleted item's file left
        // behind; reading through the ids would not see it.
        const QStringList files = QDir(SessionTempDir).entryList({ u"presitem*.dat"_s },
                                                                 QDir::Files);
        EXPECT_EQ(files.size(), ids.size());
        // Puts the selection back for the next step. The node pointer still holds, as the checks
        // in between add and remove no nodes.
        w.nav()->setCurrentItem(const_cast<QTreeWidgetItem *>(selected));
    }
}
