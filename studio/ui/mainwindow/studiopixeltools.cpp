// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiopixeltools.h"

#include "studio/model/raster/tpgmap.h"
#include "studio/ui/mainwindow/studioimages.h"
#include "studio/ui/mainwindow/studioscenetools.h"
#include "studio/ui/mainwindow/studiowindowhost.h"
#include "studio/ui/mainwindow/studiowindowtexts.h"
#include "studio/ui/tools/frameblockerase.h"
#include "studio/ui/tools/framefloodfill.h"
#include "studio/ui/tools/framereplacecolor.h"
#include "studio/ui/tools/frameselectcolor.h"
#include "studio/ui/tools/framethreshold.h"
#include "studio/view/editor/tpgsceneeditor.h"
#include "studio/view/retouch/tpgblockeraser.h"

#include <QPushButton>

namespace studio {

// Connects the three tool windows to the photo: window buttons and the editor's user-mode mouse
// callbacks both end in methods here, which read the window's current colour and threshold and
// then change pixels through the preview helpers or the eraser. Replace Color and Flood Fill share
// one backup, so accepting, cancelling or ending acts on whichever preview is pending. The editor
// has a single tool mode, cursor and set of callbacks, so a starting tool sets those it needs and
// overwrites the previous tool's. CreateToolWindows has to run first, because the other methods
// use the windows without a null check.
StudioPixelTools::StudioPixelTools(TpgSceneEditor &editor, StudioWindowHost &host)
    : m_editor(editor)
    , m_host(host)
{ }

StudioPixelTools::~StudioPixelTools() = default;

void StudioPixelTools::CreateToolWindows(QWidget *parent, std::vector<QPixmap> *images)
{
    ReplaceColorFrame = new TfrReplaceColor(parent);
    ReplaceColorFrame->SetImages(images);
    ReplaceColorFrame->SetImageIndex(3);
    ReplaceColorFrame->frSourceColor->OnPickColor
        = [this](TfrSelectColor *c) { StartColorPick(c); };
    ReplaceColorFrame->frTargetColor->OnPickColor
        = [this](TfrSelectColor *c) { StartColorPick(c); };
    ReplaceColorFrame->OnPreview
        = [this](TfrReplaceColor *) { m_host.RunGuarded([this] { PreviewReplaceColor(); }); };
    ReplaceColorFrame->OnAccept = [this](TfrReplaceColor *) { AcceptReplaceColor(); };
    ReplaceColorFrame->OnCancel = [this](TfrReplaceColor *) { CancelReplaceColor(); };
    ReplaceColorFrame->frThreshold->SetThreshold(50);
    ReplaceColorFrame->hide();

    FloodFillFrame = new TfrFloodFill(parent);
    FloodFillFrame->SetImages(images);
    FloodFillFrame->SetImageIndex(4);
    FloodFillFrame->frFloodFillColor->OnPickColor
        = [this](TfrSelectColor *c) { StartColorPick(c); };
    FloodFillFrame->OnPick = [this](TfrFloodFill *) { StartFloodFillPick(); };
    FloodFillFrame->OnAccept = [this](TfrFloodFill *) { AcceptFloodFill(); };
    FloodFillFrame->OnCancel = [this](TfrFloodFill *) { CancelFloodFill(); };
    FloodFillFrame->frThreshold->SetThreshold(50);
    FloodFillFrame->hide();

    BlockEraseFrame = new TfrBlockErase(parent);
    BlockEraseFrame->SetImages(images);
    BlockEraseFrame->SetImageIndex(22);
    // The eraser has its own pick handler because a successful pick must lead back to erasing; the
    // other two windows' picks end with no tool active.
    BlockEraseFrame->frFloodFillColor->OnPickColor
        = [this](TfrSelectColor *c) { StartEraserColorPick(c); };
    BlockEraseFrame->frFloodFillColor->SetOpacityEnabled(false);
    BlockEraseFrame->hide();
}

// Only a tool holding tmUser has to let go. StopPencilEraser resets the mode before it calls
// ShowToolWindow(nullptr), so a nested call of this method would return at the first test. Having
// closed the window already, the eraser branch returns false when next is null and true when
// another window is still to be shown.
bool StudioPixelTools::LeaveTool(TfrToolWin *current, TfrToolWin *next)
{
    if (m_editor.ToolMode() != tmUser)
        return true;
    if (current == BlockEraseFrame) {
        StopPencilEraser();
        return next != nullptr;
    }
    if (current == FloodFillFrame) {
        AcceptFloodFill();
    } else if (current == ReplaceColorFrame) {
        // Replace Color is in tmUser only while a colour is being picked. Accepting just commits
        // the backup, so the mode has to be reset here, whereas AcceptFloodFill resets it itself.
        AcceptReplaceColor();
        m_editor.SetToolMode(tmNone);
    } else {
        m_editor.SetToolMode(tmNone);
    }
    return true;
}

void StudioPixelTools::End()
{
    // Committed first, while the photo the preview belongs to is still in place.
    m_backup.Commit();
    if (m_editor.ToolMode() == tmUser) {
        m_editor.SetToolMode(tmNone);
        ReleaseEditor();
    }
    // Done whatever the mode: StopPencilEraser leaves the eraser's bitmap set, so the eraser would
    // otherwise keep pointing at a photo that is about to go.
    if (m_pencilEraser)
        m_pencilEraser->SetBitmap(nullptr);
}

// Takes no clicks: the tool mode stays as it is, and the work starts from the window's preview
// callback.
void StudioPixelTools::UseReplaceColor()
{
    m_editor.ClearSelection();
    m_host.ShowToolWindow(ReplaceColorFrame);
}

// Showing the window does not start filling. Clicks reach the photo only after the window's OnPick
// has called StartFloodFillPick.
void StudioPixelTools::UseFloodFill()
{
    m_editor.ClearSelection();
    m_host.ShowToolWindow(FloodFillFrame);
    m_host.SetHelpText(StudioHelpText(StudioHelp::FloodFill));
}

// Runs both as the command and after each eraser colour pick, so every setting is applied again
// while the eraser object itself is created once and reused. With no photo the window still
// appears, but the tool mode is not entered.
void StudioPixelTools::UsePencilEraser()
{
    m_editor.ClearSelection();
    // Shown before tmUser is set: switching tool windows ends a tool that already holds the mode,
    // which would undo the setup below.
    m_host.ShowToolWindow(BlockEraseFrame);
    TpgBitmap *photo = m_editor.PhotoBitmap();
    if (!photo)
        return;
    // The photo is converted in place before the eraser receives it, and it counts as modified
    // from here on, even if no stroke follows.
    ConvertColorFormat(photo, cfRGBA8);
    photo->SetModified(true);
    if (!m_pencilEraser)
        m_pencilEraser = std::make_unique<TpgBlockEraser>();
    m_pencilEraser->SetMask(MakeStudioBrush());
    m_pencilEraser->OnStopEraser = [this] { StopPencilEraser(); };
    m_pencilEraser->OnInvalidate = [this] { m_host.PixelsChanged(); };
    m_pencilEraser->SetBitmap(photo);
    // Only a starting value, opaque white: a click or the start of a drag replaces it with the
    // window's colour.
    m_pencilEraser->SetColor(0xFFFFFFFF);
    // The mouse handlers pass the eraser raw device coordinates, so it needs the view's transform.
    // The pick and fill handlers convert with DeviceToDoc instead.
    m_pencilEraser->SetTransform(&m_editor.Transform());

    m_editor.SetToolMode(tmUser);
    m_editor.SetToolCursor(crBlockErase);
    m_editor.OnUserClick = [this](TpgViewer *, const TpgMouseInfo &mouse) {
        m_host.RunGuarded([&] { EraserClick(mouse); });
    };
    m_editor.OnUserStartDrag = [this](TpgViewer *, const TpgMouseInfo &mouse) {
        m_host.RunGuarded([&] { EraserStartDrag(mouse); });
    };
    m_editor.OnUserDrag = [this](TpgViewer *, const TpgMouseInfo &mouse) {
        m_host.RunGuarded([&] { EraserDrag(mouse); });
    };
    m_editor.OnUserCloseDrag = [this](TpgViewer *, const TpgMouseInfo &mouse) {
        m_host.RunGuarded([&] { EraserCloseDrag(mouse); });
    };
    m_host.SetHelpText(StudioHelpText(StudioHelp::Pencil));
}

// Replaces only the click callback. When the eraser was active its drag callbacks stay installed,
// and they recognise a pick by the crColorPick cursor set here. The chooser is kept as a plain
// pointer and must still exist when the click arrives.
void StudioPixelTools::StartPick(TfrSelectColor *chooser,
                                 void (StudioPixelTools::*atClick)(const TpgMouseInfo &))
{
    m_pickTarget = chooser;
    m_editor.OnUserClick = [this, atClick](TpgViewer *, const TpgMouseInfo &mouse) {
        m_host.RunGuarded([&] { (this->*atClick)(mouse); });
    };
    m_editor.SetToolMode(tmUser);
    m_editor.SetToolCursor(crColorPick);
}

void StudioPixelTools::StartColorPick(TfrSelectColor *chooser)
{
    StartPick(chooser, &StudioPixelTools::PickColorAtClick);
}

void StudioPixelTools::PickColorAtClick(const TpgMouseInfo &mouse)
{
    const QPointF point = m_editor.DeviceToDoc(QPointF(mouse.X, mouse.Y));
    // Reset before the colour is read, so a click that finds no colour ends the pick too. A fill
    // interrupted by this pick does not resume: StartFloodFillPick must install its click handler
    // again.
    m_editor.SetToolMode(tmNone);
    if (const std::optional<uint32_t> colour = PhotoColorAt(m_editor, point);
        colour && m_pickTarget) {
        m_pickTarget->SetSelectColor32(*colour);
        if (m_pickTarget->OnUserChange)
            m_pickTarget->OnUserChange(m_pickTarget);
    }
}

void StudioPixelTools::PreviewReplaceColor()
{
    // The limit is three times the window's threshold: the initial 50 gives 150. Flood Fill scales
    // its threshold the same way.
    const int limit = ReplaceColorFrame->frThreshold->Threshold() * 3;
    // The namespace qualifier is needed: inside the class the plain name finds this method, which
    // takes no arguments.
    if (studio::PreviewReplaceColor(m_editor, m_backup,
                                    ReplaceColorFrame->frSourceColor->SelectColor32(),
                                    ReplaceColorFrame->frTargetColor->SelectColor32(), limit))
        m_host.PixelsChanged();
}

// The previewed pixels already stand in the photo, so accepting only commits the backup. The tool
// mode is left alone.
void StudioPixelTools::AcceptReplaceColor()
{
    m_backup.Commit();
}

void StudioPixelTools::CancelReplaceColor()
{
    if (CancelPreview(m_editor, m_backup))
        RepaintPhoto(m_editor);
}

// The mode stays tmUser after a click, so the user can fill one area after another until the fill
// is accepted or cancelled.
void StudioPixelTools::StartFloodFillPick()
{
    m_editor.OnUserClick = [this](TpgViewer *, const TpgMouseInfo &mouse) {
        m_host.RunGuarded([&] { FloodFillAtClick(mouse); });
    };
    m_editor.SetToolMode(tmUser);
    m_editor.SetToolCursor(crFloodFill);
    m_host.SetHelpText(StudioHelpText(StudioHelp::FloodFillPick));
}

void StudioPixelTools::FloodFillAtClick(const TpgMouseInfo &mouse)
{
    const QPointF point = m_editor.DeviceToDoc(QPointF(mouse.X, mouse.Y));
    FloodFillFrame->btnAccept->setEnabled(true);
    FloodFillFrame->btnCancel->setEnabled(true);
    // Threshold and colour are read at each click, so a change in the window applies from the next
    // fill on.
    const int limit = FloodFillFrame->frThreshold->Threshold() * 3;
    if (FloodFillAt(m_editor, m_backup, point, FloodFillFrame->frFloodFillColor->SelectColor32(),
                    limit))
        m_host.PixelsChanged();
    else
        RepaintPhoto(m_editor);
}

void StudioPixelTools::AcceptFloodFill()
{
    m_backup.Commit();
    m_editor.SetToolMode(tmNone);
    m_host.SetHelpText(StudioHelpText(StudioHelp::AreaFilled));
}

void StudioPixelTools::CancelFloodFill()
{
    if (CancelPreview(m_editor, m_backup))
        RepaintPhoto(m_editor);
    m_editor.SetToolMode(tmNone);
}

// Needs no test for the pick cursor, unlike the drag handlers: StartPick replaces the click
// callback, so this is not reached during a pick.
void StudioPixelTools::EraserClick(const TpgMouseInfo &mouse)
{
    if (!m_pencilEraser || !m_pencilEraser->Bitmap())
        return;
    m_pencilEraser->SetColor(BlockEraseFrame->frFloodFillColor->SelectColor32());
    m_pencilEraser->Click(mouse.X, mouse.Y, mouse.Right);
}

void StudioPixelTools::EraserStartDrag(const TpgMouseInfo &mouse)
{
    if (m_editor.ToolCursor() == crColorPick || !m_pencilEraser || !m_pencilEraser->Bitmap())
        return;
    // The colour is taken once, at the start of the stroke; EraserDrag does not read it again.
    m_pencilEraser->SetColor(BlockEraseFrame->frFloodFillColor->SelectColor32());
    m_pencilEraser->StartDrag(mouse.X, mouse.Y);
}

void StudioPixelTools::EraserDrag(const TpgMouseInfo &mouse)
{
    if (m_editor.ToolCursor() == crColorPick || !m_pencilEraser || !m_pencilEraser->Bitmap())
        return;
    m_pencilEraser->Drag(mouse.X, mouse.Y);
}

void StudioPixelTools::EraserCloseDrag(const TpgMouseInfo &mouse)
{
    if (m_editor.ToolCursor() == crColorPick || !m_pencilEraser || !m_pencilEraser->Bitmap())
        return;
    m_pencilEraser->CloseDrag(mouse.X, mouse.Y);
}

void StudioPixelTools::StartEraserColorPick(TfrSelectColor *chooser)
{
    StartPick(chooser, &StudioPixelTools::PickEraserColorAtClick);
}

void StudioPixelTools::PickEraserColorAtClick(const TpgMouseInfo &mouse)
{
    const QPointF point = m_editor.DeviceToDoc(QPointF(mouse.X, mouse.Y));
    const std::optional<uint32_t> colour = PhotoColorAt(m_editor, point);
    // A click that finds no colour leaves the mode and callback in place, so the user can simply
    // click again. PickColorAtClick gives up in that case.
    if (!colour || !m_pickTarget)
        return;
    m_pickTarget->SetSelectColor32(*colour);
    // Back to erasing with the picked colour.
    UsePencilEraser();
}

// Reached from LeaveTool and from the eraser's own OnStopEraser. The eraser object and its bitmap
// are kept; End is what detaches the photo.
void StudioPixelTools::StopPencilEraser()
{
    m_editor.SetToolMode(tmNone);
    ReleaseEditor();
    m_host.SetHelpText(StudioHelpText(StudioHelp::PencilStopped));
    m_host.ShowToolWindow(nullptr);
}

void StudioPixelTools::ReleaseEditor()
{
    m_editor.OnUserClick = nullptr;
    m_editor.OnUserStartDrag = nullptr;
    m_editor.OnUserDrag = nullptr;
    m_editor.OnUserCloseDrag = nullptr;
}

void RepaintPhoto(TpgSceneEditor &editor)
{
    // The renderer is told about the picture before the view is invalidated. Without a photo the
    // view is still redrawn.
    if (TpgBitmap *photo = editor.PhotoBitmap())
        editor.Renderer()->InvalidatePicture(photo);
    editor.Invalidate();
}

} // namespace studio
