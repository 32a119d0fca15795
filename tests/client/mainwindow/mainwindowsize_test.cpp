// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/mainwindowsize.h"

#include "tests/support/tempsettings.h"

#include <gtest/gtest.h>

namespace {

using namespace MainWindowSize;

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
        EXPECT_EQ(fitResize(c.current, c.proposed), c.expected);
    }
}

TEST(MainWindowSizeTest, ShapeIsStableOnceReached)
{
    // The window that the rule made is left as it is by the next look at it.
    const QSize fitted = fitResize({ 960, 720 }, { 1200, 720 });
    EXPECT_EQ(fitResize(fitted, fitted), fitted);
}

TEST(MainWindowSizeTest, CentresLiftedAndNeverAboveTheScreen)
{
    struct Case
    {
        QSize screen, window;
        QPoint expected;
    };
    const Case cases[] = {
        { { 1280, 1024 }, { 960, 720 }, { 160, 137 } },
        { { 1920, 1080 }, { 961, 721 }, { 479, 164 } },
        // Halves round toward zero; the left may go negative, the top may not.
        { { 800, 600 }, { 960, 720 }, { -80, 0 } },
        { { 1024, 768 }, { 960, 720 }, { 32, 9 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(centredPos(c.screen, c.window), c.expected) << c.screen.width();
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
    Restored restored = restore(store, designed, Normal);
    EXPECT_EQ(restored.size, designed);
    EXPECT_FALSE(restored.maximise);

    store.writeInteger(QStringLiteral("User"), QStringLiteral("Screen Width"), 1330);
    store.writeInteger(QStringLiteral("User"), QStringLiteral("Screen Window State"), Maximised);
    restored = restore(store, designed, Normal);
    EXPECT_EQ(restored.size, QSize(1330, 960));
    EXPECT_TRUE(restored.maximise);

    store.writeInteger(QStringLiteral("User"), QStringLiteral("Screen Window State"), Minimised);
    restored = restore(store, designed, Normal);
    EXPECT_EQ(restored.size, QSize(1330, 960));
    EXPECT_FALSE(restored.maximise);

    // Unreadable values fall back to the window's own.
    store.writeString(QStringLiteral("User"), QStringLiteral("Screen Width"), QStringLiteral("x"));
    EXPECT_EQ(restore(store, designed, Normal).size, designed);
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
