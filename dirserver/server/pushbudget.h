// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>

// How many pushes one sender may cause a second, to all receivers together: a user chatting,
// typing and sharing by hand causes a few; a client sending without end would otherwise keep
// the server writing to every member of its conferences. Pushes past the budget are dropped.
class PushBudget
{
public:
    static constexpr int kPerSecond = 100;

    PushBudget();

    // Whether the sender (compared without regard to letter case) may cause one more push
    // now; it is counted when it may.
    bool take(const QByteArray &sender);
    // The same at a time of the caller's clock, in milliseconds.
    bool take(const QByteArray &sender, qint64 nowMs);

private:
    struct Window
    {
        qint64 startMs = 0;
        int taken = 0;
    };

    QElapsedTimer m_clock;
    QHash<QByteArray, Window> m_senders;
};
