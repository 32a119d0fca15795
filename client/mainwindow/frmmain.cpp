// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/mainwindow/frmmain.h"

#include "client/base/folderfiles.h"
#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/mainwindow/mainactions.h"
#include "client/mainwindow/maincommands.h"
#include "client/mainwindow/mainstatusbar.h"
#include "client/mainwindow/maintabarea.h"
#include "client/mainwindow/maintoolbar.h"
#include "client/mainwindow/mainwindowbinder.h"
#include "client/mainwindow/mainwindowsize.h"
#include "client/net/imhooks.h"
#include "client/net/tcm.h"
#include "client/services/shellhelpers.h"
#include "client/session/sessions.h"
#include "client/widgets/altkeyguard.h"
#include "client/widgets/mnemonics.h"
#include "platform/screenfit.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>

#include <utility>

using namespace Qt::Literals::StringLiterals;

TfrmMain *frmMain = nullptr;
quint8 AppActive = 1;

namespace {

// The available area of the window's screen; a common small screen's where there is none.
QRect availableArea(const QWidget *window)
{
    const QRect area = AvailableArea(window);
    return area.isEmpty() ? QRect(0, 0, 1024, 768) : area;
}

MainWindowSize::State stateOf(Qt::WindowStates states)
{
    if (states & Qt::WindowMinimized)
        return MainWindowSize::Minimised;
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return MainWindowSize::Maximised;
    return MainWindowSize::Normal;
}

} // namespace

TfrmMain::TfrmMain(TCM *connection, QWidget *parent)
    : QMainWindow(parent)
    , m_cm(connection)
    , Timer(new QTimer(this))
    , m_resizeSettle(new QTimer(this))
{
    setWindowTitle(u"TAVO Zidede"_s);
    setMinimumSize(MainWindowSize::MinWidth, MainWindowSize::MinHeight);
    resize(MainWindowSize::MinWidth, MainWindowSize::MinHeight);

    // Numbers and dates are read and written with explicit rules everywhere, so nothing
    // process-wide is set here.
    LoadSettings();
    Settings.UnlockedFeatures = 0;
    Settings.ProximityZip.clear();
    CreateWorkingFolders();

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [](Qt::ApplicationState state) { AppActive = state == Qt::ApplicationActive ? 1 : 0; });

    SetMainBoxOwner(this);
    Actions = new MainActions(this);
    Actions->buildMenus(menuBar());
    m_commands = new MainCommands(*Actions, this);
    Actions->setCommand(Actions->FileExit1, [this] {
        ExitConfirmed = true;
        close();
    });
    // The tabs' windows are asked before any other window, as closing their tabs would ask.
    m_exit.addCloseQuery([] { return AllSessionsMayClose(); });

    ToolBar = new MainToolBar(*Actions, this);
    addToolBar(Qt::TopToolBarArea, ToolBar);
    menuBar()->setCornerWidget(ToolBar->ListBoxes, Qt::TopRightCorner);

    m_binder = std::make_unique<MainWindowBinder>(*this, *Actions, *ToolBar);
    SetMainCommandBinder(m_binder.get());
    TabArea = new MainTabArea([this] { ResetMainActions(); }, *m_binder, this);
    setCentralWidget(TabArea);
    SetSessionTabStrip(TabArea);
    // A letter that a control of the window acts on now is the control's; a menu keeps its
    // letter while the control holding it is hidden or disabled. Settled when a tab's window
    // shows and again as Alt and a key come, since controls come and go in the meantime.
    const auto yieldMenuLetters = [this] {
        QSet<QChar> taken;
        for (const Mnemonic &m : WindowMnemonics(this, true)) {
            if (m.owner != menuBar())
                taken.insert(m.letter);
        }
        Actions->yieldMenuMnemonics(taken);
    };
    connect(TabArea, &MainTabArea::sessionWindowShown, this, yieldMenuLetters);
    new AltKeyGuard(this, yieldMenuLetters);

    StatusBar = new MainStatusBar(this);
    setStatusBar(StatusBar);
    if (m_cm) {
        connect(m_cm, &TCM::loggedIn, this, &TfrmMain::showLoggedIn);
        connect(m_cm, &TCM::connectionClosed, this, &TfrmMain::showLoggedOut);
        connect(m_cm, &TCM::transferProgress, this, &TfrmMain::ShowTransferProgress);
    }
    RefreshStatusBar();

    // Disconnects that a pushed message or a broken connection asked for are carried out
    // here, outside whatever the connection was doing when it learnt of them.
    Timer->setInterval(2000);
    connect(Timer, &QTimer::timeout, this, &TfrmMain::TimerTimer);
    Timer->start();

    m_resizeSettle->setSingleShot(true);
    m_resizeSettle->setInterval(250);
    connect(m_resizeSettle, &QTimer::timeout, this, &TfrmMain::keepShape);
}

TfrmMain::~TfrmMain()
{
    if (SessionTabs() == TabArea)
        SetSessionTabStrip(nullptr);
    if (MainBoxOwner() == this)
        SetMainBoxOwner(nullptr);
    if (mainCommandBinder() == m_binder.get())
        SetMainCommandBinder(nullptr);
}

void TfrmMain::comeForward()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TfrmMain::ShowMdiChild(QWidget *form)
{
    TabArea->ShowMdiChild(form);
}

void TfrmMain::ResetMainActions()
{
    Actions->ResetMainActions();
}

void TfrmMain::ShowTransferProgress(char direction, qint64 done, qint64 total)
{
    StatusBar->ShowTransferProgress(direction, done, total);
}

void TfrmMain::RefreshStatusBar()
{
    StatusBar->showConnectionState(m_cm && m_cm->IsConnected(true), IMStatus);
}

void TfrmMain::AddCloseQuery(std::function<bool()> ask, std::function<void()> close,
                             std::function<bool()> holds)
{
    m_exit.addCloseQuery(std::move(ask), std::move(close), std::move(holds));
}

void TfrmMain::ResumeExit()
{
    // Posted: the window that held the exit goes on with its own work first.
    QTimer::singleShot(0, this, [this] {
        m_exitResumed = true;
        close();
    });
}

void TfrmMain::SaveMainWindowSize()
{
    SettingsStore store;
    MainWindowSize::save(store, width(), stateOf(windowState()));
}

QSize TfrmMain::room() const
{
    return availableArea(this).marginsRemoved(WindowFrameMargins(this)).size();
}

void TfrmMain::RestoreMainWindowSize()
{
    const SettingsStore store;
    const MainWindowSize::Restored restored
        = MainWindowSize::restore(store, size(), stateOf(windowState()), room());
    if (restored.size != size()) {
        m_expectedSize = restored.size;
        resize(restored.size);
    }
    if (restored.maximise)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmMain::TimerTimer()
{
    if (m_cm)
        m_cm->CheckPendingDisconnect();
    const bool loggedIn = m_cm && m_cm->IsConnected(true);
    StatusBar->showOnlineTime(loggedIn,
                              QDateTime::currentSecsSinceEpoch() - qint64(Settings.LoginTime));
    RefreshStatusBar();
}

void TfrmMain::showLoggedIn(const QString &loginId)
{
    StatusBar->setLoginId(loginId);
    RefreshStatusBar();
    StatusBar->showOnlineTime(true,
                              QDateTime::currentSecsSinceEpoch() - qint64(Settings.LoginTime));
}

void TfrmMain::showLoggedOut()
{
    StatusBar->setLoginId(QString());
    RefreshStatusBar();
    StatusBar->showOnlineTime(false, 0);
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmMain::FormShow()
{
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (MainWindowSize::screenTooSmall(screenRect.size())) {
        ShowHideableMessage(u"Screen resolution is not large enough"_s,
                            MainWindowSize::lowScreenResolutionText(screenRect.size()),
                            Settings.HideLowScreenResMsg, false);
    }
    setMinimumSize(MainWindowSize::minimumIn(room()));
    RestoreMainWindowSize();
    if (!isMaximized()) {
        const QRect place
            = MainWindowSize::firstPlace(size(), WindowFrameMargins(this), availableArea(this));
        if (place.size() != size())
            m_expectedSize = place.size();
        setGeometry(place);
    }
    // The home page until the tabs take over at the end of start-up.
    if (!TabArea->activeSessionWindow())
        TabArea->ShowMdiChild(TabArea->homePage());
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (event->size() == m_expectedSize) {
        // Our own resize, already in shape.
        m_expectedSize = QSize();
        return;
    }
    if (!m_shown || windowState() != Qt::WindowNoState) {
        m_resizeStart = QSize();
        return;
    }
    // The user drags the frame: the shape is kept once the drag settles.
    if (!m_resizeStart.isValid())
        m_resizeStart = event->oldSize().isValid() ? event->oldSize() : event->size();
    m_resizeSettle->start();
}

void TfrmMain::keepShape()
{
    const QSize start = std::exchange(m_resizeStart, QSize());
    if (!start.isValid() || windowState() != Qt::WindowNoState)
        return;
    const QSize fitted = MainWindowSize::fitResize(start, size(), room());
    // Kept whole inside the available area, as it opened.
    const QRect place = FitToArea(QRect(geometry().topLeft(), fitted), WindowFrameMargins(this),
                                  availableArea(this));
    if (place == geometry())
        return;
    if (fitted != size())
        m_expectedSize = fitted;
    setGeometry(place);
}

bool TfrmMain::event(QEvent *event)
{
    // Hints go into the transfer panel, so the other panels keep their places.
    if (event->type() == QEvent::StatusTip) {
        StatusBar->showHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // A held exit run again: its "Exit?" was answered Yes before it was held.
    const bool resumed = std::exchange(m_exitResumed, false);
    // A second close while the exit questions are open waits for their answer.
    if (m_closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    ExitSequence::Steps steps;
    steps.loggedIn = [this] { return m_cm && m_cm->IsConnected(true); };
    steps.disconnect = [this] { m_cm->Disconnect(); };
    steps.cleanPictureCache = [] { CleanPictureCache(); };
    steps.removeSessionTempDir = [] { RemoveSessionTempDir(); };
    steps.saveSettings = [] { SaveSettings(); };
    steps.saveWindowSize = [this] { SaveMainWindowSize(); };
    steps.closeAllSessions = [] { CloseAllSessions(); };
    steps.unloadMapi = [] { UnloadMapi(); };
    const bool exiting = m_exit.run(Settings, ExitConfirmed || resumed, steps);
    m_closing = false;
    if (!exiting) {
        event->ignore();
        return;
    }
    Timer->stop();
    event->accept();
    // The program runs until the main window closes, whatever other windows are open.
    QCoreApplication::quit();
}
