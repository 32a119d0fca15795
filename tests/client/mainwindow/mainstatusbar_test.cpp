// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/mainstatusbar.h"

#include <gtest/gtest.h>

namespace {

// Checks the texts and images of the main window's status bar. Two tests call the static text
// functions with tables of input, and the other two drive a MainStatusBar and read its panels
// back. The panel tests depend on call order, since each call builds on the state left by the one
// before.
TEST(MainWindowStatusTest, OnlineTimeInHoursAndMinutesOfTwoDigits)
{
    struct Case
    {
        bool loggedIn;
        qint64 seconds;
        const char *expected;
    };
    // Seconds are cut off, not rounded: 36000 + 3599 is 10h 59m 59s and shows as 10h:59m. Hours
    // may grow past two digits, and negative time counts as zero.
    const Case cases[] = {
        { true, 3725, "Zidede: 01h:02m" },
        { true, 0, "Zidede: 00h:00m" },
        { true, 59, "Zidede: 00h:00m" },
        { true, 36000 + 59 * 60 + 59, "Zidede: 10h:59m" },
        { true, 100 * 3600 + 60, "Zidede: 100h:01m" },
        // A clock set back while logged in.
        { true, -500, "Zidede: 00h:00m" },
        { false, 3725, "Offline" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MainStatusBar::onlineTimeText(c.loggedIn, c.seconds),
                  QString::fromLatin1(c.expected))
            << c.seconds;
    }
}

TEST(MainWindowStatusTest, TransferProgressUntilTheTransferIsDone)
{
    struct Case
    {
        char direction;
        // 64 bits wide, as the case of 3000000000 of 4000000000 bytes doesn't fit in a signed
        // 32-bit integer.
        qint64 done, total;
        const char *expected;
    };
    // Percentages round down, so 1999 of 2000 gives 99 and 100% is not shown early. Once done
    // reaches or passes total the text is empty, and a total of zero gives empty text too.
    const Case cases[] = {
        { 'R', 500, 2000, "Receiving 25% of 2000 bytes" },
        { 'W', 0, 1000, "Sending 0% of 1000 bytes" },
        { 'S', 1999, 2000, "Sending 99% of 2000 bytes" },
        { 'R', 3000000000, 4000000000, "Receiving 75% of 4000000000 bytes" },
        { 'R', 2000, 2000, "" },
        { 'R', 2500, 2000, "" },
        { 'R', -1, 0, "" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MainStatusBar::transferProgressText(c.direction, c.done, c.total),
                  QString::fromLatin1(c.expected))
            << c.done << " of " << c.total;
    }
}

TEST(MainWindowStatusTest, PanelsShowStateAndWriteTheTimeOnlyWhenItChanges)
{
    MainStatusBar bar;
    EXPECT_EQ(bar.panelText(MainStatusBar::OnlineTimePanel), QStringLiteral("Offline"));
    EXPECT_EQ(bar.panelImage(MainStatusBar::ConnectionPanel), 19);
    EXPECT_EQ(bar.panelImage(MainStatusBar::MessengerPanel), 41);

    // The result tells whether the panel text changed. It already reads "Offline", so this is
    // false; 60 and 119 seconds both show 00h:01m, so only the step to 120 counts as a change.
    EXPECT_FALSE(bar.showOnlineTime(false, 0));
    EXPECT_TRUE(bar.showOnlineTime(true, 60));
    EXPECT_FALSE(bar.showOnlineTime(true, 119));
    EXPECT_TRUE(bar.showOnlineTime(true, 120));
    EXPECT_EQ(bar.panelText(MainStatusBar::OnlineTimePanel), QStringLiteral("Zidede: 00h:02m"));

    bar.showConnectionState(true, 1);
    EXPECT_EQ(bar.panelImage(MainStatusBar::ConnectionPanel), 18);
    EXPECT_EQ(bar.panelImage(MainStatusBar::MessengerPanel), 40);
    // Still connected, but a second argument of 0 puts the messenger image back to 41.
    bar.showConnectionState(true, 0);
    EXPECT_EQ(bar.panelImage(MainStatusBar::MessengerPanel), 41);

    bar.setLoginId(QStringLiteral("demo"));
    EXPECT_EQ(bar.panelText(MainStatusBar::UserPanel), QStringLiteral("demo"));
    bar.ShowTransferProgress('R', 500, 2000);
    EXPECT_EQ(bar.panelText(MainStatusBar::TransferPanel),
              QStringLiteral("Receiving 25% of 2000 bytes"));
    bar.ShowTransferProgress('R', 2000, 2000);
    EXPECT_TRUE(bar.panelText(MainStatusBar::TransferPanel).isEmpty());
}

TEST(MainWindowStatusTest, CommandHintsShowInTheTransferPanelUntilThePointerLeaves)
{
    MainStatusBar bar;
    bar.ShowTransferProgress('R', 500, 2000);
    bar.showHint(QStringLiteral("Print this information"));
    // Progress arriving under a hint must not overwrite it, yet has to be remembered: ending the
    // hint shows 50%, from 1000 of 2000, and not the earlier 25%.
    bar.ShowTransferProgress('R', 1000, 2000);
    EXPECT_EQ(bar.panelText(MainStatusBar::TransferPanel),
              QStringLiteral("Print this information"));
    bar.showHint(QString());
    EXPECT_EQ(bar.panelText(MainStatusBar::TransferPanel),
              QStringLiteral("Receiving 50% of 2000 bytes"));
}

} // namespace
