// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

// "Contact Us": the service's departments with what each handles, its telephone number and
// e-mail address. Clicking an address opens a new mail to it, its subject naming the account.
class TfrmContactUs : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmContactUs(QWidget *owner = nullptr);

    QWidget *ContactPanel;
    QPushButton *CloseBtn;
    // The e-mail labels, one per department that has an address, in the list's order.
    QList<QLabel *> EmailLabels;

    // "Email from TAVO #" and the account number.
    static QString MailSubject(int companyId);

    // Opens a new mail to the label's address.
    void ContactLinkClick(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
