// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Supplier Group Selection": which preference groups a search includes or leaves out. It
// edits the caller's selection text (prefgroupselection.h) and writes it only on "&OK";
// "&Cancel", Esc and the title bar's close leave it as it was.
class TfrmGroupSel : public QDialog
{
    Q_OBJECT

public:
    // owner null: the dialog belongs to the active window (the main window) and is centred
    // on it.
    TfrmGroupSel(QWidget *owner, QString *selection);

    QLabel *Label1;
    QGroupBox *PrintWhatGroup;
    QRadioButton *Include;
    QRadioButton *Exclude;
    // Group0 (unassigned suppliers) to Group5, by group number.
    std::array<QCheckBox *, 6> Groups;
    QPushButton *AllBtn;
    QPushButton *ClearBtn;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

private:
    void AllBtnClick();
    void ClearBtnClick();
    void OKBtnClick();

    QString *m_selection;
};

// The dialog while it is shown by ChooseSupplierGroups, else null.
extern TfrmGroupSel *frmGroupSel;

// Shows TfrmGroupSel modally on selection; true when the user confirmed (selection then holds
// the new choice), false when he cancelled (selection unchanged).
bool ChooseSupplierGroups(QWidget *owner, QString &selection);
