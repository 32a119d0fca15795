// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/view/render/tpgcanvas.h"
#include "studio/view/render/tpgrenderer.h"
#include "studio/view/viewer/tpgbackgroundfill.h"
#include "studio/view/viewer/tpgcontentprovider.h"

#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace studio {

enum TpgToolMode : uint8_t { tmNone, tmDrag, tmSelect, tmTextSelect, tmInsert, tmUser };
enum TpgZoomMode : uint8_t { zmNone, zmZoomIn, zmZoomOut, zmZoomWindow, zmZoomDrag };

// A provider that paints: its canvas and renderer, the background, the tool and zoom modes
// with their cursors, the zoom-window rubber band and the paint pipeline (background, content,
// overlay, over the clip rectangle only).
//
// In tmUser the studio's pixel tools take the mouse through the OnUser events; an event left
// empty falls back to the ordinary handling. A plain viewer draws its content through
// OnRender.
class TpgViewer : public TpgContentProvider
{
public:
    using MouseEvent = std::function<void(TpgViewer *sender, const TpgMouseInfo &mouse)>;
    using MessageEvent = std::function<void(TpgViewer *sender, const QString &message)>;
    using NotifyEvent = std::function<void(TpgViewer *sender)>;
    using RenderEvent = std::function<void(TpgViewer *sender, TpgCanvas &canvas,
                                           const TpgAffineTransform &transform)>;

    // Null renderer: the plain one. The canvas starts as one that draws on the view's painter.
    explicit TpgViewer(std::unique_ptr<TpgRenderer> renderer = nullptr);
    ~TpgViewer() override;

    TpgCanvas *Canvas() const { return m_canvas.get(); }
    TpgRenderer *Renderer() const { return m_renderer.get(); }
    // Null or the current object is ignored; otherwise the old one goes, the renderer gets the
    // canvas and the canvas the resolution, and the view repaints.
    void SetCanvas(std::unique_ptr<TpgCanvas> canvas);
    void SetRenderer(std::unique_ptr<TpgRenderer> renderer);
    // Any change of it repaints the whole view.
    TFillObj &Background() { return m_background; }

    TpgToolMode ToolMode() const { return m_toolMode; }
    void SetToolMode(TpgToolMode mode);
    int ToolCursor() const { return m_toolCursor; }
    void SetToolCursor(int cursor);
    TpgZoomMode ZoomMode() const { return m_zoomMode; }
    void SetZoomMode(TpgZoomMode mode);

    // 0 no band, 1 the zoom window's, 2 an insert's.
    int BandState() const { return m_bandState; }
    void SetBandState(int state);
    QPointF BandStart() const { return m_bandStart; }
    QPointF BandEnd() const { return m_bandEnd; }
    bool IsBanding() const { return m_bandState != 0; }
    void EndBand();

    // Each returns whether the view changed. A step that would leave the scale bounds goes
    // as far as the bound and no further; one that cannot move at all changes nothing and
    // leaves the zoom stack as it was.
    bool ZoomAt(double x, double y, double factor);
    void Zoom100();
    void ZoomExtent();
    void ZoomPrevious();
    // The document rectangle fitted into the view, centred; a rectangle of no width or no
    // height (a click with the zoom window) changes nothing.
    bool ZoomToRect(const QRectF &rect);

    void Paint(QPainter &target, const QRect &rect) override;
    void KeyDown(int key, Qt::KeyboardModifiers modifiers, bool &handled) override;
    void DoMessage(const QString &text);

    MouseEvent OnUserClick;
    MouseEvent OnUserStartDrag;
    MouseEvent OnUserDrag;
    MouseEvent OnUserCloseDrag;
    MessageEvent OnMessage;
    NotifyEvent OnModeChange;
    RenderEvent OnRender;

protected:
    void DoClick(const TpgMouseInfo &mouse, bool &handled) override;
    void DoRightClick(const TpgMouseInfo &mouse, bool &handled) override;
    void DoStartDrag(const TpgMouseInfo &mouse, bool &handled) override;
    void DoDrag(const TpgMouseInfo &mouse, bool &handled) override;
    void DoEndDrag(const TpgMouseInfo &mouse, bool &handled) override;
    void DoMouseMove(const TpgMouseInfo &mouse, bool &handled) override;

    void UpdateCursor();
    void ApplyToolCursor();
    // crDefault here; the editor shows the hand over a hovered element.
    virtual void ApplyIdleCursor();
    void SetViewCursor(int cursor);
    virtual void RenderContent();
    virtual void RenderOverlay();

    QPointF DocPointOf(const TpgMouseInfo &mouse) const;

private:
    // OnUserClick serves the left and the right click alike.
    void UserClick(const TpgMouseInfo &mouse, bool &handled);
    void InvalidateBand();

    std::unique_ptr<TpgCanvas> m_canvas;
    std::unique_ptr<TpgRenderer> m_renderer;
    TFillObj m_background;
    TpgToolMode m_toolMode = tmNone;
    int m_toolCursor = 0;
    TpgZoomMode m_zoomMode = zmNone;
    int m_bandState = 0;
    QPointF m_bandStart;
    QPointF m_bandEnd;
};

} // namespace studio
