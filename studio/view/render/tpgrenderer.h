// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgpoint.h"
#include "studio/model/props/tpglengthunit.h"
#include "studio/view/render/tpgpicturecache.h"
#include "studio/view/sync/tpgsynclist.h"

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace studio {

class TpgAffineTransform;
class TpgBitmap;
class TpgCanvas;
class TpgElement;
class TpgGraphic;
class TpgImageView;
class TpgScene;
class TpgTextSpan;
class TpgTransform;

// The renderer's entry for one graphic: its bounds in its own coordinates, computed on demand
// (TpgRenderer::ElementBounds) and forgotten whenever the element changes.
class TpgRenderItem : public TpgSyncItem
{
public:
    using TpgSyncItem::TpgSyncItem;

    bool BoundsKnown() const { return m_known; }
    const QRectF &Bounds() const { return m_bounds; }
    void SetBounds(const QRectF &bounds)
    {
        m_bounds = bounds;
        m_known = true;
    }

    // Forgets the bounds, and those of the groups above, which cover this element's.
    void Changed() override;
    // Kept through a parent's refresh: the editor finds an element's area through its item.
    bool IsValid() const override { return true; }

private:
    QRectF m_bounds;
    bool m_known = false;
};

// Draws the elements of a scene onto a canvas and finds the graphic at a device point.
//
// Elements draw with their paints inherited down the tree; an element's own opacity applies
// once (a translucent group through a layer, so its children do not show through each
// other). Affine and projective transforms go to the canvas, a curved transform bends
// flattened outlines point by point and pictures through a mesh. Background graphics (editor
// option "background") are drawn but never hit.
//
//   TpgRenderer renderer;
//   renderer.SetCanvas(&canvas);
//   renderer.SetScene(&scene);
//   renderer.RenderElement(scene.RootViewPort(), &view);
//   const int32_t id = renderer.HitTest(devicePoint, &view);
//
// A view port clips what it holds to its rectangle. The outlines of shapes and texts (glyphs)
// are built once and kept until the element, something above it, the zoom or the canvas
// resolution changes, so a paint of an unchanged scene builds none. Pictures are converted to QImage once
// and kept per image resource; a tool that changes a bitmap's pixels in place calls
// InvalidatePicture (a bitmap that changed size or memory, a resource that changed or was
// freed, is noticed without it).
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

    // Forgets the converted picture of the bitmap (null: of every bitmap).
    void InvalidatePicture(const TpgBitmap *bitmap = nullptr);

    // How many outlines of shapes and texts were built so far.
    int64_t OutlinesBuilt() const { return m_outlinesBuilt; }

private:
    struct Context;
    struct Outline
    {
        TpgResolution resolution;
        double tolerance = 0.0; // of a flattened shape
        QPainterPath path;
    };

    TpgResolution CurrentResolution() const;
    // The shape's outline (flattened within the tolerance) or the text's glyphs (tolerance 0)
    // in the element's own coordinates, built only when the cache has none that fits.
    const QPainterPath &OutlineOf(TpgGraphic *graphic, const TpgResolution &resolution,
                                  double tolerance);
    void ForgetOutlines(TpgElement *element, int depth);
    bool EnterTransform(const TpgTransform *transform, Context &context);
    void RenderNode(TpgElement *element, Context &context);
    void DrawNode(TpgGraphic *graphic, const Context &outer, double opacity);
    void RenderChildren(TpgElement *element, Context &context);
    void DrawShapeOutline(TpgGraphic *graphic, const QPainterPath &outline, Context &context);
    void DrawPicture(TpgImageView *view, Context &context);
    int32_t HitNode(TpgElement *element, const QPointF &point, double scale, int depth);
    bool ComputeBounds(TpgGraphic *graphic, QRectF &bounds, int depth);
    void SceneChanged(int32_t elementId, TpgChangeKind kind);

    TpgCanvas *m_canvas = nullptr;
    TpgScene *m_scene = nullptr;
    TpgSyncList m_itemList;
    int m_antiAlias = 0;
    bool m_backgroundOnly = false;
    uint32_t m_outlineColor = 0xFF000000;
    TpgPictureCache m_pictures;
    std::unordered_map<int32_t, Outline> m_outlines;
    int64_t m_outlinesBuilt = 0;
};

} // namespace studio
