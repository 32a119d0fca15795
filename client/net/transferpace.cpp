// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/transferpace.h"

#include <algorithm>

// Tells a transfer's caller when the next byte is due: moved() records the running byte count and
// the time of the last byte, and deadline() takes the earlier of the two limits they give.
TransferPace::TransferPace(int timeoutMs)
    : m_timeoutMs(std::max(timeoutMs, 0))
{
    m_clock.start();
}

void TransferPace::moved(qint64 count)
{
    if (count <= 0)
        return;
    m_bytes += count;
    m_lastByteMs = m_clock.elapsed();
}

QDeadlineTimer TransferPace::deadline() const
{
    const qint64 silence = m_lastByteMs + m_timeoutMs;
    // With a time-out of 30000 ms, 10240 bytes put this limit at 30000 + 10000 = 40000 ms from the
    // start.
    const qint64 pace = m_timeoutMs + m_bytes * 1000 / kMinBytesPerSecond;
    return QDeadlineTimer(std::max<qint64>(std::min(silence, pace) - m_clock.elapsed(), 0));
}
