// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/mainwindowsize.h"

#include "platform/screenfit.h"
#include "platform/settingsstore.h"

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace MainWindowSize {

namespace {

// Works out how large the main window may be and where it opens, and carries its width and state
// from one run to the next. Sizes go through fitResize, which settles the shape first, then the
// room, then the minimum; restore feeds the stored width through it too. Nothing is kept here
// between calls: the caller passes in the sizes, the room and the store. The names below are the
// keys under which save writes and restore reads.
const auto kSection = u"User"_s;
const auto kWidth = u"Screen Width"_s;
const auto kState = u"Screen Window State"_s;

} // namespace

QSize minimumIn(QSize room)
{
    // Each side gives way on its own: a room of 1366 x 700 makes the minimum 960 x 700.
    return QSize(MinWidth, MinHeight).boundedTo(room);
}

QSize fitResize(QSize current, QSize proposed, QSize room)
{
    const int dW = std::abs(proposed.width() - current.width());
    const int dH = std::abs(proposed.height() - current.height());
    QSize result = proposed;
    // On equal changes the height decides, and with no change the proposed size stands. Widening
    // from 960 x 720 to 1200 x 720 gives 1200 x 866; a room 800 high then cuts that to 1108 x 800.
    if (dH < dW && dW > 0)
        result.setHeight(static_cast<int>(proposed.width() * Ratio));
    else if (dH > 0)
        result.setWidth(static_cast<int>(proposed.height() / Ratio));
    // Past the room the shape gives the size up, never the other way round: a window taller
    // than the screen hides its status bar, and one restored so puts its title bar above it.
    if (result.height() > room.height())
        result = QSize(static_cast<int>(room.height() / Ratio), room.height());
    // Works on the outcome of the height cut, as a narrow room may need both.
    if (result.width() > room.width())
        result = QSize(room.width(), static_cast<int>(room.width() * Ratio));
    // Comes last, so the minimum wins over the shape: 960 wide gives 692 high, which is raised to
    // 720.
    return result.expandedTo(minimumIn(room));
}

QRect firstPlace(QSize size, const QMargins &frame, const QRect &area)
{
    const QSize outer = size.grownBy(frame);
    // An outer size of 1000 x 800 in an area of 1920 x 1040 at 0,0 gets its corner at 460,105.
    const QPoint corner(area.left() + (area.width() - outer.width()) / 2,
                        area.top() + (area.height() - outer.height()) / 2 - 15);
    // The corner is the frame's, so the left and top margins are added to reach the contents.
    return FitToArea(QRect(corner + QPoint(frame.left(), frame.top()), size), frame, area);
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

Restored restore(const SettingsStore &store, QSize current, State currentState, QSize room)
{
    const int width = store.readInteger(kSection, kWidth, current.width());
    const int state = store.readInteger(kSection, kState, currentState);
    Restored restored;
    // Only the width differs from the current size, so in fitResize the width decides and the
    // height follows it.
    restored.size = fitResize(current, QSize(width, current.height()), room);
    restored.maximise = state == Maximised || (state == Minimised && currentState == Maximised);
    return restored;
}

void save(SettingsStore &store, int width, State state)
{
    if (state == Normal)
        store.writeInteger(kSection, kWidth, width);
    // Written in each state, while the stored width stays that of the last save in the normal
    // state.
    store.writeInteger(kSection, kState, state);
}

} // namespace MainWindowSize
