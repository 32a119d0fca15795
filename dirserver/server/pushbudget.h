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
//
// The same window also counts amounts other than requests (spend): the bytes a conference
// pushes to each of its members a second, whoever of them sends.
class PushBudget
{
public:
    static constexpr int kPerSecond = 100;
    // What one conference may push to each of its members a second, in bytes, all its
    // senders together: a few hundred lines of chat, or sixteen of the longest messages. A
    // member whose connection reads slower than a conference's senders could send would
    // otherwise get their words ever later, and its unsent pushes would pile up to the
    // connection's bound.
    static constexpr int kConferenceBytesPerSecond = 64 * 1024;
    // Senders kept before those whose second has passed are let go.
    static constexpr qsizetype kSendersKept = 1024;

    explicit PushBudget(int perSecond = kPerSecond);

    // Whether the sender (compared without regard to letter case) may send one more now; it
    // is counted when it may.
    bool take(const QByteArray &sender);
    // The same at a time of the caller's clock, in milliseconds.
    bool take(const QByteArray &sender, qint64 nowMs);

    // Whether the key may spend more now: it may while it has spent less than the budget this
    // second, and then spends cost (so one spend may pass the budget by its own cost).
    bool spend(const QByteArray &key, int cost);
    bool spend(const QByteArray &key, int cost, qint64 nowMs);

    // The senders held now: past kSendersKept, those whose second has passed are let go.
    qsizetype senders() const { return m_senders.size(); }

private:
    struct Window
    {
        qint64 startMs = 0;
        qint64 taken = 0;
    };

    int m_perSecond;
    QElapsedTimer m_clock;
    QHash<QByteArray, Window> m_senders;
};
