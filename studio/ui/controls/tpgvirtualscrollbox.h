// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QAbstractScrollArea>

#include <functional>

namespace studio {

enum TpgBoxPlacement { bpCenter = 0, bpLeftTop = 1 };

// A scroll area over a virtual box of any size: the box's position in client coordinates
// (BoxLeft, BoxTop: minus the scroll position) and its size. Scroll bars count in units of
// ScrollScale, so boxes wider than the bars' range still scroll; a box smaller than the
// client area is centred or put at the top-left.
class TpgVirtualScrollBox : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int kLineStep = 9;
    static constexpr int kMostScrollUnits = 30000;

    explicit TpgVirtualScrollBox(QWidget *parent = nullptr);

    int BoxLeft() const { return m_boxLeft; }
    int BoxTop() const { return m_boxTop; }
    int BoxWidth() const { return m_boxWidth; }
    int BoxHeight() const { return m_boxHeight; }
    QRect GetBoxRect() const { return QRect(m_boxLeft, m_boxTop, m_boxWidth, m_boxHeight); }
    // Virtual pixels to scroll-bar units: 1 up to 30000 pixels, less beyond.
    double ScrollScale() const;

    bool AutoScroll() const { return m_autoScroll; }
    void SetAutoScroll(bool on);
    TpgBoxPlacement BoxPlacement() const { return m_placement; }
    void SetBoxPlacement(TpgBoxPlacement placement);
    bool Tracking() const { return m_tracking; }
    void SetTracking(bool on);

    void SetVirtualWindow(int left, int top, int width, int height);
    // Scrolls by up to dx, dy pixels; they return what was actually scrolled.
    void ScrollBy(int &dx, int &dy);
    // Clamps the position to the box and the client area; true when the box moved.
    bool UpdateScrollBars();
    // The client area as it is with the scroll bars the box needs (the viewport's size once
    // the layout has caught up).
    QSize ClientSize() const;
    // Where a box of this size sits in a client area of that size (the position is the
    // scroll offset, minus the box's left or top).
    int ClampPosition(int position, int size, int clientSize) const;

    // Raised after the box moved or changed size.
    std::function<void()> OnVirtualWindowChanged;

protected:
    virtual void VirtualWindowChanged();
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    // Fills the client area outside the box.
    void PaintOutsideBox(QPainter &painter, const QRect &clip);

private:
    void SetScrollBars();
    QSize ClientSize(bool &horizontalBar, bool &verticalBar) const;
    void ScrollBarMoved(Qt::Orientation orientation, int value);

    int m_boxLeft = 0;
    int m_boxTop = 0;
    int m_boxWidth = 0;
    int m_boxHeight = 0;
    bool m_autoScroll = true;
    TpgBoxPlacement m_placement = bpCenter;
    bool m_tracking = true;
    bool m_settingBars = false;
};

} // namespace studio
