// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// How an item's price shown is derived from its catalog prices or net costs, as the price
// adjustment dialog edits it.
struct PriceAdjustSettings
{
    // 0 catalog prices, 1 catalog less p %, 2 catalog plus p % and f, 3 net cost plus p % and
    // f, 4 net cost plus p % of the catalog profit, 5 net cost with a gross margin of p % plus
    // f, 6 net cost marked up by the price code.
    int type = 0;
    // p: empty for type 0, "0" for type 6.
    QString percent;
    // f for types 2, 3 and 5, empty otherwise.
    QString fixed;
    // The adjusted grid columns as their digits in ascending order ("123456" for all), then
    // "S" when the price shown follows catalog or cost changes. Empty opens as all columns.
    QString columns;
};

// Edits one price adjustment and, in the publisher, the items it also goes to. The dialog
// only edits: the caller applies. Apply writes settings, applyToNew and applied (true) and
// appends the chosen items to chosenItems; Cancel and any other close leave applied false and
// everything else as it was.
//
// itemNames holds the names of the items that may be chosen, each followed by a tab.
// itemMode false edits the default for new items; allowOtherItems false allows no item to be
// chosen (the client record's default uses both).
class TfrmPresPriceAdjust : public QDialog
{
    Q_OBJECT

public:
    TfrmPresPriceAdjust(QWidget *owner, bool &applied, bool &applyToNew, QString &chosenItems,
                        const QString &itemNames, PriceAdjustSettings &settings, bool itemMode,
                        bool allowOtherItems);

    QGroupBox *PricingGroup;
    // In type order; each carries its type as the "tag" property.
    QList<QRadioButton *> TypeButtons;
    QRadioButton *StdCatPrice;
    QRadioButton *CatLess;
    QRadioButton *CatPlus;
    QRadioButton *NetPlus;
    QRadioButton *NetPlusProf;
    QRadioButton *NetProfMarg;
    QRadioButton *NetPriceCode;
    QLineEdit *CatLessPerc;
    QLineEdit *CatPlusPerc;
    QLineEdit *CatPlusFixed;
    QLineEdit *NetPlusPerc;
    QLineEdit *NetPlusFixed;
    QLineEdit *NetPlusProfPerc;
    QLineEdit *NetProfMargPerc;
    QLineEdit *NetProfMargFixed;
    QGroupBox *ColumnsGroup;
    QCheckBox *ColAll;
    // Columns 1 to 6.
    QList<QCheckBox *> ColBoxes;
    QGroupBox *OptionsGroup;
    QCheckBox *KeepPriceAdjustSync;
    QCheckBox *ApplyToAllBox;
    QListWidget *ApplyToListBox;
    QCheckBox *ApplyToNewBox;
    QLabel *GeneralTxt;
    QLabel *SpecificItemTxt;
    QPushButton *ApplyBtn;
    QPushButton *CancelBtn;

    void StdCatPriceClick(int type);
    void ColAllClick();
    void Col1Click();
    void ApplyToAllBoxClick();
    // False, with the warning shown and the focus back in the field, for a margin of 100 % or
    // more.
    bool NetProfMargPercExit();
    void ApplyBtnClick();
    void CancelBtnClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The percentage and amount fields of a type; null where it has none.
    QLineEdit *percentField(int type) const;
    QLineEdit *fixedField(int type) const;
    QList<QLineEdit *> amountFields() const;
    int checkedType() const;

    bool &m_applied;
    bool &m_applyToNew;
    QString &m_chosenItems;
    PriceAdjustSettings &m_settings;
    // Set while ColAll checks the six boxes, which are then not "clicked" by the user.
    bool m_settingColumns = false;
    // Set while the margin warning is up: the box itself takes the focus from the field.
    bool m_checkingMargin = false;
};
