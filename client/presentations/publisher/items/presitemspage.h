// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QWidget>

class QPushButton;

// The page of the "Items" node: how to reach the items, and the buttons that add one or edit
// the adjustments new items get.
class PresItemsPage : public QWidget
{
    Q_OBJECT
public:
    explicit PresItemsPage(QWidget *parent = nullptr);

    QPushButton *AddBlankBtn;
    QPushButton *AddFromClipBtn;
    QPushButton *DefPriceAdjustBtn;
    QPushButton *DefQtyAdjustBtn;
};
