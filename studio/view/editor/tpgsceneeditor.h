// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgpoint.h"
#include "studio/view/editor/tpgselector.h"
#include "studio/view/viewer/tpgsceneviewer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace studio {

class TpgBitmap;

// The points collected by the insert under way, in document units and click order.
class TpgCommandInfo
{
public:
    const std::vector<TpgPoint> &Points() const { return m_points; }
    // When set, the editor draws the points so far as an open outline.
    bool Polyline() const { return m_polyline; }
    void SetPolyline(bool polyline) { m_polyline = polyline; }

    void AddPoint(const QPointF &point);
    void DeleteLastPoint();
    // No points, Polyline off.
    void Clear();

private:
    std::vector<TpgPoint> m_points;
    bool m_polyline = false;
};

// The interactive canvas of the studio: walks the user through each insert with one prompt
// per step (InsertState, 0..18), hands every finished insert with its points to OnInsert
// (the main window makes the element; the editor makes none), keeps the selection (one
// TpgSelector per selected element) and routes clicks and drags to it, highlights the
// element under the mouse, and renders the scene into a bitmap for saving.
class TpgSceneEditor : public TpgSceneViewer, public TpgSelectorHost
{
public:
    using InsertEvent
        = std::function<void(TpgSceneEditor *sender, int code, const TpgCommandInfo &info)>;
    using ElementEvent = std::function<void(TpgSceneEditor *sender, int32_t elementId)>;

    // Null renderer: the studio's renderer.
    explicit TpgSceneEditor(std::unique_ptr<TpgRenderer> renderer = nullptr);
    ~TpgSceneEditor() override;

    int InsertState() const { return m_insertState; }
    // Nothing when state is the current one (or outside 0..18); otherwise its prompt, tool
    // mode and cursor, and the selection is cleared.
    void SetInsertState(int state);
    const TpgCommandInfo &CommandInfo() const { return m_commandInfo; }

    void InsertText();
    void InsertRectangle();
    void InsertEllipse();
    void InsertPolygon();
    void InsertLine();
    void InsertLasso();

    TpgSelectorList &Selection() { return m_selection; }
    bool HasSelection() const { return !m_selection.IsEmpty(); }
    void Select(int32_t elementId);
    void ClearSelection();
    // Frees the selected elements (last first), then clears the selection.
    void DeleteSelection();

    int32_t HoverElement() const { return m_hoverElement; }
    void SetHover(int32_t elementId);
    bool HoverHighlights() const { return m_hoverHighlights; }
    void SetHoverHighlights(bool on);
    void InvalidateElement(int32_t elementId);

    // The bitmap of the first image view among the root's children (the product photo), or
    // null.
    TpgBitmap *PhotoBitmap();
    // Red + green + blue of a window-system colour (0x00BBGGRR) above 383.
    static bool IsLightColor(uint32_t color);
    // True without a photo; otherwise the photo's pixel at the truncated point, clamped into
    // the photo.
    bool IsLightAt(double x, double y);
    // Opaque black on light places, opaque white on dark ones (0xAARRGGBB).
    uint32_t ContrastColorAt(double x, double y);

    // The scene at one device pixel per document unit on a background of colour (0xAARRGGBB),
    // copied into bitmap in bitmap's own colour format. The canvas must be a TpgBitmapCanvas:
    // anything else raises "Canvas must be TpgBitmapCanvas for this function"; a size too
    // large to hold raises "Out of memory".
    void RenderToBitmap(TpgBitmap &bitmap, uint32_t colour);

    void SetScene(TpgScene *scene) override;
    void KeyDown(int key, Qt::KeyboardModifiers modifiers, bool &handled) override;

    InsertEvent OnInsert;
    ElementEvent OnHoverChange;
    // The id selected, or 0 when the selection was cleared.
    ElementEvent OnSelectionChange;

    // What the selectors need of the editor.
    TpgScene *SelectorScene() override { return Scene(); }
    TpgCanvas *SelectorCanvas() override { return Canvas(); }
    QPointF SelectorDeviceToDoc(const QPointF &device) override { return DeviceToDoc(device); }
    void SelectorInvalidate() override { Invalidate(); }

protected:
    virtual void DoInsert(int code);
    // Places the point of a click-driven insert; handled whenever an insert is under way.
    virtual void InsertClick(const TpgMouseInfo &mouse, bool &handled);

    void DoClick(const TpgMouseInfo &mouse, bool &handled) override;
    void DoRightClick(const TpgMouseInfo &mouse, bool &handled) override;
    void DoDblClick(const TpgMouseInfo &mouse, bool &handled) override;
    void DoStartDrag(const TpgMouseInfo &mouse, bool &handled) override;
    void DoDrag(const TpgMouseInfo &mouse, bool &handled) override;
    void DoEndDrag(const TpgMouseInfo &mouse, bool &handled) override;
    void DoMouseMove(const TpgMouseInfo &mouse, bool &handled) override;
    void ApplyIdleCursor() override;
    void RenderOverlay() override;
    void SceneChanging(int32_t elementId, int32_t argumentId, TpgChangeKind kind) override;

private:
    void StartCommand(bool polyline, int state);
    // Closes a polygon or lasso under way (state 13).
    void ClosePolygon();
    // Asks the selectors about the point and clears the selection when none is hit; with
    // nothing selected then, selects the topmost element under the point.
    void SelectAt(const TpgMouseInfo &mouse);
    int32_t ElementAt(const TpgMouseInfo &mouse);
    // Lays the selectors' handles out again after a zoom.
    void FollowViewScale();

    int m_insertState = 0;
    TpgCommandInfo m_commandInfo;
    TpgSelectorList m_selection;
    int32_t m_hoverElement = 0;
    bool m_hoverHighlights = true;
};

} // namespace studio
