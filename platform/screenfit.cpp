// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace {

// A title bar and border as the usual desktops draw them, for a window shown before any other.
constexpr QMargins kUsualFrame(8, 32, 8, 8);

// Null margins mean that the frame is not known, as for a hidden window. With the outer left edge
// at 100 and the contents at 108, the left margin is 8.
QMargins knownFrame(const QWidget *window)
{
    if (!window->isVisible())
        return {};
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return { inner.left() - outer.left(), inner.top() - outer.top(),
             outer.right() - inner.right(), outer.bottom() - inner.bottom() };
}

// Fits its window again whenever the window's size changes while it shows.
class OnScreenKeeper : public QObject
{
public:
    using QObject::QObject;

    // The cast holds because KeepWindowOnScreen installs the filter on widgets only. The result is
    // false throughout, so the window still handles its own events.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        // A maximised or full-screen window gets its size from the window system and is left
        // alone.
        if (event->type() == QEvent::Resize && window->isVisible()
            && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            if (const QRect area = AvailableArea(window); !area.isEmpty()) {
                const QRect fitted
                    = FitToArea(window->geometry(), WindowFrameMargins(window), area);
                // Unchanged when the window cannot be smaller: no resize comes again then.
                if (fitted != window->geometry())
                    window->setGeometry(fitted);
            }
        }
        return false;
    }
};

} // namespace

QMargins WindowFrameMargins(const QWidget *window)
{
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    if (const QMargins own = knownFrame(window); !own.isNull())
        return own;
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || other->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        if (const QMargins theirs = knownFrame(other); !theirs.isNull())
            return theirs;
    }
    return kUsualFrame;
}

QRect AvailableArea(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect FitToArea(QRect contents, const QMargins &frame, const QRect &area, int inset)
{
    QRect outer = contents.marginsAdded(frame);
    // The size is cut before any move, so the frame can fit. With an area from 0 to 1919 and inset
    // 10, a frame from 192 to 2007 moves to 94 to 1909.
    outer.setSize(outer.size().boundedTo(area.size()));
    if (outer.right() > area.right())
        outer.moveRight(area.right() - inset);
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom() - inset);
    // Left and top come last and so win over the inset: a frame as wide as the area ends flush,
    // with its title bar in view.
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    // Back to the contents' rectangle, which is what setGeometry expects.
    return outer.marginsRemoved(frame);
}

void FitWindowToScreen(QWidget *window, int inset)
{
    const QRect area = AvailableArea(window);
    if (area.isEmpty())
        return;
    const QMargins frame = WindowFrameMargins(window);
    // The layout's minimum comes in first, so that showing cannot grow the window again.
    if (QLayout *layout = window->layout())
        layout->activate();
    // The largest contents that fit with the frame around them.
    const QSize room = area.marginsRemoved(frame).size();
    // True when the minimum exceeds the room in either direction. It has to shrink first, as Qt
    // would not make the window smaller than its minimum.
    if (const QSize minimum = window->minimumSize(); room.expandedTo(minimum) != room)
        window->setMinimumSize(minimum.boundedTo(room));
    QRect contents = window->geometry();
    // Qt sets this attribute once a window has been given a position, so a place chosen earlier is
    // kept and only fitted.
    if (!window->testAttribute(Qt::WA_Moved)) {
        const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        contents.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center()
                                                        : area.center());
    }
    window->setGeometry(FitToArea(contents, frame, area, inset));
}

void KeepWindowOnScreen(QWidget *window)
{
    // The window is the keeper's parent and deletes it. Each call adds another keeper, so one call
    // per window is enough.
    window->installEventFilter(new OnScreenKeeper(window));
}
