// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// "Connecting...": shown while the client connects and logs in. Cancel (or Esc) raises the
// flag it was given, which the connect looks at after each step, and says so by
// cancelRequested, which ends the wait for the server in progress.
class TfrmConnect : public QDialog
{
    Q_OBJECT

public:
    // Clears cancelled; Cancel sets it.
    TfrmConnect(QWidget *owner, bool &cancelled);

    // Maximum first, then the position (held at the maximum).
    void SetProgress(int position, int max);

    QLabel *Msg;
    QProgressBar *ProgressBar;
    QPushButton *CancelBtn;

Q_SIGNALS:
    // Cancel was pressed: a request waiting for the server ends at once.
    void cancelRequested();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CancelBtnClick();

    bool &m_cancelled;
};

// The connect window while a connect runs; null otherwise.
extern TfrmConnect *frmConnect;
