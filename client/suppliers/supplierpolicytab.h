// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class SupplierArtworkTab;
class SupplierGeneralInfoTab;
class SupplierPolicyCache;
class SupplierPolicyRecord;

// The two tabs that show a supplier's policies and the window's policy cache they share. The
// window keeps the cache (its FPolicyRecord) and the tabs; when General Info or Artwork
// becomes the active page it calls EnsureSupplierPolicies with the shown supplier, so going
// from one to the other for the same supplier asks the server once.
class SupplierPolicyTabs
{
public:
    SupplierPolicyTabs(SupplierPolicyCache *cache, SupplierGeneralInfoTab *generalInfo,
                       SupplierArtworkTab *artwork);

    // Fetches the policies unless the cache holds this supplier's, then shows them in both
    // tabs (another supplier's cached policies are never shown: the fields are cleared). True
    // when there are policies to show; without a connection the tabs are left as they are.
    bool EnsureSupplierPolicies(int supplierNumber);
    // Shows the policies in both tabs; an empty record clears them (for each supplier shown).
    void DisplayPolicies(const SupplierPolicyRecord &policies);

private:
    SupplierPolicyCache *m_cache;
    SupplierGeneralInfoTab *m_generalInfo;
    SupplierArtworkTab *m_artwork;
};
