// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/connectui.h"

// The program's windows: TfrmConnect (kept in frmConnect while it exists, following the
// transfer progress of tcm), TfrmLogin, TfrmLoginAlert and the main window frmMain.
class WidgetConnectUi : public ConnectUi
{
public:
    explicit WidgetConnectUi(TCM &tcm);
    ~WidgetConnectUi() override;

    void begin() override;
    void end() override;
    void setBusyCursor(bool busy) override;
    void setProgress(int position, int maximum) override;
    bool processEventsAndCheckCancel() override;
    void showUpdating() override;
    LoginAnswer askLogin(bool retry, const QString &loginId, bool savePassword) override;
    void showLoginAlert(const QString &text, const QString &link) override;
    void exitAfterUpdate() override;

private:
    TCM &m_tcm;
    bool m_busy = false;
};
