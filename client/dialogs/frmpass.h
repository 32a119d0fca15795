// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// "Security Check-Point": asks for the login password until accept() takes the typed text or
// the user cancels. The result flag of the creator is set only on a pass. The window knows
// nothing of where the password is kept; accept() decides.
class TfrmPass : public QDialog
{
    Q_OBJECT

public:
    TfrmPass(QWidget *owner, bool &passed, std::function<bool(const QString &)> accept);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *BadPass;
    QLabel *Label3;
    QLineEdit *Pass;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();
    void PassChange();
    void OKBtnClick();
    void CancelBtnClick();

    bool &m_passed;
    std::function<bool(const QString &)> m_accept;
};
