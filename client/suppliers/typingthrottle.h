// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QtGlobal>

#include <functional>

// Throttles the searches that typing starts: the first change arms an interval, further
// changes while it runs do not restart it, and when it has passed the search runs once with
// the text of that moment. While the user types, at most one request goes out per interval,
// and the last one carries the complete text. The clock is injectable (milliseconds of any
// monotonic origin), so the behaviour can be driven without waiting.
class TypingThrottle
{
public:
    using Clock = std::function<qint64()>;
    static constexpr int kIntervalMs = 750;

    explicit TypingThrottle(Clock clock = {});

    // A change of the text: arms the interval unless it is running already.
    void changed();
    // Whether a search is waiting for its interval.
    bool pending() const { return m_pending; }
    // Milliseconds until the pending search is due (0 when due or none is pending).
    int remainingMs() const;
    // True once when the interval has passed: the caller runs the search now.
    bool takeDue();
    // Forgets a pending search.
    void cancel() { m_pending = false; }

private:
    Clock m_clock;
    bool m_pending = false;
    qint64 m_armedAt = 0;
};
