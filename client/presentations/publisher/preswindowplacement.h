// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QRect>

class SettingsStore;

// The publisher window's place on the screen, kept in section "PresPublisher" of the store.
struct PresWindowPlacement
{
    QRect geometry;
    // 0 normal, 1 minimised, 2 maximised.
    int state = 0;
};

// The stored placement; each value the store lacks is the current one's.
PresWindowPlacement ReadWindowPlacement(const SettingsStore &store,
                                        const PresWindowPlacement &current);
// The four position values only in the normal state (a maximised window keeps the size it
// returns to); the state always.
void WriteWindowPlacement(SettingsStore &store, const PresWindowPlacement &placement);
