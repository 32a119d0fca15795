// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// One advertisement: its picture id is its ad id. Slots 0-2 rotate through their ads in
// slotOrder; slot 3 keeps its one ad.
struct AdRow
{
    int adId = 0;
    int slot = 0;
    int slotOrder = 0;
    QString advertiser;
    bool hasLink = false; // clickable: it leads to its pages or its web link
    QString firstPage; // picture page names; empty when the ad has no pages
    QString secondPage;
    QString webLink;
};
