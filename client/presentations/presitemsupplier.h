// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

struct PresentationItem;

// The supplier block of an item: its supplier fields from a supplier record (the reply of the
// supplier record command; empty for none, which empties every field). When a supplier number
// was asked for and no record came, the company name says so.
void FillSupplierBlock(PresentationItem &item, const QByteArray &supplierRecord, bool numberAsked);

// Supplier numbers run from 50000: a number below counts as none and is never asked for.
inline constexpr int kFirstSupplierNumber = 50000;
// The item's supplier number as the block's refresh reads it: 0 for none or one below the
// first supplier number.
int ItemSupplierNumber(const QByteArray &tavoId);
