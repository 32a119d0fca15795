// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/requestinputguard.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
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

RequestInputGuard::RequestInputGuard(std::function<void()> cancel, QWidget *allowed)
    : m_cancel(std::move(cancel))
    , m_allowed(allowed)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

RequestInputGuard::~RequestInputGuard()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    app->removeEventFilter(this);
    // After the request has returned to its caller: the close or quit the user asked for.
    for (const QPointer<QWidget> &window : std::as_const(m_closeLater)) {
        if (window)
            QMetaObject::invokeMethod(window.data(), &QWidget::close, Qt::QueuedConnection);
    }
    if (m_quitLater)
        QCoreApplication::postEvent(app, new QEvent(QEvent::Quit));
}

bool RequestInputGuard::allowedTarget(QObject *object) const
{
    if (!m_allowed)
        return false;
    for (QObject *o = object; o; o = o->parent()) {
        if (auto *widget = qobject_cast<QWidget *>(o))
            return widget->window() == m_allowed;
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
    if (!isUserInput(type))
        return false;
    // Window-level events reach the widget next, where they are judged.
    if (!qobject_cast<QWidget *>(watched) && watched->isWindowType())
        return false;
    return !allowedTarget(watched);
}
