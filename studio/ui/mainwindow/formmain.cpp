// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/formmain.h"

#include "common/studiohandover.h"
#include "platform/desktopshell.h"
#include "platform/prompts.h"
#include "platform/screenfit.h"
#include "studio/model/props/tpgvlengthprop.h"
#include "studio/model/scene/tpgpaintable.h"
#include "studio/model/scene/tpgsceneids.h"
#include "studio/model/scene/tpgscene.h"
#include "studio/model/scene/tpgviewport.h"
#include "studio/ui/controls/tpgsynctree.h"
#include "studio/ui/mainwindow/studioflatten.h"
#include "studio/ui/mainwindow/studioimages.h"
#include "studio/ui/mainwindow/studioloadprogress.h"
#include "studio/ui/mainwindow/studiopixeltools.h"
#include "studio/ui/mainwindow/studioprogram.h"
#include "studio/ui/mainwindow/studioproject.h"
#include "studio/ui/mainwindow/studioscenetools.h"
#include "studio/ui/mainwindow/studioshapecommands.h"
#include "studio/ui/mainwindow/studiowindowflow.h"
#include "studio/ui/mainwindow/studiowindowlayout.h"
#include "studio/ui/mainwindow/studiowindowtexts.h"
#include "studio/ui/sceneview/tpgrulerwindow.h"
#include "studio/ui/sceneview/tpgscrollboxview.h"
#include "studio/ui/tools/formabout.h"
#include "studio/ui/tools/formsaveimage.h"
#include "studio/ui/tools/framerenderoptions.h"
#include "studio/ui/tools/frameselectcolor.h"
#include "studio/ui/tools/frameshapeinfo.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/render/tpgcanvas.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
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

} // namespace

// Copies the program path and the Ghostscript setting out of the options first, because FormCreate
// hands the latter on to the shape commands. The remaining options are used inside FormCreate, so
// the window is fully wired, and may already hold a document, when construction ends.
TfrmMain::TfrmMain(const Options &options, QWidget *parent)
    : QMainWindow(parent)
    , m_programPath(options.ProgramPath)
    , m_ghostscript(options.Ghostscript)
{
    FormCreate(options);
}

// The child widgets are deleted by the QWidget base destructor, after this class's own members
// such as the editor and the scene are gone. Every pointer from a child into those members is
// therefore cleared here, while both sides still exist.
TfrmMain::~TfrmMain()
{
    // FormDestroy: nobody may call back into a window that is going.
    if (m_scene)
        m_scene->Listeners().RemoveListener(this);
    frRulerWindow->SceneView()->SetProvider(nullptr);
    // This callback captures the window, so it must be gone before the ruler window outlives the
    // members it uses.
    frRulerWindow->OnPosition = nullptr;
    ShapeTree->SetScene(nullptr);
    ShapeInfoFrame->SetScene(nullptr);
    RenderOptionsFrame->SetEditor(nullptr);
    ShapeInfoFrame->SetEditor(nullptr);
    m_editor->SetScene(nullptr);
    // The pixel tools were built on a reference to the editor, so they are destroyed explicitly
    // while the editor is still alive.
    m_pixelTools.reset();
}

// The order matters throughout. The editor comes before the helpers that refer to it, images
// before the actions that show them, actions before the menus and toolbar, and tool windows before
// AdoptScene, which uses the shape tree and the info frame. The command line comes last, since it
// may open a document through all of these.
void TfrmMain::FormCreate(const Options &options)
{
    setWindowTitle(studioTitle());
    setMinimumSize(760, 550);
    resize(1100, 760);
    FitWindowToScreen(this);
    RegisterStudioCursors();
    m_images = MakeStudioImages();
    m_saveOptions = DefaultSaveImageOptions;

    m_editor = std::make_unique<TpgSceneEditor>();
    m_pixelTools = std::make_unique<StudioPixelTools>(*m_editor, *this);
    m_shapes = std::make_unique<StudioShapeCommands>(*m_editor, *this, *m_pixelTools, m_folders,
                                                     m_ghostscript);

    BuildPanels(*this);
    CreateActions();
    BuildMenus(*menuBar());
    BuildToolBar(*this);
    tbMain->installEventFilter(this);
    CreateToolWindows();

    m_editor->SetCanvas(std::make_unique<TpgBitmapCanvas>());
    m_editor->Background().Grid().Size().SetX(1.0);
    m_editor->Background().Grid().Size().SetY(1.0);
    m_editor->OnMessage = [this](TpgViewer *, const QString &text) { SetHelpText(text); };
    // The editor calls this from its own event handling, outside the guarded action handlers, so
    // the command gets its own RunGuarded: an exception must not travel through the Qt event loop.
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

    // Matches the last of the five levels, 0 to 4, that CreateActions connects to the
    // anti-aliasing actions.
    m_editor->Renderer()->SetAntiAlias(4);
    // The window has a scene from here on. Methods such as acNewProjectExecute and SaveProject use
    // m_scene without a null check and rely on this.
    AdoptScene(std::make_unique<TpgScene>());
    SetDefaultSceneSize();
    ReattachScene();

    // The folders must be filled before the command line is applied: OpenProject stores the opened
    // file's folder in m_folders, and a later assignment would lose it.
    m_folders = MakeStudioFolders(options.DataFolder);
    m_projectFileName.clear();
    // Giving the empty scene its size can count as a change through the scene listener, so the
    // flag is cleared afterwards. It must also come before ApplyCommandLine, because a picture
    // loaded there sets the flag on purpose.
    SetModified(false);
    ApplyCommandLine(options.Arguments, options.HandOverFolder);
    SetHelpText(StudioHelpText(StudioHelp::Welcome));
}

// Connects the actions to their commands. Those in the first table run inside RunGuarded, so their
// handlers may throw to report a failure and need no error handling of their own.
void TfrmMain::CreateActions()
{
    MakeActions(this, m_images);
    // The two zoom factors are reciprocal: zooming in twice gives 1.414 * 1.414 = 2, and zooming
    // out once after zooming in once gives 1.414 * 0.707 = 1, the starting zoom. The zoom-window
    // entry reads isChecked, which Qt has already toggled by the time triggered is raised.
    const std::pair<QAction *, std::function<void()>> commands[] = {
        { acNewProject, [this] { acNewProjectExecute(); } },
        { acLoadProject, [this] { acLoadProjectExecute(); } },
        { acSaveProject, [this] { acSaveProjectExecute(); } },
        { acSaveProjectAs, [this] { acSaveProjectAsExecute(); } },
        { acLoadImage, [this] { acLoadImageExecute(); } },
        { acSaveImage, [this] { acSaveImageExecute(); } },
        { acPrint, [this] { acPrintExecute(); } },
        { acEmail, [this] { acEmailExecute(); } },
        { acExit, [this] { acExitExecute(); } },
        { acAddBitmap, [this] { acAddBitmapExecute(); } },
        { acAddText, [this] { m_shapes->AddText(); } },
        { acAddRectangle, [this] { m_shapes->AddRectangle(); } },
        { acAddEllipse, [this] { m_shapes->AddEllipse(); } },
        { acAddPolygon, [this] { m_shapes->AddPolygon(); } },
        { acAddLine, [this] { m_shapes->AddLine(); } },
        { acAddAffine, [this] { m_shapes->AddTransform(TpgTransformKind::Standard); } },
        { acAddProjective, [this] { m_shapes->AddTransform(TpgTransformKind::Projective); } },
        { acAddCurved, [this] { m_shapes->AddTransform(TpgTransformKind::Curved); } },
        { acRemoveTransform, [this] { m_shapes->RemoveTransform(); } },
        { acPolygonEraser, [this] { m_shapes->UseLassoEraser(); } },
        { acBlockEraser, [this] { m_pixelTools->UsePencilEraser(); } },
        { acFloodFill, [this] { m_pixelTools->UseFloodFill(); } },
        { acReplaceColor, [this] { m_pixelTools->UseReplaceColor(); } },
        { acFlattenSelection, [this] { acFlattenSelectionExecute(); } },
        { acFlattenShapes, [this] { acFlattenShapesExecute(); } },
        { acZoomIn, [this] { ZoomView(std::sqrt(2.0)); } },
        { acZoomOut, [this] { ZoomView(std::sqrt(0.5)); } },
        { acZoom100, [this] { m_editor->Zoom100(); } },
        { acZoomWindow,
          [this] { m_editor->SetZoomMode(acZoomWindow->isChecked() ? zmZoomWindow : zmNone); } },
        { acZoomExtent, [this] { m_editor->ZoomExtent(); } },
        { acZoomPrev, [this] { m_editor->ZoomPrevious(); } },
    };
    // The command is copied into the lambda by an init-capture. The table is a local array that is
    // gone when this method returns, so a reference to its entry would dangle at the first click.
    for (const auto &[action, command] : commands)
        connect(action, &QAction::triggered, this,
                [this, command = command] { RunGuarded(command); });
    connect(acUndo, &QAction::triggered, this,
            [this] { ShowMessage(QStringLiteral("Undo coming soon")); });
    connect(acRedo, &QAction::triggered, this,
            [this] { ShowMessage(QStringLiteral("Redo coming soon")); });
    connect(acShowRulers, &QAction::triggered, this,
            [this] { frRulerWindow->SetRulersVisible(acShowRulers->isChecked()); });
    connect(acHoverHighlights, &QAction::triggered, this,
            [this] { m_editor->SetHoverHighlights(acHoverHighlights->isChecked()); });
    const std::pair<QAction *, TpgFillType> fills[] = { { acBackgroundFill, ftSingleColor },
                                                        { acBackgroundGrid, ftGrid },
                                                        { acBackgroundChecker, ftCheckerPattern } };
    // The fill type is captured by value for the same reason as the commands above: the array does
    // not outlive this method.
    for (const auto &[action, type] : fills) {
        connect(action, &QAction::triggered, this,
                [this, type = type] { m_editor->Background().SetFillType(type); });
    }
    // The loop index is both the position in acAALevel and the level passed on, so the fifth
    // action sets level 4. It is captured by value, as the loop variable is gone when the action
    // fires.
    for (int level = 0; level < 5; ++level) {
        connect(acAALevel[level], &QAction::triggered, this,
                [this, level] { SetAntiAliasing(level); });
    }
    connect(AboutTAVOMocklane1, &QAction::triggered, this, [this] { AboutTAVOMocklane1Click(); });
}

// Needs the panels from BuildPanels as parents, which then own the widgets. The windows start
// hidden; ShowToolWindow later shows one at a time in the tools panel.
void TfrmMain::CreateToolWindows()
{
    m_pixelTools->CreateToolWindows(pnlTools, &m_images);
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

// A project takes precedence over a picture when the start plan names both. Loading is guarded, so
// a file that cannot be read is reported and the window still opens. The input picture is removed
// here just when no result path was given; with one, the hand-back is started instead.
void TfrmMain::ApplyCommandLine(const QStringList &arguments, const QString &handOverFolder)
{
    const StudioStart start = PlanStudioStart(arguments, handOverFolder);
    if (!start.Project.isEmpty())
        RunGuarded([&] { OpenProject(start.Project); });
    else if (!start.Picture.isEmpty())
        RunGuarded([&] { LoadProductImage(start.Picture); });
    if (!start.ResultPath.isEmpty())
        m_handBack.Start(start.ResultPath);
    // Looked at again: the folder may have changed while the picture was loading.
    else if (start.RemoveInput && IsHandOverInput(start.Picture, handOverFolder))
        QFile::remove(start.Picture);
}

bool TfrmMain::Modified() const
{
    return m_modified;
}

// Sets the flag and the Save button together. Code that changes the flag should go through here,
// or the button would show a stale state.
void TfrmMain::SetModified(bool modified)
{
    m_modified = modified;
    SaveToolBtn->setEnabled(modified);
}

void TfrmMain::ShowMessage(const QString &text)
{
    Prompts::instance().message(Prompts::Icon::Information, studioTitle(), text, this);
}

QWidget *TfrmMain::DialogOwner()
{
    return this;
}

QString TfrmMain::HelpText() const
{
    return Memo1->text();
}

// Runs an action and turns an exception into a false result. A cancelled action and a failed one
// both return false; the difference is that a failure is shown to the user. Callers such as
// SaveProject use the result to skip the steps that assume success.
bool TfrmMain::RunGuarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const TpgCancelled &) {
        // The user stopped it and needs no telling.
        QApplication::restoreOverrideCursor();
    } catch (const std::exception &error) {
        // An action may have thrown while its wait cursor was set. The cursor is taken back before
        // the message appears; with no override cursor set, Qt ignores the call.
        QApplication::restoreOverrideCursor();
        ShowStudioError(QString::fromUtf8(error.what()));
    }
    return false;
}

// Replaces the scene and takes ownership of the new one, which must not be null. It does not
// settle the modified flag or the project name: a caller sets the flag after this call, as
// OpenProject does with false and LoadProductImage with true.
void TfrmMain::AdoptScene(std::unique_ptr<TpgScene> scene)
{
    if (m_scene)
        m_scene->Listeners().RemoveListener(this);
    // The editor and the two views hold plain pointers to the old scene. They let go of it before
    // the assignment to m_scene destroys it.
    m_editor->SetScene(nullptr);
    ShapeTree->SetScene(nullptr);
    ShapeInfoFrame->SetScene(nullptr);
    m_scene = std::move(scene);
    // The window itself is the key of its listener, which is how the destructor and the next
    // AdoptScene find it for removal.
    TpgSceneListener *listener = m_scene->Listeners().AddListener(this);
    listener->OnAfterChange = [this](TpgScene *, int32_t elementId, int32_t argumentId,
                                     TpgChangeKind kind) {
        // Runs for every reported change, before the font size check, so the modified flag does
        // not depend on what changed.
        SceneChanged();
        // The font dialog, the Size box and the size handle change the size; the shape-info
        // window shows it.
        if (kind == TpgChangeKind::PropUpdate && argumentId == TpgPropId::FontSize
            && elementId != 0 && elementId == FirstSelectedElement(*m_editor)) {
            // The cast fails for an element that is not paintable, and the box then keeps its
            // text. The size is shown rounded to a whole number, so 11.6 appears as 12; the
            // element keeps its exact value.
            if (auto *element = dynamic_cast<TpgPaintable *>(m_scene->FindElement(elementId)))
                ShapeInfoFrame->FontSize->setText(
                    QString::number(std::lround(element->GetFontSize()->GetValue())));
        }
    };
    m_editor->SetScene(m_scene.get());
    ShapeTree->SetScene(m_scene.get());
    ShapeInfoFrame->SetScene(m_scene.get());
}

// Takes the scene off the editor and puts the same one back, after it was cleared or resized in
// place. Ownership and the window's listener stay untouched, unlike in AdoptScene.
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

// For edits to the photo's pixels: marks the project as changed directly and has the photo
// redrawn, without going through the scene listener.
void TfrmMain::PixelsChanged()
{
    SetModified(true);
    RepaintPhoto(*m_editor);
}

void TfrmMain::SetDefaultSceneSize()
{
    SetPixelSize(m_scene->RootViewPort(), 400, 300);
}

void TfrmMain::SetHelpText(const QString &text)
{
    Memo1->setText(HelpCenterText(text));
}

// Makes the given window the one shown in the tools panel; null leaves the panel without one. The
// running tool is asked first, and if LeaveTool refuses, nothing changes and the old window stays.
void TfrmMain::ShowToolWindow(TfrToolWin *window)
{
    if (!m_pixelTools->LeaveTool(m_toolWindow, window))
        return;
    // A preview left pending stays as it is: the next tool starts from it.
    m_pixelTools->KeepPreview();
    if (m_toolWindow)
        m_toolWindow->hide();
    // Set after the old window is hidden. Passing the current window again therefore hides it and
    // shows it once more, with m_toolWindow unchanged.
    m_toolWindow = window;
    if (window) {
        if (window->parentWidget() != pnlTools)
            window->setParent(pnlTools);
        // A window used before is already in the layout, so it is added just the first time.
        if (pnlTools->layout()->indexOf(window) < 0)
            pnlTools->layout()->addWidget(window);
        window->show();
    }
}

// False means the caller must stop, because the current project may not be dropped. Choosing to
// save is not enough by itself: SaveProjectOrAsk returns false when the file dialog is cancelled
// or writing fails, and that result is passed to MayDiscardProject as well.
bool TfrmMain::ConfirmSaveProject()
{
    return MayDiscardProject(
        Modified(),
        [this] {
            return Prompts::instance().questionWithCancel(
                kConfirmCaption,
                QStringLiteral("Do you want to save this project before continuing?"), this);
        },
        [this] { return SaveProjectOrAsk(); });
}

// The caller asks about unsaved work beforehand, as acLoadImageExecute does. A null scene gives a
// plain message here, while an exception is left to the caller's RunGuarded.
void TfrmMain::LoadProductImage(const QString &fileName)
{
    // Read in full first, as a project is: a picture that fails leaves the scene, the tools,
    // the flag and the Help Center as they were.
    std::unique_ptr<TpgScene> scene = ReadProductImage(fileName);
    if (!scene) {
        ShowMessage(QString::fromLatin1(kImageNotLoadedText));
        return;
    }
    // The tools end before the scene is exchanged, while the scene they worked on still exists.
    m_pixelTools->End();
    ShowToolWindow(nullptr);
    AdoptScene(std::move(scene));
    // A newly loaded picture counts as unsaved work, so closing or opening something else asks
    // first.
    SetModified(true);
    SetHelpText(StudioHelpText(StudioHelp::ImageLoaded));
    FitNewPicture();
}

// Shows the picture at 100% when it fits the view, otherwise zoomed to its extent. Before the
// window is visible the view has no final size, so the request is kept in m_fitOnShow and carried
// out by showEvent.
void TfrmMain::FitNewPicture()
{
    if (!isVisible()) {
        m_fitOnShow = true;
        return;
    }
    m_fitOnShow = false;
    if (PictureFitsView(m_editor->PhotoBitmap(), frRulerWindow->size()))
        m_editor->Zoom100();
    else
        m_editor->ZoomExtent();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The timer has this window as its context, so Qt drops the call if the window is destroyed
    // first. The flag is tested again inside because a fit may already have run between the show
    // event and the timer.
    if (m_fitOnShow) {
        // After the layouts have given the view its size.
        QTimer::singleShot(0, this, [this] {
            if (m_fitOnShow)
                RunGuarded([this] { FitNewPicture(); });
        });
    }
}

// Watches the toolbar without consuming anything: the event goes on to the base class, so the
// buttons keep working.
bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer left the picture for the toolbar: its position no longer applies.
    if (watched == tbMain && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove))
        lbStatus1->clear();
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::RenderAndSaveImage(const SaveImageOptions &options, const QString &fileName)
{
    // The namespace is needed: inside the class the plain name finds this method, which hides the
    // free function with the same name.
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

// Supplies three steps, and MayCloseStudio decides from the state of the hand-back which of them
// to run. A refused event keeps the window open. The Exit action arrives here too, since it just
// calls close.
void TfrmMain::closeEvent(QCloseEvent *event)
{
    const StudioClose steps {
        [this] {
            return Prompts::instance().question(
                kConfirmCaption,
                QStringLiteral("Would you like to save the modified image to your presentation "
                               "upon exiting?"),
                this);
        },
        [this] {
            // A failed delivery becomes false instead of an exception, so MayCloseStudio can take
            // it into account. The image is rendered with the default options, not with those last
            // chosen in the save dialog.
            return RunGuarded([this] {
                m_handBack.Deliver([this](const QString &path) {
                    RenderAndSaveImage(DefaultSaveImageOptions, path);
                });
            });
        },
        [this] { return ConfirmSaveProject(); },
    };
    event->setAccepted(MayCloseStudio(m_handBack, steps));
}

// File

void TfrmMain::acNewProjectExecute()
{
    if (!ConfirmSaveProject())
        return;
    m_pixelTools->End();
    ShowToolWindow(nullptr);
    // The scene object is kept and emptied, so the listener and the views stay attached to it.
    // Changes reported by Clear and by the resize set the modified flag, which is why it is
    // cleared after both.
    m_scene->Clear();
    SetDefaultSceneSize();
    ReattachScene();
    SetModified(false);
    m_projectFileName.clear();
    SetHelpText(StudioHelpText(StudioHelp::NewProject));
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
}

// Has no guard of its own: a read error is thrown to the caller, which runs it inside RunGuarded
// both from the Open action and from the command line.
void TfrmMain::OpenProject(const QString &fileName)
{
    // Read in full first: a file that fails leaves the scene, its name and flag as they were.
    std::unique_ptr<TpgScene> scene = ReadProjectFile(fileName);
    m_pixelTools->End();
    ShowToolWindow(nullptr);
    AdoptScene(std::move(scene));
    SetModified(false);
    // The name for later saves may differ from the file opened, as SVG drawings can be opened too.
    // If it is empty, the next Save asks for a name.
    m_projectFileName = ProjectFileAfterOpen(fileName);
    m_folders.Samples = FolderOfChosenFile(fileName);
    SetHelpText(QString());
    FitNewPicture();
}

void TfrmMain::acSaveProjectExecute()
{
    SaveProjectOrAsk();
}

// Saves under the known name, or asks for one when the project has none. False means that nothing
// was saved, whether by cancelling or by failure.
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
    const QString fileName = ProjectSaveName(Prompts::instance().saveFileName(
        QStringLiteral("Save Project"), m_folders.Samples,
        QtFilterOf(QStringLiteral("Project files (*.kmd)|*.kmd")), this));
    if (fileName.isEmpty())
        return false;
    if (!SaveProject(fileName))
        return false;
    // The folder is remembered for the next dialog after a successful save, so a cancelled or
    // failed one leaves it alone.
    m_folders.Samples = FolderOfChosenFile(fileName);
    return true;
}

// Ends the pixel tools first, so that the scene is written with no tool still at work on it. The
// flag and the name change after the write has succeeded: a failed save leaves the project
// modified and under its earlier name.
bool TfrmMain::SaveProject(const QString &fileName)
{
    m_pixelTools->End();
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
    // A picture that fails, in its conversion (which has said why) or in its decoding, leaves
    // the project as it was.
    const TpgPictureFile picture = PictureToLoadWithProgress(
        this, QStringLiteral("Loading the picture..."), fileName, m_folders.Temp, m_ghostscript,
        [this](const QString &text) { ShowMessage(text); });
    if (!picture.Path().isEmpty())
        LoadProductImage(picture.Path());
}

void TfrmMain::acSaveImageExecute()
{
    // The dialog is created on first use and kept as a child of the window, so it carries its
    // state from one call to the next.
    if (!m_saveImageDialog) {
        m_saveImageDialog = new TfrmSaveImage(this);
        // A modal dialog leaves no way to click into the picture.
        m_saveImageDialog->scBackground->btnPick->hide();
    }
    m_saveImageDialog->SetOptions(m_saveOptions);
    // Saving to the presentation can be chosen just while a hand-back is pending, and is then
    // preselected. Because the dialog is reused, the choice may still be set from an earlier call;
    // once nothing is pending, another button is checked so that a disabled option is not left
    // selected.
    m_saveImageDialog->SaveToPres->setEnabled(m_handBack.Pending());
    if (m_handBack.Pending())
        m_saveImageDialog->SaveToPres->setChecked(true);
    else if (m_saveImageDialog->SaveToPres->isChecked())
        m_saveImageDialog->RadioButton3->setChecked(true);
    // If ExecSaveImageDialog is set, it runs in place of the modal loop and its result is treated
    // the same way.
    const int result = ExecSaveImageDialog ? ExecSaveImageDialog(*m_saveImageDialog)
                                           : m_saveImageDialog->exec();
    if (result != QDialog::Accepted)
        return;
    m_saveOptions = m_saveImageDialog->GetOptions();
    m_pixelTools->End();

    // A picture for the presentation needs no file name, as Deliver supplies the path. An
    // exception from rendering reaches the RunGuarded around this action.
    if (SaveImageGoesBack(m_handBack.Pending(), m_saveImageDialog->SaveToPres->isChecked())) {
        const SaveImageOptions options = m_saveOptions;
        m_handBack.Deliver(
            [&](const QString &path) { RenderAndSaveImage(options, path); });
        return;
    }

    // One format value picks the dialog's filter and the suffix, so the name agrees with what the
    // options say will be written.
    const uint8_t format = SaveImageFormat(m_saveOptions);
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
    // If rendering throws, the next line is skipped and the remembered folder stays as it was.
    RenderAndSaveImage(m_saveOptions, fileName);
    m_folders.Samples = FolderOfChosenFile(fileName);
}

void TfrmMain::acPrintExecute()
{
    QPrinter printer;
    if (!Prompts::instance().printDialog(printer, 1, 1, this))
        return;
    // The tools end after the dialog is accepted, so cancelling it leaves the current tool
    // running.
    m_pixelTools->End();
    PrintScene(*m_editor, printer, QDate::currentDate());
}

void TfrmMain::acEmailExecute()
{
    m_pixelTools->End();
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

void TfrmMain::EditorCommandDone(int code, const TpgCommandInfo &info)
{
    m_shapes->CommandDone(code, info);
}

void TfrmMain::acAddBitmapExecute()
{
    m_shapes->AddLogo(frRulerWindow->size());
}

// Tools

void TfrmMain::acFlattenSelectionExecute()
{
    m_pixelTools->End();
    FlattenSelected(*m_editor);
    m_editor->Invalidate();
}

void TfrmMain::acFlattenShapesExecute()
{
    m_pixelTools->End();
    FlattenShapes(*m_editor, 0);
    m_editor->Invalidate();
}

// View

void TfrmMain::ZoomView(double factor)
{
    const QSize view = m_editor->ClientSize();
    m_editor->ZoomAt(view.width() / 2.0, view.height() / 2.0, factor);
}

void TfrmMain::SetAntiAliasing(int level)
{
    m_editor->Renderer()->SetAntiAlias(level);
    m_editor->Invalidate();
}

// The editor can change its zoom mode without the action being used, so the check mark follows the
// editor. setChecked does not raise triggered, so this does not set the mode again.
void TfrmMain::EditorModeChanged()
{
    acZoomWindow->setChecked(m_editor->ZoomMode() == zmZoomWindow);
}

// An id of 0 means that nothing is selected, and the current tool window is closed. Otherwise the
// info frame is given the element before it is shown, so it does not appear with the previous one.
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
