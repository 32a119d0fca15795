// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/heldnotices.h"

#include <utility>

// Collects notices while it stands in as the Prompts service and replays them in order, through
// the previous service or, after release(), through the current one.
HeldNotices::HeldNotices()
    : m_previous(Prompts::setInstance(this))
{ }

HeldNotices::~HeldNotices()
{
    if (m_installed)
        release()();
}

std::function<void()> HeldNotices::release()
{
    // The previous service must be back before the result runs, or the destructor's replay would
    // land in m_held again.
    if (m_installed) {
        Prompts::setInstance(m_previous);
        m_installed = false;
    }
    return [notices = std::exchange(m_held, {})] { show(notices, Prompts::instance()); };
}

void HeldNotices::show(const QList<Notice> &notices, Prompts &prompts)
{
    for (const Notice &notice : notices)
        prompts.message(notice.icon, notice.caption, notice.text, notice.owner.data());
}

Prompts &HeldNotices::target()
{
    show(std::exchange(m_held, {}), *m_previous);
    return *m_previous;
}

void HeldNotices::message(Icon icon, const QString &caption, const QString &text, QWidget *owner)
{
    m_held.append({ icon, caption, text, owner });
}
