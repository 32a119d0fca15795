// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Edits an item's quantity adjustment line and says to which items it goes; the caller
// applies it. The line has four fields, each followed by a tab: "1" when the quantity of the
// matching grid column is changed, else "0"; that quantity; "1" when only the column for a
// quantity is printed, else "0"; that quantity. Apply writes the line, applyToAll, applyToNew
// and applied (true); Cancel and any other close leave applied false and the rest as it was.
//
// itemMode false edits the default for new items; allowOtherItems false keeps the line to
// the one item (or default).
class TfrmPresQtyAdjust : public QDialog
{
    Q_OBJECT

public:
    TfrmPresQtyAdjust(QWidget *owner, bool &applied, bool &applyToNew, bool &applyToAll,
                      QByteArray &adjustInfo, bool itemMode, bool allowOtherItems);

    QGroupBox *AdjustmentsGroup;
    QCheckBox *ChgQty;
    QLineEdit *NewQty;
    QCheckBox *NoPrintOtherCols;
    QLineEdit *PrintQty;
    QGroupBox *OptionsGroup;
    QCheckBox *ApplyToAllBox;
    QCheckBox *ApplyToNewBox;
    QLabel *GeneralTxt;
    QLabel *SpecificItemTxt;
    QPushButton *ApplyBtn;
    QPushButton *CancelBtn;

    void FormActivate();
    void ChgQtyClick();
    void NoPrintOtherColsClick();
    void ApplyBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool &m_applied;
    bool &m_applyToNew;
    bool &m_applyToAll;
    QByteArray &m_adjustInfo;
};
