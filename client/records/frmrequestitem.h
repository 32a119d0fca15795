// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QRadioButton;

// One line of the order form as its editor changes it: the type (1 catalog, 2 sample, 3 request
// for quote, 4 order, else none) and what was typed.
struct RequestLineValues
{
    int type = 2;
    int quantity = 1;
    QString itemNumber;
    QString description;
    QString color;
    QString imprintColor;
    QString price;
};

// The order form's line editor "Edit Item": the type decides which fields take input; a
// catalog line starts at the supplier's catalog charge. Save writes the values back and sets
// *saved; the caller shows it modally.
class TfrmRequestItem : public QDialog
{
    Q_OBJECT
public:
    TfrmRequestItem(QWidget *owner, RequestLineValues &values, bool *saved,
                    const QString &catalogCharge);

    void CatalogTypeClick();
    void SampleTypeClick();
    void QuoteTypeClick();
    void SaveBtnClick();
    void CancelBtnClick();

    QRadioButton *CatalogType;
    QRadioButton *SampleType;
    QRadioButton *QuoteType;
    QRadioButton *OrderType;
    QLineEdit *QtyFld;
    QLineEdit *ItemNoFld;
    QLineEdit *DescFld;
    QLineEdit *ColorFld;
    QLineEdit *ImprintFld;
    QLineEdit *PriceFld;

private:
    void setFieldEnabled(QLineEdit *field, bool enabled);

    RequestLineValues &m_values;
    bool *m_saved;
    QString m_catalogCharge;
};
