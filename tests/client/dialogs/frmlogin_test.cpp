// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmlogin.h"

#include "tests/support/fakeprompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(FrmLoginTest, ShowsTheStoredLoginButNeverThePassword)
{
    // The arguments after the parent are whether this is a retry, the stored login ID and the
    // starting state of the box.
    TfrmLogin form(nullptr, false, u"ann"_s, true);
    form.show();
    EXPECT_EQ(form.windowTitle(), u"Login"_s);
    EXPECT_EQ(form.uid->text(), u"ann"_s);
    EXPECT_EQ(form.uid->maxLength(), 30);
    EXPECT_TRUE(form.pwd->text().isEmpty());
    EXPECT_EQ(form.pwd->maxLength(), 20);
    EXPECT_EQ(form.pwd->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(form.SavePwd->isChecked());
    EXPECT_EQ(form.SavePwd->text(), u"Don't ask this again (login automatically)"_s);
    EXPECT_FALSE(form.BadMsg->isVisible());
    // An ID alone is not enough: OK needs both boxes filled.
    EXPECT_FALSE(form.OKBtn->isEnabled());
    EXPECT_EQ(form.focusWidget(), form.pwd) << "the Login ID is there, the password is not";
    // Five minutes, in milliseconds.
    EXPECT_EQ(form.WaitTimer->interval(), 300000);
    EXPECT_TRUE(form.WaitTimer->isActive());
}

TEST(FrmLoginTest, RetryShowsTheNoticeUntilSomethingIsTyped)
{
    TfrmLogin form(nullptr, true, QString(), false);
    form.show();
    EXPECT_TRUE(form.BadMsg->isVisible());
    EXPECT_EQ(form.BadMsg->text(), u"Incorrect login information.  Please try again..."_s);
    EXPECT_EQ(form.BadMsg->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(form.BadMsg->font().bold());
    // With no ID stored, typing starts in the ID box instead of the password box.
    EXPECT_EQ(form.focusWidget(), form.uid);

    // The first typed text removes the notice, even before the login is complete.
    QTest::keyClicks(form.uid, u"bob"_s);
    EXPECT_FALSE(form.BadMsg->isVisible());
    EXPECT_FALSE(form.OKBtn->isEnabled()) << "no password yet";
    QTest::keyClicks(form.pwd, u"x"_s);
    EXPECT_TRUE(form.OKBtn->isEnabled());
    // The button follows both boxes all the time, so emptying one disables it again.
    form.uid->clear();
    EXPECT_FALSE(form.OKBtn->isEnabled());
}

TEST(FrmLoginTest, EnterMovesFromIdToPasswordThenLogsIn)
{
    TfrmLogin form(nullptr, false, QString(), false);
    form.show();
    QTest::keyClicks(form.uid, u"bob"_s);
    // Key_Return is the main key and Key_Enter the one on the keypad; the test uses each of them
    // once.
    QTest::keyClick(form.uid, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), form.pwd);
    EXPECT_TRUE(form.isVisible());

    // Enter in the password box acts as OK, even while OK is disabled.
    QTest::keyClick(form.pwd, Qt::Key_Enter);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Cancelled());
    EXPECT_EQ(form.LoginID(), u"bob"_s);
    // Enter went through with nothing typed, so callers must be ready for an empty password.
    EXPECT_TRUE(form.Password().isEmpty());
}

TEST(FrmLoginTest, OkGivesTrimmedValuesAndNeverSavesAnIdWithColon)
{
    struct Case
    {
        QString uid;
        bool checked;
        QString loginId;
        bool save;
    };
    // The IDs are trimmed, but a colon stays in the ID and only stops it from being saved, even
    // with the box ticked.
    const Case cases[] = {
        { u"  ann "_s, true, u"ann"_s, true },
        { u"ann"_s, false, u"ann"_s, false },
        { u"shop:ann"_s, true, u"shop:ann"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uid.toStdString());
        // The box starts in the opposite state, so the result must come from the setting made
        // below and not from the constructor.
        TfrmLogin form(nullptr, false, QString(), !c.checked);
        form.show();
        form.uid->setText(c.uid);
        form.pwd->setText(u" pw "_s);
        form.SavePwd->setChecked(c.checked);
        form.OKBtn->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.Cancelled());
        EXPECT_EQ(form.LoginID(), c.loginId);
        EXPECT_EQ(form.Password(), u"pw"_s);
        EXPECT_EQ(form.SavePassword(), c.save);
    }
}

TEST(FrmLoginTest, CancelAndEscapeCancel)
{
    TfrmLogin cancelled(nullptr, false, u"ann"_s, true);
    cancelled.show();
    cancelled.pwd->setText(u"pw"_s);
    // Both boxes are filled in, so only the button makes this count as cancelled.
    cancelled.CancelBtn->click();
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_TRUE(cancelled.Cancelled());

    TfrmLogin escaped(nullptr, false, u"ann"_s, true);
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_TRUE(escaped.Cancelled());
}

TEST(FrmLoginTest, WaitingTooLongGivesUp)
{
    // Catches the warning, which would otherwise open a real window and hold up the test.
    FakePrompts prompts;
    TfrmLogin form(nullptr, false, u"ann"_s, true);
    form.show();
    // Changing the interval of a running QTimer restarts it, so it fires after 5 ms instead of
    // five minutes.
    form.WaitTimer->setInterval(5);
    // The timer needs a running event loop, which this wait provides.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 5000));
    EXPECT_TRUE(form.Cancelled());
    // Checked with ASSERT because the lines below read the first entry.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, u"warning"_s);
    EXPECT_EQ(prompts.shown[0].caption, u"Connection time exceeded"_s);
    EXPECT_EQ(prompts.shown[0].text,
              u"You have exceeded the amount of time that the server will wait for a password.  "
              "Please click OK to re-connect and try again."_s);
}

} // namespace
