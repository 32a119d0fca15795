// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/view/retouch/tpgpreviewbackup.h"

#include <QPixmap>

#include <memory>
#include <vector>

class QWidget;

namespace studio {

class StudioWindowHost;
class TfrBlockErase;
class TfrFloodFill;
class TfrReplaceColor;
class TfrSelectColor;
class TfrToolWin;
class TpgBlockEraser;
class TpgSceneEditor;
struct TpgMouseInfo;

// The tools that change the photo's pixels: Replace Color and Flood Fill (each previewed until
// accepted or cancelled), the pencil eraser and the colour pick from the photo, with their tool
// windows. A pending preview is kept in the backup until the next tool or change commits it.
//
// While a tool takes the editor's clicks (tool mode tmUser), switching to another tool window
// first ends it (LeaveTool): the pencil eraser stops, a fill or colour replacement is accepted.
class StudioPixelTools
{
public:
    StudioPixelTools(TpgSceneEditor &editor, StudioWindowHost &host);
    ~StudioPixelTools();

    // The three tool windows, hidden, in parent; images: the studio's image list.
    void CreateToolWindows(QWidget *parent, std::vector<QPixmap> *images);
    TfrReplaceColor *ReplaceColorFrame = nullptr;
    TfrFloodFill *FloodFillFrame = nullptr;
    TfrBlockErase *BlockEraseFrame = nullptr;

    // The tool behind current lets go before next is shown. False when the caller should stop:
    // the pencil eraser was stopped (which has already shown no tool window) and next is none.
    bool LeaveTool(TfrToolWin *current, TfrToolWin *next);
    // Keeps a pending preview.
    void KeepPreview() { m_backup.Commit(); }
    // A pending preview is kept and the pencil lets go of the photo: the photo is about to be
    // replaced or the scene cleared.
    void End();

    // The commands: each shows its tool window.
    void UseReplaceColor();
    void UseFloodFill();
    void UsePencilEraser();

    void StartColorPick(TfrSelectColor *chooser);
    void PickColorAtClick(const TpgMouseInfo &mouse);
    void PreviewReplaceColor();
    void AcceptReplaceColor();
    void CancelReplaceColor();
    void StartFloodFillPick();
    void FloodFillAtClick(const TpgMouseInfo &mouse);
    void AcceptFloodFill();
    void CancelFloodFill();
    void StartEraserColorPick(TfrSelectColor *chooser);
    void PickEraserColorAtClick(const TpgMouseInfo &mouse);
    void StopPencilEraser();

private:
    // The next click into the photo picks a colour for chooser and is handled by atClick.
    void StartPick(TfrSelectColor *chooser,
                   void (StudioPixelTools::*atClick)(const TpgMouseInfo &));
    void EraserClick(const TpgMouseInfo &mouse);
    void EraserStartDrag(const TpgMouseInfo &mouse);
    void EraserDrag(const TpgMouseInfo &mouse);
    void EraserCloseDrag(const TpgMouseInfo &mouse);
    // The editor's user-mode callbacks are dropped.
    void ReleaseEditor();

    TpgSceneEditor &m_editor;
    StudioWindowHost &m_host;
    TpgPreviewBackup m_backup;
    std::unique_ptr<TpgBlockEraser> m_pencilEraser;
    TfrSelectColor *m_pickTarget = nullptr;
};

// Redraws the photo and the view after its pixels changed.
void RepaintPhoto(TpgSceneEditor &editor);

} // namespace studio
