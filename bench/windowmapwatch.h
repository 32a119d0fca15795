// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>

struct xcb_connection_t;

// Sees from outside when a program's window appears on the X display ($DISPLAY): a client of
// the display that follows the root window's children (SubstructureNotify) and waits for the
// map of a top-level window of a given process (_NET_WM_PID) and title (_NET_WM_NAME). Nothing
// in the watched program takes part. Under a window manager that frames windows, the frame's
// map counts when it holds the window.
//
//   WindowMapWatch watch;            // before the program starts, so no map is missed
//   process.start(...);
//   watch.waitForMap(process.processId(), "TAVO Zidede", 20000);
class WindowMapWatch
{
public:
    WindowMapWatch();
    ~WindowMapWatch();
    WindowMapWatch(const WindowMapWatch &) = delete;
    WindowMapWatch &operator=(const WindowMapWatch &) = delete;

    bool isReady() const { return m_connection != nullptr; }
    QString failure() const { return m_failure; }

    // True once such a window was mapped (also before the call, since the last wait), false at
    // the time-out or when the display went. Maps of other windows are passed over.
    bool waitForMap(qint64 pid, const QByteArray &title, int timeoutMs);

private:
    bool isWindowOf(quint32 window, qint64 pid, const QByteArray &title, int depth);
    quint32 atom(const char *name);

    xcb_connection_t *m_connection = nullptr;
    quint32 m_pidAtom = 0;
    quint32 m_nameAtom = 0;
    quint32 m_utf8Atom = 0;
    QString m_failure;
};
