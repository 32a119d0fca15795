// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presvalue.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <optional>
#include <vector>

// Writes a presentation file of any version from 1001 to 1028 for the reader's tests, from a
// table of the values of the format with the versions that hold them, kept apart from the
// program's writer so that each checks the other. Values only older versions held are taken
// from the fields below the document; the raw fields, when set, replace what the document
// would give so that a test can store values the program never writes.
//
//   OldPresentationValues values;
//   values.doc.ProjectName = "Spring";
//   values.oldBanForeClr = 0x0000FF;
//   QByteArray bytes = WriteOldPresentation(1005, values);
struct OldPresentationValues
{
    // Supplies the values of the current format. The rows copy from it unless one of the raw
    // fields below is set for that value, so leaving it alone writes a default document.
    PresentationDocument doc;
    // Goes out as the first value of the file, a length-prefixed text with a closing NUL, so its
    // 29 characters take 4 + 30 bytes.
    QByteArray magic = "TPP-TAVO Presentation Project";

    // True means that the pages after the first had no logo. With false the reader is expected to
    // copy the first page's logo, its alignment and its placement to the additional pages.
    bool firstPageOnlyLogo = false; // 1001-1018
    // The banner's text colour from the time before the banner had a font record of its own. The
    // tests expect it in BanFont.color after reading.
    qint32 oldBanForeClr = 0; // 1001-1005
    // The same for the price grid, expected in PriceFont.color after reading.
    qint32 oldPrcGridForeClr = 0; // 1001-1005
    // Stored beside the option bits. In these versions the reader goes by this flag and not by bit
    // 0x100: the 1026 test case leaves the bit clear and the flag on, and pricing stays on.
    bool oldPrintPricingInfo = false; // 1006-1026

    // The raw values are optionals so that a stored 0 can be told from no override at all.
    std::optional<quint8> sigKindByte;
    std::optional<qint32> layout;
    std::optional<qint32> optionBits;
    std::optional<qint32> webFormat;

    QList<QByteArray> items;
    // Lets the stored count disagree with the items that follow. The items are all written
    // whatever it says, so a count of 5 with two items makes a file that ends too early.
    std::optional<qint32> itemCount;
};

namespace oldpresentation {

// Appends six separate values, not one block, so code that steps over a font must skip six. Pitch
// and style are byte values, the numbers are ints, and the order is part of the format.
inline void Font(QByteArray &out, const PresFontRecord &font)
{
    WriteStringValue(out, font.name);
    WriteIntValue(out, font.color);
    WriteIntValue(out, font.height);
    WriteByteValue(out, font.pitch);
    WriteIntValue(out, font.size);
    WriteByteValue(out, font.style);
}

// Packs the options into one int by adding up the bits of those that are on. A default document
// gives 0x3C790.
inline qint32 Bits(const PresOptions &o)
{
    // The last entry is turned round: its bit is set when charges are not in the total. A stored 0
    // therefore means that charges are included, which is the default.
    const std::pair<qint32, bool> bits[] = {
        { 0x1, o.EachItemOnNewPage },
        { 0x2, o.KeepItemOnSamePage },
        { 0x4, o.ClosingOnFirstPg },
        { 0x8, o.Landscape },
        { 0x10, o.ItemBannerBorder },
        { 0x20, o.ItemPicBorder },
        { 0x40, o.CoverPage },
        { 0x80, o.PrintDescriptions },
        { 0x100, o.PrintPricingInfo },
        { 0x200, o.PrintIntroBox },
        { 0x400, o.PrintClosingBox },
        { 0x800, o.PrintCatPrcRow },
        { 0x1000, o.PrintDiscountRow },
        { 0x2000, o.PrintTotalRow },
        { 0x4000, o.PrintColorInfo },
        { 0x8000, o.PrintImprintInfo },
        { 0x10000, o.PrintPackageInfo },
        { 0x20000, o.PrintAdditionalInfo },
        { 0x40000, o.PrintTaxRow },
        { 0x80000, o.PrintUnlessSameAsPrice },
        { 0x100000, o.PrintUnlessNoDiscount },
        { 0x200000, !o.IncludeChargesInTotal_Default },
    };
    qint32 result = 0;
    for (const auto &[bit, on] : bits)
        result |= on ? bit : 0;
    return result;
}

// One entry of the format table: the versions that hold a value, and how to append it.
struct Row
{
    qint32 from;
    // Both ends count, so a row from 1006 until 1026 is written for 1006 and for 1026 but not for
    // 1027.
    qint32 until;
    std::function<void(QByteArray &, const OldPresentationValues &)> write;
};

constexpr qint32 kAll = 1001;
// Marks a value that has not left the format. It only has to be above the versions the tests
// write, which end at 1028.
constexpr qint32 kStill = 99999;

// Captures the pointer to the member, not a document, so one shared table serves whatever values
// are passed in at the time of writing. The four helpers below work the same way.
inline Row Text(qint32 from, QByteArray PresentationDocument::*member)
{
    return { from, kStill, [member](QByteArray &out, const OldPresentationValues &v) {
                WriteStringValue(out, v.doc.*member);
            } };
}
inline Row Flag(qint32 from, bool PresentationDocument::*member)
{
    return { from, kStill, [member](QByteArray &out, const OldPresentationValues &v) {
                WriteBoolValue(out, v.doc.*member);
            } };
}
inline Row Int(qint32 from, qint32 PresentationDocument::*member)
{
    return { from, kStill, [member](QByteArray &out, const OldPresentationValues &v) {
                WriteIntValue(out, v.doc.*member);
            } };
}
inline Row Stream(qint32 from, QByteArray PresentationDocument::*member)
{
    return { from, kStill, [member](QByteArray &out, const OldPresentationValues &v) {
                WriteStreamValue(out, v.doc.*member);
            } };
}
inline Row FontRow(qint32 from, PresFontRecord PresentationDocument::*member)
{
    return { from, kStill, [member](QByteArray &out, const OldPresentationValues &v) {
                Font(out, v.doc.*member);
            } };
}

// The values after the version, in file order.
inline const std::vector<Row> &Rows()
{
    using D = PresentationDocument;
    // Built on the first call and kept. The position of a row is the position of its value in the
    // file, as the values carry a length but no name; moving a row shifts what the reader finds
    // there.
    static const std::vector<Row> rows = {
        FontRow(kAll, &D::TextFont),
        Text(1013, &D::ProjectName),
        Text(kAll, &D::RefNum),
        Flag(kAll, &D::RefUseDateBox),
        Text(kAll, &D::DateText),
        Flag(kAll, &D::UpdateDate),
        Text(kAll, &D::ToCo),
        Text(kAll, &D::ToName),
        Text(kAll, &D::ToAddr1),
        Text(kAll, &D::ToAddr2),
        Text(kAll, &D::ToCity),
        Text(kAll, &D::ToState),
        Text(kAll, &D::ToZip),
        Text(kAll, &D::ToPhone),
        Text(kAll, &D::ToFax),
        Text(kAll, &D::ToEmail),
        Text(1027, &D::TaxRate),
        Text(kAll, &D::Intro),
        Text(1008, &D::DefPriceAdjustType),
        Text(1008, &D::DefPriceAdjustPercent),
        Text(1023, &D::DefPriceAdjustFixed),
        Text(1008, &D::DefPriceAdjustCols),
        Text(1012, &D::DefQtyAdjustInfo),
        Text(kAll, &D::Closing),
        Text(kAll, &D::Salutation),
        Text(1010, &D::SigText),
        Text(kAll, &D::PrintedName),
        Text(kAll, &D::SignTitle),
        { 1002, kStill,
          [](QByteArray &out, const OldPresentationValues &v) {
              // The raw byte wins, so a test can store kinds such as 4 or 255 that the enumeration
              // does not name.
              WriteByteValue(out, v.sigKindByte.value_or(quint8(v.doc.SigKind)));
          } },
        Stream(1010, &D::SigImageData),
        Stream(kAll, &D::HeaderLogoFirstData),
        Int(kAll, &D::HeaderLogoAlignFirst),
        { kAll, 1018,
          [](QByteArray &out, const OldPresentationValues &v) {
              // Ends at 1018 because 1019 brings separate logo values for the additional pages,
              // which make the flag needless.
              WriteBoolValue(out, v.firstPageOnlyLogo);
          } },
        Flag(kAll, &D::LogoNextToFirst),
        Text(kAll, &D::HeaderFirst),
        Int(kAll, &D::HeaderFirstAlign),
        Flag(1002, &D::UseContactInfoAsHeader),
        Stream(1019, &D::HeaderLogoAddtlData),
        Int(1019, &D::HeaderLogoAlignAddtl),
        Flag(1019, &D::LogoNextToAddtl),
        Text(kAll, &D::HeaderAddtl),
        Int(kAll, &D::HeaderAddtlAlign),
        Flag(kAll, &D::HeadSameAsFirst),
        Flag(kAll, &D::HeaderLineFirst),
        Flag(1019, &D::HeaderLineAddtl),
        Text(kAll, &D::FooterFirst),
        Int(kAll, &D::FooterFirstAlign),
        Text(kAll, &D::FooterAddtl),
        Int(kAll, &D::FooterAddtlAlign),
        Flag(kAll, &D::FootSameAsFirst),
        Flag(kAll, &D::IncludeFileName),
        Flag(kAll, &D::IncludeRefInFoot),
        Flag(1002, &D::IncludePgInFoot),
        Flag(kAll, &D::FooterLine),
        Text(kAll, &D::LeftMarg),
        Text(kAll, &D::RightMarg),
        Text(kAll, &D::TopMarg),
        Text(kAll, &D::BottomMarg),
        Text(1002, &D::HeaderMarg),
        Text(1002, &D::FooterMarg),
        { kAll, kStill,
          [](QByteArray &out, const OldPresentationValues &v) {
              WriteIntValue(out, v.layout.value_or(qint32(v.doc.Layout)));
          } },
        Int(1018, &D::TileProdsPerRow),
        FontRow(1006, &D::BanFont),
        FontRow(1006, &D::PriceFont),
        FontRow(1010, &D::SigFont),
        { kAll, 1005,
          [](QByteArray &out, const OldPresentationValues &v) {
              // This row and the BanFont row meet without a gap: 1005 is the last version with a
              // bare colour, 1006 the first with the font that holds it.
              WriteIntValue(out, v.oldBanForeClr);
          } },
        Int(kAll, &D::BanBackClr),
        { kAll, 1005,
          [](QByteArray &out, const OldPresentationValues &v) {
              WriteIntValue(out, v.oldPrcGridForeClr);
          } },
        Int(kAll, &D::PrcGridBackClr),
        { 1006, kStill,
          [](QByteArray &out, const OldPresentationValues &v) {
              // Versions before 1006 have no option bits, and the reader is expected to give them
              // the default options.
              WriteIntValue(out, v.optionBits.value_or(Bits(v.doc.Options)));
          } },
        { 1006, 1026,
          [](QByteArray &out, const OldPresentationValues &v) {
              WriteBoolValue(out, v.oldPrintPricingInfo);
          } },
        Text(1020, &D::CurrencySymbol),
        Text(1015, &D::CatPriceRowLabel),
        Text(1015, &D::ShowPriceRowLabel),
        Text(1015, &D::DiscountRowLabel),
        Text(1015, &D::TotalRowLabel),
        Text(1005, &D::PresNotes),
        Int(kAll, &D::DestGroup),
        Int(kAll, &D::FormatOptsGroup),
        Text(1003, &D::WebLinkID),
        Flag(1022, &D::WebShowInPagora),
        { 1021, kStill,
          [](QByteArray &out, const OldPresentationValues &v) {
              // The stored number runs opposite to the member: 0 is PDF, 1 is not.
              WriteIntValue(out, v.webFormat.value_or(v.doc.WebFormatPDF ? 0 : 1));
          } },
        Flag(1003, &D::WebSeparatePages),
        Flag(1003, &D::WebPageEndLines),
    };
    return rows;
}

} // namespace oldpresentation

// Writes magic, version, the rows of that version in table order, the item count and then the
// items. The version is not checked; one below 1001 would match no row and give a file without
// document values.
inline QByteArray WriteOldPresentation(qint32 version, const OldPresentationValues &values)
{
    QByteArray out;
    WriteStringValue(out, values.magic);
    WriteIntValue(out, version);
    for (const oldpresentation::Row &row : oldpresentation::Rows()) {
        // For 1005 this skips BanFont (from 1006) and writes oldBanForeClr (until 1005); for 1006
        // it does the opposite.
        if (version >= row.from && version <= row.until)
            row.write(out, values);
    }
    WriteIntValue(out, values.itemCount.value_or(qint32(values.items.size())));
    // Items go out exactly as given, each behind its length. Nothing adapts them to the version,
    // so a test that cares about their content must build them in the layout of that version.
    for (const QByteArray &item : values.items)
        WriteStreamValue(out, item);
    return out;
}
