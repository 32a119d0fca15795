// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>
#include <QPointer>

// The "Printing..." window shown while a report goes to the printer. While it is shown the
// main window it is given is disabled, so nothing starts a second run; closing it enables it
// again.
class TfrmPrinting : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPrinting(QWidget *mainWindow, QWidget *parent = nullptr);
    ~TfrmPrinting() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void enableMainWindow();

    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_disabled; // the main window while we keep it disabled
};
