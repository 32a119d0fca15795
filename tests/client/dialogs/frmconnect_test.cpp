// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmconnect.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(FrmConnectTest, CancelOnlyRaisesTheFlag)
{
    // Starts as true so that the check below proves the constructor resets it. The window keeps a
    // reference, so the variable must outlive it.
    bool cancelled = true;
    TfrmConnect form(nullptr, cancelled);
    EXPECT_FALSE(cancelled) << "a new window clears the flag";
    form.show();
    EXPECT_EQ(form.windowTitle(), u"Connecting..."_s);
    EXPECT_EQ(form.Msg->text(), u"Connecting...  Please Wait..."_s);
    EXPECT_EQ(form.CancelBtn->text(), u"Cancel"_s);

    form.CancelBtn->click();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(form.isVisible()) << "the connect closes the window when it has seen the flag";

    cancelled = false;
    // Escape does the same as the button: it raises the flag and leaves the window open.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(form.isVisible());

    // Once the update runs there is nothing left to cancel.
    cancelled = false;
    // The hidden button is what switches Escape off: with nothing to press, the key no longer
    // raises the flag.
    form.CancelBtn->hide();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(cancelled);
}

TEST(FrmConnectTest, ProgressIsHeldAtTheMaximum)
{
    bool cancelled = false;
    TfrmConnect form(nullptr, cancelled);
    form.SetProgress(6, 24);
    EXPECT_EQ(form.ProgressBar->maximum(), 24);
    EXPECT_EQ(form.ProgressBar->value(), 6);
    // More than the total may be reported; 34 of 24 is shown as 24.
    form.SetProgress(34, 24);
    EXPECT_EQ(form.ProgressBar->value(), 24);
    // The maximum is replaced on each call, so a new phase can count in another unit: 500 is above
    // the old limit of 24 but fits 8192.
    form.SetProgress(500, 8192);
    EXPECT_EQ(form.ProgressBar->maximum(), 8192);
    EXPECT_EQ(form.ProgressBar->value(), 500);
}

} // namespace
