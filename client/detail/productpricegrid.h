// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// Every text of the product detail window's price area, worked out from the records without a
// window, so the rules can be checked as tables. Texts that show directory data start with one
// blank, as the window shows them; prices go through the user's global price adjustment
// (Settings, through pricecodes.h).
struct ProductPriceGrid
{
    static constexpr int Columns = 6;
    using Row = std::array<QString, Columns>;

    // Quantity, catalog price, net price and profit of each column. Nets and profits are
    // filled whether the window shows them or not.
    Row Qty, Prc, Net, Prof;
    QString PrCode;

    // The list-price row shows only when the first shown price differs from the first list
    // price; hidden, its texts are empty.
    bool ListRowVisible = false;
    Row ListPrc;
    QString ListPrCode;

    // 0-based column whose cells are drawn blue; -1 none.
    int HighlightedColumn = -1;

    // Some column is priced per unit of several pieces.
    bool PiecesNote = false;
    QString Comment;
    QString QtyLbl;

    // The supplier's price basis ("AlterMsg"); empty hides it and the distributor's logo.
    QString AlterMsg;
    bool DistLogoVisible = false;

    // The extra charges with their codes; empty when there is none.
    QString SetupChg, RepeatChg, ScreenChg, PlateChg, DieChg, ToolingChg, AddClrChg;
    // The additional-colour run charge of each column, its code, and the quantity beside each
    // run charge that is not empty.
    Row AddClrRunChg, RunQty;
    QString AddClrRunChgCode;
};

// searchQuantity: the quantity of the tab's product search (0 none). subtype7: the account
// is of subtype 7, whose catalog prices are never shown as " Nets". adjustExtraCharges: the
// global price adjustment applies to the charges too (Settings.AdjustExtraCharges).
ProductPriceGrid BuildProductPriceGrid(const QByteArray &product, const QByteArray &supplier,
                                       int searchQuantity, bool subtype7, bool adjustExtraCharges);
