// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>

// How long one transfer to or from the server may take, from its start. The other end may stay
// silent for the time-out at most, before the first byte and between two bytes; and once the
// first time-out has passed, the bytes must also keep up kMinBytesPerSecond on average. A
// server that trickles a reply, a few bytes just within each time-out, is thus cut off about
// one time-out after the request, while a large transfer on a slow line runs as long as it
// keeps coming: n bytes take at most the time-out plus n / kMinBytesPerSecond.
class TransferPace
{
public:
    // Below the slowest line the client is used over (a dial-up line carries 4 to 7 KB/s).
    static constexpr qint64 kMinBytesPerSecond = 1024;

    explicit TransferPace(int timeoutMs = 0);

    // Another count bytes have gone through.
    void moved(qint64 count);
    // When the next byte is due.
    QDeadlineTimer deadline() const;

private:
    QElapsedTimer m_clock;
    qint64 m_timeoutMs;
    qint64 m_bytes = 0;
    qint64 m_lastByteMs = 0;
};
