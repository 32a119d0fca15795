// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiowindowlayout.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace studio {
namespace {

// Checks that the window's listed commands can be found in its menus and that the toolbar's Save
// button works through the menu's action. A recursive helper flattens the menu bar into a set,
// descending into submenus and leaving out separators and the entries that merely open a menu. The
// test builds the whole layout in a bare main window and looks up each action in that set.
QSet<QAction *> menuActions(const QList<QAction *> &actions)
{
    QSet<QAction *> found;
    for (QAction *action : actions) {
        if (QMenu *menu = action->menu())
            found += menuActions(menu->actions());
        else if (!action->isSeparator())
            found.insert(action);
    }
    return found;
}

// Every command the window binds can be reached from a menu; the toolbar's Save button stands
// for Save Project.
TEST(StudioWindowLayout, EveryActionIsInAMenu)
{
    QMainWindow window;
    StudioWindowLayout layout;
    // The actions come first because the menus built below hold them.
    layout.MakeActions(&window, {});
    layout.BuildPanels(window);
    layout.BuildMenus(*window.menuBar());
    layout.BuildToolBar(window);

    const QSet<QAction *> inMenus = menuActions(window.menuBar()->actions());
    // This list is kept by hand: an action added to the layout is checked only once it is added
    // here too.
    QList<QAction *> all = {
        layout.acNewProject,
        layout.acLoadProject,
        layout.acSaveProject,
        layout.acSaveProjectAs,
        layout.acLoadImage,
        layout.acSaveImage,
        layout.acPrint,
        layout.acEmail,
        layout.acExit,
        layout.acUndo,
        layout.acRedo,
        layout.acAddBitmap,
        layout.acAddText,
        layout.acAddRectangle,
        layout.acAddEllipse,
        layout.acAddPolygon,
        layout.acAddLine,
        layout.acAddAffine,
        layout.acAddProjective,
        layout.acAddCurved,
        layout.acRemoveTransform,
        layout.acPolygonEraser,
        layout.acBlockEraser,
        layout.acFloodFill,
        layout.acReplaceColor,
        layout.acFlattenSelection,
        layout.acFlattenShapes,
        layout.acZoomIn,
        layout.acZoomOut,
        layout.acZoom100,
        layout.acZoomWindow,
        layout.acZoomExtent,
        layout.acZoomPrev,
        layout.acShowRulers,
        layout.acHoverHighlights,
        layout.acBackgroundFill,
        layout.acBackgroundGrid,
        layout.acBackgroundChecker,
        layout.AboutTAVOMocklane1,
    };
    for (QAction *level : layout.acAALevel)
        all << level;
    for (QAction *action : all) {
        // A null action has to end the test here, since the failure message below calls text() on
        // it.
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(inMenus.contains(action)) << action->text().toStdString();
    }

    ASSERT_NE(layout.SaveToolBtn, nullptr);
    int saves = 0;
    // Counting on the action rather than the button shows that a click goes through Save Project,
    // and exactly once.
    QObject::connect(layout.acSaveProject, &QAction::triggered, [&] { ++saves; });
    layout.SaveToolBtn->click();
    EXPECT_EQ(saves, 1);
    // As a child of the window, the toolbar is deleted with it by Qt.
    EXPECT_EQ(layout.tbMain->parent(), &window);
}

} // namespace
} // namespace studio
