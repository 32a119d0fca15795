// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the item's Pricing tab, as a designer file would declare them: each under
// the name the grid's rules use, built and laid out by build() with its caption. No
// behaviour: PresPricingTab fills and connects them.
class PresPricingControls
{
public:
    using Row = std::array<QLineEdit *, 6>;

    // Creates every control as a child of page and lays them out with Qt layouts.
    void build(QWidget *page);

    // Entered rows, with their typing limits.
    Row Qty {}, CatPrc {}, Prc {}, Cost {}, Profit {};
    // Computed, read-only rows.
    Row Save {}, Total {}, GrossProfit {}, GPM {};
    std::array<QCheckBox *, 6> PrintCol {};
    // The currency symbols before the rows that hold money.
    std::array<QLabel *, 7> PrcSymbol {};
    QLineEdit *PrCode = nullptr;
    QCheckBox *UsePrCodeForCost = nullptr;
    QPushButton *UncheckAllPrint = nullptr;
    QPushButton *PriceView = nullptr;
    QPushButton *PriceAdjustBtn = nullptr;
    QPushButton *QtyAdjustBtn = nullptr;
    QPushButton *ReverseGridBtn = nullptr;
    // What only the advanced view shows: the discount and total rows, the cost and profit
    // rows under their heading, and the cost-from-code box.
    QList<QWidget *> advancedOnly;
};
