// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/viewer/tpgcontentprovider.h"

#include <algorithm>
#include <cmath>

namespace studio {

namespace {

// Device coordinates beyond this are far outside any view; clamping to it keeps the
// conversion to int defined.
constexpr double kLimit = 1 << 30;

} // namespace

TpgContentProvider::TpgContentProvider() = default;
TpgContentProvider::~TpgContentProvider() = default;

// Replaces all hooks at once and reports the content area straight away, so a new view need not
// wait for the next size change.
void TpgContentProvider::SetView(const TpgViewLink &link)
{
    m_link = link;
    if (HasView())
        UpdateContentArea();
}

QSize TpgContentProvider::ClientSize() const
{
    // Without a hook the size is Qt's invalid -1 by -1, not 0 by 0.
    return m_link.OnClientSize ? m_link.OnClientSize() : QSize();
}

void TpgContentProvider::ClearClickFlags()
{
    // m_dragging is left alone; a running drag is ended by EndDragIfAny.
    m_leftDown = m_middleDown = m_rightDown = m_doubleClickPending = false;
}

void TpgContentProvider::LButtonDown(const TpgRawMouse &)
{
    m_leftDown = true;
}

void TpgContentProvider::MButtonDown(const TpgRawMouse &)
{
    m_middleDown = true;
}

void TpgContentProvider::RButtonDown(const TpgRawMouse &)
{
    m_rightDown = true;
}

void TpgContentProvider::LButtonDblClk(const TpgRawMouse &)
{
    // Just remembered here; DoDblClick runs on release. MouseMove does not test this flag, so a
    // move in between starts no drag.
    m_doubleClickPending = true;
}

void TpgContentProvider::MouseMove(const TpgRawMouse &raw)
{
    const TpgMouseInfo mouse = MouseInfoOf(raw);
    bool handled = false;
    if (m_leftDown || m_middleDown || m_rightDown) {
        // The first move turns a press into a drag, with no minimum distance. Clearing the flags
        // makes later moves reach DoDrag and the release end the drag instead of clicking.
        ClearClickFlags();
        m_dragging = true;
        DoStartDrag(mouse, handled);
    } else if (m_dragging) {
        DoDrag(mouse, handled);
    } else {
        DoMouseMove(mouse, handled);
    }
}

void TpgContentProvider::EndDragIfAny(const TpgRawMouse &raw)
{
    if (!m_dragging)
        return;
    bool handled = false;
    DoEndDrag(MouseInfoOf(raw), handled);
    // Cleared after the handler, so DoEndDrag still runs with the drag marked as active.
    m_dragging = false;
}

void TpgContentProvider::LButtonUp(const TpgRawMouse &raw)
{
    TpgMouseInfo mouse = MouseInfoOf(raw);
    bool handled = false;
    if (m_leftDown) {
        // Clears the other buttons too: with two held and no move, the first release is a click
        // and the second does nothing.
        ClearClickFlags();
        mouse.Left = true;
        DoClick(mouse, handled);
    } else if (m_doubleClickPending) {
        ClearClickFlags();
        DoDblClick(mouse, handled);
    } else {
        EndDragIfAny(raw);
    }
}

void TpgContentProvider::MButtonUp(const TpgRawMouse &raw)
{
    TpgMouseInfo mouse = MouseInfoOf(raw);
    bool handled = false;
    if (m_middleDown) {
        ClearClickFlags();
        mouse.Middle = true;
        DoMiddleClick(mouse, handled);
    } else {
        EndDragIfAny(raw);
    }
}

void TpgContentProvider::RButtonUp(const TpgRawMouse &raw)
{
    TpgMouseInfo mouse = MouseInfoOf(raw);
    bool handled = false;
    if (m_rightDown) {
        ClearClickFlags();
        mouse.Right = true;
        DoRightClick(mouse, handled);
    } else {
        EndDragIfAny(raw);
    }
}

void TpgContentProvider::KeyDown(int, Qt::KeyboardModifiers, bool &) { }

void TpgContentProvider::DoClick(const TpgMouseInfo &, bool &) { }
void TpgContentProvider::DoRightClick(const TpgMouseInfo &, bool &) { }
void TpgContentProvider::DoDblClick(const TpgMouseInfo &, bool &) { }
void TpgContentProvider::DoMiddleClick(const TpgMouseInfo &, bool &) { }
void TpgContentProvider::DoStartDrag(const TpgMouseInfo &, bool &) { }
void TpgContentProvider::DoDrag(const TpgMouseInfo &, bool &) { }
void TpgContentProvider::DoEndDrag(const TpgMouseInfo &, bool &) { }
void TpgContentProvider::DoMouseMove(const TpgMouseInfo &, bool &) { }

// Returns the factor to apply, not the resulting scale. If kMaxScale were 16, scale 8 with factor
// 4 would give 2. Unusable input gives 1, which changes nothing, and a negative scale is judged by
// its magnitude.
double TpgContentProvider::ClampZoomFactor(double scale, double factor)
{
    if (!std::isfinite(factor) || !(factor > 0.0) || !std::isfinite(scale) || scale == 0.0)
        return 1.0;
    const double magnitude = std::abs(scale);
    const double target = std::clamp(magnitude * factor, kMinScale, kMaxScale);
    return target / magnitude;
}

void TpgContentProvider::SetScale(double s)
{
    if (!std::isfinite(s) || !(s > 0.0))
        return;
    s = std::clamp(s, kMinScale, kMaxScale);
    const auto &m = m_transform.Matrix();
    // Copied out before Reset, because m refers to the transform's own matrix. Keeping them leaves
    // the document origin at the same device point.
    const double tx = m[4], ty = m[5];
    m_transform.Reset();
    m_transform.Translate(tx, ty);
    m_transform.Scale(s, s);
}

void TpgContentProvider::SetOrigin(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    // Read before Reset, which would lose it. The transform is rebuilt from offset and uniform
    // scale alone.
    const double s = Scale();
    m_transform.Reset();
    m_transform.Translate(x, y);
    m_transform.Scale(s, s);
    Invalidate();
}

void TpgContentProvider::SetContentSize(double width, double height)
{
    m_contentWidth = width;
    m_contentHeight = height;
    UpdateContentArea();
}

QPointF TpgContentProvider::DocToDevice(const QPointF &p) const
{
    const auto &m = m_transform.Matrix();
    // With scale 2 and origin (10, 20), the document point (5, 5) lands on (20, 30).
    return QPointF(m[0] * p.x() + m[2] * p.y() + m[4], m[1] * p.x() + m[3] * p.y() + m[5]);
}

QPointF TpgContentProvider::DeviceToDoc(const QPointF &p) const
{
    TpgAffineTransform inverse;
    inverse.Assign(m_transform);
    // A transform without an inverse returns the point unchanged.
    if (!inverse.Invert())
        return p;
    const auto &m = inverse.Matrix();
    return QPointF(m[0] * p.x() + m[2] * p.y() + m[4], m[1] * p.x() + m[3] * p.y() + m[5]);
}

void TpgContentProvider::Invalidate()
{
    if (m_link.OnInvalidateRect)
        m_link.OnInvalidateRect(QRect(QPoint(0, 0), ClientSize()));
}

void TpgContentProvider::InvalidateDocRect(const QRectF &rect)
{
    if (!m_link.OnInvalidateRect)
        return;
    const QPointF a = DocToDevice(rect.topLeft());
    const QPointF b = DocToDevice(rect.bottomRight());
    // A mirroring transform swaps the corners, so they are sorted first, then rounded outwards to
    // cover partly touched pixels.
    const double left = std::floor(std::min(a.x(), b.x()));
    const double top = std::floor(std::min(a.y(), b.y()));
    const double right = std::ceil(std::max(a.x(), b.x()));
    const double bottom = std::ceil(std::max(a.y(), b.y()));
    // Skips rectangles wholly beyond the limit and, since comparisons with NaN are false, those
    // with a NaN edge.
    if (!(left < kLimit && top < kLimit && right > -kLimit && bottom > -kLimit))
        return;
    const auto toInt = [](double v) { return int(std::clamp(v, -kLimit, kLimit)); };
    // This QRect constructor includes its second point, hence the - 1: edges 10.2 and 20.7 become
    // 10 and 21, pixels 10 to 20.
    m_link.OnInvalidateRect(
        QRect(QPoint(toInt(left), toInt(top)), QPoint(toInt(right) - 1, toInt(bottom) - 1)));
}

void TpgContentProvider::Changed()
{
    Invalidate();
}

void TpgContentProvider::ScrollBy(int dx, int dy)
{
    if (m_link.OnScrollBy)
        m_link.OnScrollBy(dx, dy);
}

void TpgContentProvider::Fit(int kind)
{
    // Only a view answers a fit; without one there is no state to come back to.
    if (!m_link.OnFit)
        return;
    // Saved before the hook runs, as the view may change the transform while fitting; PopZoom then
    // leads back.
    PushZoom();
    m_link.OnFit(kind);
}

void TpgContentProvider::UpdateContentArea()
{
    if (!m_link.OnContentArea)
        return;
    const QPointF p0 = DocToDevice(QPointF(0, 0));
    const QPointF p1 = DocToDevice(QPointF(m_contentWidth, m_contentHeight));
    const double left = std::floor(p0.x());
    const double top = std::floor(p0.y());
    // Measured from the rounded-down left edge, so the fraction cut off there is still covered:
    // 0.6 to 10.2 gives left 0 and width 11.
    const double width = std::ceil(p1.x() - left);
    const double height = std::ceil(p1.y() - top);
    // Clamping would let NaN through, and its conversion to int is undefined, so non-finite values
    // become 0.
    const auto toInt
        = [](double v) { return std::isfinite(v) ? int(std::clamp(v, -kLimit, kLimit)) : 0; };
    m_link.OnContentArea(QRect(toInt(left), toInt(top), toInt(width), toInt(height)));
}

void TpgContentProvider::PushZoom()
{
    // The newest state sits in front; beyond kZoomStackSize the oldest is dropped.
    m_zoomStack.push_front(m_transform.Matrix());
    while (int(m_zoomStack.size()) > kZoomStackSize)
        m_zoomStack.pop_back();
}

void TpgContentProvider::PopZoom()
{
    if (m_zoomStack.empty())
        return;
    // Sets the matrix alone; repainting and the content area are left to the caller.
    m_transform.Matrix() = m_zoomStack.front();
    m_zoomStack.pop_front();
}

} // namespace studio
