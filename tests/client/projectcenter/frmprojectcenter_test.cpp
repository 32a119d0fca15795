// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The Project Center window against a scripted server, byte for byte where the bytes matter,
// and without one where nothing may be sent; its drag formats; its tab as the module builds it.
#include "client/projectcenter/frmprojectcenter.h"

#include "client/projectcenter/projectcentermodule.h"
#include "client/projectcenter/projectcenterviews.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"
#include "tests/client/support/faketabstrip.h"
#include "tests/client/support/loggedinpeer.h"
#include "tests/client/support/win1252fieldcases.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// A tree of demo's shape: Clients (7) under the private node, the bin (9) with a deleted
// folder (11) in it.
const QList<ProjectFolderEntry> kFolders {
    { ProjectFolder::Private, "Clients", 7 },
    { ProjectFolder::Private, ":Recycle Bin", 9 },
    { 9, "Old Clients", 11 },
};

// The window is a member of this fixture, so it is built before SetUp runs and destroyed before
// the base fixture's own members. SetUp fills its folder tree straight from kFolders, which gives
// the tests nodes to work on without a folder list having to be scripted.
class ProjectCenterWindowTest : public LoggedInPeerTest
{
protected:
    void SetUp() override
    {
        LoggedInPeerTest::SetUp();
        // Set before the tree is built, because BuildFolderTree takes the login name as an
        // argument.
        Settings.LoginID = QStringLiteral("demo");
        window.FolderList->addTopLevelItem(TfrmProjectCenter::MakeFolderNodes(
            BuildFolderTree(kFolders, ProjectCenterMode::Browse, Settings.LoginID), 0));
    }
    // The node, selected without loading its list.
    void select(qint32 id)
    {
        // Without the blocker the change of current item would reach the window and load the
        // node's list, a request that the scripts here do not expect. Signals come back when the
        // function returns.
        const QSignalBlocker quiet(window.FolderList);
        window.FolderList->setCurrentItem(window.findFolder(id));
    }

    TfrmProjectCenter window;
};

TEST_F(ProjectCenterWindowTest, ASearchSendsItsWholeTrimmedText)
{
    // Written out as a literal to pin the bytes: the two spaces before and after the typed text
    // are gone, the ones between its words stay, and a tab follows the text.
    peer.expectRequest(Command::PCItemList,
                       WireFrame::textPayload("-4\tEco Water Bottles in blue\t"))
        .sendReply(EncodeProjectItemList({ ProjectFolder::Search, {} }));
    connectToPeer();
    window.SearchFor->setText(QStringLiteral("  Eco Water Bottles in blue  "));
    window.SearchGoBtnClick();
    expectPeerDone();
    // An empty result still gives the list one row. The leading spaces are part of its text.
    EXPECT_EQ(window.FileList->topLevelItem(0)->text(0), QStringLiteral("       No files found."));
}

TEST_F(ProjectCenterWindowTest, ARefusedEmptyingOfTheBinSaysWhyAndLoadsNothing)
{
    peer.expectRequest(Command::PCEmptyRecycleBin, WireFrame::textPayload("9"))
        .sendReply(EncodeProjectReply({ false, "The bin is being emptied already." }));
    connectToPeer();
    // Selected quietly, so that the emptying is the request that meets the script. The 9 in the
    // expected payload is this node's id.
    select(9);
    // Queued before the click, because the question is asked and answered inside
    // EmptyRecycleBinClick.
    prompts.questionAnswers << true;
    window.EmptyRecycleBinClick();
    expectPeerDone();
    // boxes() gives kind and caption in the order shown. The server's own reason is the text of
    // the last box, checked separately below.
    EXPECT_EQ(boxes(),
              (QStringList { "question|Are you sure?", "warning|Could not empty folder" }));
    EXPECT_EQ(prompts.shown.last().text, QStringLiteral("The bin is being emptied already."));
}

TEST_F(ProjectCenterWindowTest, RenamesThatCannotBeSentBringTheOldNameBack)
{
    refuseConnect();
    QTreeWidgetItem *clients = window.findFolder(7);
    // Setting the text of a node in the tree counts as a rename. The attempt to send it fails and
    // is undone before setText returns, so the old name can be checked at once.
    clients->setText(0, QStringLiteral("Customers"));
    EXPECT_EQ(window.findFolder(7)->text(0), QStringLiteral("Clients"));

    auto *row = new ProjectListItem(
        window.FileList, { QStringLiteral("Call notes"), QStringLiteral("Note"), QString() });
    {
        // Filling in the roles changes the item too. Blocked, these writes are not taken for
        // renames, and the row starts with its Name role equal to the text it shows.
        const QSignalBlocker quiet(window.FileList);
        row->setData(0, ProjectRole::Id, 41);
        row->setData(0, ProjectRole::Name, row->text(0));
    }
    row->setText(0, QStringLiteral("Calls"));
    EXPECT_EQ(row->text(0), QStringLiteral("Call notes"));
}

// Folder and file names edited in place, and the name a save gives, keep to what the wire
// carries, however they arrive.
TEST_F(ProjectCenterWindowTest, NamesKeepToWhatTheWireCarries)
{
    auto *row = new ProjectListItem(
        window.FileList, { QStringLiteral("Call notes"), QStringLiteral("Note"), QString() });
    // A QTreeWidgetItem is not editable by default, and editItem would then open no editor.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    const std::pair<QTreeWidget *, QTreeWidgetItem *> cells[] = {
        { window.FolderList, window.findFolder(7) },
        { window.FileList, row },
    };
    for (const auto &[view, node] : cells) {
        view->editItem(node, 0);
        // Item views make their editors children of the viewport, so the open line edit is found
        // there.
        auto *editor = view->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        ExpectWin1252Field(editor);
        // Closing releases the editor through a deferred deletion. The test runs no event loop
        // that would carry it out, so the next line delivers it by hand.
        Q_EMIT view->itemDelegate()->closeEditor(editor);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ExpectWin1252Field(window.SaveName);
}

TEST_F(ProjectCenterWindowTest, TheMenusFollowTheSelectedNode)
{
    struct Case
    {
        qint32 node;
        bool newFolder, deleteFolder, restore, emptyBin;
    };
    // The private node can only gain folders, the ordinary folder 7 can also be deleted, and the
    // bin 9 can only be emptied. Folder 11 lies in the bin, so it offers restoring on top of what
    // 7 offers.
    const Case cases[] = {
        { 0, false, false, false, false }, { ProjectFolder::Private, true, false, false, false },
        { 7, true, true, false, false },   { 9, false, false, false, true },
        { 11, true, true, true, false },
    };
    for (const Case &c : cases) {
        select(c.node);
        // Called directly, this brings the actions in line with the current node without a menu on
        // screen. New, delete and rename are greyed out when they do not apply; restore and empty
        // are hidden.
        window.FolderPopUpMenuPopup();
        EXPECT_EQ(window.InsertFolderAction->isEnabled(), c.newFolder) << c.node;
        EXPECT_EQ(window.DeleteFolderAction->isEnabled(), c.deleteFolder) << c.node;
        EXPECT_EQ(window.RenameFolderAction->isEnabled(), c.deleteFolder) << c.node;
        EXPECT_EQ(window.RestoreFolderBtn->isVisible(), c.restore) << c.node;
        EXPECT_EQ(window.EmptyRecycleBin->isVisible(), c.emptyBin) << c.node;
    }
}

// The drags carry a private format and no text, and the tree takes none from elsewhere.
class ExposedItemView : public ProjectItemView
{
public:
    using ProjectItemView::mimeData;
};

// The using declarations make the handlers public, so the test can build drag data and deliver
// drops without running a real drag.
class ExposedFolderView : public ProjectFolderView
{
public:
    using ProjectFolderView::dropEvent;
    using ProjectFolderView::mimeData;
};

TEST(ProjectCenterDrags, CarryAPrivateFormatOnlyAndForeignDropsAreIgnored)
{
    ExposedItemView items;
    auto *row = new QTreeWidgetItem(&items, { QStringLiteral("Classic Mugs") });
    row->setData(0, ProjectRole::Id, 5);
    // mimeData hands over ownership of what it returns, hence the unique_ptr.
    const std::unique_ptr<QMimeData> dragged(items.mimeData({ row }));
    EXPECT_EQ(dragged->formats(), QStringList { QLatin1String(ProjectItemsDragFormat) });
    EXPECT_FALSE(dragged->hasText());

    ExposedFolderView folders;
    folders.setPartner(&items);
    folders.addTopLevelItem(new ProjectFolderItem(QStringLiteral("Folders"), 0));
    const std::unique_ptr<QMimeData> folder(folders.mimeData({ folders.topLevelItem(0) }));
    EXPECT_EQ(folder->formats(), QStringList { QLatin1String(ProjectFolderDragFormat) });

    QSignalSpy folderDrops(&folders, &ProjectFolderView::folderDropped);
    QSignalSpy itemDrops(&folders, &ProjectFolderView::itemsDropped);
    QMimeData text;
    text.setText(QStringLiteral("Classic Mugs"));
    // A point on the one node there is, so that a refusal cannot be put down to a drop on empty
    // space.
    const QPointF at = folders.visualItemRect(folders.topLevelItem(0)).center();
    // Even the two private formats must be refused here: having the right format is not enough
    // without a drag from these lists.
    const QMimeData *drops[] = { &text, dragged.get(), folder.get() };
    for (const QMimeData *data : drops) {
        // No drag of this window is under way, so none of them comes from its lists.
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        folders.dropEvent(&drop);
        EXPECT_FALSE(drop.isAccepted());
    }
    EXPECT_EQ(folderDrops.count() + itemDrops.count(), 0);
}

// The module's tab: one window per tab, page help 25, a refresh after a reconnect only while
// shown, and the window gone with its tab.
class ProjectCenterTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CM = &cm;
        modules.push_back(std::make_unique<ProjectCenterModule>());
        InstallModules(modules);
        SetSessionTabStrip(&tabs);
    }
    void TearDown() override
    {
        // Sessions close while the tab strip and the modules are still installed. The deferred
        // deletions are delivered last, so closed windows do not outlive the test.
        CloseAllSessions();
        SetSessionTabStrip(nullptr);
        UninstallModules(modules);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared first and so destroyed last, after the objects that the client's globals point to
    // during the test.
    ClientGlobalsGuard globals;
    TCM cm;
    ClientModuleList modules;
    FakeTabStrip tabs;
};

TEST_F(ProjectCenterTabTest, EachTabHasItsWindowUntilItCloses)
{
    ASSERT_TRUE(OpenSessionTab(stProjectCenter, {}));
    const int slot = tabs.tabs[1].slot;
    // A QPointer turns null when its window is deleted, which is how the end of the test sees the
    // window go.
    QPointer<TfrmProjectCenter> first(ProjectCenterWindow(slot));
    ASSERT_TRUE(first);
    EXPECT_EQ(tabs.active, first);
    EXPECT_EQ(first->mode(), ProjectCenterMode::Browse);
    // isHidden tells whether the button itself was hidden; isVisible would also be false merely
    // because a parent is not shown.
    EXPECT_TRUE(first->HelpBtn->isHidden());
    EXPECT_FALSE(first->NewNoteToolBtn->isHidden());
    ASSERT_EQ(tabs.commands.boundTo(MainCommand::PageHelp), first.data());
    tabs.commands.trigger(MainCommand::PageHelp);
    EXPECT_EQ(tabs.commands.helpContexts, QList<int> { TfrmProjectCenter::HelpContext });
    EXPECT_EQ(TfrmProjectCenter::HelpContext, 25);

    Q_EMIT cm.sessionStarted();
    EXPECT_TRUE(first->RefreshTimer->isActive());
    // Stopped by hand, or the later check that a tab in the background starts no refresh would
    // find this timer still running.
    first->RefreshTimer->stop();

    ASSERT_TRUE(OpenSessionTab(stProjectCenter, {}));
    QPointer<TfrmProjectCenter> second(ProjectCenterWindow(tabs.tabs[2].slot));
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    Q_EMIT cm.sessionStarted();
    EXPECT_FALSE(first->RefreshTimer->isActive());
    EXPECT_TRUE(second->RefreshTimer->isActive());
    second->RefreshTimer->stop();

    tabs.setCurrentSessionTab(1);
    EXPECT_EQ(tabs.active, first);
    CloseSessionTab(1);
    // Pending events run first; deletions posted with deleteLater need the explicit DeferredDelete
    // pass that follows.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(second.isNull());
}

} // namespace
