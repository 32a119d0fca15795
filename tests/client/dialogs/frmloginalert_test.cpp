// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmloginalert.h"

#include "client/dialogs/loginalertlayout.h"
#include "tests/support/fakedesktopshell.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The expected sizes follow two sums taken from the table. Client width is text width plus 114,
// with text capped at 400 and the result at least 216, so 200 gives 314 and 10 gives 216. Client
// height stays 121 up to a text height of 49, and each pixel above that adds one: 64 gives 121 +
// 15 = 136.
TEST(LoginAlertLayoutTest, FitsTheWindowToTheText)
{
    struct Case
    {
        const char *name;
        QSize msg;
        QSize client;
        int okLeft;
        // Pixels the button row moves below its usual top of 80, which equals the growth of the
        // client height over 121.
        int downBy;
    };
    const Case cases[] = {
        { "full-width line", { 400, 16 }, { 514, 121 }, 405, 0 },
        { "tallest text that fits", { 400, 49 }, { 514, 121 }, 405, 0 },
        { "taller text pushes the buttons down", { 400, 50 }, { 514, 122 }, 405, 1 },
        { "four lines", { 400, 64 }, { 514, 136 }, 405, 15 },
        { "short line narrows the window", { 200, 16 }, { 314, 121 }, 205, 0 },
        { "short and tall", { 300, 80 }, { 414, 152 }, 305, 31 },
        { "word longer than a line", { 450, 16 }, { 514, 121 }, 405, 0 },
        { "tiny text keeps both buttons inside", { 10, 16 }, { 216, 121 }, 107, 0 },
        { "empty text", { 0, 0 }, { 216, 121 }, 107, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LoginAlertLayout layout = LoginAlertLayout::compute(c.msg);
        EXPECT_EQ(layout.clientSize, c.client);
        // Only the width is capped: the bound reuses the text's own height, so 450 x 16 becomes
        // 400 x 16.
        EXPECT_EQ(layout.msg, QRect(QPoint(64, 16), c.msg.boundedTo(QSize(400, c.msg.height()))));
        EXPECT_EQ(layout.okBtn, QRect(c.okLeft, 80 + c.downBy, 89, 25));
        EXPECT_EQ(layout.moreInfoBtn, QRect(c.okLeft - 99, 80 + c.downBy, 89, 25));
        // The narrowest window decides this: with OK at 107, More Info starts at 107 - 99 = 8 and
        // must not lie left of the picture.
        EXPECT_GE(layout.moreInfoBtn.left(), layout.image.left());
    }
}

TEST(FrmLoginAlertTest, ShowsTheTextAndOffersTheLink)
{
    // Stands in for the desktop before the button is clicked, so the link is recorded in urls.
    FakeDesktopShell shell;
    TfrmLoginAlert alert(nullptr, u"Prices & terms change today"_s, u"http://news.example/1"_s);
    alert.show();
    EXPECT_EQ(alert.windowTitle(), u"Urgent Message!"_s);
    EXPECT_EQ(alert.Msg->text(), u"Prices & terms change today"_s);
    // With the default automatic format, QLabel could take a message containing tags for rich
    // text.
    EXPECT_EQ(alert.Msg->textFormat(), Qt::PlainText);
    EXPECT_EQ(alert.Msg->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(alert.OKBtn->text(), u"&Close"_s);
    ASSERT_TRUE(alert.MoreInfoBtn->isVisible());
    EXPECT_EQ(alert.MoreInfoBtn->text(), u"&More Info"_s);

    // Following the link leaves the message open; it is the OK button that closes it.
    alert.MoreInfoBtn->click();
    EXPECT_EQ(shell.urls, QList<QUrl> { QUrl(u"http://news.example/1"_s) });
    EXPECT_TRUE(alert.isVisible());
    alert.OKBtn->click();
    EXPECT_FALSE(alert.isVisible());
}

TEST(FrmLoginAlertTest, NoLinkNoMoreInfo)
{
    TfrmLoginAlert alert(nullptr, u"Hello"_s, QString());
    alert.show();
    EXPECT_FALSE(alert.MoreInfoBtn->isVisible());
    EXPECT_TRUE(alert.OKBtn->isVisible());
}

} // namespace
