// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgviewer.h"

#include "studio/view/render/tpgcanvas.h"
#include "studio/view/render/tpgrenderer.h"
#include "studio/view/viewer/tpgcursors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>

namespace studio {

namespace {

// The band: half-transparent blue, 0.3 device pixels wide.
constexpr uint32_t kBandColor = 0x7F00007F;
constexpr double kBandWidth = 0.3;

} // namespace

TpgViewer::TpgViewer(std::unique_ptr<TpgRenderer> renderer)
    : m_canvas(std::make_unique<TpgPainterCanvas>())
    , m_renderer(renderer ? std::move(renderer) : std::make_unique<TpgRenderer>())
{
    // The renderer gets a plain pointer while the viewer owns the canvas, so replacing either
    // object has to repeat this call.
    m_renderer->SetCanvas(m_canvas.get());
    m_canvas->SetResolution(Resolution());
    m_background.OnChange = [this] { Changed(); };
}

TpgViewer::~TpgViewer() = default;

void TpgViewer::SetCanvas(std::unique_ptr<TpgCanvas> canvas)
{
    if (!canvas || canvas.get() == m_canvas.get())
        return;
    m_canvas = std::move(canvas);
    // The assignment above destroyed the old canvas, so the renderer needs the new pointer before
    // anything draws.
    m_renderer->SetCanvas(m_canvas.get());
    m_canvas->SetResolution(Resolution());
    Invalidate();
}

void TpgViewer::SetRenderer(std::unique_ptr<TpgRenderer> renderer)
{
    if (!renderer || renderer.get() == m_renderer.get())
        return;
    // This class keeps no scene of its own, so the new renderer must take it over before the old
    // one is destroyed below.
    renderer->SetScene(m_renderer->Scene());
    m_renderer = std::move(renderer);
    m_renderer->SetCanvas(m_canvas.get());
    m_canvas->SetResolution(Resolution());
    Invalidate();
}

void TpgViewer::SetToolMode(TpgToolMode mode)
{
    if (mode == m_toolMode)
        return;
    m_toolMode = mode;
    UpdateCursor();
}

void TpgViewer::SetToolCursor(int cursor)
{
    m_toolCursor = cursor;
    SetViewCursor(m_toolMode == tmNone ? crDefault : cursor);
}

void TpgViewer::SetZoomMode(TpgZoomMode mode)
{
    if (mode == m_zoomMode)
        return;
    // The band of the mode being left ends before the mode changes, so OnModeChange finds it gone.
    if (m_zoomMode == zmZoomWindow || m_zoomMode == zmZoomDrag)
        EndBand();
    m_zoomMode = mode;
    UpdateCursor();
    if (OnModeChange)
        OnModeChange(this);
}

void TpgViewer::SetViewCursor(int cursor)
{
    if (Link().OnSetCursor)
        Link().OnSetCursor(cursor);
}

void TpgViewer::UpdateCursor()
{
    // A zoom mode wins over the tool: the tool's cursor, or the idle one for tmNone, shows only in
    // zmNone.
    switch (m_zoomMode) {
    case zmZoomIn:
        SetViewCursor(crZoomPlus);
        return;
    case zmZoomOut:
        SetViewCursor(crZoomMinus);
        return;
    case zmZoomWindow:
        SetViewCursor(crZoom);
        return;
    case zmZoomDrag:
        SetViewCursor(IsBanding() ? crHandDown : crHand);
        return;
    case zmNone:
        break;
    }
    if (m_toolMode != tmNone)
        ApplyToolCursor();
    else
        ApplyIdleCursor();
}

void TpgViewer::ApplyToolCursor()
{
    SetViewCursor(m_toolCursor);
}

void TpgViewer::ApplyIdleCursor()
{
    SetViewCursor(crDefault);
}

void TpgViewer::SetBandState(int state)
{
    if (state == m_bandState)
        return;
    m_bandState = state;
    // Done for state 0 too, which is what erases an ended band. The state is already set here
    // because UpdateCursor reads it through IsBanding.
    InvalidateBand();
    if (m_zoomMode == zmZoomDrag)
        UpdateCursor();
}

void TpgViewer::EndBand()
{
    SetBandState(0);
}

void TpgViewer::InvalidateBand()
{
    // One device pixel around the band covers its stroke and the anti-aliasing.
    const double grow = 1.0 / std::max(std::abs(Scale()), kMinScale);
    // At scale 4 a device pixel is 0.25 document units, so grow is 0.25; the kMinScale floor
    // avoids a division by zero. Normalizing comes first because a band dragged up or left has a
    // negative size, which the adjustment would shrink.
    InvalidateDocRect(
        QRectF(m_bandStart, m_bandEnd).normalized().adjusted(-grow, -grow, grow, grow));
}

QPointF TpgViewer::DocPointOf(const TpgMouseInfo &mouse) const
{
    return DeviceToDoc(QPointF(mouse.X, mouse.Y));
}

bool TpgViewer::ZoomAt(double x, double y, double factor)
{
    const double step = ClampZoomFactor(Scale(), factor);
    // At scale 400 a factor of 2 is cut to 1.28 and ends at 512; from there the step is 1, and
    // returning before PushZoom keeps an idle entry off the stack.
    if (std::abs(step - 1.0) < 1e-12)
        return false;
    PushZoom();
    // Has to be read before the transform changes below.
    const QPointF p = DeviceToDoc(QPointF(x, y));
    TpgAffineTransform &t = MutableTransform();
    // The last call acts first on a document point: p moves to the origin, the scaling happens
    // there, and p moves back, so it stays under device point (x, y).
    t.Translate(p.x(), p.y());
    t.Scale(step, step);
    t.Translate(-p.x(), -p.y());
    UpdateContentArea();
    // The two click modes stay on, so the next click can zoom again; another mode ends with the
    // zoom.
    if (m_zoomMode != zmZoomIn && m_zoomMode != zmZoomOut)
        SetZoomMode(zmNone);
    Invalidate();
    return true;
}

void TpgViewer::Zoom100()
{
    PushZoom();
    MutableTransform().Reset();
    UpdateContentArea();
    SetZoomMode(zmNone);
    Invalidate();
}

void TpgViewer::ZoomExtent()
{
    // The view works out the scale for the whole content and answers through SetScale, so the
    // transform is not touched here.
    Fit(2);
    SetZoomMode(zmNone);
}

void TpgViewer::ZoomPrevious()
{
    PopZoom();
    UpdateContentArea();
    Invalidate();
}

bool TpgViewer::ZoomToRect(const QRectF &rect)
{
    const QRectF r = rect.normalized();
    const QSize view = ClientSize();
    // The negated comparisons also reject NaN, which a test for <= 0.0 would let through.
    if (!(r.width() > 0.0) || !(r.height() > 0.0) || !std::isfinite(r.width())
        || !std::isfinite(r.height()) || view.isEmpty())
        return false;
    // The view-box fit (centred, meet), with its scale kept within the bounds.
    const double s = std::clamp(std::min(view.width() / r.width(), view.height() / r.height()),
                                kMinScale, kMaxScale);
    // A 100 by 50 rectangle in an 800 by 600 view gives the smaller of 8 and 12: at scale 8 it
    // fills the width and 400 pixels of the height.
    PushZoom();
    TpgAffineTransform &t = MutableTransform();
    t.Reset();
    // Read from the last call up: the rectangle's centre goes to the origin, is scaled there and
    // lands in the middle of the view.
    t.Translate(view.width() / 2.0, view.height() / 2.0);
    t.Scale(s, s);
    t.Translate(-r.center().x(), -r.center().y());
    UpdateContentArea();
    Invalidate();
    return true;
}

void TpgViewer::KeyDown(int key, Qt::KeyboardModifiers, bool &handled)
{
    switch (key) {
    case Qt::Key_Left:
        ScrollBy(-10, 0);
        break;
    case Qt::Key_Up:
        ScrollBy(0, -10);
        break;
    case Qt::Key_Right:
        ScrollBy(10, 0);
        break;
    case Qt::Key_Down:
        ScrollBy(0, 10);
        break;
    default:
        // Other keys leave handled as it came, so the caller can tell that nothing was done.
        return;
    }
    handled = true;
}

void TpgViewer::DoMessage(const QString &text)
{
    if (OnMessage)
        OnMessage(this, text);
}

void TpgViewer::UserClick(const TpgMouseInfo &mouse, bool &handled)
{
    if (m_toolMode == tmUser && OnUserClick) {
        OnUserClick(this, mouse);
        handled = true;
    }
}

void TpgViewer::DoClick(const TpgMouseInfo &mouse, bool &handled)
{
    UserClick(mouse, handled);
}

void TpgViewer::DoRightClick(const TpgMouseInfo &mouse, bool &handled)
{
    UserClick(mouse, handled);
}

void TpgViewer::DoStartDrag(const TpgMouseInfo &mouse, bool &handled)
{
    if (m_toolMode == tmUser && OnUserStartDrag) {
        OnUserStartDrag(this, mouse);
        handled = true;
        return;
    }
    // Recorded even when no band is shown, and before SetBandState, which repaints the area
    // between these points. Document coordinates keep the start in place if the view scrolls or
    // zooms during the drag.
    m_bandStart = m_bandEnd = DocPointOf(mouse);
    if (mouse.Left && m_zoomMode == zmZoomWindow) {
        SetBandState(1);
        handled = true;
    }
}

void TpgViewer::DoDrag(const TpgMouseInfo &mouse, bool &handled)
{
    if (m_toolMode == tmUser && OnUserDrag) {
        OnUserDrag(this, mouse);
        handled = true;
        return;
    }
    // The old area is repainted before the end point moves and the new one after it; otherwise a
    // shrinking band would leave its former edges on screen.
    if (IsBanding())
        InvalidateBand();
    m_bandEnd = DocPointOf(mouse);
    if (IsBanding())
        InvalidateBand();
    if (m_zoomMode == zmZoomWindow)
        handled = true;
}

void TpgViewer::DoEndDrag(const TpgMouseInfo &mouse, bool &handled)
{
    if (m_toolMode == tmUser && OnUserCloseDrag) {
        OnUserCloseDrag(this, mouse);
        handled = true;
        return;
    }
    if (m_bandState == 1) {
        // A band without area changes no transform here, but the band and the mode still end.
        ZoomToRect(QRectF(m_bandStart, m_bandEnd));
        EndBand();
        // A zoom window zooms once.
        SetZoomMode(zmNone);
        handled = true;
    }
}

void TpgViewer::DoMouseMove(const TpgMouseInfo &, bool &handled)
{
    if (m_toolMode != tmNone || m_zoomMode != zmNone)
        handled = true;
}

void TpgViewer::RenderContent()
{
    // Paint sets the canvas to the identity transform, so the callback receives the view's
    // transform separately.
    if (OnRender)
        OnRender(this, *m_canvas, Transform());
}

void TpgViewer::RenderOverlay()
{
    // Another nonzero state still counts as banding for the cursor and for repaints, but draws
    // nothing here.
    if (m_bandState != 1 && m_bandState != 2)
        return;
    TpgCanvas &canvas = *m_canvas;
    canvas.SaveState();
    canvas.MultiplyTransform(Transform());
    TpgCanvas::Stroke stroke;
    stroke.enabled = true;
    stroke.color = kBandColor;
    // The pen is scaled by the transform applied above, so at a scale factor of 2 the width
    // becomes 0.15 to stay 0.3 device pixels on screen.
    stroke.width = kBandWidth / canvas.ScaleFactor();
    stroke.cap = Qt::SquareCap;
    stroke.join = Qt::MiterJoin;
    canvas.SetStrokePaint(stroke);
    canvas.SetNoFill();
    const QRectF band = QRectF(m_bandStart, m_bandEnd).normalized();
    canvas.DrawRectangle(band.x(), band.y(), band.width(), band.height());
    canvas.RestoreState();
}

void TpgViewer::Paint(QPainter &target, const QRect &rect)
{
    TpgCanvas &canvas = *m_canvas;
    // A painter canvas draws straight onto the target and must be attached to it; a bitmap canvas
    // fills its own picture, which is copied to the target after drawing.
    auto *painterCanvas = dynamic_cast<TpgPainterCanvas *>(&canvas);
    canvas.SetResolution(Resolution());
    target.save();
    target.setClipRect(rect, Qt::IntersectClip);
    if (painterCanvas)
        painterCanvas->Attach(&target);
    canvas.SetDeviceRect(rect);
    canvas.SetTransform(QTransform());
    m_renderer->SetCanvas(&canvas);

    // A scene that cannot be drawn (a length that does not resolve) must not take the paint
    // event down: what was drawn stays, the canvas's state is unwound.
    const int depth = canvas.StateDepth();
    try {
        m_background.Draw(canvas, Transform());
        RenderContent();
        RenderOverlay();
    } catch (const std::exception &) {
        while (canvas.StateDepth() > depth)
            canvas.RestoreState();
    }

    if (auto *bitmapCanvas = dynamic_cast<TpgBitmapCanvas *>(&canvas)) {
        const QImage &picture = bitmapCanvas->Picture();
        // The picture's top-left pixel belongs at the clip rectangle's corner. Without transform
        // or opacity, and in Source mode, its pixels replace the target's instead of blending with
        // them.
        target.resetTransform();
        target.setOpacity(1.0);
        target.setCompositionMode(QPainter::CompositionMode_Source);
        target.drawImage(rect.topLeft(), picture, QRect(QPoint(0, 0), rect.size()));
    }
    // Also reached after a caught exception: the canvas outlives this paint event, so it must not
    // keep the event's painter.
    if (painterCanvas)
        painterCanvas->Attach(nullptr);
    target.restore();
}

} // namespace studio
