// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/app/samplegenerator.h"

#include "dirserver/sampledata/samplerun.h"
#include "dirserver/server/area.h"
#include "dirserver/store/dirstore.h"

// Runs the areas' samplers on a store within one transaction and notes the seed and scale there as
// metadata. A scale below 1 counts as 1, both for the samplers and in the metadata.
SampleGenerator::SampleGenerator(quint32 seed, int scale)
    : m_seed(seed)
    , m_scale(qMax(1, scale))
{ }

bool SampleGenerator::populate(DirStore &store, std::span<const Area> areas) const
{
    if (!store.begin())
        return false;
    SampleRun run;
    run.seed = m_seed;
    run.scale = m_scale;
    bool ok = true;
    for (const Area &area : areas) {
        // An area without a sampler is passed over, and after the first failure no further sampler
        // runs.
        if (ok && area.sample)
            ok = area.sample(store, run);
    }
    ok = ok && store.setMeta(QStringLiteral("seed"), QString::number(m_seed))
        && store.setMeta(QStringLiteral("scale"), QString::number(m_scale));
    return store.commit() && ok;
}
