// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presentationitem.h"

#include <QByteArray>
#include <QByteArrayView>

// The item file: the item's values in a fixed order with no magic and no version. Its layout
// is known only from the document that holds it: 0 is the current layout (that of document
// version 1028), 1001 to 1027 the layout of that document version.
inline constexpr int kCurrentItemLayout = 0;

// What reading an item gives: the item in the current model, and the print rows an item of an
// older layout asked the document for (the document turns them on, never off).
struct ItemReadResult
{
    PresentationItem item;
    bool wantsCatPrcRow = false;
    bool wantsDiscountRow = false;
    bool wantsTotalRow = false;
};

// Values an older layout lacks get what the item pages would show after reading it; values
// missing because the bytes end early read as empty, a missing picture as none. Layouts other
// than 1001 to 1027 read as the current one. Never fails.
ItemReadResult ReadItemBytes(QByteArrayView bytes, int layout);
// The item in the current layout.
QByteArray WriteItemBytes(const PresentationItem &item);

// A new item (an item without a file): included, costs from the price code, the column print
// boxes as the preference says, the document's default adjustments and its default for
// including the charges in the total; everything else empty.
PresentationItem NewPresentationItem(const PresentationDocument &document,
                                     bool printAllColsDefault);

// What the item pages derive from an item rather than store. The quantities of the
// Additional Charges page are not stored either: they are the item's Qty columns.

// The price fields follow the price adjustment and cannot be typed in.
bool PriceFieldsLocked(const PresentationItem &item);
// Costs may come from the price code unless the adjustment is of kind 6 (a kind that is no
// whole number counts as 0).
bool UsePrCodeForCostEnabled(const PresentationItem &item);
// The pricing update and product detail links need the directory's product.
bool ProductLinksEnabled(const PresentationItem &item);
bool SuppEmailLinkEnabled(const PresentationItem &item);
bool SuppWebLinkEnabled(const PresentationItem &item);
