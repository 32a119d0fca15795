// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;

// Held while the connection waits for the server inside a request. The windows keep painting
// and timers keep running, but nothing acts on the user's input behind the waiting caller's
// back: keys, clicks and shortcuts wait in HeldInput and arrive, in order, once the request is
// over; only the window that offers Cancel (the connect window, the wait window) takes input
// at once. Closing any other window, pressing a button marked by SetClosesDuringRequest (a
// tab's close button), or quitting cancels the request instead; the close, click or quit is
// carried out once the request has returned.
class RequestInputGuard : public QObject
{
public:
    // cancel ends the wait; allowed gives the window that keeps its input at the moment asked
    // (null: none).
    RequestInputGuard(std::function<void()> cancel, std::function<QWidget *()> allowed);
    ~RequestInputGuard() override;

    RequestInputGuard(const RequestInputGuard &) = delete;
    RequestInputGuard &operator=(const RequestInputGuard &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool allowedTarget(QObject *object) const;

    std::function<void()> m_cancel;
    std::function<QWidget *()> m_allowed;
    QList<QPointer<QWidget>> m_closeLater;
    QList<QPointer<QAbstractButton>> m_clickLater;
    bool m_quitLater = false;
};

// Marks a button that closes a tab or a window: pressed while a request waits, it cancels the
// request and is clicked once the request has returned.
void SetClosesDuringRequest(QAbstractButton *button);
