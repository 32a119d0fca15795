// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/session/tabstates.h"

// Deep-copies a tab's state store, cloning each held state through the copy function kept beside
// it, so both stores own separate objects.
TabStates::TabStates(const TabStates &other)
{
    *this = other;
}

TabStates &TabStates::operator=(const TabStates &other)
{
    if (this == &other)
        return *this;
    // Dropping the old states first also removes those that the source does not have.
    m_states.clear();
    for (const auto &[type, held] : other.m_states)
        m_states.emplace(type, Held { held.copy(held.state.get()), held.copy });
    return *this;
}
