// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presentationfile.h"

#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/document/presvalue.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// The option set's bits.
enum OptionBit : qint32 {
    // These values are part of the file format. Changing one would make existing files switch on
    // the wrong options; a new option needs a bit not yet used here, the next being 0x400000.
    EachItemOnNewPageBit = 0x1,
    KeepItemOnSamePageBit = 0x2,
    ClosingOnFirstPgBit = 0x4,
    LandscapeBit = 0x8,
    ItemBannerBorderBit = 0x10,
    ItemPicBorderBit = 0x20,
    CoverPageBit = 0x40,
    PrintDescriptionsBit = 0x80,
    PrintPricingInfoBit = 0x100,
    PrintIntroBoxBit = 0x200,
    PrintClosingBoxBit = 0x400,
    PrintCatPrcRowBit = 0x800,
    PrintDiscountRowBit = 0x1000,
    PrintTotalRowBit = 0x2000,
    PrintColorInfoBit = 0x4000,
    PrintImprintInfoBit = 0x8000,
    PrintPackageInfoBit = 0x10000,
    PrintAdditionalInfoBit = 0x20000,
    PrintTaxRowBit = 0x40000,
    PrintUnlessSameAsPriceBit = 0x80000,
    PrintUnlessNoDiscountBit = 0x100000,
    ExcludeChargesFromTotalBit = 0x200000, // the inverse of IncludeChargesInTotal_Default
};

// Ties a bit to its member, so that optionBits and optionsFromBits work from the same table and
// cannot disagree about a pair.
struct OptionField
{
    qint32 bit;
    bool PresOptions::*member;
};

// An option added to PresOptions without a row here would be neither saved nor read back.
// IncludeChargesInTotal_Default has no row because its bit is stored inverted; both functions
// handle it by themselves.
constexpr OptionField kOptionFields[] = {
    { EachItemOnNewPageBit, &PresOptions::EachItemOnNewPage },
    { KeepItemOnSamePageBit, &PresOptions::KeepItemOnSamePage },
    { ClosingOnFirstPgBit, &PresOptions::ClosingOnFirstPg },
    { LandscapeBit, &PresOptions::Landscape },
    { ItemBannerBorderBit, &PresOptions::ItemBannerBorder },
    { ItemPicBorderBit, &PresOptions::ItemPicBorder },
    { CoverPageBit, &PresOptions::CoverPage },
    { PrintDescriptionsBit, &PresOptions::PrintDescriptions },
    { PrintPricingInfoBit, &PresOptions::PrintPricingInfo },
    { PrintIntroBoxBit, &PresOptions::PrintIntroBox },
    { PrintClosingBoxBit, &PresOptions::PrintClosingBox },
    { PrintCatPrcRowBit, &PresOptions::PrintCatPrcRow },
    { PrintDiscountRowBit, &PresOptions::PrintDiscountRow },
    { PrintTotalRowBit, &PresOptions::PrintTotalRow },
    { PrintColorInfoBit, &PresOptions::PrintColorInfo },
    { PrintImprintInfoBit, &PresOptions::PrintImprintInfo },
    { PrintPackageInfoBit, &PresOptions::PrintPackageInfo },
    { PrintAdditionalInfoBit, &PresOptions::PrintAdditionalInfo },
    { PrintTaxRowBit, &PresOptions::PrintTaxRow },
    { PrintUnlessSameAsPriceBit, &PresOptions::PrintUnlessSameAsPrice },
    { PrintUnlessNoDiscountBit, &PresOptions::PrintUnlessNoDiscount },
};

// The default options give 0x3C790: banner border 0x10, descriptions 0x80, pricing 0x100, intro
// 0x200, closing 0x400, colour 0x4000, imprint 0x8000, package 0x10000 and additional information
// 0x20000. The included charges add nothing, since their bit means the opposite.
qint32 optionBits(const PresOptions &options)
{
    qint32 bits = options.IncludeChargesInTotal_Default ? 0 : ExcludeChargesFromTotalBit;
    for (const OptionField &field : kOptionFields) {
        if (options.*field.member)
            bits |= field.bit;
    }
    return bits;
}

// Every option is overwritten, so the defaults of PresOptions play no part: a set of 0 turns all
// of them off except the inclusion of charges. Bits without a meaning here are dropped and do not
// come back at the next save.
PresOptions optionsFromBits(qint32 bits)
{
    PresOptions options;
    for (const OptionField &field : kOptionFields)
        options.*field.member = bits & field.bit;
    options.IncludeChargesInTotal_Default = !(bits & ExcludeChargesFromTotalBit);
    return options;
}

// Files 1006 to 1026 hold only the layout bits of the set (and, from 1017, the banner border,
// from 1025 the descriptions) and a flag of their own for the pricing information; the print
// rows they did not know are off, and items may turn some of them on.
PresOptions optionsOfOlderSet(qint32 bits, bool printPricingInfo, qint32 version)
{
    PresOptions options;
    options.EachItemOnNewPage = bits & EachItemOnNewPageBit;
    options.KeepItemOnSamePage = bits & KeepItemOnSamePageBit;
    options.ClosingOnFirstPg = bits & ClosingOnFirstPgBit;
    options.Landscape = bits & LandscapeBit;
    // A clear bit means "off" only from 1017 on. In a 1016 file the border is on whatever the bit
    // says.
    options.ItemBannerBorder = version < 1017 || (bits & ItemBannerBorderBit);
    options.ItemPicBorder = bits & ItemPicBorderBit;
    options.CoverPage = bits & CoverPageBit;
    options.PrintDescriptions = version < 1025 || (bits & PrintDescriptionsBit);
    options.PrintPricingInfo = printPricingInfo;
    // Of the rows turned off here, readItems may turn on the catalog price, discount and total
    // rows; the tax row and the two "unless" options stay off.
    options.PrintCatPrcRow = false;
    options.PrintUnlessSameAsPrice = false;
    options.PrintDiscountRow = false;
    options.PrintUnlessNoDiscount = false;
    options.PrintTaxRow = false;
    options.PrintTotalRow = false;
    // These files have no separate choice for colours and imprints, so both follow the
    // descriptions, as settled just above.
    options.PrintColorInfo = options.PrintDescriptions;
    options.PrintImprintInfo = options.PrintDescriptions;
    options.PrintPackageInfo = true;
    options.PrintAdditionalInfo = true;
    options.PrintIntroBox = true;
    options.PrintClosingBox = true;
    options.IncludeChargesInTotal_Default = true;
    return options;
}

// The order and widths must match readFont field for field. The height is written although
// readFont ignores it, because its place in the file has to be filled.
void writeFont(QByteArray &out, const PresFontRecord &font)
{
    WriteStringValue(out, font.name);
    WriteIntValue(out, font.color);
    WriteIntValue(out, font.height);
    WriteByteValue(out, font.pitch);
    WriteIntValue(out, font.size);
    WriteByteValue(out, font.style);
}

qint32 saturated(double value)
{
    // Both tests are negated so that a value that is not a number, for which every comparison is
    // false, ends here at the minimum. The limits are applied before rounding, so the final
    // conversion cannot overflow.
    if (!(value > std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (!(value < std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(std::lround(value));
}

// The stored height is passed over: the font takes its height from its size, so a file whose
// two disagree is mended by its next save.
PresFontRecord readFont(PresValueReader &in)
{
    PresFontRecord font;
    font.name = ReadStringValue(in);
    font.color = ReadIntValue(in);
    // The value must be read even though it is not used: fields are told apart by their order
    // alone, and without this call the pitch would be taken from the height's bytes.
    ReadIntValue(in);
    font.pitch = ReadByteValue(in);
    font.size = ReadIntValue(in);
    font.height = FontHeightForSize(font.size);
    font.style = ReadByteValue(in);
    return font;
}

// The price grid's font of a file before 1006: the text font 2 points smaller.
PresFontRecord smallerFont(PresFontRecord font)
{
    // The subtraction is done in double, so a size close to the smallest qint32 from a damaged
    // file does not overflow. A 10 point text font gives 8 points and a height of -11.
    font.size = saturated(double(font.size) - 2);
    font.height = FontHeightForSize(font.size);
    return font;
}

// A byte outside the known kinds, such as 9, becomes None, so SigKind holds no value without a
// name and the next save writes 0.
PresSigKind sigKindFromByte(quint8 kind)
{
    switch (kind) {
    case 1:
        return PresSigKind::Space;
    case 2:
        return PresSigKind::Text;
    case 3:
        return PresSigKind::Image;
    default:
        return PresSigKind::None;
    }
}

// A number greater than 0, as the page geometry reads it.
bool isPositiveNumber(const QByteArray &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) && value > 0;
}

// The link id as a number in its shortest form; "0" when it is no number.
QByteArray linkIdNumberText(const QByteArray &text)
{
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    // Below 1e15 a whole double is exact and fits qint64, so it is written in plain digits:
    // "0042.0" becomes "42". The general form is left for fractions and huge values, where it may
    // use an exponent; "12.50" becomes "12.5".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QByteArray::number(qint64(value));
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// Files 1008 to 1022 kept a fixed amount in the percent, under the types 7 and 8 that became
// 2 and 3.
void convertOlderPriceAdjustment(PresentationDocument &doc)
{
    QByteArray newType;
    if (doc.DefPriceAdjustType == "7")
        newType = "2";
    else if (doc.DefPriceAdjustType == "8")
        newType = "3";
    // Any other type keeps its percent, and the fixed amount is emptied because the file had none.
    if (newType.isEmpty()) {
        doc.DefPriceAdjustFixed.clear();
        return;
    }
    // Type "7" with percent "5.00" becomes type "2" with a fixed amount of "5.00" and no percent.
    // The percent must be copied before it is cleared.
    doc.DefPriceAdjustType = newType;
    doc.DefPriceAdjustFixed = doc.DefPriceAdjustPercent;
    doc.DefPriceAdjustPercent.clear();
}

// Reads the part of the file between the header and the items. The steps share one reader and take
// values strictly in file order, so each has to consume exactly what the file's version holds; one
// value too many or too few shifts all that follow, the item count included. The reader is kept by
// reference and must outlive this object.
class DocumentReader
{
public:
    DocumentReader(PresValueReader &in, qint32 version)
        : m_in(in)
        , m_version(version)
    { }

    void read(PresentationDocument &doc);

private:
    // The argument is the first version that holds the field: for a 1012 file has(1010) is true
    // and has(1013) false.
    bool has(qint32 since) const { return m_version >= since; }
    QByteArray text() { return ReadStringValue(m_in); }
    bool flag() { return ReadBoolValue(m_in); }
    qint32 integer() { return ReadIntValue(m_in); }
    // The success of the read is not passed on. ReadPresentationBytes asks the reader once, after
    // everything has been read, whether it is still intact.
    QByteArray picture()
    {
        QByteArray bytes;
        ReadStreamValue(m_in, bytes);
        return bytes;
    }

    void readHeaderAndFooter(PresentationDocument &doc);
    void readLayoutAndFonts(PresentationDocument &doc);
    void readPublishing(PresentationDocument &doc);

    PresValueReader &m_in;
    qint32 m_version;
};

// Fields that the version does not hold are mostly left as they are, so the document passed in
// should be a fresh default one. A field added here needs its own version test, and the same place
// in WritePresentationBytes.
void DocumentReader::read(PresentationDocument &doc)
{
    doc.TextFont = readFont(m_in);
    if (has(1013))
        doc.ProjectName = text();
    doc.RefNum = text();
    doc.RefUseDateBox = flag();
    doc.DateText = text();
    doc.UpdateDate = flag();
    // The order of this list is the order in the file, not just a grouping.
    for (QByteArray *to : { &doc.ToCo, &doc.ToName, &doc.ToAddr1, &doc.ToAddr2, &doc.ToCity,
                            &doc.ToState, &doc.ToZip, &doc.ToPhone, &doc.ToFax, &doc.ToEmail })
        *to = text();
    if (has(1027))
        doc.TaxRate = text();
    doc.Intro = text();
    if (has(1008)) {
        doc.DefPriceAdjustType = text();
        doc.DefPriceAdjustPercent = text();
        // The conversion needs the type and the percent already read. It takes nothing from the
        // file, so the columns follow directly in either case.
        if (has(1023))
            doc.DefPriceAdjustFixed = text();
        else
            convertOlderPriceAdjustment(doc);
        doc.DefPriceAdjustCols = text();
    }
    if (has(1012))
        doc.DefQtyAdjustInfo = text();
    doc.Closing = text();
    doc.Salutation = text();
    if (has(1010))
        doc.SigText = text();
    doc.PrintedName = text();
    doc.SignTitle = text();
    // Files 1002 to 1009 hold a kind but neither the signature text nor the picture, which then
    // keep their defaults. Older files hold none of the three.
    if (has(1002))
        doc.SigKind = sigKindFromByte(ReadByteValue(m_in));
    if (has(1010))
        doc.SigImageData = picture();
    readHeaderAndFooter(doc);
    readLayoutAndFonts(doc);
    readPublishing(doc);
}

void DocumentReader::readHeaderAndFooter(PresentationDocument &doc)
{
    doc.HeaderLogoFirstData = picture();
    doc.HeaderLogoAlignFirst = integer();
    // The version test must stand first: it keeps the flag from being read in files from 1019 on,
    // which do not have it. With the operands swapped, the next field's value would be used up
    // here.
    const bool firstPageOnlyLogo = !has(1019) && flag();
    doc.LogoNextToFirst = flag();
    doc.HeaderFirst = text();
    doc.HeaderFirstAlign = integer();
    if (has(1002))
        doc.UseContactInfoAsHeader = flag();
    // From 1019 on the additional pages have a logo of their own. In an older file whose logo was
    // meant for the first page, neither branch runs and the additional pages have none.
    if (has(1019)) {
        doc.HeaderLogoAddtlData = picture();
        doc.HeaderLogoAlignAddtl = integer();
        doc.LogoNextToAddtl = flag();
    } else if (!firstPageOnlyLogo) {
        // One logo served every page: the additional pages get a copy of it.
        doc.HeaderLogoAddtlData = doc.HeaderLogoFirstData;
        doc.HeaderLogoAlignAddtl = doc.HeaderLogoAlignFirst;
        doc.LogoNextToAddtl = doc.LogoNextToFirst;
    }
    doc.HeaderAddtl = text();
    doc.HeaderAddtlAlign = integer();
    doc.HeadSameAsFirst = flag();
    doc.HeaderLineFirst = flag();
    // Older files hold one line flag, which then serves both kinds of page; nothing further is
    // read for it.
    doc.HeaderLineAddtl = has(1019) ? flag() : doc.HeaderLineFirst;

    doc.FooterFirst = text();
    doc.FooterFirstAlign = integer();
    doc.FooterAddtl = text();
    doc.FooterAddtlAlign = integer();
    doc.FootSameAsFirst = flag();
    doc.IncludeFileName = flag();
    doc.IncludeRefInFoot = flag();
    if (has(1002))
        doc.IncludePgInFoot = flag();
    doc.FooterLine = flag();

    doc.LeftMarg = text();
    doc.RightMarg = text();
    doc.TopMarg = text();
    doc.BottomMarg = text();
    if (has(1002)) {
        doc.HeaderMarg = text();
        doc.FooterMarg = text();
    }
    // Runs once all six margins have their final text. An unusable one such as "0" or "abc" is
    // replaced here, so the document returned has a positive number in each.
    ValidateMargins(doc);
}

void DocumentReader::readLayoutAndFonts(PresentationDocument &doc)
{
    const qint32 layout = integer();
    // The range is tested before the cast, so Layout holds one of the four named values. A number
    // such as 7 leaves the default, Standard.
    if (layout >= qint32(PresLayout::Tile) && layout <= qint32(PresLayout::Summary))
        doc.Layout = PresLayout(layout);
    if (has(1018))
        doc.TileProdsPerRow = integer();

    if (has(1006)) {
        doc.BanFont = readFont(m_in);
        doc.PriceFont = readFont(m_in);
    } else {
        // Files before 1006 have no fonts of their own for the banner and the price grid. Both
        // come from the text font, which read() has therefore to take first. Bold is added to the
        // style, so an italic text font gives a bold italic banner.
        doc.BanFont = doc.TextFont;
        doc.BanFont.style |= PresFontRecord::Bold;
        doc.PriceFont = smallerFont(doc.TextFont);
    }
    doc.SigFont = has(1010) ? readFont(m_in) : doc.TextFont;

    // In files before 1006 each font colour stands directly before its background colour. These
    // reads cannot move up to where the fonts are derived, as the signature font and the
    // background colours would then be read from the wrong places. The colours read here replace
    // those copied from the text font.
    if (!has(1006))
        doc.BanFont.color = integer();
    doc.BanBackClr = integer();
    if (!has(1006))
        doc.PriceFont.color = integer();
    doc.PrcGridBackClr = integer();

    // There are three cases: a full set from 1027 on, a smaller set followed by a pricing flag
    // from 1006 to 1026, and no options at all before that, when the defaults stay.
    if (has(1027)) {
        doc.Options = optionsFromBits(integer());
    } else if (has(1006)) {
        // Read into a variable first because C++ does not fix the order in which call arguments
        // are evaluated, and the set must be taken from the file before the flag.
        const qint32 bits = integer();
        doc.Options = optionsOfOlderSet(bits, flag(), m_version);
    }
}

void DocumentReader::readPublishing(PresentationDocument &doc)
{
    if (has(1020))
        doc.CurrencySymbol = text();
    if (has(1015)) {
        doc.CatPriceRowLabel = text();
        doc.ShowPriceRowLabel = text();
        doc.DiscountRowLabel = text();
        doc.TotalRowLabel = text();
    }
    if (has(1005))
        doc.PresNotes = text();
    doc.DestGroup = integer();
    doc.FormatOptsGroup = integer();
    QByteArray linkId;
    if (has(1003))
        linkId = text();
    // A file before 1003 has no id; the text is then no number and the result is "0", the same as
    // for a document that was not published.
    doc.WebLinkID = linkIdNumberText(linkId);
    if (has(1022))
        doc.WebShowInPagora = flag();
    // The file keeps a choice index, not a flag: 0 is PDF, and any other number means that it is
    // not. WritePresentationBytes stores 0 and 1 accordingly.
    if (has(1021))
        doc.WebFormatPDF = integer() == 0;
    if (has(1003)) {
        doc.WebSeparatePages = flag();
        doc.WebPageEndLines = flag();
    }
}

// The name of an item whose value reaches past the file's end, from the part of it that is
// there (after its 4-byte length).
QByteArray nameOfCutItem(QByteArrayView file, qsizetype at, qint32 version)
{
    // The start passed in is that of the length, not of the item's bytes. With 4 bytes or fewer
    // left there is nothing of the item to parse, and the test also keeps sliced() within the
    // file. In a file of 100 bytes, an item at 90 leaves 6 bytes to look for the name in.
    if (file.size() - at <= 4)
        return {};
    // Items in a file of the current version use the current item layout; in older files the
    // file's version number also selects the item layout.
    const int layout = version >= kPresFileVersion ? kCurrentItemLayout : version;
    return ReadItemBytes(file.sliced(at + 4), layout).item.ItemNameFld;
}

// Items of an older file come in their old layout: each is read as that layout, turns on the
// print rows it asked for, and is kept in the current layout.
void readItems(PresValueReader &in, QByteArrayView file, qint32 version, PresFileReadResult &result,
               const PresReadProgress &progress)
{
    const qint64 size = file.size();
    const qint32 count = ReadIntValue(in);
    // A negative count is taken as 0, and the loop below then does not run at all.
    result.itemCount = qMax(count, 0);
    for (qint32 i = 0; i < count; ++i) {
        // Reports how far the reader has come before each item except the first; the call for the
        // finished file is made by ReadPresentationBytes.
        if (progress && i > 0)
            progress(in.position(), size);
        // A value that cannot be read leaves the reader at the end: no later one can be read
        // either, so an absurd count ends here instead of spinning.
        if (in.atEnd())
            break;
        // Tested after the end of the data, so items count as left out only when bytes remain
        // beyond the limit. Reaching the limit exactly at the file's end is no loss by this test.
        if (i == kMaxPresentationItems) {
            result.itemsLeftOut = true;
            break;
        }
        QByteArray bytes;
        // Remembered before the read because a failed one moves the reader on, and nameOfCutItem
        // needs the place where the item began.
        const qsizetype at = in.position();
        if (!ReadStreamValue(in, bytes)) {
            // The item is not added, so fewer items than the count remain and the result is marked
            // as cut short. The name is kept separately for the caller.
            result.unreadItemName = nameOfCutItem(file, at, version);
            continue;
        }
        if (version >= kPresFileVersion) {
            // Items already in the current layout are kept byte for byte, without being parsed
            // here.
            result.itemFiles.append(bytes);
            continue;
        }
        const ItemReadResult item = ReadItemBytes(bytes, version);
        // An item can turn a row on but not off, so one item that asks for it is enough. The
        // document's options must have been read before the items, or reading them would wipe out
        // what is set here.
        PresOptions &options = result.document.Options;
        options.PrintCatPrcRow = options.PrintCatPrcRow || item.wantsCatPrcRow;
        options.PrintDiscountRow = options.PrintDiscountRow || item.wantsDiscountRow;
        options.PrintTotalRow = options.PrintTotalRow || item.wantsTotalRow;
        result.itemFiles.append(WriteItemBytes(item.item));
    }
}

// For an unknown first text nothing more is read, and the header keeps its initial check. That
// value has to be something other than Ok, since ReadPresentationBytes goes on by the check alone.
// Both the oldest and the current version are themselves accepted.
PresFileHeader readHeader(PresValueReader &in)
{
    PresFileHeader header;
    const QByteArray magic = ReadStringValue(in);
    if (magic == kPresProjectMagic)
        header.kind = PresFileKind::Project;
    else if (magic == kPresTemplateMagic)
        header.kind = PresFileKind::Template;
    else
        return header;
    header.version = ReadIntValue(in);
    if (header.version < kPresOldestVersion)
        header.check = PresFileCheck::VersionTooOld;
    else if (header.version > kPresFileVersion)
        header.check = PresFileCheck::VersionTooNew;
    else
        header.check = PresFileCheck::Ok;
    return header;
}

} // namespace

// Uses a reader of its own and stops after the header, so a file can be judged without its
// contents being read. ReadPresentationBytes applies the very same test.
PresFileHeader CheckPresentationHeader(QByteArrayView bytes)
{
    PresValueReader in(bytes);
    return readHeader(in);
}

// Header, document and items are read one after the other from one reader, whose position links
// the three steps. When the header is refused, the result holds a default document and no items,
// and progress is not called.
PresFileReadResult ReadPresentationBytes(QByteArrayView bytes, const PresReadProgress &progress)
{
    PresFileReadResult result;
    PresValueReader in(bytes);
    result.header = readHeader(in);
    if (result.header.check != PresFileCheck::Ok)
        return result;
    DocumentReader(in, result.header.version).read(result.document);
    readItems(in, bytes, result.header.version, result, progress);
    // Short means that the reader ran into trouble or that items are missing: with a count of 5
    // and data for 3, 3 < 5 is true. Items dropped because of the limit are reported by
    // itemsLeftOut instead and do not count as damage.
    result.cutShort
        = !in.intact() || (!result.itemsLeftOut && result.itemFiles.size() < result.itemCount);
    if (progress)
        progress(bytes.size(), bytes.size());
    return result;
}

// Writes the current version whatever version the document was read from, so no field depends on a
// version here. The order must be the one DocumentReader follows for that version; a field added
// or moved on one side alone makes every later field come out wrong.
QByteArray WritePresentationBytes(const PresentationDocument &doc, bool asTemplate,
                                  const QList<QByteArray> &itemFileBytes)
{
    QByteArray out;
    qsizetype itemBytes = 0;
    // The 4 bytes more for each item are for the length in front of it.
    for (const QByteArray &item : itemFileBytes)
        itemBytes += item.size() + 4;
    // An estimate that saves repeated growing when there are large pictures; 4096 is the allowance
    // for the rest. The result is right even when the estimate is too small.
    out.reserve(4096 + doc.SigImageData.size() + doc.HeaderLogoFirstData.size()
                + doc.HeaderLogoAddtlData.size() + itemBytes);

    WriteCStringValue(out, asTemplate ? kPresTemplateMagic : kPresProjectMagic);
    WriteIntValue(out, kPresFileVersion);
    writeFont(out, doc.TextFont);
    for (const QByteArray *value : { &doc.ProjectName, &doc.RefNum })
        WriteStringValue(out, *value);
    WriteBoolValue(out, doc.RefUseDateBox);
    WriteStringValue(out, doc.DateText);
    WriteBoolValue(out, doc.UpdateDate);
    // As in the reader, the sequence of this list is the file format. The later lists are bound to
    // it in the same way.
    for (const QByteArray *value : { &doc.ToCo,
                                     &doc.ToName,
                                     &doc.ToAddr1,
                                     &doc.ToAddr2,
                                     &doc.ToCity,
                                     &doc.ToState,
                                     &doc.ToZip,
                                     &doc.ToPhone,
                                     &doc.ToFax,
                                     &doc.ToEmail,
                                     &doc.TaxRate,
                                     &doc.Intro,
                                     &doc.DefPriceAdjustType,
                                     &doc.DefPriceAdjustPercent,
                                     &doc.DefPriceAdjustFixed,
                                     &doc.DefPriceAdjustCols,
                                     &doc.DefQtyAdjustInfo,
                                     &doc.Closing,
                                     &doc.Salutation,
                                     &doc.SigText,
                                     &doc.PrintedName,
                                     &doc.SignTitle })
        WriteStringValue(out, *value);
    WriteByteValue(out, quint8(doc.SigKind));
    WriteStreamValue(out, doc.SigImageData);

    WriteStreamValue(out, doc.HeaderLogoFirstData);
    WriteIntValue(out, doc.HeaderLogoAlignFirst);
    WriteBoolValue(out, doc.LogoNextToFirst);
    WriteStringValue(out, doc.HeaderFirst);
    WriteIntValue(out, doc.HeaderFirstAlign);
    WriteBoolValue(out, doc.UseContactInfoAsHeader);
    WriteStreamValue(out, doc.HeaderLogoAddtlData);
    WriteIntValue(out, doc.HeaderLogoAlignAddtl);
    WriteBoolValue(out, doc.LogoNextToAddtl);
    WriteStringValue(out, doc.HeaderAddtl);
    WriteIntValue(out, doc.HeaderAddtlAlign);
    for (bool value : { doc.HeadSameAsFirst, doc.HeaderLineFirst, doc.HeaderLineAddtl })
        WriteBoolValue(out, value);

    WriteStringValue(out, doc.FooterFirst);
    WriteIntValue(out, doc.FooterFirstAlign);
    WriteStringValue(out, doc.FooterAddtl);
    WriteIntValue(out, doc.FooterAddtlAlign);
    for (bool value : { doc.FootSameAsFirst, doc.IncludeFileName, doc.IncludeRefInFoot,
                        doc.IncludePgInFoot, doc.FooterLine })
        WriteBoolValue(out, value);
    for (const QByteArray *value : { &doc.LeftMarg, &doc.RightMarg, &doc.TopMarg, &doc.BottomMarg,
                                     &doc.HeaderMarg, &doc.FooterMarg })
        WriteStringValue(out, *value);

    // The layout buttons were tested from the last to the first; only one is ever checked.
    qint32 layout = 0;
    // Tile is not in the list: it keeps the 0 set above, which is its own number.
    for (PresLayout style :
         { PresLayout::Summary, PresLayout::LargePicture, PresLayout::Standard }) {
        if (doc.Layout == style) {
            layout = qint32(style);
            break;
        }
    }
    WriteIntValue(out, layout);
    WriteIntValue(out, doc.TileProdsPerRow);
    for (const PresFontRecord *font : { &doc.BanFont, &doc.PriceFont, &doc.SigFont })
        writeFont(out, *font);
    WriteIntValue(out, doc.BanBackClr);
    WriteIntValue(out, doc.PrcGridBackClr);
    WriteIntValue(out, optionBits(doc.Options));

    for (const QByteArray *value :
         { &doc.CurrencySymbol, &doc.CatPriceRowLabel, &doc.ShowPriceRowLabel,
           &doc.DiscountRowLabel, &doc.TotalRowLabel, &doc.PresNotes })
        WriteStringValue(out, *value);
    WriteIntValue(out, doc.DestGroup);
    WriteIntValue(out, doc.FormatOptsGroup);
    WriteStringValue(out, doc.WebLinkID);
    WriteBoolValue(out, doc.WebShowInPagora);
    // The mirror image of the test in readPublishing, where 0 is read as PDF.
    WriteIntValue(out, doc.WebFormatPDF ? 0 : 1);
    WriteBoolValue(out, doc.WebSeparatePages);
    WriteBoolValue(out, doc.WebPageEndLines);

    // The count has to agree with the number of values that follow, as readItems takes it for the
    // number to expect. The items are written as given, so they must already be in the current
    // layout; readItems has converted those of older files.
    WriteIntValue(out, qint32(itemFileBytes.size()));
    for (const QByteArray &item : itemFileBytes)
        WriteStreamValue(out, item);
    return out;
}

// Converts points (72 to the inch) to pixels at 96 to the inch; the minus sign marks a character
// height. Size 10 gives -13.33 and so -13, the default of PresFontRecord, and size 12 gives -16.
// Working in double keeps the negation and the product from overflowing, and saturated() brings
// huge sizes back into range.
qint32 FontHeightForSize(qint32 points)
{
    return saturated(-double(points) * 96 / 72);
}

// A usable margin keeps its text exactly as typed, "0.75" for example. Empty texts, zero, negative
// numbers and anything that is no number are replaced by the same values a new
// PresentationDocument starts with.
void ValidateMargins(PresentationDocument &doc)
{
    for (QByteArray *margin : { &doc.LeftMarg, &doc.RightMarg, &doc.TopMarg, &doc.BottomMarg }) {
        if (!isPositiveNumber(*margin))
            *margin = "1.0";
    }
    for (QByteArray *margin : { &doc.HeaderMarg, &doc.FooterMarg }) {
        if (!isPositiveNumber(*margin))
            *margin = "0.5";
    }
}

// Each text is replaced only when its flag is set; otherwise what the user typed stays. The day is
// passed in, so both texts come from the same date even around midnight.
void RefreshAutomaticTexts(PresentationDocument &doc, QDate today)
{
    // The C locale gives English month names whatever language the system uses. They are plain
    // ASCII, so the conversion to Latin-1 loses nothing. Months and days are padded to two digits
    // in the reference number but not in the date text, where the fifth of March reads "March 5".
    const QLocale english = QLocale::c();
    if (doc.RefUseDateBox)
        doc.RefNum = english.toString(today, QStringLiteral("yyyyMMdd")).toLatin1();
    if (doc.UpdateDate)
        doc.DateText = english.toString(today, QStringLiteral("MMMM d, yyyy")).toLatin1();
}
