// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/typingthrottle.h"

#include <QDeadlineTimer>

#include <algorithm>

// An empty clock is replaced by Qt's millisecond timer, so m_clock can be called unchecked.
TypingThrottle::TypingThrottle(Clock clock)
    : m_clock(clock ? std::move(clock)
                    : Clock([] { return QDeadlineTimer::current().deadline(); }))
{ }

void TypingThrottle::changed()
{
    if (m_pending)
        return;
    m_pending = true;
    m_armedAt = m_clock();
}

int TypingThrottle::remainingMs() const
{
    if (!m_pending)
        return 0;
    // Armed at 1000, a clock of 1200 leaves 550; at 1900 the -150 is raised to 0.
    return int(std::clamp<qint64>(m_armedAt + kIntervalMs - m_clock(), 0, kIntervalMs));
}

bool TypingThrottle::takeDue()
{
    // Exactly 750 ms elapsed already counts as due, in step with remainingMs() reaching 0.
    if (!m_pending || m_clock() - m_armedAt < kIntervalMs)
        return false;
    m_pending = false;
    return true;
}
