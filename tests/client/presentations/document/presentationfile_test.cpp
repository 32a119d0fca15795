// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/document/presentationfile.h"

#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/document/presvalue.h"
#include "tests/client/presentations/document/oldpresentationwriter.h"
#include "tests/support/testdata.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using D = PresentationDocument;

// Takes the height from the size because the reader does the same. A record with any other height
// would come back changed and could not be compared as a whole.
PresFontRecord Font(const char *name, qint32 color, qint32 size, quint8 style)
{
    PresFontRecord font;
    font.name = name;
    font.color = color;
    font.size = size;
    font.height = FontHeightForSize(size);
    font.pitch = 2;
    font.style = style;
    return font;
}

// Every member different from its default, and from each other where they share a kind.
PresentationDocument FilledDocument()
{
    D d;
    d.TextFont = Font("Times New Roman", 0x112233, 11, PresFontRecord::Italic);
    // A lone 0xE9 is not valid UTF-8, so this title shows that texts pass through as bytes. The
    // escape ends before the v, which is no hex digit.
    d.ProjectName = "Spring \xE9vent";
    d.RefNum = "Q-1001";
    d.RefUseDateBox = true;
    d.DateText = "May 4, 2026";
    d.UpdateDate = true;
    d.ToCo = "Acme";
    d.ToName = "Ann Lee";
    d.ToAddr1 = "1 Main St";
    d.ToAddr2 = "Suite 2";
    d.ToCity = "Springfield";
    d.ToState = "IL";
    d.ToZip = "62701";
    d.ToPhone = "555-0100";
    d.ToFax = "555-0101";
    d.ToEmail = "ann@acme.test";
    d.TaxRate = "7.25";
    d.Intro = "Dear Ann,\r\n\r\nHere it is.";
    // A type the reader leaves alone in old files. With 7 or 8, some older versions would move the
    // percent to the fixed amount, and the comparisons across versions would fail.
    d.DefPriceAdjustType = "4";
    d.DefPriceAdjustPercent = "15";
    d.DefPriceAdjustFixed = "2.50";
    d.DefPriceAdjustCols = "S123";
    d.DefQtyAdjustInfo = "q2";
    d.Closing = "Thank you.";
    d.Salutation = "Sincerely,";
    d.SigText = "Bob";
    d.PrintedName = "Bob Smith";
    d.SignTitle = "Sales";
    d.SigKind = PresSigKind::Image;
    // The length is given because the data holds a NUL. Without it the array would end after 8
    // bytes and the test would not show that image data may contain zeros.
    d.SigImageData = QByteArray("\x89PNG sig\0\1", 10);
    d.HeaderLogoFirstData = QByteArray("\xFF\xD8 first logo", 13);
    d.HeaderLogoAlignFirst = 2;
    d.LogoNextToFirst = true;
    d.HeaderFirst = "First header";
    d.HeaderFirstAlign = 1;
    d.UseContactInfoAsHeader = true;
    // The logo values of the additional pages differ from those of the first, so a test can tell a
    // stored value from a copy the reader made.
    d.HeaderLogoAddtlData = "addtl logo";
    d.HeaderLogoAlignAddtl = 1;
    d.LogoNextToAddtl = false;
    d.HeaderAddtl = "Next header";
    d.HeaderAddtlAlign = 2;
    d.HeadSameAsFirst = true;
    d.HeaderLineFirst = true;
    d.HeaderLineAddtl = false;
    d.FooterFirst = "First footer";
    d.FooterFirstAlign = 2;
    d.FooterAddtl = "Next footer";
    d.FooterAddtlAlign = 1;
    d.FootSameAsFirst = true;
    d.IncludeFileName = true;
    d.IncludeRefInFoot = true;
    d.IncludePgInFoot = true;
    d.FooterLine = true;
    // All six margins are positive numbers, since the reader replaces anything else by a default.
    d.LeftMarg = "0.75";
    d.RightMarg = "0.8";
    d.TopMarg = "1.25";
    d.BottomMarg = "1.5";
    d.HeaderMarg = "0.3";
    d.FooterMarg = "0.4";
    d.Layout = PresLayout::LargePicture;
    d.TileProdsPerRow = 4;
    d.BanFont = Font("Tahoma", 0x445566, 14, PresFontRecord::Bold | PresFontRecord::Underline);
    d.PriceFont = Font("Courier New", 0x778899, 9, PresFontRecord::StrikeOut);
    d.SigFont = Font("Script", 0x0A0B0C, 16, PresFontRecord::Bold | PresFontRecord::Italic);
    d.BanBackClr = 0xEAEAEA;
    d.PrcGridBackClr = 0xFFF0E0;
    // Each option is the opposite of its default, so the bits are the complement of 0x3C790 within
    // the 22 known ones: 0x3C386F. An option that the reader or writer forgets then shows up.
    PresOptions &o = d.Options;
    o.EachItemOnNewPage = true;
    o.KeepItemOnSamePage = true;
    o.ClosingOnFirstPg = true;
    o.Landscape = true;
    o.ItemBannerBorder = false;
    o.ItemPicBorder = true;
    o.CoverPage = true;
    o.PrintDescriptions = false;
    o.PrintPricingInfo = false;
    o.PrintIntroBox = false;
    o.PrintClosingBox = false;
    o.PrintCatPrcRow = true;
    o.PrintDiscountRow = true;
    o.PrintTotalRow = true;
    o.PrintColorInfo = false;
    o.PrintImprintInfo = false;
    o.PrintPackageInfo = false;
    o.PrintAdditionalInfo = false;
    o.PrintTaxRow = true;
    o.PrintUnlessSameAsPrice = true;
    o.PrintUnlessNoDiscount = true;
    o.IncludeChargesInTotal_Default = false;
    d.CurrencySymbol = "\x80";
    d.CatPriceRowLabel = "Catalog";
    d.ShowPriceRowLabel = "Your Price";
    d.DiscountRowLabel = "Savings";
    d.TotalRowLabel = "Sum";
    d.PresNotes = "Call Friday";
    d.DestGroup = 3;
    d.FormatOptsGroup = 2;
    // Already in the form the reader gives to numbers. A text such as "007" would come back as "7"
    // and break the round trip.
    d.WebLinkID = "4711";
    d.WebShowInPagora = true;
    d.WebFormatPDF = false;
    d.WebSeparatePages = false;
    d.WebPageEndLines = false;
    return d;
}

// Two items in the current layout, as the writer expects them. Later tests rely on the names, on
// there being two, and on "Pen" being the last.
QList<QByteArray> TwoItems()
{
    PresentationItem first;
    first.ItemNameFld = "Mug";
    first.IncludeInPres = true;
    first.Prc[0] = "4.50";
    first.ItemPicData = QByteArray("\xFF\xD8 mug", 6);
    PresentationItem second;
    second.ItemNameFld = "Pen";
    second.Notes = "blue ink";
    return { WriteItemBytes(first), WriteItemBytes(second) };
}

// Reading and writing must be each other's inverse for both kinds of file, which differ in their
// magic.
TEST(PresentationFile, AFilledDocumentComesBackWholeAndWritesTheSameBytes)
{
    const PresentationDocument document = FilledDocument();
    const QList<QByteArray> items = TwoItems();
    for (bool asTemplate : { false, true }) {
        const QByteArray bytes = WritePresentationBytes(document, asTemplate, items);
        const PresFileReadResult read = ReadPresentationBytes(bytes);
        EXPECT_EQ(read.header.check, PresFileCheck::Ok);
        EXPECT_EQ(read.header.version, 1028);
        EXPECT_EQ(read.header.kind, asTemplate ? PresFileKind::Template : PresFileKind::Project);
        EXPECT_TRUE(read.document == document);
        EXPECT_EQ(read.itemFiles, items);
        EXPECT_EQ(read.itemCount, 2);
        EXPECT_FALSE(read.cutShort);
        // Catches a loss that comparing the documents might not show, since whatever the writer
        // stores must be the same again.
        EXPECT_EQ(WritePresentationBytes(read.document, asTemplate, read.itemFiles), bytes);
    }
}

// The read tells how far it is after each item, up to the whole file; a file cut short in its
// items tells as far as it holds them and still ends at its size.
TEST(PresentationFile, TheReadTellsHowFarItIsItemByItem)
{
    // Four items, so that there are several steps to compare.
    const QList<QByteArray> items = TwoItems() + TwoItems();
    const QByteArray whole = WritePresentationBytes(FilledDocument(), false, items);
    // The second case loses half of its last item, so three of the four can be read.
    const struct
    {
        QByteArray bytes;
        qsizetype itemsRead;
    } cases[]
        = { { whole, items.size() }, { whole.left(whole.size() - items.last().size() / 2), 3 } };
    for (const auto &c : cases) {
        QList<qint64> told;
        const PresFileReadResult read
            = ReadPresentationBytes(c.bytes, [&](qint64 done, qint64 size) {
                  // The size told is that of the bytes handed in, which for the cut file is less
                  // than the uncut file would have.
                  EXPECT_EQ(size, c.bytes.size());
                  told << done;
              });
        EXPECT_EQ(read.itemFiles.size(), c.itemsRead);
        // A step between the items and one at the end.
        ASSERT_EQ(told.size(), items.size()) << c.bytes.size();
        // Starts at 1 because each step is compared with the one before. Progress must grow
        // strictly, so a repeated value fails too.
        for (qsizetype i = 1; i < told.size(); ++i)
            EXPECT_GT(told[i], told[i - 1]) << i;
        // Holds for the cut file as well: the rest of the unreadable item counts as done, so a
        // progress display reaches its end.
        EXPECT_EQ(told.last(), c.bytes.size());
    }
}

// Compares two writers that share only the functions for single values. As the filled document
// differs from the defaults, a value left out or put in another place changes the bytes.
TEST(PresentationFile, TheWriterFollowsTheFormatTable)
{
    // The test's own writer, from the table of values, at the current version.
    OldPresentationValues values;
    values.doc = FilledDocument();
    values.items = TwoItems();
    EXPECT_EQ(WritePresentationBytes(values.doc, false, values.items),
              WriteOldPresentation(1028, values));
}

TEST(PresentationFile, MagicVersionAndOptionBitsAreWrittenAsSpecified)
{
    const QByteArray project = WritePresentationBytes({}, false, {});
    // The 42 bytes are 4 + 30 for the magic and 4 + 4 for the version. 0x1e is 30, the 29
    // characters and the NUL; the version is a length of 4 and then 1028, which is 0x404 with its
    // low byte first.
    EXPECT_EQ(project.left(42).toHex(),
              QByteArray("1e000000" + QByteArray("TPP-TAVO Presentation Project").toHex() + "00"
                         + "0400000004040000"));
    const QByteArray templ = WritePresentationBytes({}, true, {});
    // The template magic is one character longer, so its length is 0x1f and it takes 4 + 31 = 35
    // bytes.
    EXPECT_EQ(templ.left(35).toHex(),
              QByteArray("1f000000" + QByteArray("TPT-TAVO Presentation Template").toHex() + "00"));
    // An int takes 8 bytes even for 0: the length 4, then four zero bytes.
    EXPECT_EQ(project.right(8).toHex(), QByteArray("0400000000000000"))
        << "no items: the count 0 ends the file";

    // The expected numbers are spelled out here, so the option bits are checked against literals
    // and not against the helper that packs them.
    struct Case
    {
        const char *name;
        std::function<void(D &)> change;
        qint32 bits;
        // Left unset, the expected value comes from the document, so a case names only what it is
        // about.
        std::optional<qint32> layout;
        std::optional<qint32> webFormat;
    };
    // A default document's set: banner border, descriptions, pricing, intro, closing, colour,
    // imprint, packaging and additional information.
    const qint32 defaults = 0x3C790;
    // Landscape is 0x8 and the cover page 0x40, which makes the 0x48 of the second case. The
    // layouts are stored as 0 for tile, 1 for standard, 2 for large picture and 3 for summary; a
    // layout outside these is written as 0.
    const Case cases[] = {
        { "defaults", [](D &) {}, defaults, 1, 0 },
        { "landscape, cover",
          [](D &d) { d.Options.Landscape = d.Options.CoverPage = true; },
          defaults | 0x48,
          {},
          {} },
        { "charges not in total",
          [](D &d) { d.Options.IncludeChargesInTotal_Default = false; },
          defaults | 0x200000,
          {},
          {} },
        { "rows",
          [](D &d) { d.Options.PrintTaxRow = d.Options.PrintUnlessNoDiscount = true; },
          defaults | 0x40000 | 0x100000,
          {},
          {} },
        { "tile", [](D &d) { d.Layout = PresLayout::Tile; }, defaults, 0, {} },
        { "summary", [](D &d) { d.Layout = PresLayout::Summary; }, defaults, 3, {} },
        { "large picture", [](D &d) { d.Layout = PresLayout::LargePicture; }, defaults, 2, {} },
        { "no such layout", [](D &d) { d.Layout = PresLayout(9); }, defaults, 0, {} },
        { "HTML", [](D &d) { d.WebFormatPDF = false; }, defaults, {}, 1 },
    };
    for (const Case &c : cases) {
        D document;
        c.change(document);
        OldPresentationValues expected;
        expected.doc = document;
        expected.optionBits = c.bits;
        expected.layout = c.layout;
        expected.webFormat = c.webFormat;
        // Compares the whole file, so a change that also touches a neighbouring value fails. Hex
        // keeps a difference readable in the test output.
        EXPECT_EQ(WritePresentationBytes(document, false, {}).toHex(),
                  WriteOldPresentation(1028, expected).toHex())
            << c.name;
    }
}

TEST(PresentationFile, TheHeaderRefusesWhatItCannotOpen)
{
    // Builds a file that ends right after its header, or after the magic when no version is given.
    auto file = [](const QByteArray &magic, std::optional<qint32> version) {
        QByteArray bytes;
        WriteStringValue(bytes, magic);
        if (version)
            WriteIntValue(bytes, *version);
        return bytes;
    };
    struct Case
    {
        const char *name;
        QByteArray bytes;
        PresFileCheck check;
        qint32 version;
        PresFileKind kind;
    };
    const QByteArray project = kPresProjectMagic;
    const QByteArray templ = kPresTemplateMagic;
    // The cases sit on both sides of each limit: 1000 and 1001, 1028 and 1029. A file that ends
    // after its magic has version 0 and so counts as too old, but its kind is already known.
    const Case cases[] = {
        { "a text file", "Dear customer,\r\nhere is our offer.\r\n",
          PresFileCheck::NotAPresentation, 0, PresFileKind::Project },
        { "empty", "", PresFileCheck::NotAPresentation, 0, PresFileKind::Project },
        { "magic cut", file(project.chopped(1), 1028), PresFileCheck::NotAPresentation, 0,
          PresFileKind::Project },
        { "version 1000", file(project, 1000), PresFileCheck::VersionTooOld, 1000,
          PresFileKind::Project },
        { "no version", file(templ, {}), PresFileCheck::VersionTooOld, 0, PresFileKind::Template },
        { "negative", file(project, -1028), PresFileCheck::VersionTooOld, -1028,
          PresFileKind::Project },
        { "1001", file(templ, 1001), PresFileCheck::Ok, 1001, PresFileKind::Template },
        { "1028", file(project, 1028), PresFileCheck::Ok, 1028, PresFileKind::Project },
        { "1029", file(templ, 1029), PresFileCheck::VersionTooNew, 1029, PresFileKind::Template },
        { "max", file(project, 0x7FFFFFFF), PresFileCheck::VersionTooNew, 0x7FFFFFFF,
          PresFileKind::Project },
    };
    for (const Case &c : cases) {
        const PresFileHeader header = CheckPresentationHeader(c.bytes);
        EXPECT_EQ(header.check, c.check) << c.name;
        // Without a known magic neither version nor kind means anything, so those columns are not
        // compared for such files.
        if (c.check != PresFileCheck::NotAPresentation) {
            EXPECT_EQ(header.version, c.version) << c.name;
            EXPECT_EQ(header.kind, c.kind) << c.name;
        }
        // The full read must come to the same verdict as the header check alone.
        const PresFileReadResult read = ReadPresentationBytes(c.bytes);
        EXPECT_EQ(read.header.check, c.check) << c.name;
        // A refused file must leave the document at its defaults. The accepted cases are left out
        // because they end after the header, and values missing from an accepted file read as
        // empty, not as defaults.
        if (c.check != PresFileCheck::Ok) {
            EXPECT_TRUE(read.document == PresentationDocument()) << c.name;
            EXPECT_TRUE(read.itemFiles.isEmpty()) << c.name;
        }
    }
}

// Values that an older file either holds as they are or lacks, getting the default.
struct GatedField
{
    const char *name;
    // Must agree with the first version in the writer's table; otherwise the test expects a
    // default where the file holds a value, or the reverse.
    qint32 since;
    // A plain function pointer, which hides the type of the member so that texts, flags and
    // numbers fit in one table.
    bool (*same)(const D &, const D &);
};

// Makes the name and the comparison from one mention of the member, so the two cannot drift apart.
// The lambda captures nothing and therefore converts to the function pointer.
#define GATED(member, since)                                                                       \
    GatedField                                                                                     \
    {                                                                                              \
#member, since, [](const D &a, const D &b) { return a.member == b.member; }                \
    }

// Left out are the options, the banner, price and signature fonts, and the logo and line values of
// the additional pages. Older files get those by conversion, not by default, and the conversion
// test below covers them.
const GatedField kGatedFields[] = {
    GATED(TextFont, 1001),
    GATED(ProjectName, 1013),
    GATED(RefNum, 1001),
    GATED(RefUseDateBox, 1001),
    GATED(DateText, 1001),
    GATED(UpdateDate, 1001),
    GATED(ToCo, 1001),
    GATED(ToName, 1001),
    GATED(ToAddr1, 1001),
    GATED(ToAddr2, 1001),
    GATED(ToCity, 1001),
    GATED(ToState, 1001),
    GATED(ToZip, 1001),
    GATED(ToPhone, 1001),
    GATED(ToFax, 1001),
    GATED(ToEmail, 1001),
    GATED(TaxRate, 1027),
    GATED(Intro, 1001),
    GATED(DefPriceAdjustType, 1008),
    GATED(DefPriceAdjustPercent, 1008),
    GATED(DefPriceAdjustFixed, 1023),
    GATED(DefPriceAdjustCols, 1008),
    GATED(DefQtyAdjustInfo, 1012),
    GATED(Closing, 1001),
    GATED(Salutation, 1001),
    GATED(SigText, 1010),
    GATED(PrintedName, 1001),
    GATED(SignTitle, 1001),
    GATED(SigKind, 1002),
    GATED(SigImageData, 1010),
    GATED(HeaderLogoFirstData, 1001),
    GATED(HeaderLogoAlignFirst, 1001),
    GATED(LogoNextToFirst, 1001),
    GATED(HeaderFirst, 1001),
    GATED(HeaderFirstAlign, 1001),
    GATED(UseContactInfoAsHeader, 1002),
    GATED(HeaderAddtl, 1001),
    GATED(HeaderAddtlAlign, 1001),
    GATED(HeadSameAsFirst, 1001),
    GATED(HeaderLineFirst, 1001),
    GATED(FooterFirst, 1001),
    GATED(FooterFirstAlign, 1001),
    GATED(FooterAddtl, 1001),
    GATED(FooterAddtlAlign, 1001),
    GATED(FootSameAsFirst, 1001),
    GATED(IncludeFileName, 1001),
    GATED(IncludeRefInFoot, 1001),
    GATED(IncludePgInFoot, 1002),
    GATED(FooterLine, 1001),
    GATED(LeftMarg, 1001),
    GATED(RightMarg, 1001),
    GATED(TopMarg, 1001),
    GATED(BottomMarg, 1001),
    GATED(HeaderMarg, 1002),
    GATED(FooterMarg, 1002),
    GATED(Layout, 1001),
    GATED(TileProdsPerRow, 1018),
    GATED(BanBackClr, 1001),
    GATED(PrcGridBackClr, 1001),
    GATED(CurrencySymbol, 1020),
    GATED(CatPriceRowLabel, 1015),
    GATED(ShowPriceRowLabel, 1015),
    GATED(DiscountRowLabel, 1015),
    GATED(TotalRowLabel, 1015),
    GATED(PresNotes, 1005),
    GATED(DestGroup, 1001),
    GATED(FormatOptsGroup, 1001),
    GATED(WebLinkID, 1003),
    GATED(WebShowInPagora, 1022),
    GATED(WebFormatPDF, 1021),
    GATED(WebSeparatePages, 1003),
    GATED(WebPageEndLines, 1003),
};

#undef GATED

TEST(PresentationFile, EveryVersionReadsTheValuesItHoldsAndDefaultsTheRest)
{
    OldPresentationValues values;
    values.doc = FilledDocument();
    const D defaults;
    // Runs through each version and not just those that changed something, so a limit that is off
    // by one is found on either side.
    for (qint32 version = 1001; version <= 1028; ++version) {
        const PresFileReadResult read
            = ReadPresentationBytes(WriteOldPresentation(version, values));
        ASSERT_EQ(read.header.check, PresFileCheck::Ok) << version;
        // Whole: nothing a version does not hold counts as missing.
        EXPECT_FALSE(read.cutShort) << version;
        for (const GatedField &field : kGatedFields) {
            // There is no upper limit to check, because none of the listed values has left the
            // format.
            if (version >= field.since)
                EXPECT_TRUE(field.same(read.document, values.doc)) << field.name << " " << version;
            else
                EXPECT_TRUE(field.same(read.document, defaults)) << field.name << " " << version;
        }
    }
}

// Old files in the form the reader converts, and what they read as.
struct ConversionCase
{
    qint32 version;
    // Runs on a filled document before it is written, to put in what the old version would have
    // held.
    std::function<void(OldPresentationValues &)> store;
    // Gets the document as read and the one that was written, the latter with the changes of store
    // already in it.
    std::function<void(const D &read, const D &stored)> check;
};

TEST(PresentationFile, OlderFilesAreConverted)
{
    const ConversionCase cases[] = {
        { 1001, [](OldPresentationValues &) {},
          [](const D &read, const D &stored) {
              EXPECT_EQ(read.SigKind, PresSigKind::None);
              // Signature fonts are stored from 1010 on; before that the text font takes their
              // place.
              EXPECT_EQ(read.SigFont, stored.TextFont);
              EXPECT_TRUE(read.Options == PresOptions());
              EXPECT_EQ(read.WebLinkID, "0");
              EXPECT_TRUE(read.WebFormatPDF && read.WebSeparatePages && read.WebPageEndLines);
              EXPECT_EQ(read.HeaderMarg, "0.5");
              EXPECT_EQ(read.FooterMarg, "0.5");
          } },
        { 1005,
          [](OldPresentationValues &v) {
              // With the flag set, the additional pages must end up without a logo, the opposite
              // of the 1018 case.
              v.firstPageOnlyLogo = true;
              v.oldBanForeClr = 0x0000FF;
              v.oldPrcGridForeClr = 0x00FF00;
          },
          [](const D &read, const D &stored) {
              // The banner font is the text font in bold, the price font 2 points smaller.
              PresFontRecord banner = stored.TextFont;
              // Adds bold to the italic of the text font instead of replacing it, so the banner
              // ends up with both.
              banner.style |= PresFontRecord::Bold;
              banner.color = 0x0000FF;
              EXPECT_EQ(read.BanFont, banner);
              PresFontRecord price = stored.TextFont;
              // The text font has 11 points, so the price font has 11 - 2 = 9, and its height
              // follows from the new size.
              price.size = 9;
              price.height = -12;
              price.color = 0x00FF00;
              EXPECT_EQ(read.PriceFont, price);
              EXPECT_EQ(read.SigFont, stored.TextFont);
              // The logo was for the first page only.
              EXPECT_TRUE(read.HeaderLogoAddtlData.isEmpty());
              EXPECT_EQ(read.HeaderLogoAlignAddtl, 0);
              EXPECT_FALSE(read.LogoNextToAddtl);
              // The line under the header is copied to the additional pages even though the logo
              // is not.
              EXPECT_EQ(read.HeaderLineAddtl, stored.HeaderLineFirst);
              EXPECT_TRUE(read.Options == PresOptions());
          } },
        { 1009,
          [](OldPresentationValues &v) {
              // Version 1009 has no value for a fixed amount, so types 7 and 8 kept theirs in the
              // percent. The reader turns them into 2 and 3, moves the amount over and clears the
              // percent.
              v.doc.DefPriceAdjustType = "7";
              v.doc.DefPriceAdjustPercent = "12.00";
              // Bits the file's version did not know are ignored.
              v.optionBits = 0x1 | 0x8 | 0x800 | 0x1000 | 0x2000 | 0x40000 | 0x200000;
              v.oldPrintPricingInfo = false;
          },
          [](const D &read, const D &) {
              EXPECT_EQ(read.DefPriceAdjustType, "2");
              EXPECT_EQ(read.DefPriceAdjustFixed, "12.00");
              EXPECT_EQ(read.DefPriceAdjustPercent, "");
              // Starts from the defaults because an unknown bit must leave its option alone: the
              // banner border stays on although bit 0x10 is clear, and charges stay in the total
              // although bit 0x200000 is set.
              PresOptions expected;
              expected.EachItemOnNewPage = true;
              expected.Landscape = true;
              expected.PrintPricingInfo = false;
              EXPECT_TRUE(read.Options == expected);
              // No signature text or image yet: never those of another document.
              EXPECT_EQ(read.SigText, "");
              EXPECT_EQ(read.SigImageData, "");
              // The kind has been stored since 1002, so it is kept even though no image can come
              // with it before 1010.
              EXPECT_EQ(read.SigKind, PresSigKind::Image);
          } },
        { 1015,
          [](OldPresentationValues &v) {
              // The second of the two converted types: 8 becomes 3, again with the amount moved
              // out of the percent.
              v.doc.DefPriceAdjustType = "8";
              v.doc.DefPriceAdjustPercent = "3";
              v.optionBits = 0x4 | 0x20 | 0x40;
              v.oldPrintPricingInfo = true;
          },
          [](const D &read, const D &stored) {
              EXPECT_EQ(read.DefPriceAdjustType, "3");
              EXPECT_EQ(read.DefPriceAdjustFixed, "3");
              EXPECT_EQ(read.DefPriceAdjustPercent, "");
              // By this version the signature and banner fonts are in the file, so they are read
              // and no longer derived from the text font.
              EXPECT_EQ(read.SigFont, stored.SigFont);
              EXPECT_EQ(read.BanFont, stored.BanFont);
              PresOptions expected;
              expected.ClosingOnFirstPg = expected.ItemPicBorder = expected.CoverPage = true;
              EXPECT_TRUE(read.Options == expected);
          } },
        { 1018,
          [](OldPresentationValues &v) {
              // With the flag off, the one stored logo also belongs on the later pages.
              v.firstPageOnlyLogo = false;
              v.optionBits = 0; // the banner border bit is known; descriptions not yet
          },
          [](const D &read, const D &stored) {
              // One logo for every page: the additional pages get a copy of it.
              EXPECT_EQ(read.HeaderLogoAddtlData, stored.HeaderLogoFirstData);
              EXPECT_EQ(read.HeaderLogoAlignAddtl, stored.HeaderLogoAlignFirst);
              EXPECT_EQ(read.LogoNextToAddtl, stored.LogoNextToFirst);
              EXPECT_EQ(read.HeaderLineAddtl, stored.HeaderLineFirst);
              EXPECT_FALSE(read.Options.ItemBannerBorder);
              EXPECT_TRUE(read.Options.PrintDescriptions);
          } },
        { 1020,
          [](OldPresentationValues &v) {
              // A percent type in a file without a fixed amount: type and percent stay as stored,
              // and the fixed amount is empty.
              v.doc.DefPriceAdjustType = "5";
              v.optionBits = 0x10;
          },
          [](const D &read, const D &stored) {
              EXPECT_EQ(read.DefPriceAdjustType, "5");
              EXPECT_EQ(read.DefPriceAdjustPercent, stored.DefPriceAdjustPercent);
              EXPECT_EQ(read.DefPriceAdjustFixed, "");
              // From 1019 the additional pages have values of their own. They differ from the
              // first page's here, so a copy would fail.
              EXPECT_EQ(read.HeaderLogoAddtlData, stored.HeaderLogoAddtlData);
              EXPECT_EQ(read.HeaderLineAddtl, stored.HeaderLineAddtl);
              EXPECT_TRUE(read.Options.ItemBannerBorder);
              // The bits for descriptions, colour and imprint are clear in this file, yet the
              // options stay on, because version 1020 does not know these bits.
              EXPECT_TRUE(read.Options.PrintDescriptions);
              EXPECT_TRUE(read.Options.PrintColorInfo && read.Options.PrintImprintInfo);
          } },
        { 1026,
          [](OldPresentationValues &v) {
              // The same type 7 as in the 1009 case, but 1026 has its own fixed amount, so nothing
              // is converted.
              v.doc.DefPriceAdjustType = "7";
              v.optionBits = 0x10; // descriptions bit clear
              v.oldPrintPricingInfo = true;
          },
          [](const D &read, const D &stored) {
              EXPECT_EQ(read.DefPriceAdjustType, "7");
              EXPECT_EQ(read.DefPriceAdjustFixed, stored.DefPriceAdjustFixed);
              // Descriptions, colour and imprint now follow their clear bits. The other options
              // that are on by default stay on, and pricing follows the separate flag.
              PresOptions expected;
              expected.PrintDescriptions = false;
              expected.PrintColorInfo = expected.PrintImprintInfo = false;
              EXPECT_TRUE(read.Options == expected);
          } },
        { 1027, [](OldPresentationValues &) {},
          [](const D &read, const D &stored) {
              // From 1027 on all option bits count, so the options come back exactly as stored.
              EXPECT_TRUE(read.Options == stored.Options);
              EXPECT_EQ(read.TaxRate, stored.TaxRate);
          } },
    };
    for (const ConversionCase &c : cases) {
        // Adds the version to the message of a failed check, which would otherwise only point into
        // one of the lambdas.
        SCOPED_TRACE(c.version);
        OldPresentationValues values;
        // Filled first and changed by store afterwards; the other way round the filled document
        // would overwrite the changes.
        values.doc = FilledDocument();
        c.store(values);
        const PresFileReadResult read
            = ReadPresentationBytes(WriteOldPresentation(c.version, values));
        ASSERT_EQ(read.header.check, PresFileCheck::Ok);
        c.check(read.document, values.doc);
    }
}

TEST(PresentationFile, StoredChoicesOutsideTheirRangeKeepTheDefault)
{
    // One below the first layout, one above the last, and the largest int. Reading falls back to
    // the standard layout, while the writer stores 0 for a layout it does not know.
    for (qint32 layout : { -1, 4, 0x7FFFFFFF }) {
        OldPresentationValues values;
        values.layout = layout;
        EXPECT_EQ(ReadPresentationBytes(WriteOldPresentation(1028, values)).document.Layout,
                  PresLayout::Standard)
            << layout;
    }
    // Kinds 0 to 3 are known, and any other byte reads as no signature.
    const std::pair<quint8, PresSigKind> kinds[] = {
        { 0, PresSigKind::None },  { 1, PresSigKind::Space }, { 2, PresSigKind::Text },
        { 3, PresSigKind::Image }, { 4, PresSigKind::None },  { 255, PresSigKind::None },
    };
    for (const auto &[stored, kind] : kinds) {
        OldPresentationValues values;
        values.sigKindByte = stored;
        EXPECT_EQ(ReadPresentationBytes(WriteOldPresentation(1028, values)).document.SigKind, kind)
            << int(stored);
    }
    // Only 0 means PDF. Other numbers, also those never written, read as not PDF.
    for (qint32 format : { 0, 1, 2, -1 }) {
        OldPresentationValues values;
        values.webFormat = format;
        EXPECT_EQ(ReadPresentationBytes(WriteOldPresentation(1028, values)).document.WebFormatPDF,
                  format == 0)
            << format;
    }
}

TEST(PresentationFile, TheLinkIdIsReadAsANumber)
{
    // The whole text has to be a finite number, or the id becomes 0. The text is then made anew
    // from the number, which is why "007" loses its zeros, " 42 " its spaces, and "1e20" comes
    // back as "1e+20".
    const std::pair<const char *, const char *> cases[] = {
        { "", "0" },    { "0", "0" },     { "12345", "12345" }, { "007", "7" },
        { "abc", "0" }, { "12abc", "0" }, { " 42 ", "42" },     { "12.5", "12.5" },
        { "-3", "-3" }, { "nan", "0" },   { "inf", "0" },       { "1e20", "1e+20" },
    };
    for (const auto &[stored, read] : cases) {
        OldPresentationValues values;
        values.doc.WebLinkID = stored;
        EXPECT_EQ(ReadPresentationBytes(WriteOldPresentation(1028, values)).document.WebLinkID,
                  QByteArray(read))
            << stored;
    }
}

TEST(PresentationFile, MarginsThatAreNoPositiveNumberGetTheirDefault)
{
    // Spaces around a number are allowed, a decimal comma is not. Zero, negative and infinite
    // values are refused, since a margin has to be positive and finite.
    const std::pair<const char *, bool> cases[] = {
        { "0.75", true }, { "2", true },    { " 1.5 ", true }, { "", false },    { "0", false },
        { "-1", false },  { "abc", false }, { "1,5", false },  { "inf", false }, { "nan", false },
    };
    for (const auto &[text, kept] : cases) {
        D document;
        for (QByteArray *margin :
             { &document.LeftMarg, &document.RightMarg, &document.TopMarg, &document.BottomMarg,
               &document.HeaderMarg, &document.FooterMarg })
            *margin = text;
        ValidateMargins(document);
        // A margin that is kept stays as typed, spaces included; it is not rewritten from the
        // number. The defaults are 1.0 for the page margins and 0.5 for header and footer.
        EXPECT_EQ(document.LeftMarg, kept ? QByteArray(text) : "1.0") << text;
        EXPECT_EQ(document.BottomMarg, kept ? QByteArray(text) : "1.0") << text;
        EXPECT_EQ(document.HeaderMarg, kept ? QByteArray(text) : "0.5") << text;
        EXPECT_EQ(document.FooterMarg, kept ? QByteArray(text) : "0.5") << text;

        // Reading a file checks them too.
        OldPresentationValues values;
        values.doc.TopMarg = text;
        values.doc.FooterMarg = text;
        const D read = ReadPresentationBytes(WriteOldPresentation(1028, values)).document;
        EXPECT_EQ(read.TopMarg, kept ? QByteArray(text) : "1.0") << text;
        EXPECT_EQ(read.FooterMarg, kept ? QByteArray(text) : "0.5") << text;
    }
}

TEST(PresentationFile, ItemsOfACurrentFileKeepTheirBytes)
{
    OldPresentationValues values;
    // Bytes that are no item, an empty item and a default one. Items of a current file must be
    // handed on without being parsed and written again, or the first two would change.
    values.items = { "not really an item", QByteArray(), WriteItemBytes({}) };
    const PresFileReadResult read = ReadPresentationBytes(WriteOldPresentation(1028, values));
    EXPECT_EQ(read.itemFiles, values.items);
}

// An item of layout 1010, up to its two old print-row flags; the rest of it is cut short.
QByteArray OldItem1010(const char *name, bool wantsCatPrcRow, bool wantsDiscountRow)
{
    QByteArray out;
    WriteStringValue(out, name);
    WriteStringValue(out, "A-1");
    WriteStringValue(out, "desc");
    // Numbers from 1 to 24 as texts, so that a value read from the wrong place is noticeable.
    for (int i = 0; i < 24; ++i) // prices, quantities, catalog prices, costs
        WriteStringValue(out, QByteArray::number(i + 1));
    WriteStringValue(out, "CCC");
    for (int i = 0; i < 6; ++i)
        WriteBoolValue(out, true);
    WriteBoolValue(out, wantsCatPrcRow);
    WriteBoolValue(out, wantsDiscountRow);
    return out;
}

TEST(PresentationFile, ItemsOfAnOlderFileAreConvertedAndTurnPrintRowsOn)
{
    OldPresentationValues values;
    values.items = { OldItem1010("Mug", true, false), OldItem1010("Pen", false, false) };
    const PresFileReadResult read = ReadPresentationBytes(WriteOldPresentation(1010, values));
    // Stops the test here if an item is missing, because the lines below index into the list.
    ASSERT_EQ(read.itemFiles.size(), 2);
    // The file reader must do the same as converting each item by hand from layout 1010 and
    // writing it in the current one.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(read.itemFiles[i], WriteItemBytes(ReadItemBytes(values.items[i], 1010).item));
    EXPECT_EQ(ReadItemBytes(read.itemFiles[0], kCurrentItemLayout).item.ItemNameFld, "Mug");

    // Makes sure that the hand-built bytes really put the flag where the item reader looks;
    // otherwise the next check would fail for the wrong reason.
    ASSERT_TRUE(ReadItemBytes(values.items[0], 1010).wantsCatPrcRow);
    // The first item turns the catalog row on; the second, with its flag off, leaves it on.
    EXPECT_TRUE(read.document.Options.PrintCatPrcRow);
    // Neither item asks for the discount row, and the catalog row must not bring the discount or
    // total row with it.
    EXPECT_FALSE(read.document.Options.PrintDiscountRow);
    EXPECT_FALSE(read.document.Options.PrintTotalRow);
}

TEST(PresentationFile, EveryPrefixOfAFileReadsWithTheMissingValuesEmpty)
{
    const D document = FilledDocument();
    const QList<QByteArray> items = TwoItems();
    const QByteArray bytes = WritePresentationBytes(document, false, items);
    // The length and 30 bytes of the magic, then the length and 4 bytes of the version: 42 in all.
    // A shorter prefix has no complete header.
    const qsizetype headerSize = 4 + 30 + 4 + 4;
    // Leaves out the full size, since each shorter prefix lacks at least the last byte of the
    // second item and so can hold one item at most.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        const PresFileReadResult read = ReadPresentationBytes(bytes.first(size));
        ASSERT_EQ(read.header.check == PresFileCheck::Ok, size >= headerSize) << size;
        ASSERT_LT(read.itemFiles.size(), 2) << size;
    }

    // Cut after the introduction: what came before is there; what follows reads as empty (0,
    // off, ""), as a file that ends early opens, but the margins are checked all the same.
    QByteArray cut;
    WriteCStringValue(cut, kPresProjectMagic);
    WriteIntValue(cut, 1028);
    OldPresentationValues values;
    values.doc = document;
    const QByteArray full = WriteOldPresentation(1028, values);
    qsizetype end = 0;
    {
        PresValueReader in(full);
        // These are 25 values: magic and version, six of the text font, five from ProjectName to
        // UpdateDate, ten from ToCo to ToEmail, then TaxRate and Intro.
        for (int i = 0; i < 2 + 6 + 5 + 10 + 2; ++i) // magic ... ToEmail, TaxRate, Intro
            in.next();
        end = in.position();
    }
    const D read = ReadPresentationBytes(full.first(end)).document;
    EXPECT_EQ(read.ToEmail, document.ToEmail);
    EXPECT_EQ(read.Intro, document.Intro);
    EXPECT_EQ(read.DefPriceAdjustType, "");
    EXPECT_EQ(read.TextFont, document.TextFont);
    EXPECT_EQ(read.Closing, "");
    // An empty margin is no positive number, so the margin check puts the defaults back.
    EXPECT_EQ(read.LeftMarg, "1.0");
    EXPECT_EQ(read.FooterMarg, "0.5");
    EXPECT_EQ(read.CurrencySymbol, "");
    // A missing layout reads as 0, which is the tile layout and not the default one.
    EXPECT_EQ(read.Layout, PresLayout::Tile);
    // Missing option bits read as 0, which turns off even the options that are on by default.
    EXPECT_FALSE(read.Options.PrintDescriptions || read.Options.ItemBannerBorder);
    // The bit for charges is stored the other way round, so a missing value leaves them in the
    // total.
    EXPECT_TRUE(read.Options.IncludeChargesInTotal_Default);
    EXPECT_EQ(read.WebLinkID, "0");
    EXPECT_TRUE(read.WebFormatPDF);
}

// Absurd lengths and counts read as missing values, and the read says the file is cut short,
// with the name of the first item it could not read when that much of it is there.
TEST(PresentationFile, AbsurdLengthsAndCountsReadAsMissingValues)
{
    auto header = [] {
        QByteArray bytes;
        WriteCStringValue(bytes, kPresProjectMagic);
        WriteIntValue(bytes, 1028);
        return bytes;
    };
    const QByteArray full = WritePresentationBytes(FilledDocument(), false, TwoItems());
    // The count (8 bytes) and two items (4 bytes of length each) end the file.
    const qsizetype countAt = full.size() - 8 - 8 - TwoItems()[0].size() - TwoItems()[1].size();

    struct Case
    {
        const char *name;
        QByteArray bytes;
        // How many items the read must still deliver before it gives up.
        qsizetype items;
        // The file is taken for cut short, and the name read of its first unread item.
        bool cutShort;
        QByteArray unreadName = {};
    };
    QByteArray hugeName = header();
    // The length is 0x7FFFFFFF with its low byte first, and only five bytes follow. The reader
    // must compare it with what is left before taking it.
    hugeName += QByteArray::fromHex("ffffff7f") + "Arial";
    QByteArray hugeCount = full.first(countAt);
    WriteIntValue(hugeCount, 0x7FFFFFFF);
    // Below zero there is nothing to read, so the table expects no items and no cut file, unlike
    // the count that is too large.
    QByteArray negativeCount = full.first(countAt);
    WriteIntValue(negativeCount, -5);
    // Starts from the copy that already ends in the huge count, then adds two good items, which
    // must still be delivered.
    QByteArray countWithoutItems = hugeCount;
    WriteStreamValue(countWithoutItems, "one");
    WriteStreamValue(countWithoutItems, "two");
    QByteArray itemPastTheEnd = full.first(countAt);
    WriteIntValue(itemPastTheEnd, 2);
    WriteStreamValue(itemPastTheEnd, "one");
    // A length of 0x10000000, about 268 million bytes, in front of five. The item before it stays
    // readable.
    itemPastTheEnd += QByteArray::fromHex("00000010") + "short";
    // The second item cut 3 bytes before its end: its name is there.
    const QByteArray lastItemCut = full.chopped(3);

    const Case cases[] = {
        { "font name of 2 GB", hugeName, 0, true },
        { "item count 2^31-1 and no items", hugeCount, 0, true },
        { "negative item count", negativeCount, 0, false },
        { "item count larger than the items", countWithoutItems, 2, true },
        { "an item longer than the file", itemPastTheEnd, 1, true },
        { "the last item cut short", lastItemCut, 1, true, "Pen" },
        { "whole", full, 2, false },
    };
    for (const Case &c : cases) {
        const PresFileReadResult read = ReadPresentationBytes(c.bytes);
        EXPECT_EQ(read.header.check, PresFileCheck::Ok) << c.name;
        EXPECT_EQ(read.itemFiles.size(), c.items) << c.name;
        EXPECT_EQ(read.cutShort, c.cutShort) << c.name;
        // Only the cut "Pen" gives a name. In the other cases nothing usable of the unread item is
        // there, so the name stays empty.
        EXPECT_EQ(read.unreadItemName, c.unreadName) << c.name;
    }
    // A value of the wrong size for its kind is passed over; the values after it still read.
    OldPresentationValues values;
    values.doc = FilledDocument();
    QByteArray bytes = WriteOldPresentation(1028, values);
    // Skips the magic (4 + 30), the version (8), the length of the font name (4) and the name with
    // its NUL. For "Times New Roman" this is 4 + 30 + 8 + 4 + 15 + 1 = 62.
    const qsizetype colorAt = 4 + 30 + 8 + 4 + values.doc.TextFont.name.size() + 1;
    // Puts a value of 2 bytes in place of the 4-byte colour: 4 bytes of length and 2 of data, so
    // the file gets 2 bytes shorter. The reader has to step by the stored length, not by the size
    // it expects.
    bytes.replace(colorAt, 8, QByteArray::fromHex("0200000033220000").left(6));
    const D read = ReadPresentationBytes(bytes).document;
    EXPECT_EQ(read.TextFont.color, 0);
    EXPECT_EQ(read.TextFont.height, values.doc.TextFont.height);
    EXPECT_EQ(read.ProjectName, values.doc.ProjectName);
}

TEST(PresentationFile, ATextOfNegativeLengthReadsEmptyAndTheValuesAfterItStillRead)
{
    OldPresentationValues values;
    values.doc = FilledDocument();
    // The damaged title should read as empty, so the document to compare with needs an empty title
    // too.
    values.doc.ProjectName.clear();
    QByteArray bytes = WriteOldPresentation(1028, values);
    qsizetype titleAt = 0;
    {
        PresValueReader in(bytes);
        for (int i = 0; i < 2 + 6; ++i) // magic, version, text font
            in.next();
        titleAt = in.position();
    }
    // The empty title (length 1 and its NUL) becomes a bare length of -1.
    ASSERT_EQ(bytes.mid(titleAt, 5).toHex(), "0100000000");
    // Five bytes become four: the length -1 with nothing behind it. The next value starts right
    // after, so the reader must neither skip data nor step backwards.
    bytes.replace(titleAt, 5, QByteArray::fromHex("ffffffff"));

    const PresFileReadResult read = ReadPresentationBytes(bytes);
    EXPECT_TRUE(read.document == values.doc);
    EXPECT_EQ(read.document.RefNum, "Q-1001");
    EXPECT_EQ(read.document.WebLinkID, "4711");
}

TEST(PresentationFile, AFontTakesTheHeightOfItsSizeWhateverTheFileStored)
{
    // The heights are four thirds of the size, rounded, with the sign turned: 10 gives 13.33 and
    // so -13, 11 gives 14.67 and so -15. A negative size therefore gives a positive height.
    const struct
    {
        qint32 size;
        qint32 height;
    } heights[] = { { 10, -13 }, { 11, -15 }, { 8, -11 }, { 9, -12 }, { 0, 0 }, { -10, 13 } };
    for (const auto &c : heights)
        EXPECT_EQ(FontHeightForSize(c.size), c.height) << c.size;

    // Every font record of the file holds a height its size does not give.
    OldPresentationValues values;
    values.doc = FilledDocument();
    // A height of -40 fits none of the sizes used, so a font whose height was not worked out anew
    // is noticed.
    for (PresFontRecord *font :
         { &values.doc.TextFont, &values.doc.BanFont, &values.doc.PriceFont, &values.doc.SigFont })
        font->height = -40;
    const PresFileReadResult read = ReadPresentationBytes(WriteOldPresentation(1028, values));
    EXPECT_EQ(read.document.TextFont.height, -15) << "11 points";
    EXPECT_EQ(read.document.BanFont.height, -19) << "14 points";
    EXPECT_EQ(read.document.PriceFont.height, -12) << "9 points";
    EXPECT_EQ(read.document.SigFont.height, -21) << "16 points";
    // So the next save stores the heights of the sizes.
    EXPECT_EQ(WritePresentationBytes(read.document, false, {}),
              WritePresentationBytes(FilledDocument(), false, {}));
}

TEST(PresentationFile, ItemsPastTheMostAPresentationHoldsAreLeftOut)
{
    // The limit applies to the items that are there, not to the count: a count above the limit
    // with only two items leaves nothing out.
    const struct
    {
        const char *name;
        qint32 version;
        int items;
        std::optional<qint32> count;
        int read;
        bool leftOut;
    } cases[] = {
        { "exactly the most", 1028, kMaxPresentationItems, {}, kMaxPresentationItems, false },
        { "more than the most", 1028, kMaxPresentationItems + 3, {}, kMaxPresentationItems, true },
        { "a count above the items held", 1028, 2, kMaxPresentationItems + 3, 2, false },
        // Empty items of an old file, each 4 bytes that would become a whole current item.
        { "an old file of many empty items", 1001, 4 * kMaxPresentationItems, {},
          kMaxPresentationItems, true },
    };
    for (const auto &c : cases) {
        OldPresentationValues values;
        // Makes that many empty items, each stored as nothing but its length of 4 bytes, which
        // keeps even the largest case small.
        values.items = QList<QByteArray>(c.items);
        values.itemCount = c.count;
        const PresFileReadResult read
            = ReadPresentationBytes(WriteOldPresentation(c.version, values));
        EXPECT_EQ(read.itemFiles.size(), c.read) << c.name;
        EXPECT_EQ(read.itemsLeftOut, c.leftOut) << c.name;
    }
}

TEST(PresentationFile, ThePriceFontOfAnOldFileSaturatesAtTheEndsOfTheRange)
{
    // The price font is 2 points smaller than the text font. At the smallest int the subtraction
    // would overflow, so the size stays there. The heights of both extremes would pass the range
    // of an int and stop at its opposite end.
    const struct
    {
        qint32 textSize;
        qint32 size;
        qint32 height;
    } cases[] = {
        { 12, 10, -13 },
        { 1, -1, 1 },
        { std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::min(),
          std::numeric_limits<qint32>::max() },
        { std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::max() - 2,
          std::numeric_limits<qint32>::min() },
    };
    for (const auto &c : cases) {
        OldPresentationValues values;
        values.doc.TextFont.size = c.textSize;
        // Version 1005 is the last without a price font of its own, so the size has to come from
        // the text font.
        const D read = ReadPresentationBytes(WriteOldPresentation(1005, values)).document;
        EXPECT_EQ(read.PriceFont.size, c.size) << c.textSize;
        EXPECT_EQ(read.PriceFont.height, c.height) << c.textSize;
    }
}

TEST(PresentationFile, AnOlderFileWrittenAgainReadsTheSame)
{
    OldPresentationValues values;
    values.doc = FilledDocument();
    // The item asks for both print rows, so the round trip also covers options that the items
    // turned on.
    values.items = { OldItem1010("Mug", true, true) };
    for (qint32 version : { 1001, 1005, 1017, 1026 }) {
        const PresFileReadResult first
            = ReadPresentationBytes(WriteOldPresentation(version, values));
        const QByteArray bytes = WritePresentationBytes(first.document, false, first.itemFiles);
        const PresFileReadResult second = ReadPresentationBytes(bytes);
        // Converting must be finished after one read. If the converted document changed again on
        // the next one, a file would drift each time it was opened and saved.
        EXPECT_TRUE(second.document == first.document) << version;
        EXPECT_EQ(second.itemFiles, first.itemFiles) << version;
    }
}

TEST(PresentationFile, AutomaticTextsFollowToday)
{
    // A fixed day is passed in, so the result does not depend on the clock.
    const QDate today(2026, 3, 5);
    D document;
    document.RefNum = "Q-7";
    document.DateText = "old date";
    // Both flags are off by default, so the refresh must leave the typed reference and date alone.
    RefreshAutomaticTexts(document, today);
    EXPECT_EQ(document.RefNum, "Q-7");
    EXPECT_EQ(document.DateText, "old date");

    document.RefUseDateBox = true;
    document.UpdateDate = true;
    RefreshAutomaticTexts(document, today);
    // Month and day are padded to two digits in the reference number, while the date text writes
    // the day as a plain 5.
    EXPECT_EQ(document.RefNum, "20260305");
    EXPECT_EQ(document.DateText, "March 5, 2026");
    // A text filled in automatically is replaced on a later day, so a saved date does not stick
    // while the flag is on.
    RefreshAutomaticTexts(document, QDate(2027, 12, 31));
    EXPECT_EQ(document.DateText, "December 31, 2027");
}

} // namespace
