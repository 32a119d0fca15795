// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Urgent Message!": the alert the server sends with the session start. With a link, "More
// Info" opens it in the browser.
class TfrmLoginAlert : public QDialog
{
    Q_OBJECT

public:
    TfrmLoginAlert(QWidget *owner, const QString &text, const QString &link);

    QLabel *Image1;
    QLabel *Msg;
    QPushButton *OKBtn;
    QPushButton *MoreInfoBtn;

    QString link() const { return m_link; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void OKBtnClick();
    void MoreInfoBtnClick();

    QString m_link;
};

// The alert while it is shown; null otherwise.
extern TfrmLoginAlert *frmLoginAlert;
