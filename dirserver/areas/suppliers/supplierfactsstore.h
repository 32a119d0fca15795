// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/suppliers/supplierrows.h"

class DirStore;

// Reads what the areas after this one keep about a supplier (catalogs and specials, products
// and their search traits, trade-show exhibitors and visits) from their tables, for the
// supplier record. The suppliers area's sampler runs before theirs, so the record takes these
// facts when it is asked for, never from its own copy.
class SupplierFactsStore
{
public:
    explicit SupplierFactsStore(const DirStore &store);

    // readerCompanyId: whose visit marks the shows carry.
    SupplierFacts facts(int supplierId, int readerCompanyId) const;

private:
    void readCatalog(int supplierId, SupplierFacts &facts) const;
    void readProducts(int supplierId, SupplierFacts &facts) const;
    void readShows(int supplierId, int readerCompanyId, SupplierFacts &facts) const;

    const DirStore &m_store;
};
