// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

struct SessionRec;

// The tags of a tab's result set and the tagged-only filter, on the tab's record: every
// change keeps TagCount equal to the number of tagged entries. Positions are display
// positions (1 to ShownCount, through ResultOrder).

// Flips the tag of the product at position q.
void ToggleListTag(SessionRec &rec, int q);
// A click on the tag box of position q: toggles it; with shift, also tags every position
// between the nearest tagged one before q and q (whether the click tagged or untagged q).
// True when a range was tagged (the other cells' boxes need refreshing).
bool ClickListTag(SessionRec &rec, int q, bool shift);
// Tags every shown product.
void TagAllShown(SessionRec &rec);
// Untags every shown product.
void ClearShownTags(SessionRec &rec);
// Tags the shown products of the suppliers selected in the tab's supplier match list.
void TagSelectedSupplierProducts(SessionRec &rec);

// The display order with only the tagged products (on) or all of them in result order (off).
// The supplier match list is rebuilt when next shown.
void ApplyTaggedOnly(SessionRec &rec, bool on);

// "(3 tagged)".
QString TagCountText(int tagCount);
