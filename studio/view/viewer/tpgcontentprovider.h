// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgaffinetransform.h"
#include "studio/model/props/tpglengthunit.h"
#include "studio/view/viewer/tpgmouseinfo.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <deque>
#include <functional>

class QPainter;

namespace studio {

// What the view gives the provider when it shows it: the four hooks through which the
// provider drives the view, the view's client size and a way to set the view's cursor.
struct TpgViewLink
{
    // Scroll the content by device pixels.
    std::function<void(int dx, int dy)> OnScrollBy;
    // The device rectangle the whole content occupies.
    std::function<void(const QRect &area)> OnContentArea;
    // 0 fit the width, 1 the height, 2 the whole content; the view answers with SetScale.
    std::function<void(int kind)> OnFit;
    // Repaint this device rectangle.
    std::function<void(const QRect &rect)> OnInvalidateRect;
    std::function<QSize()> OnClientSize;
    // A screen cursor number (tpgcursors.h).
    std::function<void(int cursor)> OnSetCursor;
};

// The content of a scroll view: the view transform from document units to device pixels,
// the content's size, the zoom stack, and the decoding of the view's raw mouse into clicks,
// drags and hovers (no movement threshold: any move with a button held starts a drag, and the
// release after a double click is the double click).
//
// The view forwards its events (LButtonDown ... RButtonUp, KeyDown, Paint) and after fitting
// or scrolling tells the provider its scale and origin (SetScale, SetOrigin); the provider
// drives the view through the hooks of its link, each only when set.
//
// The view's scale stays between kMinScale and kMaxScale: beyond them a picture would either
// vanish into a pixel or one pixel would need more memory than a screen has.
class TpgContentProvider
{
public:
    static constexpr double kMinScale = 1.0 / 512.0;
    static constexpr double kMaxScale = 512.0;
    static constexpr int kZoomStackSize = 20;

    TpgContentProvider();
    virtual ~TpgContentProvider();
    TpgContentProvider(const TpgContentProvider &) = delete;
    TpgContentProvider &operator=(const TpgContentProvider &) = delete;

    // Binds the view's hooks (an empty link detaches); with a view, UpdateContentArea.
    void SetView(const TpgViewLink &link);
    bool HasView() const { return bool(m_link.OnClientSize); }
    QSize ClientSize() const;

    // Raw mouse from the view.
    virtual void LButtonDown(const TpgRawMouse &mouse);
    virtual void LButtonUp(const TpgRawMouse &mouse);
    virtual void MouseMove(const TpgRawMouse &mouse);
    virtual void LButtonDblClk(const TpgRawMouse &mouse);
    virtual void MButtonDown(const TpgRawMouse &mouse);
    virtual void MButtonUp(const TpgRawMouse &mouse);
    virtual void RButtonDown(const TpgRawMouse &mouse);
    virtual void RButtonUp(const TpgRawMouse &mouse);
    virtual void KeyDown(int key, Qt::KeyboardModifiers modifiers, bool &handled);
    // Paints the clip rectangle of the view's paint event onto the view's painter.
    virtual void Paint(QPainter &target, const QRect &rect) = 0;

    // After the view fitted the content: the scale becomes s (kept within the bounds; a scale
    // that is not a positive number is ignored), the translation stays.
    void SetScale(double s);
    // After the view scrolled or resized: the translation becomes (x, y), the scale stays.
    void SetOrigin(double x, double y);

    const TpgAffineTransform &Transform() const { return m_transform; }
    // The first matrix entry: the view's scale.
    double Scale() const { return m_transform.Matrix()[0]; }
    double ContentWidth() const { return m_contentWidth; }
    double ContentHeight() const { return m_contentHeight; }
    void SetContentSize(double width, double height);
    const TpgResolution &Resolution() const { return m_resolution; }
    void SetResolution(const TpgResolution &resolution) { m_resolution = resolution; }

    QPointF DocToDevice(const QPointF &point) const;
    QPointF DeviceToDoc(const QPointF &point) const;

    void Invalidate();
    // The device pixels that cover the document rectangle.
    void InvalidateDocRect(const QRectF &rect);
    void Changed();
    void ScrollBy(int dx, int dy);
    void Fit(int kind);
    void UpdateContentArea();

    void PushZoom();
    void PopZoom();
    int ZoomDepth() const { return int(m_zoomStack.size()); }

protected:
    // The decoded mouse; nothing here.
    virtual void DoClick(const TpgMouseInfo &mouse, bool &handled);
    virtual void DoRightClick(const TpgMouseInfo &mouse, bool &handled);
    virtual void DoDblClick(const TpgMouseInfo &mouse, bool &handled);
    virtual void DoMiddleClick(const TpgMouseInfo &mouse, bool &handled);
    virtual void DoStartDrag(const TpgMouseInfo &mouse, bool &handled);
    virtual void DoDrag(const TpgMouseInfo &mouse, bool &handled);
    virtual void DoEndDrag(const TpgMouseInfo &mouse, bool &handled);
    virtual void DoMouseMove(const TpgMouseInfo &mouse, bool &handled);

    TpgAffineTransform &MutableTransform() { return m_transform; }
    const TpgViewLink &Link() const { return m_link; }
    // The transform's scale kept within the bounds: the factor that a zoom may still apply.
    static double ClampZoomFactor(double scale, double factor);

private:
    void ClearClickFlags();
    void EndDragIfAny(const TpgRawMouse &mouse);

    TpgViewLink m_link;
    double m_contentWidth = 30.0;
    double m_contentHeight = 40.0;
    TpgAffineTransform m_transform;
    TpgResolution m_resolution;
    // Earlier transforms' matrices, newest first.
    std::deque<TpgAffineTransform::Matrix6> m_zoomStack;
    bool m_leftDown = false;
    bool m_middleDown = false;
    bool m_rightDown = false;
    bool m_doubleClickPending = false;
    bool m_dragging = false;
};

} // namespace studio
