// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/infomsghidelayout.h"

#include <gtest/gtest.h>

namespace {

// Checks the layout computed for a message box from the measured size of its text: the window
// size, the rectangles of text, image and buttons, and which buttons show. Each case pairs a text
// size with the expected window and with how far the buttons move left and down from their design
// positions. The question flag is tested apart, since it changes what is visible and no position.
struct LayoutCase
{
    const char *name;
    QSize msg;
    QSize client;
    int buttonsLeftBy; // OK, Yes and No alike
    int downBy; // buttons and check box
};

TEST(InfoMsgHideLayoutTest, FitsTheWindowToTheText)
{
    const LayoutCase cases[] = {
        { "full-width line", { 400, 16 }, { 489, 137 }, 0, 0 },
        { "two lines within the design height", { 400, 32 }, { 489, 137 }, 0, 0 },
        { "three lines", { 400, 48 }, { 489, 153 }, 0, 16 },
        { "short line", { 200, 16 }, { 314, 137 }, 87, 0 }, // (489 - 314) / 2 = 87
        { "short line, even difference", { 201, 16 }, { 315, 137 }, 87, 0 },
        { "wrapped a little short of the width", { 396, 48 }, { 510, 153 }, -10, 16 }, // -21 / 2
        { "word longer than a line", { 450, 16 }, { 489, 137 }, 0, 0 },
        { "tiny text keeps the button pair inside", { 10, 16 }, { 209, 137 }, 140, 0 },
        { "empty text", { 0, 0 }, { 209, 137 }, 140, 0 },
    };
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(c.name);
        const InfoMsgHideLayout layout = InfoMsgHideLayout::compute(c.msg, false);
        EXPECT_EQ(layout.clientSize, c.client);
        // Only the width is capped: bounding by the text's own height leaves that alone, so 450 by
        // 16 becomes 400 by 16.
        EXPECT_EQ(layout.msg, QRect(QPoint(64, 24), c.msg.boundedTo(QSize(400, c.msg.height()))));
        EXPECT_EQ(layout.image, QRect(8, 16, 49, 41));
        EXPECT_EQ(layout.okBtn, QRect(200 - c.buttonsLeftBy, 80 + c.downBy, 89, 25));
        // With the smallest window, 209 wide, Yes starts at 148 - 140 = 8 and No ends at 252 - 140
        // + 89 = 201, still inside.
        EXPECT_EQ(layout.yesBtn, QRect(148 - c.buttonsLeftBy, 80 + c.downBy, 89, 25));
        EXPECT_EQ(layout.noBtn, QRect(252 - c.buttonsLeftBy, 80 + c.downBy, 89, 25));
        EXPECT_EQ(layout.dontShowAgainBox, QPoint(16, 108 + c.downBy));
    }
}

TEST(InfoMsgHideLayoutTest, QuestionShowsYesAndNoInsteadOfOk)
{
    const InfoMsgHideLayout notice = InfoMsgHideLayout::compute({ 300, 16 }, false);
    EXPECT_TRUE(notice.okVisible);
    EXPECT_FALSE(notice.yesNoVisible);
    const InfoMsgHideLayout question = InfoMsgHideLayout::compute({ 300, 16 }, true);
    EXPECT_FALSE(question.okVisible);
    EXPECT_TRUE(question.yesNoVisible);
    EXPECT_EQ(question.yesBtn, notice.yesBtn);
    EXPECT_EQ(question.clientSize, notice.clientSize);
}

} // namespace
