// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QRect>
#include <QSize>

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

// A window reaching past the right or bottom edge comes back 30 pixels inside it; a negative
// left or top becomes 0.
QRect ClampToScreen(QRect geometry, QSize screen);
