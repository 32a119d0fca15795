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
