// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/print/printopslayout.h"

#include <gtest/gtest.h>

namespace {

// The expected widths are the larger of two needs: the group plus 80 pixels, or the button row
// with its 32 pixel edges and 16 pixel gap. A 240 pixel group gives 320, more than the 230 that
// two 75 pixel buttons take up.
TEST(PrintOpsLayoutTest, SelectionGroupCentredWithTheButtonsUnderIt)
{
    struct Case
    {
        const char *name;
        QSize group;
        QSize button;
        int width;
    };
    const Case cases[] = {
        { "wide group", { 240, 90 }, { 75, 25 }, 320 },
        { "odd width", { 241, 90 }, { 75, 25 }, 321 },
        // 2 * 32 + 2 * 80 + 16: "&OK" keeps 32 pixels to the left edge.
        { "narrow group", { 100, 90 }, { 80, 25 }, 240 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PrintOpsLayout layout = PrintOpsLayout::compute(c.group, c.button);
        EXPECT_EQ(layout.clientSize.width(), c.width);
        EXPECT_EQ(layout.selectionGroup.size(), c.group);
        EXPECT_EQ(layout.selectionGroup.top(), 60);
        EXPECT_EQ(layout.selectionGroup.left(), (c.width - c.group.width()) / 2);
        EXPECT_EQ(layout.cancelBtn.size(), c.button);
        EXPECT_EQ(layout.okBtn.size(), c.button);
        // QRect::right() is left + width - 1, so the + 1 gives the edge just past the button. In
        // the narrow case Cancel spans 128 to 208 and OK 32 to 112.
        EXPECT_EQ(layout.cancelBtn.right() + 1, c.width - 32);
        EXPECT_EQ(layout.okBtn.right() + 1, layout.cancelBtn.left() - 16);
        EXPECT_GE(layout.okBtn.left(), 0);
        EXPECT_EQ(layout.okBtn.top(), layout.cancelBtn.top());
        EXPECT_GT(layout.okBtn.top(), layout.selectionGroup.bottom());
        EXPECT_GT(layout.clientSize.height(), layout.okBtn.bottom());
    }
}

} // namespace
