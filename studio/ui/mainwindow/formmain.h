// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/content/convert/tpgpictureconvert.h"
#include "studio/ui/controls/rsruler.h"
#include "studio/ui/mainwindow/studiofolders.h"
#include "studio/ui/mainwindow/studiohandback.h"
#include "studio/ui/mainwindow/studiopixeltools.h"
#include "studio/ui/mainwindow/studioshapecommands.h"
#include "studio/ui/mainwindow/studiowindowhost.h"
#include "studio/ui/mainwindow/studiowindowlayout.h"
#include "studio/ui/tools/saveimageoptions.h"

#include <QMainWindow>
#include <QPixmap>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QWidget;

namespace studio {

class TAboutBox;
class TfrRenderOptions;
class TfrRulerWindow;
class TfrShapeInfo;
class TfrToolWin;
class TfrmSaveImage;
class TpgCommandInfo;
class TpgScene;
class TpgSceneEditor;
class TpgSyncTree;
class TpgViewer;

// The studio's one window: the scene, the editor that shows it in the ruler window, the tool
// windows on the left, the actions of the menus and the toolbar (laid out by
// StudioWindowLayout), and the picture owed to the client during a round trip. The pixel tools
// and the Shapes and Transform commands are collaborators that see the window only as a
// StudioWindowHost; its decisions that need no widget are in studiowindowflow.h.
//
// Every action runs inside the error display (RunGuarded): a file that cannot be read or
// written ends the action with a message, never the program. The project counts as modified
// (SaveToolBtn enabled) after every change of the scene and every pixel edit; New, Open,
// Load Image and closing ask before discarding it.
class TfrmMain : public QMainWindow, public StudioWindowLayout, public StudioWindowHost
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
    StudioPixelTools &PixelTools() { return *m_pixelTools; }
    StudioShapeCommands &ShapeCommands() { return *m_shapes; }
    const SaveImageOptions &CurrentSaveOptions() const { return m_saveOptions; }

    // Runs action; an exception it raises is shown by the error display and the action ends.
    // False when it raised.
    bool RunGuarded(const std::function<void()> &action) override;

    // Shared by the actions and the command line.
    void LoadProductImage(const QString &fileName);
    void RenderAndSaveImage(const SaveImageOptions &options, const QString &fileName);
    void SetHelpText(const QString &text) override;
    void ShowToolWindow(TfrToolWin *window) override;
    // A pixel tool has changed the photo.
    void PixelsChanged() override;
    void ShowMessage(const QString &text) override;
    QWidget *DialogOwner() override;
    bool ConfirmSaveProject();
    void SetDefaultSceneSize();
    // Open Project once the file is chosen, and a project on the command line.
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
    // Add Logo, placed in the middle of the view; the other Shapes and Transform commands are
    // ShapeCommands', the pixel tools PixelTools'.
    void acAddBitmapExecute();
    void acFlattenSelectionExecute();
    void acFlattenShapesExecute();
    void SetAntiAliasing(int level);

    // The editor's and the tool windows' events.
    void EditorCommandDone(int code, const TpgCommandInfo &info);
    void EditorSelectionChanged(int32_t elementId);
    void EditorModeChanged();
    void AboutTAVOMocklane1Click();

    // Shows the Save Image Options dialog modally; gives the dialog's result code. Tests answer
    // instead of a user.
    std::function<int(TfrmSaveImage &dialog)> ExecSaveImageDialog;

    // The tool windows.
    TfrToolWin *ShapeListWindow = nullptr;
    TfrRenderOptions *RenderOptionsFrame = nullptr;
    TfrShapeInfo *ShapeInfoFrame = nullptr;
    TpgSyncTree *ShapeTree = nullptr;

protected:
    // The close question.
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const Options &options);
    void CreateActions();
    void CreateToolWindows();
    void ApplyCommandLine(const QStringList &arguments, const QString &handOverFolder);
    // The scene the window works on from now on; the old one goes.
    void AdoptScene(std::unique_ptr<TpgScene> scene);
    // Detaches and attaches the scene again, so the editor rebuilds its view of it.
    void ReattachScene();
    void SceneChanged();
    void SetModified(bool modified);
    // Zooms by factor about the view's middle.
    void ZoomView(double factor);
    void RulerWindowPositionChanged(TRulerUnit units, double x, double y, double zoom,
                                    bool inside);
    // Zoom 100% when the picture fits the view, else Zoom Extent; once the window is shown.
    void FitNewPicture();

    std::unique_ptr<TpgScene> m_scene;
    std::unique_ptr<TpgSceneEditor> m_editor;
    std::unique_ptr<StudioPixelTools> m_pixelTools;
    std::unique_ptr<StudioShapeCommands> m_shapes;
    std::vector<QPixmap> m_images;
    TfrToolWin *m_toolWindow = nullptr;
    TfrmSaveImage *m_saveImageDialog = nullptr;
    SaveImageOptions m_saveOptions = DefaultSaveImageOptions;
    TpgHandBack m_handBack;
    StudioFolders m_folders;
    QString m_projectFileName;
    QString m_programPath;
    TpgGhostscriptSettings m_ghostscript;
    bool m_modified = false;
    bool m_fitOnShow = false;
};

} // namespace studio
