// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/requestinputguard.h"

#include "client/net/heldinput.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

namespace {

const char kClosesDuringRequest[] = "closesDuringRequest";

// Input that cannot wait for the request to end: a drop's data goes with its drag.
bool isDroppedInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

void SetClosesDuringRequest(QAbstractButton *button)
{
    button->setProperty(kClosesDuringRequest, true);
}

RequestInputGuard::RequestInputGuard(std::function<void()> cancel,
                                     std::function<QWidget *()> allowed)
    : m_cancel(std::move(cancel))
    , m_allowed(std::move(allowed))
{
    if (QCoreApplication *app = QCoreApplication::instance()) {
        HeldInput::instance().Pause();
        app->installEventFilter(this);
    }
}

RequestInputGuard::~RequestInputGuard()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    app->removeEventFilter(this);
    // After the request has returned to its caller: the close, click or quit the user asked for.
    for (const QPointer<QWidget> &window : std::as_const(m_closeLater)) {
        if (window)
            QMetaObject::invokeMethod(window.data(), &QWidget::close, Qt::QueuedConnection);
    }
    for (const QPointer<QAbstractButton> &button : std::as_const(m_clickLater)) {
        if (button)
            QMetaObject::invokeMethod(button.data(), &QAbstractButton::click, Qt::QueuedConnection);
    }
    if (m_quitLater)
        QCoreApplication::postEvent(app, new QEvent(QEvent::Quit));
    // What the user typed and clicked meanwhile follows.
    HeldInput::instance().Resume();
}

bool RequestInputGuard::allowedTarget(QObject *object) const
{
    QWidget *const allowed = m_allowed();
    if (!allowed)
        return false;
    for (QObject *o = object; o; o = o->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(o))
            return widget->window() == allowed;
    }
    return false;
}

bool RequestInputGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Quit && watched == QCoreApplication::instance()) {
        m_quitLater = true;
        m_cancel();
        return true;
    }
    if (type == QEvent::Close) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !widget->isWindow() || allowedTarget(widget))
            return false;
        // An accepted close event closes the window even when filtered out.
        event->ignore();
        if (!m_closeLater.contains(widget))
            m_closeLater.append(widget);
        m_cancel();
        return true;
    }
    const bool held = HeldInput::Holds(event);
    if (!held && !isDroppedInput(type))
        return false;
    // Window-level events reach the widget next, where they are judged.
    if (!qobject_cast<QWidget *>(watched) && watched->isWindowType())
        return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (type == QEvent::MouseButtonPress && button
        && button->property(kClosesDuringRequest).toBool()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (!m_clickLater.contains(button))
            m_clickLater.append(button);
        m_cancel();
        return true;
    }
    if (allowedTarget(watched))
        return false;
    if (held)
        HeldInput::instance().Hold(watched, event);
    return true;
}
