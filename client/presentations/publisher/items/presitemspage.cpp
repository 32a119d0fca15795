// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/items/presitemspage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a plain page: a wrapped hint above a left-aligned column of four push buttons. The
// constructor does all the work and connects no signals, so a click has an effect only once the
// code that holds the page connects the public button pointers. Hint and buttons have the page as
// parent, so Qt deletes them with it.
PresItemsPage::PresItemsPage(QWidget *parent)
    : QWidget(parent)
    , AddBlankBtn(new QPushButton(QStringLiteral("Add New &Blank Item"), this))
    , AddFromClipBtn(new QPushButton(QStringLiteral("&Add New Item From Project Center"), this))
    , DefPriceAdjustBtn(new QPushButton(QStringLiteral("Default &Price Adjustments"), this))
    , DefQtyAdjustBtn(new QPushButton(QStringLiteral("Default &Quantity Adjustments"), this))
{
    setObjectName(QStringLiteral("ItemsPage"));
    AddBlankBtn->setObjectName(QStringLiteral("AddBlankBtn"));
    AddFromClipBtn->setObjectName(QStringLiteral("AddFromClipBtn"));
    DefPriceAdjustBtn->setObjectName(QStringLiteral("DefPriceAdjustBtn"));
    DefQtyAdjustBtn->setObjectName(QStringLiteral("DefQtyAdjustBtn"));
    auto *text = new QLabel(QStringLiteral("Expand this view to choose an item to edit.  To add a "
                                           "new item, either right-click on Items in the list at "
                                           "the left or click a button below."),
                            this);
    text->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    // The order of this list is the order on the page from top to bottom. Without AlignLeft the
    // layout would stretch each button over the full width.
    for (QPushButton *button : { AddBlankBtn, AddFromClipBtn, DefPriceAdjustBtn, DefQtyAdjustBtn })
        layout->addWidget(button, 0, Qt::AlignLeft);
    // Takes up the spare height, so the hint and buttons stay together at the top of a tall page.
    layout->addStretch();
}
