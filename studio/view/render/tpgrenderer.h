// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgpoint.h"
#include "studio/view/sync/tpgsynclist.h"

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <vector>

namespace studio {

class TpgAffineTransform;
class TpgCanvas;
class TpgElement;
class TpgScene;

// Draws the elements of a scene onto a canvas and finds the graphic at a device point.
//
// Elements draw with their paints inherited down the tree and their opacities multiplied;
// affine and projective transforms go to the canvas, a curved transform bends flattened
// outlines point by point and pictures through a mesh. Background graphics (editor option
// "background") are drawn but never hit.
//
//   TpgRenderer renderer;
//   renderer.SetCanvas(&canvas);
//   renderer.SetScene(&scene);
//   renderer.RenderElement(scene.RootViewPort(), &view);
//   const int32_t id = renderer.HitTest(devicePoint, &view);
class TpgRenderer
{
public:
    TpgRenderer();
    virtual ~TpgRenderer();
    TpgRenderer(const TpgRenderer &) = delete;
    TpgRenderer &operator=(const TpgRenderer &) = delete;

    TpgCanvas *Canvas() const { return m_canvas; }
    // Not owned; the canvas's resolution resolves lengths.
    void SetCanvas(TpgCanvas *canvas) { m_canvas = canvas; }
    TpgScene *Scene() const { return m_scene; }
    // Also binds ItemList to the scene.
    virtual void SetScene(TpgScene *scene);

    // 0 to 4, handed to the canvas before each rendering.
    int AntiAlias() const { return m_antiAlias; }
    void SetAntiAlias(int level);
    // Draw only the background graphics (and what they hold).
    bool BackgroundOnly() const { return m_backgroundOnly; }
    void SetBackgroundOnly(bool value) { m_backgroundOnly = value; }

    // The element and everything below it, with the view transform (null: identity) outside
    // the element's chain of ancestors.
    virtual void RenderElement(TpgElement *element, const TpgAffineTransform *view);
    // The topmost graphic that is not a background graphic whose drawn area (fill, or stroke
    // within its width) holds the device point; 0 when there is none.
    virtual int32_t HitTest(const QPointF &device, const TpgAffineTransform *view);

    // One item per graphic of the scene with its bounds (own coordinates), computed on demand.
    TpgSyncList &ItemList() { return m_itemList; }
    // The graphic's bounds in its own coordinates (stroke included); false when unknown.
    virtual bool ElementBounds(int32_t id, QRectF &bounds);
    // ElementBounds mapped through the element's chain into document units (the box of the
    // mapped corners, or of the bent outline under a curved transform); false when unknown.
    virtual bool DocumentBounds(int32_t id, QRectF &bounds);

    // Overlays of the editor, drawn with the view transform.
    virtual void DrawHoverHighlight(int32_t id, const TpgAffineTransform *view);
    uint32_t OutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(uint32_t color) { m_outlineColor = color; }
    virtual void DrawOpenOutline(const std::vector<TpgPoint> &points,
                                 const TpgAffineTransform *view);

private:
    TpgCanvas *m_canvas = nullptr;
    TpgScene *m_scene = nullptr;
    TpgSyncList m_itemList;
    int m_antiAlias = 0;
    bool m_backgroundOnly = false;
    uint32_t m_outlineColor = 0xFF000000;
};

} // namespace studio
