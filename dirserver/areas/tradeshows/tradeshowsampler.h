// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class DirStore;
struct SampleRun;

// The trade shows of the home page's upcoming-shows list. Needs the home-page lists in store.
class TradeShowSampler
{
public:
    static bool populate(DirStore &store, SampleRun &run);

    static constexpr int kTradeShowYear = 2026;
};
