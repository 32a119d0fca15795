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

namespace {

// Below this size (inches, either way) a presentation's page cannot hold its layouts.
constexpr double kMinimumPageSide = 7.5;
// The measuring pass lays an item out on a page this tall, so that it measures the item whole
// instead of the part that would fit on a letter page.
constexpr double kMeasuringPageHeight = 1000;
constexpr int kLinesAfterTileRow = 3;
// The most of one text block (an item's description, a note, a letter) that is laid out, some
// twenty pages of type: a longer text is cut there, so that a run-away text costs bounded time
// and pages in the preview and the printout.
constexpr qsizetype kMaxLaidOutChars = 64 * 1024;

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
    for (int i = 0; i < m_input.itemCount && m_input.item && !c.Aborted(); ++i) {
        // Every item is read, also one left out (which takes no room and breaks no page).
        const PresentationItem item = m_input.item(i);
        if (!item.IncludeInPres)
            continue;
        m_lastItemPageBreak = item.ItemPageBreak;
        placeItem(item, i == 0, i + 1 == m_input.itemCount);
    }
    // The list's last tiles were left out: the row they would have closed ends here.
    if (drawsTiles() && TileColumn > 0)
        endTile(true);

    if (!doc.Options.ClosingOnFirstPg)
        PrintClosingBlock();
    printPresentationNotes();
    return result();
}

void PresRenderer::placeItem(const PresentationItem &item, bool firstPosition, bool lastPosition)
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
    if (BreakBeforeItem(check)) {
        StartNewPage();
        TileColumn = 0;
    }
    if (drawsTiles() && TileColumn == 0)
        TileRowTop = c.YPos();

    drawItem(item, true);

    if (drawsTiles())
        endTile(lastPosition);
    if (BreakAfterItem(c.YPos(), BodyTop, drawsTiles() && TileColumn > 0, item.ItemPageBreak,
                       m_options.DistributorReport)) {
        StartNewPage();
        TileColumn = 0;
    }
}

void PresRenderer::endTile(bool lastPosition)
{
    report::ReportCanvas &c = canvas();
    TileRowState row { TileRowTop, TileRowBottom, TileColumn };
    const TileRowStep step = EndTile(row, c.YPos(), TilesPerRow(document()), lastPosition);
    TileRowBottom = row.bottom;
    TileColumn = row.column;
    c.GotoXY(c.LeftMargin(), step.y);
    if (step.closed)
        m_print.NewLines(c, kLinesAfterTileRow);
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
    if (m_measuring)
        return;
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
