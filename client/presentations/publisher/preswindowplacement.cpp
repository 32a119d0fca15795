// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/preswindowplacement.h"

#include "platform/settingsstore.h"

namespace {
const QString kSection = QStringLiteral("PresPublisher");
constexpr int kScreenMargin = 30;
} // namespace

PresWindowPlacement ReadWindowPlacement(const SettingsStore &store,
                                        const PresWindowPlacement &current)
{
    const QRect &g = current.geometry;
    PresWindowPlacement p;
    p.geometry = QRect(store.readInteger(kSection, QStringLiteral("WindowLeft"), g.left()),
                       store.readInteger(kSection, QStringLiteral("WindowTop"), g.top()),
                       store.readInteger(kSection, QStringLiteral("WindowWidth"), g.width()),
                       store.readInteger(kSection, QStringLiteral("WindowHeight"), g.height()));
    p.state = store.readInteger(kSection, QStringLiteral("WindowState"), current.state);
    return p;
}

void WriteWindowPlacement(SettingsStore &store, const PresWindowPlacement &placement)
{
    if (placement.state == 0) {
        const QRect &g = placement.geometry;
        store.writeInteger(kSection, QStringLiteral("WindowLeft"), g.left());
        store.writeInteger(kSection, QStringLiteral("WindowTop"), g.top());
        store.writeInteger(kSection, QStringLiteral("WindowWidth"), g.width());
        store.writeInteger(kSection, QStringLiteral("WindowHeight"), g.height());
    }
    store.writeInteger(kSection, QStringLiteral("WindowState"), placement.state);
}

QRect ClampToScreen(QRect geometry, QSize screen)
{
    if (geometry.left() + geometry.width() > screen.width())
        geometry.moveLeft(screen.width() - geometry.width() - kScreenMargin);
    if (geometry.top() + geometry.height() > screen.height())
        geometry.moveTop(screen.height() - geometry.height() - kScreenMargin);
    if (geometry.left() < 0)
        geometry.moveLeft(0);
    if (geometry.top() < 0)
        geometry.moveTop(0);
    return geometry;
}
