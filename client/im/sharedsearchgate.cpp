// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/sharedsearchgate.h"

// Limits each sender over a sliding window: admit() drops the times that have expired, then
// records the new one only if there is room.
SharedSearchGate::SharedSearchGate()
{
    m_clock.start();
}

bool SharedSearchGate::admit(QByteArrayView loginId)
{
    return admit(loginId, m_clock.elapsed());
}

bool SharedSearchGate::admit(QByteArrayView loginId, qint64 nowMs)
{
    const qint64 since = nowMs - kWindowMs;
    if (m_opened.size() > kSendersKept) {
        m_opened.removeIf([since](const auto &sender) {
            return sender.value().isEmpty() || sender.value().constLast() <= since;
        });
    }
    QList<qint64> &opened = m_opened[loginId.toByteArray().toLower()];
    // A time exactly kWindowMs old has expired. Refused searches are not recorded, so retrying
    // does not lengthen the wait.
    opened.removeIf([since](qint64 at) { return at <= since; });
    if (opened.size() >= kOpenedPerWindow)
        return false;
    opened.append(nowMs);
    return true;
}
