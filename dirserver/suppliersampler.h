// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QList>
#include <QtGlobal>

class DirStore;

// The suppliers of the sample catalog: three fixed sample suppliers that tests rely on
// (docs/protocol.md), the five new suppliers of the home page's list under the numbers and
// names that list gives, and filler suppliers 5001, 5002 ...; then the sample accounts' own
// pricing of the fixed suppliers. Draws from the generator's supplier stream only.
class SupplierSampler
{
public:
    SupplierSampler(quint32 seed, int scale);

    // Needs the accounts and the home-page lists in store. ids receives the numbers of the
    // generated (not fixed) suppliers in the order they were made.
    bool populate(DirStore &store, QList<int> *ids) const;

    static constexpr int kFillerSuppliersPerScale = 20;
    static constexpr int kFirstFillerSupplier = 5001;
    // The fixed sample suppliers.
    static constexpr int kAcmeSupplier = 1001; // products, ratings, demo's own pricing
    static constexpr int kNorthwindSupplier = 1002; // no products, no ratings
    static constexpr int kMapleLeafSupplier = 1003; // Canadian, prices in CAD

private:
    quint32 m_seed;
    int m_scale;
};
