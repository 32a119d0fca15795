// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/supplierpolicyrecord.h"

// The last policies a window fetched (its FPolicyRecord): the supplier information window and
// the product detail window each keep one. They hold for the supplier named in their field 0,
// so switching between the tabs that show them asks the server once per supplier, and the
// policies of one supplier are never shown for another.
class SupplierPolicyCache
{
public:
    // The policies last fetched, whichever supplier they belong to (empty at first).
    const SupplierPolicyRecord &FPolicyRecord() const { return m_record; }
    // The cached policies when they belong to the supplier; an empty record otherwise.
    SupplierPolicyRecord recordFor(int supplierNumber) const;

    // Fetches the supplier's policies (command 1005, after connecting when needed) unless the
    // cache holds them; the reply replaces the cache, an empty one included. Without a
    // connection nothing changes. True when the cache then holds policies of this supplier: a
    // reply naming another supplier is kept but never counts, and is asked for again.
    bool EnsureSupplierPolicies(int supplierNumber);

    void clear() { m_record = {}; }

private:
    SupplierPolicyRecord m_record;
};
