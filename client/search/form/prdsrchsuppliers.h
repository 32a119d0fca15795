// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/search/criteria/supplierentries.h"

#include <QString>
#include <QStringList>

class TfrmPrdSrch;

// The supplier part of the product search form: the lookup type radios, the Add field and
// button and the supplier list. The decisions are the criteria's (supplierentries.h); this
// class looks suppliers up, tells the user of one not found and keeps the controls in step.
// The form's operations of the same names call it.
class PrdSrchSuppliers
{
public:
    explicit PrdSrchSuppliers(TfrmPrdSrch &form)
        : m_form(form)
    { }

    int SupplierLookupType() const;
    void SetSupplierLookupType(int type);
    void AddSuppBtnClick();
    bool AddSupplierToList(int type, const QString &text);
    // Looks the text up and appends its entry to list; says so when no supplier matches.
    SupplierAddOutcome addSupplierTo(QStringList &list, int type, const QString &text);

private:
    QStringList entries() const;

    TfrmPrdSrch &m_form;
};
