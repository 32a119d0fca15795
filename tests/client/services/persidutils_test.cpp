// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/services/persidutils.h"

#include "client/base/settings.h"
#include "client/services/personalidrec.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/testdata.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The header as a viewer shows it: the maker's line, CR LF, the end-of-text mark, zeros.
const QByteArray kHeader = "TAVO Zidede Personal ID Database                         \r\n\x1A"
    + QByteArray(20, '\0');

// Packs the two texts into one 38-byte record exactly as given. It does not change their case, so
// a test can plant a lower-case ID that a save would have turned into capitals.
QByteArray rec(const QByteArray &supplierNo, const QByteArray &personalId)
{
    return PersonalIdRec{supplierNo, personalId}.toBytes();
}

// Gives each test its own temporary folder and points the global path setting at a file that does
// not exist yet. A test either lets the code under test create that file or plants its bytes with
// write(). Results are then compared with the raw bytes on disk, so a change of layout shows up as
// well as a wrong answer.
class PersonalIdFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only the folder is made here, not the file. A fatal failure in SetUp keeps the test body
        // from running.
        ASSERT_TRUE(QDir(dir.path()).mkpath(u"Data"_s));
        path = dir.filePath(u"Data/personal.dat"_s);
        Settings.PersonalIDPath = path;
    }

    QByteArray bytes() const { return ReadFileBytes(path); }
    // The assertion returns from this helper only. The calling test is marked as failed but
    // carries on.
    void write(const QByteArray &contents) const { ASSERT_TRUE(WriteFileBytes(path, contents)); }

    // Puts the file's modification time in the past, so a later write of the same bytes shows.
    void ageFile() const
    {
        QFile file(path);
        // ReadWrite leaves the contents alone, whereas WriteOnly by itself would truncate the
        // file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    bool writtenSinceAged() const { return QFileInfo(path).lastModified() != old; }

    // The personal IDs a list of codes shows, read as the lists read them.
    QStringList listedIds() const
    {
        QStringList ids;
        // A file that cannot be opened gives the same empty list as a file without IDs, so a test
        // that cares about the difference has to check the open itself.
        if (!OpenPersonalIdDb(true))
            return ids;
        SeekFirstPersonalIdRecord();
        QString id;
        // A record whose ID was cleared still reads successfully with an empty text. It is skipped
        // here and must not end the loop, or the IDs stored after it would go missing.
        while (ReadNextPersonalIdRecord(kReadPersonalId, &id))
            if (!id.isEmpty())
                ids << id;
        ClosePersonalIdDb();
        return ids;
    }

    // Members are constructed in this order and destroyed in reverse, so this guard outlives the
    // prompts and the temporary folder.
    ClientGlobalsGuard globals;
    FakePrompts prompts;
    QTemporaryDir dir;
    QString path;
    // A whole number of seconds, so the equality test in writtenSinceAged() also holds on file
    // systems that store no fractions.
    const QDateTime old = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
};

TEST_F(PersonalIdFileTest, FirstSaveWritesTheHeaderAndOneRecord)
{
    EXPECT_TRUE(SaveSupplierPersonalId(u"12345"_s, u" ab-7 "_s));

    // The text line, CR LF and the mark take 60 bytes, and the 20 zeros bring the header to 80.
    // The offsets in the other tests build on this size.
    ASSERT_EQ(kHeader.size(), 80);
    // The supplier field is 7 bytes, here five digits and two zeros, and the ID field is 31, here
    // four characters and 27 zeros. That makes 38 bytes, and 80 + 38 = 118. The explicit length 11
    // is needed because the literal contains zeros, which would otherwise end it after "12345".
    const QByteArray expected = kHeader + QByteArray("12345\0\0AB-7", 11) + QByteArray(27, '\0');
    ASSERT_EQ(expected.size(), 118);
    EXPECT_EQ(bytes(), expected);
    EXPECT_EQ(PersonalIdForSupplier(u"12345"_s), u"AB-7"_s);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(PersonalIdFileTest, ANewIdForTheSameSupplierOverwritesItsRecord)
{
    ASSERT_TRUE(SaveSupplierPersonalId(u"12345"_s, u"A1"_s));
    EXPECT_TRUE(SaveSupplierPersonalId(u"12345"_s, u"B2"_s));
    // Still one record: appending the second ID would have made the file 118 + 38 = 156 bytes.
    EXPECT_EQ(bytes().size(), 118);
    EXPECT_EQ(PersonalIdForSupplier(u"12345"_s), u"B2"_s);

    // A supplier without a record gets one at the end, and the record already there stays where it
    // is.
    EXPECT_TRUE(SaveSupplierPersonalId(u"777"_s, u"C3"_s));
    EXPECT_EQ(bytes(), kHeader + rec("12345", "B2") + rec("777", "C3"));
}

TEST_F(PersonalIdFileTest, LookupsIgnoreCaseAndAnswerInUpperCase)
{
    // Planted directly, because saving would have stored these IDs in capitals.
    write(kHeader + rec("12", "") + rec("34", "lower") + rec("56", "ab"));
    QString out;
    // The answer is the other field of the matching record: searching by ID yields the supplier
    // number, and searching by supplier number yields the ID.
    EXPECT_TRUE(FindPersonalIdRecord(kFindByPersonalId, u"LoWeR"_s, &out, true));
    EXPECT_EQ(out, u"34"_s);
    EXPECT_TRUE(FindPersonalIdRecord(kFindBySupplierNo, u"34"_s, &out, true));
    EXPECT_EQ(out, u"LOWER"_s);
    EXPECT_EQ(PersonalIdForSupplier(u"56"_s), u"AB"_s);
    // An empty field never matches, not even an empty key.
    EXPECT_FALSE(FindPersonalIdRecord(kFindByPersonalId, u""_s, &out, true));
    // Listing returns the ID in the case it was stored in, unlike the lookups above. Supplier 12
    // has an empty ID and does not appear.
    EXPECT_EQ(listedIds(), (QStringList{u"lower"_s, u"ab"_s}));
}

TEST_F(PersonalIdFileTest, TextsAreEightBitAndUpperCasedWithinTheCodePage)
{
    EXPECT_TRUE(SaveSupplierPersonalId(u"1"_s, u"café straße"_s));
    // Offset 87 is the start of the first record's ID field. The é becomes the single byte C9,
    // while ß stays DF because its capital form has no single byte in the code page. The literal
    // is split before the E, which would otherwise be read as another hex digit of the escape.
    EXPECT_EQ(bytes().mid(80 + 7, 12), QByteArray("CAF\xC9 STRA\xDF" "E\0", 12));
    EXPECT_EQ(PersonalIdForSupplier(u"1"_s), u"CAFÉ STRAßE"_s);
    QString out;
    EXPECT_TRUE(FindPersonalIdRecord(kFindByPersonalId, u"Café Straße"_s, &out, true));
    EXPECT_EQ(out, u"1"_s);
}

TEST_F(PersonalIdFileTest, WithoutAFileLookupsFindNothingQuietlyAndTheFirstWriteCreatesIt)
{
    EXPECT_EQ(PersonalIdForSupplier(u"12"_s), u""_s);
    // A missing file is a definite answer, "no ID", and so gives an empty text. The value nullopt
    // is kept for a file that cannot give an answer.
    EXPECT_EQ(LookUpPersonalId(u"12"_s), std::optional<QString>(u""_s));
    EXPECT_FALSE(OpenPersonalIdDb(true));
    EXPECT_TRUE(listedIds().isEmpty());
    // Neither the lookups nor the failed open may leave a file behind.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(prompts.shown.isEmpty());

    // The result is the size of a record on success and 0 on failure. This call also capitalises
    // the ID and puts the header in front of the first record.
    EXPECT_EQ(WritePersonalIdRecord(u"12"_s, u"x"_s), 38);
    EXPECT_EQ(bytes(), kHeader + rec("12", "X"));
}

TEST_F(PersonalIdFileTest, RefusingToMoveACollidingIdChangesNothingAndGivesBackTheStoredId)
{
    write(kHeader + rec("100", "X1") + rec("200", "OLD"));
    const QByteArray before = bytes();

    // The window shows what it is given back and saves it on leaving: the supplier keeps OLD
    // (emptying the box instead would clear it on leaving).
    QString shown = u"x1"_s;
    // One variable holds both the typed text and the text given back, as a window's edit box
    // would. No answer is queued for the question, and the move counts as refused.
    EXPECT_FALSE(SaveSupplierPersonalId(u"200"_s, shown, &shown));
    EXPECT_EQ(shown, u"OLD"_s);
    // This is the save on leaving the window. OLD equals the stored ID, so no further question
    // appears and the bytes stay the same.
    EXPECT_TRUE(SaveSupplierPersonalId(u"200"_s, shown));
    EXPECT_EQ(bytes(), before);

    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, u"question"_s);
    EXPECT_EQ(prompts.shown[0].caption, u"Personal ID Collision - Move ID?"_s);
    // The question quotes the ID as it was typed, in lower case, although the stored one is X1.
    EXPECT_EQ(prompts.shown[0].text,
              u"This Personal ID (x1) already exists in your database.  It is assigned to TAVO "
              "ID#100.  You can't have two suppliers with the same ID.  Do you want to move this "
              "personal ID from the other record to this one?"_s);
    // The default answer is No, so pressing Enter without reading leaves both records as they are.
    EXPECT_EQ(prompts.questionDefaults, QList<Prompts::Answer>{Prompts::Answer::No});

    QString kept;
    // A refused move has its own result, -1, which a caller can tell from the 38 of a stored ID.
    EXPECT_EQ(SetPersonalId(u"200"_s, u"X1"_s, &kept), -1);
    EXPECT_EQ(kept, u"OLD"_s);
    EXPECT_EQ(bytes(), before);
}

TEST_F(PersonalIdFileTest, MovingACollidingIdEmptiesTheOtherRecord)
{
    // A second record of the first holder (a hand-edited file) must not keep the ID either.
    write(kHeader + rec("100", "X1") + rec("200", "OLD") + rec("100", "x1"));
    prompts.questionAnswers << true;

    EXPECT_TRUE(SaveSupplierPersonalId(u"200"_s, u"x1"_s));
    // Records are emptied, not removed, so every record keeps its position. Both records of
    // supplier 100 lose the ID, including the one that held it in lower case.
    EXPECT_EQ(bytes(), kHeader + rec("100", "") + rec("200", "X1") + rec("100", ""));
    EXPECT_EQ(prompts.shown.size(), 1);

    // The ID's own supplier saving it again in another case is no collision.
    EXPECT_EQ(SetPersonalId(u"200"_s, u"X1"_s), 38);
    EXPECT_EQ(prompts.shown.size(), 1);
}

TEST_F(PersonalIdFileTest, ARecordIsWrittenOnlyWhenTheTrimmedTextDiffersFromTheStoredOne)
{
    write(kHeader + rec("12345", "AB-7"));
    const QByteArray before = bytes();
    for (const QString &typed : {u"AB-7"_s, u"ab-7"_s, u"  Ab-7\t"_s}) {
        SCOPED_TRACE(typed.toStdString());
        // Aged again on every pass, so that each spelling is judged by its own save.
        ageFile();
        EXPECT_TRUE(SaveSupplierPersonalId(u"12345"_s, typed));
        // Comparing bytes could not show this, since rewriting the same ID leaves the contents
        // equal. Only the modification time gives a needless write away.
        EXPECT_FALSE(writtenSinceAged());
    }
    // An empty box for a supplier without a record stores nothing either.
    ageFile();
    EXPECT_TRUE(SaveSupplierPersonalId(u"999"_s, u"  "_s));
    // The result is 38 although nothing was written, so it means success and does not count the
    // bytes written by this call.
    EXPECT_EQ(SetPersonalId(u"999"_s, u""_s), 38);
    EXPECT_FALSE(writtenSinceAged());
    EXPECT_EQ(bytes(), before);

    // For a supplier that has a record, an empty text does differ from the stored one. The ID is
    // cleared and the record stays, ready to be filled again.
    EXPECT_TRUE(SaveSupplierPersonalId(u"12345"_s, u""_s));
    EXPECT_EQ(bytes(), kHeader + rec("12345", ""));
}

TEST_F(PersonalIdFileTest, AFailedLookupNeverClearsAnId)
{
    // A file cut inside its header cannot say whether the supplier has an ID.
    const QByteArray damaged = kHeader.left(30);
    write(damaged);
    // Here the lookup has no answer, which is not the same as the empty text for a supplier
    // without an ID.
    EXPECT_EQ(LookUpPersonalId(u"12"_s), std::nullopt);
    // This simpler lookup turns "unknown" into an empty text, which is enough for display. Code
    // that decides whether to write needs the optional result checked above.
    EXPECT_EQ(PersonalIdForSupplier(u"12"_s), u""_s);
    EXPECT_TRUE(prompts.shown.isEmpty());

    EXPECT_TRUE(SaveSupplierPersonalId(u"12"_s, u""_s));
    EXPECT_EQ(WritePersonalIdRecord(u"12"_s, u"NEW"_s), 0);
    // Neither clearing nor storing may touch a file whose header is incomplete: a record added
    // after byte 30 would not lie where readers look for it, from byte 80 on.
    EXPECT_EQ(bytes(), damaged);
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].caption, u"Write to Personal DB Error"_s);
    EXPECT_TRUE(prompts.shown[0].text.contains(u"shorter than its header"_s));
}

// Only the server's word that the supplier is missing removes its ID, and the user is told;
// a failed lookup, a found supplier or an ID the supplier no longer holds change nothing.
TEST_F(PersonalIdFileTest, OnlyAPositiveNotFoundRemovesAMissingSuppliersId)
{
    const QByteArray before = kHeader + rec("100", "X1") + rec("200", "Y2");
    struct Case
    {
        SupplierLookupOutcome outcome;
        QString personalId;
        bool removed;
    };
    // The supplier asked about is always 100, whose ID is X1. Y2 belongs to supplier 200, so it
    // stands for a reference that no longer fits, and x1 shows that the comparison ignores case.
    const Case cases[] = {
        { SupplierLookupOutcome::Failed, u"x1"_s, false },
        { SupplierLookupOutcome::Found, u"x1"_s, false },
        { SupplierLookupOutcome::NotFound, u"Y2"_s, false },
        { SupplierLookupOutcome::NotFound, u""_s, false },
        { SupplierLookupOutcome::NotFound, u"x1"_s, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.outcome) << ' ' << c.personalId.toStdString());
        // Written afresh for each case, because a removal changes the file.
        write(before);
        prompts.shown.clear();
        EXPECT_EQ(RemoveIdOfMissingSupplier(u"100"_s, c.personalId, c.outcome), c.removed);
        EXPECT_EQ(bytes(), c.removed ? kHeader + rec("100", "") + rec("200", "Y2") : before);
        ASSERT_EQ(prompts.shown.size(), c.removed ? 1 : 0);
        if (c.removed) {
            EXPECT_EQ(prompts.shown[0].caption, u"Personal ID Referenced a Missing Supplier"_s);
            EXPECT_TRUE(prompts.shown[0].text.contains(u"automatically removed"_s));
        }
    }
}

TEST_F(PersonalIdFileTest, APartialRecordAtTheEndIsIgnoredAndNeverWrittenAfter)
{
    // The tail has a complete supplier field of 7 bytes but only the first letter of the ID, so 8
    // of 38 bytes.
    const QByteArray file = kHeader + rec("100", "X1") + QByteArray("200\0\0\0\0Y", 8);
    write(file);
    EXPECT_EQ(listedIds(), QStringList{u"X1"_s});
    EXPECT_EQ(PersonalIdForSupplier(u"200"_s), u""_s);

    // The new record would begin at byte 126, after the 8 stray bytes, while readers step from 118
    // to 156. It would be read shifted, so the write is refused.
    EXPECT_EQ(WritePersonalIdRecord(u"300"_s, u"Z3"_s), 0);
    EXPECT_EQ(bytes(), file);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.contains(u"partial record"_s));

    // A record before the tail is still rewritten in place.
    EXPECT_EQ(WritePersonalIdRecord(u"100"_s, u"X9"_s), 38);
    EXPECT_EQ(bytes(), kHeader + rec("100", "X9") + file.mid(118));
}

TEST_F(PersonalIdFileTest, OverlongValuesAreRefusedAndNothingIsWritten)
{
    // The file name alone is as long as the limit, so the full path exceeds it wherever the
    // temporary folder lies.
    const QString longPath = dir.filePath(QString(kMaxPersonalIdPath, u'p'));
    struct Case
    {
        const char *name;
        QString path;
        QString supplierNo;
        QString personalId;
        QString caption;
    };
    // Each text needs room for a closing zero, so 31 characters do not fit the 31-byte ID field,
    // nor 7 the supplier field. A record without a supplier could never be found again, since an
    // empty field matches nothing.
    const Case cases[] = {
        {"id of 31", path, u"1"_s, QString(31, u'i'), u"Write to Personal DB Error"_s},
        {"supplier of 7", path, u"1234567"_s, u"A"_s, u"Write to Personal DB Error"_s},
        {"no supplier", path, u""_s, u"A"_s, u"Write to Personal DB Error"_s},
        {"path over 255", longPath, u"1"_s, u"A"_s, u"Error opening personal ID database"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Settings.PersonalIDPath = c.path;
        prompts.shown.clear();
        EXPECT_EQ(WritePersonalIdRecord(c.supplierNo, c.personalId), 0);
        EXPECT_FALSE(QFileInfo::exists(c.path));
        ASSERT_FALSE(prompts.shown.isEmpty());
        EXPECT_EQ(prompts.shown[0].caption, c.caption);
        EXPECT_EQ(PersonalIdForSupplier(c.supplierNo), u""_s);
    }
    Settings.PersonalIDPath = path;
    // The longest values that fit, 6 and 30 characters, are accepted. The path had to be put back
    // first because the last case left the long one in the settings.
    EXPECT_EQ(WritePersonalIdRecord(u"123456"_s, QString(30, u'i')), 38);
    EXPECT_EQ(PersonalIdForSupplier(u"123456"_s), QString(30, u'I'));
}

TEST_F(PersonalIdFileTest, RepairKeepsABackupAndDropsBrokenRecordsInPlace)
{
    // The damage is a foreign header, a record without an ID, one without a supplier and a partial
    // record at the end. The repeated and the lower-case records are sound and have to survive, in
    // order and unchanged.
    const QByteArray broken = QByteArray("old header").leftJustified(80, '#') + rec("100", "X1")
        + rec("200", "") + rec("", "ORPHAN") + rec("300", "lower") + rec("100", "X1")
        + QByteArray("400\0\0\0\0Z", 8);
    write(broken);
    // An earlier backup must not block the repair; it is replaced by the file as it was just
    // before.
    ASSERT_TRUE(WriteFileBytes(path + u".bak"_s, "an older backup"));
    // A private file stays private: the new file replaces the old one by a rename.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    EXPECT_TRUE(RepairPersonalIdDb());

    EXPECT_EQ(bytes(), kHeader + rec("100", "X1") + rec("300", "lower") + rec("100", "X1"));
    EXPECT_EQ(ReadFileBytes(path + u".bak"_s), broken);
    // Qt reports the rights of the current user next to those of the owner, so the User flags
    // appear here although only the Owner flags were set.
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                            | QFile::WriteUser);
    // Nothing but the file and its backup may remain, so a leftover working file would fail here.
    EXPECT_EQ(QDir(dir.filePath(u"Data"_s)).entryList(QDir::Files),
              (QStringList{u"personal.dat"_s, u"personal.dat.bak"_s}));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, u"information"_s);
    EXPECT_EQ(prompts.shown[0].caption, u"Verify and Repair Complete"_s);
    EXPECT_EQ(prompts.shown[0].text, u"Your personal ID file has been verified and repaired."_s);
}

TEST_F(PersonalIdFileTest, RepairWithoutAFileOrWithAnOverlongPathChangesNothing)
{
    EXPECT_FALSE(RepairPersonalIdDb());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, u"Failed"_s);
    EXPECT_EQ(prompts.shown[0].text, u"Could not make backup file"_s);
    // With nothing to back up, the repair stops before creating either a backup or a new database.
    EXPECT_TRUE(QDir(dir.filePath(u"Data"_s)).isEmpty());

    Settings.PersonalIDPath = dir.filePath(QString(kMaxPersonalIdPath, u'p'));
    EXPECT_FALSE(RepairPersonalIdDb());
    EXPECT_EQ(prompts.shown.size(), 2);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Jump-to typing over lists sorted as CompareListTexts sorts them.
class PrefixSearchTest : public ::testing::Test
{
protected:
    // Takes the list by value and sorts the copy, so the shared constant list stays unsorted. It
    // uses the application's own sort because the search relies on exactly that order.
    static QStringList sorted(QStringList texts)
    {
        SortListTexts(texts);
        return texts;
    }
};

struct PrefixCase
{
    const char *prefix;
    int first; // -1: none
};

// "apple berry Cherry date elder" is the case-insensitive order: a byte-wise step of the
// search turns the wrong way at "Cherry" for "b" and at every item for "C".
const QStringList kFruit = {u"date"_s, u"apple"_s, u"elder"_s, u"Cherry"_s, u"berry"_s};
// The sorted rows are apple 0, berry 1, Cherry 2, date 3 and elder 4. "0" falls before the first
// item, "x" after the last, and "cherryx" is longer than the only item it resembles. An empty
// prefix matches the first row.
const PrefixCase kFruitCases[] = {
    {"b", 1}, {"C", 2}, {"ch", 2}, {"APP", 0}, {"Date", 3}, {"e", 4}, {"", 0},
    {"x", -1}, {"0", -1}, {"cherryx", -1},
};

TEST_F(PrefixSearchTest, SortedListBoxFindsTheFirstItemOfThePrefixInAnyCase)
{
    QListWidget box;
    box.addItems(sorted(kFruit));
    // Guards the order the rows above assume; sorted by bytes, Cherry would come first.
    ASSERT_EQ(box.item(2)->text(), u"Cherry"_s);
    for (const PrefixCase &c : kFruitCases) {
        SCOPED_TRACE(c.prefix);
        // A known starting row, so that a search without a match can be shown to leave it alone.
        box.setCurrentRow(1);
        EXPECT_EQ(FindPrefixInSortedListBox(&box, QString::fromUtf8(c.prefix)), c.first >= 0);
        EXPECT_EQ(box.currentRow(), c.first >= 0 ? c.first : 1);
    }
}

TEST_F(PrefixSearchTest, SortedListBoxStepsBackToTheFirstMatchAndScrollsItToTheTop)
{
    QStringList texts;
    for (int i = 0; i < 40; ++i)
        texts << u"ITEM%1"_s.arg(i, 2, 10, QChar(u'0'));
    // Four items begin with "ab" in some case and sort to rows 0 to 3, ahead of the forty ITEM
    // rows. A search that lands on any of them has to go back to row 0.
    texts << u"Ab"_s << u"ab"_s << u"AB2"_s << u"abc"_s << u"zz"_s;
    QListWidget box;
    box.addItems(sorted(texts));
    // Only a small, shown box has something to scroll.
    box.resize(120, 80);
    box.show();

    EXPECT_TRUE(FindPrefixInSortedListBox(&box, u"aB"_s));
    EXPECT_EQ(box.currentRow(), 0);
    EXPECT_TRUE(FindPrefixInSortedListBox(&box, u"item3"_s));
    EXPECT_EQ(box.currentItem()->text(), u"ITEM30"_s);
    // The scroll bar counts in rows, so equal values mean the row is at the top. ITEM30 is row 4 +
    // 30 = 34 of 45, with enough rows below it to scroll that far.
    EXPECT_EQ(box.verticalScrollBar()->value(), box.currentRow());

    QListWidget empty;
    // An empty prefix fits any item, but here there is none to select.
    EXPECT_FALSE(FindPrefixInSortedListBox(&empty, u""_s));
    EXPECT_EQ(empty.currentRow(), -1);
}

TEST_F(PrefixSearchTest, ListViewsSelectTheFirstMatchAndLeaveOtherSelections)
{
    QTreeWidget sortedView;
    // With multiple selection, an item selected earlier can stay selected next to the match.
    sortedView.setSelectionMode(QAbstractItemView::MultiSelection);
    for (const QString &text : sorted(kFruit))
        sortedView.addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
    for (const PrefixCase &c : kFruitCases) {
        SCOPED_TRACE(c.prefix);
        sortedView.clearSelection();
        sortedView.topLevelItem(0)->setSelected(true);
        EXPECT_EQ(FindPrefixInSortedListView(&sortedView, QString::fromUtf8(c.prefix)),
                  c.first >= 0);
        QList<int> selected;
        for (QTreeWidgetItem *item : sortedView.selectedItems())
            selected << sortedView.indexOfTopLevelItem(item);
        std::sort(selected.begin(), selected.end());
        // Row 0 was selected beforehand and has to stay so. A match in row 0 and no match at all
        // therefore both leave just {0}. The rows are sorted first because the view promises no
        // order for its selected items.
        EXPECT_EQ(selected, (c.first > 0 ? QList<int>{0, c.first} : QList<int>{0}));
    }

    // Recent searches, newest first: the first match from the top.
    QTreeWidget recent;
    // This list is not in alphabetical order, so it must be searched from the top. "MU" fits rows
    // 1 and 3, and row 1 wins.
    for (const QString &text : {u"pens"_s, u"Mugs"_s, u"caps"_s, u"mugs 2"_s})
        recent.addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
    EXPECT_TRUE(FindPrefixInListView(&recent, u"MU"_s));
    EXPECT_EQ(recent.selectedItems(), QList<QTreeWidgetItem *>{recent.topLevelItem(1)});
    EXPECT_FALSE(FindPrefixInListView(&recent, u"hats"_s));
    // The failed search keeps the earlier selection of Mugs.
    EXPECT_EQ(recent.selectedItems().size(), 1);
}

} // namespace
