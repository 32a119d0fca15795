// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderer.h"

#include "client/presentations/render/prescolors.h"
#include "client/presentations/render/presitemblocks.h"
#include "client/print/dmprint.h"
#include "common/win1252codec.h"
#include "platform/report/reportcanvas.h"

#include <QFont>

#include <algorithm>

namespace {

// The banner's text stands this far inside its cell when the cell shows (border or colour).
constexpr double kBannerCellMargin = 0.1;
// A document font's size as the canvas takes it, whatever a file holds.
constexpr int kSmallestFontSize = 1;
// Stored sizes are clamped to this range before they reach the font, so a size of 0 prints at 1
// point and a size of 200 at 72.
constexpr int kLargestFontSize = 72;

// Lengths here are in inches, the unit in which the canvas gives its page and margins. A side is
// the square a picture is fitted into, and the matching space or indent is a little larger to
// leave a gap: 0.15 under a tile's picture (1.65 - 1.5), 0.5 beside a standard or summary one.
constexpr double kTilePictureSide = 1.5;
constexpr double kTilePictureSpace = 1.65;
constexpr double kStandardPictureSide = 2.5;
constexpr double kStandardTextIndent = 3;
constexpr double kLargePictureSide = 5;
constexpr double kSummaryPictureSide = 1.5;
constexpr double kSummaryTextIndent = 2;
constexpr int kTrailingLines = 3;

} // namespace

// A one-entry cache of the last fitted picture. The item's bytes and the side together are its
// key, so the same picture asked for again at the same size is not fitted twice.
struct PresRenderer::FittedPicture
{
    QByteArray data;
    double side = 0;
    ItemPictureFit fit;
};

// The reference points into the cache entry, so it holds only until a call with another picture or
// side replaces that entry. The layouts below ask once per item and finish with the picture before
// the next item is printed.
const PresRenderer::FittedPicture &PresRenderer::fitItemPicture(const PresentationItem &item,
                                                                double side)
{
    // The side is compared first, which spares the byte comparison when the size differs.
    // Comparing doubles exactly works because the callers pass the same constants each time.
    if (!m_fittedPicture || m_fittedPicture->side != side
        || m_fittedPicture->data != item.ItemPicData) {
        m_fittedPicture = std::make_shared<FittedPicture>(
            FittedPicture { item.ItemPicData, side, FitItemPicture(item.ItemPicData, side, side) });
    }
    return *m_fittedPicture;
}

// The geometry is worked out from the width between the margins: a page 8.5 wide with margins of
// 0.5 shares 7.5 among its tiles. The X it gives is counted from the left margin, not from the
// paper's edge.
PresRenderer::TileGeometry PresRenderer::tileGeometry() const
{
    const report::ReportCanvas &c = *m_canvas;
    return TileGeometryFor(c.PageWidth() - c.LeftMargin() - c.RightMargin(),
                           TilesPerRow(document()), TileColumn);
}

// Font and colour stay on the canvas until something else sets them, so a block that needs another
// font must call this itself and the block after it must set its own again.
void PresRenderer::useDocumentFont(const PresFontRecord &font, qint32 colour)
{
    QFont qfont(Win1252Codec::toUnicode(font.name));
    // A point size of zero or less is not valid for a QFont, hence the clamp before the value from
    // the document is used.
    qfont.setPointSize(std::clamp<int>(font.size, kSmallestFontSize, kLargestFontSize));
    qfont.setBold(font.style & PresFontRecord::Bold);
    qfont.setItalic(font.style & PresFontRecord::Italic);
    m_print.SetFont(canvas(), qfont);
    canvas().SetFontColor(PresColorToQColor(colour));
}

// The banner is a tab row with a single cell as wide as the text area. An item without a name
// prints nothing here, not even an empty line, so the layouts go on from the position they were
// at.
void PresRenderer::printItemBanner(const PresentationItem &item)
{
    if (item.ItemNameFld.isEmpty())
        return;
    const PresentationDocument &doc = document();
    report::ReportCanvas &c = canvas();
    useDocumentFont(doc.BanFont, doc.BanFont.color);
    c.ClearTabs();
    c.SetTabFill(PresColorToQColor(doc.BanBackClr));
    // The margin depends on border and fill together: a white banner without a border starts its
    // text flush with the left margin, while either a border or a colour moves the text in so that
    // it does not touch the cell's edge.
    const bool border = doc.Options.ItemBannerBorder;
    c.SetPenColor(Qt::black);
    c.SetPenWidth(TdmPrint::kRulePenWidth);
    c.SetTab({ .x = c.LeftMargin(),
               .justify = report::Justify::Left,
               .width = c.PageWidth() - c.LeftMargin() - c.RightMargin(),
               .margin = border || doc.BanBackClr != kPresWhite ? kBannerCellMargin : 0,
               .boxLines = border ? 1 | 2 | 4 | 8 : 0,
               .shade = 100 });
    c.PrintTab(Win1252Codec::toUnicode(item.ItemNameFld));
    c.NewLine();
    // The row has to be ended by the line feed before its box is finished, and the tabs are
    // cleared last so that the price grid or later text does not inherit this cell.
    c.FinishTabBox(TdmPrint::kRulePenWidth);
    c.ClearTabs();
}

// Empty text prints nothing and skips the line before it too, so missing pieces leave no gaps. The
// result tells the caller whether something was printed, which printItemHeadPieces uses to decide
// on its closing line.
bool PresRenderer::printItemPiece(const QString &text, bool lineBefore, double leftIndent,
                                  double rightIndent)
{
    if (text.isEmpty())
        return false;
    if (lineBefore)
        canvas().NewLine();
    PrintWrappedText(text, 1, leftIndent, rightIndent);
    return true;
}

// The item number is set off by an extra line feed, the later pieces follow, and one more line
// feed ends the block. An item with none of these pieces moves the position not at all.
void PresRenderer::printItemHeadPieces(const PresentationItem &item, double rightIndent)
{
    const auto piece = [&](ItemPiece p) { return ItemPieceText(p, item, document(), m_options); };
    bool printed = false;
    if (printItemPiece(piece(ItemPiece::ItemNumber), false, 0, rightIndent)) {
        canvas().NewLine();
        printed = true;
    }
    // The |= operator on bool does not short-circuit, so the piece is printed even when an earlier
    // one already set the flag. Writing this as printed = printed || ... would drop the pieces
    // after the first.
    printed |= printItemPiece(piece(ItemPiece::Description), false, 0, rightIndent);
    printed |= printItemPiece(piece(ItemPiece::Colors), true, 0, rightIndent);
    printed |= printItemPiece(piece(ItemPiece::Imprint), true, 0, rightIndent);
    if (printed)
        canvas().NewLine();
}

// PrintAdditionalCharges has to come first: besides the charges it puts the document's text font
// back after the price grid, and the pieces below print in whatever font is current.
void PresRenderer::printItemClosingBlocks(const PresentationItem &item, double leftIndent,
                                          double rightIndent)
{
    const auto piece = [&](ItemPiece p) {
        printItemPiece(ItemPieceText(p, item, document(), m_options), ItemPieceHasLineBefore(p),
                       leftIndent, rightIndent);
    };
    PrintAdditionalCharges(item, leftIndent, rightIndent);
    piece(ItemPiece::Packaging);
    piece(ItemPiece::Additional);
    PrintSupplierInfo(item, leftIndent, rightIndent);
    piece(ItemPiece::Notes);
}

// The border goes round the picture at its fitted size, so a narrow picture gets a narrow frame.
// Tiles differ: their frame is the whole picture space.
void PresRenderer::printItemPicture(const QImage &image, double x, double y, double width,
                                    double height)
{
    const TdmPrint::Box box { .x1 = x, .y1 = y, .x2 = x + width, .y2 = y + height };
    m_print.PrintBitmap32(canvas(), image, box);
    if (document().Options.ItemPicBorder)
        m_print.PrintBox(canvas(), box);
}

// Prints one tile downwards from the current position. The tile's offsets are used in two ways:
// tile.X and tile.R are indents from the margins for the text, while left is the same edge
// measured from the paper, as pictures, boxes and the price grid need it.
void PresRenderer::PrintItemTile(const PresentationItem &item)
{
    const PresentationDocument &doc = document();
    report::ReportCanvas &c = canvas();
    const TileGeometry tile = tileGeometry();
    const double left = c.LeftMargin() + tile.X;
    const double top = c.YPos();

    const ItemPictureFit &picture = fitItemPicture(item, kTilePictureSide).fit;
    if (picture.present) {
        // The picture is centred both ways in its space. With a tile 2 wide and a picture of 1.5
        // by 1, it runs from left + 0.25 to left + 1.75 and from top + 0.25 to top + 1.25.
        m_print.PrintBitmap32(c, picture.image,
                              { .x1 = left + (tile.W - picture.width) / 2,
                                .y1 = top + (kTilePictureSide - picture.height) / 2,
                                .x2 = left + (tile.W + picture.width) / 2,
                                .y2 = top + (kTilePictureSide + picture.height) / 2 });
    }
    // The frame is the tile's picture space, so a row's frames line up with or without
    // pictures.
    if (doc.Options.ItemPicBorder)
        m_print.PrintBox(
            c, { .x1 = left, .y1 = top, .x2 = left + tile.W, .y2 = top + kTilePictureSide });
    // The text starts at a fixed distance below the top, whatever the picture's height and even
    // without one, so the texts of a row begin level.
    c.SetYPos(top + kTilePictureSpace);

    useDocumentFont(doc.TextFont, doc.TextFont.color);
    // The item number is two points smaller than the text font, 8 for 10, and does not go below 1.
    // Size and bold are changed after useDocumentFont, which would otherwise overwrite both.
    m_print.SetFontSize(c, std::max(kSmallestFontSize, doc.TextFont.size - 2));
    c.SetBold(true);
    if (printItemPiece(Win1252Codec::toUnicode(item.ItemNum), false, tile.X, tile.R))
        c.NewLine();
    if (!item.ItemNameFld.isEmpty()) {
        // The name borrows the banner's font but keeps the text colour, since it stands on the
        // bare page here and not on the banner's fill.
        useDocumentFont(doc.BanFont, doc.TextFont.color);
        printItemPiece(Win1252Codec::toUnicode(item.ItemNameFld), false, tile.X, tile.R);
    }
    c.NewLine();

    // Takes back the smaller bold font of the number and the banner font of the name before the
    // pieces are printed.
    useDocumentFont(doc.TextFont, doc.TextFont.color);
    for (const ItemPiece p : { ItemPiece::Description, ItemPiece::Colors, ItemPiece::Imprint })
        printItemPiece(ItemPieceText(p, item, doc, m_options), false, tile.X, tile.R);
    // The grid wants both edges measured from the paper, so the tile's right indent is added to
    // the right margin.
    PrintPriceGrid(item, 'C', left, c.RightMargin() + tile.R);
    printItemClosingBlocks(item, tile.X, tile.R);
}

// Across the page: the charges, supplier block and notes, then the trailing space.
void PresRenderer::printItemEnd(const PresentationItem &item, bool trailing)
{
    printItemClosingBlocks(item, 0, 0);
    if (trailing)
        m_print.NewLines(canvas(), kTrailingLines);
}

// Called after the text beside the picture, with top taken before that text. The picture is
// centred in a square that ends at the right margin, and printing goes on below the lower of the
// two: with top 2, a line height of 0.2 and a picture 2.5 high, that is 4.7 for text ending at
// 3.1, but 5 for text ending at 5.
void PresRenderer::printItemPictureAtRight(const ItemPictureFit &picture, double side,
                                           double top, double textBottom)
{
    if (!picture.present)
        return;
    report::ReportCanvas &c = canvas();
    const double boxLeft = c.PageWidth() - c.RightMargin() - side;
    printItemPicture(picture.image, boxLeft + (side - picture.width) / 2, top, picture.width,
                     picture.height);
    c.SetYPos(std::max(top + c.LineHeight() + picture.height, textBottom));
}

void PresRenderer::PrintItemStandard(const PresentationItem &item, bool trailing)
{
    const PresentationDocument &doc = document();
    report::ReportCanvas &c = canvas();
    printItemBanner(item);
    // Taken before the line feed, so that the picture's upper edge starts one line above the text
    // beside it.
    const double top = c.YPos();
    c.NewLine();

    useDocumentFont(doc.TextFont, doc.TextFont.color);
    const ItemPictureFit &picture = fitItemPicture(item, kStandardPictureSide).fit;
    // The text gives way to the picture only when there is one; otherwise it runs the full width.
    printItemHeadPieces(item, picture.present ? kStandardTextIndent : 0);
    const double textBottom = c.YPos();
    printItemPictureAtRight(picture, kStandardPictureSide, top, textBottom);

    PrintPriceGrid(item, 'C', c.LeftMargin(), c.RightMargin());
    printItemEnd(item, trailing);
}

void PresRenderer::PrintItemLargePicture(const PresentationItem &item, bool trailing)
{
    const PresentationDocument &doc = document();
    report::ReportCanvas &c = canvas();
    printItemBanner(item);
    c.NewLine();

    const ItemPictureFit &picture = fitItemPicture(item, kLargePictureSide).fit;
    if (picture.present) {
        // Centred on the paper, not between the margins.
        const double top = c.YPos();
        printItemPicture(picture.image, (c.PageWidth() - picture.width) / 2, top, picture.width,
                         picture.height);
        // Moves below the picture by its height plus a line, because drawing an image at given
        // corners says nothing about where the next text line goes.
        c.SetYPos(top + c.LineHeight() + picture.height);
    }
    c.NewLine();

    useDocumentFont(doc.TextFont, doc.TextFont.color);
    printItemHeadPieces(item, 0);
    PrintPriceGrid(item, 'C', c.LeftMargin(), c.RightMargin());
    printItemEnd(item, trailing);
}

// The compact layout: the pieces follow each other without blank lines, the grid is aligned left,
// and the picture is placed last, once the lower end of text and grid is known.
void PresRenderer::PrintItemSummary(const PresentationItem &item, bool trailing)
{
    const PresentationDocument &doc = document();
    report::ReportCanvas &c = canvas();
    printItemBanner(item);
    const double top = c.YPos();
    c.NewLine();

    useDocumentFont(doc.TextFont, doc.TextFont.color);
    const ItemPictureFit &picture = fitItemPicture(item, kSummaryPictureSide).fit;
    const double textIndent = picture.present ? kSummaryTextIndent : 0;
    for (const ItemPiece p :
         { ItemPiece::ItemNumber, ItemPiece::Description, ItemPiece::Colors, ItemPiece::Imprint })
        printItemPiece(ItemPieceText(p, item, doc, m_options), false, 0, textIndent);
    // The grid keeps the full width: it may run under the picture.
    PrintPriceGrid(item, 'L', c.LeftMargin(), c.RightMargin());
    // The grid leaves the price font on the canvas. The text font has to be back before the
    // picture is placed, since the line height added below it is that of the current font.
    useDocumentFont(doc.TextFont, doc.TextFont.color);
    const double textBottom = c.YPos();
    printItemPictureAtRight(picture, kSummaryPictureSide, top, textBottom);

    printItemEnd(item, trailing);
}
