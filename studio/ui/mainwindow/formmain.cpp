// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/formmain.h"

#include "common/studiohandover.h"
#include "platform/desktopshell.h"
#include "platform/prompts.h"
#include "studio/model/core/tpgelement.h"
#include "studio/model/props/tpghlengthprop.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgpaintable.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/ui/controls/tpgsynctree.h"
#include "studio/ui/mainwindow/studioflatten.h"
#include "studio/ui/mainwindow/studioimages.h"
#include "studio/ui/mainwindow/studioprogram.h"
#include "studio/ui/mainwindow/studioproject.h"
#include "studio/ui/sceneview/tpgrulerwindow.h"
#include "studio/ui/sceneview/tpgscrollboxview.h"
#include "studio/ui/tools/formabout.h"
#include "studio/ui/tools/formsaveimage.h"
#include "studio/ui/tools/frameblockerase.h"
#include "studio/ui/tools/framefloodfill.h"
#include "studio/ui/tools/framerenderoptions.h"
#include "studio/ui/tools/framereplacecolor.h"
#include "studio/ui/tools/frameselectcolor.h"
#include "studio/ui/tools/frameshapeinfo.h"
#include "studio/ui/tools/framethreshold.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/render/tpgcanvas.h"
#include "studio/view/retouch/tpgblockeraser.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace studio {

namespace {

const QString kConfirmCaption = QStringLiteral("Confirm");
const QString kErrorCaption = QStringLiteral("Error");

QString studioTitle()
{
    return QString::fromLatin1(kStudioTitle);
}

QString folderOf(const QString &fileName)
{
    return QFileInfo(fileName).absolutePath();
}

// A box with one OK button, captioned with the program's title.
void showMessage(QWidget *owner, const QString &text)
{
    Prompts::instance().message(Prompts::Icon::Information, studioTitle(), text, owner);
}

const char kWelcomeText[]
    = "Welcome to the TAVO Mocklane.\r\n\r\nTo get started, load an image from a file on your "
      "computer by using the Load Image function in the toolbar.\r\n\r\nAfter loading an image, "
      "click the Lasso Eraser to remove a sample logo (if needed).\r\n\r\nThen, use the Add Logo "
      "and Add Text options to create your virtual sample.";
const char kImageLoadedText[]
    = "The image has been loaded.  You can now erase a logo using the Lasso Eraser or Pencil "
      "Eraser tool.  You can also add a logo, text, or another shape using the toolbar buttons.";
const char kLassoText[]
    = "This tool will erase a logo or other unwanted elements of an image by drawing a polygon "
      "around the area to be erased.  Everything inside the polygon will be erased.  Be sure to "
      "leave a little space between the polygon and the logo that you want to erase.\r\n\r\nTo "
      "start, select the first point for your erase polygon by left-clicking the mouse on the "
      "image.";
const char kLogoErasedText[] = "The logo has been erased.  Now, select the Add Logo or Add Text "
                               "tools to add a new logo or text.";
const char kLogoInsertedText[]
    = "The logo has been inserted.\r\n\r\nDrag the logo to move it.  Use the yellow handle to "
      "resize it.  Add a transform to manipulate it further.";
const char kTransformSwitchText[]
    = "There is already a transform applied to this object.  If you switch to a different "
      "transform, the object will lose the changes made with the current transform.  Are you "
      "sure you want to switch transforms?";
const char kStandardTransformText[]
    = "The standard transform can be used to resize, rotate, skew, or stretch the "
      "object.\r\n\r\nTo resize the object, select the blue handle in the lower-right corner and "
      "drag it smaller or larger as necessary.  To rotate the object, use the green handle in the "
      "center-top.  The top-right handle will stretch the object horizontally and the lower-left "
      "handle will stretch it vertically.  The two gray handles in the center-bottom and "
      "center-right will skew the object.  Lastly, to move the object, select the middle of it or "
      "use the handle in the upper-left corner.";
const char kCurvedTransformText[]
    = "The curved transform is used to curve an object.\r\n\r\nThis is useful if the product is "
      "curved and you would like to curve the object to match the curve of the product.  Drag "
      "the red handle in the center-top up and down to adjust the vertical curvature.  The red "
      "handle on the right side will adjust the horizontal curvature.  The other four handles in "
      "the corners operate the same as the projective transform.";
const char kProjectiveTransformText[]
    = "The projective transform is used to project an object onto something.  For example, you "
      "could project a logo onto the side of a toy truck in this way.\r\n\r\nThere are four "
      "handles to control the projective transform, one in each corner.  To project an object "
      "onto the product, first move the object so that it is centered on top of the area on "
      "which you want to project it.  Then, drag the handle in each corner to each corner of the "
      "surface of the product on which you want to place the object -- just like you were "
      "taking a banner and taping each corner to the surface of the object.";
const char kFloodFillText[]
    = "This tool fills a region of the image with a selected color.  Use the palette or the eye "
      "dropper to choose a color for the fill.  Then click the paint bucket to choose the place "
      "on the image for the fill.  The threshold can be adjusted to set how close the color has "
      "to be for the fill (lower number means the color has to be more of an exact match).";
const char kFloodFillPickText[] = "Click the mouse in the area to be filled.  Once filled, you can "
                                  "click Accept to accept the fill or Cancel to cancel (undo) "
                                  "the fill.";
const char kPencilText[]
    = "Set the eraser color by using the color palette or the eye dropper.  The eye dropper "
      "allows you to select a color from the image itself (i.e., color match).  Once a color is "
      "seleted, drag the mouse at the location on the image that you wish to erase.  The mouse "
      "will erase whenever the mouse is held down.  To stop using the eraser tool, right-click "
      "the mouse.";

} // namespace

QString RulerPositionText(TRulerUnit units, double x, double y, double zoom)
{
    const auto coordinate = [units](double value) {
        switch (units) {
        case ruCenti:
            return QString::asprintf("%4.2fcm", value);
        case ruMilli:
            return QString::asprintf("%4.1fmm", value);
        case ruInch:
            return QString::asprintf("%4.3fin", value);
        case ruPixel:
            return QString::asprintf("%4dpx", int(std::lround(std::clamp(value, -1e9, 1e9))));
        default:
            return QString::number(value, 'g', 10);
        }
    };
    const long percent = std::isfinite(zoom) ? std::lround(std::clamp(zoom * 100, -1e9, 1e9)) : 0;
    return QStringLiteral("X=%1 | Y=%2 | Zoom=%3%      ")
        .arg(coordinate(x), coordinate(y), QString::number(percent));
}

TfrmMain::TfrmMain(const Options &options, QWidget *parent)
    : QMainWindow(parent)
    , m_programPath(options.ProgramPath)
    , m_ghostscript(options.Ghostscript)
{
    FormCreate(options);
}

TfrmMain::~TfrmMain()
{
    // FormDestroy: nobody may call back into a window that is going.
    if (m_scene)
        m_scene->Listeners().RemoveListener(this);
    frRulerWindow->SceneView()->SetProvider(nullptr);
    frRulerWindow->OnPosition = nullptr;
    ShapeTree->SetScene(nullptr);
    ShapeInfoFrame->SetScene(nullptr);
    RenderOptionsFrame->SetEditor(nullptr);
    ShapeInfoFrame->SetEditor(nullptr);
    m_editor->SetScene(nullptr);
    m_pencilEraser.reset();
}

void TfrmMain::FormCreate(const Options &options)
{
    setWindowTitle(studioTitle());
    setMinimumSize(760, 550);
    resize(1100, 760);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        resize(std::min(width(), available.width()), std::min(height(), available.height()));
        move(available.center() - rect().center());
    }
    RegisterStudioCursors();
    m_images = MakeStudioImages();
    m_saveOptions = DefaultSaveImageOptions;

    m_editor = std::make_unique<TpgSceneEditor>();

    CreatePanels();
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateToolWindows();

    m_editor->SetCanvas(std::make_unique<TpgBitmapCanvas>());
    m_editor->Background().Grid().Size().SetX(1.0);
    m_editor->Background().Grid().Size().SetY(1.0);
    m_editor->OnMessage = [this](TpgViewer *, const QString &text) { SetHelpText(text); };
    m_editor->OnInsert = [this](TpgSceneEditor *, int code, const TpgCommandInfo &info) {
        RunGuarded([&] { EditorCommandDone(code, info); });
    };
    m_editor->OnModeChange = [this](TpgViewer *) { EditorModeChanged(); };
    m_editor->OnSelectionChange
        = [this](TpgSceneEditor *, int32_t id) { EditorSelectionChanged(id); };
    RenderOptionsFrame->SetEditor(m_editor.get());
    ShapeInfoFrame->SetEditor(m_editor.get());
    ShowToolWindow(nullptr);

    frRulerWindow->SceneView()->SetProvider(m_editor.get());
    frRulerWindow->SceneView()->OnError = [](const QString &text) { ShowStudioError(text); };
    frRulerWindow->OnPosition = [this](TRulerUnit units, double x, double y, double zoom,
                                       bool inside) {
        RulerWindowPositionChanged(units, x, y, zoom, inside);
    };

    m_editor->Renderer()->SetAntiAlias(4);
    AdoptScene(std::make_unique<TpgScene>());
    SetDefaultSceneSize();
    ReattachScene();

    m_folders = MakeStudioFolders(options.DataFolder);
    m_projectFileName.clear();
    SetModified(false);
    ApplyCommandLine(options.Arguments, options.HandOverFolder);
    SetHelpText(QString::fromLatin1(kWelcomeText));
}

void TfrmMain::CreatePanels()
{
    auto *central = new QWidget(this);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    splMain = new QSplitter(Qt::Horizontal, central);
    centralLayout->addWidget(splMain);
    setCentralWidget(central);

    pnlLeft = new QWidget(splMain);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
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

    splMain->addWidget(pnlLeft);
    splMain->addWidget(pnlCenter);
    splMain->setStretchFactor(0, 0);
    splMain->setStretchFactor(1, 1);
    splMain->setSizes({ 250, 850 });
    pnlLeft->setMinimumWidth(200);

    lbStatus0 = new QLabel(this);
    lbStatus0->setMinimumWidth(500);
    lbStatus1 = new QLabel(this);
    lbStatus1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbStatus1->setMinimumWidth(50);
    statusBar()->addWidget(lbStatus0);
    statusBar()->addPermanentWidget(lbStatus1, 1);
}

QAction *TfrmMain::MakeAction(const char *caption, const char *hint, int image,
                              void (TfrmMain::*handler)())
{
    auto *action = new QAction(QString::fromLatin1(caption), this);
    const QString tip = QString::fromLatin1(hint ? hint : caption);
    action->setToolTip(tip);
    action->setStatusTip(tip);
    if (image >= 0 && image < int(m_images.size()) && !m_images[size_t(image)].isNull())
        action->setIcon(QIcon(m_images[size_t(image)]));
    if (handler) {
        connect(action, &QAction::triggered, this, [this, handler] {
            RunGuarded([this, handler] { (this->*handler)(); });
        });
    }
    return action;
}

void TfrmMain::CreateActions()
{
    acNewProject = MakeAction("New Project", nullptr, 17, &TfrmMain::acNewProjectExecute);
    acNewProject->setShortcut(QKeySequence::New);
    acLoadProject = MakeAction("Open Project", nullptr, 0, &TfrmMain::acLoadProjectExecute);
    acLoadProject->setShortcut(QKeySequence::Open);
    acSaveProject = MakeAction("Save Project", nullptr, 1, &TfrmMain::acSaveProjectExecute);
    acSaveProject->setShortcut(QKeySequence::Save);
    acSaveProjectAs = MakeAction("Save Project As", nullptr, -1, &TfrmMain::acSaveProjectAsExecute);
    acLoadImage = MakeAction("Load Image", nullptr, 33, &TfrmMain::acLoadImageExecute);
    acSaveImage = MakeAction("Save Image", nullptr, 32, &TfrmMain::acSaveImageExecute);
    acPrint = MakeAction("Print", "Print the image", 41, &TfrmMain::acPrintExecute);
    acPrint->setShortcut(QKeySequence::Print);
    acEmail = MakeAction("Send via Email", nullptr, 40, &TfrmMain::acEmailExecute);
    acExit = MakeAction("Exit", nullptr, -1, &TfrmMain::acExitExecute);

    acUndo = MakeAction("Undo", nullptr, 38, nullptr);
    connect(acUndo, &QAction::triggered, this,
            [this] { showMessage(this, QStringLiteral("Undo coming soon")); });
    acUndo->setVisible(false);
    acRedo = MakeAction("Redo", nullptr, 39, nullptr);
    connect(acRedo, &QAction::triggered, this,
            [this] { showMessage(this, QStringLiteral("Redo coming soon")); });
    acRedo->setVisible(false);

    acAddBitmap = MakeAction("Add Logo", nullptr, 5, &TfrmMain::acAddBitmapExecute);
    acAddText = MakeAction("Add Text", nullptr, 9, &TfrmMain::acAddTextExecute);
    acAddRectangle = MakeAction("Add Rectangle", nullptr, 7, &TfrmMain::acAddRectangleExecute);
    acAddEllipse = MakeAction("Add Ellipse", nullptr, 6, &TfrmMain::acAddEllipseExecute);
    acAddPolygon = MakeAction("Add Polygon", nullptr, 8, &TfrmMain::acAddPolygonExecute);
    acAddLine = MakeAction("Add Line", nullptr, 20, &TfrmMain::acAddLineExecute);
    acAddAffine
        = MakeAction("Add Standard Transform", nullptr, 34, &TfrmMain::acAddAffineExecute);
    acAddProjective = MakeAction("Add Projective Transform", nullptr, 36,
                                 &TfrmMain::acAddProjectiveExecute);
    acAddCurved = MakeAction("Add Curved Transform", nullptr, 37, &TfrmMain::acAddCurvedExecute);
    acRemoveTransform
        = MakeAction("Remove Transform", nullptr, 35, &TfrmMain::acRemoveTransformExecute);
    acPolygonEraser = MakeAction("Lasso Eraser", "Lasso Eraser (for logo removal)", 26,
                                 &TfrmMain::acPolygonEraserExecute);
    acBlockEraser = MakeAction("Pencil Eraser", nullptr, 22, &TfrmMain::acBlockEraserExecute);
    acFloodFill = MakeAction("Flood Fill", nullptr, 4, &TfrmMain::acFloodFillExecute);
    acReplaceColor = MakeAction("Replace Color", nullptr, 3, &TfrmMain::acReplaceColorExecute);
    acFlattenSelection
        = MakeAction("Flatten Selected", nullptr, 31, &TfrmMain::acFlattenSelectionExecute);
    acFlattenShapes = MakeAction("Flatten All", nullptr, 30, &TfrmMain::acFlattenShapesExecute);
    acRenderOptions = MakeAction("Render Options", nullptr, -1, nullptr);

    acZoomIn = MakeAction("Zoom In", nullptr, 12, &TfrmMain::acZoomInExecute);
    acZoomIn->setShortcut(QKeySequence::ZoomIn);
    acZoomOut = MakeAction("Zoom Out", nullptr, 11, &TfrmMain::acZoomOutExecute);
    acZoomOut->setShortcut(QKeySequence::ZoomOut);
    acZoom100 = MakeAction("Zoom 100%", nullptr, 13, &TfrmMain::acZoom100Execute);
    acZoomWindow = MakeAction("Zoom Window", nullptr, 14, nullptr);
    acZoomWindow->setCheckable(true);
    connect(acZoomWindow, &QAction::triggered, this,
            [this] { RunGuarded([this] { acZoomWindowExecute(); }); });
    acZoomExtent = MakeAction("Zoom Extent", nullptr, 10, &TfrmMain::acZoomExtentExecute);
    acZoomPrev = MakeAction("Zoom Previous", nullptr, 15, &TfrmMain::acZoomPrevExecute);
    acShowRulers = MakeAction("Rulers", "Show Rulers", 19, nullptr);
    acShowRulers->setCheckable(true);
    acShowRulers->setChecked(true);
    connect(acShowRulers, &QAction::triggered, this, [this] { acShowRulersExecute(); });
    acHoverHighlights = MakeAction("Hover Highlights", nullptr, -1, nullptr);
    acHoverHighlights->setCheckable(true);
    acHoverHighlights->setChecked(true);
    connect(acHoverHighlights, &QAction::triggered, this, [this] { acHoverHighlightsExecute(); });

    auto *backgrounds = new QActionGroup(this);
    const struct
    {
        QAction **action;
        const char *caption;
        TpgFillType type;
    } fills[] = { { &acBackgroundFill, "Single Color", ftSingleColor },
                  { &acBackgroundGrid, "Grid", ftGrid },
                  { &acBackgroundChecker, "Checker Pattern", ftCheckerPattern } };
    for (const auto &fill : fills) {
        *fill.action = new QAction(QString::fromLatin1(fill.caption), backgrounds);
        (*fill.action)->setCheckable(true);
        const TpgFillType type = fill.type;
        connect(*fill.action, &QAction::triggered, this,
                [this, type] { m_editor->Background().SetFillType(type); });
    }
    acBackgroundFill->setChecked(true);

    auto *levels = new QActionGroup(this);
    const char *levelCaptions[5] = { "None", "Low (4 grayscales)", "Medium (16 grayscales)",
                                     "High (64 grayscales)", "Highest (256 grayscales)" };
    for (int level = 0; level < 5; ++level) {
        acAALevel[level] = new QAction(QString::fromLatin1(levelCaptions[level]), levels);
        acAALevel[level]->setCheckable(true);
        connect(acAALevel[level], &QAction::triggered, this,
                [this, level] { SetAntiAliasing(level); });
    }
    acAALevel[4]->setChecked(true);

    AboutTAVOMocklane1 = new QAction(QStringLiteral("About..."), this);
    connect(AboutTAVOMocklane1, &QAction::triggered, this, [this] { AboutTAVOMocklane1Click(); });
}

void TfrmMain::CreateMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addActions({ acNewProject, acLoadProject, acSaveProject, acSaveProjectAs });
    file->addSeparator();
    file->addActions({ acLoadImage, acSaveImage });
    file->addSeparator();
    file->addActions({ acPrint, acEmail });
    file->addSeparator();
    file->addAction(acExit);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addActions({ acUndo, acRedo });
    edit->menuAction()->setVisible(false);

    QMenu *shapes = menuBar()->addMenu(QStringLiteral("&Shapes"));
    shapes->addActions({ acAddBitmap, acAddText });
    shapes->addSeparator();
    shapes->addActions({ acAddRectangle, acAddEllipse, acAddPolygon, acAddLine });

    QMenu *transform = menuBar()->addMenu(QStringLiteral("&Transform"));
    transform->addActions({ acAddAffine, acAddProjective, acAddCurved, acRemoveTransform });

    QMenu *tools = menuBar()->addMenu(QStringLiteral("T&ools"));
    tools->addActions({ acPolygonEraser, acBlockEraser });
    tools->addSeparator();
    tools->addActions({ acFloodFill, acReplaceColor });
    tools->addSeparator();
    tools->addActions({ acFlattenSelection, acFlattenShapes });

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    view->addActions({ acZoomIn, acZoomOut, acZoom100, acZoomWindow, acZoomExtent, acZoomPrev });
    view->addSeparator();
    QMenu *background = view->addMenu(QStringLiteral("Background"));
    background->addActions({ acBackgroundFill, acBackgroundGrid, acBackgroundChecker });
    QMenu *antiAliasing = view->addMenu(QStringLiteral("Anti-Aliasing"));
    for (QAction *level : acAALevel)
        antiAliasing->addAction(level);
    view->addSeparator();
    view->addActions({ acShowRulers, acHoverHighlights });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(AboutTAVOMocklane1);
}

void TfrmMain::CreateToolBar()
{
    tbMain = addToolBar(QStringLiteral("Main"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setMovable(false);
    tbMain->setIconSize(QSize(16, 16));
    tbMain->installEventFilter(this);
    tbMain->addActions({ acNewProject, acLoadProject });
    // Its enabled state is the project's modified flag; the menu's Save Project stays usable.
    SaveToolBtn = new QToolButton(tbMain);
    SaveToolBtn->setObjectName(QStringLiteral("SaveToolBtn"));
    SaveToolBtn->setIcon(acSaveProject->icon());
    SaveToolBtn->setToolTip(acSaveProject->toolTip());
    SaveToolBtn->setAutoRaise(true);
    connect(SaveToolBtn, &QToolButton::clicked, acSaveProject, &QAction::trigger);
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
    tbMain->addActions(
        { acZoomOut, acZoomIn, acZoom100, acZoomExtent, acZoomWindow, acZoomPrev });
}

void TfrmMain::CreateToolWindows()
{
    ReplaceColorFrame = new TfrReplaceColor(pnlTools);
    ReplaceColorFrame->SetImages(&m_images);
    ReplaceColorFrame->SetImageIndex(3);
    ReplaceColorFrame->frSourceColor->OnPickColor = [this](TfrSelectColor *c) { StartColorPick(c); };
    ReplaceColorFrame->frTargetColor->OnPickColor = [this](TfrSelectColor *c) { StartColorPick(c); };
    ReplaceColorFrame->OnPreview = [this](TfrReplaceColor *) {
        RunGuarded([this] { PreviewReplaceColor(); });
    };
    ReplaceColorFrame->OnAccept = [this](TfrReplaceColor *) { AcceptReplaceColor(); };
    ReplaceColorFrame->OnCancel = [this](TfrReplaceColor *) { CancelReplaceColor(); };
    ReplaceColorFrame->frThreshold->SetThreshold(50);
    ReplaceColorFrame->hide();

    FloodFillFrame = new TfrFloodFill(pnlTools);
    FloodFillFrame->SetImages(&m_images);
    FloodFillFrame->SetImageIndex(4);
    FloodFillFrame->frFloodFillColor->OnPickColor
        = [this](TfrSelectColor *c) { StartColorPick(c); };
    FloodFillFrame->OnPick = [this](TfrFloodFill *) { StartFloodFillPick(); };
    FloodFillFrame->OnAccept = [this](TfrFloodFill *) { AcceptFloodFill(); };
    FloodFillFrame->OnCancel = [this](TfrFloodFill *) { CancelFloodFill(); };
    FloodFillFrame->frThreshold->SetThreshold(50);
    FloodFillFrame->hide();

    BlockEraseFrame = new TfrBlockErase(pnlTools);
    BlockEraseFrame->SetImages(&m_images);
    BlockEraseFrame->SetImageIndex(22);
    BlockEraseFrame->frFloodFillColor->OnPickColor
        = [this](TfrSelectColor *c) { StartEraserColorPick(c); };
    BlockEraseFrame->frFloodFillColor->SetOpacityEnabled(false);
    BlockEraseFrame->hide();

    ShapeInfoFrame = new TfrShapeInfo(pnlTools);
    ShapeInfoFrame->setObjectName(QStringLiteral("ShapeInfo"));
    ShapeInfoFrame->SetImages(&m_images);
    ShapeInfoFrame->hide();

    ShapeListWindow = new TfrToolWin(pnlShapes);
    ShapeListWindow->setObjectName(QStringLiteral("ShapeList"));
    ShapeListWindow->SetTitle(QStringLiteral("Shape List"));
    ShapeListWindow->SetImages(&m_images);
    ShapeListWindow->SetImageIndex(14);
    ShapeTree = new TpgSyncTree(ShapeListWindow);
    ShapeListWindow->hide();

    RenderOptionsFrame = new TfrRenderOptions(this);
    RenderOptionsFrame->hide();
}

void TfrmMain::ApplyCommandLine(const QStringList &arguments, const QString &handOverFolder)
{
    const StudioCommandLine line = ParseStudioCommandLine(arguments);
    if (line.InputPath.isEmpty())
        return;
    if (QFileInfo::exists(line.InputPath))
        RunGuarded([&] { LoadProductImage(line.InputPath); });
    if (line.HandBack()) {
        m_handBack.Start(line.ResultPath);
    } else if (IsHandOverInput(line.InputPath, handOverFolder)) {
        // The client's copy, handed over for good; a picture of the user's own stays.
        QFile::remove(line.InputPath);
    }
}

bool TfrmMain::Modified() const
{
    return m_modified;
}

void TfrmMain::SetModified(bool modified)
{
    m_modified = modified;
    SaveToolBtn->setEnabled(modified);
}

QString TfrmMain::HelpText() const
{
    return Memo1->text();
}

bool TfrmMain::RunGuarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const std::exception &error) {
        QApplication::restoreOverrideCursor();
        ShowStudioError(QString::fromUtf8(error.what()));
    }
    return false;
}

void TfrmMain::AdoptScene(std::unique_ptr<TpgScene> scene)
{
    if (m_scene)
        m_scene->Listeners().RemoveListener(this);
    m_editor->SetScene(nullptr);
    ShapeTree->SetScene(nullptr);
    ShapeInfoFrame->SetScene(nullptr);
    m_scene = std::move(scene);
    TpgSceneListener *listener = m_scene->Listeners().AddListener(this);
    listener->OnAfterChange = [this](TpgScene *, int32_t elementId, int32_t argumentId,
                                     TpgChangeKind kind) {
        SceneChanged();
        // The font dialog changes the size; the shape-info window shows it.
        if (kind == TpgChangeKind::PropUpdate && argumentId == TpgPropId::FontSize
            && elementId != 0 && elementId == FirstSelectedElement(*m_editor)) {
            if (auto *element = dynamic_cast<TpgPaintable *>(m_scene->FindElement(elementId)))
                ShapeInfoFrame->FontSize->setText(
                    QString::number(std::lround(element->GetFontSize()->GetValue())));
        }
    };
    m_editor->SetScene(m_scene.get());
    ShapeTree->SetScene(m_scene.get());
    ShapeInfoFrame->SetScene(m_scene.get());
}

void TfrmMain::ReattachScene()
{
    m_editor->SetScene(nullptr);
    m_editor->SetScene(m_scene.get());
}

void TfrmMain::SceneChanged()
{
    // Every change counts, with or without a selection: work is never dropped unasked.
    SetModified(true);
}

void TfrmMain::PixelsChanged()
{
    SetModified(true);
    Repaint();
}

void TfrmMain::Repaint()
{
    if (TpgBitmap *photo = m_editor->PhotoBitmap())
        m_editor->Renderer()->InvalidatePicture(photo);
    m_editor->Invalidate();
}

void TfrmMain::EndPixelTools()
{
    m_backup.Commit();
    if (m_editor->ToolMode() == tmUser) {
        m_editor->SetToolMode(tmNone);
        m_editor->OnUserClick = nullptr;
        m_editor->OnUserStartDrag = nullptr;
        m_editor->OnUserDrag = nullptr;
        m_editor->OnUserCloseDrag = nullptr;
    }
    if (m_pencilEraser)
        m_pencilEraser->SetBitmap(nullptr);
}

void TfrmMain::SetDefaultSceneSize()
{
    SetPixelSize(m_scene->RootViewPort(), 400, 300);
}

void TfrmMain::SetHelpText(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Memo1->setText(shown);
}

void TfrmMain::ShowToolWindow(TfrToolWin *window)
{
    if (m_editor->ToolMode() == tmUser) {
        if (m_toolWindow == BlockEraseFrame) {
            StopPencilEraser();
            if (window == nullptr)
                return;
        } else if (m_toolWindow == FloodFillFrame) {
            AcceptFloodFill();
        } else if (m_toolWindow == ReplaceColorFrame) {
            AcceptReplaceColor();
            m_editor->SetToolMode(tmNone);
        } else {
            m_editor->SetToolMode(tmNone);
        }
    }
    // A preview left pending stays as it is: the next tool starts from it.
    m_backup.Commit();
    if (m_toolWindow)
        m_toolWindow->hide();
    m_toolWindow = window;
    if (window) {
        if (window->parentWidget() != pnlTools)
            window->setParent(pnlTools);
        if (pnlTools->layout()->indexOf(window) < 0)
            pnlTools->layout()->addWidget(window);
        window->show();
    }
}

bool TfrmMain::ConfirmSaveProject()
{
    if (!Modified())
        return true;
    switch (Prompts::instance().questionWithCancel(
        kConfirmCaption, QStringLiteral("Do you want to save this project before continuing?"),
        this)) {
    case Prompts::Reply::Yes:
        // Going on is safe only once the work is in a file.
        return SaveProjectOrAsk();
    case Prompts::Reply::No:
        return true;
    case Prompts::Reply::Cancel:
        break;
    }
    return false;
}

void TfrmMain::LoadProductImage(const QString &fileName)
{
    EndPixelTools();
    ShowToolWindow(nullptr);
    const bool loaded = studio::LoadProductImage(*m_editor, *m_scene, fileName);
    if (!loaded)
        showMessage(this, QString::fromLatin1(kImageNotLoadedText));
    SetModified(true);
    ShowToolWindow(nullptr);
    SetHelpText(QString::fromLatin1(kImageLoadedText));
    FitNewPicture();
}

void TfrmMain::FitNewPicture()
{
    if (!isVisible()) {
        m_fitOnShow = true;
        return;
    }
    m_fitOnShow = false;
    const TpgBitmap *photo = m_editor->PhotoBitmap();
    const QSize view = frRulerWindow->size();
    if (photo && photo->Width() <= view.width() && photo->Height() <= view.height())
        m_editor->Zoom100();
    else
        m_editor->ZoomExtent();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_fitOnShow) {
        // After the layouts have given the view its size.
        QTimer::singleShot(0, this, [this] {
            if (m_fitOnShow)
                RunGuarded([this] { FitNewPicture(); });
        });
    }
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer left the picture for the toolbar: its position no longer applies.
    if (watched == tbMain && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove))
        lbStatus1->clear();
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::RenderAndSaveImage(const SaveImageOptions &options, const QString &fileName)
{
    studio::RenderAndSaveImage(*m_editor, options, fileName);
}

void TfrmMain::RulerWindowPositionChanged(TRulerUnit units, double x, double y, double zoom,
                                          bool inside)
{
    if (!inside)
        lbStatus1->clear();
    else
        lbStatus1->setText(RulerPositionText(units, x, y, zoom));
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (m_handBack.Pending()) {
        const bool yes = Prompts::instance().question(
            kConfirmCaption,
            QStringLiteral(
                "Would you like to save the modified image to your presentation upon exiting?"),
            this);
        if (yes) {
            const bool written = RunGuarded([this] {
                m_handBack.Deliver([this](const QString &path) {
                    RenderAndSaveImage(DefaultSaveImageOptions, path);
                });
            });
            if (!written) {
                // Still owed: the question comes again at the next close.
                event->ignore();
                return;
            }
        } else {
            m_handBack.Decline();
        }
        event->accept();
        return;
    }
    if (ConfirmSaveProject())
        event->accept();
    else
        event->ignore();
}

// File

void TfrmMain::acNewProjectExecute()
{
    if (!ConfirmSaveProject())
        return;
    EndPixelTools();
    ShowToolWindow(nullptr);
    m_scene->Clear();
    SetDefaultSceneSize();
    ReattachScene();
    SetModified(false);
    m_projectFileName.clear();
    SetHelpText(QStringLiteral("Start by loading a product image using the Load Image toolbar "
                               "button."));
}

void TfrmMain::acLoadProjectExecute()
{
    if (!ConfirmSaveProject())
        return;
    // Open also imports SVG drawings: they must be choosable.
    const QString fileName = Prompts::instance().openFileName(
        QStringLiteral("Open Project"), m_folders.Samples,
        ProjectDialogFilter() + QStringLiteral(";;SVG drawings (*.svg)"), this);
    if (fileName.isEmpty())
        return;
    OpenProject(fileName);
    m_folders.Samples = folderOf(fileName);
}

void TfrmMain::OpenProject(const QString &fileName)
{
    // Read in full first: a file that fails leaves the scene, its name and flag as they were.
    std::unique_ptr<TpgScene> scene = ReadProjectFile(fileName);
    EndPixelTools();
    ShowToolWindow(nullptr);
    AdoptScene(std::move(scene));
    SetModified(false);
    // An imported drawing has no project file yet: Save must ask for one, never write
    // project bytes over the drawing.
    m_projectFileName = IsSvgFileName(fileName) ? QString() : fileName;
    SetHelpText(QString());
    FitNewPicture();
}

void TfrmMain::acSaveProjectExecute()
{
    SaveProjectOrAsk();
}

bool TfrmMain::SaveProjectOrAsk()
{
    if (!m_projectFileName.isEmpty())
        return SaveProject(m_projectFileName);
    return SaveProjectAs();
}

void TfrmMain::acSaveProjectAsExecute()
{
    SaveProjectAs();
}

bool TfrmMain::SaveProjectAs()
{
    QString fileName = Prompts::instance().saveFileName(
        QStringLiteral("Save Project"), m_folders.Samples,
        QtFilterOf(QStringLiteral("Project files (*.kmd)|*.kmd")), this);
    if (fileName.isEmpty())
        return false;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".kmd");
    if (!SaveProject(fileName))
        return false;
    m_folders.Samples = folderOf(fileName);
    return true;
}

bool TfrmMain::SaveProject(const QString &fileName)
{
    EndPixelTools();
    if (!RunGuarded([&] { WriteProjectFile(*m_scene, fileName); }))
        return false;
    SetModified(false);
    m_projectFileName = fileName;
    return true;
}

void TfrmMain::acLoadImageExecute()
{
    if (!ConfirmSaveProject())
        return;
    const QString fileName = Prompts::instance().openFileName(
        QStringLiteral("Load Image"), m_folders.Samples, PictureDialogFilter(), this);
    if (fileName.isEmpty())
        return;
    const QString picture = PictureToLoad(fileName, m_folders.Temp, m_ghostscript,
                                          [this](const QString &text) { showMessage(this, text); });
    if (picture.isEmpty())
        return;
    LoadProductImage(picture);
}

void TfrmMain::acSaveImageExecute()
{
    if (!m_saveImageDialog) {
        m_saveImageDialog = new TfrmSaveImage(this);
        // A modal dialog leaves no way to click into the picture.
        m_saveImageDialog->scBackground->btnPick->hide();
    }
    m_saveImageDialog->SetOptions(m_saveOptions);
    m_saveImageDialog->SaveToPres->setEnabled(m_handBack.Pending());
    if (m_handBack.Pending())
        m_saveImageDialog->SaveToPres->setChecked(true);
    else if (m_saveImageDialog->SaveToPres->isChecked())
        m_saveImageDialog->RadioButton3->setChecked(true);
    const int result = ExecSaveImageDialog ? ExecSaveImageDialog(*m_saveImageDialog)
                                           : m_saveImageDialog->exec();
    if (result != QDialog::Accepted)
        return;
    m_saveOptions = m_saveImageDialog->GetOptions();
    EndPixelTools();

    if (m_handBack.Pending() && m_saveImageDialog->SaveToPres->isChecked()) {
        const SaveImageOptions options = m_saveOptions;
        m_handBack.Deliver(
            [&](const QString &path) { RenderAndSaveImage(options, path); });
        return;
    }

    const uint8_t format = m_saveOptions.Format < kSaveImageFormatCount ? m_saveOptions.Format
                                                                         : uint8_t(sifPNG);
    QString fileName = Prompts::instance().saveFileName(
        QStringLiteral("Save Image"), m_folders.Samples,
        QtFilterOf(QString::fromLatin1(SaveImageFilters[format])), this, false);
    if (fileName.isEmpty())
        return;
    // The name is final before anybody is asked whether it may be replaced.
    fileName = WithImageSuffix(fileName, format);
    if (QFileInfo::exists(fileName)
        && !Prompts::instance().question(
            kConfirmCaption,
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(fileName), this,
            Prompts::Answer::No))
        return;
    RenderAndSaveImage(m_saveOptions, fileName);
    m_folders.Samples = folderOf(fileName);
}

void TfrmMain::acPrintExecute()
{
    QPrinter printer;
    if (!Prompts::instance().printDialog(printer, 1, 1, this))
        return;
    EndPixelTools();
    PrintScene(*m_editor, printer, QDate::currentDate());
}

void TfrmMain::acEmailExecute()
{
    EndPixelTools();
    if (!EmailScene(*m_editor, m_folders.Temp, DesktopShell::instance()))
        Prompts::instance().message(Prompts::Icon::Warning, kErrorCaption,
                                    QStringLiteral("Message not sent."), this);
}

void TfrmMain::acExitExecute()
{
    close();
}

void TfrmMain::AboutTAVOMocklane1Click()
{
    TAboutBox about(this, m_programPath);
    about.exec();
}

// Shapes

void TfrmMain::StartInsert()
{
    ShowToolWindow(nullptr);
    m_backup.Commit();
}

void TfrmMain::acAddTextExecute()
{
    m_backup.Commit();
    m_editor->InsertText();
}

void TfrmMain::acAddRectangleExecute()
{
    StartInsert();
    m_editor->InsertRectangle();
}

void TfrmMain::acAddEllipseExecute()
{
    StartInsert();
    m_editor->InsertEllipse();
}

void TfrmMain::acAddPolygonExecute()
{
    StartInsert();
    m_polygonMode = 0;
    m_editor->InsertPolygon();
}

void TfrmMain::acAddLineExecute()
{
    StartInsert();
    m_editor->InsertLine();
}

void TfrmMain::acPolygonEraserExecute()
{
    StartInsert();
    m_polygonMode = 2;
    m_editor->InsertLasso();
    SetHelpText(QString::fromLatin1(kLassoText));
}

void TfrmMain::EditorCommandDone(int code, const TpgCommandInfo &info)
{
    if (code == icPolygon && m_polygonMode == 2) {
        if (!m_editor->PhotoBitmap()) {
            m_editor->Invalidate();
            return;
        }
        m_backup.Commit();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool erased = LassoErase(*m_editor, info.Points());
        QApplication::restoreOverrideCursor();
        if (erased)
            PixelsChanged();
        SetHelpText(QString::fromLatin1(kLogoErasedText));
        m_editor->Invalidate();
        return;
    }
    if (code == icLogo) {
        if (CreateInsertedElement(*m_editor, code, info, m_logo) == 0)
            showMessage(this, QString::fromLatin1(kImageNotLoadedText));
        else
            SetHelpText(QString::fromLatin1(kLogoInsertedText));
    } else {
        CreateInsertedElement(*m_editor, code, info);
    }
    m_editor->Invalidate();
}

void TfrmMain::acAddBitmapExecute()
{
    m_editor->ClearSelection();
    const QString fileName = Prompts::instance().openFileName(
        QStringLiteral("Add Logo"), m_folders.Logos, PictureDialogFilter(), this);
    if (fileName.isEmpty())
        return;
    m_folders.Logos = folderOf(fileName);
    const QString picture = PictureToLoad(fileName, m_folders.Temp, m_ghostscript,
                                          [this](const QString &text) { showMessage(this, text); });
    if (picture.isEmpty())
        return;
    m_logo.FileName = picture;
    // A conversion lives in the shared temporary folder: the project keeps the picture itself.
    m_logo.Embed = picture != fileName;
    m_logo.Transparent = Prompts::instance().question(
        kConfirmCaption, QStringLiteral("Would you like to make the background transparent?"),
        this);

    const QSize view = frRulerWindow->size();
    const int cx = view.width() / 2;
    const int cy = view.height() / 2;
    TpgCommandInfo info;
    info.AddPoint(m_editor->DeviceToDoc(QPointF(cx - 75, cy - 75)));
    info.AddPoint(m_editor->DeviceToDoc(QPointF(cx + 75, cy + 75)));
    EditorCommandDone(icLogo, info);
}

// Transform

bool TfrmMain::ConfirmTransformSwitch(int32_t elementId)
{
    if (!HasTransform(*m_editor, elementId))
        return true;
    return Prompts::instance().question(kConfirmCaption, QString::fromLatin1(kTransformSwitchText),
                                        this, Prompts::Answer::No);
}

void TfrmMain::acAddAffineExecute()
{
    const int32_t id = FirstSelectedElement(*m_editor);
    if (id == 0 || !ConfirmTransformSwitch(id))
        return;
    SetSelectionTransform(*m_editor, TpgTransformKind::Standard);
    SetHelpText(QString::fromLatin1(kStandardTransformText));
    m_editor->Invalidate();
}

void TfrmMain::AddUVTransform(TpgTransformKind kind)
{
    const int32_t id = FirstSelectedElement(*m_editor);
    if (id == 0 || !ConfirmTransformSwitch(id))
        return;
    SetSelectionTransform(*m_editor, kind);
    SetHelpText(QString::fromLatin1(kind == TpgTransformKind::Curved ? kCurvedTransformText
                                                                      : kProjectiveTransformText));
    m_editor->Invalidate();
}

void TfrmMain::acAddProjectiveExecute()
{
    AddUVTransform(TpgTransformKind::Projective);
}

void TfrmMain::acAddCurvedExecute()
{
    AddUVTransform(TpgTransformKind::Curved);
}

void TfrmMain::acRemoveTransformExecute()
{
    if (FirstSelectedElement(*m_editor) == 0)
        return;
    SetSelectionTransform(*m_editor, TpgTransformKind::None);
    m_editor->Invalidate();
}

// Tools

void TfrmMain::StartColorPick(TfrSelectColor *chooser)
{
    m_pickTarget = chooser;
    m_editor->OnUserClick = [this](TpgViewer *, const TpgMouseInfo &mouse) {
        RunGuarded([&] { PickColorAtClick(mouse); });
    };
    m_editor->SetToolMode(tmUser);
    m_editor->SetToolCursor(crColorPick);
}

void TfrmMain::PickColorAtClick(const TpgMouseInfo &mouse)
{
    const QPointF point = m_editor->DeviceToDoc(QPointF(mouse.X, mouse.Y));
    m_editor->SetToolMode(tmNone);
    if (const std::optional<uint32_t> colour = PhotoColorAt(*m_editor, point); colour && m_pickTarget) {
        m_pickTarget->SetSelectColor32(*colour);
        if (m_pickTarget->OnUserChange)
            m_pickTarget->OnUserChange(m_pickTarget);
    }
}

void TfrmMain::acReplaceColorExecute()
{
    m_editor->ClearSelection();
    ShowToolWindow(ReplaceColorFrame);
}

void TfrmMain::PreviewReplaceColor()
{
    const int limit = ReplaceColorFrame->frThreshold->Threshold() * 3;
    if (studio::PreviewReplaceColor(*m_editor, m_backup,
                                    ReplaceColorFrame->frSourceColor->SelectColor32(),
                                    ReplaceColorFrame->frTargetColor->SelectColor32(), limit))
        PixelsChanged();
}

void TfrmMain::AcceptReplaceColor()
{
    m_backup.Commit();
}

void TfrmMain::CancelReplaceColor()
{
    if (CancelPreview(*m_editor, m_backup))
        Repaint();
}

void TfrmMain::acFloodFillExecute()
{
    m_editor->ClearSelection();
    ShowToolWindow(FloodFillFrame);
    SetHelpText(QString::fromLatin1(kFloodFillText));
}

void TfrmMain::StartFloodFillPick()
{
    m_editor->OnUserClick = [this](TpgViewer *, const TpgMouseInfo &mouse) {
        RunGuarded([&] { FloodFillAtClick(mouse); });
    };
    m_editor->SetToolMode(tmUser);
    m_editor->SetToolCursor(crFloodFill);
    SetHelpText(QString::fromLatin1(kFloodFillPickText));
}

void TfrmMain::FloodFillAtClick(const TpgMouseInfo &mouse)
{
    const QPointF point = m_editor->DeviceToDoc(QPointF(mouse.X, mouse.Y));
    FloodFillFrame->btnAccept->setEnabled(true);
    FloodFillFrame->btnCancel->setEnabled(true);
    const int limit = FloodFillFrame->frThreshold->Threshold() * 3;
    if (FloodFillAt(*m_editor, m_backup, point, FloodFillFrame->frFloodFillColor->SelectColor32(),
                    limit))
        PixelsChanged();
    else
        Repaint();
}

void TfrmMain::AcceptFloodFill()
{
    m_backup.Commit();
    m_editor->SetToolMode(tmNone);
    SetHelpText(QStringLiteral("The area has been filled with the selected color."));
}

void TfrmMain::CancelFloodFill()
{
    if (CancelPreview(*m_editor, m_backup))
        Repaint();
    m_editor->SetToolMode(tmNone);
}

void TfrmMain::acBlockEraserExecute()
{
    m_editor->ClearSelection();
    ShowToolWindow(BlockEraseFrame);
    TpgBitmap *photo = m_editor->PhotoBitmap();
    if (!photo)
        return;
    ConvertColorFormat(photo, cfRGBA8);
    photo->SetModified(true);
    if (!m_pencilEraser)
        m_pencilEraser = std::make_unique<TpgBlockEraser>();
    m_pencilEraser->SetMask(MakeStudioBrush());
    m_pencilEraser->OnStopEraser = [this] { StopPencilEraser(); };
    m_pencilEraser->OnInvalidate = [this] { PixelsChanged(); };
    m_pencilEraser->SetBitmap(photo);
    m_pencilEraser->SetColor(0xFFFFFFFF);
    m_pencilEraser->SetTransform(&m_editor->Transform());

    m_editor->SetToolMode(tmUser);
    m_editor->SetToolCursor(crBlockErase);
    m_editor->OnUserClick = [this](TpgViewer *, const TpgMouseInfo &mouse) {
        RunGuarded([&] { EraserClick(mouse); });
    };
    m_editor->OnUserStartDrag = [this](TpgViewer *, const TpgMouseInfo &mouse) {
        RunGuarded([&] { EraserStartDrag(mouse); });
    };
    m_editor->OnUserDrag = [this](TpgViewer *, const TpgMouseInfo &mouse) {
        RunGuarded([&] { EraserDrag(mouse); });
    };
    m_editor->OnUserCloseDrag = [this](TpgViewer *, const TpgMouseInfo &mouse) {
        RunGuarded([&] { EraserCloseDrag(mouse); });
    };
    SetHelpText(QString::fromLatin1(kPencilText));
}

void TfrmMain::EraserClick(const TpgMouseInfo &mouse)
{
    if (!m_pencilEraser || !m_pencilEraser->Bitmap())
        return;
    m_pencilEraser->SetColor(BlockEraseFrame->frFloodFillColor->SelectColor32());
    m_pencilEraser->Click(mouse.X, mouse.Y, mouse.Right);
}

void TfrmMain::EraserStartDrag(const TpgMouseInfo &mouse)
{
    if (m_editor->ToolCursor() == crColorPick || !m_pencilEraser || !m_pencilEraser->Bitmap())
        return;
    m_pencilEraser->SetColor(BlockEraseFrame->frFloodFillColor->SelectColor32());
    m_pencilEraser->StartDrag(mouse.X, mouse.Y);
}

void TfrmMain::EraserDrag(const TpgMouseInfo &mouse)
{
    if (m_editor->ToolCursor() == crColorPick || !m_pencilEraser || !m_pencilEraser->Bitmap())
        return;
    m_pencilEraser->Drag(mouse.X, mouse.Y);
}

void TfrmMain::EraserCloseDrag(const TpgMouseInfo &mouse)
{
    if (m_editor->ToolCursor() == crColorPick || !m_pencilEraser || !m_pencilEraser->Bitmap())
        return;
    m_pencilEraser->CloseDrag(mouse.X, mouse.Y);
}

void TfrmMain::StartEraserColorPick(TfrSelectColor *chooser)
{
    m_pickTarget = chooser;
    m_editor->OnUserClick = [this](TpgViewer *, const TpgMouseInfo &mouse) {
        RunGuarded([&] { PickEraserColorAtClick(mouse); });
    };
    m_editor->SetToolMode(tmUser);
    m_editor->SetToolCursor(crColorPick);
}

void TfrmMain::PickEraserColorAtClick(const TpgMouseInfo &mouse)
{
    const QPointF point = m_editor->DeviceToDoc(QPointF(mouse.X, mouse.Y));
    const std::optional<uint32_t> colour = PhotoColorAt(*m_editor, point);
    if (!colour || !m_pickTarget)
        return;
    m_pickTarget->SetSelectColor32(*colour);
    // Back to erasing with the picked colour.
    acBlockEraserExecute();
}

void TfrmMain::StopPencilEraser()
{
    m_editor->SetToolMode(tmNone);
    m_editor->OnUserClick = nullptr;
    m_editor->OnUserStartDrag = nullptr;
    m_editor->OnUserDrag = nullptr;
    m_editor->OnUserCloseDrag = nullptr;
    SetHelpText(QStringLiteral("The pencil eraser has been stopped."));
    ShowToolWindow(nullptr);
}

void TfrmMain::acFlattenSelectionExecute()
{
    EndPixelTools();
    FlattenSelected(*m_editor);
    m_editor->Invalidate();
}

void TfrmMain::acFlattenShapesExecute()
{
    EndPixelTools();
    FlattenShapes(*m_editor, 0);
    m_editor->Invalidate();
}

// View

void TfrmMain::acZoomInExecute()
{
    const QSize view = m_editor->ClientSize();
    m_editor->ZoomAt(view.width() / 2.0, view.height() / 2.0, std::sqrt(2.0));
}

void TfrmMain::acZoomOutExecute()
{
    const QSize view = m_editor->ClientSize();
    m_editor->ZoomAt(view.width() / 2.0, view.height() / 2.0, std::sqrt(0.5));
}

void TfrmMain::acZoom100Execute()
{
    m_editor->Zoom100();
}

void TfrmMain::acZoomWindowExecute()
{
    m_editor->SetZoomMode(acZoomWindow->isChecked() ? zmZoomWindow : zmNone);
}

void TfrmMain::acZoomExtentExecute()
{
    m_editor->ZoomExtent();
}

void TfrmMain::acZoomPrevExecute()
{
    m_editor->ZoomPrevious();
}

void TfrmMain::acShowRulersExecute()
{
    frRulerWindow->SetRulersVisible(acShowRulers->isChecked());
}

void TfrmMain::acHoverHighlightsExecute()
{
    m_editor->SetHoverHighlights(acHoverHighlights->isChecked());
}

void TfrmMain::SetAntiAliasing(int level)
{
    m_editor->Renderer()->SetAntiAlias(level);
    m_editor->Invalidate();
}

void TfrmMain::EditorModeChanged()
{
    acZoomWindow->setChecked(m_editor->ZoomMode() == zmZoomWindow);
}

void TfrmMain::EditorSelectionChanged(int32_t elementId)
{
    if (elementId != 0) {
        ShapeInfoFrame->SetElement(elementId);
        ShowToolWindow(ShapeInfoFrame);
    } else {
        ShowToolWindow(nullptr);
    }
}

} // namespace studio
