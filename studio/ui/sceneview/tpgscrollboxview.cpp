// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/sceneview/tpgscrollboxview.h"

#include "studio/view/viewer/tpgcontentprovider.h"
#include "studio/view/viewer/tpgcursors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <cmath>
#include <exception>

namespace studio {

// Joins a content provider to a scrolling box, in both directions. Paint, mouse and key events go
// to the provider, and the provider acts on the view through the callbacks that SetProvider hands
// it. The box rectangle and the provider's scale and origin describe the same placement, so code
// that changes one must bring the others along: FitContent sets them together, and
// VirtualWindowChanged moves the origin after the box. The view works without a provider, so the
// event handlers test the pointer before they use it.
TpgScrollBoxView::TpgScrollBoxView(QWidget *parent)
    : TpgVirtualScrollBox(parent)
{
    // Strong focus takes both Tab and clicks, so the keys can reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and OnMouseMove would miss
    // plain hovering.
    viewport()->setMouseTracking(true);
}

TpgScrollBoxView::~TpgScrollBoxView()
{
    // The callbacks in the link capture this, and the provider is not owned, so it must lose them
    // before the view is gone.
    SetProvider(nullptr);
}

void TpgScrollBoxView::SetProvider(TpgContentProvider *provider)
{
    if (provider == m_provider)
        return;
    // An empty link takes the place of the old callbacks, so the previous provider no longer calls
    // into this view.
    if (m_provider)
        m_provider->SetView({});
    // Stored before SetView below, so a callback made from inside SetView already finds the new
    // provider.
    m_provider = provider;
    if (!m_provider)
        return;
    TpgViewLink link;
    link.OnScrollBy = [this](int dx, int dy) { ScrollBy(dx, dy); };
    link.OnContentArea = [this](const QRect &area) {
        SetVirtualWindow(area.left(), area.top(), area.width(), area.height());
    };
    link.OnFit = [this](int kind) { FitContent(kind); };
    link.OnInvalidateRect = [this](const QRect &rect) { InvalidateBoxRect(rect); };
    link.OnClientSize = [this] { return ClientSize(); };
    link.OnSetCursor = [this](int cursor) { viewport()->setCursor(CursorFromNumber(cursor)); };
    m_provider->SetView(link);
}

// Works out a scale from the size of the whole widget, rounds the box up to whole pixels, then
// places box, provider scale and origin in that order. An unknown mode keeps the box size and uses
// scale 1.
void TpgScrollBoxView::FitContent(int mode)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes;
    // both sizes are divisors below.
    if (!m_provider || !(m_provider->ContentWidth() > 0) || !(m_provider->ContentHeight() > 0))
        return;
    const double cw = m_provider->ContentWidth(), ch = m_provider->ContentHeight();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The whole control less its border; 18 more across when the other axis needs a bar.
    const int width = this->width(), height = this->height();
    double scale = 1.0;
    int w = BoxWidth(), h = BoxHeight();
    switch (mode) {
    // Example: a 502 x 302 control with content 1000 x 800 first gets scale 0.5 and height 400.
    // That exceeds 300, so the scale becomes 484 / 1000 = 0.484 and the height 387.2, rounded up
    // to 388.
    case 0:
        scale = (width - 2) / cw;
        h = int(std::ceil(ch * scale));
        if (h > height - 2) {
            scale = (width - 18) / cw;
            h = int(std::ceil(ch * scale));
        }
        w = int(std::ceil(cw * scale));
        break;
    case 1:
        scale = (height - 2) / ch;
        w = int(std::ceil(cw * scale));
        if (w > width - 2) {
            scale = (height - 18) / ch;
            w = int(std::ceil(cw * scale));
        }
        h = int(std::ceil(ch * scale));
        break;
    // The smaller ratio lets both axes fit, so no room is set aside for a bar.
    case 2:
        scale = std::min((width - 2) / cw, (height - 2) / ch);
        w = int(std::ceil(cw * scale));
        h = int(std::ceil(ch * scale));
        break;
    default:
        break;
    }
    // A control 2 pixels wide gives scale 0 in mode 0; box and provider then keep their placement.
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    SetVirtualWindow(BoxLeft(), BoxTop(), w, h);
    m_provider->SetScale(scale);
    // A fitted content starts on a whole pixel, wherever the old origin's fraction was.
    m_provider->SetOrigin(BoxLeft(), BoxTop());
    // Taken from the rounded box, so they can differ slightly from the fit scale: 388 pixels over
    // 800 units is 0.485, not 0.484.
    m_horizontalScale = BoxWidth() / cw;
    m_verticalScale = BoxHeight() / ch;
}

void TpgScrollBoxView::InvalidateBoxRect(const QRect &rect)
{
    viewport()->update(rect);
}

void TpgScrollBoxView::VirtualWindowChanged()
{
    if (m_provider && m_provider->ContentWidth() > 0 && m_provider->ContentHeight() > 0) {
        m_horizontalScale = BoxWidth() / m_provider->ContentWidth();
        m_verticalScale = BoxHeight() / m_provider->ContentHeight();
    }
    TpgVirtualScrollBox::VirtualWindowChanged();
    if (!m_provider)
        return;
    // The provider placed the box at the floor of its origin; keep the fraction, so the box
    // follows the scroll position without the origin drifting by a pixel at every zoom.
    const QPointF origin = m_provider->DocToDevice(QPointF(0, 0));
    // The fraction is measured from the floor, so it is never negative: an origin of -3.25 gives
    // 0.75. With the box now at -25 the new origin is -24.25. A value that is not finite counts as
    // a fraction of 0.
    const double fx = std::isfinite(origin.x()) ? origin.x() - std::floor(origin.x()) : 0.0;
    const double fy = std::isfinite(origin.y()) ? origin.y() - std::floor(origin.y()) : 0.0;
    m_provider->SetOrigin(BoxLeft() + fx, BoxTop() + fy);
}

bool TpgScrollBoxView::event(QEvent *event)
{
    // Tab and Backtab reach the provider like the other special keys.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Called directly because QWidget::event would use Tab to move the focus first. The
            // key ends here even when the provider leaves it unhandled.
            keyPressEvent(key);
            return true;
        }
    }
    return TpgVirtualScrollBox::event(event);
}

void TpgScrollBoxView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    PaintOutsideBox(painter, event->rect());
    const QRect inside = event->rect().intersected(GetBoxRect());
    if (m_provider && !inside.isEmpty())
        m_provider->Paint(painter, inside);
}

// Only exceptions derived from std::exception are caught; others pass through. Without OnError the
// same exception object is thrown on, its type intact.
void TpgScrollBoxView::Guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        if (!OnError)
            throw;
        OnError(QString::fromUtf8(error.what()));
    }
}

void TpgScrollBoxView::ForwardButton(QMouseEvent *event, ButtonHandler left,
                                     ButtonHandler middle, ButtonHandler right)
{
    if (!m_provider)
        return;
    ButtonHandler handler = nullptr;
    switch (event->button()) {
    case Qt::LeftButton: handler = left; break;
    case Qt::MiddleButton: handler = middle; break;
    case Qt::RightButton: handler = right; break;
    // Other buttons stop here, so handler is never left null for the call below.
    default: return;
    }
    const TpgRawMouse mouse = RawMouseOf(*event);
    Guarded([&] { (m_provider->*handler)(mouse); });
}

void TpgScrollBoxView::mousePressEvent(QMouseEvent *event)
{
    TpgVirtualScrollBox::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    ForwardButton(event, &TpgContentProvider::LButtonDown, &TpgContentProvider::MButtonDown,
                  &TpgContentProvider::RButtonDown);
}

void TpgScrollBoxView::mouseReleaseEvent(QMouseEvent *event)
{
    TpgVirtualScrollBox::mouseReleaseEvent(event);
    ForwardButton(event, &TpgContentProvider::LButtonUp, &TpgContentProvider::MButtonUp,
                  &TpgContentProvider::RButtonUp);
}

void TpgScrollBoxView::mouseDoubleClickEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    // Only the left button knows double clicks; the others press again.
    ForwardButton(event, &TpgContentProvider::LButtonDblClk, &TpgContentProvider::MButtonDown,
                  &TpgContentProvider::RButtonDown);
}

void TpgScrollBoxView::mouseMoveEvent(QMouseEvent *event)
{
    TpgVirtualScrollBox::mouseMoveEvent(event);
    if (m_provider) {
        const TpgRawMouse mouse = RawMouseOf(*event);
        Guarded([&] { m_provider->MouseMove(mouse); });
    }
    // Runs without a provider too, and also after a provider failure that OnError took.
    if (OnMouseMove)
        OnMouseMove(event->position().toPoint());
}

void TpgScrollBoxView::keyPressEvent(QKeyEvent *event)
{
    bool handled = false;
    if (m_provider)
        Guarded([&] { m_provider->KeyDown(event->key(), event->modifiers(), handled); });
    // The base class gets the key when there is no provider, or when handled is still false after
    // the call.
    if (handled)
        event->accept();
    else
        TpgVirtualScrollBox::keyPressEvent(event);
}

} // namespace studio
