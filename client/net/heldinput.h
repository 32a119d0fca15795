// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>

// The application's queue of user input that came while a request waited for the server.
// Nothing may act on it then (no second request from the waiting window, no click re-entering
// it), yet nothing the user typed or clicked may be lost: the keys, clicks, wheel turns and
// shortcuts are kept in the order they came and delivered, one per turn of the event loop,
// once no request waits any more. Input that comes while older input still waits queues behind
// it, so the order holds across several waits.
//
// Keys go to the window they were typed into, to the widget that has its focus when they are
// delivered (a Tab typed meanwhile moves the rest on), or to the modal window that now blocks
// it; a click moves the focus as a click does. Input for a window that has gone is dropped.
class HeldInput : public QObject
{
public:
    // The application's queue.
    static HeldInput &instance();

    // Whether events of this type wait in the queue (otherwise they pass, or are dropped when
    // they cannot wait, like a drop of dragged data).
    static bool Holds(const QEvent *event);

    // Keeps a copy of the event, meant for receiver, at the end of the queue.
    void Hold(QObject *receiver, const QEvent *event);
    // A wait for the server begins or ends: nothing is delivered while one runs.
    void Pause();
    void Resume();
    // The copy being delivered now: it passes every filter.
    bool IsDelivering(const QEvent *event) const { return event && event == m_delivering; }
    bool Empty() const { return m_events.empty(); }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HeldInput();

    struct Held
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    void scheduleDelivery();
    void deliverNext();
    bool deliver(Held &held);
    void watch(bool on);

    std::deque<Held> m_events;
    int m_pauses = 0;
    bool m_deliveryDue = false;
    bool m_watching = false;
    const QEvent *m_delivering = nullptr;
};
