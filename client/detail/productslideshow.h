// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>

#include <functional>

class QTimer;

// The product detail window's slide show: a timer that steps through the tab's list one
// product per tick, forwards or backwards, until the list's end, a lost connection or the
// user stops it. The rules live here; the window only shows the state on its buttons.
//
// Every stop() says stopped(), even when nothing ran: the window's buttons then take their
// resting state. A show that reaches the list's end stops and then says endReached() for the
// direction it ran in, so that its start button stays off.
class ProductSlideShow : public QObject
{
    Q_OBJECT
public:
    // What the show asks of the window.
    struct Host
    {
        // A product is being fetched: the tick waits for it.
        std::function<bool()> busy;
        // Connects if need be (starting); false when no connection could be made.
        std::function<bool()> ensureConnected;
        // Whether the connection still stands (ticking).
        std::function<bool()> connected;
        // Whether a step in direction (1 or -1) is possible, and the step itself.
        std::function<bool(int direction)> canStep;
        std::function<void(int direction)> step;
    };

    ProductSlideShow(int intervalMs, Host host, QObject *parent = nullptr);

    // Starts stepping in direction (1 forwards, -1 backwards) once connected; false, and not
    // started, without a connection.
    bool start(int direction);
    void stop();
    // One step of the show (the timer's tick).
    void tick();
    // The rate slider's position (1 to 15) sets the interval.
    void setRate(int position);

    bool isRunning() const;
    int direction() const { return m_direction; }
    int interval() const;

Q_SIGNALS:
    void started();
    void stopped();
    void endReached(int direction);

private:
    Host m_host;
    QTimer *m_timer;
    int m_direction = 1;
};
