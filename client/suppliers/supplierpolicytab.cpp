// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/suppliers/supplierpolicytab.h"

#include "client/net/tcm.h"
#include "client/suppliers/supplierartworktab.h"
#include "client/suppliers/suppliergeneralinfotab.h"
#include "client/suppliers/supplierpolicycache.h"

// Brings a supplier's policies through the shared cache into both tabs; the cache must outlive
// this object and is used without a null check.
SupplierPolicyTabs::SupplierPolicyTabs(SupplierPolicyCache *cache,
                                       SupplierGeneralInfoTab *generalInfo,
                                       SupplierArtworkTab *artwork)
    : m_cache(cache)
    , m_generalInfo(generalInfo)
    , m_artwork(artwork)
{ }

bool SupplierPolicyTabs::EnsureSupplierPolicies(int supplierNumber)
{
    // Asked before the connection, so policies already held are shown even while offline.
    const bool cached = m_cache->FPolicyRecord().belongsTo(supplierNumber);
    // Without a connection the tabs keep what they show.
    if (!cached && (!CM || !CM->EnsureConnected()))
        return false;
    const bool found = m_cache->EnsureSupplierPolicies(supplierNumber);
    // After a reply that names another supplier this record is empty, which clears the tabs.
    DisplayPolicies(m_cache->recordFor(supplierNumber));
    return found;
}

void SupplierPolicyTabs::DisplayPolicies(const SupplierPolicyRecord &policies)
{
    // Either tab may be null and is then skipped.
    if (m_generalInfo)
        m_generalInfo->showPolicies(policies);
    if (m_artwork)
        m_artwork->showPolicies(policies);
}
