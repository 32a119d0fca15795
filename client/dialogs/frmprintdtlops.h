// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The detail report's options: the parts left out (Settings.PrintDtlOps). It starts from the
// choices last made and writes them back on "&OK"; Accepted tells the caller to go on.
// mode: 'P' print, 'S' e-mail, 'E' export.
class TfrmPrintDtlOps : public QDialog
{
    Q_OBJECT

public:
    TfrmPrintDtlOps(QWidget *owner, char mode);

    QLabel *Label1;
    QCheckBox *PrintSuppInfoBox;
    QCheckBox *PrintNetsBox;
    QCheckBox *PrintPrCodeBox;
    QCheckBox *PrintItemNumBox;
    QCheckBox *PrintRatingsBox;
    QCheckBox *PrintSuppBasicBox;
    QCheckBox *PrintListPricesBox;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;

    bool Accepted = false;

private:
    struct FieldBox
    {
        int bit;
        QCheckBox *box;
    };

    void OKBtnClick();

    QList<FieldBox> m_fields;
};
