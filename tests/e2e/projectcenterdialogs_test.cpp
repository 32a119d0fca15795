// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Project Center window's openers and its save and open dialogs against the stand-in:
// each item type opened where it belongs, the product-list limit, and what the dialogs give
// their callers.
#include "projectcenterwindowfixture.h"

#include "client/base/tabfields.h"
#include "client/base/texthelpers.h"
#include "client/projectcenter/projectcenterpickers.h"
#include "client/projectcenter/projectctrnote.h"
#include "client/search/form/frmprdsrch.h"
#include "client/search/form/prdsrchcontrols.h"
#include "client/search/form/productsearchtab.h"
#include "client/services/projectcenterfiles.h"
#include "client/session/neighbourservices.h"
#include "common/protocol/commands.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using ProjectCenterDialogsE2e = ProjectCenterWindowE2e;

// --- Opening --------------------------------------------------------------------------------

TEST_F(ProjectCenterDialogsE2e, DoubleClickedRowsOpenByTypeAfterTheOpenIsLogged)
{
    const qint32 spring = folderNamed(tcm, "Spring Promotion");
    QString page;
    ASSERT_TRUE(MakeProjectCenterTempName(page, "jpg"));
    // A catalog page is filed together with its picture, so a small JPEG is written to a temporary
    // name first.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(page, "JPEG"));
    qint32 key = 0;
    // The part before the tab is the item's name, the rest its text. The text separates its fields
    // by tildes; opening the item must turn them back into tabs, as the argument checked below
    // shows.
    ASSERT_TRUE(UploadProjectCenterItem(spring, ProjectItemType::CatalogPage, 1,
                                        "Page 4\tAcme~C~50001~2026~4~H~", page, key));
    // The first upload left its key here. It is cleared so that the second one starts without it.
    key = 0;
    ASSERT_TRUE(UploadProjectCenterItem(spring, ProjectItemType::PresProduct, 1, "Pres mug\t1028",
                                        {}, key));

    // Recorders stand in for the two editors. Keys and folder ids differ between runs, so they are
    // noted as comparisons: "note 1 1" means an existing item in the right folder. The note
    // recorder answers true and the art recorder false, which decides below whether the folder is
    // listed again.
    QList<QString> edited;
    projectCenterEditors().editNote = [&](qint32 k, qint32 folder, const QString &,
                                          const QString &subject) {
        edited << QStringLiteral("note %1 %2 %3").arg(k > 0).arg(folder == spring).arg(subject);
        return true;
    };
    projectCenterEditors().editArtFile = [&](qint32 k, qint32 folder, const QString &) {
        edited << QStringLiteral("art %1 %2").arg(k > 0).arg(folder == spring);
        return false;
    };

    const auto w = browse();
    selectFolder(*w, "Spring Promotion");
    // Opens a row the way a user does, by selecting it alone and double-clicking it.
    const auto open = [&](const char *name) {
        selectRows(*w, { QString::fromLatin1(name) });
        w->FileListDblClick();
    };
    open("Classic Mugs");
    open("mug");
    open("Page 4");
    // One tab is there before anything is opened, so three opened items make four, and the opened
    // ones start at index 1.
    ASSERT_EQ(tabs.tabs.size(), 4);
    EXPECT_EQ(Sessions[tabs.tabs[1].slot].SessionType, stProductDetail);
    EXPECT_EQ(Sessions[tabs.tabs[1].slot].Argument, "500001");
    EXPECT_EQ(Sessions[tabs.tabs[2].slot].SessionType, stProductSearch);
    // The criteria line as the search form wrote it, with its tabs back.
    EXPECT_EQ(GetTabField(Sessions[tabs.tabs[2].slot].Argument, 3), "mug");
    EXPECT_EQ(Sessions[tabs.tabs[2].slot].Argument.count('\t'), 63);
    // A remaining tilde would mean that a separator was not turned back, and the form would read
    // two fields as one.
    EXPECT_FALSE(Sessions[tabs.tabs[2].slot].Argument.contains('~'));
    EXPECT_EQ(Sessions[tabs.tabs[3].slot].SessionType, stCatalogPage);
    EXPECT_EQ(Sessions[tabs.tabs[3].slot].Argument, "Acme\tC\t50001\t2026\t4\tH\t");
    // The page's stored picture was fetched into the session folder for the viewer to show.
    EXPECT_TRUE(QFile::exists(SessionTempDir + "/pictmp.jpg"));

    const int listsBefore = requests(1042);
    open("Ideas for the spring mailing");
    EXPECT_EQ(requests(1042), listsBefore + 1); // the saved note is listed again
    open("Spring Logo");
    // The art recorder answered false, so nothing is listed anew: with 5 requests before the note
    // there are 6 after it, and still 6 here.
    EXPECT_EQ(requests(1042), listsBefore + 1);
    EXPECT_EQ(edited, (QList<QString> { "note 1 1 Ideas for the spring mailing", "art 1 1" }));

    // Clears the boxes shown so far, so that the check at the end sees only what this last item
    // brings up.
    prompts.shown.clear();
    const int logged = requests(1057);
    open("Pres mug");
    // The open is logged even for an item that the window then declines to open.
    EXPECT_EQ(requests(1057), logged + 1);
    EXPECT_EQ(boxes(), QStringList { "information|Cannot open from here" });
}

TEST_F(ProjectCenterDialogsE2e, TheSavedSearchFillsTheNewSearchForm)
{
    // The search tab's form is made only when its tab type is registered, so this comes before the
    // double-click.
    RegisterProductSearchTab();
    const auto w = browse();
    selectFolder(*w, "Spring Promotion");
    selectRows(*w, { "mug" });
    w->FileListDblClick();
    ASSERT_EQ(tabs.tabs.size(), 2);
    auto *form = qobject_cast<TfrmPrdSrch *>(Sessions[tabs.tabs[1].slot].SearchForm.data());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->EntKey->toPlainText(), "mug");
    CloseAllSessions();
    // The closed tab's form goes now, before the registration it came from is taken back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnregisterProductSearchTab();
}

TEST_F(ProjectCenterDialogsE2e, TwentyProductsOpenOneProductListTwentyOneAreTooMany)
{
    const qint32 clients = folderNamed(tcm, "Clients");
    QByteArray items;
    // Each product adds its name and its number, both closed by a tab, such as "Product 0",
    // 600000. The 21 pairs go up in one call and come back as 21 rows.
    for (int i = 0; i < 21; ++i)
        items += "Product " + QByteArray::number(i) + '\t' + QByteArray::number(600000 + i) + '\t';
    qint32 key = 0;
    ASSERT_TRUE(UploadProjectCenterItem(clients, ProjectItemType::Product, 21, items, {}, key));
    const auto w = browse();
    selectFolder(*w, "Clients");
    ASSERT_EQ(w->FileList->topLevelItemCount(), 21);
    w->FileList->selectAll();
    // The menu's handler decides which entries are shown for the selection, so it has to run
    // before their visibility is read.
    EXPECT_TRUE(w->FilePopUpMenuPopup());
    EXPECT_TRUE(w->OpenInProdList->isVisible());
    EXPECT_TRUE(w->AddToPresAction->isVisible());
    w->OpenInProdListClick();
    EXPECT_EQ(boxes(), QStringList { "information|Maximum of 20 Products" });
    // The refusal opens nothing: the tab that was there at the start is still the only one.
    EXPECT_EQ(tabs.tabs.size(), 1);

    // Dropping the first row, product 600000, leaves exactly 20, the largest selection that is
    // accepted.
    w->FileList->topLevelItem(0)->setSelected(false);
    w->OpenInProdListClick();
    ASSERT_EQ(tabs.tabs.size(), 2);
    const QByteArray ids = Sessions[tabs.tabs[1].slot].Argument;
    EXPECT_EQ(Sessions[tabs.tabs[1].slot].SessionType, stProductList);
    // The numbers are joined by commas without one at the end, so 19 commas mean 20 products.
    EXPECT_EQ(ids.count(',') + 1, 20);
    // Sorted as text, "Product 10" comes right after "Product 1", which is why 600010 follows
    // 600001.
    EXPECT_TRUE(ids.startsWith("600001,600010,")) << ids.constData(); // in list order, by name
}

TEST_F(ProjectCenterDialogsE2e, NewNotesPropertiesAndPresentationsGoToTheirServices)
{
    const qint32 spring = folderNamed(tcm, "Spring Promotion");
    // The services are shared by the whole program, so a copy is kept and put back once the
    // replaced one has been used.
    const NeighbourServices saved = neighbourServices();
    QByteArray entries;
    neighbourServices().addProjectItemsToPresentation = [&](const QByteArray &e) {
        entries = e;
        return true;
    };
    QStringList asked;
    // These recorders note everything they are handed, and both editors answer false, as when the
    // user leaves without saving.
    projectCenterEditors().editNote
        = [&](qint32 key, qint32 folder, const QString &path, const QString &subject) {
              asked << QStringLiteral("note %1 %2 %3 [%4]")
                           .arg(key)
                           .arg(folder == spring)
                           .arg(path, subject);
              return false;
          };
    projectCenterEditors().editArtFile = [&](qint32 key, qint32 folder, const QString &path) {
        asked << QStringLiteral("art %1 %2 %3").arg(key).arg(folder == spring).arg(path);
        return false;
    };
    projectCenterEditors().showProperties = [&](QWidget *, bool folder, qint32 id) {
        asked << QStringLiteral("properties %1 %2").arg(folder).arg(id == spring);
    };

    const auto w = browse();
    selectFolder(*w, "Spring Promotion");
    EXPECT_TRUE(w->NewNoteToolBtn->isEnabled());
    // A new item has no key yet, so the editors are called with key 0; the note also gets an empty
    // subject, seen as "[]" in the expected text.
    w->NewNoteToolBtn->click();
    w->NewPicToolBtn->click();
    w->FolderPropertiesAction->trigger();
    // The editors learn the folder as the server writes an item's path.
    const QString springPath = "Private (demo)\\Spring Promotion";
    EXPECT_EQ(asked,
              (QStringList { "note 0 1 " + springPath + " []", "art 0 1 " + springPath,
                             "properties 1 1" }));

    selectRows(*w, { "Classic Mugs", "Eco Water Bottles" });
    w->AddToPresActionClick();
    const qint32 mugs = itemNamed(tcm, spring, "Classic Mugs");
    const qint32 bottles = itemNamed(tcm, spring, "Eco Water Bottles");
    // Each product goes over as item key, product number and a 1, every field closed by a tab, in
    // the order of the selected rows.
    EXPECT_EQ(entries,
              QByteArray::number(mugs) + "\t500001\t1\t" + QByteArray::number(bottles)
                  + "\t500004\t1\t");
    neighbourServices() = saved;

    // Neither a note nor an art file goes to the clipboard.
    selectFolder(*w, ":Product Clipboard");
    EXPECT_FALSE(w->NewNoteToolBtn->isEnabled());
    EXPECT_FALSE(w->NewPicToolBtn->isEnabled());
}

// --- The dialogs ----------------------------------------------------------------------------

TEST_F(ProjectCenterDialogsE2e, TheSaveDialogUploadsTheNamedItemIntoTheChosenFolder)
{
    // The dialog is built but never executed, so FormShow is called by hand to do the preparation
    // that showing it would bring.
    const std::unique_ptr<TfrmProjectCenter> w(TfrmProjectCenter::CreateSavePicker(
        nullptr, ProjectItemType::Product, 1, "Mug 12\t12345", {}, 0));
    w->FormShow();
    // The suggested name is the part of the item before its tab. The part after it, 12345, is what
    // the server keeps as the item's text.
    EXPECT_EQ(w->SaveName->text(), "Mug 12");
    EXPECT_TRUE(w->SavePanel->isVisibleTo(w.get()));
    EXPECT_FALSE(w->SaveBtn->isEnabled());
    selectFolder(*w, "Private (demo)");
    // The top folder only holds other folders for this purpose: choosing it leaves the button
    // disabled, and a folder below it enables it.
    EXPECT_FALSE(w->SaveBtn->isEnabled());
    selectFolder(*w, "Clients");
    EXPECT_TRUE(w->SaveBtn->isEnabled());

    // A name of blanks counts as none. The dialog stays usable after the warning, and the same
    // window saves under a proper name next.
    w->SaveName->setText("  ");
    w->SaveBtnClick();
    EXPECT_EQ(boxTexts(),
              QStringList { "warning|No filename specified|Please type a filename to "
                            "continue." });
    EXPECT_EQ(w->ItemKey, 0);

    w->SaveName->setText("Mug 12 blue");
    w->SaveBtnClick();
    EXPECT_GT(w->ItemKey, 0);
    const qint32 clients = folderNamed(tcm, "Clients");
    // The folder is remembered only with a completed save, and the next dialog reads it from the
    // settings.
    EXPECT_EQ(Settings.LastSavedFolder, clients);
    EXPECT_EQ(itemNamed(tcm, clients, "Mug 12 blue"), w->ItemKey);
    EXPECT_EQ(calls::projectItemInfo(tcm, w->ItemKey).value.text, "12345");

    // The next save dialog starts in that folder.
    const std::unique_ptr<TfrmProjectCenter> again(TfrmProjectCenter::CreateSavePicker(
        nullptr, ProjectItemType::Product, 2, "A\t1\tB\t2\t", {}, 0));
    again->FormShow();
    EXPECT_EQ(again->selectedFolderId(), clients);
    // This save carries two products, A and B, each with a name of its own, so there is no single
    // name to type and the field is hidden.
    EXPECT_TRUE(again->SaveName->isHidden());
}

// A save whose connection resets after the stand-in filed the item may have been saved: the box
// says so and where to look, so the user does not file it a second time. A refusal could not be
// saved, and says so.
TEST_F(ProjectCenterDialogsE2e, TheSaveDialogTellsASaveWithoutAReplyMayHaveBeenFiled)
{
    const QString bigNote = session.path() + "/big.txt";
    {
        // Leaving the block closes the file, which writes out all 1048577 bytes, one more than 1
        // MiB, before the dialog uploads it.
        QFile out(bigNote);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(1024 * 1024 + 1, 'x'));
    }
    // In both cases the save brings no key. They differ in whether the item is on the server
    // afterwards, which is held in filed, and the box's caption has to match that.
    const struct
    {
        const char *what;
        ProjectItemType type;
        QByteArray items;
        QString file;
        bool reset;
        QString caption;
        bool filed;
    } cases[] = {
        { "the reply lost after filing",
          ProjectItemType::Product,
          "Mug 12 blue\t12345",
          {},
          true,
          "Item may have been saved",
          true },
        { "a refusal", ProjectItemType::Note, "Big note\t", bigNote, false, "Could not save item",
          false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<TfrmProjectCenter> w(
            TfrmProjectCenter::CreateSavePicker(nullptr, c.type, 1, c.items, c.file, 0));
        w->FormShow();
        selectFolder(*w, "Clients");
        // The name is read from the dialog, "Mug 12 blue" or "Big note", and then looked for both
        // in the box's text and on the server.
        const QString name = w->SaveName->text();
        if (c.reset) {
            // The fault is tied to the save command, so only the reply to the save is lost.
            ASSERT_EQ(control("next-reply " + QByteArray::number(Command::PCSaveItem) + " reset"),
                      "OK");
        }
        prompts.shown.clear();

        w->SaveBtnClick();

        ASSERT_EQ(boxes(), QStringList { "warning|" + c.caption });
        // The key comes with the reply, so it stays 0 even in the case where the item was filed.
        EXPECT_EQ(w->ItemKey, 0);
        const QString text = prompts.shown.at(0).text;
        EXPECT_TRUE(text.contains(name)) << text.toStdString();
        if (c.reset) {
            EXPECT_TRUE(text.contains("Private (demo)\\Clients")) << text.toStdString();
        }
        // The reset ended the connection, so it is set up again before the server is asked what it
        // holds.
        ASSERT_TRUE(tcm.EnsureConnected());
        // Folder and item are both looked up afresh; a key above 0 means that the item is there.
        EXPECT_EQ(itemNamed(tcm, folderNamed(tcm, "Clients"), name.toLatin1()) > 0, c.filed);
    }
}

// A note saved from the window whose reply is lost names the folder where it may have been
// filed, as the server writes the item's path.
TEST_F(ProjectCenterDialogsE2e, ANoteFromTheWindowWithoutAReplyNamesItsFolder)
{
    const qint32 clients = folderNamed(tcm, "Clients");
    ASSERT_GT(clients, 0);
    const auto w = browse();
    selectFolder(*w, "Clients");
    ASSERT_TRUE(w->NewNoteToolBtn->isEnabled());
    // The fault is set after the window has opened and listed its folder, and it waits for the
    // next save command.
    ASSERT_EQ(control("next-reply " + QByteArray::number(Command::PCSaveItem) + " reset"), "OK");
    prompts.shown.clear();
    // Starts as true, so that the check below can pass only if the timer really reached the editor
    // and its save failed.
    bool saved = true;
    // The editor is modal and the click below returns only when it closes. A timer still fires
    // inside the editor's own event loop and can work it from there.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &saved] {
        // The active modal window may be missing, another dialog, or a note still loading. In
        // those cases, and while a server call is waiting, this round is skipped and the timer
        // tries again 20 ms later.
        auto *note = qobject_cast<TfrmProjectCtrNote *>(QApplication::activeModalWidget());
        // Loaded once its working copy is there.
        if (!note || note->workingCopy().isEmpty() || (CM && CM->Waiting()))
            return;
        // Stopped before the editor is used, because saving may let events run and a further
        // timeout would then enter this code a second time.
        poll->stop();
        poll->deleteLater();
        note->Subject->setText("Call Harbor Bank");
        note->Memo->setPlainText("250 bottles");
        note->CloseBtnClick();
        saved = note->saved();
        // After the failed save the editor stays open with its text. It has to be ended here, or
        // the click that opened it would not return.
        note->done(QDialog::Rejected);
    });
    poll->start(20);

    w->NewNoteToolBtn->click();

    EXPECT_FALSE(saved);
    ASSERT_EQ(boxes(), QStringList { "warning|Item may have been saved" });
    const QString text = prompts.shown.at(0).text;
    ASSERT_TRUE(tcm.EnsureConnected());
    const qint32 key = itemNamed(tcm, clients, "Call Harbor Bank");
    ASSERT_GT(key, 0);
    const QByteArray itemPath = calls::projectItemPath(tcm, key).value;
    // Cuts the item's own name off the server's path: "Private (demo)\Clients\Call Harbor Bank"
    // becomes "Private (demo)\Clients".
    const QString folderPath = QString::fromLatin1(itemPath.left(itemPath.lastIndexOf('\\')));
    EXPECT_EQ(folderPath, "Private (demo)\\Clients");
    // The word before the path and the blank after it make sure that the box names the whole path
    // and not a part of a longer one.
    EXPECT_TRUE(text.contains("folder " + folderPath + " ")) << text.toStdString();
}

TEST_F(ProjectCenterDialogsE2e, TheProductsDialogRefusesANoteAndAnswersTheChosenProducts)
{
    const std::unique_ptr<TfrmProjectCenter> w(
        TfrmProjectCenter::CreateOpenPicker(nullptr, ProjectCenterMode::OpenProducts));
    w->FormShow();
    EXPECT_EQ(w->windowTitle(), "Open from Project Center");
    // With no folder remembered from an earlier open, the products dialog starts on the clipboard
    // and shows its hint only there.
    EXPECT_EQ(w->FolderList->currentItem()->text(0), ":Product Clipboard");
    EXPECT_TRUE(w->ProdClipboardMsg->isVisibleTo(w.get()));
    selectFolder(*w, "Spring Promotion");
    EXPECT_FALSE(w->ProdClipboardMsg->isVisibleTo(w.get()));
    EXPECT_FALSE(w->OpenBtn->isEnabled());

    selectRows(*w, { "Classic Mugs", "Ideas for the spring mailing" });
    // The button depends on there being a selection, not on its types; those are checked when the
    // user opens.
    EXPECT_TRUE(w->OpenBtn->isEnabled());
    w->OpenBtnClick();
    EXPECT_EQ(boxTexts(),
              QStringList { "warning|Invalid file type|Only products can be selected from here.  "
                            "To open other items, go to the Project Center from the main menu." });
    // The mugs were accepted before the note was met, yet nothing of them is kept: one wrong item
    // voids the whole selection, and the folder is not remembered either.
    EXPECT_TRUE(w->Result.isEmpty());
    EXPECT_EQ(Settings.LastOpenedFolder, 0);
    w->CancelBtnClick();
    EXPECT_TRUE(w->Result.isEmpty());

    selectRows(*w, { "Classic Mugs" });
    w->FileListDblClick();
    const qint32 spring = folderNamed(tcm, "Spring Promotion");
    // A product is answered as item key, product number and 1, each closed by a tab, the same form
    // in which products go to a presentation.
    EXPECT_EQ(w->Result,
              QByteArray::number(itemNamed(tcm, spring, "Classic Mugs")) + "\t500001\t1\t");
    EXPECT_EQ(Settings.LastOpenedFolder, spring);
    // Each accepted row is logged as it is taken, the first one also before the note ended it.
    EXPECT_EQ(requests(1057), 2);
}

TEST_F(ProjectCenterDialogsE2e, ThePickersAnswerWhatTheDialogsGive)
{
    const qint32 spring = folderNamed(tcm, "Spring Promotion");
    // PickItems shows its dialog modally and returns after it closes, so the steps taken inside
    // the dialog are set up first.
    driveDialog([](TfrmProjectCenter &w) {
        selectFolder(w, "Spring Promotion");
        selectRows(w, { "mug" });
        w.OpenBtnClick();
    });
    QByteArray keys;
    ASSERT_TRUE(projectcenter::PickItems(ProjectCenterMode::OpenSearch, keys));
    // For a search the first field is the stored criteria line itself, still with tildes. Only
    // after they are turned into tabs can its field 3, the keywords, be read.
    EXPECT_EQ(GetTabField(TildesToTabs(GetTabField(keys, 0)), 3), "mug");
    EXPECT_TRUE(keys.endsWith('\t'));

    driveDialog([](TfrmProjectCenter &w) { w.CancelBtnClick(); });
    EXPECT_FALSE(projectcenter::PickItems(ProjectCenterMode::OpenPresentation, keys));
    // The list still held the search picked above, so a cancelled dialog must empty it and not
    // just answer false.
    EXPECT_TRUE(keys.isEmpty());

    driveDialog([](TfrmProjectCenter &w) {
        selectFolder(w, "Spring Promotion");
        w.SaveBtnClick();
    });
    qint32 key = 0;
    // ChooseFolder stands in place of a folder id and makes the call ask the user, so the dialog's
    // steps are again prepared beforehand.
    ASSERT_TRUE(projectcenter::SaveItem(ProjectItemType::Product, 1, "Mug 12\t12345", {},
                                        ProjectFolder::ChooseFolder, key));
    // The key handed back is that of the item now in the folder chosen in the dialog, under the
    // suggested name.
    EXPECT_EQ(itemNamed(tcm, spring, "Mug 12"), key);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
}

} // namespace
