// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

class DirStore;
struct SampleRun;

// The sample accounts (docs/protocol.md) and filler accounts, and what the session start
// carries: news, the home-page ad slots, the home-page lists and the currencies. The lists come
// first in a run: the suppliers, products and trade shows of later areas are made after them.
class SessionSampler
{
public:
    // Records the filler accounts in run.
    static bool populate(DirStore &store, SampleRun &run);

    static constexpr int kFillerAccountsPerScale = 8;
    static constexpr int kNewsCount = 10;
    static constexpr int kAdCount = 4;
    static constexpr int kHomeListCount = 5;

    // Filler account n (from 1): login id "user001", password "pass001" (the stem and an
    // ending of its own), company 20000 + n.
    static QString fillerLoginId(int n);
    static QString fillerPassword(int n);
    static QString fillerPasswordEnding(int n);
    static constexpr char kFillerPasswordStem[] = "pass";

private:
    static bool addAccounts(DirStore &store, SampleRun &run);
    static bool addNews(DirStore &store, SampleRun &run);
    static bool addAds(DirStore &store, SampleRun &run);
    static bool addHomeLists(DirStore &store, SampleRun &run);
    static bool addCurrencies(DirStore &store, SampleRun &run);
};
