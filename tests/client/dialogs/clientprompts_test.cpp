// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/dialogs/clientprompts.h"

#include "client/dialogs/frminfomsghide.h"
#include "client/dialogs/frmpass.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the modal window of type Form once its loop runs.
template<typename Form> void whenShown(std::function<void(Form *)> act)
{
    // The timer has no parent and frees itself only once a matching window appears. It polls
    // because the window does not exist yet when a test calls this.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *form = qobject_cast<Form *>(QApplication::activeModalWidget())) {
            // Stopping comes before act, so an event loop run inside act cannot fire the timer
            // again. deleteLater is needed because this code runs inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
            act(form);
        }
    });
    timer->start();
}

TEST(ClientPromptsTest, HideableMessageReturnsAnswerAndBoxState)
{
    ClientPrompts prompts;
    // Must be set up before the prompt is called, since that call does not return until the window
    // is answered.
    whenShown<TfrmInfoMsgHide>([](TfrmInfoMsgHide *form) {
        form->DontShowAgainBox->setChecked(true);
        form->YesBtn->click();
    });
    const Prompts::HideableResult yesTicked
        = prompts.hideableMessage(QStringLiteral("Exit?"), QStringLiteral("Exit now?"), true);
    EXPECT_TRUE(yesTicked.answer);
    EXPECT_TRUE(yesTicked.dontShowAgain);

    // The box is left alone this time, so the false result below also shows that the earlier tick
    // is not carried over.
    whenShown<TfrmInfoMsgHide>([](TfrmInfoMsgHide *form) { form->NoBtn->click(); });
    const Prompts::HideableResult no
        = prompts.hideableMessage(QStringLiteral("Exit?"), QStringLiteral("Exit now?"), true);
    EXPECT_FALSE(no.answer);
    EXPECT_FALSE(no.dontShowAgain);
}

TEST(ClientPromptsTest, PasswordCheckPassesTheTypedTextToAccept)
{
    ClientPrompts prompts;
    // The prompt knows no password itself; this function decides, and its answer comes back as the
    // result.
    const auto accept = [](const QString &typed) { return typed == QStringLiteral("Secret"); };
    whenShown<TfrmPass>([](TfrmPass *form) {
        QTest::keyClicks(form->Pass, QStringLiteral("Secret"));
        form->OKBtn->click();
    });
    EXPECT_TRUE(prompts.passwordCheck(accept));

    whenShown<TfrmPass>([](TfrmPass *form) { form->CancelBtn->click(); });
    EXPECT_FALSE(prompts.passwordCheck(accept));
}

} // namespace
