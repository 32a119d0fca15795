// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/frmpass.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The window shown without a modal loop; accept() takes "Secret" in any letter case and counts
// the texts it was asked about.
class FrmPassTest : public ::testing::Test
{
protected:
    FrmPassTest()
        : form(nullptr, passed, [this](const QString &typed) {
            // Recorded before comparing, so refused texts are counted as well as the accepted one.
            asked << typed;
            return typed.compare(QStringLiteral("Secret"), Qt::CaseInsensitive) == 0;
        })
    {
        form.show();
    }

    // The order of these members matters, because they are initialised as declared. The form
    // clears passed in its constructor; were it declared first, this initialiser would run later
    // and set the flag back to true. The list must likewise exist before the form can call the
    // lambda that appends to it.
    bool passed = true; // the window must clear it
    QStringList asked;
    TfrmPass form;
};

TEST_F(FrmPassTest, OpensEmptyWithOkDisabledUntilSomethingIsTyped)
{
    EXPECT_FALSE(passed);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Security Check-Point"));
    EXPECT_EQ(form.Pass->maxLength(), 20);
    EXPECT_EQ(form.Pass->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(form.BadPass->isVisible());
    EXPECT_FALSE(form.OKBtn->isEnabled());
    QTest::keyClicks(form.Pass, QStringLiteral("s"));
    EXPECT_TRUE(form.OKBtn->isEnabled());
    QTest::keyClick(form.Pass, Qt::Key_Backspace);
    EXPECT_FALSE(form.OKBtn->isEnabled());
}

TEST_F(FrmPassTest, WrongPasswordWarnsAndAllowsAnotherTry)
{
    // Three rounds show that a refusal neither closes the window nor uses up the tries. Each round
    // relies on the field having been emptied by the one before.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QTest::keyClicks(form.Pass, QStringLiteral("wrong"));
        form.OKBtn->click();
        EXPECT_TRUE(form.BadPass->isVisible());
        // The field is emptied while the warning stays up, although typing afterwards hides it.
        EXPECT_TRUE(form.Pass->text().isEmpty());
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(passed);
    }
    EXPECT_EQ(form.BadPass->text(), QStringLiteral("Incorrect Password.  Please try again..."));
    EXPECT_TRUE(form.BadPass->font().bold());
    EXPECT_EQ(form.BadPass->palette().color(QPalette::WindowText), QColor(Qt::red));

    // Typing again takes the warning away; the right password in other letter case passes.
    QTest::keyClicks(form.Pass, QStringLiteral("sECRET"));
    // Looked at before OK is clicked, so it is the typing and not the acceptance that removed the
    // warning.
    EXPECT_FALSE(form.BadPass->isVisible());
    form.OKBtn->click();
    EXPECT_TRUE(passed);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(FrmPassTest, EnterActsAsOkEvenWhenEmpty)
{
    // OK is disabled while the field is empty, but Return still gets the same refusal as a wrong
    // password.
    QTest::keyClick(form.Pass, Qt::Key_Return);
    EXPECT_TRUE(form.BadPass->isVisible());
    EXPECT_TRUE(form.isVisible());
    QTest::keyClicks(form.Pass, QStringLiteral("Secret"));
    // Key_Enter is the keypad key and Key_Return the main one; both have to work.
    QTest::keyClick(form.Pass, Qt::Key_Enter);
    EXPECT_TRUE(passed);
    EXPECT_FALSE(form.isVisible());
    // The empty try is missing here, so it was refused without asking accept().
    EXPECT_EQ(asked, QStringList { QStringLiteral("Secret") });
}

TEST_F(FrmPassTest, CancelAndCloseButtonLeaveTheResultCleared)
{
    QTest::keyClicks(form.Pass, QStringLiteral("Secret"));
    form.CancelBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(passed);

    // The same window is shown again to prove that the password typed before Cancel does not
    // survive.
    form.show();
    EXPECT_TRUE(form.Pass->text().isEmpty());
    QTest::keyClicks(form.Pass, QStringLiteral("Secret"));
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(passed);
    // The right password was typed both times, yet neither way out passed it on for checking.
    EXPECT_TRUE(asked.isEmpty());
}

} // namespace
