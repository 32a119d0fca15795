// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/core/tpgchangekind.h"
#include "studio/model/geometry/tpgtransformlist.h"
#include "studio/view/render/tpgrenderpath.h"
#include "studio/view/viewer/tpgmouseinfo.h"

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <memory>
#include <vector>

namespace studio {

class TpgAffineTransform;
class TpgCanvas;
class TpgContainer;
class TpgElement;
class TpgGraphic;
class TpgScene;
class TpgSelector;
struct TpgResolution;

// What a selector needs of the editor that owns it.
class TpgSelectorHost
{
public:
    virtual ~TpgSelectorHost() = default;
    virtual TpgScene *SelectorScene() = 0;
    // The canvas the overlay is drawn on (its resolution resolves lengths).
    virtual TpgCanvas *SelectorCanvas() = 0;
    // Device pixels of the view to document units.
    virtual QPointF SelectorDeviceToDoc(const QPointF &device) = 0;
    // Repaint the whole view.
    virtual void SelectorInvalidate() = 0;
};

// One handle of a selection frame. Positions: DocPos where it was placed and DragPos where it
// is drawn now (document units); BasePos its point and NewPos that point moved by the drag, in
// the element's own coordinates; Delta = NewPos - BasePos.
class TpgHandle
{
public:
    TpgHandle(TpgSelector *selector, const QPointF &base, int group, bool active);
    virtual ~TpgHandle();
    TpgHandle(const TpgHandle &) = delete;
    TpgHandle &operator=(const TpgHandle &) = delete;

    // Changes the element (the selector's work copy, or the scene's element on release)
    // according to Delta.
    virtual void Apply(TpgGraphic *element) = 0;
    // Draws the handle at DragPos mapped through the view, in device pixels.
    virtual void Draw(const TpgAffineTransform &view) = 0;
    virtual bool IsTransformHandle() const { return false; }
    // The one property a drag of this handle alone changes; 0 when it changes more.
    virtual int32_t ChangedProp() const { return 0; }

    TpgSelector *Selector = nullptr;
    bool Active = false;
    int Group = 0;
    QPointF DocPos;
    QPointF DragPos;
    QPointF BasePos;
    QPointF NewPos;
    QPointF Delta;
    int Cursor = -22;

protected:
    // The outline of a handle: black, thicker while active.
    void SetOutline(TpgCanvas &canvas) const;
    // DragPos in device pixels.
    QPointF DevicePos(const TpgAffineTransform &view) const;
};

// The handles of a selector, owned, in layout order.
class TpgHandleList
{
public:
    int Count() const { return int(m_items.size()); }
    TpgHandle *Item(int index) const { return m_items.at(size_t(index)).get(); }
    TpgHandle *Add(std::unique_ptr<TpgHandle> handle);
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TpgHandle>> m_items;
};

// The frame and handles of one selected graphic: hit-tests the mouse against them, previews a
// drag on a private copy of the element and writes the result into the scene on release, as
// one before/after change: of the one property a lone handle changed (a text's font size, so
// the size box can follow it), otherwise of the element's transform.
//
// Handles are laid out for the view's scale: a text's size handle keeps a handle's reach above
// the text's anchor on screen however small the text shows, and SetViewScale lays them out
// again after a zoom.
class TpgSelector
{
public:
    // Resolves the graphic by id; an id that names no graphic gives a selector with no
    // element, which builds nothing and hits nothing.
    TpgSelector(TpgSelectorHost *host, double viewScale, int32_t elementId);
    virtual ~TpgSelector();
    TpgSelector(const TpgSelector &) = delete;
    TpgSelector &operator=(const TpgSelector &) = delete;

    TpgGraphic *Element() const;
    int32_t ElementId() const { return m_elementId; }
    TpgGraphic *WorkCopy() const { return m_workCopy.get(); }
    const TpgTransformList &ElementChain() const { return m_elementChain; }
    const TpgTransformList &CopyChain() const { return m_copyChain; }
    const TpgRenderPath &Outline() const { return m_outline; }
    const TpgRenderPath &Frame() const { return m_frame; }
    const QRectF &Box() const { return m_box; }
    double ViewScale() const { return m_viewScale; }
    double Margin() const { return m_margin; }
    bool Dragging() const { return m_dragging; }
    int HandleCount() const { return m_handles.Count(); }
    TpgHandle *Handle(int index) const { return m_handles.Item(index); }
    const TpgHandleList &Handles() const { return m_handles; }
    QPointF DragOrigin() const { return m_dragOrigin; }
    // The canvas's resolution, which resolves the element's lengths.
    TpgResolution Resolution() const;
    TpgCanvas *Canvas() const;

    void Rebuild();
    // The view's scale changed: rebuilt for it (not during a drag, which keeps its layout).
    void SetViewScale(double scale);
    // True when the mouse is on a handle (which alone becomes active) or on the element (the
    // group 0 handles become active); cursor gets the cursor to show (0 on a miss).
    virtual bool HitTest(const TpgAffineTransform &view, const TpgMouseInfo &mouse, int &cursor);
    void StartDrag(const TpgMouseInfo &mouse);
    void Drag(const TpgMouseInfo &mouse);
    void EndDrag(const TpgMouseInfo &mouse);
    virtual void Draw(const TpgAffineTransform *view);
    void ActivateGroup(int group);
    void Invalidate();
    virtual QPointF SnapPoint(const QPointF &point) { return point; }

    TpgSelectorHost *Host() const { return m_host; }

private:
    void MakeWorkCopy(TpgGraphic *element);
    void RefreshChains(TpgGraphic *element);
    void BuildPaths();
    void LayoutHandles();
    void LayoutShapeHandles();
    void LayoutTransformHandles();
    TpgHandle *AddHandle(std::unique_ptr<TpgHandle> handle);

    TpgSelectorHost *m_host;
    int32_t m_elementId;
    // The work copy lives in a container of its own that nothing saves or listens to, so the
    // preview never reaches the scene's file or its notices; declared first so that the copy
    // leaves it before it goes.
    std::unique_ptr<TpgContainer> m_scratch;
    std::unique_ptr<TpgGraphic> m_workCopy;
    TpgTransformList m_elementChain;
    TpgTransformList m_copyChain;
    TpgRenderPath m_outline;
    TpgRenderPath m_frame;
    QRectF m_box;
    double m_viewScale;
    double m_margin = 0.0;
    QPointF m_dragOrigin;
    bool m_dragging = false;
    TpgHandleList m_handles;
};

// The selectors of the selected elements; emptied by the scene's ListClear notice.
class TpgSelectorList
{
public:
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    TpgSelector *Item(int index) const { return m_items.at(size_t(index)).get(); }
    void Add(std::unique_ptr<TpgSelector> selector) { m_items.push_back(std::move(selector)); }
    void Clear() { m_items.clear(); }
    void SceneChanged(int32_t elementId, int32_t argumentId, TpgChangeKind kind);

private:
    std::vector<std::unique_ptr<TpgSelector>> m_items;
};

} // namespace studio
