// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

struct PresentationItem;

// The ten fields an item's supplier block prints, as a supplier record fills them: all that is
// worth keeping of a record, however large the rest of it is. Each keeps at most what the
// printout shows of it, kMaxLaidOutChars characters, however large the record's field is.
struct SupplierBlock
{
    QByteArray CoName;
    QByteArray LineName;
    QByteArray SuppCity;
    QByteArray SuppState;
    QByteArray SuppZip;
    QByteArray SuppPhn;
    QByteArray SuppFax;
    QByteArray SuppEmail;
    QByteArray SuppWeb;
    QByteArray SuppRatings;

    // The bytes the fields hold.
    qsizetype heldBytes() const;
};

// The block from a supplier record (the reply of the supplier record command; empty for none,
// which empties every field). When a supplier number was asked for and no record came, the
// company name says so.
SupplierBlock SupplierBlockOf(const QByteArray &supplierRecord, bool numberAsked);
void ApplySupplierBlock(PresentationItem &item, const SupplierBlock &block);
// ApplySupplierBlock of SupplierBlockOf.
void FillSupplierBlock(PresentationItem &item, const QByteArray &supplierRecord, bool numberAsked);

// Supplier numbers run from 50000: a number below counts as none and is never asked for.
inline constexpr int kFirstSupplierNumber = 50000;
// The item's supplier number as the block's refresh reads it: 0 for none or one below the
// first supplier number.
int ItemSupplierNumber(const QByteArray &tavoId);
