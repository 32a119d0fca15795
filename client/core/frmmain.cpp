// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/core/frmmain.h"

#include "client/core/settings.h"

#include <QCloseEvent>
#include <QCoreApplication>

TfrmMain *frmMain = nullptr;

TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("TAVO Zidede"));
    resize(1024, 720);

    LoadSettings();
    Settings.UnlockedFeatures = 0;
    Settings.ProximityZip.clear();
}

void TfrmMain::comeForward()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    SaveSettings();
    event->accept();
    // The program runs until the main window closes, whatever other windows are open.
    QCoreApplication::quit();
}
