// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The publisher window's document life offscreen: start-up and recovery, the save prompt,
// saving, the caption, the placement and closing.
#include "frmpres_testfixture.h"

#include "client/presentations/publisher/preswindowplacement.h"
#include "client/session/neighbourservices.h"
#include "platform/screenfit.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testdata.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a comparison of two
// results means something only when at least one of the files is known to hold data.
QByteArray FileBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The Intro text tells which file a document came from; most tests here write a different one into
// each file and check it after the step.
TEST_F(PublisherWindowTest, StartUpWithoutAutoSaveFileOpensTheUsersTemplateUntitled)
{
    TfrmPres &w = start();

    EXPECT_EQ(w.document().Intro, "From the user's template");
    EXPECT_TRUE(w.docFileName().isEmpty());
    // An id of -1 marks a document that belongs to no Project Center item; together with the empty
    // file name and the NEW caption it makes the document untitled.
    EXPECT_EQ(w.docProjectCenterId(), -1);
    EXPECT_TRUE(w.docSaved());
    EXPECT_FALSE(w.action(u"FileSave"_s)->isEnabled());
    EXPECT_TRUE(w.documentOpen());
    EXPECT_EQ(w.windowTitle(), "Presentation Publisher - NEW");
    EXPECT_EQ(boxes(), QStringList()) << "no question without an auto-save file";
}

TEST_F(PublisherWindowTest, WithoutAUserTemplateNewOpensTheDeliveredOneWithTheTipOnce)
{
    // Both template files have to be arranged before start(), because that call already loads one
    // of them and shows the tip.
    QFile::remove(userTemplate());
    writeDocument(deliveredTemplate(), "Delivered");
    TfrmPres &w = start();

    EXPECT_EQ(w.document().Intro, "Delivered");
    EXPECT_EQ(boxes(), QStringList { u"hideable|Did you know?"_s });
    // The list of boxes is not cleared in between, so the same single entry after New shows that
    // the tip was not repeated. The document is still saved, so New asks nothing either.
    w.NewClick();
    EXPECT_EQ(boxes(), QStringList { u"hideable|Did you know?"_s }) << "once a window";
}

// The auto-save file is offered at start-up and then kept as the ".old.tpp" copy whatever the
// answer; a copy newer than it (the save prompt's No came after the last auto-save) holds the
// later work: Yes brings that copy back, and it stays while the auto-save goes.
TEST_F(PublisherWindowTest, TheAutoSaveFileIsOfferedAndKeptAsTheOldCopyUnlessThatCopyIsNewer)
{
    struct Case
    {
        // The answer queued for the start-up question.
        const char *what;
        // Which of the two files gets the later modification time, and so which one holds the
        // later work.
        bool recover;
        bool copyNewer;
        QByteArray introAfter;
    };
    const Case cases[] = {
        { "an older copy, Yes", true, false, "Unsaved work" },
        { "an older copy, No", false, false, "From the user's template" },
        { "a newer copy, Yes", true, true, "Declined later" },
        { "a newer copy, No", false, true, "From the user's template" },
    };
    // All four cases write to the same two paths, and the prompts are shared as well, so each
    // round clears the recorded boxes and rewrites both files.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        window.reset();
        // make() is used instead of start() because the files must be in place before the start-up
        // step, which the test then runs itself through ActivateTimerTimer().
        const QString autoSave = make().autoSaveFile();
        const QString oldCopy = autoSave + u".old.tpp"_s;
        writeDocument(autoSave, "Unsaved work");
        writeDocument(oldCopy, c.copyNewer ? "Declined later" : "An older copy");
        // The two files are written within moments of each other, so their times could come out
        // equal. Moving one of them back by 3600 seconds settles the order: the auto-save when the
        // copy is to be newer, otherwise the copy.
        ASSERT_TRUE(SetFileModified(c.copyNewer ? autoSave : oldCopy,
                                    QDateTime::currentDateTime().addSecs(-3600)));
        // The newer file's bytes are what the old copy must hold at the end: the auto-save's when
        // the copy was older, its own when it was newer. They are read now because the auto-save
        // file is gone after the start-up step.
        const QByteArray keptBytes = FileBytes(c.copyNewer ? oldCopy : autoSave);
        prompts.questionAnswers << c.recover;

        window->ActivateTimerTimer();

        EXPECT_EQ(boxes(), QStringList { u"question|Open last auto-save version?"_s });
        EXPECT_EQ(window->document().Intro, c.introAfter);
        // Recovered work has no file of its own yet and so counts as unsaved, while a declined
        // recovery leaves the freshly loaded template, which counts as saved.
        EXPECT_EQ(window->docSaved(), !c.recover);
        EXPECT_TRUE(window->docFileName().isEmpty()) << "a recovered copy opens untitled";
        EXPECT_FALSE(QFileInfo::exists(autoSave));
        EXPECT_EQ(FileBytes(oldCopy), keptBytes);
    }
}

TEST_F(PublisherWindowTest, TheSavePromptNamesTheTitleWithTwoBlanksAfterIt)
{
    // The name is trimmed before it is quoted, so " Spring Mugs " appears without its outer
    // blanks, and a name of two blanks gives the same text as an empty one. The two blanks before
    // "has" stay in both forms.
    struct Case
    {
        QByteArray projectName;
        QString text;
    };
    const Case cases[] = {
        { "", u"Your current presentation  has not been saved.  Do you want to save it now?"_s },
        { "  ", u"Your current presentation  has not been saved.  Do you want to save it now?"_s },
        { " Spring Mugs ",
          u"Your current presentation titled \"Spring Mugs\"  has not been saved.  Do you want "
          "to save it now?"_s },
    };
    // One window serves all the cases. That works because each prompt is answered with Cancel,
    // which stops New before it replaces the document.
    TfrmPres &w = start();
    for (const Case &c : cases) {
        prompts.shown.clear();
        w.document().ProjectName = c.projectName;
        w.SetSaved(false);
        prompts.replies << Prompts::Reply::Cancel;

        w.NewClick();

        // An assertion rather than an expectation, since the next lines index the first box and
        // must not run on an empty list.
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].caption, "Presentation Not Saved");
        EXPECT_EQ(prompts.shown[0].text, c.text);
        EXPECT_EQ(w.document().ProjectName, c.projectName) << "Cancel keeps the document";
    }
}

TEST_F(PublisherWindowTest, ATitledDocumentWhoseWriteFailsIsKept)
{
    TfrmPres &w = start();
    const QString file = path(u"pres/Spring.tpp"_s);
    // The first write succeeds, returns 1 and gives the document its file name, so the later Yes
    // writes to that path without asking where.
    ASSERT_EQ(w.WritePresentationFile(file, false, false, false), 1);
    ASSERT_EQ(w.docFileName(), file);
    // A folder where the file was: the next write of the document cannot replace it.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    w.document().ProjectName = "Edited";
    w.SetSaved(false);
    prompts.shown.clear();
    // Yes makes New depend on the save: only when the write succeeds may it go on to replace the
    // document.
    prompts.replies << Prompts::Reply::Yes;

    w.NewClick();

    // value(0) gives a default entry when no box was shown, so a missing prompt fails the check
    // instead of reading past the end of the list.
    EXPECT_EQ(prompts.shown.value(0).caption, "Presentation Not Saved");
    EXPECT_TRUE(boxes().size() > 1) << "the writer tells why it failed";
    EXPECT_EQ(w.document().ProjectName, "Edited") << "New went no further";
    EXPECT_EQ(w.docFileName(), file);
    EXPECT_FALSE(w.docSaved());
}

TEST_F(PublisherWindowTest, AnsweringNoWritesTheOldCopyAndLeavesTheDocumentUnsaved)
{
    TfrmPres &w = start();
    w.document().Intro = "Not kept";
    w.SetSaved(false);
    prompts.replies << Prompts::Reply::No;

    // The answer No comes back as the plain number 7. AskToSave() only reports it and writes the
    // copy; what then happens to the document is left to the caller, which is why the state
    // checked below is still unsaved.
    EXPECT_EQ(w.AskToSave(), 7);

    EXPECT_TRUE(QFileInfo::exists(w.autoSaveFile() + u".old.tpp"_s));
    EXPECT_FALSE(w.docSaved());
    EXPECT_TRUE(w.docFileName().isEmpty());
}

TEST_F(PublisherWindowTest, SavingANewDocumentAsksWhereAndCancelLeavesItUnsaved)
{
    TfrmPres &w = start();
    w.SetSaved(false);
    // This Cancel answers the question about the Project Center, so no file dialog is reached.
    // Each click uses up its own reply, and the second one below needs another.
    prompts.replies << Prompts::Reply::Cancel;

    w.SaveClick();

    EXPECT_EQ(boxes(), QStringList { u"question|Save to Project Center?"_s });
    EXPECT_FALSE(w.docSaved());
    EXPECT_TRUE(w.docFileName().isEmpty());

    // No saves locally, into the chosen file.
    prompts.replies << Prompts::Reply::No;
    const QString file = path(u"elsewhere/Local.tpp"_s);
    // The chosen folder does not have to exist yet in the test's directory, and the write needs it
    // to be there.
    QDir().mkpath(ExtractFolder(file));
    prompts.fileNames << file;
    w.SaveClick();
    EXPECT_EQ(w.docFileName(), file);
    EXPECT_TRUE(w.docSaved());
    EXPECT_EQ(w.docProjectCenterId(), -1);
    // A local save also remembers the folder of the chosen file in the preferences.
    EXPECT_EQ(w.context().preferences.PresFilePath, ExtractFolder(file));
}

TEST_F(PublisherWindowTest, TheCaptionShowsTheFileNewOrNothing)
{
    TfrmPres &w = start();
    EXPECT_EQ(w.windowTitle(), "Presentation Publisher - NEW");

    const QString file = path(u"pres/Harbor Bank.tpp"_s);
    writeDocument(file, "Harbor");
    // Opening gives the document a file, and the caption takes its name without the folder but
    // with the extension.
    EXPECT_EQ(w.OpenPresentation(file), 1);
    EXPECT_EQ(w.windowTitle(), "Presentation Publisher - Harbor Bank.tpp");

    // With no document open the caption loses its suffix altogether, which sets this state apart
    // from an untitled document, whose caption ends in NEW.
    w.MenuCloseClick();
    EXPECT_EQ(w.windowTitle(), "Presentation Publisher");
    EXPECT_FALSE(w.documentOpen());
    EXPECT_FALSE(w.action(u"SaveAs"_s)->isEnabled());
}

// The symbol is kept as the file keeps it (Windows-1252) and shown in the price grid as typed.
TEST_F(PublisherWindowTest, ATypedCurrencySymbolShowsInThePriceGrid)
{
    TfrmPres &w = start();
    w.AddItemClick();
    auto *currency = w.findChild<QLineEdit *>(u"CurrencySymbol"_s);
    ASSERT_NE(currency, nullptr);
    // The field may already hold a symbol. Selecting and deleting it first makes sure that the
    // document ends up with the typed sign alone.
    currency->selectAll();
    QTest::keyClick(currency, Qt::Key_Delete);
    // The sign travels as the text of the key event, which is what a line edit inserts; the key
    // code is left unknown because the text alone matters here.
    QTest::sendKeyEvent(QTest::Click, currency, Qt::Key_unknown, u"£"_s, Qt::NoModifier);
    // The pound sign is the single byte A3 in Windows-1252. Kept as UTF-8 it would be the two
    // bytes C2 A3, and this comparison would fail.
    EXPECT_EQ(w.document().CurrencySymbol, "\xA3");
    auto *symbol = w.findChild<QLabel *>(u"PrcSymbol1"_s);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->text(), u"£"_s);
}

TEST_F(PublisherWindowTest, AFileThatDoesNotReadLeavesTheShownDocument)
{
    TfrmPres &w = start();
    w.document().ProjectName = "Kept";
    const QString bad = path(u"pres/bad.tpp"_s);
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("not a presentation");
    // Closing flushes the bytes to disk, so the window reads the whole text and not an empty file.
    out.close();

    // The result is 1 here although nothing was read, so it does not tell whether the file was
    // opened. The document, its file name and the warning do.
    EXPECT_EQ(w.OpenPresentation(bad), 1);

    EXPECT_EQ(w.document().ProjectName, "Kept");
    EXPECT_TRUE(w.docFileName().isEmpty());
    EXPECT_EQ(boxes(), QStringList { u"warning|Invalid File Format"_s });
}

#ifdef Q_OS_UNIX
// The disk had room, but the second item's file is cut short: the open one item replaced its
// item under the same id, so the ids look unchanged. The open went ahead (told once): the
// window shows the opened document with the item it has, not the old document over another's
// item.
TEST_F(PublisherWindowTest, ItemsThatFailPartWayOpenTheDocumentWithTheItemsWritten)
{
    TfrmPres &w = start();
    // The open document has exactly one item, Mug, and so one item file, which the item Pen of the
    // opened document will replace.
    w.AddItemClick();
    w.shownItem().ItemNameFld = "Mug";
    w.document().ProjectName = "Old";
    w.SetSaved(true);
    const QString opened = path(u"pres/opened.tpp"_s);
    {
        PresentationDocument document;
        document.ProjectName = "Opened";
        PresentationItem pen;
        pen.ItemNameFld = "Pen";
        PresentationItem cap;
        cap.ItemNameFld = "Cap";
        // The picture alone is 65536 bytes, far above the limit of 4096 set below, while Pen with
        // its short name stays under it. So the first item is written whole and the second is cut.
        cap.ItemPicData = QByteArray(64 * 1024, 'c');
        // Separate prompts keep anything shown while the file is prepared out of the boxes that
        // the test checks.
        FakePrompts quiet;
        // The free function reports success by a result that is not empty. The file has to be
        // written before the size limit applies, as it is itself larger than 4096 bytes.
        ASSERT_FALSE(::WritePresentationFile(opened, false, document,
                                             { WriteItemBytes(pen), WriteItemBytes(cap) }, quiet)
                         .isEmpty());
    }
    const QList<int> idsBefore = w.itemFiles().itemIds();
    prompts.shown.clear();

    int read = 0;
    {
        // Only the read runs under the limit, since that is the step that writes the item files;
        // the checks after the block need no limit.
        FileSizeLimit limit(4096);
        read = w.ReadPresentationFile(opened);
    }

    EXPECT_EQ(w.itemFiles().itemIds(), idsBefore);
    EXPECT_EQ(read, 1);
    EXPECT_EQ(w.document().ProjectName, "Opened");
    EXPECT_EQ(w.docFileName(), opened);
    // One item and not two: Cap could not be written and gets no node. The assertion also guards
    // the access to node 0 below.
    ASSERT_EQ(w.itemCount(), 1);
    EXPECT_EQ(w.itemNode(0)->text(0), u"Pen"_s);
    EXPECT_EQ(boxes(), QStringList { u"warning|Could not save item"_s });
}
#endif

// Choosing where to publish is kept with the presentation but is no edit: the next Open does
// not ask to save.
TEST_F(PublisherWindowTest, ChoosingADestinationLeavesThePresentationSaved)
{
    TfrmPres &w = start();
    const QString file = path(u"pres/Spring.tpp"_s);
    ASSERT_EQ(w.WritePresentationFile(file, false, false, false), 1);
    ASSERT_TRUE(w.docSaved());
    prompts.shown.clear();

    // The buttons are taken by position, counted from zero, so the fourth one must give DestGroup
    // the value 3. Adding or reordering buttons in the group changes what this line clicks.
    w.findChild<QWidget *>(u"DestGroup"_s)->findChildren<QRadioButton *>().at(3)->click();

    EXPECT_EQ(w.document().DestGroup, 3);
    EXPECT_TRUE(w.docSaved());
    const QString other = path(u"pres/Other.tpp"_s);
    writeDocument(other, "Other");
    prompts.fileNames << other;
    w.OpenClick();
    // The comparison covers the whole list, so a save prompt before the file dialog would show up
    // as an extra entry.
    EXPECT_EQ(boxes(), QStringList { u"open|Open"_s }) << "no save prompt";
    EXPECT_EQ(w.document().Intro, "Other");
}

// Templates open untitled; one that is not chosen or not read leaves the open document, its
// file and its item where they were.
TEST_F(PublisherWindowTest, ATemplateNotOpenedLeavesTheDocumentWithItsFile)
{
    TfrmPres &w = start();
    const QString file = path(u"pres/Titled.tpp"_s);
    writeDocument(file, "Titled");
    w.OpenPresentation(file);
    ASSERT_EQ(w.docFileName(), file);

    // No file name is queued, which the file dialog treats as cancelled.
    w.MoreTemplates1Click();
    EXPECT_EQ(w.document().Intro, "Titled");
    EXPECT_EQ(w.docFileName(), file) << "cancelled";

    // The path is chosen in the dialog but no such file was ever written, so this takes the path
    // of a failed read rather than of a cancel.
    prompts.fileNames << path(u"templates/missing.tpt"_s);
    w.MoreTemplates1Click();
    EXPECT_EQ(boxes().last(), "warning|Could not find file");
    EXPECT_EQ(w.docFileName(), file) << "not read";

    // Only the user's template is deleted because this test never writes the delivered one; New
    // then has nothing to load and must leave the document alone.
    QFile::remove(userTemplate());
    w.NewClick();
    EXPECT_EQ(w.docFileName(), file) << "no standard template anywhere";

    const QString other = path(u"templates/Other.tpt"_s);
    writeDocument(other, "Other");
    prompts.fileNames << other;
    w.MoreTemplates1Click();
    EXPECT_EQ(w.document().Intro, "Other");
    // Opening a template drops the earlier file name. Otherwise the next Save would write the
    // template's contents over Titled.tpp.
    EXPECT_TRUE(w.docFileName().isEmpty()) << "a template opens untitled";
}

// A save that does not reach the Project Center leaves the document's file, its item and its
// unsaved state as they were, so the next Save goes where the document belongs.
TEST_F(PublisherWindowTest, AProjectCenterSaveThatDoesNotHappenLeavesTheDocumentAsItWas)
{
    using Server = FakeProjectCenterSave;
    FakeProjectCenterSave server(prompts);
    const QString local = path(u"pres/Local.tpp"_s);
    struct Case
    {
        const char *what;
        std::function<void(TfrmPres &)> open; // the document before the save
        Server::Outcome server;
        std::function<void(TfrmPres &)> save;
        // The file name and the id that the document must have before the save and, unchanged,
        // after it.
        QString name;
        int id;
    };
    // Three starting points: untitled, a local file, and a Project Center item. The last is saved
    // with 'P' first, which gives it the id 77 and the working copy PC_77.tpp in the session's
    // temporary folder.
    const Case cases[] = {
        { "a new document whose picker is cancelled", [](TfrmPres &) {}, Server::Cancels,
          [&](TfrmPres &w) { prompts.replies << Prompts::Reply::Yes; w.SaveClick(); }, QString(),
          -1 },
        { "a local file whose Save to Project Center As is cancelled",
          [&](TfrmPres &w) { ASSERT_EQ(w.WritePresentationFile(local, false, false, false), 1); },
          Server::Cancels, [](TfrmPres &w) { w.FileSaveAsPCExecute(); }, local, -1 },
        { "an item whose upload fails",
          [](TfrmPres &w) { ASSERT_TRUE(w.SaveDocumentAs('P')); }, Server::Fails,
          [](TfrmPres &w) { w.SaveClick(); }, SessionTempDir + u"/PC_77.tpp"_s, 77 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        TfrmPres &w = start();
        // The server accepts everything while the document is being set up, even in the failing
        // case, because an item has to exist before a later upload of it can fail.
        server.outcome = Server::Takes;
        c.open(w);
        ASSERT_EQ(w.docFileName(), c.name);
        ASSERT_EQ(w.docProjectCenterId(), c.id);
        const QString caption = w.windowTitle();
        w.document().ProjectName = "Edited";
        w.SetSaved(false);
        prompts.shown.clear();
        // The set-up may have uploaded the item already. Clearing the list here lets the check at
        // the end see the uploads of the last Save only.
        server.uploadedTo.clear();
        server.outcome = c.server;

        c.save(w);

        EXPECT_EQ(w.docFileName(), c.name);
        EXPECT_EQ(w.docProjectCenterId(), c.id);
        EXPECT_FALSE(w.docSaved());
        EXPECT_EQ(w.windowTitle(), caption);
        // Only warnings are compared, as the questions asked on the way differ from case to case.
        EXPECT_EQ(boxes().filter(u"warning|"_s),
                  c.server == Server::Fails ? QStringList { u"warning|Could not save item"_s }
                                            : QStringList())
            << "told once, where the save failed; a cancel is not told";
        QStringList left;
        // The pattern finds working copies whose name goes on with a T after the underscore.
        // PC_77.tpp does not match, so the copy that the document really uses is not counted.
        for (const QFileInfo &f : QDir(SessionTempDir).entryInfoList({ u"PC_T*"_s }, QDir::Files))
            left << f.fileName();
        EXPECT_EQ(left, QStringList()) << "no working copy the document does not use";

        // The next Save goes where the document belongs.
        server.outcome = Server::Takes;
        prompts.shown.clear();
        // An untitled document has no place to go, so the next Save must ask again. Cancel ends
        // the case here, since no file was written that could be read back.
        if (c.name.isEmpty()) {
            prompts.replies << Prompts::Reply::Cancel;
            w.SaveClick();
            EXPECT_EQ(boxes(), QStringList { u"question|Save to Project Center?"_s });
            continue;
        }
        w.SaveClick();
        EXPECT_TRUE(w.docSaved());
        EXPECT_EQ(w.docFileName(), c.name);
        // A local document has the id -1 and must upload nothing; the item must be uploaded once,
        // under its own id 77 and not as a new one.
        EXPECT_EQ(server.uploadedTo, c.id > 0 ? QList<qint32> { c.id } : QList<qint32>());
        // Reading the file back proves that the edit reached the disk and not just the window's
        // state.
        const std::optional<OpenedPresentation> written
            = ReadPresentationFile(c.name, w.autoSaveFile(), QDate(2026, 5, 4), prompts);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->document.ProjectName, "Edited");
    }
}

// Opening from the Project Center asks about the unsaved document once, before the picker;
// the item that then does not load leaves the document as it was.
TEST_F(PublisherWindowTest, OpenFromProjectCenterAsksOnceBeforeThePicker)
{
    // The services are shared by the whole program, so they are copied here and put back at the
    // end; otherwise later tests would call a lambda whose captured variables are gone.
    const NeighbourServices savedServices = neighbourServices();
    int picked = 0;
    neighbourServices().pickFromProjectCenter = [&](ProjectCenterMode mode, QByteArray &keys) {
        EXPECT_EQ(mode, ProjectCenterMode::OpenPresentation);
        ++picked;
        keys = "5\t";
        return true;
    };
    TfrmPres &w = start();
    w.document().ProjectName = "Unsaved";
    w.SetSaved(false);
    // Only the No is needed. The Cancel is there for a second question, which would also show up
    // in the list of boxes.
    prompts.replies << Prompts::Reply::No << Prompts::Reply::Cancel;

    w.FileOpenPCExecute();

    EXPECT_EQ(picked, 1);
    // The order matters too: the question comes first, then the failed load. Had the No already
    // dropped the document, nothing would be left to return to.
    EXPECT_EQ(boxes(), (QStringList { u"question|Presentation Not Saved"_s,
                                      u"warning|Unable to load"_s }));
    EXPECT_EQ(w.document().ProjectName, "Unsaved");
    EXPECT_FALSE(w.docSaved());
    neighbourServices() = savedServices;
}

// A save to a local file or a template that is not written keeps the item the document
// saves to.
TEST_F(PublisherWindowTest, ALocalSaveNotWrittenKeepsTheProjectCenterItem)
{
    const NeighbourServices savedServices = neighbourServices();
    // The key is both input and output: 0 asks for a new item and becomes 77, while an existing
    // key such as 77 comes back unchanged.
    neighbourServices().saveProjectCenterItem = [](ProjectItemType, int, const QByteArray &,
                                                   const QString &, int, qint32 &key) {
        key = key == 0 ? 77 : key;
        return true;
    };
    TfrmPres &w = start();
    w.AddItemClick();
    ASSERT_TRUE(w.SaveDocumentAs('P'));
    const QString workingCopy = w.docFileName();
    w.SetSaved(false);
    // A folder where the file would go: it cannot be written.
    const QString blocked = path(u"pres/Blocked.tpp"_s);
    ASSERT_TRUE(QDir().mkpath(blocked));

    prompts.fileNames << blocked;
    // 'F' saves to a file chosen in the dialog, while 'P' above saved to the Project Center.
    EXPECT_FALSE(w.SaveDocumentAs('F'));
    // The same obstacle for the template: a folder already has the name of the file to be written.
    ASSERT_TRUE(QDir().mkpath(path(u"templates/Blocked.tpt"_s)));
    prompts.fileNames << path(u"templates/Blocked.tpt"_s);
    prompts.replies << Prompts::Reply::Yes; // keep the items
    w.SaveAsOtherTemplateClick();

    // The id and the file name may change only after a write has succeeded. If they changed
    // earlier, the next Save would miss the item.
    EXPECT_EQ(w.docProjectCenterId(), 77);
    EXPECT_EQ(w.docFileName(), workingCopy);
    EXPECT_FALSE(w.docSaved());
    neighbourServices() = savedServices;
}

TEST_F(PublisherWindowTest, PlacementIsRestoredWithinTheScreenAndNeverMinimised)
{
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        QRect stored;
        int state;
        bool maximised;
    };
    // The first rectangle starts 100 pixels past the right edge and must be moved back. The stored
    // state 1 must come back as a normal window, and only 2 as a maximised one.
    const Case cases[] = {
        { QRect(screen.width() + 100, 10, 1000, 760), 0, false },
        { QRect(5, 5, 1000, 760), 1, false },
        { QRect(5, 5, 1000, 760), 2, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        // The placement is stored with state 0 and the state key is then overwritten with the
        // value under test. Both must be in the settings before start() reads them.
        WriteWindowPlacement(*std::make_unique<SettingsStore>(), { c.stored, 0 });
        SettingsStore().writeInteger(u"PresPublisher"_s, u"WindowState"_s, c.state);
        window.reset();

        TfrmPres &w = start();

        EXPECT_FALSE(w.isMinimized());
        EXPECT_EQ(w.isMaximized(), c.maximised);
        if (!c.maximised) {
            // geometry() leaves out the window frame, so the expected rectangle is worked out with
            // the frame's margins. The next check uses frameGeometry() to make sure that the frame
            // fits on the screen as well.
            EXPECT_EQ(w.geometry(), FitToArea(c.stored, WindowFrameMargins(&w), screen, 30));
            EXPECT_TRUE(screen.contains(w.frameGeometry()));
        }
    }
}

TEST_F(PublisherWindowTest, ClosingAsksUnlessSavedAndANormalCloseDeletesTheAutoSaveFile)
{
    TfrmPres &w = start();
    writeDocument(w.autoSaveFile(), "Timer copy");
    w.SetSaved(false);
    prompts.replies << Prompts::Reply::Cancel;

    // close() returns false when the window refuses the close event. The auto-save file must then
    // survive, because the work is still open and unsaved.
    EXPECT_FALSE(w.close()) << "Cancel keeps the window";
    EXPECT_TRUE(QFileInfo::exists(w.autoSaveFile()));

    w.AddItemClick();
    // The item's file name has to be taken now, while the window still has its items; after the
    // close the test checks that the file is gone.
    const QString itemFile = w.itemFiles().ItemFileName(w.itemFiles().itemIds().value(0));
    prompts.replies << Prompts::Reply::No;
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(QFileInfo::exists(w.autoSaveFile()));
    EXPECT_FALSE(QFileInfo::exists(itemFile));
    // The close has also stored the window's state, which the next start reads back.
    EXPECT_TRUE(SettingsStore().valueExists(u"PresPublisher"_s, u"WindowState"_s));
}

} // namespace
