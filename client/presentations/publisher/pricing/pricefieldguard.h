// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// The rule of a field that holds a price, cost, profit or charge: its text is a price by the
// grid's reading (PriceTextDecimal), so the grid never computes with a number other than the
// one the field shows. While the user types, any text stays (a ',' typed on the way to
// "1,250.00" is not yet wrong; meanwhile nothing is computed from it). A text typed that is
// no price ("12,50", "1,2,3") is refused when the field is left: the field takes back, as an
// edit, what it held before the typing (so its item follows, and one undo brings the refused
// text back), and the notice beside it says why. A stored text that is no price, left as it
// was, stays as it is.
//
//     KeepPriceText(PriceFld);
class PriceFieldGuard : public QObject
{
    Q_OBJECT
public:
    explicit PriceFieldGuard(QLineEdit *edit);

    // What the notice says about a refused text.
    static QString refusedNotice(const QString &refused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuseIfNoPrice();

    QLineEdit *m_edit;
    // What the field held before the user's typing: when it took the focus, or what the
    // program last put in.
    QString m_before;
    bool m_typing = false;
};

void KeepPriceText(QLineEdit *edit);
