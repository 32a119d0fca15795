// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presentationitemfile.h"

#include "client/presentations/document/presvalue.h"

namespace {

constexpr qint32 kIncludeInPres = 0x1;
constexpr qint32 kItemPageBreak = 0x2;

void writeColumns(QByteArray &out, const PresentationItem::Columns &columns)
{
    for (const QByteArray &text : columns)
        WriteStringValue(out, text);
}

void readColumns(PresValueReader &in, PresentationItem::Columns &columns)
{
    for (QByteArray &text : columns)
        text = ReadStringValue(in);
}

} // namespace

QByteArray WriteItemBytes(const PresentationItem &item)
{
    QByteArray out;
    out.reserve(600 + item.ItemPicData.size());
    WriteStringValue(out, item.ItemNameFld);
    WriteStringValue(out, item.ItemNum);
    WriteStringValue(out, item.Desc);
    WriteIntValue(out, (item.IncludeInPres ? kIncludeInPres : 0)
                           | (item.ItemPageBreak ? kItemPageBreak : 0));
    writeColumns(out, item.Prc);
    writeColumns(out, item.Qty);
    writeColumns(out, item.CatPrc);
    writeColumns(out, item.Cost);
    WriteStringValue(out, item.PrCode);
    for (bool print : item.PrintCol)
        WriteBoolValue(out, print);
    WriteBoolValue(out, item.UsePrCodeForCost);
    WriteStringValue(out, item.PriceAdjustType);
    WriteStringValue(out, item.PriceAdjustPercent);
    WriteStringValue(out, item.PriceAdjustFixed);
    WriteStringValue(out, item.PriceAdjustCols);
    WriteStringValue(out, item.QtyAdjustInfo);
    WriteStringValue(out, item.PriceIncludes);
    WriteStringValue(out, item.SetupChg);
    WriteStringValue(out, item.RepeatChg);
    WriteStringValue(out, item.ScreenChg);
    WriteStringValue(out, item.PlateChg);
    WriteStringValue(out, item.DieChg);
    WriteStringValue(out, item.ToolingChg);
    WriteStringValue(out, item.AddClrChg);
    writeColumns(out, item.AddClrRunChg);
    WriteStringValue(out, item.SetupChgCode);
    WriteStringValue(out, item.RepeatChgCode);
    WriteStringValue(out, item.ScreenChgCode);
    WriteStringValue(out, item.PlateChgCode);
    WriteStringValue(out, item.DieChgCode);
    WriteStringValue(out, item.ToolingChgCode);
    WriteStringValue(out, item.AddClrChgCode);
    WriteStringValue(out, item.AddClrRunChgCode);
    WriteStringValue(out, item.ResetChg);
    WriteStringValue(out, item.ResetChgCode);
    WriteStringValue(out, item.ArtChg);
    WriteStringValue(out, item.ArtChgCode);
    WriteStringValue(out, item.PMSChg);
    WriteStringValue(out, item.PMSChgCode);
    WriteStringValue(out, item.ProofChg);
    WriteStringValue(out, item.ProofChgCode);
    WriteStringValue(out, item.SpecChg);
    WriteStringValue(out, item.SpecChgCode);
    WriteStringValue(out, item.CopyChangeChg);
    WriteStringValue(out, item.CopyChangeChgCode);
    WriteStringValue(out, item.ShipChg);
    WriteStringValue(out, item.CustomChg1Name);
    WriteStringValue(out, item.CustomChg1Val);
    WriteStringValue(out, item.CustomChg2Name);
    WriteStringValue(out, item.CustomChg2Val);
    WriteBoolValue(out, item.IncludeChargesInTotal);
    WriteStringValue(out, item.ExtraCharges);
    WriteStringValue(out, item.ColorInfo);
    WriteStringValue(out, item.ImprintInfo);
    WriteStringValue(out, item.AdditionalColorCnt);
    WriteStringValue(out, item.Packaging);
    WriteStringValue(out, item.Additional);
    WriteStringValue(out, item.ProdID);
    WriteStringValue(out, item.TAVOID);
    WriteStringValue(out, item.CatPage);
    WriteStringValue(out, item.ActualItemNum);
    WriteStringValue(out, item.CatYear);
    WriteStringValue(out, item.CatExpires);
    WriteStringValue(out, item.CoName);
    WriteStringValue(out, item.LineName);
    WriteStringValue(out, item.SuppCity);
    WriteStringValue(out, item.SuppState);
    WriteStringValue(out, item.SuppZip);
    WriteStringValue(out, item.SuppRatings);
    WriteStringValue(out, item.SuppPhn);
    WriteStringValue(out, item.SuppFax);
    WriteStringValue(out, item.SuppEmail);
    WriteStringValue(out, item.SuppWeb);
    WriteBoolValue(out, item.AutoUpdateSuppInfo);
    WriteStringValue(out, item.Notes);
    WriteStreamValue(out, item.ItemPicData);
    return out;
}

ItemReadResult ReadItemBytes(QByteArrayView bytes, int layout)
{
    // Current layout for now; the older layouts' gates and conversions come next.
    Q_UNUSED(layout);
    ItemReadResult result;
    PresentationItem &item = result.item;
    PresValueReader in(bytes);
    item.ItemNameFld = ReadStringValue(in);
    item.ItemNum = ReadStringValue(in);
    item.Desc = ReadStringValue(in);
    const qint32 flags = ReadIntValue(in);
    item.IncludeInPres = flags & kIncludeInPres;
    item.ItemPageBreak = flags & kItemPageBreak;
    readColumns(in, item.Prc);
    readColumns(in, item.Qty);
    readColumns(in, item.CatPrc);
    readColumns(in, item.Cost);
    item.PrCode = ReadStringValue(in);
    for (bool &print : item.PrintCol)
        print = ReadBoolValue(in);
    item.UsePrCodeForCost = ReadBoolValue(in);
    item.PriceAdjustType = ReadStringValue(in);
    item.PriceAdjustPercent = ReadStringValue(in);
    item.PriceAdjustFixed = ReadStringValue(in);
    item.PriceAdjustCols = ReadStringValue(in);
    item.QtyAdjustInfo = ReadStringValue(in);
    item.PriceIncludes = ReadStringValue(in);
    item.SetupChg = ReadStringValue(in);
    item.RepeatChg = ReadStringValue(in);
    item.ScreenChg = ReadStringValue(in);
    item.PlateChg = ReadStringValue(in);
    item.DieChg = ReadStringValue(in);
    item.ToolingChg = ReadStringValue(in);
    item.AddClrChg = ReadStringValue(in);
    readColumns(in, item.AddClrRunChg);
    item.SetupChgCode = ReadStringValue(in);
    item.RepeatChgCode = ReadStringValue(in);
    item.ScreenChgCode = ReadStringValue(in);
    item.PlateChgCode = ReadStringValue(in);
    item.DieChgCode = ReadStringValue(in);
    item.ToolingChgCode = ReadStringValue(in);
    item.AddClrChgCode = ReadStringValue(in);
    item.AddClrRunChgCode = ReadStringValue(in);
    item.ResetChg = ReadStringValue(in);
    item.ResetChgCode = ReadStringValue(in);
    item.ArtChg = ReadStringValue(in);
    item.ArtChgCode = ReadStringValue(in);
    item.PMSChg = ReadStringValue(in);
    item.PMSChgCode = ReadStringValue(in);
    item.ProofChg = ReadStringValue(in);
    item.ProofChgCode = ReadStringValue(in);
    item.SpecChg = ReadStringValue(in);
    item.SpecChgCode = ReadStringValue(in);
    item.CopyChangeChg = ReadStringValue(in);
    item.CopyChangeChgCode = ReadStringValue(in);
    item.ShipChg = ReadStringValue(in);
    item.CustomChg1Name = ReadStringValue(in);
    item.CustomChg1Val = ReadStringValue(in);
    item.CustomChg2Name = ReadStringValue(in);
    item.CustomChg2Val = ReadStringValue(in);
    item.IncludeChargesInTotal = ReadBoolValue(in);
    item.ExtraCharges = ReadStringValue(in);
    item.ColorInfo = ReadStringValue(in);
    item.ImprintInfo = ReadStringValue(in);
    item.AdditionalColorCnt = ReadStringValue(in);
    item.Packaging = ReadStringValue(in);
    item.Additional = ReadStringValue(in);
    item.ProdID = ReadStringValue(in);
    item.TAVOID = ReadStringValue(in);
    item.CatPage = ReadStringValue(in);
    item.ActualItemNum = ReadStringValue(in);
    item.CatYear = ReadStringValue(in);
    item.CatExpires = ReadStringValue(in);
    item.CoName = ReadStringValue(in);
    item.LineName = ReadStringValue(in);
    item.SuppCity = ReadStringValue(in);
    item.SuppState = ReadStringValue(in);
    item.SuppZip = ReadStringValue(in);
    item.SuppRatings = ReadStringValue(in);
    item.SuppPhn = ReadStringValue(in);
    item.SuppFax = ReadStringValue(in);
    item.SuppEmail = ReadStringValue(in);
    item.SuppWeb = ReadStringValue(in);
    item.AutoUpdateSuppInfo = ReadBoolValue(in);
    item.Notes = ReadStringValue(in);
    ReadStreamValue(in, item.ItemPicData);
    return result;
}

PresentationItem NewPresentationItem(const PresentationDocument &document, bool printAllColsDefault)
{
    PresentationItem item;
    item.IncludeInPres = true;
    item.PrintCol.fill(printAllColsDefault);
    item.UsePrCodeForCost = true;
    item.PriceAdjustType = document.DefPriceAdjustType;
    item.PriceAdjustPercent = document.DefPriceAdjustPercent;
    item.PriceAdjustFixed = document.DefPriceAdjustFixed;
    item.PriceAdjustCols = document.DefPriceAdjustCols;
    item.QtyAdjustInfo = document.DefQtyAdjustInfo;
    item.IncludeChargesInTotal = document.Options.IncludeChargesInTotal_Default;
    return item;
}
