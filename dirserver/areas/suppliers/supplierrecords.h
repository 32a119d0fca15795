// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/suppliers/supplierrows.h"

#include <QByteArray>
#include <QDate>

class DirStore;
struct AccountRecord;

// The supplier record (command 1004), built in one place from the supplier's row and profile,
// the facts the other areas hold (its current catalog, specials, products' production days,
// search traits and trade shows) and what the reader's account keeps about it (own
// information, preference group, rating, pricing and its rights to change them). Every field
// that another command also answers is taken from where that command takes it, so the two
// always agree. Layout: docs/protocol.md.
class SupplierRecords
{
public:
    // today: the day the accounts' ratings are outdated against.
    explicit SupplierRecords(DirStore &store, QDate today = QDate::currentDate());

    // The record text with its zero byte; the empty text when there is no such supplier.
    QByteArray text(int supplierId, const AccountRecord &reader) const;

    // What reader may change of its own information about the supplier.
    static SupplierEditRights editRights(DirStore &store, const AccountRecord &reader,
                                         int supplierId);

    // The catalog years that mean a current catalog are above this one.
    static constexpr int kLastYearWithoutCatalogs = 1994;

private:
    DirStore &m_store;
    QDate m_today;
};
