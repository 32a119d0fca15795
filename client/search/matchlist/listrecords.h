// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/session/productlistentry.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct SessionRec;

// The records the match list's actions read for each product they cover, and the walk over
// its tagged products. Requests go through listActionHooks (CM by default).

// The display positions (1-based) of the tagged products, in display order: the walk stops
// after ShownCount or once TagCount of them are taken.
QList<int> TaggedPositions(const SessionRec &tab);
// The product at a display position; nullptr when the position is not shown.
const ProductListEntry *ProductAt(const SessionRec &tab, int position);
// The product at a display position as the list hands it on; its id is 0 when the position
// is not shown.
ListedProduct ListedProductAt(const SessionRec &tab, int position);

// Makes the tab's ProductText the product's record (command 1003) and, when the record names
// another supplier than SupplierText holds, SupplierText that supplier's record (1004): a
// list sorted by supplier asks once per supplier. False when no connection could be made
// (the record not asked for is left as it was).
bool FetchListRecords(SessionRec &tab, qint32 productId);

// Field n of an 8-bit record as window text.
QString RecordField(QByteArrayView record, int n);
