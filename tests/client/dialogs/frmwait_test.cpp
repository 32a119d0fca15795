// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmwait.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every way out of the window asks to cancel; the window itself stays until the connection
// has ended the wait and destroys it.
TEST(FrmWaitTest, CancelEscAndCloseEachCancelAndKeepTheWindow)
{
    const struct
    {
        const char *name;
        std::function<void(TfrmWait &)> act;
    } ways[] = {
        { "Cancel", [](TfrmWait &form) { QTest::mouseClick(form.CancelBtn, Qt::LeftButton); } },
        { "Esc", [](TfrmWait &form) { QTest::keyClick(&form, Qt::Key_Escape); } },
        { "close", [](TfrmWait &form) { form.close(); } },
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        int cancels = 0;
        TfrmWait form(nullptr, [&cancels] { ++cancels; });
        form.show();
        way.act(form);
        EXPECT_EQ(cancels, 1);
        EXPECT_TRUE(form.isVisible());
    }
}

} // namespace
