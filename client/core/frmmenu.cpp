// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/core/frmmenu.h"

#include "client/core/featurepassword.h"
#include "client/core/frmmain.h"
#include "client/core/frmsplash.h"
#include "client/core/settings.h"
#include "client/core/tcm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

// Shows the home page and uses it to finish the start-up. If a splash exists, the constructor
// starts a one-shot timer; its tick starts the fade, and the end of the fade runs finishStartup,
// which frees the splash, asks for the password, connects if wanted and then emits
// startupFinished. When the password is refused, the main window is closed instead and the signal
// is not emitted.
TfrmMenu *frmMenu = nullptr;

TfrmMenu::TfrmMenu(QWidget *parent)
    : QWidget(parent)
    , RemoveSplashTimer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Home"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("TAVO Zidede"), this);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    // The tick needs a running event loop, so the fade cannot begin while the windows are still
    // being constructed.
    RemoveSplashTimer->setInterval(10);
    RemoveSplashTimer->setSingleShot(true);
    connect(RemoveSplashTimer, &QTimer::timeout, this, &TfrmMenu::RemoveSplashTimerTimer);
    if (frmSplash)
        RemoveSplashTimer->start();
}

void TfrmMenu::RemoveSplashTimerTimer()
{
    // The method is public; stopping the timer keeps a pending tick from running it again after a
    // direct call.
    RemoveSplashTimer->stop();
    if (!frmSplash)
        return;
    // Connected before the fade starts, so that a fade ending at once is still noticed.
    connect(frmSplash, &TfrmSplash::fadeFinished, this, &TfrmMenu::finishStartup,
            Qt::SingleShotConnection);
    frmSplash->startFadeOut();
}

void TfrmMenu::finishStartup()
{
    // Hidden at once: deleteLater waits for this event loop level, and the connect below can
    // run modal dialogs first.
    frmSplash->hide();
    frmSplash->deleteLater();
    frmSplash = nullptr;
    // Override cursors form a stack, so a single restore could merely uncover the next one.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();

    if (!RequireFeaturePassword(FeatureBit::StartUp, false)) {
        if (frmMain) {
            frmMain->ExitConfirmed = true;
            frmMain->close();
        }
        return;
    }
    // Connect on start unless the user holds Shift down to stay offline.
    if (Settings.ConnectOnStart
        && !QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier) && CM) {
        CM->EnsureConnected();
    }
    Q_EMIT startupFinished();
}
