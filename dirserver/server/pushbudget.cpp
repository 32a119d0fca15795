// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/server/pushbudget.h"

PushBudget::PushBudget(int perSecond)
    : m_perSecond(perSecond)
{
    m_clock.start();
}

bool PushBudget::take(const QByteArray &sender)
{
    return take(sender, m_clock.elapsed());
}

bool PushBudget::take(const QByteArray &sender, qint64 nowMs)
{
    return spend(sender, 1, nowMs);
}

bool PushBudget::spend(const QByteArray &key, int cost)
{
    return spend(key, cost, m_clock.elapsed());
}

bool PushBudget::spend(const QByteArray &key, int cost, qint64 nowMs)
{
    // Must run before the reference below is taken, as removing entries may move the others.
    if (m_senders.size() > kSendersKept) {
        m_senders.removeIf(
            [nowMs](const auto &entry) { return nowMs - entry.value().startMs >= 1000; });
    }
    Window &window = m_senders[key.toLower()];
    // A new entry starts at 0 ms with nothing taken, so its second begins now.
    if (nowMs - window.startMs >= 1000 || window.taken == 0)
        window = { nowMs, 0 };
    // With a budget of 65536 and 65000 taken, a cost of 8000 still passes; at 73000 the next is
    // refused.
    if (window.taken >= m_perSecond)
        return false;
    window.taken += qMax(1, cost);
    return true;
}
