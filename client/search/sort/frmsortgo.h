// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class BusyIndicator;
class QFrame;
class QLabel;
class QPushButton;
class TfrmSort;

// The small frameless window that stands in for the sort dialog while a sort runs: a picture,
// a busy indicator and Cancel. Showing it hides the dialog; Cancel asks the dialog's sort to
// end and closes it, which shows the dialog again until the sort has ended.
class TfrmSortGo : public QDialog
{
    Q_OBJECT
public:
    TfrmSortGo(QWidget *owner, TfrmSort *sortDialog);

    // Closes the window at the end of the sort, without showing the dialog again.
    void Finish();

    QFrame *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    BusyIndicator *AdvCircularProgress1 = nullptr;
    QPushButton *CancelBtn = nullptr;

    void FormShow();
    void FormClose();
    void CancelBtnClick();

public Q_SLOTS:
    // Escape and closing the window cancel, as the button does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    TfrmSort *m_dialog;
    bool m_finished = false;
};

// The progress window while a sort runs; null otherwise.
extern TfrmSortGo *frmSortGo;
