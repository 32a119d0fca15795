// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// One trade show that the home page's upcoming-shows list leads to.
struct TradeShowRow
{
    int showId = 0;
    QString name;
    QString city;
    QString state;
    QString startDate; // "m/d/y"
    QString endDate;
    int booths = 0;
};

// A supplier's stand at a show; the exhibitor id is what the trade-show planner marks visits
// by.
struct ExhibitorRow
{
    int exhibitorId = 0;
    int showId = 0;
    int supplierId = 0;
    QString booth;
};
