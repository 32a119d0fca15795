// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/publisher/document/presformatreset.h"

#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/render/prescolors.h"

namespace {

// Puts one tab's share of the document back to fixed defaults, leaving the fields of the other
// tabs alone. ResetFormatting picks one of four helpers by tab, and each writes straight into the
// document passed in. Nothing is shown or signalled here, so the caller has to refresh its
// controls.
void resetPageSetup(PresentationDocument &doc)
{
    // Margins are kept as text, so the defaults are strings and not numbers.
    for (QByteArray *margin : { &doc.LeftMarg, &doc.RightMarg, &doc.TopMarg, &doc.BottomMarg })
        *margin = "1.0";
    doc.HeaderMarg = "0.5";
    doc.FooterMarg = "0.5";
    doc.Layout = PresLayout::Standard;
    // This is set although the layout becomes Standard, so a later switch to Tile starts from 3
    // per row.
    doc.TileProdsPerRow = 3;
    doc.Options.Landscape = false;
}

// The font is taken by value, so the caller's record keeps its own colour.
PresFontRecord withColor(PresFontRecord font, qint32 color)
{
    font.color = color;
    return font;
}

void resetFontsAndColors(PresentationDocument &doc)
{
    // The text font has to be complete before the copies below, which take its name, size, height
    // and style.
    doc.TextFont.name = "Arial";
    doc.TextFont.size = 10;
    doc.TextFont.height = FontHeightForSize(doc.TextFont.size);
    doc.TextFont.color = kPresBlack;
    doc.BanFont = withColor(doc.TextFont, kPresWhite);
    doc.BanBackClr = kPresBlue;
    PresFontRecord price = withColor(doc.TextFont, kPresNavy);
    // 10 - 2 gives 8 points. The copied height still belongs to 10 points, so it is worked out
    // again.
    price.size -= 2;
    price.height = FontHeightForSize(price.size);
    doc.PriceFont = price;
    doc.SigFont = withColor(doc.TextFont, kPresBlack);
    doc.PrcGridBackClr = kPresSilver;
}

void resetItemFormatting(PresentationDocument &doc)
{
    doc.CurrencySymbol = "$";
    doc.CatPriceRowLabel = "List Price";
    doc.ShowPriceRowLabel = "Price";
    doc.DiscountRowLabel = "You Save";
    doc.TotalRowLabel = "Total";
    PresOptions &o = doc.Options;
    // The list holds addresses of the fields, so the loop writes into the document itself.
    for (bool *on : { &o.IncludeChargesInTotal_Default, &o.PrintDescriptions, &o.PrintPricingInfo,
                      &o.PrintColorInfo, &o.PrintImprintInfo, &o.PrintPackageInfo,
                      &o.PrintAdditionalInfo, &o.ItemBannerBorder })
        *on = true;
    for (bool *off : { &o.PrintCatPrcRow, &o.PrintUnlessSameAsPrice, &o.PrintDiscountRow,
                       &o.PrintUnlessNoDiscount, &o.PrintTaxRow, &o.PrintTotalRow,
                       &o.EachItemOnNewPage, &o.KeepItemOnSamePage, &o.ItemPicBorder })
        *off = false;
}

void resetMiscellaneous(PresentationDocument &doc)
{
    doc.Options.CoverPage = false;
    doc.Options.PrintIntroBox = true;
    doc.Options.PrintClosingBox = true;
    doc.Options.ClosingOnFirstPg = false;
}

} // namespace

void ResetFormatting(PresentationDocument &doc, PresFormatTab tab)
{
    // There is no default case: a value outside the four tabs changes nothing.
    switch (tab) {
    case PresFormatTab::PageSetup:
        return resetPageSetup(doc);
    case PresFormatTab::FontsAndColors:
        return resetFontsAndColors(doc);
    case PresFormatTab::ItemFormatting:
        return resetItemFormatting(doc);
    case PresFormatTab::Miscellaneous:
        return resetMiscellaneous(doc);
    }
}
