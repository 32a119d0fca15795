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
// missing because the bytes end early read as empty. Never fails.
ItemReadResult ReadItemBytes(QByteArrayView bytes, int layout);
// The item in the current layout.
QByteArray WriteItemBytes(const PresentationItem &item);

// A new item: included, costs from the price code, the column print boxes as the preference
// says, and the document's default adjustments.
PresentationItem NewPresentationItem(const PresentationDocument &document, bool printAllColsDefault);
