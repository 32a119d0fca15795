// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// "Account and Contact Information": the account as the server keeps it (command 15), read
// again every time the window becomes active. Without a connection (the user cancelled the
// login) or without an answer the window closes at once; the connect has said why.
//
// The caller passes the connect and the password check-point first (the Tools action).
class TfrmAcctInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAcctInfo(QWidget *owner = nullptr);

    QTabWidget *PageControl1;
    QWidget *AcctTab;
    QWidget *CoInfoTab;
    QLineEdit *AcctID;
    QLineEdit *mainacct;
    QLineEdit *subtype;
    QLineEdit *coname;
    QLineEdit *contact;
    QLineEdit *addr1;
    QLineEdit *addr2;
    QLineEdit *phone;
    QLineEdit *fax;
    QLineEdit *email;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

    // Connects when needed, asks the server and fills the boxes; false (boxes untouched)
    // when there is no connection or the reply is empty.
    bool LoadAccountInfo();

protected:
    void changeEvent(QEvent *event) override;

private:
    void FormActivate();

    bool m_activating = false;
};
