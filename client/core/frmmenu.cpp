// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/core/frmmenu.h"

#include "client/core/featurepassword.h"
#include "client/core/frmmain.h"
#include "client/core/frmsplash.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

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

    RemoveSplashTimer->setInterval(10);
    RemoveSplashTimer->setSingleShot(true);
    connect(RemoveSplashTimer, &QTimer::timeout, this, &TfrmMenu::RemoveSplashTimerTimer);
    if (frmSplash)
        RemoveSplashTimer->start();
}

void TfrmMenu::RemoveSplashTimerTimer()
{
    RemoveSplashTimer->stop();
    if (!frmSplash)
        return;
    connect(frmSplash, &TfrmSplash::fadeFinished, this, &TfrmMenu::finishStartup,
            Qt::SingleShotConnection);
    frmSplash->startFadeOut();
}

void TfrmMenu::finishStartup()
{
    frmSplash->deleteLater();
    frmSplash = nullptr;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();

    if (!RequireFeaturePassword(FeatureBit::StartUp, false)) {
        if (frmMain) {
            frmMain->ExitConfirmed = true;
            frmMain->close();
        }
        return;
    }
    Q_EMIT startupFinished();
}
