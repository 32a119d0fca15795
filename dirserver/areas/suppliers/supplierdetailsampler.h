// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/suppliers/supplierrows.h"

#include <QList>

class DirStore;
struct SampleRun;

// What the supplier information window shows of the sample suppliers beyond their rows: every
// supplier's profile and policies, the multi-line representatives and the
// sample accounts' own information about some suppliers. The fixed suppliers' are fixed
// (FixedSupplierDetails); the others' are drawn from streams of their own, one per table, so
// each leaves the others alone.
class SupplierDetailSampler
{
public:
    // suppliers: every supplier in store, in the order made.
    static bool populate(DirStore &store, const SampleRun &run,
                         const QList<SupplierRow> &suppliers);

    // The generated representatives are numbered from here; the fixed ones below it.
    static constexpr int kFirstGeneratedRep = 3101;
    static constexpr int kRepsPerScale = 10;
    // About one generated supplier in this many has representatives, one to three.
    static constexpr int kRepresentedEvery = 5;

private:
    static bool addProfiles(DirStore &store, const SampleRun &run,
                            const QList<SupplierRow> &suppliers);
    static bool addPolicies(DirStore &store, const SampleRun &run,
                            const QList<SupplierRow> &suppliers);
    static bool addRepresentatives(DirStore &store, const SampleRun &run,
                                   const QList<SupplierRow> &suppliers);
    static bool addOwnInfo(DirStore &store, const SampleRun &run,
                           const QList<SupplierRow> &suppliers);
};
