// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

#include <QtGlobal>

// The settings of a presentation that its file keeps (everything but the items), as the
// publisher window shows them. Texts are the file's 8-bit bytes; colours are 0x00BBGGRR or a
// system colour's code, kept as stored.
//
// The initial value of every member is what a file that does not hold it gets: an older file
// is read over a default document, never over the document open before.

// One of the document's four fonts with the colour of its colour panel.
struct PresFontRecord
{
    enum Style : quint8 { Bold = 0x1, Italic = 0x2, Underline = 0x4, StrikeOut = 0x8 };

    QByteArray name = "Arial";
    qint32 color = 0;
    // Pixels, negative for the character height. It follows the size: a font read from a
    // file gets the height of its size (FontHeightForSize).
    qint32 height = -13;
    quint8 pitch = 0; // 0 default, 1 variable, 2 fixed
    qint32 size = 10; // points
    quint8 style = 0;

    bool operator==(const PresFontRecord &) const = default;
};

enum class PresLayout : qint32 { Tile = 0, Standard = 1, LargePicture = 2, Summary = 3 };
enum class PresSigKind : quint8 { None = 0, Space = 1, Text = 2, Image = 3 };

// The print options of the document's option set. The default is what a file without an
// option set gets.
struct PresOptions
{
    bool EachItemOnNewPage = false;
    bool KeepItemOnSamePage = false;
    bool ClosingOnFirstPg = false;
    bool Landscape = false;
    bool ItemBannerBorder = true;
    bool ItemPicBorder = false;
    bool CoverPage = false;
    bool PrintDescriptions = true;
    bool PrintPricingInfo = true;
    bool PrintIntroBox = true;
    bool PrintClosingBox = true;
    bool PrintCatPrcRow = false;
    bool PrintDiscountRow = false;
    bool PrintTotalRow = false;
    bool PrintColorInfo = true;
    bool PrintImprintInfo = true;
    bool PrintPackageInfo = true;
    bool PrintAdditionalInfo = true;
    bool PrintTaxRow = false;
    bool PrintUnlessSameAsPrice = false;
    bool PrintUnlessNoDiscount = false;
    bool IncludeChargesInTotal_Default = true;

    bool operator==(const PresOptions &) const = default;
};

struct PresentationDocument
{
    PresFontRecord TextFont;
    QByteArray ProjectName;
    QByteArray RefNum;
    bool RefUseDateBox = false;
    QByteArray DateText;
    bool UpdateDate = false;
    QByteArray ToCo;
    QByteArray ToName;
    QByteArray ToAddr1;
    QByteArray ToAddr2;
    QByteArray ToCity;
    QByteArray ToState;
    QByteArray ToZip;
    QByteArray ToPhone;
    QByteArray ToFax;
    QByteArray ToEmail;
    QByteArray TaxRate;
    QByteArray Intro;

    // What new items get: the price adjustment (kind, percent, fixed amount, columns) and the
    // quantity adjustment.
    QByteArray DefPriceAdjustType;
    QByteArray DefPriceAdjustPercent;
    QByteArray DefPriceAdjustFixed;
    QByteArray DefPriceAdjustCols;
    QByteArray DefQtyAdjustInfo;

    QByteArray Closing;
    QByteArray Salutation;
    QByteArray SigText;
    QByteArray PrintedName;
    QByteArray SignTitle;
    PresSigKind SigKind = PresSigKind::None;
    // Pictures are the encoded bytes as given; empty for none.
    QByteArray SigImageData;

    QByteArray HeaderLogoFirstData;
    qint32 HeaderLogoAlignFirst = 0; // 0 left, 1 centre, 2 right
    bool LogoNextToFirst = false;
    QByteArray HeaderFirst;
    qint32 HeaderFirstAlign = 0;
    bool UseContactInfoAsHeader = false;
    QByteArray HeaderLogoAddtlData;
    qint32 HeaderLogoAlignAddtl = 0;
    bool LogoNextToAddtl = false;
    QByteArray HeaderAddtl;
    qint32 HeaderAddtlAlign = 0;
    bool HeadSameAsFirst = false;
    bool HeaderLineFirst = false;
    bool HeaderLineAddtl = false;

    QByteArray FooterFirst;
    qint32 FooterFirstAlign = 0;
    QByteArray FooterAddtl;
    qint32 FooterAddtlAlign = 0;
    bool FootSameAsFirst = false;
    bool IncludeFileName = false;
    bool IncludeRefInFoot = false;
    bool IncludePgInFoot = false;
    bool FooterLine = false;

    // Inches as typed.
    QByteArray LeftMarg = "1.0";
    QByteArray RightMarg = "1.0";
    QByteArray TopMarg = "1.0";
    QByteArray BottomMarg = "1.0";
    QByteArray HeaderMarg = "0.5";
    QByteArray FooterMarg = "0.5";

    PresLayout Layout = PresLayout::Standard;
    qint32 TileProdsPerRow = 3;
    PresFontRecord BanFont;
    PresFontRecord PriceFont;
    PresFontRecord SigFont;
    qint32 BanBackClr = 0;
    qint32 PrcGridBackClr = 0;
    PresOptions Options;

    QByteArray CurrencySymbol = "$";
    QByteArray CatPriceRowLabel = "List Price";
    QByteArray ShowPriceRowLabel = "Price";
    QByteArray DiscountRowLabel = "You Save";
    QByteArray TotalRowLabel = "Total";
    QByteArray PresNotes;

    // Item indexes of the publish page's destination and format choices.
    qint32 DestGroup = 0;
    qint32 FormatOptsGroup = 0;
    // The number of the published web presentation, as text ("0" for none).
    QByteArray WebLinkID = "0";
    bool WebShowInPagora = false;
    bool WebFormatPDF = true;
    bool WebSeparatePages = true;
    bool WebPageEndLines = true;

    bool operator==(const PresentationDocument &) const = default;
};
