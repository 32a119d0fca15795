// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QMainWindow>

// The client's main window, "TAVO Zidede". Its constructor loads the settings; closing it
// saves them and ends the program.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);

    // Set when the program is to end without asking the user first.
    bool ExitConfirmed = false;

    // Brings the window to the front, restoring it when minimised (a second start of the
    // client asks for this).
    void comeForward();

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TfrmMain *frmMain;
