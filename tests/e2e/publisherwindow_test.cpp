// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The presentation publisher window against the stand-in: the standard template fetched into
// the per-user folder, saving to and opening from the Project Center, a saved item imported
// into the shown one, and products added from a list.
#include "clientserverfixture.h"

#include "client/base/folders.h"
#include "client/net/projectcentercalls.h"
#include "client/presentations/document/presentationitem.h"
#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/presentationfileio.h"
#include "client/presentations/presentationnames.h"
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/document/prespicturefile.h"
#include "client/presentations/publisher/frmpres.h"
#include "client/presentations/publisher/items/presitempage.h"
#include "client/presentations/publisher/publish/presdistreportpage.h"
#include "client/presentations/publisher/publish/presoptionboxes.h"
#include "client/presentations/publisher/publish/prespreviewpage.h"
#include "client/presentations/publisher/publish/prespreviewpaper.h"
#include "client/presentations/publisher/tools/presspelling.h"
#include "client/print/dmprint.h"
#include "client/services/projectcenterfiles.h"
#include "client/session/neighbourservices.h"
#include "common/protocol/commands.h"
#include "common/protocol/sessioncodec.h"
#include "common/win1252codec.h"
#include "platform/report/reportdocument.h"
#include "platform/settingsstore.h"
#include "tests/client/presentations/document/oldpresentationwriter.h"
#include "tests/dirserver/httpexchange.h"
#include "tests/support/testdata.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class PublisherWindowE2e : public LoggedInFixture
{
protected:
    // The base SetUp logs in and prepares tcm, Settings and prompts, so it runs first. Its ASSERTs
    // would return only from the base method, hence the fatal failure check here. The neighbour
    // services are copied before a test replaces one of them.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoggedInFixture::SetUp());
        ASSERT_TRUE(m_session.isValid());
        SessionTempDir = m_session.path();
        m_savedServices = neighbourServices();
        context.prompts = &prompts;
        context.cm = &tcm;
        context.user = &Settings;
        // Each feature asked about counts as granted, so no test depends on the account's rights.
        context.featureCheck = [](int, bool) { return true; };
        context.preferences.PresFilePath = dataDir() + u"/pres/"_s;
        context.preferences.TemplatePath = dataDir() + u"/templates/"_s;
        context.sessionTempDir = SessionTempDir;
    }
    void TearDown() override
    {
        // The window goes first, because its context points to the prompts, the connection and the
        // settings that the base class tears down. The callbacks a test installed capture the
        // fixture or the test's locals, so they are put back before those end.
        window.reset();
        neighbourServices() = m_savedServices;
        LoggedInFixture::TearDown();
    }

    // Opens a publisher window and runs its start-up step by hand instead of waiting for the
    // timer. The reference is valid until the next start() or window.reset(). A second start()
    // builds the new window before the old one is destroyed, so tests that need the old one gone
    // reset it first.
    TfrmPres &start()
    {
        window = std::make_unique<TfrmPres>(context);
        // The sample texts hold names no dictionary knows; publishing checks the spelling
        // first, and these tests are not about its dialog.
        window->askSpelling = [](const PresSpellQuestion &) {
            return PresSpellAnswer { PresSpellAnswer::IgnoreAll, {} };
        };
        window->ActivateTimerTimer();
        return *window;
    }

    // demo's folder "Spring Promotion" under Private.
    qint32 springFolder()
    {
        // The parent is compared as well as the name, since a folder of the same name could lie
        // elsewhere in the tree. Zero stands for not found, which is why callers check for a value
        // above 0.
        const ServerCall<QList<ProjectFolderEntry>> folders = calls::projectFolders(tcm);
        for (const ProjectFolderEntry &f : folders.value)
            if (f.parent == ProjectFolder::Private && f.name == "Spring Promotion")
                return f.id;
        return 0;
    }

    // The Project Center's save dialog: a new item goes into the folder; counted.
    void saveNewItemsTo(qint32 folder)
    {
        // A picker is needed just when the caller asks for a folder choice and the key is still 0.
        // A save to a known item passes straight through with its key and leaves savePickerShown
        // alone, which is how tests tell the two apart. The upload fills key for a new item.
        neighbourServices().saveProjectCenterItem =
            [this, folder](ProjectItemType type, int count, const QByteArray &items,
                           const QString &file, int chosenFolder, qint32 &key) {
                if (chosenFolder == ProjectFolder::ChooseFolder && key == 0) {
                    ++savePickerShown;
                    chosenFolder = folder;
                }
                return UploadProjectCenterItem(chosenFolder, type, count, items, file, key);
            };
    }

    // The window's presentation, titled projectName, saved to a new item in demo's "Spring
    // Promotion" folder; the item's key, 0 when it was not saved.
    int saveToNewItem(TfrmPres &w, const QByteArray &projectName)
    {
        const qint32 folder = springFolder();
        EXPECT_GT(folder, 0);
        saveNewItemsTo(folder);
        w.document().ProjectName = projectName;
        // 'P' saves to the Project Center; 'F', used further down, saves to a local file.
        return w.SaveDocumentAs('P') ? w.docProjectCenterId() : 0;
    }

    // How many requests of code the stand-in has served.
    int served(int code)
    {
        // The stats text holds pairs such as " 1004=3". The leading space keeps 1004 from matching
        // the end of a longer number such as 11004. A code that is not listed captures nothing and
        // converts to 0.
        const QRegularExpression count(u" %1=(\\d+)"_s.arg(code));
        return count.match(QString::fromLatin1(control("stats"))).captured(1).toInt();
    }

    // The item's presentation as the stand-in holds it.
    std::optional<OpenedPresentation> stored(int key)
    {
        // An earlier copy is deleted first, so a failed download cannot be mistaken for the item's
        // present content. The file is read with separate prompts, which keeps boxes from this
        // check out of the list the test examines.
        const QString copy = SessionTempDir + u"/check.tpp"_s;
        QFile::remove(copy);
        if (!DownloadProjectCenterFile(key, copy))
            return std::nullopt;
        FakePrompts quiet;
        return ReadPresentationFile(copy, {}, QDate(2026, 5, 4), quiet);
    }

    // A presentation (or, by its name, template) saved as name with the project name given.
    QString writeDocument(const QString &name, const QByteArray &projectName)
    {
        // The name may include a subfolder, so the folder is created first. The ending decides the
        // format: ".tpt" writes a template, anything else a presentation. A non-empty result from
        // the writer means it succeeded.
        const QString file = dataDir() + u'/' + name;
        QDir().mkpath(QFileInfo(file).absolutePath());
        PresentationDocument document;
        document.ProjectName = projectName;
        FakePrompts quiet;
        EXPECT_FALSE(
            ::WritePresentationFile(file, file.endsWith(u".tpt"), document, {}, quiet).isEmpty());
        return file;
    }

    // Downloads and uploads in progress use names that begin with PC_T in the session folder. An
    // empty list after an operation shows that its temporary file was renamed or deleted.
    QStringList downloadsLeft() const
    {
        QStringList left;
        for (QDirIterator it(SessionTempDir, { u"PC_T*"_s }, QDir::Files); it.hasNext();)
            left << it.next();
        return left;
    }

    // Declared before the window, so it is destroyed after it.
    PublisherContext context;
    std::unique_ptr<TfrmPres> window;
    // Counts saves that needed a folder choice, not uploads in general.
    int savePickerShown = 0;

private:
    // Removes its folder when the fixture object is destroyed, which is after TearDown has closed
    // the window.
    QTemporaryDir m_session;
    NeighbourServices m_savedServices;
};

// The template is looked for in two places: it must be in the per-user folder and must not have
// been written beside the program. The open document is then untitled, with an empty file name and
// NEW in the caption.
TEST_F(PublisherWindowE2e, NewOpensTheStandInsTemplateFetchedIntoThePerUserFolder)
{
    TfrmPres &w = start();

    const QString fetched = GetAppDataDir() + u"Data/"_s + QLatin1String(kStandardTemplateFile);
    EXPECT_TRUE(QFileInfo::exists(fetched));
    EXPECT_FALSE(QFileInfo::exists(exeDir() + u'/' + QLatin1String(kStandardTemplateFile)))
        << "the program folder is only read";
    EXPECT_TRUE(w.documentOpen());
    EXPECT_EQ(w.document().TextFont.name, "Arial");
    EXPECT_TRUE(w.docFileName().isEmpty());
    EXPECT_EQ(w.windowTitle(), "Presentation Publisher - NEW");
    // Entries of boxes() read as kind, a bar, then the caption. The start-up tip is the one box
    // expected here.
    EXPECT_EQ(boxes(), QStringList { u"hideable|Did you know?"_s });
}

// Saves twice and compares the counters and the key between the saves. The first save creates the
// item through the picker; the second has to find the key in the document and upload to it.
TEST_F(PublisherWindowE2e, ASecondSaveUploadsToTheSameItemWithoutAPicker)
{
    const qint32 folder = springFolder();
    ASSERT_GT(folder, 0);
    saveNewItemsTo(folder);
    TfrmPres &w = start();
    w.document().ProjectName = "Harbor Bank Mugs";
    w.AddItemClick();
    w.shownItem().ItemNameFld = "Classic Mug";

    ASSERT_TRUE(w.SaveDocumentAs('P'));

    const int key = w.docProjectCenterId();
    EXPECT_GT(key, 0);
    EXPECT_EQ(savePickerShown, 1);
    // After the save the document's file is the local copy named after the item's key, so the key
    // and the file name must agree.
    EXPECT_EQ(w.docFileName(), MakeProjectCenterFileName(key, u"tpp"_s));
    EXPECT_TRUE(w.docSaved());
    EXPECT_EQ(w.windowTitle(),
              "Presentation Publisher - PC: Private (demo)\\Spring Promotion\\Harbor Bank Mugs");
    EXPECT_EQ(downloadsLeft(), QStringList()) << "the temporary name became the item's";

    // The title is set directly on the document, so the unsaved flag is set by hand to give Save
    // something to do.
    w.document().ProjectName = "Harbor Bank Mugs, second draft";
    w.SetSaved(false);
    w.SaveClick();

    EXPECT_EQ(savePickerShown, 1) << "no picker the second time";
    EXPECT_EQ(w.docProjectCenterId(), key);
    EXPECT_TRUE(w.docSaved());
    // The item is fetched back from the server, because the window's own state would not show
    // whether the second upload arrived.
    const QString copy = SessionTempDir + u"/check.tpp"_s;
    ASSERT_TRUE(DownloadProjectCenterFile(key, copy));
    const std::optional<OpenedPresentation> stored
        = ReadPresentationFile(copy, w.autoSaveFile(), QDate(2026, 5, 4), prompts);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->document.ProjectName, "Harbor Bank Mugs, second draft");
    // The mug added before the first save is still in the file after the second.
    EXPECT_EQ(stored->itemFiles.size(), 1);
    // Still just the start-up tip: neither save raised a box.
    EXPECT_EQ(boxes(), QStringList { u"hideable|Did you know?"_s });
}

// The document starts as a local file and a Project Center save is then cancelled. The file name,
// the unsaved flag and the lack of an item must come through unchanged, so that a plain Save still
// writes the local file.
TEST_F(PublisherWindowE2e, ACancelledProjectCenterSaveLeavesALocalDocumentItsFile)
{
    int pickers = 0;
    // Plays a user who closes the picker: it returns false and leaves the key at 0, without
    // uploading. The count shows that the picker was reached.
    neighbourServices().saveProjectCenterItem = [&](ProjectItemType, int, const QByteArray &,
                                                    const QString &, int, qint32 &key) {
        ++pickers;
        key = 0; // the user closed the picker
        return false;
    };
    TfrmPres &w = start();
    const QString local = dataDir() + u"/pres/Local.tpp"_s;
    QDir().mkpath(dataDir() + u"/pres"_s);
    // A result of 1 means the file was written; it also makes this path the document's own file.
    ASSERT_EQ(w.WritePresentationFile(local, false, false, false), 1);
    w.document().ProjectName = "Edited";
    w.SetSaved(false);
    // Cleared so that boxes() below holds just what the cancelled save shows.
    prompts.shown.clear();

    EXPECT_FALSE(w.SaveDocumentAs('P'));

    EXPECT_EQ(pickers, 1);
    EXPECT_EQ(boxes(), QStringList()) << "the user cancelled: nothing to tell";
    EXPECT_EQ(w.docFileName(), local);
    // -1 means that the document belongs to no Project Center item.
    EXPECT_EQ(w.docProjectCenterId(), -1);
    EXPECT_FALSE(w.docSaved());
    EXPECT_EQ(downloadsLeft(), QStringList());

    w.SaveClick();
    // Still 1: Save went to the local file and did not try the Project Center again.
    EXPECT_EQ(pickers, 1);
    EXPECT_TRUE(w.docSaved());
    const std::optional<OpenedPresentation> stored
        = ReadPresentationFile(local, w.autoSaveFile(), QDate(2026, 5, 4), prompts);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->document.ProjectName, "Edited");
}

// Saves an item, closes the window, and opens the item in a new one. Three opens that do not
// succeed follow, each checked by saving afterwards and downloading the item, which shows whether
// the document kept its link to it.
TEST_F(PublisherWindowE2e, OpenFromProjectCenterKeepsTheItemForTheNextSave)
{
    const qint32 folder = springFolder();
    ASSERT_GT(folder, 0);
    saveNewItemsTo(folder);
    {
        TfrmPres &first = start();
        first.document().ProjectName = "Trade Show Bags";
        first.AddItemClick();
        first.shownItem().ItemNameFld = "Tote";
        ASSERT_TRUE(first.SaveDocumentAs('P'));
    }
    const int key = window->docProjectCenterId();
    window.reset();
    // Without the local copy the open has to download the item.
    QFile::remove(MakeProjectCenterFileName(key, u"tpp"_s));
    neighbourServices().pickFromProjectCenter = [key](ProjectCenterMode mode, QByteArray &keys) {
        EXPECT_EQ(mode, ProjectCenterMode::OpenPresentation);
        // Keys come back as a list with a tab after each one; key 12 would be returned as "12" and
        // a tab.
        keys = QByteArray::number(key) + '\t';
        return true;
    };

    TfrmPres &w = start();
    w.FileOpenPCExecute();

    EXPECT_EQ(w.document().ProjectName, "Trade Show Bags");
    EXPECT_EQ(w.docProjectCenterId(), key);
    EXPECT_EQ(w.docFileName(), MakeProjectCenterFileName(key, u"tpp"_s));
    EXPECT_EQ(w.itemCount(), 1);
    EXPECT_EQ(w.itemNode(0)->text(0), "Tote");
    EXPECT_TRUE(w.docSaved());
    EXPECT_EQ(w.windowTitle(),
              "Presentation Publisher - PC: Private (demo)\\Spring Promotion\\Trade Show Bags");

    // Opens that fail or are cancelled: each is told, and the document stays with its item,
    // so the next Save uploads to it.
    const QString refused = dataDir() + u"/refused.tpp"_s;
    const QString older = dataDir() + u"/older.tpp"_s;
    {
        QFile bad(refused);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("not a presentation");
        QFile old(older);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        OldPresentationValues values;
        values.doc.ProjectName = "Older";
        old.write(WriteOldPresentation(1020, values));
    }
    // One open that does not go through: a label for failure messages, the action, and the box
    // expected last. The answers each action needs are queued inside it, right before the call.
    struct Trigger
    {
        const char *what;
        std::function<void()> open;
        QString told;
    };
    const Trigger triggers[] = {
        { "a file the reader refuses", [&] { prompts.fileNames << refused; w.OpenClick(); },
          u"warning|Invalid File Format"_s },
        { "an older file whose import is cancelled",
          [&] { prompts.fileNames << older; prompts.questionAnswers << false; w.OpenClick(); },
          u"confirm|Importing older project file"_s },
        { "an item that does not download", [&] { EXPECT_FALSE(w.OpenFromProjectCenter(999999)); },
          u"warning|Unable to load"_s },
    };
    // Numbers the titles, draft 1 to draft 3. With a new title each round, the upload of an
    // earlier round cannot pass for the present one.
    int draft = 0;
    for (const Trigger &t : triggers) {
        SCOPED_TRACE(t.what);
        const QByteArray title = "Trade Show Bags, draft " + QByteArray::number(++draft);
        w.document().ProjectName = title;
        // Marked as saved so the open does not ask about unsaved changes first. That question
        // would use up the answer queued for the import.
        w.SetSaved(true);
        prompts.shown.clear();

        t.open();

        EXPECT_EQ(boxes().last(), t.told);
        EXPECT_FALSE(boxes().contains(u"question|Presentation Not Saved"_s));
        EXPECT_EQ(w.document().ProjectName, title);
        EXPECT_EQ(w.docProjectCenterId(), key);
        EXPECT_EQ(w.docFileName(), MakeProjectCenterFileName(key, u"tpp"_s));

        // Now marked as changed, so Save uploads the round's title.
        w.SetSaved(false);
        w.SaveClick();

        EXPECT_TRUE(w.docSaved());
        // The 1 comes from the very first save, before the window was reopened.
        EXPECT_EQ(savePickerShown, 1) << "no picker: the item is known";
        const QString copy = SessionTempDir + u"/check.tpp"_s;
        QFile::remove(copy);
        ASSERT_TRUE(DownloadProjectCenterFile(key, copy));
        const std::optional<OpenedPresentation> stored
            = ReadPresentationFile(copy, w.autoSaveFile(), QDate(2026, 5, 4), prompts);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->document.ProjectName, title) << "uploaded to the original item";
    }
}

// Uploads a single product item directly through the service, then imports it twice: once with no
// item shown, which must fail, and once into a new item, which takes over its values. Both times
// the temporary download has to be gone.
TEST_F(PublisherWindowE2e, ASavedItemImportsIntoTheShownItemAndNoDownloadStays)
{
    const qint32 folder = springFolder();
    ASSERT_GT(folder, 0);
    PresentationItem saved;
    saved.ItemNameFld = "Saved Mug";
    // Set to false so that the imported item's tree picture can be checked: it must change to the
    // excluded one.
    saved.IncludeInPres = false;
    saved.Qty[0] = "144";
    // Written in a block of its own so the file is closed before the upload reads it.
    const QString file = SessionTempDir + u"/saved.dat"_s;
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(WriteItemBytes(saved));
    }
    // Zero asks for a new item; the upload puts the new key here for the imports below.
    qint32 key = 0;
    ASSERT_TRUE(UploadProjectCenterItem(folder, ProjectItemType::PresProduct, 1, "Saved Mug\t",
                                        file, key));
    TfrmPres &w = start();

    // No item shown: nothing is imported, and the download is gone.
    EXPECT_FALSE(w.ImportProjectCenterItem(key, 1028));
    EXPECT_EQ(downloadsLeft(), QStringList());

    w.AddItemClick();
    EXPECT_TRUE(w.ImportProjectCenterItem(key, 1028));
    EXPECT_EQ(downloadsLeft(), QStringList());
    EXPECT_EQ(w.shownItem().ItemNameFld, "Saved Mug");
    EXPECT_EQ(w.shownItem().Qty[0], "144");
    EXPECT_EQ(w.itemNode(0)->text(0), "Saved Mug");
    EXPECT_EQ(TfrmPres::itemImage(w.itemNode(0)), TfrmPres::kExcludedImage);
    // An import changes the document, so it counts as unsaved.
    EXPECT_FALSE(w.docSaved());
}

// What a user does first: three products from a match list, an adjustment on all of them,
// saved locally and opened again.
TEST_F(PublisherWindowE2e, ProductsFromAListBecomeOneItemEach)
{
    TfrmPres &w = start();
    prompts.shown.clear();
    prompts.questionAnswers << false; // Classic Mugs: the decorated picture

    // The result 1 reports success, not the number added: three products go in and the item count
    // becomes 3.
    EXPECT_EQ(w.AddProductItems("500001\t500002\t500004\t", true), 1);

    ASSERT_EQ(w.itemCount(), 3);
    EXPECT_EQ(w.itemsNode()->text(0), "Items (3)");
    // Positions start at 0, so 2 is the last of the three items.
    EXPECT_EQ(w.currentItem(), 2);
    EXPECT_EQ(w.itemNode(0)->text(0), "Classic Mugs");
    EXPECT_EQ(w.itemNode(1)->text(0), "Executive Pens");
    EXPECT_EQ(w.itemNode(2)->text(0), "Eco Water Bottles");
    QStringList notices;
    // Other boxes may appear while products are added, so the pricing warnings are picked out by
    // caption; two of the three products raise one.
    for (const FakePrompts::Shown &box : prompts.shown)
        if (box.caption == "Net Pricing Warning")
            notices << box.text;
    EXPECT_EQ(notices.size(), 2) << notices.join('\n').toStdString();

    // The adjustment is type 1 with a value of 10. After reopening, the type reads back as "1" and
    // the first price is below its catalog price, which is the ten percent taken off.
    w.ApplyPriceAdjustmentToItems({ 1, 10, 0, "123456" }, "ALL");
    prompts.fileNames << dataDir() + u"/pres/walk.tpp"_s;
    ASSERT_TRUE(w.SaveDocumentAs('F'));

    // A second window reads the saved file, so the checks below see what was written and not what
    // the first window holds in memory.
    std::unique_ptr<TfrmPres> again = std::make_unique<TfrmPres>(context);
    again->ActivateTimerTimer();
    ASSERT_EQ(again->OpenPresentation(dataDir() + u"/pres/walk.tpp"_s), 1);
    ASSERT_EQ(again->itemCount(), 3);
    // Turns a position into an item id and reads that item from the reopened presentation's own
    // item files.
    const auto item = [&](int index) {
        return again->itemFiles().ReadItemFile(again->itemFiles().itemIds()[index], 0,
                                               again->document(), true).item;
    };
    const PresentationItem mugs = item(0);
    EXPECT_EQ(mugs.ItemNameFld, "Classic Mugs");
    EXPECT_FALSE(mugs.ItemPicData.isEmpty());
    EXPECT_EQ(mugs.TAVOID, "50001");
    EXPECT_FALSE(mugs.CoName.isEmpty());
    EXPECT_FALSE(mugs.CatPrc[0].isEmpty());
    EXPECT_EQ(mugs.PriceAdjustType, "1");
    // Prices are stored as text and need converting: compared as text, "9.50" would come after
    // "10.00".
    EXPECT_LT(mugs.Prc[0].toDouble(), mugs.CatPrc[0].toDouble()) << "10 % less";
    EXPECT_EQ(item(1).ItemNameFld, "Executive Pens");
    EXPECT_FALSE(item(2).ItemPicData.isEmpty());
}

// Every text the preview shows, one line each.
QString PreviewText(const TfrmPres &w)
{
    // Reads the finished report pages, not the widget, so the text of pages that are not on screen
    // is included. Pictures, lines and other kinds of item are skipped.
    QStringList texts;
    for (const report::ReportPage &page : w.previewPage()->document().pages)
        for (const report::ReportItem &item : page.items)
            if (item.kind == report::ItemKind::Text)
                texts << item.text;
    return texts.join(u'\n');
}

// Products added from the stand-in, saved, their supplier blocks gone stale in the file and
// the presentation opened again: the preview and the distributor report print the blocks as
// the stand-in has them, asking once per supplier for each run; a supplier whose refresh
// fails prints what the file holds.
TEST_F(PublisherWindowE2e, SupplierBlocksPrintAsTheStandInHasThemAskingOncePerSupplier)
{
    // The global dmPrint points to this test's own TdmPrint while the windows work; the last line
    // puts the former one back.
    TdmPrint print;
    TdmPrint *const savedPrint = dmPrint;
    dmPrint = &print;
    const QString file = dataDir() + u"/pres/stale.tpp"_s;
    std::map<QByteArray, QByteArray> companies; // TAVO ID -> the stand-in's company
    // The supplier of each item in item order, repeats included. The map beside it holds each
    // supplier once, and its size is the number of requests expected.
    QList<QByteArray> itemSuppliers;
    {
        TfrmPres &w = start();
        prompts.questionAnswers << false << false; // Classic Mugs twice: the decorated picture
        // Product 500001 is listed twice, so at least two items share a supplier. Asking once per
        // item would give four requests and fail the counts below.
        ASSERT_EQ(w.AddProductItems("500001\t500002\t500004\t500001\t", true), 1);
        ASSERT_EQ(w.itemCount(), 4);
        prompts.fileNames << file;
        ASSERT_TRUE(w.SaveDocumentAs('F'));
    }
    {
        // The file's blocks go stale.
        FakePrompts quiet;
        std::optional<OpenedPresentation> opened
            = ReadPresentationFile(file, {}, QDate::currentDate(), quiet);
        ASSERT_TRUE(opened.has_value());
        for (QByteArray &bytes : opened->itemFiles) {
            PresentationItem item = ReadItemBytes(bytes, 0).item;
            ASSERT_TRUE(item.AutoUpdateSuppInfo);
            ASSERT_FALSE(item.CoName.isEmpty());
            companies[item.TAVOID] = item.CoName;
            itemSuppliers << item.TAVOID;
            item.CoName = "Stale Co";
            // bytes refers to the entry in the opened list, so this assignment is what carries the
            // stale item into the file written below.
            bytes = WriteItemBytes(item);
        }
        ASSERT_FALSE(
            ::WritePresentationFile(file, false, opened->document, opened->itemFiles, quiet)
                .isEmpty());
    }
    const int suppliers = int(companies.size());
    ASSERT_GE(suppliers, 2) << "the products come from more than one supplier";

    TfrmPres &w = start();
    ASSERT_EQ(w.OpenPresentation(file), 1);
    // An empty QPrinterInfo stands for no printer, so the page size does not depend on the
    // printers of the machine running the test.
    w.previewPaperSize = [](bool landscape) { return PreviewPaperSize(landscape, QPrinterInfo()); };
    w.publishPage()->options()->box("PubPrintSuppInfo")->setChecked(true);
    const auto expectCompanies = [&](const QString &text, const QByteArray &failed) {
        for (const auto &[tavoId, company] : companies) {
            const QString line = u"Company: "_s
                + Win1252Codec::toUnicode(tavoId == failed ? QByteArray("Stale Co") : company);
            EXPECT_TRUE(text.contains(line)) << line.toStdString();
        }
        EXPECT_EQ(text.contains(u"Company: Stale Co"_s), !failed.isEmpty());
    };

    // The preview.
    int before = served(1004);
    w.BuildPreview();
    ASSERT_TRUE(w.previewLoaded());
    EXPECT_EQ(served(1004) - before, suppliers);
    expectCompanies(PreviewText(w), {});

    // The distributor report, as a text file.
    w.distReportPage()->setDestination(2);
    w.distReportPage()->setFormat(4);
    const QString report = dataDir() + u"/pres/distributor.txt"_s;
    // Queued before the report is created, as the answer to its file name dialog.
    prompts.fileNames << report;
    before = served(1004);
    w.CreateBtnClick(true);
    // The full number of requests again: the report asks for itself and does not reuse the
    // preview's answers.
    EXPECT_EQ(served(1004) - before, suppliers);
    QFile written(report);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << boxes().join(u' ').toStdString();
    expectCompanies(QString::fromUtf8(written.readAll()), {});

    // The first supplier's answer breaks off: its items print the file's block.
    EXPECT_EQ(control("next-reply 1004 short"), "OK");
    // The preview is closed and built again so that a new run asks the suppliers anew.
    w.ClosePreview();
    w.BuildPreview();
    ASSERT_TRUE(w.previewLoaded());
    expectCompanies(PreviewText(w), itemSuppliers.first());

    // Nothing of the refresh was written into the document.
    EXPECT_TRUE(w.docSaved());
    dmPrint = savedPrint;
}

// Publishing a presentation to the web through the stand-in: the page is served at the link
// the window shows, a second publication reuses the link when the user says so, and the
// Pagora post is taken; nothing is left in the session folder but the item files.
TEST_F(PublisherWindowE2e, PublishedToTheWebAndServedAtItsLink)
{
    // The print module is swapped for a local one here too, and put back on the last line.
    TdmPrint print;
    TdmPrint *const savedPrint = dmPrint;
    dmPrint = &print;
    TfrmPres &w = start();
    prompts.questionAnswers << false; // Classic Mugs: the decorated picture
    ASSERT_EQ(w.AddProductItems("500001\t", true), 1);
    w.publishPage()->setPublishName(u"Spring Catalog!"_s);
    // 3 publishes to the web; further down, 4 selects the Pagora post.
    w.document().DestGroup = 3;
    w.document().WebFormatPDF = true;
    w.document().WebShowInPagora = true;
    // The fields were set directly on the document, so the page has to be refreshed to show them
    // before Create is clicked.
    w.publishPage()->refresh();

    w.CreateBtnClick(false);
    const QByteArray id = w.document().WebLinkID;
    // "0" means the presentation has no web link, so a failed publication stops here with the text
    // of the last box.
    ASSERT_NE(id, "0") << prompts.shown.last().text.toStdString();
    const QUrl link(w.publishPage()->webLink());
    ASSERT_TRUE(link.path().endsWith(u"/onlpres/"_s + QString::fromLatin1(id)))
        << link.toString().toStdString();
    // The link answers with a redirect to the main file, so the page takes a second request,
    // resolved against the link.
    const HttpResponse moved = HttpResponse::get(link);
    const HttpResponse page
        = HttpResponse::get(link.resolved(QUrl(QString::fromLatin1(moved.header("Location")))));
    EXPECT_TRUE(page.body.startsWith("%PDF")) << page.status.constData();

    // Answers the question whether to publish under the existing link; the unchanged id below
    // shows that it was used.
    prompts.questionAnswers << true; // keep the link
    w.CreateBtnClick(false);
    EXPECT_EQ(w.document().WebLinkID, id);

    w.document().DestGroup = 4;
    w.publishPage()->refresh();
    w.CreateBtnClick(false);
    EXPECT_EQ(prompts.shown.last().caption, u"Publication Successful!"_s);

    // Lists files and folders at all depths. Item files, whose names begin with presitem, belong
    // to the open window and are left out; whatever else is found was left behind by publishing.
    QStringList left;
    QDirIterator it(SessionTempDir, QDir::AllEntries | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!QFileInfo(path).fileName().startsWith(u"presitem"_s))
            left << path;
    }
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    dmPrint = savedPrint;
}

// An HTML publication: its pages are titled with the publication's name, and every picture
// of their navigator is served by the stand-in.
TEST_F(PublisherWindowE2e, HtmlPagesAreTitledWithTheNameAndTheirNavigatorShows)
{
    TdmPrint print;
    TdmPrint *const savedPrint = dmPrint;
    dmPrint = &print;
    TfrmPres &w = start();
    w.AddItemClick();
    w.shownItem().ItemNameFld = "Classic Mug";
    // The space and the exclamation mark are dropped from the published name: "Spring Catalog!"
    // gives the title SpringCatalog and the first page SpringCatalog1.html.
    w.publishPage()->setPublishName(u"Spring Catalog!"_s);
    w.document().DestGroup = 3;
    w.document().WebFormatPDF = false;
    // Separate pages are what bring in the navigator, whose pictures are checked below.
    w.document().WebSeparatePages = true;
    w.document().WebShowInPagora = true; // the link leads to the stand-in's page server
    w.publishPage()->refresh();

    w.CreateBtnClick(false);
    const QByteArray id = w.document().WebLinkID;
    ASSERT_NE(id, "0") << prompts.shown.last().text.toStdString();
    const QUrl link(w.publishPage()->webLink());
    const HttpResponse moved = HttpResponse::get(link);
    const QUrl pageUrl = link.resolved(QUrl(QString::fromLatin1(moved.header("Location"))));
    EXPECT_TRUE(pageUrl.path().endsWith(u"/SpringCatalog1.html"_s))
        << pageUrl.toString().toStdString();
    const HttpResponse page = HttpResponse::get(pageUrl);
    ASSERT_EQ(page.status, "HTTP/1.0 200 OK");
    EXPECT_TRUE(page.body.contains("<title>SpringCatalog</title>"))
        << page.body.left(600).constData();
    EXPECT_TRUE(page.body.contains("<h1>SpringCatalog</h1>")) << page.body.left(600).constData();

    // Matches just pictures whose address begins with /mgs/, which are the navigator's; product
    // pictures elsewhere are not collected.
    static const QRegularExpression picture(u"<img src=\"(/mgs/[^\"]+)\""_s);
    QStringList pictures;
    for (const QRegularExpressionMatch &m : picture.globalMatch(QString::fromUtf8(page.body)))
        pictures << m.captured(1);
    // A page can show the same navigator picture more than once and in its own order. Dropping
    // repeats and sorting makes the list comparable with the four expected names.
    pictures.removeDuplicates();
    pictures.sort();
    EXPECT_EQ(pictures,
              (QStringList { u"/mgs/first.png"_s, u"/mgs/last.png"_s, u"/mgs/next.png"_s,
                             u"/mgs/prev.png"_s }));
    for (const QString &src : std::as_const(pictures)) {
        // The picture addresses start with a slash, so resolving them against the page keeps its
        // host and port and replaces the whole path.
        const HttpResponse shown = HttpResponse::get(pageUrl.resolved(QUrl(src)));
        EXPECT_EQ(shown.status, "HTTP/1.0 200 OK") << src.toStdString();
        EXPECT_EQ(shown.header("Content-Type"), "image/png") << src.toStdString();
        // Compares the first four bytes of the PNG signature, so an error page sent with an image
        // type would fail. The hex escape ends at P, which is not a hex digit.
        EXPECT_TRUE(shown.body.startsWith("\x89PNG")) << src.toStdString();
    }
    dmPrint = savedPrint;
}

// Saves to the Project Center, checks the stored recent entry and its menu text, then opens the
// item through that entry in a new window. Choosing the entry of the document already open must do
// nothing.
TEST_F(PublisherWindowE2e, APresentationSavedToTheProjectCenterIsARecentEntryThatOpensIt)
{
    const qint32 folder = springFolder();
    ASSERT_GT(folder, 0);
    saveNewItemsTo(folder);
    // Clears recent files stored earlier, so that RecentFile1 can only be the entry written by
    // this test.
    SettingsStore().eraseSection(u"PresPublisher"_s);
    {
        TfrmPres &first = start();
        first.document().ProjectName = "Recent Caps";
        ASSERT_TRUE(first.SaveDocumentAs('P'));
    }
    const int key = window->docProjectCenterId();
    ASSERT_GT(key, 0);
    // A Project Center entry is stored as "PC:", the path, a tab and the item's key. The key is
    // what lets it be opened again; the menu shows just the last part of the path.
    EXPECT_EQ(SettingsStore().readString(u"PresPublisher"_s, u"RecentFile1"_s, {}),
              u"PC:Private (demo)\\Spring Promotion\\Recent Caps\t"_s + QString::number(key));
    EXPECT_EQ(window->action(u"RecentFile1"_s)->text(), u"&1 Recent Caps"_s);
    window.reset();
    // Removes the local copy, so the entry has to fetch the item from the server.
    QFile::remove(MakeProjectCenterFileName(key, u"tpp"_s));

    TfrmPres &w = start();
    EXPECT_TRUE(w.action(u"RecentFile1"_s)->isVisible()) << "listed at start-up";
    // Recent files are numbered from 1, as in the action's name.
    w.RecentFileClick(1);
    EXPECT_EQ(w.document().ProjectName, "Recent Caps");
    EXPECT_EQ(w.docProjectCenterId(), key);

    // The open entry again: nothing happens, not even the question.
    w.SetSaved(false);
    prompts.shown.clear();
    w.RecentFileClick(1);
    EXPECT_EQ(boxes(), QStringList());
}

// The Project Center's path is Windows-1252 text: a folder with accented letters reads as it
// is in the caption and in the recent-file entry.
TEST_F(PublisherWindowE2e, AProjectCenterPathWithAccentsReadsRightInTheCaptionAndRecentEntry)
{
    const qint32 folder = springFolder();
    ASSERT_GT(folder, 0);
    // The folder is renamed after its id was looked up by the old name; the id stays valid. In
    // Windows-1252 the bytes C9 and E9 are É and é, so "\xC9t\xE9" must read as "Été" below.
    ASSERT_TRUE(calls::renameProjectFolder(tcm, { folder, "\xC9t\xE9 Promotion" }).answered());
    saveNewItemsTo(folder);
    SettingsStore().eraseSection(u"PresPublisher"_s);
    TfrmPres &w = start();
    w.document().ProjectName = "Summer Caps";
    ASSERT_TRUE(w.SaveDocumentAs('P'));
    const int key = w.docProjectCenterId();
    ASSERT_GT(key, 0);
    // Compared as Unicode text: bytes taken for UTF-8 or left undecoded would not give these
    // letters.
    EXPECT_EQ(w.windowTitle(),
              u"Presentation Publisher - PC: Private (demo)\\Été Promotion\\Summer Caps"_s);
    EXPECT_EQ(SettingsStore().readString(u"PresPublisher"_s, u"RecentFile1"_s, {}),
              u"PC:Private (demo)\\Été Promotion\\Summer Caps\t"_s + QString::number(key));
    EXPECT_EQ(w.action(u"RecentFile1"_s)->text(), u"&1 Summer Caps"_s);
}

// Whatever New and More Templates read opens untitled, a project chosen under "All Files"
// too: the next Save asks where to save, and the Project Center item the document came from
// keeps what it holds.
TEST_F(PublisherWindowE2e, WhatNewAndMoreTemplatesReadIsSavedNowhereWithoutAsking)
{
    TfrmPres &w = start();
    // The Project Center item that has to stay untouched through all the cases.
    const int key = saveToNewItem(w, "Harbor Bank Mugs");
    ASSERT_GT(key, 0);
    const QString otherTemplate = writeDocument(u"templates/Other.tpt"_s, "From a template");
    const QString project = writeDocument(u"pres/Local.tpp"_s, "From a project");
    QFile projectFile(project);
    ASSERT_TRUE(projectFile.open(QIODevice::ReadOnly));
    // Kept for a byte by byte comparison after each case, which notices a rewrite even if the
    // project name stays the same.
    const QByteArray projectBytes = projectFile.readAll();
    projectFile.close();

    // One way of opening something that has to end up untitled. An empty projectName means that
    // the name is just expected to differ from the item's.
    struct Case
    {
        const char *what;
        std::function<void()> open;
        QByteArray projectName;
    };
    const Case cases[] = {
        { "New", [&] { w.NewClick(); }, {} },
        { "More Templates, a template",
          [&] {
              prompts.fileNames << otherTemplate;
              w.MoreTemplates1Click();
          },
          "From a template" },
        { "More Templates, a project under All Files",
          [&] {
              prompts.fileNames << project;
              w.MoreTemplates1Click();
          },
          "From a project" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the Project Center item, so a key or file name carried over by
        // mistake would show up in the checks below.
        ASSERT_TRUE(w.OpenFromProjectCenter(key));
        ASSERT_EQ(w.docProjectCenterId(), key);
        ASSERT_EQ(w.document().ProjectName, "Harbor Bank Mugs");
        prompts.shown.clear();

        c.open();

        EXPECT_NE(w.document().ProjectName, "Harbor Bank Mugs") << "read";
        if (!c.projectName.isEmpty()) {
            EXPECT_EQ(w.document().ProjectName, c.projectName);
        }
        // Both signs of an untitled document: no file name and -1 for the item. Either one left
        // over would give Save a target without asking.
        EXPECT_TRUE(w.docFileName().isEmpty());
        EXPECT_EQ(w.docProjectCenterId(), -1);
        EXPECT_EQ(w.windowTitle(), u"Presentation Publisher - NEW"_s);

        // Cancels the question that Save is expected to ask, so nothing is written anywhere.
        prompts.replies << Prompts::Reply::Cancel;
        w.SaveClick();

        ASSERT_FALSE(boxes().isEmpty());
        EXPECT_EQ(boxes().last(), u"question|Save to Project Center?"_s) << "asked where to save";
        const std::optional<OpenedPresentation> item = stored(key);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->document.ProjectName, "Harbor Bank Mugs");
        ASSERT_TRUE(projectFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(projectFile.readAll(), projectBytes) << "the project read is not written";
        // Closed at the end of each round, since a QFile that is still open cannot be opened
        // again.
        projectFile.close();
    }
    // The 1 is from the save at the start; no case reached the picker.
    EXPECT_EQ(savePickerShown, 1);
}

// Work declined at an exit that was then cancelled, and the client killed: the next start
// brings that work back, never the auto-save written before the presentation went to the
// Project Center. The studio's edit is a picture it hands back.
TEST_F(PublisherWindowE2e, AKillAfterADeclinedExitBringsBackTheLatestWork)
{
    const QString start40x20 = dataDir() + u"/start.png"_s;
    {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QFile out(start40x20);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(PictureToPngBytes(picture));
    }
    // Reads the picture from the item's file and returns its size. With no item or more than one
    // it returns an invalid QSize, which equals none of the expected sizes.
    const auto pictureSize = [](TfrmPres &w) {
        if (w.itemCount() != 1)
            return QSize();
        const QByteArray bytes = w.itemFiles()
                                     .ReadItemFile(w.itemFiles().itemIds().first(), 0,
                                                   w.document(), true)
                                     .item.ItemPicData;
        return QImage::fromData(bytes).size();
    };
    struct Case
    {
        const char *what;
        // The timer wrote the edit too, and the user went on working before the exit.
        bool tickAfterTheEdit;
    };
    // The two cases differ in what the auto-save holds at the exit. In the first it dates from
    // before the Project Center save; in the second it has the edited picture but not the title
    // typed after it.
    for (const Case c : { Case { "no auto-save after the edit", false },
                          Case { "an auto-save after the edit, then more work", true } }) {
        SCOPED_TRACE(c.what);
        // The window is closed before its auto-save files are deleted, so the new round starts
        // with nothing to recover.
        window.reset();
        QFile::remove(AutoSaveFileName());
        QFile::remove(AutoSaveFileName() + u".old.tpp"_s);
        TfrmPres &w = start();
        w.AddItemClick();
        ASSERT_TRUE(w.itemPage()->SetItemPictureFromFile(start40x20));
        w.SetSaved(false);
        // Calls the timer's slot directly to write the auto-save. The save to the Project Center
        // that follows makes this file the outdated one that must not come back.
        w.AutoSaveTimerTimer();
        ASSERT_TRUE(QFileInfo::exists(w.autoSaveFile()));
        ASSERT_GT(saveToNewItem(w, "Studio Mugs"), 0);

        // The studio hands back a 30 x 25 picture, written and renamed into place.
        w.studioLauncher = [](const QStringList &given) {
            const QString result = QDir::fromNativeSeparators(given.value(1));
            QImage picture(30, 25, QImage::Format_RGB32);
            picture.fill(Qt::red);
            return picture.save(result + u".part"_s, "PNG")
                && QFile::rename(result + u".part"_s, result);
        };
        w.MocklanePicClick();
        // The window notices the result on its own time, so the test waits until it has stopped
        // waiting. The new size then shows that the red 30 x 25 picture replaced the blue 40 x 20
        // one.
        ASSERT_TRUE(waitFor([&w] { return !w.studioWaiting(); }));
        ASSERT_EQ(QImage::fromData(w.shownItem().ItemPicData).size(), QSize(30, 25));
        ASSERT_FALSE(w.docSaved());
        QByteArray lastTitle = "Studio Mugs";
        if (c.tickAfterTheEdit) {
            w.AutoSaveTimerTimer();
            // Written well before the exit, whatever the file system's clock resolution.
            ASSERT_TRUE(
                SetFileModified(w.autoSaveFile(), QDateTime::currentDateTime().addSecs(-60)));
            lastTitle = "Studio Mugs, red";
            // Changed after the auto-save, so "Studio Mugs, red" exists just in the window.
            // Finding it later shows that the exit stored the latest state.
            w.document().ProjectName = lastTitle;
        }

        // The exit: the publisher's question answered No, then the exit is cancelled
        // elsewhere; the client is killed, so the window goes without its closing steps.
        prompts.replies << Prompts::Reply::No;
        ASSERT_TRUE(w.FormCloseQuery());
        window.reset();

        prompts.shown.clear();
        prompts.questionAnswers.clear();
        prompts.questionAnswers << true; // recover, when asked
        TfrmPres &next = start();
        // Start-up may or may not offer the recovery. If it does, the latest work must come back;
        // if it does not, the explicit open below has to bring it.
        if (boxes().contains(u"question|Open last auto-save version?"_s)) {
            EXPECT_EQ(next.document().ProjectName, lastTitle);
            EXPECT_EQ(pictureSize(next), QSize(30, 25)) << "recovered";
        }
        // Start-up has to clear the auto-save from its usual name in both cases.
        EXPECT_FALSE(QFileInfo::exists(next.autoSaveFile()));
        // Marked as saved, so opening the auto-saved file does not stop to ask about changes.
        next.SetSaved(true);
        prompts.questionAnswers.clear();
        next.OpenAutoSaveFileExecute();
        EXPECT_EQ(next.document().ProjectName, lastTitle);
        EXPECT_EQ(pictureSize(next), QSize(30, 25)) << "Open Last Auto-Saved File";
    }
}

// An upload whose connection resets after it was sent is told once, where it failed, as one
// that may have been saved; the document stays unsaved with its item, and the next Save
// reaches it.
TEST_F(PublisherWindowE2e, AnUploadWhoseConnectionResetsIsToldOnce)
{
    TfrmPres &w = start();
    const int key = saveToNewItem(w, "Reset Caps");
    ASSERT_GT(key, 0);
    w.document().ProjectName = "Reset Caps, second draft";
    w.SetSaved(false);
    prompts.shown.clear();
    ASSERT_EQ(control("next-reply " + QByteArray::number(Command::PCSaveItem) + " reset"), "OK");

    w.SaveClick();

    EXPECT_EQ(boxes(), QStringList { u"warning|Item may have been saved"_s });
    EXPECT_FALSE(w.docSaved());
    // The key survives the failed upload, which is why the next Save goes to the same item and
    // needs no picker.
    EXPECT_EQ(w.docProjectCenterId(), key);

    // A third title tells the final upload apart from the second draft, which the server may have
    // stored before the reset.
    w.document().ProjectName = "Reset Caps, third draft";
    prompts.shown.clear();
    w.SaveClick();
    EXPECT_TRUE(w.docSaved());
    EXPECT_EQ(boxes(), QStringList());
    // The picker was shown just for the first save; neither the failed upload nor the repeat
    // opened it.
    EXPECT_EQ(savePickerShown, 1);
    const std::optional<OpenedPresentation> item = stored(key);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->document.ProjectName, "Reset Caps, third draft");
}

} // namespace
