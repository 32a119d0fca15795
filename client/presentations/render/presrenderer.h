// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/presentations/document/presentationdocument.h"
#include "client/presentations/document/presentationitem.h"

#include "platform/report/reportdocument.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {
class ReportCanvas;
}
class TdmPrint;
struct ItemPictureFit;

// What a rendering includes beyond the customer's presentation. The publisher sets them from
// the publish page's or the distributor report page's boxes before each rendering.
struct PresRenderOptions
{
    bool DistributorReport = false;
    bool IncludeCosts = false;
    bool IncludeProfit = false;
    bool IncludePriceCodes = false;
    bool IncludeSupplierInfo = false;
    bool IncludeNotes = false;
    bool IncludeIntroduction = true;
    bool IncludeClosing = true;

    bool operator==(const PresRenderOptions &) const = default;
};

// The questions and notices of a rendering, answered by the caller (the publisher shows
// boxes; tests record). The renderer itself shows nothing.
struct PresRenderQuestions
{
    enum class Answer { Yes, No, Cancel };
    // "Include Private Information" with its text; No clears the five private options for
    // this rendering and the caller's boxes, Cancel ends the rendering without output.
    std::function<Answer(const QString &text)> privateInformation;
    // "Format Problem": a foreground colour equals its background; the rendering goes on.
    std::function<void()> colourWarning;
    // Once per rendering each: the footer leaves no room, some grid columns do not fit.
    std::function<void()> footerTooLong;
    std::function<void()> columnsDropped;
};

// Everything a rendering reads: the document as the window holds it, the items in tree order
// (read one at a time, so a long presentation's pictures are never all in memory), the
// options and the questions. The supplier blocks are the items' own: the publisher refreshes
// them before it renders.
struct PresRenderInput
{
    PresentationDocument document;
    int itemCount = 0;
    std::function<PresentationItem(int index)> item;
    PresRenderOptions options;
    PresRenderQuestions questions;
    // The private-information question is never asked for the preview.
    bool previewing = false;
    QDate today = QDate::currentDate();
    // The document's file name for the footer's "Include file name".
    QString fileName;
};

// What a rendering leaves behind for the window: the options as they ended (No to the
// private question clears five) and the date text refreshed when it updates automatically.
struct PresRenderResult
{
    PresRenderOptions options;
    QByteArray dateText;
};

// Draws every page of the presentation on the canvas, which the caller has begun
// (BeginDoc) and ends (EndDoc). May abort the canvas (a page smaller than 7.5 by 7.5 inches,
// Cancel to the private question). Always ends.
PresRenderResult RenderPresentation(report::ReportCanvas &canvas, TdmPrint &print,
                                    PresRenderInput &input);

// The renderer's state and primitives for one rendering; each part of the drawing lives in
// its own source file (flow, frame, item layouts, price blocks) as member functions here.
class PresRenderer
{
public:
    PresRenderer(report::ReportCanvas &canvas, TdmPrint &print, PresRenderInput &input);

    PresRenderResult run();

    // --- the flow and text primitives (presrenderflow.cpp)
    void StartNewPage();
    // type 0 none, 1 one new line, 2 two, 3 one only when the text is not empty.
    void PrintTextLine(const QString &text, int type, double x);
    // justification 0 centre, 1 left, 2 right.
    void PrintWrappedText(const QString &text, int justification, double leftIndent,
                          double rightIndent);
    // Height of the item as drawn with the layout the flow would choose, no trailing space.
    double MeasureItem(const PresentationItem &item);

    // --- the page frame (presrenderframe.cpp)
    void PrintPageHeader();
    void PrintPageFooter();
    void PrintCoverPage();
    void PrintClosingBlock();

    // --- the item layouts (presrenderitems.cpp)
    void PrintItemTile(const PresentationItem &item);
    void PrintItemStandard(const PresentationItem &item, bool trailing);
    void PrintItemLargePicture(const PresentationItem &item, bool trailing);
    void PrintItemSummary(const PresentationItem &item, bool trailing);
    struct TileGeometry
    {
        double W = 0; // tile width
        double R = 0; // space right of a tile
        double X = 0; // left edge of the current column's tile
    };
    TileGeometry tileGeometry() const;

    // --- the price blocks (presrenderprices.cpp)
    // alignment 'L' at the area's left edge, 'C' centred in it.
    void PrintPriceGrid(const PresentationItem &item, char alignment, double leftEdge,
                        double rightDistance);
    void PrintAdditionalCharges(const PresentationItem &item, double leftIndent,
                                double rightIndent);
    void PrintSupplierInfo(const PresentationItem &item, double leftIndent, double rightIndent);

    // The render state.
    double BodyTop = 0;
    double MeasuredItemHeight = 0;
    double TileRowTop = 0;
    double TileRowBottom = 0;
    int TileColumn = 0;
    bool FooterWarned = false;
    bool ColumnsWarned = false;

    report::ReportCanvas &canvas() { return *m_canvas; }
    TdmPrint &print() { return m_print; }
    const PresentationDocument &document() const { return m_input.document; }
    const PresRenderOptions &options() const { return m_options; }

private:
    report::ReportCanvas *m_canvas;
    TdmPrint &m_print;
    PresRenderInput &m_input;
    PresRenderOptions m_options;

    // Flow and frame helpers (the flow and frame owner adds below this line).
    // The drawing of one item and its place on the page; a row of tiles and its place.
    void placeItem(const PresentationItem &item, bool firstPosition);
    void placeTileRow(const std::vector<PresentationItem> &row, bool firstPosition);
    void drawItem(const PresentationItem &item, bool trailing);
    // A tile drawn on a page of its own like the current one, from the current line down.
    struct TileDrawing
    {
        std::vector<report::ReportPage> pages;
        double endY = 0; // on its last page
        report::ReportFont endFont;
        QColor endColour;
    };
    TileDrawing drawTileAside(const PresentationItem &item);
    std::vector<TileDrawing> drawRowAside(const std::vector<PresentationItem> &row);
    PresLayout drawnLayout() const;
    bool drawsTiles() const;
    void printAddressBlock();
    void printIntroduction();
    // Each paragraph of a text as a left-justified block.
    void printParagraphs(const QString &paragraphs);
    void printPresentationNotes();
    // A page break from inside a block keeps the block's font and colour.
    void breakPageKeepingFont();
    bool mayBreakPage() const;
    void setTextFont();
    void setDocumentFont(const PresFontRecord &font);
    void goHome();
    // The first-page header or footer: page 1, page 2 after a cover, or "Same as first page".
    bool usesFirstPageSet(bool sameAsFirst) const;
    void printFooterText(const QString &text, int alignIndex, double &top);
    int signatureLinesNeeded(double imageHeight) const;

    // The measuring pass draws on its own canvas; the frame draws without page breaks.
    bool m_measuring = false;
    // While a tile is drawn aside: where a page it runs onto goes on (0 otherwise).
    double m_asideBodyTop = 0;
    bool m_inFrame = false;
    // "Page break after this item" of the last included item, for the closing's own page.
    bool m_lastItemPageBreak = false;

    // Item layout and price block helpers (their owner adds below this line).
    // One of the document's fonts in a colour of its panels.
    void useDocumentFont(const PresFontRecord &font, qint32 colour);
    void printItemBanner(const PresentationItem &item);
    // A text piece as a left-justified wrapped block, after one new line when lineBefore;
    // nothing for an empty text. True when it printed.
    bool printItemPiece(const QString &text, bool lineBefore, double leftIndent,
                        double rightIndent);
    // Item number, description, colours and imprint, each on its own lines, then one line.
    void printItemHeadPieces(const PresentationItem &item, double rightIndent);
    // The charges, packaging, additional information, supplier block and notes that end
    // every layout.
    void printItemEnd(const PresentationItem &item, bool trailing);
    void printItemClosingBlocks(const PresentationItem &item, double leftIndent,
                                double rightIndent);
    // A fitted picture of width by height inches with its top-left corner at (x, y), framed
    // when the document asks; a null image leaves the place empty.
    void printItemPicture(const QImage &image, double x, double y, double width, double height);
    // A fitted picture centred in a square box of side inches at the right margin, from top;
    // the text goes on below the lower of the picture and textBottom.
    void printItemPictureAtRight(const ItemPictureFit &picture, double side, double top,
                                 double textBottom);
    void noteColumnsDropped();
    // The item's picture fitted into a square box. The last one is kept: the measuring pass
    // and the drawing fit the same picture in a row, and decoding it is the costly part.
    struct FittedPicture;
    const FittedPicture &fitItemPicture(const PresentationItem &item, double side);
    std::shared_ptr<FittedPicture> m_fittedPicture;
    // A header logo or the signature fitted into its box and decoded at that size, kept for
    // the run: every page's header draws the same logo.
    struct FramePicture;
    const FramePicture &framePicture(const QByteArray &data, double maxWidth, double maxHeight);
    std::vector<std::shared_ptr<const FramePicture>> m_framePictures;
};
