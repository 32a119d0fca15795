// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "About TAVO Zidede": the program's name, edition and running version.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    // owner: the main window, on which the box is centred.
    explicit TfrmAbout(QWidget *owner = nullptr);

    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *SubType;
    QLabel *Version;
    QLabel *Copyright;
    QPushButton *OKButton;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
};
