// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/messageboxes.h"

#include "tests/support/fakeprompts.h"

#include <gtest/gtest.h>

namespace {

// Checks the message box helpers with FakePrompts standing in for the screen: it records each box
// in shown and answers hideable ones from the queue hideableAnswers. A fake therefore has to
// exist, with its answers queued, before the helper is called. The tests cover passing caption and
// text through, cutting long texts, and the hide flag that decides whether a box appears at all.
TEST(MessageBoxesTest, WarningAndInfoBoxesGoThroughPrompts)
{
    FakePrompts prompts;
    ShowWarningBox(QStringLiteral("Error"), QStringLiteral("Could not connect."));
    ShowInfoBox(QString(), QString());
    // ASSERT rather than EXPECT, because the lines below index into the list.
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("warning"));
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Could not connect."));
    EXPECT_EQ(prompts.shown[1].kind, QStringLiteral("information"));
    EXPECT_TRUE(prompts.shown[1].caption.isEmpty());
    EXPECT_TRUE(prompts.shown[1].text.isEmpty());
}

// A box shows a text whole as far as it fits on a screen; beyond that the text is cut after the
// last line or character that fits, and "..." says so.
TEST(MessageBoxesTest, TextsBeyondWhatABoxShowsAreCut)
{
    QStringList lines;
    for (int i = 1; i <= MaxBoxTextLines + 5; ++i)
        lines << QStringLiteral("Line %1 of the notice.").arg(i);
    // Joined without a final CR LF, so in the "a line more" case the "..." must follow the last
    // kept line directly, with no break left before it.
    const QString fittingLines = lines.mid(0, MaxBoxTextLines).join(QStringLiteral("\r\n"));
    const QString fittingChars(MaxBoxTextChars, u'x');
    const struct
    {
        const char *what;
        QString text;
        // The mark stands for lost words only: when all that is cut off is blanks, the shown text
        // ends without "...".
        QString shown;
    } cases[] = {
        { "short", QStringLiteral("Could not connect."), QStringLiteral("Could not connect.") },
        { "as many characters as fit", fittingChars, fittingChars },
        { "one character more", fittingChars + u'y', fittingChars + QStringLiteral("...") },
        { "as many lines as fit", fittingLines, fittingLines },
        { "a line more", fittingLines + QStringLiteral("\r\nOne more."),
          fittingLines + QStringLiteral("...") },
        { "blanks beyond the cut", fittingChars + QString(5000, u' '), fittingChars },
    };
    for (const auto &c : cases) {
        // A new fake for each case, so that shown starts empty and entries 0 and 1 belong to this
        // text.
        FakePrompts prompts;
        ShowWarningBox(QStringLiteral("Caption"), c.text);
        ShowInfoBox(QStringLiteral("Caption"), c.text);
        ASSERT_EQ(prompts.shown.size(), 2) << c.what;
        EXPECT_EQ(prompts.shown[0].text, c.shown) << c.what;
        EXPECT_EQ(prompts.shown[1].text, c.shown) << c.what;
    }
}

TEST(MessageBoxesTest, HiddenNoticeOrQuestionAnswersYesWithoutShowing)
{
    for (const bool yesNo : { false, true }) {
        SCOPED_TRACE(yesNo ? "question" : "notice");
        FakePrompts prompts;
        // This answer must stay unused. Were the box shown, it would return false and clear the
        // flag, and the checks below would fail.
        prompts.hideableAnswers.enqueue({ false, false });
        bool hide = true;
        EXPECT_TRUE(
            ShowHideableMessage(QStringLiteral("Exit?"), QStringLiteral("Exit now?"), hide, yesNo));
        EXPECT_TRUE(hide);
        EXPECT_TRUE(prompts.shown.isEmpty());
    }
}

TEST(MessageBoxesTest, HideFlagIsWrittenFromTheBox)
{
    FakePrompts prompts;
    bool hide = false;

    // No with the box ticked: false now, and the question is not asked again.
    prompts.hideableAnswers.enqueue({ false, true });
    EXPECT_FALSE(
        ShowHideableMessage(QStringLiteral("Close Tab?"), QStringLiteral("Close it?"), hide, true));
    EXPECT_TRUE(hide);
    // No answer is queued for this call. The set flag alone gives true, although the answer that
    // came with the tick was No.
    EXPECT_TRUE(
        ShowHideableMessage(QStringLiteral("Close Tab?"), QStringLiteral("Close it?"), hide, true));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("hideable"));
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Close Tab?"));
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Close it?"));

    // OK without ticking leaves the flag clear, so the notice comes again.
    hide = false;
    prompts.hideableAnswers.enqueue({ true, false });
    prompts.hideableAnswers.enqueue({ true, false });
    EXPECT_TRUE(ShowHideableMessage(QStringLiteral("Picture Clipped"), QStringLiteral("Copied."),
                                    hide, false));
    EXPECT_FALSE(hide);
    EXPECT_TRUE(ShowHideableMessage(QStringLiteral("Picture Clipped"), QStringLiteral("Copied."),
                                    hide, false));
    // The fake has lived since the start of the test: one question and two notices make three.
    EXPECT_EQ(prompts.shown.size(), 3);
}

} // namespace
