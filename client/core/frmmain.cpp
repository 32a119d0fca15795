// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/core/frmmain.h"

#include "client/core/folders.h"
#include "client/core/settings.h"
#include "client/core/tcm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

TfrmMain *frmMain = nullptr;

TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("TAVO Zidede"));
    resize(1024, 720);

    LoadSettings();
    CreateWorkingFolders();
    Settings.UnlockedFeatures = 0;
    Settings.ProximityZip.clear();

    // Disconnects that a pushed message or a broken connection asked for are carried out
    // here, outside whatever the connection was doing when it learnt of them.
    auto *disconnectTimer = new QTimer(this);
    disconnectTimer->setInterval(2000);
    connect(disconnectTimer, &QTimer::timeout, this, [] {
        if (CM)
            CM->CheckPendingDisconnect();
    });
    disconnectTimer->start();

    // The logged-in user, as long as the session stands.
    auto *userPanel = new QLabel(this);
    statusBar()->addPermanentWidget(userPanel);
    if (CM) {
        connect(CM, &TCM::loggedIn, userPanel, &QLabel::setText);
        connect(CM, &TCM::connectionClosed, userPanel, &QLabel::clear);
    }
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
    if (CM)
        CM->Disconnect();
    RemoveSessionTempDir();
    SaveSettings();
    event->accept();
    // The program runs until the main window closes, whatever other windows are open.
    QCoreApplication::quit();
}
