// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QPushButton;

// "Welcome to TAVO-Zidede!": what the program offers and where to start, shown once by the
// home page on the first run. "Training" opens the service's training page.
class TfrmWelcome : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmWelcome(QWidget *owner = nullptr);

    QPushButton *StartBtn;
    QPushButton *TrainingLink;

    // The service's training page.
    static QString TrainingPage();

private:
    void TrainingLinkClick();
};
