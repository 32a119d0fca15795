// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/heldinput.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>
#include <QWidget>

namespace {

QPointer<HeldInput> s_instance;

bool isKeyInput(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod;
}

bool isMouseInput(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
        || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// A copy that owns its own event points: a mouse event's points are shared with the original,
// which Qt moves on as it passes the event to the parents.
std::unique_ptr<QEvent> copyOf(const QEvent *event)
{
    const QEvent::Type type = event->type();
    if (isMouseInput(type)) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        auto copy = std::make_unique<QMouseEvent>(
            type, mouse->position(), mouse->scenePosition(), mouse->globalPosition(),
            mouse->button(), mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
        copy->setTimestamp(mouse->timestamp());
        return copy;
    }
    if (type == QEvent::Wheel) {
        const auto *wheel = static_cast<const QWheelEvent *>(event);
        auto copy = std::make_unique<QWheelEvent>(
            wheel->position(), wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
            wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
            wheel->source(), wheel->pointingDevice());
        copy->setTimestamp(wheel->timestamp());
        return copy;
    }
    if (type == QEvent::ContextMenu) {
        const auto *menu = static_cast<const QContextMenuEvent *>(event);
        return std::make_unique<QContextMenuEvent>(menu->reason(), menu->pos(), menu->globalPos(),
                                                   menu->modifiers());
    }
    return std::unique_ptr<QEvent>(event->clone());
}

// The modal window that keeps input from window, if any.
QWidget *blockingModal(QWidget *window)
{
    QWidget *const modal = QApplication::activeModalWidget();
    if (!modal)
        return nullptr;
    for (QWidget *w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w == modal)
            return nullptr;
    }
    return modal;
}

// Where a key goes now, as the window system would send it: to a grab or an open popup, else
// to the focus of the window it was typed into, or of the modal window that blocks that one.
QWidget *keyReceiver(QWidget *typedInto)
{
    QWidget *window = typedInto->window();
    if (!window->isVisible())
        return nullptr;
    if (QWidget *modal = blockingModal(window))
        window = modal;
    if (QWidget *grab = QWidget::keyboardGrabber())
        return grab;
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return window->focusWidget() ? window->focusWidget() : window;
}

// As a click does: the first widget under the pointer that takes focus by clicks gets it.
void focusOnClick(QWidget *clicked)
{
    for (QWidget *w = clicked; w; w = w->parentWidget()) {
        QWidget *proxy = w;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)
            && (proxy->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (w->isWindow())
            return;
    }
}

} // namespace

HeldInput::HeldInput()
    : QObject(QCoreApplication::instance())
{
}

HeldInput &HeldInput::instance()
{
    if (!s_instance)
        s_instance = new HeldInput();
    return *s_instance;
}

bool HeldInput::Holds(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    case QEvent::MouseMove:
        // A drag goes with its press; plain moves (hovering) pass.
        return static_cast<const QMouseEvent *>(event)->buttons() != Qt::NoButton;
    default:
        return false;
    }
}

void HeldInput::Hold(QObject *receiver, const QEvent *event)
{
    m_events.push_back({ receiver, copyOf(event) });
    watch(true);
    if (m_pauses == 0)
        scheduleDelivery();
}

void HeldInput::Pause()
{
    ++m_pauses;
}

void HeldInput::Resume()
{
    if (m_pauses > 0)
        --m_pauses;
    if (m_pauses == 0 && !m_events.empty())
        scheduleDelivery();
}

bool HeldInput::eventFilter(QObject *watched, QEvent *event)
{
    // While a wait runs, its guard judges the input.
    if (m_pauses > 0 || IsDelivering(event) || !Holds(event))
        return false;
    // Events for a window reach its widget next, and are held there.
    if (!qobject_cast<QWidget *>(watched) && watched->isWindowType())
        return false;
    // Input for windows that are gone holds nothing up.
    std::erase_if(m_events, [](const Held &held) { return held.receiver.isNull(); });
    if (m_events.empty()) {
        watch(false);
        return false;
    }
    Hold(watched, event);
    return true;
}

void HeldInput::scheduleDelivery()
{
    if (m_deliveryDue)
        return;
    m_deliveryDue = true;
    QMetaObject::invokeMethod(this, &HeldInput::deliverNext, Qt::QueuedConnection);
}

void HeldInput::deliverNext()
{
    m_deliveryDue = false;
    if (m_pauses > 0)
        return;
    // One event per turn: what the previous one started (a posted event, a request) comes
    // first, as it would have had the event come from the window system.
    while (!m_events.empty()) {
        Held held = std::move(m_events.front());
        m_events.pop_front();
        if (deliver(held))
            break;
    }
    if (m_events.empty())
        watch(false);
    else if (m_pauses == 0)
        scheduleDelivery();
}

bool HeldInput::deliver(Held &held)
{
    QObject *receiver = held.receiver.data();
    if (!receiver)
        return false;
    QEvent *const event = held.event.get();
    const QEvent::Type type = event->type();
    auto *widget = qobject_cast<QWidget *>(receiver);
    if (widget && isKeyInput(type)) {
        receiver = widget = keyReceiver(widget);
        if (!receiver)
            return false;
    } else if (widget) {
        // Pointer input for a window that has gone or is blocked now is dropped, as the
        // window system drops it.
        if (!widget->isVisible() || blockingModal(widget->window()))
            return false;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            focusOnClick(widget);
    }
    const QScopedValueRollback<const QEvent *> delivering(m_delivering, event);
    event->accept();
    QCoreApplication::sendEvent(receiver, event);
    return true;
}

void HeldInput::watch(bool on)
{
    if (on == m_watching)
        return;
    m_watching = on;
    if (on)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}
