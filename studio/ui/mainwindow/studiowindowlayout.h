// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QPixmap>

#include <vector>

class QAction;
class QLabel;
class QMainWindow;
class QMenuBar;
class QObject;
class QSplitter;
class QToolBar;
class QToolButton;
class QWidget;

namespace studio {

class TfrRulerWindow;

// The studio window's layout: the panels (tool windows and Help Center on the left, the ruler
// window with the scene beside them, the status bar), the menus and the toolbar, with the
// controls and actions under the names the window and its tests use. The window makes the
// actions (each bound to its handler) and then builds the rest from them.
struct StudioWindowLayout
{
    // The actions with their captions, hints, icons (from images), shortcuts and checked
    // states, owned by owner; the window binds them to their handlers.
    void MakeActions(QObject *owner, const std::vector<QPixmap> &images);
    // The panels and the status bar, in window.
    void BuildPanels(QMainWindow &window);
    // The menus of menuBar from the actions.
    void BuildMenus(QMenuBar &menuBar) const;
    // The toolbar from the actions, with SaveToolBtn standing for Save Project.
    void BuildToolBar(QMainWindow &window);

    // Controls.
    QToolBar *tbMain = nullptr;
    QToolButton *SaveToolBtn = nullptr;
    QLabel *lbStatus0 = nullptr;
    QLabel *lbStatus1 = nullptr;
    QWidget *pnlLeft = nullptr;
    QWidget *pnlTools = nullptr;
    QWidget *pnlShapes = nullptr;
    QLabel *lbTitle = nullptr;
    QLabel *Memo1 = nullptr;
    QSplitter *splMain = nullptr;
    TfrRulerWindow *frRulerWindow = nullptr;

    // Actions, as the menus and the toolbar show them.
    QAction *acNewProject = nullptr;
    QAction *acLoadProject = nullptr;
    QAction *acSaveProject = nullptr;
    QAction *acSaveProjectAs = nullptr;
    QAction *acLoadImage = nullptr;
    QAction *acSaveImage = nullptr;
    QAction *acPrint = nullptr;
    QAction *acEmail = nullptr;
    QAction *acExit = nullptr;
    QAction *acUndo = nullptr;
    QAction *acRedo = nullptr;
    QAction *acAddBitmap = nullptr;
    QAction *acAddText = nullptr;
    QAction *acAddRectangle = nullptr;
    QAction *acAddEllipse = nullptr;
    QAction *acAddPolygon = nullptr;
    QAction *acAddLine = nullptr;
    QAction *acAddAffine = nullptr;
    QAction *acAddProjective = nullptr;
    QAction *acAddCurved = nullptr;
    QAction *acRemoveTransform = nullptr;
    QAction *acPolygonEraser = nullptr;
    QAction *acBlockEraser = nullptr;
    QAction *acFloodFill = nullptr;
    QAction *acReplaceColor = nullptr;
    QAction *acFlattenSelection = nullptr;
    QAction *acFlattenShapes = nullptr;
    QAction *acRenderOptions = nullptr;
    QAction *acZoomIn = nullptr;
    QAction *acZoomOut = nullptr;
    QAction *acZoom100 = nullptr;
    QAction *acZoomWindow = nullptr;
    QAction *acZoomExtent = nullptr;
    QAction *acZoomPrev = nullptr;
    QAction *acShowRulers = nullptr;
    QAction *acHoverHighlights = nullptr;
    QAction *acBackgroundFill = nullptr;
    QAction *acBackgroundGrid = nullptr;
    QAction *acBackgroundChecker = nullptr;
    QAction *acAALevel[5] = {};
    QAction *AboutTAVOMocklane1 = nullptr;
};

} // namespace studio
