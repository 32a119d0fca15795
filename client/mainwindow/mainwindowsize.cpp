// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/mainwindowsize.h"

#include "platform/settingsstore.h"

#include <QtGlobal>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace MainWindowSize {

namespace {

const auto kSection = u"User"_s;
const auto kWidth = u"Screen Width"_s;
const auto kState = u"Screen Window State"_s;

} // namespace

QSize fitResize(QSize current, QSize proposed)
{
    const int dW = std::abs(proposed.width() - current.width());
    const int dH = std::abs(proposed.height() - current.height());
    QSize result = proposed;
    if (dH < dW && dW > 0)
        result.setHeight(static_cast<int>(proposed.width() * Ratio));
    else if (dH > 0)
        result.setWidth(static_cast<int>(proposed.height() / Ratio));
    return result.expandedTo(QSize(MinWidth, MinHeight));
}

QPoint centredPos(QSize screen, QSize window)
{
    const int left = (screen.width() - window.width()) / 2;
    const int top = (screen.height() - window.height()) / 2 - 15;
    return { left, qMax(top, 0) };
}

bool screenTooSmall(QSize screen)
{
    return screen.width() < MinWidth || screen.height() < MinHeight;
}

QString lowScreenResolutionText(QSize screen)
{
    return u"Your screen resolution (%1x%2) is not large enough to run TAVO Zidede.  "
           "TAVO Zidede requires a screen resolution of at least 1024x768.  To adjust your "
           "screen resolution, right click on your desktop, choose Properties, and then select "
           "the Settings tab.  From there you can adjust your screen resolution by moving the "
           "slider.  Until your resolution is adjusted, TAVO Zidede may not display properly."_s
               .arg(screen.width())
               .arg(screen.height());
}

Restored restore(const SettingsStore &store, QSize current, State currentState)
{
    const int width = store.readInteger(kSection, kWidth, current.width());
    const int state = store.readInteger(kSection, kState, currentState);
    Restored restored;
    restored.size = fitResize(current, QSize(width, current.height()));
    restored.maximise = state == Maximised || (state == Minimised && currentState == Maximised);
    return restored;
}

void save(SettingsStore &store, int width, State state)
{
    if (state == Normal)
        store.writeInteger(kSection, kWidth, width);
    store.writeInteger(kSection, kState, state);
}

} // namespace MainWindowSize
