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

// An advertisement beside the match list, shown for searches in its category or with one of
// its keywords.
struct KeywordAdRow
{
    int adId = 0;
    int supplierId = 0; // the advertiser, a supplier with products
    QString category; // a category's name
    QString keywords; // blank-separated, lower case
    QString title;
    QString body;
    bool productsLink = false; // the ad offers the advertiser's products
    QString webAddress; // empty: no website link
    bool hasPicture = false;
    // A category number from the search, when it names the ad's category; filled when read.
    int categoryNumber = 0;
};
