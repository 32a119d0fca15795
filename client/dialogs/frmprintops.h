// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The list report's options: which items (all, the tagged ones, the first page), the report
// type (brief, extended, detail page) and the parts left out (Settings.PrintListOps). It starts
// from the choices last made and writes them back on "&OK"; the caller reads Accepted,
// ReportType and Selection after the modal run.
//
// hideReportType leaves only the selection group and the buttons (for reports of one type),
// and "&OK" then asks for no password. mode: 'P' print, 'S' e-mail, 'E' export.
class TfrmPrintOps : public QDialog
{
    Q_OBJECT

public:
    TfrmPrintOps(QWidget *owner, bool hideReportType, bool allowSelectedOnly, char mode);

    QGroupBox *RptSelGroup;
    QRadioButton *PrintAll;
    QRadioButton *PrintSelected;
    QRadioButton *PrintFirst;
    QGroupBox *RptTypeGroup;
    QRadioButton *BriefRpt;
    QRadioButton *ExtendedRpt;
    QRadioButton *DetailRpt;
    QGroupBox *FieldOpsGroup;
    QCheckBox *PrintSuppContactBox;
    QCheckBox *PrintNetsBox;
    QCheckBox *PrintPrCodeBox;
    QCheckBox *PrintItemNumBox;
    QCheckBox *PrintRatingsBox;
    QCheckBox *PrintSuppBasicBox;
    QCheckBox *PrintListPricesBox;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

    // Results.
    bool Accepted = false;
    char ReportType = 'B';
    char Selection = 'A';

private:
    struct FieldBox
    {
        int bit;
        QCheckBox *box;
    };

    void layOutAll();
    void layOutSelectionOnly();
    void RptTypeClick(int tag);
    int checkedTypeTag() const;
    char checkedSelection() const;
    void OKBtnClick();

    bool m_typeShown;
    QList<FieldBox> m_fields;
};
