// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QWidget>

class QTimer;

// The home page, shown in the main window. Created last at start-up; its timer finishes the
// start-up once the event loop runs.
class TfrmMenu : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMenu(QWidget *parent = nullptr);

    // The end of start-up: fades the splash out and frees it, then asks for the check-point
    // password when the user protected the program's start (refusing it ends the program),
    // and connects when the user chose to connect on start.
    void RemoveSplashTimerTimer();

Q_SIGNALS:
    void startupFinished();

private:
    void finishStartup();

    QTimer *RemoveSplashTimer;
};

extern TfrmMenu *frmMenu;
