// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>

// One item of a presentation: a product with its texts, its six-column price grid, its
// adjustments and charges, its supplier and its picture, as the publisher's item pages show it
// and its item file stores it. Texts are the file's 8-bit bytes. The computed rows of the grid
// are not kept: they follow from these texts.
struct PresentationItem
{
    using Columns = std::array<QByteArray, 6>;

    QByteArray ItemNameFld;
    QByteArray ItemNum;
    QByteArray Desc;
    bool IncludeInPres = false;
    bool ItemPageBreak = false;

    Columns Prc;
    Columns Qty;
    Columns CatPrc;
    Columns Cost;
    QByteArray PrCode;
    std::array<bool, 6> PrintCol {};
    bool UsePrCodeForCost = false;

    // The item's price adjustment (kind "0"-"6", percent, fixed amount, columns with "S" when
    // the price shown follows it) and quantity adjustment.
    QByteArray PriceAdjustType;
    QByteArray PriceAdjustPercent;
    QByteArray PriceAdjustFixed;
    QByteArray PriceAdjustCols;
    QByteArray QtyAdjustInfo;

    QByteArray PriceIncludes;
    QByteArray SetupChg;
    QByteArray RepeatChg;
    QByteArray ScreenChg;
    QByteArray PlateChg;
    QByteArray DieChg;
    QByteArray ToolingChg;
    QByteArray AddClrChg;
    Columns AddClrRunChg;
    QByteArray SetupChgCode;
    QByteArray RepeatChgCode;
    QByteArray ScreenChgCode;
    QByteArray PlateChgCode;
    QByteArray DieChgCode;
    QByteArray ToolingChgCode;
    QByteArray AddClrChgCode;
    QByteArray AddClrRunChgCode;
    QByteArray ResetChg;
    QByteArray ResetChgCode;
    QByteArray ArtChg;
    QByteArray ArtChgCode;
    QByteArray PMSChg;
    QByteArray PMSChgCode;
    QByteArray ProofChg;
    QByteArray ProofChgCode;
    QByteArray SpecChg;
    QByteArray SpecChgCode;
    QByteArray CopyChangeChg;
    QByteArray CopyChangeChgCode;
    QByteArray ShipChg;
    QByteArray CustomChg1Name;
    QByteArray CustomChg1Val;
    QByteArray CustomChg2Name;
    QByteArray CustomChg2Val;
    bool IncludeChargesInTotal = false;
    QByteArray ExtraCharges;

    QByteArray ColorInfo;
    QByteArray ImprintInfo;
    QByteArray AdditionalColorCnt;
    QByteArray Packaging;
    QByteArray Additional;

    QByteArray ProdID;
    QByteArray TAVOID;
    QByteArray CatPage;
    QByteArray ActualItemNum;
    QByteArray CatYear;
    QByteArray CatExpires;
    QByteArray CoName;
    QByteArray LineName;
    QByteArray SuppCity;
    QByteArray SuppState;
    QByteArray SuppZip;
    QByteArray SuppRatings;
    QByteArray SuppPhn;
    QByteArray SuppFax;
    QByteArray SuppEmail;
    QByteArray SuppWeb;
    bool AutoUpdateSuppInfo = false;

    QByteArray Notes;
    // The picture's encoded bytes as the file or the server gave them; empty for none.
    QByteArray ItemPicData;

    bool operator==(const PresentationItem &) const = default;
};
