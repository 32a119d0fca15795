// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>

class SupplierRecord;

// The rating helpers the supplier windows share beyond the dialogs.

// The points of the rating history chart: each raw value averaged with up to three values
// before it, in whole numbers with the division truncated toward zero (80, 60, 40, 20, 0
// give 80, 70, 60, 50, 30). The sums are 64-bit, so no value the server sends overflows.
QList<int> TrailingAverages(const QList<int> &values);

// The offer to rate the supplier after the user's own supplier information was saved; true
// when the user wants to rate now. Nothing is asked (false) while "Hide Rate Msg" is on, when
// the user's rating is current (field 56 is 1) or when the supplier cannot be rated (field
// 55). The question's "Don't show me this again" is kept in "Hide Rate Msg".
bool OfferSupplierRating(const SupplierRecord &record);
