// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/formmain.h"

#include "studio/model/scene/tpgscene.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/retouch/tpgblockeraser.h"

#include <QCloseEvent>

namespace studio {

TfrmMain::TfrmMain(const Options &options, QWidget *parent)
    : QMainWindow(parent)
    , m_scene(std::make_unique<TpgScene>())
    , m_editor(std::make_unique<TpgSceneEditor>())
{
}

TfrmMain::~TfrmMain() = default;

bool TfrmMain::Modified() const { return false; }
QString TfrmMain::HelpText() const { return {}; }
void TfrmMain::closeEvent(QCloseEvent *event) { event->accept(); }

void TfrmMain::LoadProductImage(const QString &fileName) { }
void TfrmMain::RenderAndSaveImage(const SaveImageOptions &options, const QString &fileName) { }
void TfrmMain::SetHelpText(const QString &text) { }
void TfrmMain::ShowToolWindow(TfrToolWin *window) { }
bool TfrmMain::ConfirmSaveProject() { return false; }
void TfrmMain::SetDefaultSceneSize() { }
void TfrmMain::OpenProject(const QString &fileName) { }
bool TfrmMain::SaveProject(const QString &fileName) { return false; }
void TfrmMain::acNewProjectExecute() { }
void TfrmMain::acLoadProjectExecute() { }
void TfrmMain::acSaveProjectExecute() { }
void TfrmMain::acSaveProjectAsExecute() { }
void TfrmMain::acLoadImageExecute() { }
void TfrmMain::acSaveImageExecute() { }
void TfrmMain::acPrintExecute() { }
void TfrmMain::acEmailExecute() { }
void TfrmMain::acExitExecute() { }
void TfrmMain::acAddBitmapExecute() { }
void TfrmMain::acAddTextExecute() { }
void TfrmMain::acAddRectangleExecute() { }
void TfrmMain::acAddEllipseExecute() { }
void TfrmMain::acAddPolygonExecute() { }
void TfrmMain::acAddLineExecute() { }
void TfrmMain::acAddAffineExecute() { }
void TfrmMain::acAddProjectiveExecute() { }
void TfrmMain::acAddCurvedExecute() { }
void TfrmMain::acRemoveTransformExecute() { }
void TfrmMain::acPolygonEraserExecute() { }
void TfrmMain::acBlockEraserExecute() { }
void TfrmMain::acFloodFillExecute() { }
void TfrmMain::acReplaceColorExecute() { }
void TfrmMain::acFlattenSelectionExecute() { }
void TfrmMain::acFlattenShapesExecute() { }
void TfrmMain::acZoomInExecute() { }
void TfrmMain::acZoomOutExecute() { }
void TfrmMain::acZoom100Execute() { }
void TfrmMain::acZoomWindowExecute() { }
void TfrmMain::acZoomExtentExecute() { }
void TfrmMain::acZoomPrevExecute() { }
void TfrmMain::acShowRulersExecute() { }
void TfrmMain::acHoverHighlightsExecute() { }
void TfrmMain::SetAntiAliasing(int level) { }
void TfrmMain::EditorCommandDone(int code, const TpgCommandInfo &info) { }
void TfrmMain::EditorSelectionChanged(int32_t elementId) { }
void TfrmMain::EditorModeChanged() { }
void TfrmMain::StartColorPick(TfrSelectColor *chooser) { }
void TfrmMain::StartEraserColorPick(TfrSelectColor *chooser) { }
void TfrmMain::PreviewReplaceColor() { }
void TfrmMain::AcceptReplaceColor() { }
void TfrmMain::CancelReplaceColor() { }
void TfrmMain::StartFloodFillPick() { }
void TfrmMain::AcceptFloodFill() { }
void TfrmMain::CancelFloodFill() { }
void TfrmMain::StopPencilEraser() { }
void TfrmMain::PickColorAtClick(const TpgMouseInfo &mouse) { }
void TfrmMain::FloodFillAtClick(const TpgMouseInfo &mouse) { }
void TfrmMain::PickEraserColorAtClick(const TpgMouseInfo &mouse) { }
bool TfrmMain::ConfirmTransformSwitch(int32_t elementId) { return false; }

} // namespace studio
