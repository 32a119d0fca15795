// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/document/presformatreset.h"

#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/render/prescolors.h"

#include <gtest/gtest.h>

namespace {

// Every value a Reset touches, set away from its default.
PresentationDocument Customised()
{
    PresentationDocument doc;
    for (QByteArray *margin : { &doc.LeftMarg, &doc.RightMarg, &doc.TopMarg, &doc.BottomMarg,
                                &doc.HeaderMarg, &doc.FooterMarg })
        *margin = "2.25";
    doc.Layout = PresLayout::Tile;
    doc.TileProdsPerRow = 4;
    doc.Options.Landscape = true;
    // Only TextFont is bold italic with a 2 in the fourth place; the other fonts have 0 for both.
    // The fonts test can thus tell a style taken over from TextFont from one that was merely left
    // alone.
    doc.TextFont = { "Verdana", 0x123456, FontHeightForSize(13),
                     2,         13,       quint8(PresFontRecord::Bold | PresFontRecord::Italic) };
    doc.BanFont = { "Courier", 0x1, FontHeightForSize(7), 0, 7, 0 };
    doc.PriceFont = doc.BanFont;
    doc.SigFont = doc.BanFont;
    doc.BanBackClr = 0x2;
    doc.PrcGridBackClr = 0x3;
    doc.CurrencySymbol = "EUR";
    doc.CatPriceRowLabel = "a";
    doc.ShowPriceRowLabel = "b";
    doc.DiscountRowLabel = "c";
    doc.TotalRowLabel = "d";
    PresOptions &o = doc.Options;
    // These flags are on after a reset, so they start off here. A flag that a reset missed would
    // keep the wrong value and show up in the tests.
    for (bool *flag :
         { &o.IncludeChargesInTotal_Default, &o.PrintDescriptions, &o.PrintPricingInfo,
           &o.PrintColorInfo, &o.PrintImprintInfo, &o.PrintPackageInfo, &o.PrintAdditionalInfo,
           &o.ItemBannerBorder, &o.PrintIntroBox, &o.PrintClosingBox })
        *flag = false;
    // The opposite group: these are off after a reset, so they start on.
    for (bool *flag :
         { &o.PrintCatPrcRow, &o.PrintUnlessSameAsPrice, &o.PrintDiscountRow,
           &o.PrintUnlessNoDiscount, &o.PrintTaxRow, &o.PrintTotalRow, &o.EachItemOnNewPage,
           &o.KeepItemOnSamePage, &o.ItemPicBorder, &o.CoverPage, &o.ClosingOnFirstPg })
        *flag = true;
    // A value that no tab resets, so a Reset that replaced the whole document with a fresh one
    // would lose it.
    doc.ToName = "kept";
    return doc;
}

} // namespace

TEST(PresFormatReset, PageSetupResetsMarginsLayoutAndOrientationOnly)
{
    PresentationDocument doc = Customised();
    ResetFormatting(doc, PresFormatTab::PageSetup);
    for (const QByteArray &margin : { doc.LeftMarg, doc.RightMarg, doc.TopMarg, doc.BottomMarg })
        EXPECT_EQ(margin, "1.0");
    EXPECT_EQ(doc.HeaderMarg, "0.5");
    EXPECT_EQ(doc.FooterMarg, "0.5");
    EXPECT_EQ(doc.Layout, PresLayout::Standard);
    EXPECT_EQ(doc.TileProdsPerRow, 3);
    EXPECT_FALSE(doc.Options.Landscape);

    // A second customised document takes over just the fields checked above. Comparing the whole
    // documents then fails if the reset changed anything else, such as a font or a label, without
    // listing those fields here.
    PresentationDocument expected = Customised();
    expected.LeftMarg = doc.LeftMarg;
    expected.RightMarg = doc.RightMarg;
    expected.TopMarg = doc.TopMarg;
    expected.BottomMarg = doc.BottomMarg;
    expected.HeaderMarg = doc.HeaderMarg;
    expected.FooterMarg = doc.FooterMarg;
    expected.Layout = doc.Layout;
    expected.TileProdsPerRow = doc.TileProdsPerRow;
    expected.Options.Landscape = false;
    EXPECT_EQ(doc, expected);
}

TEST(PresFormatReset, FontsAndColorsFollowTheTextFontKeepingItsStyle)
{
    PresentationDocument doc = Customised();
    ResetFormatting(doc, PresFormatTab::FontsAndColors);

    const quint8 boldItalic = PresFontRecord::Bold | PresFontRecord::Italic;
    const struct
    {
        // The entries refer to the fonts inside doc, so doc has to be reset before the loop reads
        // them and must outlive the table.
        const PresFontRecord &font;
        qint32 size;
        qint32 color;
    } fonts[] = {
        { doc.TextFont, 10, kPresBlack },
        { doc.BanFont, 10, kPresWhite },
        { doc.PriceFont, 8, kPresNavy },
        { doc.SigFont, 10, kPresBlack },
    };
    for (const auto &f : fonts) {
        EXPECT_EQ(f.font.name, "Arial");
        EXPECT_EQ(f.font.size, f.size);
        // The height is stored beside the size and has to change with it: TextFont began with the
        // height for 13, so resetting only the size to 10 would fail here.
        EXPECT_EQ(f.font.height, FontHeightForSize(f.size));
        EXPECT_EQ(f.font.color, f.color);
        EXPECT_EQ(f.font.style, boldItalic) << "all four fonts keep the text font's style";
        EXPECT_EQ(f.font.pitch, 2);
    }
    EXPECT_EQ(doc.BanBackClr, 0xFF0000); // blue as 0x00BBGGRR
    EXPECT_EQ(doc.PrcGridBackClr, 0xC0C0C0);
    // Navy has only blue set, at 128, so swapping the red and blue bytes would give a dark red
    // (128, 0, 0) and fail. The grey above has three equal bytes and could not show that.
    EXPECT_EQ(PresColorToQColor(doc.PriceFont.color), QColor(0, 0, 128));
    // Margins belong to the page setup tab and the currency symbol to item formatting, so both
    // still hold their customised values.
    EXPECT_EQ(doc.LeftMarg, "2.25");
    EXPECT_EQ(doc.CurrencySymbol, "EUR");
}

TEST(PresFormatReset, ItemFormattingResetsLabelsAndPrintOptions)
{
    PresentationDocument doc = Customised();
    ResetFormatting(doc, PresFormatTab::ItemFormatting);
    EXPECT_EQ(doc.CurrencySymbol, "$");
    EXPECT_EQ(doc.CatPriceRowLabel, "List Price");
    EXPECT_EQ(doc.ShowPriceRowLabel, "Price");
    EXPECT_EQ(doc.DiscountRowLabel, "You Save");
    EXPECT_EQ(doc.TotalRowLabel, "Total");
    const PresOptions &o = doc.Options;
    // Customised() turned all of these off, so finding them on proves that the reset wrote them.
    for (bool on : { o.IncludeChargesInTotal_Default, o.PrintDescriptions, o.PrintPricingInfo,
                     o.PrintColorInfo, o.PrintImprintInfo, o.PrintPackageInfo,
                     o.PrintAdditionalInfo, o.ItemBannerBorder })
        EXPECT_TRUE(on);
    for (bool off : { o.PrintCatPrcRow, o.PrintUnlessSameAsPrice, o.PrintDiscountRow,
                      o.PrintUnlessNoDiscount, o.PrintTaxRow, o.PrintTotalRow, o.EachItemOnNewPage,
                      o.KeepItemOnSamePage, o.ItemPicBorder })
        EXPECT_FALSE(off);
    // Miscellaneous and orientation are other tabs' values.
    EXPECT_TRUE(o.CoverPage);
    // The reset value of this box is on, so the customised off shows that this tab left it alone.
    EXPECT_FALSE(o.PrintIntroBox);
    EXPECT_TRUE(o.Landscape);
}

TEST(PresFormatReset, MiscellaneousResetsTheCoverAndBoxes)
{
    PresentationDocument doc = Customised();
    ResetFormatting(doc, PresFormatTab::Miscellaneous);
    EXPECT_FALSE(doc.Options.CoverPage);
    EXPECT_TRUE(doc.Options.PrintIntroBox);
    EXPECT_TRUE(doc.Options.PrintClosingBox);
    EXPECT_FALSE(doc.Options.ClosingOnFirstPg);
    // An item formatting flag whose reset value is off; still on, it shows that this tab did not
    // reach into the other one.
    EXPECT_TRUE(doc.Options.EachItemOnNewPage);
    EXPECT_EQ(doc.ToName, "kept");
}

TEST(PresColors, StoredColoursAreBlueGreenRedOrSystemCodes)
{
    // The lowest byte is red: 0x00332211 splits into red 0x11, green 0x22 and blue 0x33. The next
    // line checks the way back with the same three values.
    EXPECT_EQ(PresColorToQColor(0x00332211), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(PresColorValue(QColor(0x11, 0x22, 0x33)), 0x00332211);
    // The system's window colour and button face.
    EXPECT_EQ(PresColorToQColor(qint32(0xFF000005)), QColor(Qt::white));
    // A top byte of 0xFF marks a system code, and the low byte selects the colour. The constant is
    // too large for a positive qint32, hence the cast, which makes it negative.
    EXPECT_EQ(PresColorToQColor(qint32(0xFF00000F)), QColor(0xF0, 0xF0, 0xF0));
    // This code yields opaque black and not an invalid QColor, which would compare unequal.
    EXPECT_EQ(PresColorToQColor(qint32(0xFF0000FF)), QColor(Qt::black));
}
