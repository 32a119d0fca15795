// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "Login": asks for the Login ID and password. The stored password is never shown. The server
// stops waiting for a login after five minutes, so the dialog gives up then too (WaitTimer,
// started when the dialog is created; tests shorten its interval).
class TfrmLogin : public QDialog
{
    Q_OBJECT

public:
    // retry shows the notice that the last login failed.
    TfrmLogin(QWidget *owner, bool retry, const QString &loginId, bool savePassword);

    // The outcome, read after the dialog closed.
    bool Cancelled() const { return m_cancelled; }
    QString LoginID() const { return m_loginId; }
    QString Password() const { return m_password; }
    // Never set for a Login ID with ':' in it.
    bool SavePassword() const { return m_savePassword; }

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *uid;
    QLineEdit *pwd;
    QCheckBox *SavePwd;
    QLabel *BadMsg;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    QTimer *WaitTimer;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void EditChange();
    void OKBtnClick();
    void CancelBtnClick();
    void WaitTimerTimer();

    bool m_cancelled = true;
    QString m_loginId;
    QString m_password;
    bool m_savePassword = false;
};
