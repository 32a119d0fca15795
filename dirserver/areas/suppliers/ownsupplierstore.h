// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/suppliers/supplierrows.h"

#include <QDateTime>
#include <QString>

#include <optional>

class DirStore;

// What an account itself writes about a supplier (command 1028 and the messages it sends about
// one: 1065, 1075, 1033, 1018), in the tables of a DirStore. Every client text is bound as a
// parameter.
class OwnSupplierStore
{
public:
    explicit OwnSupplierStore(DirStore &store);

    bool insertRights(int companyId, int supplierId, const SupplierEditRights &rights) const;
    // The account's own rights for the supplier; nothing when none are set for it (the
    // account's kind then decides alone).
    std::optional<SupplierEditRights> rights(int companyId, int supplierId) const;
    // Whether the account leaves the supplier out of its searches; nothing when it never said.
    std::optional<bool> excluded(int companyId, int supplierId) const;

    // Everything command 1028 stores, all or nothing. prefGroup 0 takes the supplier out of
    // the account's groups.
    bool save(const OwnSupplierInfo &info, int prefGroup, bool excluded,
              const SupplierPricing &pricing) const;

    bool setProductsPreferred(int companyId, int supplierId, bool preferred) const;
    // Nothing when the account never set it for the supplier's products.
    std::optional<bool> productsPreferred(int companyId, int supplierId) const;

    bool addTrackingRequest(int companyId, int supplierId, const QDateTime &at) const;
    bool addNote(int companyId, int supplierId, const QString &subject, const QString &message,
                 bool notOnIM, const QDateTime &at) const;
    bool addCorrection(int companyId, int supplierId, const QString &text,
                       const QDateTime &at) const;

    static QString timeText(const QDateTime &at);

private:
    bool exec(const QString &statement, const QVariantList &values) const;
    // The first column of select's row for the company and supplier as a flag; nothing when
    // there is no row.
    std::optional<bool> flag(const QString &select, int companyId, int supplierId) const;

    DirStore &m_store;
};
