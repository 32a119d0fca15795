// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderer.h"
#include "tests/client/presentations/publisher/frmpres_testfixture.h"

using PublisherRenderNotices = PublisherWindowTest;

// The rendering's two once-per-rendering notices are the publisher's boxes.
TEST_F(PublisherRenderNotices, FooterAndColumnNoticesShowTheirBoxes)
{
    TfrmPres &w = start();
    // Drops whatever opening the window may have shown, so that the list below holds the two
    // notices alone.
    prompts.shown.clear();
    // Only the input is built here; no rendering runs, and the test calls the two notice callbacks
    // itself.
    const PresRenderInput input = w.renderInput({}, false);
    ASSERT_TRUE(input.questions.footerTooLong);
    ASSERT_TRUE(input.questions.columnsDropped);
    input.questions.footerTooLong();
    input.questions.columnsDropped();
    // Entries read kind|title in the order shown. The assertion also guarantees that indexes 0 and
    // 1 exist below.
    ASSERT_EQ(
        boxes(),
        (QStringList { "warning|Footer Too Long", "information|Some columns will not print" }));
    EXPECT_EQ(prompts.shown[0].text,
              "Your footer is too long.  The maximum height for a footer is 4\".  The bottom of "
              "the footer will not print.");
    // Just the start and the end of this longer text are compared.
    EXPECT_TRUE(prompts.shown[1].text.startsWith(
        "Some of the price columns in the presentation will not print because there is not "
        "enough space.  "));
    EXPECT_TRUE(prompts.shown[1].text.endsWith(
        "You can also select which columns print by using the checkboxes at the top of the "
        "price grid."));
}
