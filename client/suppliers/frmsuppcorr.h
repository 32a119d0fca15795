// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/catalog/suppliermessagedialog.h"

class QLabel;

// "Supplier Information Update": a message to the directory's supplier-services team that a
// supplier's information is out of date (command 1018). The subject, when the caller gives
// one, goes first as a "Re: " line. A message the server does not take keeps the dialog open
// with the text and says so; an accepted one closes it.
class TfrmSuppCorr : public SupplierMessageDialog
{
    Q_OBJECT
public:
    TfrmSuppCorr(QWidget *owner, const QString &supplierName, int supplierId,
                 const QString &subject);
    ~TfrmSuppCorr() override;

    void SendBtnClick();

    int FSupplierId;
    QString FSupplierName;

    QLabel *SuppNameLbl;
    QLabel *Subject;
};

// The correction dialog while it is shown; null otherwise.
extern TfrmSuppCorr *frmSuppCorr;

// Shows the correction dialog for the supplier modally and frees it.
void SendSupplierCorrection(const QString &supplierName, int supplierId, const QString &subject);
