// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QDate>

class DirStore;
struct SampleRun;

// The trade shows of the home page's upcoming-shows list, their exhibitors (who exhibits where
// is the product search's, handed on in SampleRun) with booth numbers, and the sample account
// demo's plans to visit some of them. Needs the home-page lists in store. Draws from the
// TradeShows and Exhibitors streams only.
class TradeShowSampler
{
public:
    static bool populate(DirStore &store, SampleRun &run);

    // A show's month and day are drawn; it falls on their next date on or after the day the
    // sample is made, so the planner's default range finds the shows whenever the demo runs.
    static QDate nextShowDate(int month, int day, QDate today);

    static constexpr int kFirstExhibitor = 60001;
    // demo plans to visit Acme at the first show it exhibits at (booth kAcmeFirstBooth), not at
    // its second (kAcmeSecondBooth), and about one in four other exhibitors.
    static constexpr const char *kAcmeFirstBooth = "412";
    static constexpr const char *kAcmeSecondBooth = "1205";

private:
    static bool addShows(DirStore &store, const SampleRun &run);
    static bool addExhibitors(DirStore &store, const SampleRun &run);
};
