// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/presentationfileio.h"

#include "client/presentations/document/presentationfile.h"
#include "client/presentations/document/presentationitemfile.h"

#include "tests/client/presentations/document/oldpresentationwriter.h"
#include "tests/support/fakeprompts.h"
#include "tests/support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks saving and opening whole presentation files on disk, along with the boxes the user sees
// on the way. Files are made by the current writer, by the writer of older layouts, or by patching
// and cutting such bytes, and are then opened through the fixture, which supplies a fixed date,
// the path of the automatic save and scripted prompts. The tests look at the opened result, the
// boxes recorded in prompts.shown and often the bytes left on disk, since opening an older
// template may rewrite it. The date is a constant so that the refreshed reference and date can be
// compared with literals.
const QDate kToday(2026, 12, 14);

// Gives empty bytes for a file that cannot be opened, so an empty result does not tell a missing
// file from an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The assertion needs a function returning void, and a failure leaves only this helper, not the
// calling test. The data is flushed when the file object closes at the end of the scope.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The automatic reference and date are not switched on here, so opening a file made from this
// document gives back an equal one and the whole can be compared.
PresentationDocument sampleDocument()
{
    PresentationDocument document;
    document.ProjectName = "Spring Picnic";
    document.ToCo = "Acme Bakery";
    document.RefNum = "Q-17";
    document.TaxRate = "8.25";
    document.Options.PrintTotalRow = true;
    return document;
}

// Returns the item as bytes in the current layout, the form in which the file functions take and
// return items.
QByteArray namedItem(const QByteArray &name)
{
    PresentationItem item;
    item.ItemNameFld = name;
    item.IncludeInPres = true;
    item.Prc[0] = "2.50";
    return WriteItemBytes(item);
}

// Each test gets its own fixture and so an empty folder, deleted at the end, and a record of
// prompts that starts empty.
class PresentationFileIoTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // The path of the automatic save lies in the test's own folder, so a test can create that very
    // file and have it recognised.
    std::optional<OpenedPresentation> open(const QString &file)
    {
        return ReadPresentationFile(file, path("demo_PresPubAutoSave.tpp"), kToday, prompts);
    }

    QTemporaryDir dir;
    // Answers are queued here before a call, and the boxes raised are read from shown afterwards.
    // The list grows until a test clears it.
    FakePrompts prompts;
};

TEST_F(PresentationFileIoTest, ASavedProjectOpensAsItWasWithItsNameAndItems)
{
    const QList<QByteArray> items { namedItem("Mug"), namedItem("Pen") };
    const QString saved
        = WritePresentationFile(path("quote"), false, sampleDocument(), items, prompts);
    // The returned path is the one really written, with the extension added, and the empty string
    // is kept for failure.
    ASSERT_EQ(saved, path("quote.tpp"));
    EXPECT_TRUE(prompts.shown.isEmpty());

    const std::optional<OpenedPresentation> opened = open(saved);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->fileName, saved);
    // The publish name is the file name without folder and extension.
    EXPECT_EQ(opened->publishName, "quote");
    EXPECT_FALSE(opened->isTemplate);
    EXPECT_TRUE(opened->saved);
    EXPECT_EQ(opened->document, sampleDocument());
    EXPECT_EQ(opened->itemFiles, items);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(PresentationFileIoTest, TheExtensionFollowsTheKindOnlyWhenTheNameHasNone)
{
    struct Case
    {
        const char *name;
        bool asTemplate;
        const char *written;
    };
    // Only the two presentation extensions count, in upper or lower case. "quote.2009" therefore
    // gets ".tpp" added, while "quote.Tpp" stays as typed even when a template is asked for.
    const Case cases[] = {
        { "quote", false, "quote.tpp" },
        { "quote", true, "quote.tpt" },
        { "quote.2009", false, "quote.2009.tpp" },
        { "quote.TPT", false, "quote.TPT" },
        { "quote.Tpp", true, "quote.Tpp" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(PresentationSavePath(c.name, c.asTemplate), QString::fromLatin1(c.written))
            << c.name;

    // A project saved under a template's name keeps the project magic, and opens untitled.
    const QString saved
        = WritePresentationFile(path("quote.TPT"), false, sampleDocument(), {}, prompts);
    ASSERT_EQ(saved, path("quote.TPT"));
    EXPECT_TRUE(fileBytes(saved).contains(kPresProjectMagic));
    const std::optional<OpenedPresentation> opened = open(saved);
    ASSERT_TRUE(opened);
    // The extension decides this on opening, although the bytes carry the project magic.
    EXPECT_TRUE(opened->isTemplate);
    EXPECT_TRUE(opened->fileName.isEmpty());
    EXPECT_TRUE(opened->publishName.isEmpty());
}

TEST_F(PresentationFileIoTest, TheAutoSaveFileAndItsCopyOpenUntitled)
{
    for (const QString &name : { path("demo_PresPubAutoSave.tpp"),
                                 path("demo_PresPubAutoSave.tpp.old.tpp") }) {
        // The bytes are written directly, as only the name matters here. The second name differs
        // from the path given to the reader and must still be known as a copy of the automatic
        // save.
        writeBytes(name, WritePresentationBytes(sampleDocument(), false, {}));
        const std::optional<OpenedPresentation> opened = open(name);
        ASSERT_TRUE(opened) << qPrintable(name);
        EXPECT_TRUE(opened->fileName.isEmpty()) << qPrintable(name);
        // The empty file name thus comes from the automatic save's name and not from the rule that
        // templates open untitled.
        EXPECT_FALSE(opened->isTemplate);
    }
}

TEST_F(PresentationFileIoTest, RefusedFilesAreToldAndGiveNothing)
{
    writeBytes(path("notes.tpp"), "Just a text file\r\n");
    OldPresentationValues values;
    // The version is patched in place, length included: 1020 is fc 03 00 00 and 1000 is e8 03 00
    // 00 in little-endian order.
    writeBytes(path("old.tpp"), WriteOldPresentation(1020, values).replace(
                                    QByteArray::fromHex("04000000fc030000"),
                                    QByteArray::fromHex("04000000e8030000")));
    QByteArray newer = WritePresentationBytes(sampleDocument(), false, {});
    // This turns 1028 into 1029, one past the current version. It depends on the writer stamping
    // 1028: with another number nothing would be replaced, the file would open normally and the
    // case would fail.
    newer.replace(QByteArray::fromHex("0400000004040000"), QByteArray::fromHex("0400000005040000"));
    writeBytes(path("newer.tpp"), newer);
    // A folder exists but cannot be opened as a file, which separates the message about opening
    // from the one about a missing file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.tpp"));

    struct Case
    {
        QString file;
        const char *caption;
        QString text;
    };
    const QList<Case> cases = {
        { path("missing.tpp"), "Could not find file",
          "Could not find the file " + QDir::toNativeSeparators(path("missing.tpp")) + "." },
        { path("folder.tpp"), "Error Opening File",
          "Error opening the file " + QDir::toNativeSeparators(path("folder.tpp")) + "." },
        { path("notes.tpp"), "Invalid File Format",
          "This is not a valid TAVO presentation file or template." },
        { path("old.tpp"), "Invalid file version",
          "This presentation file was saved in a version that is no longer supported "
          "(v=1000)." },
        { path("newer.tpp"), "Opening newer project file",
          "This presentation file was saved with a newer version of the Presentation "
          "Publisher.  It cannot be opened with this version.  Please update your software to "
          "the latest version." },
    };
    for (const Case &c : cases) {
        prompts.shown.clear();
        EXPECT_FALSE(open(c.file)) << c.caption;
        // Exactly one box is required before it is indexed, which also shows that a refusal is not
        // reported twice.
        ASSERT_EQ(prompts.shown.size(), 1) << c.caption;
        EXPECT_EQ(prompts.shown[0].kind, "warning");
        EXPECT_EQ(prompts.shown[0].caption, c.caption);
        EXPECT_EQ(prompts.shown[0].text, c.text);
    }
}

TEST_F(PresentationFileIoTest, AnOlderProjectOpensUnsavedOnlyWhenTheUserAgrees)
{
    OldPresentationValues values;
    values.doc.ProjectName = "Old quote";
    // One item without any bytes is enough to see that old items are converted, as reading it
    // fills in the defaults of its layout.
    values.items = { QByteArray() };
    const QByteArray old = WriteOldPresentation(1005, values);
    writeBytes(path("old.tpp"), old);

    // Declining gives no result and raises no further box, since the user already knows why
    // nothing opened.
    prompts.questionAnswers << false;
    EXPECT_FALSE(open(path("old.tpp")));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, "confirm");
    EXPECT_EQ(prompts.shown[0].caption, "Importing older project file");

    prompts.questionAnswers << true;
    const std::optional<OpenedPresentation> opened = open(path("old.tpp"));
    ASSERT_TRUE(opened);
    // What is in memory is now in the current layout while the disk still holds the old one, so
    // the document counts as unsaved.
    EXPECT_FALSE(opened->saved);
    EXPECT_EQ(opened->fileName, path("old.tpp"));
    EXPECT_EQ(opened->document.ProjectName, QByteArray()) << "no title before 1013";
    ASSERT_EQ(opened->itemFiles.size(), 1);
    // The expected bytes come from reading the same empty item as version 1005 and writing it
    // again, so the test does not spell out the current layout.
    EXPECT_EQ(opened->itemFiles[0], WriteItemBytes(ReadItemBytes(QByteArray(), 1005).item))
        << "items come in the current layout";
    // A project is converted on its first save, not on opening.
    EXPECT_EQ(fileBytes(path("old.tpp")), old);
}

TEST_F(PresentationFileIoTest, AnOlderTemplateIsWrittenBackAtOnceAndOpensUntitled)
{
    OldPresentationValues values;
    values.magic = kPresTemplateMagic;
    values.doc.Closing = "Thank you";
    writeBytes(path("house.tpt"), WriteOldPresentation(1020, values));

    prompts.questionAnswers << true;
    const std::optional<OpenedPresentation> opened = open(path("house.tpt"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(prompts.shown[0].caption, "Importing older template");
    EXPECT_TRUE(opened->isTemplate);
    EXPECT_TRUE(opened->fileName.isEmpty());
    // The conversion is already on disk, so unlike an older project this one has nothing left to
    // save.
    EXPECT_TRUE(opened->saved);

    // The file is parsed again from disk, because the opened document alone would not show whether
    // it was written back.
    const PresFileReadResult again = ReadPresentationBytes(fileBytes(path("house.tpt")));
    EXPECT_EQ(again.header.version, kPresFileVersion);
    EXPECT_EQ(again.header.kind, PresFileKind::Template);
    EXPECT_EQ(again.document.Closing, "Thank you");
}

TEST_F(PresentationFileIoTest, ItemsPastTheMostAPresentationHoldsAreRefusedAndTold)
{
    // 2 MB of empty items in an old project, each of which would become a whole current item.
    OldPresentationValues values;
    // Each empty item takes only its four-byte length in the file, so 500,000 of them make
    // 2,000,000 bytes.
    values.items = QList<QByteArray>(500'000);
    writeBytes(path("flood.tpp"), WriteOldPresentation(1001, values));
    // An older template with one item too many is not written back without it.
    values.magic = kPresTemplateMagic;
    values.items = QList<QByteArray>(kMaxPresentationItems + 1);
    // The bytes are kept so that the end of the test can prove the template was not rewritten with
    // an item missing.
    const QByteArray tooMany = WriteOldPresentation(1020, values);
    writeBytes(path("toomany.tpt"), tooMany);

    for (const QString &name : { QStringLiteral("flood.tpp"), QStringLiteral("toomany.tpt") }) {
        prompts.shown.clear();
        prompts.questionAnswers << true;
        const std::optional<OpenedPresentation> opened = open(path(name));
        ASSERT_TRUE(opened) << qPrintable(name);
        EXPECT_EQ(opened->itemFiles.size(), kMaxPresentationItems) << qPrintable(name);
        // First comes the question about the older format, then a single warning for all the items
        // refused, however many there are.
        ASSERT_EQ(prompts.shown.size(), 2) << qPrintable(name);
        EXPECT_EQ(prompts.shown[0].kind, "confirm");
        EXPECT_EQ(prompts.shown[1].kind, "warning");
        EXPECT_EQ(prompts.shown[1].caption, "Could not save item");
    }
    // Only the template is compared, as an older project is not rewritten on opening in any case.
    EXPECT_EQ(fileBytes(path("toomany.tpt")), tooMany);
}

// A file cut short opens with what it holds, and a box says which items could not be read (the
// first by its name when that much of it is there); an older template cut short is not written
// back without them. A whole file says nothing.
TEST_F(PresentationFileIoTest, AFileCutShortOpensWithWhatItHoldsAndNamesWhatItLacks)
{
    QList<QByteArray> items;
    for (int i = 0; i < 12; ++i) {
        PresentationItem item;
        // Names count from 0 but the messages count from 1, so item 12 of 12 is the one called
        // "Item 11".
        item.ItemNameFld = "Item " + QByteArray::number(i);
        // The picture makes each item longer than 2,048 bytes, so cutting 1,000 bytes from the
        // file stays inside the last item and leaves its name readable.
        item.ItemPicData = QByteArray(2048, 'p');
        items << WriteItemBytes(item);
    }
    const QByteArray whole = WritePresentationBytes(sampleDocument(), false, items);
    OldPresentationValues values;
    values.magic = kPresTemplateMagic;
    values.items = { namedItem("Mug"), namedItem("Pen") };
    const QByteArray oldTemplate = WriteOldPresentation(1020, values);

    // Each case cuts at a chosen place. Removing an item's size plus 4 also takes its length, so
    // its name is lost but the count of 12 is still known. Keeping only the first 200 bytes ends
    // inside the settings, so not even the number of items is known. Taking 3 bytes from the old
    // template damages only the end of "Pen".
    const struct
    {
        const char *what;
        QString file;
        QByteArray bytes;
        qsizetype opened;
        // The box's text ends with it; none when empty.
        QString told;
        // The number of the first item that could not be read, counted from 1. It is 0 when
        // nothing is lacking, and also when the loss starts before the items.
        int first;
    } cases[] = {
        { "whole", "whole.tpp", whole, 12, {}, 0 },
        { "cut by 1,000 bytes", "cut.tpp", whole.chopped(1000), 11,
          "These items could not be read and are not in the presentation: item 12 of 12 "
          "(\"Item 11\").",
          12 },
        { "cut before its last item", "lastgone.tpp", whole.chopped(4 + items.last().size()), 11,
          "These items could not be read and are not in the presentation: item 12 of 12.", 12 },
        { "cut before its items", "noitems.tpp", whole.first(200), 0,
          "Its settings from the damaged part on, and its items, could not be read and are "
          "empty in the presentation.",
          0 },
        { "an older template cut in its items", "old.tpt", oldTemplate.chopped(3), 1,
          "These items could not be read and are not in the presentation: item 2 of 2 (\"Pen\").",
          2 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path(c.file), c.bytes);
        prompts.shown.clear();
        // Only the old template asks a question, so the cases in the current format do not need
        // this answer.
        prompts.questionAnswers << true;
        const std::optional<OpenedPresentation> opened = open(path(c.file));
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->itemFiles.size(), c.opened);
        // The result itself must say that something is lacking, so a caller does not depend on the
        // box.
        EXPECT_EQ(opened->notOpened.any(), !c.told.isEmpty());
        EXPECT_EQ(opened->notOpened.first, c.first);
        // A copy is taken so that the question about the older format can be dropped, leaving only
        // boxes about damage to be counted.
        QList<FakePrompts::Shown> boxes = prompts.shown;
        if (!boxes.isEmpty() && boxes.first().kind == u"confirm")
            boxes.removeFirst();
        if (c.told.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].kind, u"warning");
        EXPECT_EQ(boxes[0].caption, u"Presentation file damaged");
        EXPECT_TRUE(boxes[0].text.startsWith(u"The presentation file "_s
                                             + QDir::toNativeSeparators(path(c.file))
                                             + u" is damaged or incomplete."_s))
            << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.endsWith(c.told)) << boxes[0].text.toStdString();
        // This matters most for the old template, which would be rewritten at once if it were
        // whole.
        EXPECT_EQ(fileBytes(path(c.file)), c.bytes) << "written back";
    }
}

TEST_F(PresentationFileIoTest, OpeningRefreshesTheAutomaticReferenceAndDate)
{
    PresentationDocument document = sampleDocument();
    document.RefUseDateBox = true;
    document.UpdateDate = true;
    document.DateText = "March 3, 2019";
    const QString saved = WritePresentationFile(path("dated"), false, document, {}, prompts);
    const std::optional<OpenedPresentation> opened = open(saved);
    ASSERT_TRUE(opened);
    // The stored "Q-17" gives way to the day as year, month and day without separators, because
    // RefUseDateBox is set. UpdateDate does the same for the date text, which was from 2019.
    EXPECT_EQ(opened->document.RefNum, "20261214");
    EXPECT_EQ(opened->document.DateText, "December 14, 2026");
}

TEST_F(PresentationFileIoTest, ASaveThatCannotBeMadeIsTold)
{
    // Missing folders are not created. The empty result is the sign of failure, and the box names
    // the path with the extension already added.
    EXPECT_TRUE(WritePresentationFile(path("no/such/folder/quote"), false, sampleDocument(), {},
                                      prompts)
                    .isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, "Error Saving File");
    EXPECT_EQ(prompts.shown[0].text,
              "Error creating the file "
                  + QDir::toNativeSeparators(path("no/such/folder/quote.tpp")) + " for saving.");
}

#ifdef Q_OS_UNIX
TEST_F(PresentationFileIoTest, ASaveThatFailsHalfwayKeepsThePreviousFile)
{
    const QString saved = WritePresentationFile(path("quote"), false, sampleDocument(),
                                                { namedItem("Mug") }, prompts);
    const QByteArray before = fileBytes(saved);

    PresentationItem big;
    // The picture of 256 KB is far above the limit of 16 KB set below, so the file can be created
    // but not completed.
    big.ItemPicData = QByteArray(256 * 1024, 'p');
    QString again;
    {
        // The limit lives only in this block, so it covers the save and not the checks that
        // follow.
        FileSizeLimit limit(16 * 1024);
        again = WritePresentationFile(saved, false, sampleDocument(), { WriteItemBytes(big) },
                                      prompts);
    }
    EXPECT_TRUE(again.isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    // A failure while writing has its own caption, different from the one for a file that cannot
    // be created.
    EXPECT_EQ(prompts.shown[0].caption, "Could not save file");
    // The new bytes must therefore go to another file that takes the old one's place only when
    // complete. Writing over the old file directly would have destroyed it here.
    EXPECT_EQ(fileBytes(saved), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "quote.tpp" })
        << "no temporary file is left behind";
}
#endif

TEST_F(PresentationFileIoTest, TheTemplateItemsQuestionPreselectsNo)
{
    // Only one reply is queued, so the second question below goes unanswered and must come back as
    // Cancel, not as Yes or No.
    prompts.replies << Prompts::Reply::No;
    EXPECT_EQ(AskToSaveTemplateItems(prompts), Prompts::Reply::No);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, "Save template with items in it?");
    // The default is what a hasty Enter would choose, so it is checked apart from the reply.
    EXPECT_EQ(prompts.questionDefaults.value(0), Prompts::Answer::No);
    EXPECT_EQ(AskToSaveTemplateItems(prompts), Prompts::Reply::Cancel) << "unanswered";
}

} // namespace
