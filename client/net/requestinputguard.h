// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Held while the connection waits for the server inside a request. The windows keep painting
// and timers keep running, but the user cannot start anything that would change state behind
// the waiting caller's back: mouse and keyboard input is dropped, except to the window that
// offers Cancel (the connect window). Closing any other window, or quitting, cancels the
// request instead; the close or quit is carried out once the request has returned.
class RequestInputGuard : public QObject
{
public:
    // cancel ends the wait; allowed is the window that keeps its input (may be null).
    RequestInputGuard(std::function<void()> cancel, QWidget *allowed);
    ~RequestInputGuard() override;

    RequestInputGuard(const RequestInputGuard &) = delete;
    RequestInputGuard &operator=(const RequestInputGuard &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool allowedTarget(QObject *object) const;

    std::function<void()> m_cancel;
    QPointer<QWidget> m_allowed;
    QList<QPointer<QWidget>> m_closeLater;
    bool m_quitLater = false;
};
