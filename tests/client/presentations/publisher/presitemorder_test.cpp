// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The item order over a plain tree: every change leaves the nodes in the ids' order, each
// node still showing its own item.
#include "client/presentations/publisher/items/presitemorder.h"

#include "client/presentations/document/presentationitem.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Names are stored as Latin-1, so a test name has to stay within that range to come back unchanged
// through LookOf() or fileNames().
PresentationItem Named(const QString &name, bool included = true)
{
    PresentationItem item;
    item.ItemNameFld = name.toLatin1();
    item.IncludeInPres = included;
    return item;
}

// A node's look from the item file's bytes.
PresItemOrder::Look LookOf(const QByteArray &itemFile)
{
    const PresentationItem item = ReadItemBytes(itemFile, 0).item;
    return { QString::fromLatin1(item.ItemNameFld), item.IncludeInPres };
}

// Runs a PresItemOrder on a real temporary folder and a real tree widget, so a test can compare
// the nodes with the files on disk. The order is declared after the prompts and the tree and is
// therefore destroyed before them.
class PresItemOrderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The order asks this function for the free disk space. It reads freeBytes at the time of
        // the call, so a test can fill up the disk between two operations by setting it to 0.
        order = std::make_unique<PresItemOrder>(m_folder.path(),
                                                [this](const QString &) { return freeBytes; });
        items = new QTreeWidgetItem(&tree, QStringList { u"Items"_s });
        order->showIn(items, QIcon(), QIcon());
    }

    // The names the item files hold, in the order's ids.
    QStringList fileNames() const
    {
        QStringList names;
        PresentationDocument document;
        // The names come from the files and not from the nodes, so a change that reached only one
        // of the two makes fileNames() and nodeTexts() differ.
        for (const int id : order->files().itemIds())
            names << QString::fromLatin1(
                order->files().ReadItemFile(id, 0, document, true).item.ItemNameFld);
        return names;
    }
    QStringList nodeTexts() const
    {
        QStringList texts;
        for (int i = 0; i < items->childCount(); ++i)
            texts << items->child(i)->text(0);
        return texts;
    }
    // The files in the folder: one per item, none left over.
    int filesOnDisk() const
    {
        return int(QDir(m_folder.path()).entryList({ u"presitem*.dat"_s }, QDir::Files).size());
    }

    FakePrompts prompts;
    // One tebibyte, ample for the test items. The cast comes before the shift because shifting a
    // 32-bit int by 40 is undefined.
    qint64 freeBytes = qint64(1) << 40;
    QTreeWidget tree;
    // Owned by the tree, which deletes it together with the item nodes below it.
    QTreeWidgetItem *items = nullptr;
    std::unique_ptr<PresItemOrder> order;

private:
    QTemporaryDir m_folder;
};

TEST_F(PresItemOrderTest, EveryChangeLeavesTheNodesInTheFilesOrder)
{
    // The steps share one order, and each starts from the state the one before it left, so
    // inserting or reordering a step changes what the later ones must expect.
    struct Step
    {
        const char *what;
        std::function<bool(PresItemOrder &)> change;
        QStringList expected;
    };
    const Step steps[] = {
        { "append",
          [](PresItemOrder &o) {
              for (const QString &name : { u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s }) {
                  // A negative result means that the item was not added.
                  if (o.append(Named(name), { name, true }) < 0)
                      return false;
              }
              return true;
          },
          { u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s } },
        { "first to last",
          [](PresItemOrder &o) { return o.move(0, 4); },
          { u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"A"_s } },
        { "last to first",
          [](PresItemOrder &o) { return o.move(4, 0); },
          { u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s } },
        { "neighbours",
          [](PresItemOrder &o) { return o.move(2, 3); },
          { u"A"_s, u"B"_s, u"D"_s, u"C"_s, u"E"_s } },
        { "arrange",
          [](PresItemOrder &o) {
              // The list names each current index exactly once. Here it reverses A B D C E, the
              // state after the neighbours step, into E C D B A.
              return o.arrange({ 4, 3, 2, 1, 0 });
          },
          { u"E"_s, u"C"_s, u"D"_s, u"B"_s, u"A"_s } },
        { "remove the middle",
          [](PresItemOrder &o) { return o.remove(2); },
          { u"E"_s, u"C"_s, u"B"_s, u"A"_s } },
        { "remove the first",
          [](PresItemOrder &o) { return o.remove(0); },
          { u"C"_s, u"B"_s, u"A"_s } },
        { "remove the last", [](PresItemOrder &o) { return o.remove(2); }, { u"C"_s, u"B"_s } },
        { "append after removals",
          [](PresItemOrder &o) {
              // C and B are left, so F goes to position 2, and that is the number append() has to
              // return.
              return o.append(Named(u"F"_s), { u"F"_s, true }) == 2;
          },
          { u"C"_s, u"B"_s, u"F"_s } },
        { "replace",
          [](PresItemOrder &o) {
              const QList<QByteArray> files = { WriteItemBytes(Named(u"X"_s)),
                                                WriteItemBytes(Named(u"Y"_s)) };
              return o.replace(files, LookOf) == PresentationItemFiles::ReplaceOutcome::Replaced;
          },
          { u"X"_s, u"Y"_s } },
        { "clear",
          [](PresItemOrder &o) {
              o.clear();
              return o.count() == 0;
          },
          {} },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // Stops at the first failed change, since the later steps would otherwise report failures
        // that only follow from it.
        ASSERT_TRUE(step.change(*order));
        EXPECT_EQ(nodeTexts(), step.expected);
        EXPECT_EQ(fileNames(), step.expected);
        // Catches a removed or replaced item whose file stayed behind, which the names read
        // through the ids would not show.
        EXPECT_EQ(filesOnDisk(), step.expected.size());
        // The loop below uses one index for both the order and the tree, so the counts have to
        // agree first.
        ASSERT_EQ(order->count(), items->childCount());
        for (int i = 0; i < order->count(); ++i) {
            EXPECT_EQ(order->node(i), items->child(i)) << i;
            // Goes from index to id and back, which fails if a move or removal leaves the two out
            // of step.
            EXPECT_EQ(order->indexOf(order->id(i)), i);
        }
    }
}

// A moved item keeps its node, so the selection and the item's look go with it.
TEST_F(PresItemOrderTest, AMovedItemKeepsItsNodeAndLook)
{
    for (const QString &name : { u"A"_s, u"B"_s, u"C"_s })
        ASSERT_GE(order->append(Named(name), { name, true }), 0);
    order->setIncluded(0, false);
    // An empty name is shown as a placeholder text, checked below after the move.
    order->setName(0, QString());
    QTreeWidgetItem *first = order->node(0);
    tree.setCurrentItem(first);

    // A goes from the front to the end, giving B C A: index 2 must be the very node that was at 0,
    // and index 0 is now B, which is still included.
    ASSERT_TRUE(order->move(0, 2));

    EXPECT_EQ(order->node(2), first);
    EXPECT_EQ(tree.currentItem(), first);
    EXPECT_EQ(first->text(0), u"(no name)"_s);
    EXPECT_EQ(PresItemOrder::image(first), PresItemOrder::kExcludedImage);
    EXPECT_EQ(PresItemOrder::image(order->node(0)), PresItemOrder::kIncludedImage);
}

// A document whose items find no room on the disk leaves the items and their nodes as they
// were; one that is opened takes every node afresh, though its items' ids are the ones the
// old items had.
TEST_F(PresItemOrderTest, ReplacedItemsGetNodesOfTheirOwn)
{
    for (const QString &name : { u"A"_s, u"B"_s })
        ASSERT_GE(order->append(Named(name), { name, true }), 0);
    // X is excluded while A, whose place it takes, is included, so the image of the first node
    // tells whether the look was read afresh from the new file.
    const QList<QByteArray> opened = { WriteItemBytes(Named(u"X"_s, false)),
                                       WriteItemBytes(Named(u"Y"_s)) };
    const PresItemOrder::FileLook readLook = LookOf;

    // With no free space the replacement must be refused before any item is touched, and the user
    // is told exactly once.
    freeBytes = 0;
    QTreeWidgetItem *const firstNode = order->node(0);
    EXPECT_EQ(order->replace(opened, readLook), PresentationItemFiles::ReplaceOutcome::Refused);
    EXPECT_EQ(order->node(0), firstNode);
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(nodeTexts(), (QStringList { u"A"_s, u"B"_s }));
    EXPECT_EQ(fileNames(), (QStringList { u"A"_s, u"B"_s }));

    freeBytes = qint64(1) << 40;
    const QList<int> idsBefore = order->files().itemIds();
    EXPECT_EQ(order->replace(opened, readLook), PresentationItemFiles::ReplaceOutcome::Replaced);
    // Equal ids before and after mean that an id alone cannot tell X from the A it replaced; the
    // name and image checks do that.
    EXPECT_EQ(order->files().itemIds(), idsBefore);
    EXPECT_EQ(nodeTexts(), (QStringList { u"X"_s, u"Y"_s }));
    EXPECT_EQ(PresItemOrder::image(order->node(0)), PresItemOrder::kExcludedImage);
    EXPECT_EQ(fileNames(), (QStringList { u"X"_s, u"Y"_s }));
    EXPECT_EQ(filesOnDisk(), 2);
}

// A token follows its item through moves and other items' removals, and names nothing once
// the item is deleted or the items are cleared or replaced, though the ids start at 0 again
// and an item of the new numbering has its id.
TEST_F(PresItemOrderTest, ATokenNamesItsOwnItemOrNone)
{
    // Three items, as many as the cases start with, so that after a replacement the id B had
    // belongs to Y.
    const QList<QByteArray> opened = { WriteItemBytes(Named(u"X"_s)), WriteItemBytes(Named(u"Y"_s)),
                                       WriteItemBytes(Named(u"Z"_s)) };
    struct Case
    {
        const char *what;
        // The second argument is the fixture's freeBytes, by reference, so that a case can take
        // the disk space away before it acts.
        std::function<void(PresItemOrder &, qint64 &)> change;
        // The index of B after the change; -1: the token names no item.
        int index;
        // B's id is another item's now.
        bool idTaken = false;
    };
    // Each case starts from A B C with the token on B at index 1. Moving index 2 to 0 gives C A B,
    // so B is found at 2; removing index 0 gives B C, so it is found at 0.
    const Case cases[] = {
        { "nothing", [](PresItemOrder &, qint64 &) {}, 1 },
        { "moved", [](PresItemOrder &o, qint64 &) { o.move(1, 2); }, 2 },
        { "another moved before it", [](PresItemOrder &o, qint64 &) { o.move(2, 0); }, 2 },
        { "another removed", [](PresItemOrder &o, qint64 &) { o.remove(0); }, 0 },
        { "itself removed", [](PresItemOrder &o, qint64 &) { o.remove(1); }, -1 },
        { "cleared and refilled",
          [](PresItemOrder &o, qint64 &) {
              o.clear();
              // Two new items are enough for the old id of B to be in use again, this time by Q.
              for (const QString &name : { u"P"_s, u"Q"_s })
                  o.append(Named(name), { name, true });
          },
          -1, true },
        { "replaced", [&](PresItemOrder &o, qint64 &) { o.replace(opened, {}); }, -1, true },
#ifdef Q_OS_UNIX
        // The third item's file is cut short: two of the document's items are there.
        { "replaced part-way",
          [&](PresItemOrder &o, qint64 &) {
              PresentationItem big = Named(u"Big"_s);
              // The picture alone is 65536 bytes, sixteen times the limit of 4096 set below, while
              // the two small items before it fit.
              big.ItemPicData = QByteArray(64 * 1024, 'p');
              // The limit lasts as long as this object, so it ends with the lambda and the files
              // of the next case are written without it.
              FileSizeLimit limit(4096);
              EXPECT_EQ(o.replace({ opened[0], opened[1], WriteItemBytes(big) }, {}),
                        PresentationItemFiles::ReplaceOutcome::FailedPartWay);
          },
          -1, true },
#endif
        { "replace refused",
          [&](PresItemOrder &o, qint64 &free) {
              free = 0;
              o.replace(opened, {});
          },
          1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one order, so the items and the free space are put back first; the
        // refused case would otherwise leave the disk full for whatever follows it.
        order->clear();
        freeBytes = qint64(1) << 40;
        for (const QString &name : { u"A"_s, u"B"_s, u"C"_s })
            ASSERT_GE(order->append(Named(name), { name, true }), 0);
        // Taken before the change: the token must go on naming B itself and not whichever item
        // later stands at index 1.
        const PresItemOrder::ItemToken b = order->token(order->id(1));
        c.change(*order, freeBytes);
        EXPECT_EQ(order->indexOf(b), c.index);
        // value() returns the fallback for an index outside the list, so a token that names
        // nothing, with index -1, reads as "none".
        EXPECT_EQ(fileNames().value(c.index, u"none"_s), c.index >= 0 ? u"B"_s : u"none"_s);
        // Looks up the bare id in place of the token. When B is removed by itself its id finds
        // nothing, but after a refill or replacement it finds another item, the very mix-up the
        // token has to avoid.
        EXPECT_EQ(order->indexOf(b.id) >= 0 && c.index < 0, c.idTaken);
    }
}

TEST_F(PresItemOrderTest, RefusesIndexesAndOrdersThatAreNoItems)
{
    for (const QString &name : { u"A"_s, u"B"_s, u"C"_s })
        ASSERT_GE(order->append(Named(name), { name, true }), 0);
    const QStringList before { u"A"_s, u"B"_s, u"C"_s };
    // With three items the valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(order->move(0, 3));
    EXPECT_FALSE(order->move(-1, 0));
    EXPECT_FALSE(order->remove(3));
    // The right length is not enough: with index 0 given twice, C would have no place in the
    // result.
    EXPECT_FALSE(order->arrange({ 0, 0, 1 })) << "an index twice";
    EXPECT_FALSE(order->arrange({ 0, 1 })) << "too few";
    EXPECT_FALSE(order->arrange({ 1, 2, 3 })) << "no item's index";
    EXPECT_EQ(order->node(3), nullptr);
    EXPECT_EQ(order->id(-1), -1);
    // A refused call must change nothing, neither the nodes nor the files.
    EXPECT_EQ(nodeTexts(), before);
    EXPECT_EQ(fileNames(), before);
}

} // namespace
