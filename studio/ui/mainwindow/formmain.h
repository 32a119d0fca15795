// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/content/convert/tpgpictureconvert.h"
#include "studio/ui/controls/rsruler.h"
#include "studio/ui/mainwindow/studiofolders.h"
#include "studio/ui/mainwindow/studiohandback.h"
#include "studio/ui/mainwindow/studioscenetools.h"
#include "studio/ui/tools/saveimageoptions.h"
#include "studio/view/retouch/tpgpreviewbackup.h"

#include <QMainWindow>
#include <QPixmap>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class QWidget;

namespace studio {

// The status bar's pointer position in the rulers' units: "X=%s | Y=%s | Zoom=%d%%      ".
QString RulerPositionText(TRulerUnit units, double x, double y, double zoom);

class TAboutBox;
class TfrBlockErase;
class TfrFloodFill;
class TfrRenderOptions;
class TfrReplaceColor;
class TfrRulerWindow;
class TfrSelectColor;
class TfrShapeInfo;
class TfrToolWin;
class TfrmSaveImage;
class TpgBlockEraser;
class TpgCommandInfo;
class TpgScene;
class TpgSceneEditor;
class TpgSyncTree;
class TpgViewer;
struct TpgMouseInfo;

// The studio's one window: the scene, the editor that shows it in the ruler window, the tool
// windows on the left, the actions of the menus and the toolbar, and the picture owed to the
// client during a round trip.
//
// Every action runs inside the error display (RunGuarded): a file that cannot be read or
// written ends the action with a message, never the program. The project counts as modified
// (SaveToolBtn enabled) after every change of the scene and every pixel edit; New, Open,
// Load Image and closing ask before discarding it.
class TfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    struct Options
    {
        // The command line without the program's name.
        QStringList Arguments;
        // The studio's per-user folder; "My Virtual Samples", "My Logos" and "Temp" are made
        // in it.
        QString DataFolder;
        // Where the client leaves its hand-over pictures (the only inputs deleted).
        QString HandOverFolder;
        TpgGhostscriptSettings Ghostscript;
        // The program file whose version the About box shows; empty: the running one.
        QString ProgramPath;
    };

    explicit TfrmMain(const Options &options, QWidget *parent = nullptr);
    ~TfrmMain() override;

    TpgScene *Scene() const { return m_scene.get(); }
    TpgSceneEditor *Editor() const { return m_editor.get(); }
    TfrRulerWindow *RulerWindow() const { return frRulerWindow; }
    // SaveToolBtn's enabled state.
    bool Modified() const;
    QString ProjectFileName() const { return m_projectFileName; }
    const StudioFolders &Folders() const { return m_folders; }
    TpgHandBack &HandBack() { return m_handBack; }
    QString HelpText() const;
    TfrToolWin *ToolWindow() const { return m_toolWindow; }
    const SaveImageOptions &CurrentSaveOptions() const { return m_saveOptions; }

    // Runs action; an exception it raises is shown by the error display and the action ends.
    // False when it raised.
    bool RunGuarded(const std::function<void()> &action);

    // Shared by the actions and the command line.
    void LoadProductImage(const QString &fileName);
    void RenderAndSaveImage(const SaveImageOptions &options, const QString &fileName);
    void SetHelpText(const QString &text);
    void ShowToolWindow(TfrToolWin *window);
    bool ConfirmSaveProject();
    void SetDefaultSceneSize();
    void OpenProject(const QString &fileName);
    // False when the file could not be written (the error has been shown).
    bool SaveProject(const QString &fileName);
    // Save Project: to the project's file, or Save Project As for a new one. True only when
    // the project was written.
    bool SaveProjectOrAsk();
    // False when cancelled or not written.
    bool SaveProjectAs();

    // File.
    void acNewProjectExecute();
    void acLoadProjectExecute();
    void acSaveProjectExecute();
    void acSaveProjectAsExecute();
    void acLoadImageExecute();
    void acSaveImageExecute();
    void acPrintExecute();
    void acEmailExecute();
    void acExitExecute();
    // Shapes.
    void acAddBitmapExecute();
    void acAddTextExecute();
    void acAddRectangleExecute();
    void acAddEllipseExecute();
    void acAddPolygonExecute();
    void acAddLineExecute();
    // Transform.
    void acAddAffineExecute();
    void acAddProjectiveExecute();
    void acAddCurvedExecute();
    void acRemoveTransformExecute();
    // Tools.
    void acPolygonEraserExecute();
    void acBlockEraserExecute();
    void acFloodFillExecute();
    void acReplaceColorExecute();
    void acFlattenSelectionExecute();
    void acFlattenShapesExecute();
    // View.
    void acZoomInExecute();
    void acZoomOutExecute();
    void acZoom100Execute();
    void acZoomWindowExecute();
    void acZoomExtentExecute();
    void acZoomPrevExecute();
    void acShowRulersExecute();
    void acHoverHighlightsExecute();
    void SetAntiAliasing(int level);

    // The editor's and the tool windows' events.
    void EditorCommandDone(int code, const TpgCommandInfo &info);
    void EditorSelectionChanged(int32_t elementId);
    void EditorModeChanged();
    void StartColorPick(TfrSelectColor *chooser);
    void StartEraserColorPick(TfrSelectColor *chooser);
    void PreviewReplaceColor();
    void AcceptReplaceColor();
    void CancelReplaceColor();
    void StartFloodFillPick();
    void AcceptFloodFill();
    void CancelFloodFill();
    void StopPencilEraser();
    void PickColorAtClick(const TpgMouseInfo &mouse);
    void FloodFillAtClick(const TpgMouseInfo &mouse);
    void PickEraserColorAtClick(const TpgMouseInfo &mouse);
    // True when the element may get another transform: it has none, or the user agreed to
    // lose the one it has.
    bool ConfirmTransformSwitch(int32_t elementId);
    void AboutTAVOMocklane1Click();

    // Shows the Save Image Options dialog modally; gives the dialog's result code. Tests answer
    // instead of a user.
    std::function<int(TfrmSaveImage &dialog)> ExecSaveImageDialog;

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

    TfrReplaceColor *ReplaceColorFrame = nullptr;
    TfrFloodFill *FloodFillFrame = nullptr;
    TfrBlockErase *BlockEraseFrame = nullptr;
    TfrToolWin *ShapeListWindow = nullptr;
    TfrRenderOptions *RenderOptionsFrame = nullptr;
    TfrShapeInfo *ShapeInfoFrame = nullptr;
    TpgSyncTree *ShapeTree = nullptr;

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

protected:
    // The close question.
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const Options &options);
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreatePanels();
    void CreateToolWindows();
    void ApplyCommandLine(const QStringList &arguments, const QString &handOverFolder);
    // The scene the window works on from now on; the old one goes.
    void AdoptScene(std::unique_ptr<TpgScene> scene);
    // Detaches and attaches the scene again, so the editor rebuilds its view of it.
    void ReattachScene();
    void SceneChanged();
    void SetModified(bool modified);
    // A pixel tool is about to change the photo: any pending preview is kept first.
    void PixelsChanged();
    void Repaint();
    void EraserClick(const TpgMouseInfo &mouse);
    void EraserStartDrag(const TpgMouseInfo &mouse);
    void EraserDrag(const TpgMouseInfo &mouse);
    void EraserCloseDrag(const TpgMouseInfo &mouse);
    void StartInsert();
    void AddUVTransform(TpgTransformKind kind);
    void RulerWindowPositionChanged(TRulerUnit units, double x, double y, double zoom,
                                    bool inside);
    // A pending preview is kept and the pencil lets go of the photo: the photo is about to be
    // replaced or the scene cleared.
    void EndPixelTools();
    // Zoom 100% when the picture fits the view, else Zoom Extent; once the window is shown.
    void FitNewPicture();
    QAction *MakeAction(const char *caption, const char *hint, int image, void (TfrmMain::*handler)());

    std::unique_ptr<TpgScene> m_scene;
    std::unique_ptr<TpgSceneEditor> m_editor;
    std::unique_ptr<TpgBlockEraser> m_pencilEraser;
    std::vector<QPixmap> m_images;
    TfrToolWin *m_toolWindow = nullptr;
    TfrmSaveImage *m_saveImageDialog = nullptr;
    TfrSelectColor *m_pickTarget = nullptr;
    TpgPreviewBackup m_backup;
    SaveImageOptions m_saveOptions = DefaultSaveImageOptions;
    TpgHandBack m_handBack;
    StudioFolders m_folders;
    QString m_projectFileName;
    QString m_programPath;
    TpgGhostscriptSettings m_ghostscript;
    TpgLogoRequest m_logo;
    uint8_t m_polygonMode = 0;
    bool m_modified = false;
    bool m_fitOnShow = false;
};

} // namespace studio
