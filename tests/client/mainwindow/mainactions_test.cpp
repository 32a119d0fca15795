// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/mainactions.h"

#include "client/mainwindow/maintoolbar.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the main window's set of shared commands: their captions and keys, their menu order, and
// how handlers are attached and dropped. The fixture gives each test its own window and a
// MainActions built on it. Tests attach a counting lambda with bind, setCommand or keep, trigger
// the action and compare the counter. ResetMainActions is the turning point in several tests:
// after it the shared actions, and a toolbar built on them, must be back in their neutral state.
class MainActionsTest : public ::testing::Test
{
protected:
    QMainWindow window;
    // Must stay declared after window, whose address it takes. Members are destroyed in reverse
    // order, so the window is still alive while the actions go.
    MainActions actions { &window };
};

// Flattens one menu level into strings, with "-" for a separator and the "&" mnemonic marks kept.
// A submenu appears only as its own title, so its entries need a second call. The menu is
// dereferenced unchecked and must not be null.
QStringList entriesOf(const QMenu *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

TEST_F(MainActionsTest, ActionsCarryTheirCaptionsHintsAndKeys)
{
    struct Case
    {
        const char *name, *caption, *toolTip, *statusTip, *key;
    };
    // An empty key means the action has no shortcut, because an empty QKeySequence turns into an
    // empty string.
    const Case cases[] = {
        { "FilePrint", "&Print", "Print", "Print this information", "" },
        { "FileExport", "Save as &Document", "Save as document", "Save as a standard file format",
          "" },
        { "HelpContents", "TAVO Zidede &Help", "Contents", "Displays interactive help", "" },
        // Without a bar the hint is both.
        { "BackBtn", "Back", "Move back", "Move back", "" },
        { "ToolsAcctInfo", "&Account Information...", "View your account information",
          "View your account information", "" },
        { "EditCut1", "Cu&t", "Cut", "Cuts the selection and puts it on the Clipboard", "Ctrl+X" },
        { "NextTab", "Next Tab", "Next Tab", "", "Ctrl+F6" },
        { "PreviousTab", "Previous Tab", "Previous Tab", "", "Ctrl+Shift+F6" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QAction *action = actions.action(QString::fromLatin1(c.name));
        // An assertion rather than an expectation, since the lines below dereference the pointer.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(action->toolTip(), QString::fromLatin1(c.toolTip));
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(c.statusTip));
        // PortableText spells keys the same on every platform, while the native format would
        // differ on macOS.
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText),
                  QString::fromLatin1(c.key));
    }
    // Every command is an action of the window, so its keys work wherever the focus is.
    for (QAction *action : actions.allActions())
        EXPECT_TRUE(window.actions().contains(action)) << action->objectName().toStdString();
}

TEST_F(MainActionsTest, MenusHoldTheirCommandsInOrder)
{
    actions.buildMenus(window.menuBar());
    QStringList titles;
    QList<QStringList> entries;
    for (QAction *menuEntry : window.menuBar()->actions()) {
        titles << menuEntry->text();
        // Relies on each menu bar entry having a menu of its own; a plain action there would hand
        // entriesOf a null pointer.
        entries << entriesOf(menuEntry->menu());
    }
    EXPECT_EQ(titles,
              (QStringList { "&File", "&Edit", "&Communications", "&Services", "&Tools", "&Reports",
                             "&Help" }));
    // Stops the test before the indexing below, which goes up to entries[6], can run past the end.
    ASSERT_EQ(entries.size(), 7);
    EXPECT_EQ(entries[0],
              (QStringList { "&Print", "Save as &Document", "S&end via Email",
                             "Export Excel Summary", "-", "E&xit" }));
    // Read through SendMenu directly, because the File list above holds submenus by title only.
    EXPECT_EQ(entriesOf(actions.SendMenu),
              (QStringList { "as a PDF file", "as a Word document", "as a JPEG image file",
                             "as a Vendlane link" }));
    EXPECT_EQ(entries[2], (QStringList { "&Connect", "&Disconnect" }));
    EXPECT_EQ(entries[3],
              (QStringList { "Product Search", "Supplier Search", "-", "Presentation Publisher",
                             "Mocklane", "Client Address Book", "Project Center", "Order Tracking",
                             "TAVOim", "-", "Publications", "Tradeshows" }));
    EXPECT_EQ(entries[4],
              (QStringList { "&Options...", "&Account Information...", "P&ersonal IDs...",
                             "Order &History..." }));
    EXPECT_EQ(
        entries[5],
        (QStringList { "&Supplier Personal Information", "S&upplier Preference Group List" }));
    EXPECT_EQ(entries[6],
              (QStringList { "TAVO Zidede &Help", "-", "Visit the TAVO &Website", "&Support",
                             "&Remote Support Login", "&Training", "View Release &Notes", "-",
                             "&Contact Us", "&About..." }));
}

TEST_F(MainActionsTest, BindingReachesTheWindowUntilTheNextReset)
{
    QObject window1;
    int printed = 0;
    actions.bind(actions.FilePrint, &window1, [&] { ++printed; });
    // This action is hidden in the neutral state, as the end of the test shows, so bind has to
    // make it visible as well as enable it.
    actions.bind(actions.FileSendVLLink, &window1, [] {});
    actions.bind(actions.FileSend, &window1, [] {});
    EXPECT_TRUE(actions.FilePrint->isEnabled());
    EXPECT_TRUE(actions.FileSendVLLink->isVisible());
    EXPECT_TRUE(actions.SendMenu->menuAction()->isEnabled());
    EXPECT_EQ(actions.boundTo(actions.FilePrint), &window1);
    actions.FilePrint->trigger();
    EXPECT_EQ(printed, 1);

    // A binding replaces the one before.
    QObject window2;
    int printed2 = 0;
    // The second bind must drop the first handler. If both stayed connected, the next trigger
    // would raise printed to 2 instead of leaving it at 1.
    actions.bind(actions.FilePrint, &window2, [&] { ++printed2; });
    actions.FilePrint->trigger();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(printed2, 1);

    actions.ResetMainActions();
    actions.FilePrint->trigger();
    EXPECT_EQ(printed2, 1);
    for (QAction *shared : actions.sharedActions()) {
        SCOPED_TRACE(shared->objectName().toStdString());
        // PageHelp is the one shared action that stays enabled after a reset: it falls back to a
        // handler owned by MainActions itself, so boundTo gives that object instead of null.
        if (shared == actions.PageHelp) {
            EXPECT_TRUE(shared->isEnabled());
            EXPECT_EQ(actions.boundTo(shared), &actions);
        } else {
            EXPECT_FALSE(shared->isEnabled());
            EXPECT_EQ(actions.boundTo(shared), nullptr);
        }
    }
    EXPECT_FALSE(actions.SendMenu->menuAction()->isEnabled());
    EXPECT_FALSE(actions.FileSendVLLink->isVisible());
    EXPECT_FALSE(actions.ExportExcelSummary->isVisible());
    EXPECT_FALSE(actions.EditCopyProd->isVisible());
}

TEST_F(MainActionsTest, NeutralPageHelpOpensTheHelpContents)
{
    int contents = 0;
    actions.setCommand(actions.HelpContents, [&] { ++contents; });
    // Nothing is bound to PageHelp yet, so its neutral handler runs and passes the call on to the
    // command set for HelpContents.
    actions.PageHelp->trigger();
    EXPECT_EQ(contents, 1);

    QObject page;
    int pageHelp = 0;
    // Binding takes the place of the neutral handler and does not add to it, so contents stays at
    // 1 while pageHelp becomes 1.
    actions.bind(actions.PageHelp, &page, [&] { ++pageHelp; });
    actions.PageHelp->trigger();
    EXPECT_EQ(contents, 1);
    EXPECT_EQ(pageHelp, 1);
}

TEST_F(MainActionsTest, BindingGoesWithItsWindowAndKeptConnectionsWithTheReset)
{
    auto window1 = std::make_unique<QObject>();
    int backs = 0;
    actions.bind(actions.BackBtn, window1.get(), [&] { ++backs; });
    // Destroys the bound object without any reset. The binding must end by itself, with boundTo
    // giving null and not a dangling pointer.
    window1.reset();
    EXPECT_EQ(actions.boundTo(actions.BackBtn), nullptr);
    actions.BackBtn->trigger();
    EXPECT_EQ(backs, 0);

    QObject list;
    int sorted = 0;
    QAction source;
    // keep takes a connection made outside bind, here from an action that is not one of the shared
    // ones. Both source and list outlive the reset, so only the reset can end the connection: the
    // first trigger counts 1 and the second adds nothing.
    actions.keep(QObject::connect(&source, &QAction::triggered, &list, [&] { ++sorted; }));
    source.trigger();
    actions.ResetMainActions();
    source.trigger();
    EXPECT_EQ(sorted, 1);
}

TEST_F(MainActionsTest, SetCommandReplacesTheHandler)
{
    int first = 0, second = 0;
    actions.setCommand(actions.ToolsPersIDs, [&] { ++first; });
    // With both handlers connected, one trigger would count in first too, so first staying at 0
    // proves the replacement.
    actions.setCommand(actions.ToolsPersIDs, [&] { ++second; });
    actions.ToolsPersIDs->trigger();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MainActionsTest, ToolbarGoesBackToNeutralWithTheActions)
{
    // The window is its parent, but as a local it is destroyed first and takes itself off the
    // window's child list, so it is not deleted twice.
    MainToolBar toolBar(actions, &window);
    EXPECT_FALSE(toolBar.sortPanelVisible());
    EXPECT_FALSE(toolBar.listViewPanelVisible());
    EXPECT_TRUE(toolBar.editButtonsVisible());
    EXPECT_EQ(toolBar.copyAction(), actions.EditCopy1);
    EXPECT_EQ(toolBar.ProdSortBy->count(), 25);
    EXPECT_EQ(toolBar.ProdSortBy->itemText(0), QStringLiteral("--Select Sort --"));
    EXPECT_EQ(toolBar.ProdListView->count(), 6);

    // Moves each setting away from its neutral value, so that the checks after the reset can't
    // pass by default.
    toolBar.setSortPanelVisible(true);
    toolBar.setListViewPanelVisible(true);
    toolBar.setEditButtonsVisible(false);
    toolBar.setCopyAction(actions.EditCopyProd);
    // The toolbar isn't called here; it has to follow the reset of the actions it was built with.
    actions.ResetMainActions();
    EXPECT_FALSE(toolBar.sortPanelVisible());
    EXPECT_FALSE(toolBar.listViewPanelVisible());
    EXPECT_TRUE(toolBar.editButtonsVisible());
    EXPECT_EQ(toolBar.copyAction(), actions.EditCopy1);
}

} // namespace
