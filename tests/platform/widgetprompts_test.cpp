// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/widgetprompts.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A box blocks every window, so it never goes with a window the user cannot see: a minimised
// window would take it out of sight and leave the program deaf to every click.
TEST(WidgetPromptsParent, ABoxIsShownOverAWindowOnScreen)
{
    QWidget main;
    main.show();
    QWidget front;
    auto *field = new QWidget(&front);
    front.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&front));
    EXPECT_EQ(WidgetPrompts::parentFor(field), field);

    front.showMinimized();
    EXPECT_EQ(WidgetPrompts::parentFor(field), &main);
    front.showNormal();
    front.hide();
    EXPECT_EQ(WidgetPrompts::parentFor(field), &main);

    // With no window on screen the box stands alone.
    main.showMinimized();
    EXPECT_EQ(WidgetPrompts::parentFor(field), nullptr);
    EXPECT_EQ(WidgetPrompts::parentFor(nullptr), nullptr);
}

} // namespace
