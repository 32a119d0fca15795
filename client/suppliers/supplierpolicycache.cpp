// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/suppliercalls.h"
#include "client/suppliers/supplierpolicycache.h"

#include "client/net/tcm.h"

SupplierPolicyRecord SupplierPolicyCache::recordFor(int supplierNumber) const
{
    return m_record.belongsTo(supplierNumber) ? m_record : SupplierPolicyRecord();
}

bool SupplierPolicyCache::EnsureSupplierPolicies(int supplierNumber)
{
    if (m_record.belongsTo(supplierNumber))
        return true;
    // No supplier has a number below 1; there is nothing to ask for.
    if (supplierNumber <= 0 || !CM || !CM->EnsureConnected())
        return false;
    m_record = calls::supplierPolicies(*CM, supplierNumber).value;
    return m_record.belongsTo(supplierNumber);
}
