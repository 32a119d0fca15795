// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationitem.h"

#include <QByteArray>
#include <QtEndian>

// Test-side writer of item files in the layout of any document version from 1001 to 1028,
// for reading older items back. It encodes the values itself (a 4-byte little-endian length,
// then the bytes), so it checks the reader rather than mirroring the production writer.
//
//   OldItemExtras extras;
//   extras.catPrcRow = true;                       // the old item wanted the catalog price row
//   const QByteArray bytes = WriteOldItemBytes(1010, FilledTestItem(), extras);
//   const ItemReadResult read = ReadItemBytes(bytes, 1010);
//
// Values a layout does not hold are simply not written; values that only older layouts hold
// come from OldItemExtras.

namespace olditem {

// Turns a PresentationItem into the bytes that an item file of a chosen layout holds.
// WriteOldItemBytes goes through the fields in file order, and the helpers in olditem append each
// value as a length-prefixed block. No block carries a name or type, and the layout number is not
// written either, so the reader must be given the same number: one block too many or too few
// shifts the values after it. OldItemExtras supplies values that are not taken from the item, and
// FilledTestItem an item to write.
inline void appendValue(QByteArray &out, const QByteArray &bytes)
{
    char length[4];
    qToLittleEndian<quint32>(quint32(bytes.size()), length);
    out.append(length, 4);
    out.append(bytes);
}

// The closing NUL is part of the length: "4" becomes 02 00 00 00 34 00, and an empty text is still
// a block, of length 1.
inline void text(QByteArray &out, const QByteArray &value)
{
    appendValue(out, value + QByteArray(1, '\0'));
}

inline void flag(QByteArray &out, bool value)
{
    appendValue(out, QByteArray(1, value ? '\1' : '\0'));
}

// Eight bytes in the file: the length 4, then the value, both little-endian on any host.
inline void integer(QByteArray &out, qint32 value)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    appendValue(out, QByteArray(bytes, 4));
}

// One text per column and no count in front, so the reader has to know the number of columns.
inline void columns(QByteArray &out, const PresentationItem::Columns &values)
{
    for (const QByteArray &value : values)
        text(out, value);
}

} // namespace olditem

// What only older layouts hold.
struct OldItemExtras
{
    // The default is not empty, so a reader that fails to step over it would show "dropped" in a
    // neighbouring value.
    QByteArray droppedText = "dropped"; // 1001-1003
    bool catPrcRow = false; // 1006-1026
    bool discountRow = false; // 1006-1026
    bool totalRow = false; // 1011-1026
};

// Does not check that layout is in range. Layout 1010, for example, gets the two row flags of 1006
// and the PrintCol flags of 1009, but no total row (1011) and no fixed price adjustment (1023).
// The order of the statements is the file order, so a value that came with a later layout may
// stand in the middle, not at the end.
inline QByteArray WriteOldItemBytes(int layout, const PresentationItem &item,
                                    const OldItemExtras &extras = {})
{
    using namespace olditem;
    const auto from = [layout](int first) { return layout >= first; };
    QByteArray out;
    text(out, item.ItemNameFld);
    text(out, item.ItemNum);
    text(out, item.Desc);
    if (layout <= 1003)
        text(out, extras.droppedText);
    // Two flags share one integer: bit 0 for IncludeInPres, bit 1 for ItemPageBreak, so a page
    // break alone is 2 and both together 3.
    if (from(1027))
        integer(out, (item.IncludeInPres ? 1 : 0) | (item.ItemPageBreak ? 2 : 0));
    columns(out, item.Prc);
    columns(out, item.Qty);
    if (from(1006)) {
        columns(out, item.CatPrc);
        columns(out, item.Cost);
    }
    if (from(1002))
        text(out, item.PrCode);
    if (from(1009)) {
        for (bool print : item.PrintCol)
            flag(out, print);
    }
    // These stand ahead of UsePrCodeForCost: two flags in layouts 1006 to 1010, three from 1011 to
    // 1026.
    if (from(1006) && layout <= 1026) {
        flag(out, extras.catPrcRow);
        flag(out, extras.discountRow);
    }
    if (from(1011) && layout <= 1026)
        flag(out, extras.totalRow);
    if (from(1006))
        flag(out, item.UsePrCodeForCost);
    if (from(1008)) {
        text(out, item.PriceAdjustType);
        text(out, item.PriceAdjustPercent);
        // From 1023 this text sits inside the group, which grows from three texts to four.
        if (from(1023))
            text(out, item.PriceAdjustFixed);
        text(out, item.PriceAdjustCols);
    }
    if (from(1012))
        text(out, item.QtyAdjustInfo);
    if (from(1006)) {
        text(out, item.PriceIncludes);
        text(out, item.SetupChg);
        if (from(1028))
            text(out, item.RepeatChg);
        // Pointers spare copying the texts; the order in the braces is the file order.
        for (const QByteArray *charge :
             { &item.ScreenChg, &item.PlateChg, &item.DieChg, &item.ToolingChg, &item.AddClrChg })
            text(out, *charge);
        columns(out, item.AddClrRunChg);
    }
    if (from(1014)) {
        text(out, item.SetupChgCode);
        if (from(1028))
            text(out, item.RepeatChgCode);
        for (const QByteArray *value :
             { &item.ScreenChgCode, &item.PlateChgCode, &item.DieChgCode, &item.ToolingChgCode,
               &item.AddClrChgCode, &item.AddClrRunChgCode, &item.ResetChg, &item.ResetChgCode,
               &item.ArtChg, &item.ArtChgCode, &item.PMSChg, &item.PMSChgCode, &item.ProofChg,
               &item.ProofChgCode, &item.SpecChg, &item.SpecChgCode, &item.CopyChangeChg,
               &item.CopyChangeChgCode })
            text(out, *value);
    }
    if (from(1027)) {
        for (const QByteArray *value : { &item.ShipChg, &item.CustomChg1Name, &item.CustomChg1Val,
                                         &item.CustomChg2Name, &item.CustomChg2Val })
            text(out, *value);
    }
    if (from(1024))
        flag(out, item.IncludeChargesInTotal);
    text(out, item.ExtraCharges);
    text(out, item.ColorInfo);
    text(out, item.ImprintInfo);
    if (from(1027))
        text(out, item.AdditionalColorCnt);
    text(out, item.Packaging);
    text(out, item.Additional);
    text(out, item.ProdID);
    text(out, item.TAVOID);
    text(out, item.CatPage);
    text(out, item.ActualItemNum);
    if (from(1016)) {
        text(out, item.CatYear);
        text(out, item.CatExpires);
    }
    // The 1017 group stands between the two 1011 groups, so in layouts 1011 to 1016 SuppPhn
    // follows LineName directly.
    if (from(1011)) {
        text(out, item.CoName);
        text(out, item.LineName);
    }
    if (from(1017)) {
        for (const QByteArray *value :
             { &item.SuppCity, &item.SuppState, &item.SuppZip, &item.SuppRatings })
            text(out, *value);
    }
    if (from(1011)) {
        for (const QByteArray *value :
             { &item.SuppPhn, &item.SuppFax, &item.SuppEmail, &item.SuppWeb })
            text(out, *value);
        flag(out, item.AutoUpdateSuppInfo);
    }
    if (from(1005))
        text(out, item.Notes);
    // Raw bytes without the NUL that text adds, and the last block in the file.
    appendValue(out, item.ItemPicData);
    return out;
}

// An item with every value set and every text distinct (most texts are their field's name),
// so a value read into the wrong field shows. The flags alternate; the picture is a few bytes
// that need not decode.
inline PresentationItem FilledTestItem()
{
    PresentationItem item;
    item.ItemNameFld = "Stadium Cup 16 oz";
    item.ItemNum = "ItemNum";
    item.Desc = "Desc\r\nsecond line";
    item.IncludeInPres = true;
    item.ItemPageBreak = true;
    // For c = 0 this gives "1.10", "100", "2.10", "0.10" and "0.01", and for c = 5 the digit is 6:
    // a mixed-up column shows by its digit, a mixed-up field by its form.
    for (int c = 0; c < 6; ++c) {
        const QByteArray n = QByteArray::number(c + 1);
        item.Prc[c] = "1." + n + "0";
        item.Qty[c] = n + "00";
        item.CatPrc[c] = "2." + n + "0";
        item.Cost[c] = "0." + n + "0";
        item.AddClrRunChg[c] = "0.0" + n;
        item.PrintCol[c] = c % 2 == 0;
    }
    item.PrCode = "CCCDDD";
    item.UsePrCodeForCost = false;
    item.PriceAdjustType = "4";
    item.PriceAdjustPercent = "15";
    item.PriceAdjustFixed = "0.25";
    item.PriceAdjustCols = "S123";
    item.QtyAdjustInfo = "QtyAdjustInfo";
    item.PriceIncludes = "PriceIncludes";
    item.SetupChg = "SetupChg";
    item.RepeatChg = "RepeatChg";
    item.ScreenChg = "ScreenChg";
    item.PlateChg = "PlateChg";
    item.DieChg = "DieChg";
    item.ToolingChg = "ToolingChg";
    item.AddClrChg = "AddClrChg";
    item.SetupChgCode = "SetupChgCode";
    item.RepeatChgCode = "RepeatChgCode";
    item.ScreenChgCode = "ScreenChgCode";
    item.PlateChgCode = "PlateChgCode";
    item.DieChgCode = "DieChgCode";
    item.ToolingChgCode = "ToolingChgCode";
    item.AddClrChgCode = "AddClrChgCode";
    item.AddClrRunChgCode = "AddClrRunChgCode";
    item.ResetChg = "ResetChg";
    item.ResetChgCode = "ResetChgCode";
    item.ArtChg = "ArtChg";
    item.ArtChgCode = "ArtChgCode";
    item.PMSChg = "PMSChg";
    item.PMSChgCode = "PMSChgCode";
    item.ProofChg = "ProofChg";
    item.ProofChgCode = "ProofChgCode";
    item.SpecChg = "SpecChg";
    item.SpecChgCode = "SpecChgCode";
    item.CopyChangeChg = "CopyChangeChg";
    item.CopyChangeChgCode = "CopyChangeChgCode";
    item.ShipChg = "5%";
    item.CustomChg1Name = "CustomChg1Name";
    item.CustomChg1Val = "CustomChg1Val";
    item.CustomChg2Name = "CustomChg2Name";
    item.CustomChg2Val = "CustomChg2Val";
    item.IncludeChargesInTotal = false;
    item.ExtraCharges = "ExtraCharges";
    item.ColorInfo = "ColorInfo";
    item.ImprintInfo = "ImprintInfo";
    item.AdditionalColorCnt = "3";
    item.Packaging = "Packaging";
    // \xE9 is a single byte above ASCII and not valid UTF-8 here, so a reader that converts the
    // text as UTF-8 would change it.
    item.Additional = "Additional \xE9t\xE9";
    item.ProdID = "ProdID";
    item.TAVOID = "TAVOID";
    item.CatPage = "CatPage";
    item.ActualItemNum = "ActualItemNum";
    item.CatYear = "CatYear";
    item.CatExpires = "CatExpires";
    item.CoName = "CoName";
    item.LineName = "LineName";
    item.SuppCity = "SuppCity";
    item.SuppState = "SuppState";
    item.SuppZip = "SuppZip";
    item.SuppRatings = "SuppRatings";
    item.SuppPhn = "SuppPhn";
    item.SuppFax = "SuppFax";
    item.SuppEmail = "SuppEmail";
    item.SuppWeb = "SuppWeb";
    item.AutoUpdateSuppInfo = true;
    item.Notes = "Notes";
    // The length is given because the bytes contain NULs, at the first of which a plain literal
    // would end after 8 bytes. The 18 is the 17 bytes written here plus the literal's own closing
    // NUL.
    item.ItemPicData = QByteArray("\x89PNG\r\n\x1a\n\0\0picture", 18);
    return item;
}
