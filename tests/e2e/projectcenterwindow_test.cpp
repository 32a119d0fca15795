// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Project Center window against the stand-in: the tree and its selection, the lists, and
// the folder and item commands with the server's refusals.
#include "projectcenterwindowfixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <string>

namespace {

// --- The tree -------------------------------------------------------------------------------

TEST_F(ProjectCenterWindowE2e, TheTreeShowsTheBinUnderTheRootAfterSearchAndTheSaveDialogNeither)
{
    // browse() calls FormShow() directly instead of running the dialog modally, so the tree can be
    // checked as soon as it returns.
    const auto w = browse();
    QTreeWidgetItem *root = w->FolderList->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Folders");
    EXPECT_EQ(childTexts(root),
              (QStringList { "Private (demo)", "Shared", "Search", "Recycle Bin" }));
    EXPECT_EQ(childTexts(nodeNamed(*w, "Private (demo)")),
              (QStringList { ":Product Clipboard", "Clients", "Spring Promotion" }));
    EXPECT_EQ(childTexts(nodeNamed(*w, "Shared")), QStringList { "Company Logos" });
    EXPECT_TRUE(nodeNamed(*w, "Private (demo)")->isExpanded());
    EXPECT_FALSE(nodeNamed(*w, "Recycle Bin")->isExpanded());
    EXPECT_EQ(w->FolderList->currentItem(), root);

    // The save picker is a second window on the same account. Its root must have just the two
    // places an item can be saved under, without Search and Recycle Bin, and its list and search
    // panel stay hidden.
    const std::unique_ptr<TfrmProjectCenter> save(TfrmProjectCenter::CreateSavePicker(
        nullptr, ProjectItemType::Product, 1, "Mug 12\t12345", {}, 0));
    save->FormShow();
    EXPECT_EQ(childTexts(save->FolderList->topLevelItem(0)),
              (QStringList { "Private (demo)", "Shared" }));
    EXPECT_EQ(save->windowTitle(), "Save to Project Center");
    EXPECT_TRUE(save->FileList->isHidden());
    EXPECT_TRUE(save->SearchPanel->isHidden());
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
}

TEST_F(ProjectCenterWindowE2e, TheLastOpenedFolderWinsAndARefreshKeepsOnlyRealFolders)
{
    const qint32 spring = folderNamed(tcm, "Spring Promotion");
    const qint32 clients = folderNamed(tcm, "Clients");
    const auto w = browse();
    // Clients comes before Spring Promotion in tree order; the last-opened folder still wins.
    Settings.LastOpenedFolder = spring;
    // The argument asks for Clients while the setting names Spring Promotion, so the two disagree
    // and the result shows which one decides.
    ASSERT_TRUE(w->LoadFolders(clients));
    EXPECT_EQ(w->selectedFolderId(), spring);

    // Cleared, or the last-opened folder could decide the selection after the refreshes below too.
    Settings.LastOpenedFolder = 0;
    for (const char *node : { "Shared", "Private (demo)", "Search" }) {
        selectFolder(*w, QString::fromLatin1(node));
        // The timer is checked to be running, then its handler is called directly, so the test
        // need not wait for the timeout.
        w->ScheduleRefresh();
        EXPECT_TRUE(w->RefreshTimer->isActive());
        w->RefreshTimerTimer();
        // 0 is the id of a node with no real folder behind it. After a refresh from Shared,
        // Private or Search, no real folder may be selected.
        EXPECT_EQ(w->selectedFolderId(), 0) << node;
    }
    selectFolder(*w, "Clients");
    w->RefreshTimerTimer();
    EXPECT_EQ(w->selectedFolderId(), clients);
}

TEST_F(ProjectCenterWindowE2e, AnUnreadableFolderListKeepsTheTreeAnUnreadableItemListIsEmpty)
{
    const auto w = browse();
    selectFolder(*w, "Spring Promotion");
    // Pins the starting count, so that the 0 rows after the malformed reply mean the list was
    // emptied and had not been empty before.
    ASSERT_EQ(w->FileList->topLevelItemCount(), 5);
    // Armed after selectFolder(), because selecting a folder lists its rows too and could use up
    // the malformed reply before LoadItems() asks.
    ASSERT_EQ(control("next-reply 1042 malformed"), "OK");
    w->LoadItems(w->selectedFolderId());
    EXPECT_EQ(w->FileList->topLevelItemCount(), 0);

    selectFolder(*w, "Clients");
    ASSERT_EQ(control("next-reply 1038 malformed"), "OK");
    // Unlike the item list, a failed folder load leaves the old tree standing: the call returns
    // false, Clients stays current and still has Harbor Bank below it.
    EXPECT_FALSE(w->LoadFolders(0));
    EXPECT_EQ(w->FolderList->currentItem()->text(0), "Clients");
    EXPECT_EQ(childTexts(nodeNamed(*w, "Clients")), QStringList { "Harbor Bank" });
    EXPECT_TRUE(boxes().contains("warning|Could not load folder information"))
        << boxes().join('\n').toStdString();
}

// --- Lists ----------------------------------------------------------------------------------

TEST_F(ProjectCenterWindowE2e, TheClipboardListsByDateWithTheNewestMarkedAndTheLockedRowMarked)
{
    // Both rows are checked against the clipboard's own order: by date with the oldest first, so
    // Classic Mugs, the newest, is at index 1.
    const auto w = browse();
    selectFolder(*w, ":Product Clipboard");
    // Executive Pens is older (and locked); by name it would come second.
    EXPECT_EQ(rowTexts(*w), (QStringList { "Executive Pens", "Classic Mugs" }));
    // Current and selected are separate states in a QTreeWidget. The newest row becomes the
    // current one, yet nothing is selected until the user picks a row.
    EXPECT_EQ(w->FileList->currentItem(), w->FileList->topLevelItem(1));
    EXPECT_TRUE(w->FileList->selectedItems().isEmpty());
    EXPECT_FALSE(rowNamed(*w, "Executive Pens")->icon(0).isNull());
    EXPECT_TRUE(rowNamed(*w, "Classic Mugs")->icon(0).isNull());

    // Another folder by name; a click on the date column orders it by date.
    selectFolder(*w, "Spring Promotion");
    // The first row by name. The clipboard's date order must not carry over to the next folder.
    EXPECT_EQ(rowTexts(*w).first(), "Classic Mugs");
    EXPECT_EQ(headTexts(*w), (QStringList { "     Name", "Type", "Last Update" }));
    // Column 2 is "Last Update" here, as Name is 0 and Type is 1. In Search and the bin an extra
    // column at 1 moves the date to 3.
    w->FileListColumnClick(2);
    EXPECT_EQ(rowTexts(*w),
              (QStringList { "Classic Mugs", "Eco Water Bottles", "mug",
                             "Ideas for the spring mailing", "Spring Logo" }));
    // Read in the same date order as the names above, so the two lists pair up row by row: "mug"
    // is the Search and "Spring Logo" the Artwork.
    EXPECT_EQ(rowTexts(*w, 1), (QStringList { "Product", "Product", "Search", "Note", "Artwork" }));
}

TEST_F(ProjectCenterWindowE2e, SearchAndTheBinGetTheirFolderColumnAndEmptySearchesANotice)
{
    const auto w = browse();
    selectFolder(*w, "Search");
    EXPECT_EQ(headTexts(*w), (QStringList { "     Name", "In Folder", "Type", "Last Update" }));
    // The prompt is itself a row of the list, which is why the list is disabled while it shows. A
    // search that finds something must enable it again.
    EXPECT_EQ(rowTexts(*w), QStringList { "    Type a search word or phrase" });
    EXPECT_FALSE(w->FileList->isEnabled());

    // The spaces around the words must not spoil the match.
    w->SearchFor->setText("  Classic Mugs ");
    w->SearchGoBtnClick();
    EXPECT_TRUE(w->FileList->isEnabled());
    EXPECT_EQ(rowTexts(*w), (QStringList { "Classic Mugs", "Classic Mugs" }));
    // Two rows share the name, and column 1 tells them apart by folder. contains() leaves their
    // order open.
    EXPECT_TRUE(rowTexts(*w, 1).contains("Private (demo)\\Spring Promotion"));

    // The whole text is asked for: its first 15 characters alone would find the bottles.
    w->SearchFor->setText("Eco Water Bottles in blue");
    // Cut to 15 characters the text would be "Eco Water Bottl", which is the start of "Eco Water
    // Bottles"; the words "in blue" are what make the search come up empty.
    w->SearchGoBtnClick();
    EXPECT_EQ(rowTexts(*w), QStringList { "       No files found." });
    EXPECT_FALSE(w->FileList->isEnabled());

    selectFolder(*w, "Recycle Bin");
    EXPECT_EQ(headTexts(*w),
              (QStringList { "     Name", "Original Location", "Type", "Last Update" }));
    EXPECT_EQ(rowTexts(*w), QStringList { "Old call notes" });
    EXPECT_EQ(rowTexts(*w, 1), QStringList { "Private (demo)\\Clients" });
    selectFolder(*w, "Clients");
    // Back in an ordinary folder the location column is gone again: four headings become three.
    EXPECT_EQ(headTexts(*w).size(), 3);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
}

// --- Folder commands ------------------------------------------------------------------------

TEST_F(ProjectCenterWindowE2e, ANewFolderIsNamedInPlaceAndRefusedNamesKeepTheOldOne)
{
    const auto w = browse();
    selectFolder(*w, "Clients");
    // One click both creates the folder on the server, so that it has an id above 0, and opens the
    // in-place editor on its node.
    w->InsertFolderActionClick();
    QTreeWidgetItem *made = w->FolderList->currentItem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->text(0), "New Folder");
    EXPECT_EQ(made->parent()->text(0), "Clients");
    const qint32 id = w->selectedFolderId();
    EXPECT_GT(id, 0);
    // The user names it in place.
    auto *naming = w->FolderList->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(naming, nullptr);
    EXPECT_EQ(naming->text(), "New Folder");
    // Closing without commitData() leaves the name as it was, so the rename cases start from "New
    // Folder".
    Q_EMIT w->FolderList->itemDelegate()->closeEditor(naming);
    // A closed editor is deleted later, through a posted event, and no event loop runs here.
    // Unless it is flushed, findChild() in the loop below could find this old editor instead of
    // the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    struct Rename
    {
        const char *name;
        const char *box; // empty: taken
        // The node's text once the editor has closed.
        const char *shown;
    };
    // The order matters, since each case starts from the name the one before it left. The two
    // refused names come first and must leave "New Folder"; the accepted one comes last.
    const Rename renames[] = {
        { "", "warning|Folder name required", "New Folder" },
        { ":Mine", "warning|Invalid name", "New Folder" },
        { "Mugs 2027", "", "Mugs 2027" },
    };
    for (const Rename &r : renames) {
        prompts.shown.clear();
        // Typed into the in-place editor and confirmed, as Enter does.
        w->FolderList->editItem(w->findFolder(id), 0);
        // The node is looked up by id and not by its text, which changes in the last case.
        auto *editor = w->FolderList->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromLatin1(r.name));
        // commitData() is what writes the editor's text into the node and so sets off the rename;
        // closeEditor() then just ends the editing.
        Q_EMIT w->FolderList->itemDelegate()->commitData(editor);
        Q_EMIT w->FolderList->itemDelegate()->closeEditor(editor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(w->findFolder(id)->text(0), QString::fromLatin1(r.shown)) << r.name;
        // An empty box string has '\0' as its first character, so *r.box is false and no box at
        // all is expected.
        EXPECT_EQ(boxes(), *r.box ? QStringList { QString::fromLatin1(r.box) } : QStringList())
            << r.name;
    }
    // Read afresh from the server, so the name shown is the stored one and not just the text left
    // in the node.
    ASSERT_TRUE(w->LoadFolders(0));
    EXPECT_EQ(childTexts(nodeNamed(*w, "Clients")), (QStringList { "Harbor Bank", "Mugs 2027" }));
}

TEST_F(ProjectCenterWindowE2e, DeletingAFolderAsksAndRestoringBringsItBack)
{
    const auto w = browse();
    selectFolder(*w, "Harbor Bank");
    // Answers are queued before the click, because the question is asked and answered within the
    // call.
    prompts.questionAnswers << false;
    w->DeleteFolderActionClick();
    // No is the default button, so a stray Enter does not delete the folder.
    EXPECT_EQ(prompts.questionDefaults, QList<Prompts::Answer> { Prompts::Answer::No });
    // value(0) gives an empty box if none was shown, so the check fails cleanly where an index
    // would be out of range.
    EXPECT_EQ(prompts.shown.value(0).text,
              "Are you sure you want to delete this folder and all of its contents?");
    // Answering no must stop the command before anything is sent; an unchanged tree alone would
    // not prove that.
    EXPECT_EQ(requests(1041), 0);

    prompts.questionAnswers << true;
    w->DeleteFolderActionClick();
    EXPECT_TRUE(childTexts(nodeNamed(*w, "Clients")).isEmpty());
    EXPECT_EQ(childTexts(nodeNamed(*w, "Recycle Bin")), QStringList { "Harbor Bank" });

    // The same name now finds the node under Recycle Bin, the one place left where it is listed.
    selectFolder(*w, "Harbor Bank");
    // The handler sets which menu entries are visible. A deleted folder offers Restore, while
    // emptying is left to the bin's own node.
    w->FolderPopUpMenuPopup();
    EXPECT_TRUE(w->RestoreFolderBtn->isVisible());
    EXPECT_FALSE(w->EmptyRecycleBin->isVisible());
    w->RestoreFolderBtnClick();
    EXPECT_EQ(childTexts(nodeNamed(*w, "Clients")), QStringList { "Harbor Bank" });
    EXPECT_EQ(w->FolderList->currentItem()->text(0), "Harbor Bank");
}

TEST_F(ProjectCenterWindowE2e, RefusedFolderMovesSayWhy)
{
    const qint32 harbor = folderNamed(tcm, "Harbor Bank");
    // Made on the server before the window opens, so its first load already has the chain Clients,
    // Harbor Bank, New Folder that the last case needs.
    ASSERT_GT(calls::newProjectFolder(tcm, harbor).value, 0); // Clients' grandchild
    const auto w = browse();
    const QString system = "Cannot move folder|This is a system folder that cannot be moved.";
    const QString underSystem
        = "Cannot move folder|You cannot move a folder to be under this system folder.";
    const QString parent = "Cannot move folder|You cannot move that folder here because the "
                           "source folder is a parent of the target folder.";
    // The first two cases fail on the folder being moved, the next three on the target. In the
    // last one the target lies two levels below the source, so a check of direct children alone
    // would miss it.
    const struct
    {
        const char *node;
        const char *target;
        QString box;
    } moves[] = {
        { "Shared", "Clients", system },
        { ":Product Clipboard", "Clients", system },
        { "Clients", "Search", underSystem },
        { "Clients", "Recycle Bin", underSystem },
        { "Clients", ":Product Clipboard", underSystem },
        { "Clients", "New Folder", parent },
    };
    for (const auto &m : moves) {
        prompts.shown.clear();
        EXPECT_FALSE(w->MoveFolder(nodeNamed(*w, m.node), nodeNamed(*w, m.target))) << m.node;
        // ASSERT and not EXPECT, because the next line indexes the first box.
        ASSERT_EQ(prompts.shown.size(), 1) << m.node << " " << m.target;
        EXPECT_EQ(prompts.shown[0].caption + u'|' + prompts.shown[0].text, m.box) << m.target;
    }
    // All six refusals come from the window itself: the server never got a move request.
    EXPECT_EQ(requests(1046), 0);

    prompts.shown.clear();
    // A permitted move, to show that the checks above do not simply refuse everything. The moved
    // folder stays the current one.
    EXPECT_TRUE(w->MoveFolder(nodeNamed(*w, "Harbor Bank"), nodeNamed(*w, "Spring Promotion")));
    EXPECT_EQ(childTexts(nodeNamed(*w, "Spring Promotion")), QStringList { "Harbor Bank" });
    EXPECT_EQ(w->FolderList->currentItem()->text(0), "Harbor Bank");
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ProjectCenterWindowE2e, EmptyingTheBinAsksFirst)
{
    const auto w = browse();
    selectFolder(*w, "Recycle Bin");
    w->FolderPopUpMenuPopup();
    EXPECT_TRUE(w->EmptyRecycleBin->isVisible());
    prompts.questionAnswers << false;
    w->EmptyRecycleBinClick();
    EXPECT_EQ(ShownBoxes(prompts), QStringList { "question|Are you sure?" });
    EXPECT_EQ(prompts.shown.value(0).text,
              "Are you sure you want to permanently delete everything in the Recycle Bin?");
    EXPECT_EQ(prompts.questionDefaults, QList<Prompts::Answer> { Prompts::Answer::No });
    // The count covers the whole session, so 0 here and 1 after the second click mean that only
    // the confirmed click was sent.
    EXPECT_EQ(requests(1072), 0);
    EXPECT_EQ(rowTexts(*w), QStringList { "Old call notes" });

    prompts.questionAnswers << true;
    w->EmptyRecycleBinClick();
    EXPECT_EQ(requests(1072), 1);
    // The bin was the selected folder all along, so its list must be refreshed by the command
    // without a new selection.
    EXPECT_TRUE(rowTexts(*w).isEmpty());
    EXPECT_EQ(w->FolderList->currentItem()->text(0), "Recycle Bin");
}

// --- Item commands --------------------------------------------------------------------------

TEST_F(ProjectCenterWindowE2e, RowsDroppedOnSharedOrPrivateAreRefusedOnAFolderMoved)
{
    const auto w = browse();
    selectFolder(*w, "Spring Promotion");
    selectRows(*w, { "Classic Mugs", "Eco Water Bottles" });
    for (const char *target : { "Shared", "Private (demo)" }) {
        prompts.shown.clear();
        // Shared and Private group folders but hold no files, so the drop is refused with a
        // warning and, as the count below shows, no request.
        w->FolderListDragDrop(nodeNamed(*w, target), false);
        EXPECT_EQ(boxTexts(),
                  QStringList { "warning|Cannot move here|You cannot move files to "
                                "this folder." })
            << target;
    }
    EXPECT_EQ(requests(1047), 0);

    prompts.shown.clear();
    // Selected anew, so the accepted drop does not depend on what the refused ones did to the
    // selection.
    selectRows(*w, { "Classic Mugs", "Eco Water Bottles" });
    w->FolderListDragDrop(nodeNamed(*w, "Clients"), false);
    EXPECT_TRUE(prompts.shown.isEmpty()) << boxes().join('\n').toStdString();
    // The moved rows leave the list at once. The order ignores case: by plain character codes the
    // lowercase "mug" would come after "Spring Logo".
    EXPECT_EQ(rowTexts(*w), (QStringList { "Ideas for the spring mailing", "mug", "Spring Logo" }));
    selectFolder(*w, "Clients");
    EXPECT_EQ(rowTexts(*w), (QStringList { "Classic Mugs", "Eco Water Bottles" }));

    // Dropped on the bin, they are deleted with their place kept for a restore.
    selectRows(*w, { "Classic Mugs" });
    w->FolderListDragDrop(nodeNamed(*w, "Recycle Bin"), false);
    // Unlike the delete command, a drop on the bin asks no question.
    EXPECT_TRUE(prompts.shown.isEmpty()) << boxes().join('\n').toStdString();
    EXPECT_EQ(rowTexts(*w), (QStringList { "Eco Water Bottles" }));
    selectFolder(*w, "Recycle Bin");
    // contains(), because the bin already holds "Old call notes" from the sample data.
    EXPECT_TRUE(rowTexts(*w).contains("Classic Mugs"));
}

TEST_F(ProjectCenterWindowE2e, OfThreeDeletesTheRefusedSecondRowStays)
{
    const auto w = browse();
    selectFolder(*w, "Spring Promotion");
    selectRows(*w, { "Classic Mugs", "Eco Water Bottles", "Ideas for the spring mailing" });
    // The second is deleted behind the window's back: the server refuses it again.
    ASSERT_TRUE(calls::deleteProjectItem(
                    tcm, itemNamed(tcm, folderNamed(tcm, "Spring Promotion"), "Eco Water Bottles"))
                    .answered());
    // One answer is enough: the question is asked once for all three rows, not once per row.
    prompts.questionAnswers << true;
    w->DeleteFileActionClick();
    EXPECT_EQ(boxTexts(),
              (QStringList { "question|Are you sure?|Are you sure you want to delete these 3 "
                             "files?",
                             "warning|Could not delete file|The item is already in the Recycle "
                             "Bin." }));
    // The refusal of one row does not stop the others: the mugs and the ideas note are gone. The
    // bottles' row stays although the server already has the item in its bin, because its delete
    // was refused.
    EXPECT_EQ(rowTexts(*w), (QStringList { "Eco Water Bottles", "mug", "Spring Logo" }));
}

TEST_F(ProjectCenterWindowE2e, RenamingARowKeepsTheNewNameOnlyWhenTaken)
{
    const auto w = browse();
    selectFolder(*w, "Spring Promotion");
    // Changing the item's text is what an in-place edit ends in, so it sets off the rename without
    // opening an editor.
    rowNamed(*w, "mug")->setText(0, "Mug search");
    EXPECT_TRUE(prompts.shown.isEmpty()) << boxes().join('\n').toStdString();
    // A name of spaces counts as empty. The warning comes up and the row goes back to "Mug
    // search", the last name taken.
    rowNamed(*w, "Mug search")->setText(0, " ");
    EXPECT_EQ(boxTexts(), QStringList { "warning|Filename required|The file must have a name." });
    EXPECT_NE(rowNamed(*w, "Mug search"), nullptr);
    // Reloaded from the server, to show that the first rename was stored there and the blank one
    // was not.
    w->LoadItems(w->selectedFolderId());
    EXPECT_NE(rowNamed(*w, "Mug search"), nullptr);
}

TEST_F(ProjectCenterWindowE2e, LockingAClipboardRowMarksIt)
{
    const auto w = browse();
    selectFolder(*w, ":Product Clipboard");
    selectRows(*w, { "Classic Mugs" });
    // The popup handler returns true when the menu may open, and has by then set which actions are
    // visible for the selected row.
    EXPECT_TRUE(w->FilePopUpMenuPopup());
    EXPECT_TRUE(w->LockFileAction->isVisible());
    EXPECT_TRUE(w->OpenInProdList->isVisible());
    w->LockFileActionClick();
    EXPECT_FALSE(rowNamed(*w, "Classic Mugs")->icon(0).isNull());
    // Unlocked, the 40-day-old pens are no longer kept by the clipboard.
    selectRows(*w, { "Executive Pens" });
    // The list must be refreshed by the command itself: the row that the clipboard no longer keeps
    // disappears without a new selection.
    w->UnlockFileActionClick();
    EXPECT_EQ(rowTexts(*w), QStringList { "Classic Mugs" });
    EXPECT_TRUE(prompts.shown.isEmpty()) << boxes().join('\n').toStdString();
}

// Each refusal of the server under the window's caption, with the server's reason.
struct Refusal
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // fixture and the window as arguments. When it returns, the refusal must be the one box left
    // in prompts.shown.
    void (*act)(ProjectCenterWindowE2e &f, TfrmProjectCenter &w);
    const char *caption;
    const char *reason;
};

// GoogleTest finds this by argument type and prints the case's name when a test fails; without it
// the struct would appear as raw bytes.
void PrintTo(const Refusal &refusal, std::ostream *os)
{
    *os << refusal.name;
}

class ProjectCenterRefusalE2e : public ProjectCenterWindowE2e,
                                public ::testing::WithParamInterface<Refusal>
{
};

const Refusal kRefusals[] = {
    { "DeleteSystemFolder",
      [](ProjectCenterWindowE2e &f, TfrmProjectCenter &w) {
          selectFolder(w, ":Product Clipboard");
          f.prompts.questionAnswers << true;
          w.DeleteFolderActionClick();
          // The comparison expects a single box, so the question that was answered is dropped and
          // the server's warning is left.
          f.prompts.shown.removeFirst(); // the question
      },
      "Could not delete folder",
      "This folder belongs to the Project Center and cannot be changed." },
    { "RenameVanishedFolder",
      [](ProjectCenterWindowE2e &f, TfrmProjectCenter &w) {
          // Removed after the window has loaded its tree, so the node is still there to rename and
          // it is the server that finds the folder missing.
          removeFolderForGood(f.tcm, folderNamed(f.tcm, "Harbor Bank"));
          nodeNamed(w, "Harbor Bank")->setText(0, "Harbor Savings");
          // A refused rename must put the old text back in the node.
          EXPECT_NE(nodeNamed(w, "Harbor Bank"), nullptr);
          EXPECT_EQ(nodeNamed(w, "Harbor Savings"), nullptr);
      },
      "Could not rename folder", "The folder no longer exists." },
    { "MoveOntoVanishedFolder",
      [](ProjectCenterWindowE2e &f, TfrmProjectCenter &w) {
          // The target's node is still in the tree, so the window's own checks pass and the
          // refusal comes from the server.
          removeFolderForGood(f.tcm, folderNamed(f.tcm, "Spring Promotion"));
          EXPECT_FALSE(w.MoveFolder(nodeNamed(w, "Harbor Bank"), nodeNamed(w, "Spring Promotion")));
      },
      "Could not move folder", "The folder no longer exists." },
    { "RestoreFolderWithinABinFolder",
      [](ProjectCenterWindowE2e &f, TfrmProjectCenter &w) {
          // A failed ASSERT in a lambda leaves just the lambda; the test goes on to compare the
          // boxes and fails there as well.
          ASSERT_TRUE(calls::deleteProjectFolder(f.tcm, folderNamed(f.tcm, "Clients")).answered());
          ASSERT_TRUE(w.LoadFolders(0));
          // Harbor Bank went into the bin inside Clients, so it lies one level down in the bin and
          // cannot be restored by itself.
          selectFolder(w, "Harbor Bank");
          w.RestoreFolderBtnClick();
      },
      "Could not restore this folder", "Only folders in your Recycle Bin can be restored." },
    { "DeleteItemInTheBin",
      [](ProjectCenterWindowE2e &f, TfrmProjectCenter &w) {
          selectFolder(w, "Recycle Bin");
          selectRows(w, { "Old call notes" });
          f.prompts.questionAnswers << true;
          w.DeleteFileActionClick();
          f.prompts.shown.removeFirst(); // the question
      },
      "Could not delete file", "The item is already in the Recycle Bin." },
    { "RenameVanishedItem",
      [](ProjectCenterWindowE2e &f, TfrmProjectCenter &w) {
          selectFolder(w, "Spring Promotion");
          // The key is looked up before the item is removed, as arguments are evaluated before the
          // call. The row stays in the window, which has not reloaded.
          removeItemForGood(f.tcm, itemNamed(f.tcm, w.selectedFolderId(), "mug"));
          rowNamed(w, "mug")->setText(0, "Mug search");
          EXPECT_NE(rowNamed(w, "mug"), nullptr);
      },
      "Could not rename file", "The item no longer exists." },
    { "CopyInTheBin",
      [](ProjectCenterWindowE2e &, TfrmProjectCenter &w) {
          selectFolder(w, "Recycle Bin");
          selectRows(w, { "Old call notes" });
          w.CopyFileActionClick();
      },
      "Could not copy file", "Items in the Recycle Bin cannot be copied." },
    { "LockVanishedItem",
      [](ProjectCenterWindowE2e &f, TfrmProjectCenter &w) {
          selectFolder(w, ":Product Clipboard");
          selectRows(w, { "Classic Mugs" });
          // Selected first and removed afterwards, so the command still has a row to work on.
          removeItemForGood(f.tcm, itemNamed(f.tcm, w.selectedFolderId(), "Classic Mugs"));
          w.LockFileActionClick();
      },
      "Could not lock the file", "The item no longer exists." },
    { "UnlockVanishedItem",
      [](ProjectCenterWindowE2e &f, TfrmProjectCenter &w) {
          selectFolder(w, ":Product Clipboard");
          selectRows(w, { "Executive Pens" });
          removeItemForGood(f.tcm, itemNamed(f.tcm, w.selectedFolderId(), "Executive Pens"));
          w.UnlockFileActionClick();
      },
      "Could not unlock the file", "The item no longer exists." },
    { "MoveItemOutOfTheBin",
      [](ProjectCenterWindowE2e &, TfrmProjectCenter &w) {
          selectFolder(w, "Recycle Bin");
          selectRows(w, { "Old call notes" });
          // Calls the move directly, without a drop; false tells the caller that the item stayed
          // where it was.
          EXPECT_FALSE(w.MoveItems(nodeNamed(w, "Clients")));
      },
      "Could not move file", "Restore the item from the Recycle Bin first." },
    { "RestoreItemWhoseFolderIsGone",
      [](ProjectCenterWindowE2e &f, TfrmProjectCenter &w) {
          // Old call notes came from Clients, now in the bin too; the bottles still go back.
          const qint32 spring = folderNamed(f.tcm, "Spring Promotion");
          // The bottles' folder, Spring Promotion, is left in place, so this item has somewhere to
          // go back to.
          ASSERT_TRUE(calls::deleteProjectItem(f.tcm, itemNamed(f.tcm, spring, "Eco Water Bottles"))
                          .answered());
          ASSERT_TRUE(calls::deleteProjectFolder(f.tcm, folderNamed(f.tcm, "Clients")).answered());
          // Both deletes went past the window, so the tree is reloaded before the bin is opened.
          ASSERT_TRUE(w.LoadFolders(0));
          selectFolder(w, "Recycle Bin");
          selectRows(w, { "Old call notes", "Eco Water Bottles" });
          w.RestoreFileBtnClick();
          // The refused row stays and the restored one leaves the list, so one refusal does not
          // hold up the other row.
          EXPECT_EQ(rowTexts(w), QStringList { "Old call notes" });
          // itemNamed() gives 0 for an item that is not listed, so any other value means the
          // bottles are back in their folder.
          EXPECT_NE(itemNamed(f.tcm, spring, "Eco Water Bottles"), 0);
      },
      "Could not restore this file",
      "The item's folder no longer exists. Move it to another folder instead." },
};

TEST_P(ProjectCenterRefusalE2e, ShowsTheServersReasonUnderItsCaption)
{
    const auto w = browse();
    // Starts the case with no boxes, so that whatever is compared below comes from its own steps.
    prompts.shown.clear();
    GetParam().act(*this, *w);
    // The whole list is compared, so a second box fails the case just as a wrong text does.
    EXPECT_EQ(boxTexts(),
              QStringList { "warning|" + QString::fromLatin1(GetParam().caption) + u'|'
                            + QString::fromLatin1(GetParam().reason) });
}

INSTANTIATE_TEST_SUITE_P(Refusals, ProjectCenterRefusalE2e, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal> &info) {
                             // Names each case after its row, so a failure reads
                             // ".../DeleteSystemFolder" and not ".../0".
                             return std::string(info.param.name);
                         });

} // namespace
