// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

#include <functional>

class QPushButton;

// "Please Wait...": shown by the connection once a request has waited a second for the server,
// so the user can end it. Cancel, Esc and closing the window all call the cancel function.
class TfrmWait : public QDialog
{
    Q_OBJECT

public:
    TfrmWait(QWidget *owner, std::function<void()> cancel);

    QPushButton *CancelBtn;

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::function<void()> m_cancel;
};
