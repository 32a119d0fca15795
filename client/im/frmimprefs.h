// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class IMSession;

// "TAVOim Preferences": the nickname and start-up, the welcome and quick messages, the alert
// sounds, and the company's call groups with their schedules. OK saves the store's part and
// sends the server's, then the session's preferences are loaded again.
class TfrmIMPrefs : public QDialog
{
    Q_OBJECT
public:
    TfrmIMPrefs(IMSession &session, QWidget *owner = nullptr);
    ~TfrmIMPrefs() override;

    // -- prefs: further public members here --

private:
    IMSession &m_session;

    // -- prefs: private members here --
};
