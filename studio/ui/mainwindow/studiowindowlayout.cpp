// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiowindowlayout.h"

#include "studio/ui/sceneview/tpgrulerwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace studio {

namespace {

// Creates the studio window's actions, panels, menus and toolbar and keeps pointers to them in
// StudioWindowLayout, while Qt parents own the objects. MakeActions has to run before BuildMenus
// and BuildToolBar, which hand the stored action pointers to Qt; BuildToolBar also reads the icon
// and tooltip of acSaveProject. BuildPanels uses no action. A QAction shared by a menu and the
// toolbar shows a change of its enabled, checked or visible state in both places. makeAction is
// the common factory behind the actions that may carry an icon.
QAction *makeAction(QObject *owner, const std::vector<QPixmap> &images, const char *caption,
                    const char *hint, int image)
{
    auto *action = new QAction(QString::fromLatin1(caption), owner);
    // With a null hint the caption doubles as tooltip and status tip: Undo shows "Undo", while
    // Print shows "Print the image".
    const QString tip = QString::fromLatin1(hint ? hint : caption);
    action->setToolTip(tip);
    action->setStatusTip(tip);
    // An index of -1 asks for no icon. An index past the end of images or a null pixmap also
    // leaves the action with its text alone, so a shorter image list costs icons and nothing else.
    // The cast to int keeps the comparison signed.
    if (image >= 0 && image < int(images.size()) && !images[size_t(image)].isNull())
        action->setIcon(QIcon(images[size_t(image)]));
    return action;
}

} // namespace

// Every call makes a new set of actions and overwrites the stored pointers. The earlier actions
// would live on under owner with their shortcuts, so call it once per layout.
void StudioWindowLayout::MakeActions(QObject *owner, const std::vector<QPixmap> &images)
{
    const auto make = [&](const char *caption, const char *hint, int image) {
        return makeAction(owner, images, caption, hint, image);
    };
    acNewProject = make("New Project", nullptr, 17);
    // The standard keys resolve to the platform's own bindings, for example Ctrl+N on Windows.
    acNewProject->setShortcut(QKeySequence::New);
    acLoadProject = make("Open Project", nullptr, 0);
    acLoadProject->setShortcut(QKeySequence::Open);
    acSaveProject = make("Save Project", nullptr, 1);
    acSaveProject->setShortcut(QKeySequence::Save);
    acSaveProjectAs = make("Save Project As", nullptr, -1);
    acLoadImage = make("Load Image", nullptr, 33);
    acSaveImage = make("Save Image", nullptr, 32);
    acPrint = make("Print", "Print the image", 41);
    acPrint->setShortcut(QKeySequence::Print);
    acEmail = make("Send via Email", nullptr, 40);
    acExit = make("Exit", nullptr, -1);

    acUndo = make("Undo", nullptr, 38);
    // A hidden action takes no room in the toolbar or a menu, although both builders add it, and
    // its shortcut would not fire.
    acUndo->setVisible(false);
    acRedo = make("Redo", nullptr, 39);
    acRedo->setVisible(false);

    acAddBitmap = make("Add Logo", nullptr, 5);
    acAddText = make("Add Text", nullptr, 9);
    acAddRectangle = make("Add Rectangle", nullptr, 7);
    acAddEllipse = make("Add Ellipse", nullptr, 6);
    acAddPolygon = make("Add Polygon", nullptr, 8);
    acAddLine = make("Add Line", nullptr, 20);
    acAddAffine = make("Add Standard Transform", nullptr, 34);
    acAddProjective = make("Add Projective Transform", nullptr, 36);
    acAddCurved = make("Add Curved Transform", nullptr, 37);
    acRemoveTransform = make("Remove Transform", nullptr, 35);
    acPolygonEraser = make("Lasso Eraser", "Lasso Eraser (for logo removal)", 26);
    acBlockEraser = make("Pencil Eraser", nullptr, 22);
    acFloodFill = make("Flood Fill", nullptr, 4);
    acReplaceColor = make("Replace Color", nullptr, 3);
    acFlattenSelection = make("Flatten Selected", nullptr, 31);
    acFlattenShapes = make("Flatten All", nullptr, 30);
    acRenderOptions = make("Render Options", nullptr, -1);

    acZoomIn = make("Zoom In", nullptr, 12);
    acZoomIn->setShortcut(QKeySequence::ZoomIn);
    acZoomOut = make("Zoom Out", nullptr, 11);
    acZoomOut->setShortcut(QKeySequence::ZoomOut);
    acZoom100 = make("Zoom 100%", nullptr, 13);
    acZoomWindow = make("Zoom Window", nullptr, 14);
    acZoomWindow->setCheckable(true);
    acZoomExtent = make("Zoom Extent", nullptr, 10);
    acZoomPrev = make("Zoom Previous", nullptr, 15);
    acShowRulers = make("Rulers", "Show Rulers", 19);
    acShowRulers->setCheckable(true);
    // The check mark is set before the caller can connect to the new action, so no handler hears
    // of it. The rulers' own starting visibility has to agree with it.
    acShowRulers->setChecked(true);
    acHoverHighlights = make("Hover Highlights", nullptr, -1);
    acHoverHighlights->setCheckable(true);
    acHoverHighlights->setChecked(true);

    // A QActionGroup is exclusive by default, so checking one background unchecks the other two.
    // The actions join the group by having it as their parent, and the group in turn belongs to
    // owner.
    auto *backgrounds = new QActionGroup(owner);
    // The table holds the addresses of the member pointers, so that the loop can store each new
    // action in its member.
    const std::pair<QAction **, const char *> fills[] = {
        { &acBackgroundFill, "Single Color" },
        { &acBackgroundGrid, "Grid" },
        { &acBackgroundChecker, "Checker Pattern" },
    };
    for (const auto &[action, caption] : fills) {
        *action = new QAction(QString::fromLatin1(caption), backgrounds);
        (*action)->setCheckable(true);
    }
    acBackgroundFill->setChecked(true);

    auto *levels = new QActionGroup(owner);
    const char *levelCaptions[5] = { "None", "Low (4 grayscales)", "Medium (16 grayscales)",
                                     "High (64 grayscales)", "Highest (256 grayscales)" };
    // The index in acAALevel is the level itself, from 0 for "None" to 4 for "Highest". From level
    // 1 on the caption names 4 to the power of the level: level 3 gives 64 grayscales. Captions
    // and indexes have to stay in step.
    for (int level = 0; level < 5; ++level) {
        acAALevel[level] = new QAction(QString::fromLatin1(levelCaptions[level]), levels);
        acAALevel[level]->setCheckable(true);
    }
    acAALevel[4]->setChecked(true);

    AboutTAVOMocklane1 = new QAction(QStringLiteral("About..."), owner);
}

// Nests the widgets from the outside in: the central widget holds the splitter, the splitter holds
// the left column and the centre, and the left column stacks pnlTools over pnlShapes. Each widget
// has a Qt parent, so the window destroys them all.
void StudioWindowLayout::BuildPanels(QMainWindow &window)
{
    auto *central = new QWidget(&window);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    splMain = new QSplitter(Qt::Horizontal, central);
    centralLayout->addWidget(splMain);
    window.setCentralWidget(central);

    pnlLeft = new QWidget(splMain);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    // A plain child QWidget does not paint its palette's window colour by itself; without this the
    // white set below would not show.
    pnlLeft->setAutoFillBackground(true);
    QPalette white = pnlLeft->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlLeft->setPalette(white);
    auto *leftLayout = new QVBoxLayout(pnlLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);

    const QColor panelColour(251, 251, 251);
    pnlTools = new QWidget(pnlLeft);
    pnlTools->setObjectName(QStringLiteral("pnlTools"));
    pnlTools->setAutoFillBackground(true);
    QPalette panel = pnlTools->palette();
    panel.setColor(QPalette::Window, panelColour);
    pnlTools->setPalette(panel);
    // The panel starts with an empty layout, which asks for no height. The minimum holds its place
    // above the Help Center, whose stretch of 1 takes the remaining height.
    pnlTools->setMinimumHeight(257);
    auto *toolsLayout = new QVBoxLayout(pnlTools);
    toolsLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(pnlTools);

    pnlShapes = new QWidget(pnlLeft);
    pnlShapes->setObjectName(QStringLiteral("pnlShapes"));
    pnlShapes->setAutoFillBackground(true);
    pnlShapes->setPalette(panel);
    auto *shapesLayout = new QVBoxLayout(pnlShapes);
    shapesLayout->setContentsMargins(0, 0, 0, 0);
    shapesLayout->setSpacing(0);
    lbTitle = new QLabel(QStringLiteral("Help Center"), pnlShapes);
    lbTitle->setAlignment(Qt::AlignCenter);
    lbTitle->setAutoFillBackground(true);
    QPalette title = lbTitle->palette();
    title.setColor(QPalette::Window, QColor(179, 26, 52));
    title.setColor(QPalette::WindowText, Qt::white);
    lbTitle->setPalette(title);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setBold(true);
    lbTitle->setFont(tahoma);
    lbTitle->setMinimumHeight(22);
    shapesLayout->addWidget(lbTitle);
    Memo1 = new QLabel(pnlShapes);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Wrapping fits the text to whatever width the splitter leaves; without it a long paragraph
    // would demand its full width on one line.
    Memo1->setWordWrap(true);
    Memo1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Memo1->setContentsMargins(5, 5, 5, 5);
    Memo1->setFont(QFont(QStringLiteral("Tahoma")));
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    shapesLayout->addWidget(Memo1, 1);
    leftLayout->addWidget(pnlShapes, 1);

    auto *pnlCenter = new QWidget(splMain);
    auto *centerLayout = new QVBoxLayout(pnlCenter);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    frRulerWindow = new TfrRulerWindow(pnlCenter);
    centerLayout->addWidget(frRulerWindow);

    // Adding both panels explicitly fixes their order: index 0 is the left panel and index 1 the
    // centre, which the stretch factors and sizes below count on.
    splMain->addWidget(pnlLeft);
    splMain->addWidget(pnlCenter);
    // When the window grows or shrinks, the centre takes the difference and the left panel keeps
    // its width as far as possible.
    splMain->setStretchFactor(0, 0);
    splMain->setStretchFactor(1, 1);
    // The sizes act as weights when the splitter is not exactly 1100 pixels wide: the left panel
    // starts with 250 of every 1100.
    splMain->setSizes({ 250, 850 });
    // Dragging the splitter stops at 200 pixels, short of collapsing the panel altogether, which
    // QSplitter allows by default.
    pnlLeft->setMinimumWidth(200);

    lbStatus0 = new QLabel(&window);
    lbStatus0->setMinimumWidth(500);
    lbStatus1 = new QLabel(&window);
    lbStatus1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbStatus1->setMinimumWidth(50);
    // QStatusBar hides its ordinary widgets while a temporary message shows, such as the status
    // tip of a hovered action. lbStatus0 therefore vanishes for that time, while the permanent
    // lbStatus1 stays.
    window.statusBar()->addWidget(lbStatus0);
    window.statusBar()->addPermanentWidget(lbStatus1, 1);
}

// Only reads the action pointers, so it can be const. The menus belong to menuBar or to their
// parent menu, and no pointer to them is kept here.
void StudioWindowLayout::BuildMenus(QMenuBar &menuBar) const
{
    QMenu *file = menuBar.addMenu(QStringLiteral("&File"));
    file->addActions({ acNewProject, acLoadProject, acSaveProject, acSaveProjectAs });
    file->addSeparator();
    file->addActions({ acLoadImage, acSaveImage });
    file->addSeparator();
    file->addActions({ acPrint, acEmail });
    file->addSeparator();
    file->addAction(acExit);

    QMenu *edit = menuBar.addMenu(QStringLiteral("&Edit"));
    edit->addActions({ acUndo, acRedo });
    // With acUndo and acRedo hidden the menu would open empty, so its title is taken off the menu
    // bar too. Making the actions visible does not bring the title back; menuAction has to be
    // shown as well.
    edit->menuAction()->setVisible(false);

    QMenu *shapes = menuBar.addMenu(QStringLiteral("&Shapes"));
    shapes->addActions({ acAddBitmap, acAddText });
    shapes->addSeparator();
    shapes->addActions({ acAddRectangle, acAddEllipse, acAddPolygon, acAddLine });

    QMenu *transform = menuBar.addMenu(QStringLiteral("&Transform"));
    transform->addActions({ acAddAffine, acAddProjective, acAddCurved, acRemoveTransform });

    QMenu *tools = menuBar.addMenu(QStringLiteral("T&ools"));
    tools->addActions({ acPolygonEraser, acBlockEraser });
    tools->addSeparator();
    tools->addActions({ acFloodFill, acReplaceColor });
    tools->addSeparator();
    tools->addActions({ acFlattenSelection, acFlattenShapes });

    QMenu *view = menuBar.addMenu(QStringLiteral("&View"));
    view->addActions({ acZoomIn, acZoomOut, acZoom100, acZoomWindow, acZoomExtent, acZoomPrev });
    view->addSeparator();
    QMenu *background = view->addMenu(QStringLiteral("Background"));
    background->addActions({ acBackgroundFill, acBackgroundGrid, acBackgroundChecker });
    QMenu *antiAliasing = view->addMenu(QStringLiteral("Anti-Aliasing"));
    // Follows the array, so the submenu runs from "None" to "Highest".
    for (QAction *level : acAALevel)
        antiAliasing->addAction(level);
    view->addSeparator();
    view->addActions({ acShowRulers, acHoverHighlights });

    QMenu *help = menuBar.addMenu(QStringLiteral("&Help"));
    help->addAction(AboutTAVOMocklane1);
}

void StudioWindowLayout::BuildToolBar(QMainWindow &window)
{
    tbMain = window.addToolBar(QStringLiteral("Main"));
    // QMainWindow::saveState and restoreState recognise a toolbar by its object name; renaming it
    // would orphan a saved layout.
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setIconSize(QSize(16, 16));
    tbMain->addActions({ acNewProject, acLoadProject });
    // Its enabled state is the project's modified flag; the menu's Save Project stays usable.
    SaveToolBtn = new QToolButton(tbMain);
    SaveToolBtn->setObjectName(QStringLiteral("SaveToolBtn"));
    // Icon and tooltip are copied once. Unlike the toolbar's real actions, this button does not
    // follow later changes of acSaveProject.
    SaveToolBtn->setIcon(acSaveProject->icon());
    SaveToolBtn->setToolTip(acSaveProject->toolTip());
    SaveToolBtn->setAutoRaise(true);
    // A click goes through the action, so the button and the menu entry run the same handler. A
    // disabled action ignores the trigger even while the button is enabled.
    QObject::connect(SaveToolBtn, &QToolButton::clicked, acSaveProject, &QAction::trigger);
    tbMain->addWidget(SaveToolBtn);
    tbMain->addSeparator();
    tbMain->addActions({ acLoadImage, acSaveImage, acEmail, acPrint });
    tbMain->addSeparator();
    tbMain->addActions({ acUndo, acRedo });
    tbMain->addActions({ acPolygonEraser, acBlockEraser, acFloodFill, acReplaceColor });
    tbMain->addSeparator();
    tbMain->addActions(
        { acAddBitmap, acAddText, acAddRectangle, acAddEllipse, acAddPolygon, acAddLine });
    tbMain->addSeparator();
    tbMain->addActions({ acAddAffine, acAddProjective, acAddCurved, acRemoveTransform });
    tbMain->addSeparator();
    tbMain->addActions({ acFlattenSelection, acFlattenShapes });
    tbMain->addSeparator();
    tbMain->addActions({ acZoomOut, acZoomIn, acZoom100, acZoomExtent, acZoomWindow, acZoomPrev });
}

} // namespace studio
