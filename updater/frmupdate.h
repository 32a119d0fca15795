// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "updater/updaterun.h"

#include <QWidget>

class QLabel;

// The update manager's one window: a picture with the current step beneath. Its first showing
// performs the whole run; then it closes, which ends the program.
class TfrmUpdate : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmUpdate(UpdateRun::Options options, QWidget *parent = nullptr);

    void SetStatus(const QString &text);
    bool succeeded() const { return m_succeeded; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormActivate();

    UpdateRun::Options m_options;
    QLabel *Image1;
    QLabel *Status;
    bool m_started = false;
    bool m_running = false;
    bool m_succeeded = false;
};
