// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presentationitemfile.h"

#include "client/presentations/document/presvalue.h"

namespace {

// Converts an item between its struct and one flat run of values that carry no names, so position
// alone says which field a value belongs to. WriteItemBytes knows only the current layout.
// ReadItemBytes first settles the layout version, then asks LayoutReader for each value together
// with the first version that has it, and a value the version lacks leaves the reader where it is.
// The order of reads must therefore match the order of writes. The remaining functions fill a new
// item from the document's defaults and answer what the pages derive from an item's texts.
constexpr qint32 kIncludeInPres = 0x1;
constexpr qint32 kItemPageBreak = 0x2;

// No count is written before the columns, so the reader must take exactly as many texts as the
// array has entries.
void writeColumns(QByteArray &out, const PresentationItem::Columns &columns)
{
    for (const QByteArray &text : columns)
        WriteStringValue(out, text);
}

} // namespace

// The order of these calls is the file format. A value added, moved or dropped here without a new
// layout version and a matching read would shift every value after it into the wrong field.
QByteArray WriteItemBytes(const PresentationItem &item)
{
    QByteArray out;
    // Only capacity is set aside here; longer texts still grow the array.
    out.reserve(600 + item.ItemPicData.size());
    WriteStringValue(out, item.ItemNameFld);
    WriteStringValue(out, item.ItemNum);
    WriteStringValue(out, item.Desc);
    // Both choices share one integer: an included item with a page break writes 3, a page break
    // alone writes 2.
    WriteIntValue(
        out, (item.IncludeInPres ? kIncludeInPres : 0) | (item.ItemPageBreak ? kItemPageBreak : 0));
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
    // The picture goes out as a stream because its bytes may hold zeros, where a string value
    // would end.
    WriteStreamValue(out, item.ItemPicData);
    return out;
}

namespace {

// The version whose layout an item file has: 1001 to 1027 name an older layout, anything else
// is the current one (that of 1028).
int itemLayoutVersion(int layout)
{
    // Layout 0 has to become 1028 here, otherwise every has() test would fail for the current
    // layout. 1027 stays 1027, while 1000 and 1029 both give 1028.
    return layout >= 1001 && layout < 1028 ? layout : 1028;
}

// Reads the values one layout holds; a value the layout lacks reads as empty and consumes
// nothing.
class LayoutReader
{
public:
    LayoutReader(QByteArrayView bytes, int version)
        : m_in(bytes)
        , m_version(version)
    { }

    bool has(int first) const { return m_version >= first; }
    // Both ends count. This is the test for values that later layouts dropped, where has() alone
    // would go on reading them.
    bool within(int first, int last) const { return m_version >= first && m_version <= last; }

    // With the default of 0 the value belongs to every layout, as the version is at least 1001.
    QByteArray text(int first = 0) { return has(first) ? ReadStringValue(m_in) : QByteArray(); }
    // A flag the layout lacks is false; where an older item needs true instead, the caller tests
    // has() itself.
    bool flag(int first = 0) { return has(first) && ReadBoolValue(m_in); }
    qint32 integer(int first = 0) { return has(first) ? ReadIntValue(m_in) : 0; }
    void columns(PresentationItem::Columns &columns, int first = 0)
    {
        for (QByteArray &column : columns)
            column = text(first);
    }
    // For a read that needs the reader itself; it passes by the version tests, so it suits only
    // values every layout has.
    PresValueReader &raw() { return m_in; }

private:
    PresValueReader m_in;
    int m_version;
};

} // namespace

// Once the bytes run out, each later read gives an empty text, 0 or false. That differs from a
// value the layout never had: IncludeChargesInTotal is true for layout 1020, but false when a
// current file ends before it.
ItemReadResult ReadItemBytes(QByteArrayView bytes, int layout)
{
    const int version = itemLayoutVersion(layout);
    ItemReadResult result;
    PresentationItem &item = result.item;
    LayoutReader in(bytes, version);

    item.ItemNameFld = in.text();
    item.ItemNum = in.text();
    item.Desc = in.text();
    if (in.within(1001, 1003))
        in.text(); // a text these layouts kept and nothing reads
    // Bits other than these two are ignored and are not written back on the next save. Before 1027
    // there was no such integer: the item counts as included and has no page break.
    if (in.has(1027)) {
        const qint32 flags = in.integer();
        item.IncludeInPres = flags & kIncludeInPres;
        item.ItemPageBreak = flags & kItemPageBreak;
    } else {
        item.IncludeInPres = true;
    }

    in.columns(item.Prc);
    in.columns(item.Qty);
    // Layouts 1001 to 1005 hold a single row of prices, which serves as the catalog prices too;
    // their costs stay empty.
    if (in.has(1006)) {
        in.columns(item.CatPrc);
        in.columns(item.Cost);
    } else {
        item.CatPrc = item.Prc;
    }
    item.PrCode = in.text(1002);
    for (bool &print : item.PrintCol)
        print = in.has(1009) ? in.flag() : true;
    // The print rows were the item's choice before the document took them over; an item that
    // wanted one turns it on for the whole document.
    if (in.within(1006, 1026)) {
        // These flags have no field in the item, but they must be consumed here or the reads after
        // them would start too early.
        result.wantsCatPrcRow = in.flag();
        result.wantsDiscountRow = in.flag();
    }
    if (in.within(1011, 1026))
        result.wantsTotalRow = in.flag();
    item.UsePrCodeForCost = in.has(1006) ? in.flag() : true;

    item.PriceAdjustType = in.text(1008);
    item.PriceAdjustPercent = in.text(1008);
    item.PriceAdjustFixed = in.text(1023);
    item.PriceAdjustCols = in.text(1008);
    // Layouts 1008 to 1022 kept a fixed amount in the percent, under kinds 7 and 8 of their own.
    const bool oldFixedKind = item.PriceAdjustType == "7" || item.PriceAdjustType == "8";
    // The kind "7" with percent "5.00" becomes kind "2" with fixed "5.00" and an empty percent.
    // Nothing is overwritten, since the fixed text is read only from 1023 on. The amount must be
    // copied before the percent is cleared.
    if (in.within(1008, 1022) && oldFixedKind) {
        item.PriceAdjustType = item.PriceAdjustType == "7" ? "2" : "3";
        item.PriceAdjustFixed = item.PriceAdjustPercent;
        item.PriceAdjustPercent.clear();
    }
    item.QtyAdjustInfo = in.text(1012);

    item.PriceIncludes = in.text(1006);
    item.SetupChg = in.text(1006);
    // Only the current layout has this text; in older ones the screen charge follows the setup
    // charge directly.
    item.RepeatChg = in.text(1028);
    item.ScreenChg = in.text(1006);
    item.PlateChg = in.text(1006);
    item.DieChg = in.text(1006);
    item.ToolingChg = in.text(1006);
    item.AddClrChg = in.text(1006);
    in.columns(item.AddClrRunChg, 1006);
    item.SetupChgCode = in.text(1014);
    item.RepeatChgCode = in.text(1028);
    item.ScreenChgCode = in.text(1014);
    item.PlateChgCode = in.text(1014);
    item.DieChgCode = in.text(1014);
    item.ToolingChgCode = in.text(1014);
    item.AddClrChgCode = in.text(1014);
    item.AddClrRunChgCode = in.text(1014);
    item.ResetChg = in.text(1014);
    item.ResetChgCode = in.text(1014);
    item.ArtChg = in.text(1014);
    item.ArtChgCode = in.text(1014);
    item.PMSChg = in.text(1014);
    item.PMSChgCode = in.text(1014);
    item.ProofChg = in.text(1014);
    item.ProofChgCode = in.text(1014);
    item.SpecChg = in.text(1014);
    item.SpecChgCode = in.text(1014);
    item.CopyChangeChg = in.text(1014);
    item.CopyChangeChgCode = in.text(1014);
    item.ShipChg = in.text(1027);
    item.CustomChg1Name = in.text(1027);
    item.CustomChg1Val = in.text(1027);
    item.CustomChg2Name = in.text(1027);
    item.CustomChg2Val = in.text(1027);
    item.IncludeChargesInTotal = in.has(1024) ? in.flag() : true;
    item.ExtraCharges = in.text();

    item.ColorInfo = in.text();
    item.ImprintInfo = in.text();
    item.AdditionalColorCnt = in.has(1027) ? in.text() : QByteArray("1");
    item.Packaging = in.text();
    item.Additional = in.text();

    item.ProdID = in.text();
    item.TAVOID = in.text();
    item.CatPage = in.text();
    item.ActualItemNum = in.text();
    // Older layouts have no catalog year and expiry: they read as empty, never as the values
    // of an item read before.
    item.CatYear = in.text(1016);
    item.CatExpires = in.text(1016);
    // Calls follow file order, not the age of the values: in layout 1012 this text comes right
    // after ActualItemNum, and SuppPhn right after LineName.
    item.CoName = in.text(1011);
    item.LineName = in.text(1011);
    item.SuppCity = in.text(1017);
    item.SuppState = in.text(1017);
    item.SuppZip = in.text(1017);
    item.SuppRatings = in.text(1017);
    item.SuppPhn = in.text(1011);
    item.SuppFax = in.text(1011);
    item.SuppEmail = in.text(1011);
    item.SuppWeb = in.text(1011);
    item.AutoUpdateSuppInfo = in.has(1011) ? in.flag() : true;

    item.Notes = in.text(1005);
    // A picture that is missing or cut short is none: the item starts without picture bytes,
    // so nothing of an item read before can come back on the next save. Bytes that are there
    // stay as they are, whether or not they decode.
    ReadStreamValue(in.raw(), item.ItemPicData);
    return result;
}

// The defaults are copied into the item, so a later change of the document's defaults does not
// reach items already made.
PresentationItem NewPresentationItem(const PresentationDocument &document, bool printAllColsDefault)
{
    PresentationItem item;
    item.IncludeInPres = true;
    item.PrintCol.fill(printAllColsDefault);
    item.UsePrCodeForCost = true;
    item.PriceAdjustType = document.DefPriceAdjustType;
    item.PriceAdjustPercent = document.DefPriceAdjustPercent;
    item.PriceAdjustFixed = document.DefPriceAdjustFixed;
    // When the default columns contain "S", the new item's price fields are locked from the start.
    item.PriceAdjustCols = document.DefPriceAdjustCols;
    item.QtyAdjustInfo = document.DefQtyAdjustInfo;
    item.IncludeChargesInTotal = document.Options.IncludeChargesInTotal_Default;
    return item;
}

bool PriceFieldsLocked(const PresentationItem &item)
{
    // The columns "13S" lock the price fields, "13" does not; the test is for the capital letter.
    return item.PriceAdjustCols.contains('S');
}

bool UsePrCodeForCostEnabled(const PresentationItem &item)
{
    bool ok = false;
    const int kind = item.PriceAdjustType.toInt(&ok);
    // Only a text that parses as the whole number 6 turns the choice off; an empty text or "6.0"
    // fails to parse and leaves it on.
    return !ok || kind != 6;
}

bool ProductLinksEnabled(const PresentationItem &item)
{
    return !item.ProdID.isEmpty();
}

bool SuppEmailLinkEnabled(const PresentationItem &item)
{
    // An address of blanks only counts as none; the stored text itself is not trimmed.
    return !item.SuppEmail.trimmed().isEmpty();
}

bool SuppWebLinkEnabled(const PresentationItem &item)
{
    return !item.SuppWeb.trimmed().isEmpty();
}
