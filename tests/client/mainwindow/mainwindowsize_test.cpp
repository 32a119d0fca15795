// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/mainwindowsize.h"

#include "tests/support/tempsettings.h"

#include <gtest/gtest.h>

namespace {

using namespace MainWindowSize;

// Room enough for every size below.
const QSize kLargeRoom(2560, 1400);
// The frame most desktops draw, and 1280 x 800 screens with it: bare, with a panel of 28
// pixels at the top, and a 1024 x 768 one with that panel (lower than the window's minimum).
const QMargins kFrame(8, 32, 8, 8);
const QRect kScreen(0, 0, 1280, 800);
const QRect kUnderPanel(0, 28, 1280, 772);
const QRect kSmallUnderPanel(0, 28, 1024, 740);

QSize roomIn(const QRect &area)
{
    return area.marginsRemoved(kFrame).size();
}

TEST(MainWindowSizeTest, ResizeKeepsTheShapeByTheLargerChange)
{
    struct Case
    {
        const char *what;
        QSize current, proposed, expected;
    };
    const Case cases[] = {
        { "wider: the height follows", { 960, 720 }, { 1330, 720 }, { 1330, 960 } },
        { "taller: the width follows", { 1330, 960 }, { 1330, 1200 }, { 1662, 1200 } },
        { "both, width more", { 1330, 960 }, { 1500, 1000 }, { 1500, 1082 } },
        { "both, height more", { 1330, 960 }, { 1340, 1100 }, { 1523, 1100 } },
        // Equal changes: the width is taken from the height.
        { "both alike", { 1330, 960 }, { 1430, 1060 }, { 1468, 1060 } },
        { "narrower: not below the minimum", { 1330, 960 }, { 1000, 960 }, { 1000, 721 } },
        { "much smaller", { 1330, 960 }, { 500, 400 }, { 960, 720 } },
        { "unchanged", { 1330, 960 }, { 1330, 960 }, { 1330, 960 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fitResize(c.current, c.proposed, kLargeRoom), c.expected);
    }
}

// The shape never takes the window past its room: a size that would is cut to the room with
// the shape kept, and only a room smaller than the minimum lets the shape go.
TEST(MainWindowSizeTest, ResizePastTheRoomIsCutKeepingTheShape)
{
    struct Case
    {
        const char *what;
        QRect area;
        QSize current, proposed, expected;
    };
    const Case cases[] = {
        // 1180 wide would be 851 high: the status bar below a 1280 x 800 screen.
        { "widened past the bottom", kScreen, { 960, 720 }, { 1180, 720 }, { 1052, 760 } },
        { "widened, a panel above", kUnderPanel, { 960, 720 }, { 1180, 720 }, { 1014, 732 } },
        { "taller than the room", kScreen, { 960, 720 }, { 960, 900 }, { 1052, 760 } },
        { "wider than the room", kScreen, { 960, 720 }, { 1400, 720 }, { 1052, 760 } },
        { "inside the room: as ever", kScreen, { 960, 720 }, { 1030, 720 }, { 1030, 743 } },
        // The room is lower than the minimum: the minimum gives way to it.
        { "kept size, low room", kSmallUnderPanel, { 960, 720 }, { 960, 720 }, { 969, 700 } },
        { "narrowed, low room", kSmallUnderPanel, { 969, 700 }, { 900, 700 }, { 960, 700 } },
        { "narrow room", QRect(0, 0, 900, 740), { 960, 720 }, { 960, 720 }, { 884, 700 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QSize room = roomIn(c.area);
        const QSize fitted = fitResize(c.current, c.proposed, room);
        EXPECT_EQ(fitted, c.expected);
        EXPECT_EQ(fitted.boundedTo(room), fitted) << "inside the room";
        EXPECT_EQ(fitResize(fitted, fitted, room), fitted) << "stable once reached";
    }
}

TEST(MainWindowSizeTest, ShapeIsStableOnceReached)
{
    // The window that the rule made is left as it is by the next look at it.
    const QSize fitted = fitResize({ 960, 720 }, { 1200, 720 }, kLargeRoom);
    EXPECT_EQ(fitResize(fitted, fitted, kLargeRoom), fitted);
}

// Centred in the available area and lifted, the frame kept inside it: the title bar below a
// panel and never above the screen, the status bar above the bottom.
TEST(MainWindowSizeTest, OpensCentredAndLiftedWithItsFrameInsideTheArea)
{
    struct Case
    {
        const char *what;
        QRect area;
        QSize size;
        QPoint expected;
    };
    const Case cases[] = {
        { "room to spare", QRect(0, 0, 1280, 1024), { 960, 720 }, { 160, 149 } },
        { "lifted into the top", kScreen, { 1052, 760 }, { 114, 32 } },
        { "under a panel", kUnderPanel, { 960, 720 }, { 160, 60 } },
        { "a second screen", QRect(1280, 0, 1920, 1080), { 961, 721 }, { 1759, 176 } },
        { "low area", kSmallUnderPanel, { 969, 700 }, { 27, 60 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QRect place = firstPlace(c.size, kFrame, c.area);
        EXPECT_EQ(place, QRect(c.expected, c.size));
        EXPECT_TRUE(c.area.contains(place.marginsAdded(kFrame)));
    }
}

TEST(MainWindowSizeTest, ScreenSmallerThanTheWindowIsReported)
{
    EXPECT_FALSE(screenTooSmall({ 960, 720 }));
    EXPECT_TRUE(screenTooSmall({ 959, 1200 }));
    EXPECT_TRUE(screenTooSmall({ 1920, 719 }));
    EXPECT_EQ(lowScreenResolutionText({ 800, 600 }).left(48),
              QStringLiteral("Your screen resolution (800x600) is not large en"));
}

TEST(MainWindowSizeTest, RestoresTheStoredWidthAndStateButNeverMinimised)
{
    TempSettings temp;
    SettingsStore &store = temp.store();
    const QSize designed(960, 720);

    // Nothing stored: the window stays as it is.
    Restored restored = restore(store, designed, Normal, kLargeRoom);
    EXPECT_EQ(restored.size, designed);
    EXPECT_FALSE(restored.maximise);

    store.writeInteger(QStringLiteral("User"), QStringLiteral("Screen Width"), 1330);
    store.writeInteger(QStringLiteral("User"), QStringLiteral("Screen Window State"), Maximised);
    restored = restore(store, designed, Normal, kLargeRoom);
    EXPECT_EQ(restored.size, QSize(1330, 960));
    EXPECT_TRUE(restored.maximise);

    store.writeInteger(QStringLiteral("User"), QStringLiteral("Screen Window State"), Minimised);
    restored = restore(store, designed, Normal, kLargeRoom);
    EXPECT_EQ(restored.size, QSize(1330, 960));
    EXPECT_FALSE(restored.maximise);

    // A width kept from a larger screen, or one the shape took past this one's bottom, comes
    // back cut to the room, shape kept.
    store.writeInteger(QStringLiteral("User"), QStringLiteral("Screen Width"), 1180);
    EXPECT_EQ(restore(store, designed, Normal, roomIn(kScreen)).size, QSize(1052, 760));
    EXPECT_EQ(restore(store, designed, Normal, roomIn(kUnderPanel)).size, QSize(1014, 732));

    // Unreadable values fall back to the window's own.
    store.writeString(QStringLiteral("User"), QStringLiteral("Screen Width"), QStringLiteral("x"));
    EXPECT_EQ(restore(store, designed, Normal, kLargeRoom).size, designed);
}

TEST(MainWindowSizeTest, SavesTheWidthOnlyInTheNormalState)
{
    TempSettings temp;
    SettingsStore &store = temp.store();
    save(store, 1100, Normal);
    save(store, 1920, Maximised);
    EXPECT_EQ(store.readInteger(QStringLiteral("User"), QStringLiteral("Screen Width"), 0), 1100);
    EXPECT_EQ(store.readInteger(QStringLiteral("User"), QStringLiteral("Screen Window State"), -1),
              Maximised);
}

} // namespace
