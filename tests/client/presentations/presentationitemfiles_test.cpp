// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/presentationitemfiles.h"

#include "tests/client/presentations/document/olditemwriter.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/openfilelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Checks the store that keeps each item of an open presentation in a numbered file of its own in
// one folder. Items go in singly or as a whole replaced set, are read back by id and rewritten
// when edited, and both the ids and the files on disk are compared after each step. Many tests
// force a failure, through a full disk, a size limit or an unusable folder, and check that old
// data survives where it should, that no stray file stays and that the user is told once. This
// text is shared by the failures that leave an item unsaved.
const QString kCouldNotSaveText = QStringLiteral(
    "The presentation item temporary file could not be saved.  Please make sure that you "
    "have plenty of free disk space and that you have proper permissions on drive.");

// The picture contains the name, so two items differ in both fields and a picture that strays from
// one item to another shows up.
PresentationItem namedItem(const QByteArray &name)
{
    PresentationItem item;
    item.ItemNameFld = name;
    item.IncludeInPres = true;
    item.ItemPicData = "picture of " + name;
    return item;
}

// The marker for a missing file keeps it apart from an empty one, which is a valid item file here.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed assertion ends this helper but not the test that called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The store is not handed the prompts, yet its boxes are expected in prompts.shown. The document
// supplies the defaults for an item that has no file.
class PresentationItemFilesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    FakePrompts prompts;
    PresentationDocument document;
};

TEST_F(PresentationItemFilesTest, ItemsAreAddedReadWrittenRemovedAndCleared)
{
    PresentationItemFiles files(dir.path());
    // The name is made from the id alone, so it can be asked for before such an item exists.
    EXPECT_EQ(files.ItemFileName(7), dir.path() + "/presitem7.dat");

    // Adding returns the new item's id, starting from 0, and -1 when nothing was added.
    EXPECT_EQ(files.addItem(namedItem("Mug")), 0);
    // Ready-made bytes go through the same numbering as an item object and land in the file
    // unchanged.
    EXPECT_EQ(files.addItemBytes(WriteItemBytes(namedItem("Pen"))), 1);
    EXPECT_EQ(files.addItem(namedItem("Cap")), 2);
    EXPECT_EQ(files.itemIds(), QList<int>({ 0, 1, 2 }));
    EXPECT_EQ(files.NextItemId(), 3);
    EXPECT_EQ(fileBytes(dir.path() + "/presitem1.dat"), WriteItemBytes(namedItem("Pen")));

    PresentationItem pen = files.ReadItemFile(1, kCurrentItemLayout, document, true).item;
    EXPECT_EQ(pen, namedItem("Pen"));
    pen.Notes = "rush order";
    EXPECT_TRUE(files.WriteItemFile(1, pen));
    EXPECT_EQ(files.ReadItemFile(1, kCurrentItemLayout, document, true).item, pen);

    EXPECT_TRUE(files.removeItem(0));
    // The id is no longer listed, so a second removal reports false and does not count as done.
    EXPECT_FALSE(files.removeItem(0));
    EXPECT_FALSE(QFileInfo::exists(files.ItemFileName(0)));
    EXPECT_EQ(files.itemIds(), QList<int>({ 1, 2 }));
    // Ids are not reused while the document is open.
    EXPECT_EQ(files.addItem(namedItem("Bag")), 3);
    // The bytes come in the order of the ids and are those last written, so the edited pen appears
    // with its note.
    EXPECT_EQ(files.allItemBytes(),
              QList<QByteArray>({ WriteItemBytes(pen), WriteItemBytes(namedItem("Cap")),
                                  WriteItemBytes(namedItem("Bag")) }));

    files.ClearItems();
    EXPECT_TRUE(files.itemIds().isEmpty());
    // Only clearing starts the numbering again. Removing single items does not, or an id still
    // held elsewhere could come to mean another item.
    EXPECT_EQ(files.NextItemId(), 0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(files.addItem(namedItem("Tote")), 0);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

#ifdef Q_OS_UNIX
// Showing another item writes the shown one back: unchanged, its file stays the very same file
// (no replace, no flush to disk); changed in any byte, even of the same length, it is replaced.
TEST_F(PresentationItemFilesTest, AnUnchangedItemLeavesItsFileAlone)
{
    PresentationItemFiles files(dir.path());
    ASSERT_EQ(files.addItem(namedItem("Mug")), 0);
    const QByteArray path = QFile::encodeName(files.ItemFileName(0));
    // The inode number identifies the file itself and not its name or content. It is 0 when the
    // file is missing, which the assertion below rules out at the start.
    const auto inode = [&] {
        struct stat info {};
        return ::stat(path.constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t first = inode();
    ASSERT_NE(first, ino_t(0));

    EXPECT_TRUE(files.WriteItemFile(0, namedItem("Mug")));
    EXPECT_EQ(inode(), first);

    PresentationItem same = namedItem("Mug");
    same.ItemPicData = "picture of Mud"; // same length, one byte apart
    EXPECT_TRUE(files.WriteItemFile(0, same));
    // The replacement is written while the old file still exists, so it must have another inode.
    // Comparing sizes alone would have missed this change, as both pictures have 14 bytes.
    EXPECT_NE(inode(), first);
    EXPECT_EQ(fileBytes(files.ItemFileName(0)), WriteItemBytes(same));
    EXPECT_TRUE(prompts.shown.isEmpty());
}
#endif

TEST_F(PresentationItemFilesTest, AnItemWithoutAFileIsANewItemAndAnEmptyFileIsAnEmptyItem)
{
    PresentationItemFiles files(dir.path());
    // These values differ from those of a plain item, so the test can see whether the document's
    // defaults were applied.
    document.DefPriceAdjustType = "1";
    document.DefPriceAdjustCols = "S";
    document.DefQtyAdjustInfo = "qty";
    for (int id : { -1, 5 }) {
        // Both an id that was never valid and one that merely has no file give a new item, without
        // an error.
        const ItemReadResult read = files.ReadItemFile(id, kCurrentItemLayout, document, false);
        EXPECT_EQ(read.item, NewPresentationItem(document, false)) << id;
        EXPECT_TRUE(read.item.IncludeInPres);
        EXPECT_EQ(read.item.PriceAdjustType, "1");
    }

    // Id 5 now has a file, though an empty one. The document's defaults no longer apply, and the
    // result is a plain item with nothing filled in.
    writeFile(files.ItemFileName(5), {});
    EXPECT_EQ(files.ReadItemFile(5, kCurrentItemLayout, document, true).item, PresentationItem {});
}

TEST_F(PresentationItemFilesTest, AnItemReadAfterOneWithAPictureNeverTakesItsPicture)
{
    PresentationItemFiles files(dir.path());
    const int withPicture = files.addItem(namedItem("Mug"));
    // "picture of Pen" is 14 bytes with a length of 4 before it. Cutting 3 bytes leaves 11 of the
    // 14, while cutting 20 goes two bytes past the start of the length.
    const QByteArray pen = WriteItemBytes(namedItem("Pen"));
    // Cut inside the picture: the picture's length is there but its bytes are not.
    const int cut = files.addItemBytes(pen.first(pen.size() - 3));
    // Cut before the picture's length.
    const int shorter = files.addItemBytes(pen.first(pen.size() - 20));

    // The whole item is read first so that a picture left over from it would be noticed in the two
    // reads below.
    EXPECT_FALSE(files.ReadItemFile(withPicture, 0, document, true).item.ItemPicData.isEmpty());
    for (int id : { cut, shorter }) {
        const PresentationItem item = files.ReadItemFile(id, 0, document, true).item;
        // What comes before the cut is kept, so a damaged item loses its picture but not its name.
        EXPECT_EQ(item.ItemNameFld, "Pen") << id;
        EXPECT_TRUE(item.ItemPicData.isEmpty()) << id;
    }
}

TEST_F(PresentationItemFilesTest, AnItemIsReadInTheLayoutItsDocumentNames)
{
    PresentationItemFiles files(dir.path());
    OldItemExtras extras;
    extras.catPrcRow = true;
    const PresentationItem filled = FilledTestItem();
    // The layout number is not taken from the item's file, so writing and reading must both name
    // 1010.
    const int id = files.addItemBytes(WriteOldItemBytes(1010, filled, extras));
    const ItemReadResult read = files.ReadItemFile(id, 1010, document, false);
    EXPECT_TRUE(read.wantsCatPrcRow);
    EXPECT_EQ(read.item.AdditionalColorCnt, "1");
    // The picture can only match if the reader stayed in step through the older fields before it.
    EXPECT_EQ(read.item.ItemPicData, filled.ItemPicData);
}

TEST_F(PresentationItemFilesTest, OpeningItemsFirstMakesSureTheDiskHasRoomForThem)
{
    // This is one tebibyte, ample for the test. The variable is captured by reference below, so
    // the test can change the free space after the store has been built.
    qint64 bytesFree = qint64(1) << 40;
    const QString folder = dir.path();
    PresentationItemFiles files(folder, [&bytesFree, folder](const QString &asked) {
        EXPECT_EQ(asked, folder);
        return bytesFree;
    });
    ASSERT_EQ(files.addItem(namedItem("Mug")), 0);
    const QByteArray mug = fileBytes(files.ItemFileName(0));
    const QList<QByteArray> opened { WriteItemBytes(namedItem("Pen")),
                                     WriteItemBytes(namedItem("Cap")) };

    // A few megabytes free, or a disk that cannot tell: the present item stays as it was.
    for (qint64 tooLittle : { qint64(4) << 20, qint64(-1) }) {
        // Four megabytes would hold these two small items many times over, so the store must want
        // a reserve on top of their size. A negative answer means that the space is not known and
        // is refused as well.
        bytesFree = tooLittle;
        prompts.shown.clear();
        EXPECT_EQ(files.replaceItems(opened), PresentationItemFiles::ReplaceOutcome::Refused)
            << tooLittle;
        ASSERT_EQ(prompts.shown.size(), 1) << tooLittle;
        EXPECT_EQ(prompts.shown[0].kind, "warning");
        EXPECT_EQ(prompts.shown[0].caption, "Could not save item");
        EXPECT_EQ(prompts.shown[0].text, kCouldNotSaveText);
        EXPECT_EQ(files.itemIds(), QList<int>({ 0 }));
        // The check comes before the old items are cleared, so a refusal costs nothing.
        EXPECT_EQ(fileBytes(files.ItemFileName(0)), mug);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "presitem0.dat" });
    }

    bytesFree = qint64(1) << 40;
    prompts.shown.clear();
    EXPECT_EQ(files.replaceItems(opened), PresentationItemFiles::ReplaceOutcome::Replaced);
    EXPECT_TRUE(prompts.shown.isEmpty());
    // The new set is numbered from 0 again, as after clearing.
    EXPECT_EQ(files.itemIds(), QList<int>({ 0, 1 }));
    EXPECT_EQ(files.allItemBytes(), opened);
    // A document without items needs no room.
    bytesFree = 0;
    EXPECT_EQ(files.replaceItems({}), PresentationItemFiles::ReplaceOutcome::Replaced);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

#ifdef Q_OS_UNIX
// What a replace says is what became of the items; the ids cannot tell, as a replace that
// failed part-way may leave the very ids the items had before.
TEST_F(PresentationItemFilesTest, AReplaceSaysWhatBecameOfTheItems)
{
    using Outcome = PresentationItemFiles::ReplaceOutcome;
    const QByteArray pen = WriteItemBytes(namedItem("Pen"));
    PresentationItem big = namedItem("Cap");
    big.ItemPicData = QByteArray(64 * 1024, 'c');
    const QByteArray cap = WriteItemBytes(big);
    // The pen must fit under the limit of 4,096 bytes and the 64 KB cap must not, so that the
    // failing case stops after exactly one item.
    ASSERT_LT(pen.size(), 4096);
    // Each case gives the conditions of the store, the set to open and what must be left. After
    // Refused the old mug is still there, whereas after FailedPartWay it is gone and only the new
    // items written before the failure remain.
    struct Case
    {
        const char *what;
        qint64 bytesFree;
        int maxItems;
        // Writes past this many bytes of a file fail; 0: none do.
        rlim_t fileSizeLimit;
        QList<QByteArray> opened;
        Outcome outcome;
        QList<QByteArray> left;
        int warnings;
    };
    const QByteArray mug = WriteItemBytes(namedItem("Mug"));
    const Case cases[] = {
        { "no room", 0, 10, 0, { pen, cap }, Outcome::Refused, { mug }, 1 },
        { "all written", qint64(1) << 40, 10, 0, { pen, cap }, Outcome::Replaced, { pen, cap }, 0 },
        { "no items", 0, 10, 0, {}, Outcome::Replaced, {}, 0 },
        { "a write fails part-way",
          qint64(1) << 40,
          10,
          4096,
          { pen, cap },
          Outcome::FailedPartWay,
          { pen },
          1 },
        { "more than the most",
          qint64(1) << 40,
          1,
          0,
          { pen, cap },
          Outcome::FailedPartWay,
          { pen },
          1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps the files of one from being counted in the next.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        PresentationItemFiles files(
            folder.path(), [&c](const QString &) { return c.bytesFree; }, c.maxItems);
        ASSERT_EQ(files.addItem(namedItem("Mug")), 0);
        prompts.shown.clear();
        Outcome outcome = Outcome::Refused;
        // The limit is set only after the mug was added, and only around the replace, so it cannot
        // disturb the preparation or the checks.
        if (c.fileSizeLimit > 0) {
            FileSizeLimit limit(c.fileSizeLimit);
            outcome = files.replaceItems(c.opened);
        } else {
            outcome = files.replaceItems(c.opened);
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(files.allItemBytes(), c.left);
        EXPECT_EQ(files.itemCount(), int(c.left.size()));
        // One file for each item that is left shows that neither an old item nor a half-written
        // one stays on disk.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), c.left.size());
        EXPECT_EQ(prompts.shown.size(), c.warnings);
    }
}

// An item's file that cannot be deleted: the item goes all the same and the file is named,
// so the caller can say so; a file already gone is no failure.
TEST_F(PresentationItemFilesTest, ARemovalNamesAFileItCouldNotDelete)
{
    PresentationItemFiles files(dir.path());
    for (const QByteArray name : { "Mug", "Pen", "Cap" })
        ASSERT_GE(files.addItem(namedItem(name)), 0);
    // A folder with something in it under the file's name cannot be deleted as a file.
    ASSERT_TRUE(QFile::remove(files.ItemFileName(1)));
    ASSERT_TRUE(QDir().mkpath(files.ItemFileName(1) + "/inside"));
    ASSERT_TRUE(QFile::remove(files.ItemFileName(2)));

    // The marker shows that a removal without trouble does not write to the output at all, so a
    // caller must start with an empty string to use it as a test.
    QString undeleted = "untouched";
    EXPECT_TRUE(files.removeItem(0, &undeleted));
    EXPECT_EQ(undeleted, "untouched");
    EXPECT_TRUE(files.removeItem(2, &undeleted));
    EXPECT_EQ(undeleted, "untouched");
    // The removal still succeeds, since the item leaves the list even when its file stays behind.
    EXPECT_TRUE(files.removeItem(1, &undeleted));
    EXPECT_EQ(undeleted, files.ItemFileName(1));
    EXPECT_TRUE(files.itemIds().isEmpty());
    EXPECT_FALSE(files.removeItem(1, &undeleted));
    EXPECT_TRUE(prompts.shown.isEmpty());
}
#endif

TEST_F(PresentationItemFilesTest, ADocumentHoldsNoMoreThanTheMostItems)
{
    // Three at the most, where a document takes thousands, so the test writes few files.
    PresentationItemFiles files(dir.path(), [](const QString &) { return qint64(1) << 40; }, 3);
    // The five items are empty byte arrays, each of which counts as an item, so the fourth is the
    // first to be refused.
    EXPECT_EQ(files.replaceItems(QList<QByteArray>(5)),
              PresentationItemFiles::ReplaceOutcome::FailedPartWay);
    EXPECT_EQ(files.itemIds(), QList<int>({ 0, 1, 2 }));
    ASSERT_EQ(prompts.shown.size(), 1) << "told once, not for every item refused";
    EXPECT_EQ(prompts.shown[0].caption, "Could not save item");
    EXPECT_EQ(prompts.shown[0].text, kCouldNotSaveText);

    // A single add is told each time, unlike the rest of a refused set.
    EXPECT_EQ(files.addItem(namedItem("Mug")), -1);
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    // A removed item makes room again.
    EXPECT_TRUE(files.removeItem(1));
    // The id is 3 because the refused add used none up, and the gap at 1 is not filled.
    EXPECT_EQ(files.addItem(namedItem("Mug")), 3);
}

TEST_F(PresentationItemFilesTest, AFileThatCannotBeCreatedIsReported)
{
    // The folder is a plain file, so nothing can be made in it.
    const QString notAFolder = dir.filePath("plain");
    writeFile(notAFolder, "x");
    PresentationItemFiles files(notAFolder);

    EXPECT_EQ(files.addItem(namedItem("Mug")), -1);
    EXPECT_TRUE(files.itemIds().isEmpty());
    // An add that fails must not use up an id, so the next one would still be 0.
    EXPECT_EQ(files.NextItemId(), 0);
    EXPECT_FALSE(files.WriteItemFile(0, namedItem("Mug")));
    // Adding and rewriting each raise their own box, so the second one belongs to WriteItemFile.
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[1].kind, "warning");
    EXPECT_EQ(prompts.shown[1].caption, "Error Saving File");
    EXPECT_EQ(prompts.shown[1].text,
              "Error creating the file " + QDir::toNativeSeparators(notAFolder + "/presitem0.dat")
                  + " for saving.");
}

TEST_F(PresentationItemFilesTest, WithoutAFolderNothingIsWrittenAnywhere)
{
    PresentationItemFiles files(QString {});
    EXPECT_FALSE(files.WriteItemFile(0, namedItem("Mug")));
    EXPECT_EQ(files.addItem(namedItem("Mug")), -1);
    // An empty folder name joined to the file name would give a path in the root of the disk, so
    // the store has to refuse before it builds one.
    EXPECT_FALSE(QFileInfo::exists("/presitem0.dat"));
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(files.ReadItemFile(0, 0, document, true).item, NewPresentationItem(document, true));
}

#ifdef Q_OS_UNIX
TEST_F(PresentationItemFilesTest, AFolderThatTakesNoNewFileKeepsTheOldFile)
{
    PresentationItemFiles files(dir.path());
    ASSERT_EQ(files.addItem(namedItem("Mug")), 0);
    const QByteArray before = fileBytes(files.ItemFileName(0));
    // It starts as true so that the check below fails unless the call really returned false.
    bool written = true;
    {
        OpenFileLimit limit;
        written = files.WriteItemFile(0, namedItem("Pen"));
    }
    EXPECT_FALSE(written);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, "Error Saving File");
    // Reading the file needs a free file handle as well, so it has to wait until the block with
    // the limit is over.
    EXPECT_EQ(fileBytes(files.ItemFileName(0)), before);
}
#endif

#ifdef Q_OS_UNIX
TEST_F(PresentationItemFilesTest, AWriteThatFailsHalfwayKeepsTheOldFile)
{
    PresentationItemFiles files(dir.path());
    ASSERT_EQ(files.addItem(namedItem("Mug")), 0);
    const QByteArray before = fileBytes(files.ItemFileName(0));

    PresentationItem big = namedItem("Pen");
    // The picture alone is sixteen times the limit of 4,096 bytes, so the write starts but cannot
    // finish.
    big.ItemPicData = QByteArray(64 * 1024, 'p');
    bool written = true;
    {
        FileSizeLimit limit(4096);
        written = files.WriteItemFile(0, big);
    }
    EXPECT_FALSE(written);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, "warning");
    EXPECT_EQ(prompts.shown[0].caption, "Could not save item");
    EXPECT_EQ(prompts.shown[0].text, kCouldNotSaveText);
    // The old item is still complete, so after the warning the user has lost only the latest
    // change.
    EXPECT_EQ(fileBytes(files.ItemFileName(0)), before);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "presitem0.dat" });

    // A new item is written straight: cut short, it is not added and leaves no file.
    int added = 0;
    {
        FileSizeLimit limit(4096);
        added = files.addItem(big);
    }
    EXPECT_EQ(added, -1);
    // The failed item is not listed either, so list and folder still agree.
    EXPECT_EQ(files.itemIds(), QList<int> { 0 });
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "presitem0.dat" });
}
#endif

TEST_F(PresentationItemFilesTest, PathsLongerThanTheOldLimitWork)
{
    QString folder = dir.path();
    // Each round adds 41 characters, a slash and a name of 40. From a folder of 30 characters it
    // takes seven rounds to reach 317, and no single name comes near the limits of file systems.
    while (folder.size() < 300)
        folder += "/" + QString(40, 'f');
    ASSERT_TRUE(QDir().mkpath(folder));
    PresentationItemFiles files(folder);
    const int id = files.addItem(namedItem("Mug"));
    ASSERT_EQ(id, 0);
    // This guards the test itself: should the path come out shorter, the checks around it would
    // prove nothing about long paths.
    EXPECT_GT(files.ItemFileName(id).size(), 259);
    EXPECT_EQ(files.ReadItemFile(id, 0, document, true).item, namedItem("Mug"));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

} // namespace
