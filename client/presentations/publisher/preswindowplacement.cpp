// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/preswindowplacement.h"

#include "platform/settingsstore.h"

namespace {
// Loads and saves the window's rectangle and state as separate integers under one settings
// section. Reading and writing must use the same key names, since a renamed key would read as
// missing and fall back to the current value.
const QString kSection = QStringLiteral("PresPublisher");
} // namespace

PresWindowPlacement ReadWindowPlacement(const SettingsStore &store,
                                        const PresWindowPlacement &current)
{
    const QRect &g = current.geometry;
    PresWindowPlacement p;
    // Width and height are stored rather than the right and bottom edges, matching the QRect
    // constructor's arguments.
    p.geometry = QRect(store.readInteger(kSection, QStringLiteral("WindowLeft"), g.left()),
                       store.readInteger(kSection, QStringLiteral("WindowTop"), g.top()),
                       store.readInteger(kSection, QStringLiteral("WindowWidth"), g.width()),
                       store.readInteger(kSection, QStringLiteral("WindowHeight"), g.height()));
    p.state = store.readInteger(kSection, QStringLiteral("WindowState"), current.state);
    return p;
}

void WriteWindowPlacement(SettingsStore &store, const PresWindowPlacement &placement)
{
    // In any other state the rectangle saved earlier is left untouched in the store.
    if (placement.state == 0) {
        const QRect &g = placement.geometry;
        store.writeInteger(kSection, QStringLiteral("WindowLeft"), g.left());
        store.writeInteger(kSection, QStringLiteral("WindowTop"), g.top());
        store.writeInteger(kSection, QStringLiteral("WindowWidth"), g.width());
        store.writeInteger(kSection, QStringLiteral("WindowHeight"), g.height());
    }
    store.writeInteger(kSection, QStringLiteral("WindowState"), placement.state);
}
