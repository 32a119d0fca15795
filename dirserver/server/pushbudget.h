// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>

// How many requests one sender may make a second that the server passes on to others (a
// message, a typing notice, a shared search, an invitation, a join): what the sender sends is
// counted, not the copies the server makes of it, so every member of a large conference hears
// every message. A user chatting, typing and sharing by hand sends a few a second, and a burst
// of calls opened at once a few dozen; a client sending without end is refused past the
// budget, so its copies stay within the budget times the members of its conferences (at most
// 50 each).
class PushBudget
{
public:
    static constexpr int kPerSecond = 100;
    // Senders kept before those whose second has passed are let go.
    static constexpr qsizetype kSendersKept = 1024;

    explicit PushBudget(int perSecond = kPerSecond);

    // Whether the sender (compared without regard to letter case) may send one more now; it
    // is counted when it may.
    bool take(const QByteArray &sender);
    // The same at a time of the caller's clock, in milliseconds.
    bool take(const QByteArray &sender, qint64 nowMs);

    // The senders held now: past kSendersKept, those whose second has passed are let go.
    qsizetype senders() const { return m_senders.size(); }

private:
    struct Window
    {
        qint64 startMs = 0;
        int taken = 0;
    };

    int m_perSecond;
    QElapsedTimer m_clock;
    QHash<QByteArray, Window> m_senders;
};
