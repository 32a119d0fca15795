// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/suppliers/supplierlistreport.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Supplier Report Options": which suppliers (preference groups, all with personal
// information) and which fields the supplier report shows, and its order. The server compiles
// the suppliers (command 1079); the report is drawn into a PDF in the run's temporary folder
// and opened. The dialog stays open after a refused choice, a failed connection and an empty
// result, and closes once the PDF was handed to the viewer.
class TfrmSuppRptOptions : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSuppRptOptions(QWidget *owner);
    ~TfrmSuppRptOptions() override;

    void OKBtnClick();
    void CancelBtnClick();

    // The request the choices make.
    SupplierReportRequest Request() const;
    SupplierListFields Fields() const;

    QLabel *Label1;
    QGroupBox *GroupBox1;
    QList<QCheckBox *> Pref; // Pref1 to Pref5
    QCheckBox *PersInfo;
    QGroupBox *GroupBox2;
    QCheckBox *IncludePrefGroup;
    QCheckBox *IncludeCSRep;
    QCheckBox *IncludeMyInfo;
    QCheckBox *IncludePersNote;
    QCheckBox *IncludeContactInfo;
    QCheckBox *IncludeAddress;
    QGroupBox *GroupBox3;
    QRadioButton *SortCoName;
    QRadioButton *SortTAVONum;
    QRadioButton *SortPrefGroup;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};

// The report options dialog while it is shown; null otherwise.
extern TfrmSuppRptOptions *frmSuppRptOptions;

// The file the report is written to.
QString SupplierListReportFile();

// The Reports menu command: shows the dialog modally over owner and frees it.
void ShowSupplierReportOptions(QWidget *owner);
