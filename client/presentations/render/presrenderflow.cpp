// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/presentations/render/presrenderer.h"

#include "client/base/texthelpers.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/document/presutils.h"
#include "client/presentations/render/prescolors.h"
#include "client/presentations/render/presrenderflowrules.h"
#include "client/print/dmprint.h"
#include "common/win1252codec.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace {

// Below this size (inches, either way) a presentation's page cannot hold its layouts.
constexpr double kMinimumPageSide = 7.5;
// The measuring pass lays an item out on a page this tall, so that it measures the item whole
// instead of the part that would fit on a letter page.
constexpr double kMeasuringPageHeight = 1000;
constexpr int kLinesAfterTileRow = 3;

QString text(const QByteArray &value)
{
    return Win1252Codec::toUnicode(value);
}

report::Justify justifyOf(int justification)
{
    switch (justification) {
    case 0:
        return report::Justify::Center;
    case 2:
        return report::Justify::Right;
    default:
        return report::Justify::Left;
    }
}

} // namespace

PresRenderResult PresRenderer::run()
{
    PresentationDocument &doc = m_input.document;
    report::ReportCanvas &c = canvas();
    if (doc.UpdateDate)
        doc.DateText
            = QLocale::c().toString(m_input.today, QStringLiteral("MMMM d, yyyy")).toLatin1();
    const auto result = [&] { return PresRenderResult { m_options, doc.DateText }; };

    if (!m_print.CheckPageSize(c, { .width = kMinimumPageSide, .height = kMinimumPageSide })) {
        c.Abort();
        return result();
    }
    FooterWarned = false;
    ColumnsWarned = false;

    if ((doc.BanFont.color == doc.BanBackClr || doc.PriceFont.color == doc.PrcGridBackClr)
        && m_input.questions.colourWarning)
        m_input.questions.colourWarning();

    // The preview shows what the boxes say; only output that leaves the window asks.
    const QString privateText = PrivateInformationText(m_options);
    if (!m_input.previewing && !privateText.isEmpty() && m_input.questions.privateInformation) {
        switch (m_input.questions.privateInformation(privateText)) {
        case PresRenderQuestions::Answer::Cancel:
            c.Abort();
            return result();
        case PresRenderQuestions::Answer::No:
            m_options.IncludeCosts = false;
            m_options.IncludeProfit = false;
            m_options.IncludePriceCodes = false;
            m_options.IncludeSupplierInfo = false;
            m_options.IncludeNotes = false;
            break;
        case PresRenderQuestions::Answer::Yes:
            break;
        }
    }

    setTextFont();
    c.SetTitle(QStringLiteral("TAVO Zidede Presentation"));
    ValidateMargins(doc);
    c.SetLeftMargin(doc.LeftMarg.toDouble());
    c.SetRightMargin(doc.RightMarg.toDouble());
    c.SetTopMargin(doc.TopMarg.toDouble());
    c.SetBottomMargin(doc.BottomMarg.toDouble());

    if (doc.Options.CoverPage) {
        PrintCoverPage();
    } else {
        PrintPageFooter();
        PrintPageHeader();
    }

    printAddressBlock();
    printIntroduction();

    TileRowBottom = 0;
    TileColumn = 0;
    // Tiles are placed a row at a time: the row's items are held until it is complete.
    std::vector<PresentationItem> row;
    bool rowStartsList = false;
    for (int i = 0; i < m_input.itemCount && m_input.item && !c.Aborted(); ++i) {
        // Every item is read, also one left out (which takes no room and breaks no page).
        PresentationItem item = m_input.item(i);
        if (!item.IncludeInPres)
            continue;
        m_lastItemPageBreak = item.ItemPageBreak;
        if (!drawsTiles()) {
            placeItem(item, i == 0);
            continue;
        }
        if (row.empty())
            rowStartsList = i == 0;
        row.push_back(std::move(item));
        if (EndsTileRow(int(row.size()), TilesPerRow(doc), row.back().ItemPageBreak,
                        doc.Options.EachItemOnNewPage)) {
            placeTileRow(row, rowStartsList);
            row.clear();
        }
    }
    // The list's last tiles were left out: the row they would have closed ends here.
    if (!row.empty() && !c.Aborted())
        placeTileRow(row, rowStartsList);

    if (!doc.Options.ClosingOnFirstPg)
        PrintClosingBlock();
    printPresentationNotes();
    return result();
}

void PresRenderer::placeItem(const PresentationItem &item, bool firstPosition)
{
    const PresentationDocument &doc = document();
    report::ReportCanvas &c = canvas();
    MeasuredItemHeight = MeasureItem(item);
    const ItemBreakCheck check {
        .y = c.YPos(),
        .bodyTop = BodyTop,
        .remaining = c.PageHeight() - c.YPos() - c.BottomMargin(),
        .measuredHeight = MeasuredItemHeight,
        .layout = drawnLayout(),
        .distributorReport = m_options.DistributorReport,
        .keepOnSamePage = doc.Options.KeepItemOnSamePage,
        .eachItemOnNewPage = doc.Options.EachItemOnNewPage,
        .closingOnFirstPage = doc.Options.ClosingOnFirstPg,
        .firstPosition = firstPosition,
    };
    if (BreakBeforeItem(check))
        StartNewPage();

    drawItem(item, true);

    if (BreakAfterItem(c.YPos(), BodyTop, false, item.ItemPageBreak, m_options.DistributorReport))
        StartNewPage();
}

// A row is measured as its tallest tile against the space the page offers below the row's
// top, the footer's reserve kept: a row that fits is printed whole, one that does not starts
// the next page whole. Each tile is drawn aside on a page like the real one and the row's
// pages are put together from those drawings, so a row taller than a whole page body runs on
// over the next pages with its tiles still side by side.
void PresRenderer::placeTileRow(const std::vector<PresentationItem> &row, bool firstPosition)
{
    const PresentationDocument &doc = document();
    report::ReportCanvas &c = canvas();
    MeasuredItemHeight = 0;
    for (size_t k = 0; k < row.size(); ++k) {
        TileColumn = int(k);
        MeasuredItemHeight = std::max(MeasuredItemHeight, MeasureItem(row[k]));
    }
    std::vector<TileDrawing> tiles = drawRowAside(row);
    const bool runsOn = std::any_of(tiles.begin(), tiles.end(),
                                    [](const TileDrawing &t) { return t.pages.size() > 1; });
    const ItemBreakCheck check {
        .y = c.YPos(),
        .bodyTop = BodyTop,
        .remaining = c.PageHeight() - c.YPos() - c.BottomMargin(),
        .measuredHeight = runsOn ? std::numeric_limits<double>::infinity() : MeasuredItemHeight,
        .layout = PresLayout::Tile,
        .distributorReport = m_options.DistributorReport,
        .keepOnSamePage = doc.Options.KeepItemOnSamePage,
        .eachItemOnNewPage = doc.Options.EachItemOnNewPage,
        .closingOnFirstPage = doc.Options.ClosingOnFirstPg,
        .firstPosition = firstPosition,
    };
    if (BreakBeforeItem(check)) {
        StartNewPage();
        tiles = drawRowAside(row);
    }
    TileRowTop = c.YPos();

    size_t pages = 0;
    for (const TileDrawing &tile : tiles)
        pages = std::max(pages, tile.pages.size());
    const double firstBodyTop = BodyTop;
    double shift = 0;
    for (size_t p = 0; p < pages; ++p) {
        if (p > 0) {
            StartNewPage();
            shift = BodyTop - firstBodyTop;
        }
        for (const TileDrawing &tile : tiles) {
            if (p >= tile.pages.size())
                continue;
            for (report::ReportItem item : tile.pages[p].items) {
                item.y += shift;
                item.y2 += shift;
                c.AddItem(item);
            }
        }
    }
    // The row ends under the lowest of the tiles that reach its last page.
    TileRowBottom = c.YPos();
    for (const TileDrawing &tile : tiles) {
        if (tile.pages.size() == pages)
            TileRowBottom = std::max(TileRowBottom, tile.endY + shift);
    }
    if (!tiles.empty()) {
        c.SetFont(tiles.back().endFont);
        c.SetFontColor(tiles.back().endColour);
    }
    c.GotoXY(c.LeftMargin(), TileRowBottom);
    TileRowBottom = 0;
    TileColumn = 0;
    m_print.NewLines(c, kLinesAfterTileRow);
    if (BreakAfterItem(c.YPos(), BodyTop, false, row.back().ItemPageBreak,
                       m_options.DistributorReport))
        StartNewPage();
}

std::vector<PresRenderer::TileDrawing>
PresRenderer::drawRowAside(const std::vector<PresentationItem> &row)
{
    std::vector<TileDrawing> tiles;
    for (size_t k = 0; k < row.size(); ++k) {
        TileColumn = int(k);
        tiles.push_back(drawTileAside(row[k]));
    }
    TileColumn = 0;
    return tiles;
}

PresRenderer::TileDrawing PresRenderer::drawTileAside(const PresentationItem &item)
{
    // A page like the current one from the current line down: its size, margins and footer
    // reserve; a page the tile runs onto goes on at this page's body top.
    report::ReportCanvas &page = canvas();
    report::RecordingDevice device;
    report::ReportCanvas aside(device);
    aside.BeginDoc(page.PageWidth(), page.PageHeight());
    aside.SetLeftMargin(page.LeftMargin());
    aside.SetRightMargin(page.RightMargin());
    aside.SetTopMargin(page.TopMargin());
    aside.SetBottomMargin(page.BottomMargin());
    aside.SetFont(page.Font());
    aside.SetFontColor(page.FontColor());
    aside.GotoXY(page.LeftMargin(), page.YPos());

    report::ReportCanvas *const drawing = m_canvas;
    const bool wasMeasuring = m_measuring;
    const double wasAsideBodyTop = m_asideBodyTop;
    m_canvas = &aside;
    m_measuring = true;
    m_asideBodyTop = BodyTop;
    drawItem(item, true);
    m_canvas = drawing;
    m_measuring = wasMeasuring;
    m_asideBodyTop = wasAsideBodyTop;

    TileDrawing tile { {}, aside.YPos(), aside.Font(), aside.FontColor() };
    aside.EndDoc();
    tile.pages = std::move(device.document().pages);
    return tile;
}

PresLayout PresRenderer::drawnLayout() const
{
    return DrawnLayout(document().Layout, m_options.DistributorReport);
}

bool PresRenderer::drawsTiles() const
{
    return drawnLayout() == PresLayout::Tile;
}

void PresRenderer::drawItem(const PresentationItem &item, bool trailing)
{
    switch (drawnLayout()) {
    case PresLayout::Summary:
        PrintItemSummary(item, trailing);
        break;
    case PresLayout::LargePicture:
        PrintItemLargePicture(item, trailing);
        break;
    case PresLayout::Tile:
        PrintItemTile(item);
        break;
    case PresLayout::Standard:
    default:
        PrintItemStandard(item, trailing);
        break;
    }
}

double PresRenderer::MeasureItem(const PresentationItem &item)
{
    // The same canvas metrics as the page: its width, side margins and font, on a page tall
    // enough that nothing breaks; the height is how far the item moves the current line.
    report::RecordingDevice scratchDevice;
    report::ReportCanvas scratch(scratchDevice);
    report::ReportCanvas &page = canvas();
    scratch.BeginDoc(page.PageWidth(), kMeasuringPageHeight);
    scratch.SetLeftMargin(page.LeftMargin());
    scratch.SetRightMargin(page.RightMargin());
    scratch.SetTopMargin(0);
    scratch.SetBottomMargin(0);
    scratch.SetFont(page.Font());
    scratch.SetFontColor(page.FontColor());
    const double start = scratch.YPos();

    report::ReportCanvas *const drawing = m_canvas;
    const bool wasMeasuring = m_measuring;
    m_canvas = &scratch;
    m_measuring = true;
    drawItem(item, false);
    m_canvas = drawing;
    m_measuring = wasMeasuring;
    // A page break inside the measuring page (an item taller than it) counts from the top.
    return scratch.YPos() - (scratch.CurrentPage() == 1 ? start : 0);
}

void PresRenderer::printAddressBlock()
{
    const PresentationDocument &doc = document();
    report::ReportCanvas &c = canvas();
    PrintTextLine(text(doc.DateText), 3, 0);
    if (!doc.DateText.isEmpty())
        c.NewLine();
    const double y0 = c.YPos();
    for (const QByteArray *line : { &doc.ToName, &doc.ToCo, &doc.ToAddr1, &doc.ToAddr2 })
        PrintTextLine(text(*line), 3, 0);
    QString city = text(doc.ToCity);
    if (!doc.ToState.isEmpty())
        city += QStringLiteral(", ") + text(doc.ToState);
    if (!doc.ToZip.isEmpty())
        city += u' ' + text(doc.ToZip);
    PrintTextLine(city, 3, 0);
    if (!doc.ToPhone.isEmpty() || !doc.ToFax.isEmpty() || !doc.ToEmail.isEmpty())
        c.NewLine();
    const std::pair<const char *, const QByteArray *> contacts[] = {
        { "Phone: ", &doc.ToPhone },
        { "Fax: ", &doc.ToFax },
        { "Email: ", &doc.ToEmail },
    };
    for (const auto &[label, value] : contacts) {
        if (!value->isEmpty())
            PrintTextLine(QLatin1String(label) + text(*value), 1, 0);
    }
    if (c.YPos() > y0)
        c.NewLine();
    if (!doc.ProjectName.isEmpty()) {
        PrintTextLine(QStringLiteral("Re: ") + text(doc.ProjectName), 1, 0);
        c.NewLine();
    }
}

void PresRenderer::printIntroduction()
{
    const PresentationDocument &doc = document();
    if (!m_options.IncludeIntroduction) {
        // The closing meant for the first page still goes there, under the address.
        if (doc.Options.ClosingOnFirstPg)
            PrintClosingBlock();
        return;
    }
    printParagraphs(text(doc.Intro));
    canvas().NewLine();
    if (doc.Options.ClosingOnFirstPg)
        PrintClosingBlock();
    else
        canvas().NewLine();
}

void PresRenderer::printParagraphs(const QString &paragraphs)
{
    QString paragraph;
    for (int i = 0;; ++i) {
        const bool more = GetParagraph(paragraphs, paragraph, i);
        if (paragraph.isEmpty() && !more)
            break;
        PrintWrappedText(paragraph, 1, 0, 0);
        if (!more)
            break;
    }
}

void PresRenderer::printPresentationNotes()
{
    const PresentationDocument &doc = document();
    if (!m_options.IncludeNotes || doc.PresNotes.isEmpty())
        return;
    canvas().NewLine();
    m_print.PrintRule(canvas(), 1);
    PrintWrappedText(QStringLiteral("Internal Notes: ") + text(doc.PresNotes), 1, 0, 0);
}

void PresRenderer::StartNewPage()
{
    report::ReportCanvas &c = canvas();
    c.NewPage();
    if (m_measuring) {
        // A tile drawn aside goes on where the real next page's body would start.
        if (m_asideBodyTop > 0)
            c.SetYPos(m_asideBodyTop);
        return;
    }
    TileRowBottom = 0;
    setTextFont();
    PrintPageFooter();
    PrintPageHeader();
}

bool PresRenderer::mayBreakPage() const
{
    // The frame is drawn as part of starting a page: breaking there would never end.
    return !m_inFrame;
}

void PresRenderer::breakPageKeepingFont()
{
    const report::ReportFont font = canvas().Font();
    const QColor colour = canvas().FontColor();
    StartNewPage();
    canvas().SetFont(font);
    canvas().SetFontColor(colour);
}

void PresRenderer::PrintTextLine(const QString &line, int type, double x)
{
    report::ReportCanvas &c = canvas();
    if (!line.isEmpty()) {
        if (mayBreakPage() && c.LinesLeft() < 1)
            breakPageKeepingFont();
        c.PrintLeft(RemoveTabs(line), c.LeftMargin() + x);
    }
    const int newLines = type == 1 ? 1 : type == 2 ? 2 : (type == 3 && !line.isEmpty()) ? 1 : 0;
    m_print.NewLines(c, newLines);
}

void PresRenderer::PrintWrappedText(const QString &block, int justification, double leftIndent,
                                    double rightIndent)
{
    report::ReportCanvas &c = canvas();
    const double left = c.LeftMargin() + leftIndent;
    const double right = c.PageWidth() - c.RightMargin() - rightIndent;
    if (!(left < right))
        return;
    const QStringList lines = c.MemoLines(block.left(kMaxLaidOutChars), left, right);
    if (mayBreakPage() && c.LinesLeft() < lines.size())
        breakPageKeepingFont();
    // A block longer than a whole page goes on over the next pages instead of off this one.
    for (const QString &line : lines) {
        if (mayBreakPage() && c.LinesLeft() < 1)
            breakPageKeepingFont();
        c.PrintMemo(line, left, right, justifyOf(justification));
    }
}

void PresRenderer::setTextFont()
{
    setDocumentFont(document().TextFont);
}

void PresRenderer::setDocumentFont(const PresFontRecord &font)
{
    canvas().SetFont({ .family = text(font.name),
                       .pointSize = double(font.size),
                       .bold = (font.style & PresFontRecord::Bold) != 0,
                       .italic = (font.style & PresFontRecord::Italic) != 0 });
    canvas().SetFontColor(PresColorToQColor(font.color));
}

void PresRenderer::goHome()
{
    canvas().GotoXY(canvas().LeftMargin(), canvas().TopMargin() + canvas().Ascent());
}
