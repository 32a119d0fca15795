// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frminfomsghide.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString LongText = QStringLiteral(
    "This text is long enough to wrap onto several lines at the width of the notice, so the "
    "window has to grow downwards and push its buttons and its check box below the text. It "
    "goes on for a while longer to make quite sure of that.");

TEST(InfoMsgHideTest, NoticeFitsAShortTextAndAnswersOk)
{
    // Both variables start opposite to the expected result, so the checks at the end prove that
    // the window wrote them.
    bool answer = false;
    bool hide = true;
    TfrmInfoMsgHide form(nullptr, answer, false, hide, QStringLiteral("Short."),
                         QStringLiteral("Picture Clipped"));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Picture Clipped"));
    EXPECT_EQ(form.Msg->text(), QStringLiteral("Short."));
    EXPECT_TRUE(form.OKBtn->isVisible());
    EXPECT_FALSE(form.YesBtn->isVisible());
    EXPECT_FALSE(form.NoBtn->isVisible());
    // The box starts unticked even though hide came in as true.
    EXPECT_FALSE(form.DontShowAgainBox->isChecked());
    EXPECT_LT(form.width(), 489);
    // right() is the last pixel inside the label, hence the + 1. The window must leave at least 50
    // pixels beside the text: a label ending at pixel 89 needs a width of 140.
    EXPECT_GE(form.width(), form.Msg->geometry().right() + 1 + 50);

    form.OKBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(answer);
    EXPECT_FALSE(hide);
}

TEST(InfoMsgHideTest, QuestionAnsweredNoWithTheBoxTicked)
{
    bool answer = true;
    bool hide = false;
    TfrmInfoMsgHide form(nullptr, answer, true, hide, LongText, QStringLiteral("Exit?"));
    form.show();
    EXPECT_FALSE(form.OKBtn->isVisible());
    EXPECT_TRUE(form.YesBtn->isVisible());
    EXPECT_TRUE(form.NoBtn->isVisible());
    // The text is taller than the design allows: everything below it moved down.
    const int extra = form.Msg->height() - 32;
    // Without growth the position checks below would prove nothing, so the test stops here in that
    // case.
    ASSERT_GT(extra, 0);
    // The window, buttons and box all move by the same amount. For a text 80 pixels high, extra is
    // 48, which gives a height of 185, buttons at 128 and the box at 156.
    EXPECT_EQ(form.height(), 137 + extra);
    EXPECT_EQ(form.YesBtn->y(), 80 + extra);
    EXPECT_EQ(form.DontShowAgainBox->y(), 108 + extra);

    form.DontShowAgainBox->setChecked(true);
    form.NoBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(answer);
    EXPECT_TRUE(hide);
}

TEST(InfoMsgHideTest, YesAnswersTrue)
{
    bool answer = false;
    bool hide = false;
    TfrmInfoMsgHide form(nullptr, answer, true, hide, LongText, QStringLiteral("Exit?"));
    form.show();
    form.YesBtn->click();
    EXPECT_TRUE(answer);
    EXPECT_FALSE(hide);
}

TEST(InfoMsgHideTest, TitleBarCloseAnswersNoAndStillWritesTheFlag)
{
    bool answer = true;
    bool hide = false;
    TfrmInfoMsgHide form(nullptr, answer, true, hide, QStringLiteral("Close this tab?"),
                         QStringLiteral("Close Tab?"));
    form.show();
    form.DontShowAgainBox->setChecked(true);
    // No button is pressed here, so both results must be written on closing as well. The answer
    // starts as true to show that it is turned to false.
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(answer);
    EXPECT_TRUE(hide);
}

} // namespace
