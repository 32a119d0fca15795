// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/reportcanvas.h"

#include "platform/report/reportdevice.h"
#include "platform/report/reportitempainter.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace report {

namespace {

// Turns drawing calls made in inches into positioned items and hands them to one device, page by
// page. Print calls measure text in the current font, emit an item on the current baseline and
// move the position. Items pass through emitItem, which drops them outside an open page or after
// an abort, so BeginDoc or NewPage has to come first; EndDoc closes the last page. Bottom lines of
// tab cells wait in a queue until another row, the page's end or FinishTabBox draws them.
constexpr double kLayoutDpi = kReportLayoutDpi;
// Slack for rounding in fit tests, so text exactly as wide as its span, or a line ending on the
// bottom margin, still counts as fitting.
constexpr double kEpsilon = 1e-9;
constexpr qsizetype kKeptWidths = 512;

bool isBlank(QChar c)
{
    return c == u' ';
}

// A bottom line of a tab cell, drawn once the row below starts, the page ends or the box is
// finished, so that adjacent rows share one line.
struct BoxSegment
{
    double x1 = 0;
    double x2 = 0;
    double y = 0;
    double penWidth = 0;
    QColor color;

    // Compares position only, not pen width or colour: a line already drawn there counts as the
    // same even if another pen drew it.
    bool sameLine(double ox1, double ox2, double oy) const
    {
        return std::abs(x1 - ox1) < 1e-6 && std::abs(x2 - ox2) < 1e-6 && std::abs(y - oy) < 1e-6;
    }
};

} // namespace

struct ReportCanvas::Private
{
    explicit Private(ReportDevice &target)
        : device(target)
    {
        applyFont();
    }

    // Held by reference, so the device has to outlive the canvas.
    ReportDevice &device;
    bool pageOpen = false;
    bool devicePageOpen = false; // a page begun on the device before any abort gets its end
    bool aborted = false;
    std::function<void(int)> pageStarted;
    QString title;
    int page = 0;
    double pageWidth = 8.5;
    double pageHeight = 11;
    double leftMargin = 0;
    double rightMargin = 0;
    double topMargin = 0;
    double bottomMargin = 0;

    double x = 0;
    double y = 0;
    // Nothing has moved the position since the page began: margin and font changes then
    // move it too, so the first line sits below the top margin in the font it is printed in.
    bool atHome = false;

    ReportFont font { QStringLiteral("Arial"), 10 };
    QColor fontColor = Qt::black;
    std::optional<QFontMetricsF> metrics;
    mutable QHash<QString, double> printedWidths;
    double ascent = 0;
    double descent = 0;
    double lineHeight = 0;

    double penWidth = 1;
    QColor penColor = Qt::black;
    double penX = 0;
    double penY = 0;

    std::vector<TabStop> tabs;
    std::vector<std::vector<TabStop>> savedTabs;
    QColor tabFill = Qt::black;
    size_t nextTab = 0;
    std::vector<BoxSegment> pendingBottoms;
    double pendingRowTop = 0;
    // Bottom lines drawn by the last flush, kept so that the row beneath can leave out a top line
    // that would cover one of them.
    std::vector<BoxSegment> lastFlushed;

    // Has to follow every change of family, size, bold or italic, since the kept widths belong to
    // one font. Metrics come in layout dots; dividing by the layout resolution gives inches.
    void applyFont()
    {
        metrics.emplace(ReportFontMetrics(font));
        printedWidths.clear();
        ascent = metrics->ascent() / kLayoutDpi;
        descent = metrics->descent() / kLayoutDpi;
        lineHeight = metrics->lineSpacing() / kLayoutDpi;
        if (atHome)
            goHome();
    }

    // The position is a baseline, so the ascent is added to put the top of the line at the margin:
    // top margin 1.00 and ascent 0.13 give y = 1.13.
    void goHome()
    {
        x = leftMargin;
        y = topMargin + ascent;
        atHome = true;
    }

    double width(const QString &text) const
    {
        return metrics->horizontalAdvance(text) / kLayoutDpi;
    }

    // The width of a text printed as a whole. Reports print the same short texts over and
    // over (units, headings, labels), and measuring shapes the text each time, so their widths
    // in the current font are kept, a bounded number of them.
    double printedWidth(const QString &text) const
    {
        if (const auto known = printedWidths.constFind(text); known != printedWidths.cend())
            return *known;
        const double measured = width(text);
        // At 512 kept widths the next new text empties the cache and becomes its first entry;
        // dropped widths are measured again when needed.
        if (printedWidths.size() >= kKeptWidths)
            printedWidths.clear();
        printedWidths.insert(text, measured);
        return measured;
    }

    // The single gate to the device. A dropped item raises no error and callers still move their
    // position, so an owner can draw on after an abort without output.
    void emitItem(const ReportItem &item)
    {
        if (pageOpen && !aborted)
            device.addItem(item);
    }

    // Uses the current baseline and leaves moving the position to the caller. Without a cell both
    // cell edges stay 0, so inCell() is false for the item.
    void emitText(double left, const QString &text, double textWidth,
                  const TabStop *cell = nullptr)
    {
        if (text.isEmpty())
            return;
        ReportItem item;
        if (cell) {
            item.cellLeft = cell->x;
            item.cellRight = cell->x + cell->width;
            item.cellJustify = cell->justify;
        }
        item.kind = ItemKind::Text;
        item.x = left;
        item.y = y;
        item.text = text;
        item.font = font;
        item.width = textWidth;
        item.ascent = ascent;
        item.descent = descent;
        item.color = fontColor;
        emitItem(item);
    }

    void emitLine(double x1, double y1, double x2, double y2, double widthPoints,
                  const QColor &color)
    {
        ReportItem item;
        item.kind = ItemKind::Line;
        item.x = x1;
        item.y = y1;
        item.x2 = x2;
        item.y2 = y2;
        item.penWidth = widthPoints;
        item.color = color;
        emitItem(item);
    }

    // A given width replaces the one stored with each segment; nullopt keeps it. lastFlushed
    // reflects this flush alone and ends up empty when nothing was pending.
    void flushBottoms(std::optional<double> widthPoints)
    {
        lastFlushed.clear();
        for (BoxSegment segment : pendingBottoms) {
            if (widthPoints)
                segment.penWidth = *widthPoints;
            emitLine(segment.x1, segment.y, segment.x2, segment.y, segment.penWidth, segment.color);
            lastFlushed.push_back(segment);
        }
        pendingBottoms.clear();
    }

    void endCurrentPage()
    {
        if (!pageOpen)
            return;
        // Has to run while pageOpen is still true, or emitItem would drop the last row's bottom
        // lines.
        flushBottoms(std::nullopt);
        // A row at the same height on the next page must not take these lines for its own top
        // line.
        lastFlushed.clear();
        if (devicePageOpen)
            device.endPage();
        devicePageOpen = false;
        pageOpen = false;
    }

    void beginNextPage()
    {
        ++page;
        pageOpen = true;
        if (!aborted) {
            device.beginPage(pageWidth, pageHeight);
            devicePageOpen = true;
        }
        nextTab = 0;
        goHome();
        // Called last, with the page open and the position at home. An Abort from the hook drops
        // the items that follow, yet the page still gets its endPage.
        if (pageStarted && !aborted)
            pageStarted(page);
    }

    QStringList wrapParagraph(const QString &paragraph, double span) const;
    QString breakWord(const QString &word, double span, QStringList &lines) const;
    void printCell(const TabStop &stop, const QString &text);
};

ReportCanvas::ReportCanvas(ReportDevice &device)
    : d(std::make_unique<Private>(device))
{ }

// Defined here because unique_ptr needs the complete Private to delete it. A page still open is
// not ended by this; that takes EndDoc.
ReportCanvas::~ReportCanvas() = default;

// Ends a page left open and restarts the numbering at 1. Margins, font, tab stops and the aborted
// flag carry over.
void ReportCanvas::BeginDoc(double pageWidth, double pageHeight)
{
    d->endCurrentPage();
    d->pageWidth = pageWidth;
    d->pageHeight = pageHeight;
    d->page = 0;
    d->beginNextPage();
}

void ReportCanvas::EndDoc()
{
    d->endCurrentPage();
}

void ReportCanvas::NewPage()
{
    d->endCurrentPage();
    d->beginNextPage();
}

int ReportCanvas::CurrentPage() const
{
    return d->page;
}

int ReportCanvas::PageCount() const
{
    return d->page;
}

void ReportCanvas::Abort()
{
    d->aborted = true;
}

bool ReportCanvas::Aborted() const
{
    return d->aborted;
}

void ReportCanvas::SetPageStarted(std::function<void(int page)> hook)
{
    d->pageStarted = std::move(hook);
}

QString ReportCanvas::Title() const
{
    return d->title;
}

void ReportCanvas::SetTitle(const QString &title)
{
    d->title = title;
}

double ReportCanvas::PageWidth() const
{
    return d->pageWidth;
}

double ReportCanvas::PageHeight() const
{
    return d->pageHeight;
}

double ReportCanvas::LeftMargin() const
{
    return d->leftMargin;
}

double ReportCanvas::RightMargin() const
{
    return d->rightMargin;
}

double ReportCanvas::TopMargin() const
{
    return d->topMargin;
}

double ReportCanvas::BottomMargin() const
{
    return d->bottomMargin;
}

// Once something has moved the position, a new margin leaves it alone and first shows when a call
// returns to the margin, such as NewLine.
void ReportCanvas::SetLeftMargin(double inches)
{
    d->leftMargin = inches;
    if (d->atHome)
        d->goHome();
}

void ReportCanvas::SetRightMargin(double inches)
{
    d->rightMargin = inches;
}

void ReportCanvas::SetTopMargin(double inches)
{
    d->topMargin = inches;
    if (d->atHome)
        d->goHome();
}

void ReportCanvas::SetBottomMargin(double inches)
{
    d->bottomMargin = inches;
}

double ReportCanvas::XPos() const
{
    return d->x;
}

double ReportCanvas::YPos() const
{
    return d->y;
}

void ReportCanvas::SetXPos(double x)
{
    d->x = x;
    d->atHome = false;
}

void ReportCanvas::SetYPos(double y)
{
    d->y = y;
    d->atHome = false;
}

void ReportCanvas::GotoXY(double x, double y)
{
    d->x = x;
    d->y = y;
    d->atHome = false;
}

// Moves down by the line height of the font in force now and ends the tab row, so the next
// PrintTab fills the first stop.
void ReportCanvas::NewLine()
{
    d->x = d->leftMargin;
    d->y += d->lineHeight;
    d->nextTab = 0;
    d->atHome = false;
}

int ReportCanvas::LinesLeft() const
{
    if (d->lineHeight <= 0)
        return 0;
    // Space between the current line's bottom (baseline plus descent) and the bottom margin.
    // Height 11, margin 1, y 9.5 and descent 0.05 leave 0.45; at line height 0.2 two more lines
    // fit, so the result is 3.
    const double room = d->pageHeight - d->bottomMargin - (d->y + d->descent);
    if (room < -kEpsilon)
        return 0;
    return int(std::floor(room / d->lineHeight + kEpsilon)) + 1;
}

ReportFont ReportCanvas::Font() const
{
    return d->font;
}

void ReportCanvas::SetFont(const ReportFont &font)
{
    d->font = font;
    d->applyFont();
}

void ReportCanvas::SetFontName(const QString &family)
{
    d->font.family = family;
    d->applyFont();
}

void ReportCanvas::SetFontSize(double points)
{
    d->font.pointSize = points;
    d->applyFont();
}

void ReportCanvas::SetBold(bool on)
{
    d->font.bold = on;
    d->applyFont();
}

void ReportCanvas::SetItalic(bool on)
{
    d->font.italic = on;
    d->applyFont();
}

void ReportCanvas::SetUnderline(bool on)
{
    d->font.underline = on; // no effect on the metrics
}

QColor ReportCanvas::FontColor() const
{
    return d->fontColor;
}

void ReportCanvas::SetFontColor(const QColor &color)
{
    d->fontColor = color;
}

double ReportCanvas::LineHeight() const
{
    return d->lineHeight;
}

double ReportCanvas::Ascent() const
{
    return d->ascent;
}

double ReportCanvas::Descent() const
{
    return d->descent;
}

double ReportCanvas::TextWidth(const QString &text) const
{
    return d->printedWidth(text);
}

void ReportCanvas::Print(const QString &text)
{
    const double width = d->printedWidth(text);
    d->emitText(d->x, text, width);
    d->x += width;
    d->atHome = false;
}

void ReportCanvas::PrintXY(double x, double y, const QString &text)
{
    GotoXY(x, y);
    Print(text);
}

void ReportCanvas::PrintLeft(const QString &text, double x)
{
    d->x = x;
    Print(text);
}

void ReportCanvas::PrintRight(const QString &text, double x)
{
    const double width = d->printedWidth(text);
    d->emitText(x - width, text, width);
    d->x = x;
    d->atHome = false;
}

// The position ends at the text's right end, not at x: a text 1 inch wide centred on 4 starts at
// 3.5 and leaves it at 4.5.
void ReportCanvas::PrintCenter(const QString &text, double x)
{
    const double width = d->printedWidth(text);
    d->emitText(x - width / 2, text, width);
    d->x = x + width / 2;
    d->atHome = false;
}

double ReportCanvas::PenWidth() const
{
    return d->penWidth;
}

void ReportCanvas::SetPenWidth(double points)
{
    d->penWidth = std::max(0.0, points);
}

QColor ReportCanvas::PenColor() const
{
    return d->penColor;
}

void ReportCanvas::SetPenColor(const QColor &color)
{
    d->penColor = color;
}

void ReportCanvas::MoveTo(double x, double y)
{
    d->penX = x;
    d->penY = y;
}

// Draws from the pen position and moves it to the end, so repeated calls make a connected path.
// The text position is separate and stays.
void ReportCanvas::LineTo(double x, double y)
{
    d->emitLine(d->penX, d->penY, x, y, d->penWidth, d->penColor);
    d->penX = x;
    d->penY = y;
}

void ReportCanvas::Rectangle(double x1, double y1, double x2, double y2, const QColor &fill)
{
    ReportItem item;
    item.kind = ItemKind::Rect;
    item.x = std::min(x1, x2);
    item.y = std::min(y1, y2);
    item.x2 = std::max(x1, x2);
    item.y2 = std::max(y1, y2);
    item.penWidth = d->penWidth;
    item.color = d->penColor;
    item.fill = fill;
    d->emitItem(item);
}

void ReportCanvas::StretchDraw(double x1, double y1, double x2, double y2, const QImage &image)
{
    if (image.isNull())
        return;
    ReportItem item;
    item.kind = ItemKind::Image;
    item.x = std::min(x1, x2);
    item.y = std::min(y1, y2);
    item.x2 = std::max(x1, x2);
    item.y2 = std::max(y1, y2);
    item.image = image;
    d->emitItem(item);
}

// More characters than any line of a page holds, even in the smallest type: a longer text is
// known to need wrapping without being measured whole.
constexpr qsizetype kMaxLineChars = 2048;

// Greedy wrap of one line of text without hard breaks. Blanks at a wrap are dropped; blanks
// that open the paragraph are kept as its indent while the first word fits behind them.
QStringList ReportCanvas::Private::wrapParagraph(const QString &paragraph, double span) const
{
    QStringList lines;
    QString line;
    QString blanks;
    const qsizetype size = paragraph.size();
    qsizetype i = 0;
    while (i < size) {
        qsizetype end = i;
        if (isBlank(paragraph[i])) {
            while (end < size && isBlank(paragraph[end]))
                ++end;
            // Held back until a word follows, so blanks closing a paragraph never reach a line,
            // and a paragraph of blanks alone gives one empty line.
            blanks += paragraph.mid(i, end - i);
            i = end;
            continue;
        }
        while (end < size && !isBlank(paragraph[end]))
            ++end;
        QString word = paragraph.mid(i, end - i);
        i = end;

        // The joined line is measured as a whole, since shaping can make its width differ from the
        // sum of its parts.
        const QString candidate = line + blanks + word;
        blanks.clear();
        if (candidate.size() <= kMaxLineChars && width(candidate) <= span + kEpsilon) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        // A word that fits alone comes back unchanged. Of a longer one the full lines go to lines,
        // and the rest stays open for the words after it.
        line = breakWord(word, span, lines);
    }
    lines.append(line);
    return lines;
}

// A word wider than the span: as many characters per line as fit, at least one so that any
// span makes progress; surrogate pairs stay together. Only a line's worth of the word is
// measured for each line (probes that double until one no longer fits), so an unbreakable run
// of any length costs what its lines cost. Returns the rest, which fits.
QString ReportCanvas::Private::breakWord(const QString &word, double span, QStringList &lines) const
{
    const qsizetype size = word.size();
    const auto fits = [&](qsizetype from, qsizetype length) {
        return width(word.mid(from, length)) <= span + kEpsilon;
    };
    qsizetype at = 0;
    qsizetype previous = 0; // the last line's length: most lines of one run hold as many
    while (size - at > 1) {
        const qsizetype rest = size - at;
        // Tries the last length first: two measurements settle the line when exactly as many
        // characters fit again.
        if (previous > 0 && previous < rest && fits(at, previous) && !fits(at, previous + 1)
            && !word[at + previous - 1].isHighSurrogate()) {
            lines.append(word.mid(at, previous));
            at += previous;
            continue;
        }
        qsizetype low = 0; // characters known to fit
        qsizetype high = rest; // characters known not to fit, or the rest when all may
        // Doubling probes bracket the length, then halving finds it. With 40 equal characters and
        // room for 10, 16 fails and sets high to 15; halving tries 8, 12, 10 and 11 and settles on
        // 10. The next two lines reuse 10, and the last 10 characters are returned.
        for (qsizetype probe = 16;; probe *= 2) {
            const qsizetype length = std::min(probe, rest);
            if (width(word.mid(at, length)) <= span + kEpsilon) {
                low = length;
                if (length == rest)
                    return word.mid(at);
            } else {
                high = length - 1;
                break;
            }
        }
        low = std::max<qsizetype>(low, 1);
        while (low < high) {
            // Rounded up, because with high at low + 1 a rounded-down middle would equal low and
            // the loop would not end.
            const qsizetype mid = (low + high + 1) / 2;
            if (width(word.mid(at, mid)) <= span + kEpsilon)
                low = mid;
            else
                high = mid - 1;
        }
        // A cut here would split a surrogate pair. It moves back one unit, or, when only one unit
        // was taken, includes the second even if the pair is too wide.
        if (word[at + low - 1].isHighSurrogate() && low < rest)
            low = low > 1 ? low - 1 : low + 1;
        // Taking the whole pair can reach the end of the word; it is then returned as the rest, so
        // no empty line follows it.
        if (low >= rest)
            break;
        lines.append(word.mid(at, low));
        at += low;
        previous = low;
    }
    return word.mid(at);
}

QStringList ReportCanvas::MemoLines(const QString &text, double left, double right) const
{
    // Every hard break ends a line, so a text has one line more than it has breaks: an empty
    // text is one empty line, and a closing break adds an empty last line.
    QStringList lines;
    const double span = right - left;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines += d->wrapParagraph(text.mid(start, i - start), span);
        // Skips the LF of a CR LF, which would otherwise count as a second break and add an empty
        // line.
        if (i + 1 < size && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

int ReportCanvas::MemoLineCount(const QString &text, double left, double right) const
{
    return int(MemoLines(text, left, right).size());
}

// Starts on the current baseline and ignores the current x. No page is started here, so the caller
// checks the room first, for example with MemoLineCount and LinesLeft.
void ReportCanvas::PrintMemo(const QString &text, double left, double right, Justify justify)
{
    const QStringList lines = MemoLines(text, left, right);
    for (const QString &line : lines) {
        const double width = d->width(line);
        double x = left;
        if (justify == Justify::Center)
            x = left + (right - left - width) / 2;
        else if (justify == Justify::Right)
            x = right - width;
        d->emitText(x, line, width);
        d->y += d->lineHeight;
    }
    d->x = d->leftMargin;
    d->nextTab = 0;
    d->atHome = false;
}

void ReportCanvas::ClearTabs()
{
    d->tabs.clear();
    d->nextTab = 0;
}

void ReportCanvas::SetTab(const TabStop &stop)
{
    TabStop resolved = stop;
    // Resolved once, against the previous stop or, for the first, the left margin of this moment:
    // with margin 1 and a first width of 2, two NaN stops land at 1 and 3. Later margin changes do
    // not move them.
    if (std::isnan(resolved.x)) {
        resolved.x = d->tabs.empty() ? d->leftMargin : d->tabs.back().x + d->tabs.back().width;
    }
    d->tabs.push_back(resolved);
}

void ReportCanvas::SaveTabs()
{
    d->savedTabs.push_back(d->tabs);
}

// With nothing saved, the stops and the row in progress stay as they are; otherwise the next
// PrintTab starts at the first restored stop.
void ReportCanvas::RestoreTabs()
{
    if (d->savedTabs.empty())
        return;
    d->tabs = std::move(d->savedTabs.back());
    d->savedTabs.pop_back();
    d->nextTab = 0;
}

QColor ReportCanvas::TabFill() const
{
    return d->tabFill;
}

void ReportCanvas::SetTabFill(const QColor &color)
{
    d->tabFill = color;
}

// Draws shade, then text, then lines, so the shade lies beneath the rest. The cell is one line
// high, and text wider than it is neither wrapped nor shortened.
void ReportCanvas::Private::printCell(const TabStop &stop, const QString &text)
{
    const double top = y - ascent;
    const double bottom = top + lineHeight;
    const double left = stop.x;
    const double right = stop.x + stop.width;

    // Another top means a new row. The flush has to come before this cell's top line is
    // considered, because it fills lastFlushed.
    if (!pendingBottoms.empty() && std::abs(pendingRowTop - top) > 1e-6)
        flushBottoms(std::nullopt);

    if (stop.shade > 0) {
        // The fill colour at shade percent over white.
        const double share = std::min(stop.shade, 100) / 100.0;
        const QColor fill = tabFill.toRgb();
        // At 100 percent the channel keeps its value, and lower shares move it towards white: 0 at
        // 20 percent becomes 204.
        auto mix = [share](int channel) { return qRound(255 + (channel - 255) * share); };
        ReportItem item;
        item.kind = ItemKind::Rect;
        item.x = left;
        item.y = top;
        item.x2 = right;
        item.y2 = bottom;
        item.fill = QColor(mix(fill.red()), mix(fill.green()), mix(fill.blue()));
        emitItem(item);
    }

    const double textWidth = printedWidth(text);
    // The margin counts on the side the text is justified to; centring uses the full cell width
    // and ignores it.
    double textX = left + stop.margin;
    if (stop.justify == Justify::Right)
        textX = right - stop.margin - textWidth;
    else if (stop.justify == Justify::Center)
        textX = left + (stop.width - textWidth) / 2;
    emitText(textX, text, textWidth, &stop);

    if (stop.boxLines & 1)
        emitLine(left, top, left, bottom, penWidth, penColor);
    if (stop.boxLines & 2)
        emitLine(right, top, right, bottom, penWidth, penColor);
    if (stop.boxLines & 4) {
        // With line height 0.2, a row with its top at 1.00 has its bottom at 1.20, the top of the
        // next row. A cell there with the same left and right edges adds no second line; one with
        // other edges draws its own.
        const bool drawn
            = std::any_of(lastFlushed.begin(), lastFlushed.end(),
                          [&](const BoxSegment &s) { return s.sameLine(left, right, top); });
        if (!drawn)
            emitLine(left, top, right, top, penWidth, penColor);
    }
    // Stored with the pen of this moment. FinishTabBox can still replace the width, which lets a
    // table's closing line differ from those between its rows.
    if (stop.boxLines & 8) {
        pendingBottoms.push_back({ left, right, bottom, penWidth, penColor });
        pendingRowTop = top;
    }
    x = right;
    atHome = false;
}

// Fills the stops in the order they were set: with three stops, a fourth text lands in the first
// cell one line height lower. Without stops it prints at the current position.
void ReportCanvas::PrintTab(const QString &text)
{
    if (d->tabs.empty()) {
        Print(text);
        return;
    }
    if (d->nextTab >= d->tabs.size())
        NewLine(); // the row is full: the text opens the next one
    const TabStop stop = d->tabs[d->nextTab++];
    d->printCell(stop, text);
}

// Has to come before the next row or page starts, since either draws the waiting lines with their
// stored width. With none waiting it draws nothing.
void ReportCanvas::FinishTabBox(double penWidth)
{
    d->flushBottoms(penWidth);
}

void ReportCanvas::AddItem(const ReportItem &item)
{
    d->emitItem(item);
}

} // namespace report
