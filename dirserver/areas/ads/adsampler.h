// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class DirStore;
struct SampleRun;

// The advertisements behind the home-page ad slots: each slot's ad of the session start, and
// for slots 0-2 the ads they rotate to, and the keyword ads beside the match list. Needs the
// ad slots in store.
class AdSampler
{
public:
    static bool populate(DirStore &store, SampleRun &run);
    // The keyword ads: fixed, by the fixed sample suppliers (docs/protocol.md).
    static bool addKeywordAds(DirStore &store);

    // Slots 0-2 rotate through this many ads each; slot 3 keeps its one.
    static constexpr int kRotatingSlots = 3;
    static constexpr int kAdsPerRotatingSlot = 3;
};
