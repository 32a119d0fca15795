// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/suppliers/supplierrows.h"

#include <QByteArray>
#include <QList>

#include <optional>

class DirStore;

// What the supplier information window shows beyond the suppliers table: the suppliers'
// profiles and policies, the representatives, and what each account keeps about a supplier
// (its own information, preference group and rating), in the tables of a DirStore.
//
// The profile and policy tables have a column for each record field they hold, listed once
// here: their CREATE statements are made from that list, and so are the inserts and reads.
class SupplierDetailStore
{
public:
    explicit SupplierDetailStore(const DirStore &store);

    static const char *profileTableSchema();
    static const char *policyTableSchema();
    // The record fields a profile holds, in column order.
    static QList<int> profileFields();
    static QList<int> policyFields();

    bool insertProfile(const SupplierProfile &profile) const;
    bool insertPolicies(const SupplierPolicies &policies) const;
    bool insertRepresentative(const RepresentativeRow &rep) const;
    // The supplier's representatives are listed by position.
    bool insertSupplierRepresentative(int supplierId, int position, int repId) const;
    bool insertOwnInfo(const OwnSupplierInfo &info) const;

    std::optional<SupplierProfile> profile(int supplierId) const;
    std::optional<SupplierPolicies> policies(int supplierId) const;
    std::optional<RepresentativeRow> representative(int repId) const;
    QList<RepresentativeRow> representativesOf(int supplierId) const;
    std::optional<OwnSupplierInfo> ownInfo(int companyId, int supplierId) const;

    // The account's preference group of the supplier (1-5), 0 for none.
    int prefGroup(int companyId, int supplierId) const;
    // Whether the account has rated the supplier: 0 no, 1 yes, 2 yes but long ago.
    int ownRatingState(int companyId, int supplierId) const;

private:
    const DirStore &m_store;
};
