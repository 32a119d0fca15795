// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/app/widgetconnectui.h"

#include "client/dialogs/frmconnect.h"
#include "client/dialogs/frmlogin.h"
#include "client/dialogs/frmloginalert.h"
#include "client/mainwindow/frmmain.h"
#include "client/net/tcm.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

namespace {

// Puts the connection's progress, login and alert windows on screen for a TCM. begin() opens the
// connect window and disables the main window; end() undoes both, and the calls between them reach
// the window through the global frmConnect. A cancel click goes by signal to the TCM, whose
// ConnectCancelled flag processEventsAndCheckCancel() hands back to the caller.
void centreOnMainWindow(QWidget *window)
{
    if (!frmMain)
        return;
    window->adjustSize();
    // Centre minus half the size gives the top left corner: a main window at 100,100 sized 800x600
    // has its centre at 499,399, and a 400x200 window then goes to 300,300.
    window->move(frmMain->frameGeometry().center() - window->rect().center());
}

} // namespace

WidgetConnectUi::WidgetConnectUi(TCM &tcm)
    : m_tcm(tcm)
{ }

WidgetConnectUi::~WidgetConnectUi()
{
    // An override cursor still set here would stay on the whole application.
    setBusyCursor(false);
}

void WidgetConnectUi::begin()
{
    frmConnect = new TfrmConnect(nullptr, m_tcm.ConnectCancelled);
    QObject::connect(
        &m_tcm, &TCM::transferProgress, frmConnect, [](char, qint64 position, qint64 maximum) {
            frmConnect->SetProgress(static_cast<int>(position), static_cast<int>(maximum));
        });
    QObject::connect(frmConnect, &TfrmConnect::cancelRequested, &m_tcm, &TCM::CancelRequest);
    centreOnMainWindow(frmConnect);
    m_tcm.setCancelWindow(frmConnect);
    frmConnect->show();
    frmConnect->repaint();
    if (frmMain)
        frmMain->setEnabled(false);
}

void WidgetConnectUi::end()
{
    if (frmMain)
        frmMain->setEnabled(true);
    // Cleared before the delete, so the TCM is not left with a pointer to a destroyed window.
    m_tcm.setCancelWindow(nullptr);
    delete frmConnect;
    frmConnect = nullptr;
    setBusyCursor(false);
}

void WidgetConnectUi::setBusyCursor(bool busy)
{
    // Qt stacks override cursors: the calls true, true, false must push once and pop once, or the
    // wait cursor would remain.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WidgetConnectUi::setProgress(int position, int maximum)
{
    if (frmConnect)
        frmConnect->SetProgress(position, maximum);
}

bool WidgetConnectUi::processEventsAndCheckCancel()
{
    // A cancel click is delivered only while events run, so this comes before the flag is read.
    QCoreApplication::processEvents();
    return m_tcm.ConnectCancelled;
}

void WidgetConnectUi::showUpdating()
{
    if (!frmConnect)
        return;
    frmConnect->setWindowTitle(TfrmConnect::tr("Updating..."));
    frmConnect->Msg->setText(
        TfrmConnect::tr("Please wait while your software is updated with new features..."));
    frmConnect->CancelBtn->hide();
    frmConnect->repaint();
}

ConnectUi::LoginAnswer WidgetConnectUi::askLogin(bool retry, const QString &loginId,
                                                 bool savePassword)
{
    LoginAnswer answer;
    {
        TfrmLogin dialog(nullptr, retry, loginId, savePassword);
        centreOnMainWindow(&dialog);
        dialog.exec();
        answer.cancelled = dialog.Cancelled();
        answer.loginId = dialog.LoginID();
        answer.password = dialog.Password();
        answer.savePassword = dialog.SavePassword();
    }
    QCoreApplication::processEvents();
    return answer;
}

void WidgetConnectUi::showLoginAlert(const QString &text, const QString &link)
{
    TfrmLoginAlert alert(nullptr, text, link);
    centreOnMainWindow(&alert);
    frmLoginAlert = &alert;
    alert.exec();
    frmLoginAlert = nullptr;
}

void WidgetConnectUi::exitAfterUpdate()
{
    if (frmMain) {
        frmMain->ExitConfirmed = true;
        // Closing saves the settings.
        frmMain->close();
    }
    // At once: nothing of the feature that asked for the connection may run on, and the
    // update manager waits for this process to end.
    std::fflush(nullptr);
    // Skips destructors and atexit handlers, hence the explicit flush before it.
    std::_Exit(0);
}
