// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/controls/tpgvirtualscrollbox.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace studio {

// Shows a window onto a box that may be larger than the widget, with the box's place kept in
// m_boxLeft and m_boxTop, which turn negative as it is scrolled. SetVirtualWindow, ScrollBy, the
// scroll bars and resizing can all move it; ClampPosition limits positions to the box, and
// SetScrollBars writes the outcome back to the bars. ClientSize decides which bars are needed and
// what room they leave. Moves are reported through OnVirtualWindowChanged.
TpgVirtualScrollBox::TpgVirtualScrollBox(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The paint covers the whole client area: no erasing first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    resize(150, 250);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { ScrollBarMoved(Qt::Horizontal, value); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { ScrollBarMoved(Qt::Vertical, value); });
}

// One factor serves both bars and comes from the larger side, which keeps their ranges within
// kMostScrollUnits. SetScrollBars multiplies pixels by it and ScrollBarMoved divides by it, so
// both have to use the same value.
double TpgVirtualScrollBox::ScrollScale() const
{
    const int larger = std::max(m_boxWidth, m_boxHeight);
    return larger <= kMostScrollUnits ? 1.0 : double(float(kMostScrollUnits) / float(larger));
}

void TpgVirtualScrollBox::SetAutoScroll(bool on)
{
    if (on == m_autoScroll)
        return;
    m_autoScroll = on;
    if (on) {
        UpdateScrollBars();
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With scrolling off the box goes back to the origin, as the user has no bars left to
        // bring it into view.
        m_boxLeft = 0;
        m_boxTop = 0;
        viewport()->update();
    }
    VirtualWindowChanged();
}

void TpgVirtualScrollBox::SetBoxPlacement(TpgBoxPlacement placement)
{
    if (placement == m_placement)
        return;
    m_placement = placement;
    // The result can be ignored, because the change is reported below whether or not the box
    // moved.
    UpdateScrollBars();
    VirtualWindowChanged();
}

void TpgVirtualScrollBox::SetTracking(bool on)
{
    m_tracking = on;
    // Without tracking a bar reports its value when the handle is released, so the box moves once
    // per drag.
    horizontalScrollBar()->setTracking(on);
    verticalScrollBar()->setTracking(on);
}

int TpgVirtualScrollBox::ClampPosition(int position, int size, int clientSize) const
{
    int slack = 0;
    if (m_placement == bpCenter && size != 0)
        slack = std::max(clientSize - size, 0);
    // Positions are the negated box offset. A box of 500 in a client of 300 may go from 0 to 200.
    // A centred box of 100 in 300 has a slack of 200 and always gets -100, which places it at 100;
    // without centring it gets 0.
    return std::max(std::min(position, size - clientSize), -(slack / 2));
}

QSize TpgVirtualScrollBox::ClientSize(bool &horizontalBar, bool &verticalBar) const
{
    // Worked out from the whole area rather than read from the viewport, which takes the
    // scroll bars' room only once the layout has run: a box that fits once the bars are gone
    // must not keep them.
    const int frame = 2 * frameWidth();
    const QSize full(std::max(width() - frame, 0), std::max(height() - frame, 0));
    horizontalBar = verticalBar = false;
    if (!m_autoScroll)
        return full;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    horizontalBar = m_boxWidth > full.width();
    verticalBar = m_boxHeight > full.height();
    // One bar takes room from the other direction and can make the second one necessary. With 100
    // by 100 available, bars of 16 and a box of 110 by 90, the horizontal bar leaves a height of
    // 84, so the vertical bar is needed too.
    if (horizontalBar && !verticalBar)
        verticalBar = m_boxHeight > full.height() - bar;
    if (verticalBar && !horizontalBar)
        horizontalBar = m_boxWidth > full.width() - bar;
    return QSize(full.width() - (verticalBar ? bar : 0), full.height() - (horizontalBar ? bar : 0));
}

QSize TpgVirtualScrollBox::ClientSize() const
{
    bool horizontalBar = false, verticalBar = false;
    return ClientSize(horizontalBar, verticalBar);
}

// Brings the box back into its allowed range after a change of size or placement and returns
// whether it moved. It does not report the move itself; that is left to the caller.
bool TpgVirtualScrollBox::UpdateScrollBars()
{
    const QSize client = ClientSize();
    const int x = ClampPosition(-m_boxLeft, m_boxWidth, client.width());
    const int y = ClampPosition(-m_boxTop, m_boxHeight, client.height());
    const bool moved = x != -m_boxLeft || y != -m_boxTop;
    if (moved) {
        m_boxLeft = -x;
        m_boxTop = -y;
        viewport()->update();
    }
    if (m_autoScroll)
        SetScrollBars();
    return moved;
}

void TpgVirtualScrollBox::SetScrollBars()
{
    const double scale = ScrollScale();
    bool horizontalBar = false, verticalBar = false;
    const QSize client = ClientSize(horizontalBar, verticalBar);
    // While this is set, ScrollBarMoved ignores the value changes that the setters below trigger;
    // otherwise they would be taken for scrolling by the user.
    m_settingBars = true;
    auto set = [&](QScrollBar *bar, int size, int clientSize, int position) {
        const int range = int(std::lround(size * scale));
        const int page = int(std::lround(clientSize * scale));
        // The range ends one page short of the box: 500 in a client of 300 gives 0 to 200 at scale
        // 1.
        bar->setRange(0, std::max(range - page, 0));
        bar->setPageStep(std::max(page, 1));
        bar->setSingleStep(std::max(int(std::lround(kLineStep * scale)), 1));
        // A centred box has a negative position, which a bar starting at 0 cannot show.
        bar->setValue(int(std::lround(std::max(position, 0) * scale)));
    };
    setHorizontalScrollBarPolicy(horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(verticalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    set(horizontalScrollBar(), m_boxWidth, client.width(), -m_boxLeft);
    set(verticalScrollBar(), m_boxHeight, client.height(), -m_boxTop);
    m_settingBars = false;
}

void TpgVirtualScrollBox::SetVirtualWindow(int left, int top, int width, int height)
{
    if (left == m_boxLeft && top == m_boxTop && width == m_boxWidth && height == m_boxHeight)
        return;
    m_boxLeft = left;
    m_boxTop = top;
    m_boxWidth = std::max(width, 0);
    m_boxHeight = std::max(height, 0);
    UpdateScrollBars();
    viewport()->update();
    VirtualWindowChanged();
}

// Takes the wanted move and hands back the one made. At position 150, with a box of 500 in a
// client of 300, a dx of 100 is cut at 200 and comes back as 50.
void TpgVirtualScrollBox::ScrollBy(int &dx, int &dy)
{
    const QSize client = ClientSize();
    const int x = ClampPosition(-m_boxLeft + dx, m_boxWidth, client.width());
    const int y = ClampPosition(-m_boxTop + dy, m_boxHeight, client.height());
    dx = x + m_boxLeft;
    dy = y + m_boxTop;
    if (dx == 0 && dy == 0)
        return;
    m_boxLeft = -x;
    m_boxTop = -y;
    // The handler runs with the new box position already stored, before the pixels are shifted.
    VirtualWindowChanged();
    viewport()->scroll(-dx, -dy);
    if (m_autoScroll)
        SetScrollBars();
}

void TpgVirtualScrollBox::ScrollBarMoved(Qt::Orientation orientation, int value)
{
    if (m_settingBars || !m_autoScroll)
        return;
    const bool horizontal = orientation == Qt::Horizontal;
    const int size = horizontal ? m_boxWidth : m_boxHeight;
    const QSize clientSize = ClientSize();
    const int client = horizontal ? clientSize.width() : clientSize.height();
    const int current = horizontal ? -m_boxLeft : -m_boxTop;
    // Bar units are coarser than pixels in a scaled box, so the converted value can overshoot the
    // end and is cut to the last valid position.
    const double wanted = std::clamp(value / ScrollScale(), 0.0, double(std::max(size - client, 0)));
    // A difference below one pixel is taken as rounding between bar units and pixels, not as a
    // move.
    if (std::abs(wanted - current) < 1.0)
        return;
    const int position = int(std::lround(wanted));
    if (horizontal)
        m_boxLeft = -position;
    else
        m_boxTop = -position;
    VirtualWindowChanged();
    if (horizontal)
        viewport()->scroll(current - position, 0);
    else
        viewport()->scroll(0, current - position);
    SetScrollBars();
}

void TpgVirtualScrollBox::VirtualWindowChanged()
{
    if (OnVirtualWindowChanged)
        OnVirtualWindowChanged();
}

void TpgVirtualScrollBox::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Reports only a box that had to move; a resize that leaves it in place is not announced.
    if (UpdateScrollBars())
        VirtualWindowChanged();
}

void TpgVirtualScrollBox::scrollContentsBy(int, int)
{
    // The scroll bars' moves are taken in ScrollBarMoved, which knows the scroll scale.
}

void TpgVirtualScrollBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // Fills just the surroundings of the box; its content is not drawn here.
    PaintOutsideBox(painter, event->rect());
}

void TpgVirtualScrollBox::PaintOutsideBox(QPainter &painter, const QRect &clip)
{
    const QColor color = palette().color(QPalette::Mid);
    const QRect client = viewport()->rect();
    const QRect box = GetBoxRect();
    // Strips above and below take the full width, and those at the sides only the box's height, so
    // they do not overlap. QRect's right and bottom are inclusive, hence the steps of one: a box
    // covering rows 50 to 149 puts the upper strip's end at 49 and the lower one's start at 150.
    const QRect parts[] = {
        QRect(QPoint(client.left(), client.top()), QPoint(client.right(), box.top() - 1)),
        QRect(QPoint(client.left(), box.top()), QPoint(box.left() - 1, box.bottom())),
        QRect(QPoint(box.right() + 1, box.top()), QPoint(client.right(), box.bottom())),
        QRect(QPoint(client.left(), box.bottom() + 1), QPoint(client.right(), client.bottom())),
    };
    for (const QRect &part : parts) {
        const QRect visible = part.intersected(clip);
        if (visible.isValid())
            painter.fillRect(visible, color);
    }
}

} // namespace studio
