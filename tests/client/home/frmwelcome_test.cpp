// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/home/frmwelcome.h"

#include "tests/support/fakedesktopshell.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Clicks through the welcome window: the training link opens its page in the desktop shell and
// leaves the window open, while the start button closes it with an accepted result.
TEST(WelcomeTest, TrainingOpensTheTrainingPageWithoutTheRedirectAndOKCloses)
{
    FakeDesktopShell shell;
    TfrmWelcome welcome;
    welcome.show();

    welcome.TrainingLink->click();
    EXPECT_EQ(shell.urls, QList<QUrl> { QUrl(TfrmWelcome::TrainingPage()) });
    EXPECT_TRUE(welcome.isVisible());

    welcome.StartBtn->click();
    EXPECT_TRUE(welcome.isHidden());
    EXPECT_EQ(welcome.result(), QDialog::Accepted);
}

} // namespace
