// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/mainwindow/exitsequence.h"

#include <QMainWindow>
#include <QPointer>
#include <QRgb>

#include <functional>
#include <memory>

class MainActions;
class MainCommands;
class MainWindowBinder;
class MainStatusBar;
class MainTabArea;
class MainToolBar;
class QTimer;
class TCM;

// The client's main window, "TAVO Zidede": menus, toolbar, the session tabs over the window
// area, and the status bar. Its constructor does the start-of-run set-up (settings, working
// folders); its close runs the exit sequence, and the program ends with it. A two-second timer
// carries out disconnects the connection asked for and shows the online time.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    // connection: the connection whose state the window shows and that it ends on exit.
    explicit TfrmMain(TCM *connection, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Set when the program is to end without asking the user first (File > Exit, the home
    // page's Exit, a refused start-up password). It never goes back to false.
    bool ExitConfirmed = false;

    MainActions *Actions;
    MainToolBar *ToolBar;
    MainTabArea *TabArea;
    MainStatusBar *StatusBar;

    // Brings the window to the front, restoring it when minimised (a second start of the
    // client asks for this).
    void comeForward();

    // Shows a window in the window area and lets it bind the shared commands.
    void ShowMdiChild(QWidget *form);
    void ResetMainActions();

    // Transfer progress in the status bar (the connection's transfers of 1000 bytes or more).
    void ShowTransferProgress(char direction, qint64 done, qint64 total);
    // Redraws the connection and messenger icons (after the messenger's status changed).
    void RefreshStatusBar();

    // A window that must agree before the client ends (the presentation publisher, an
    // order form, the messenger) adds its question here.
    void AddCloseQuery(std::function<bool()> ask, std::function<void()> close = {},
                       std::function<bool()> holds = {});
    // The exit a window held, run again once that window can be asked; "Exit?" was answered.
    void ResumeExit();

    // Section "User" of the store: "Screen Width" (in the normal state only) and
    // "Screen Window State".
    void SaveMainWindowSize();
    void RestoreMainWindowSize();

    // The two-second timer's work.
    void TimerTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FormShow();
    void keepShape();
    // The contents' room on the window's screen: the available area less the window's frame.
    QSize room() const;
    void showLoggedIn(const QString &loginId);
    void showLoggedOut();

    QPointer<TCM> m_cm;
    MainCommands *m_commands;
    std::unique_ptr<MainWindowBinder> m_binder;
    QTimer *Timer;
    QTimer *m_resizeSettle;
    ExitSequence m_exit;
    bool m_shown = false;
    bool m_closing = false;
    bool m_exitResumed = false;
    QSize m_resizeStart;
    QSize m_expectedSize;
};

extern TfrmMain *frmMain;

// The background colour forms take.
inline constexpr QRgb FormColor = 0xF8F8F8;
// 1 while the client is the active application, 0 while another one is.
extern quint8 AppActive;
