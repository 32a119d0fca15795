// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>

// How many shared searches one sender may open as product search tabs here: a few a minute.
// Each share opens a tab and runs a search, so a user sharing hundreds at once would bury the
// window; the shares past the bound are told in the conference and not opened (the sender can
// send them again a minute later).
class SharedSearchGate
{
public:
    // Three: a user sharing searches by hand sends one or two at a time.
    static constexpr int kOpenedPerWindow = 3;
    static constexpr qint64 kWindowMs = 60 * 1000;
    static constexpr qsizetype kSendersKept = 256;

    SharedSearchGate();

    // Whether a search from the sender (login compared without regard to letter case) may be
    // opened now; it is counted when it may.
    bool admit(QByteArrayView loginId);
    // The same at a time of the caller's clock, in milliseconds.
    bool admit(QByteArrayView loginId, qint64 nowMs);

    // The senders held now: past kSendersKept, those whose window has passed are let go.
    qsizetype senders() const { return m_opened.size(); }

private:
    QElapsedTimer m_clock;
    // Per sender, when the searches of the current window were opened.
    QHash<QByteArray, QList<qint64>> m_opened;
};
