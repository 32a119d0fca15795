// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/print/dmprint.h"

#include "client/base/busycursor.h"
#include "client/base/folderfiles.h"
#include "client/base/folders.h"
#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/print/reportexport.h"
#include "client/print/reportprogress.h"
#include "client/services/shellhelpers.h"
#include "platform/prompts.h"
#include "platform/report/htmlreportwriter.h"
#include "platform/report/pagelist.h"
#include "platform/report/painterdevice.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

#include <cmath>
#include <optional>
#include <stdexcept>

TdmPrint *dmPrint = nullptr;

// The folder and the file part are simply joined, so the folder has to end with a separator.
QString ReportHeaderLogoPath()
{
    return GetAppDataDir() + QStringLiteral("Data/ReportHeadLogo.bmp");
}

namespace {

const auto kProductName = QStringLiteral("TAVO Zidede\u2122");
const auto kMakerLine = QStringLiteral("Copyright \u00a9 %1 TAVO.  All rights reserved.");
// Turns the logo's pixels into inches before it is limited: 300 by 60 pixels make 4 by 0.8, which
// the width limit then brings down to 2 by 0.4.
constexpr double kLogoPixelsPerInch = 75;
constexpr double kLogoMaxWidth = 2;
constexpr double kLogoMaxHeight = 0.8;
constexpr double kLogoGap = 0.2;
constexpr double kHeaderPoints = 9;
constexpr double kFooterPoints = 9;
constexpr double kFooterDatePoints = 8;
constexpr double kFooterSmallPoints = 6;
constexpr int kFooterLines = 3;
// Page sizes come from printer drivers rounded to points or millimetres.
constexpr double kPageSizeTolerance = 0.005;
// Keeps rounding in the sums from losing a line: room for 2.9999999999 lines counts as 3.
constexpr double kLayoutEpsilon = 1e-9;

QString shortestNumber(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Pictures go on white paper: what a transparent pixel shows is the paper.
QImage onWhite(const QImage &picture)
{
    // Opaque pictures go back unchanged, which costs no copy of their pixels.
    if (!picture.hasAlphaChannel())
        return picture;
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    // The painter has to let go of the image before it is returned.
    painter.end();
    return flat;
}

// The line height of the canvas's family at the given size, leaving the canvas's font as it was.
double lineHeightAt(report::ReportCanvas &canvas, double points)
{
    // The whole font is saved and set again, not just the size, so callers may measure in the
    // middle of their text.
    const report::ReportFont font = canvas.Font();
    canvas.SetFontSize(points);
    const double height = canvas.LineHeight();
    canvas.SetFont(font);
    return height;
}

const auto kJobTitle = QStringLiteral("TAVO-Zidede Report");
constexpr double kLetterWidth = 8.5;
constexpr double kLetterHeight = 11;

ReportRunResult runResult(ReportRunResult::Status status, const QStringList &files = {},
                          const QString &error = {})
{
    return { .status = status, .files = files, .error = error };
}

// How a run ended, with the warning that tells a failure. The warning waits for guarded,
// which shows it once the run's windows ("Report Status", "Printing") are gone: a box over
// them would leave a window saying the report is on its way.
struct RunEnd
{
    // Not explicit on purpose of use: work passed to guarded can return a plain runResult, which
    // becomes an end with nothing to tell.
    RunEnd(ReportRunResult result)
        : result(std::move(result))
    { }
    RunEnd(ReportRunResult result, const QString &caption, const QString &text)
        : result(std::move(result))
        , caption(caption)
        , text(text)
    { }

    ReportRunResult result;
    QString caption; // empty: nothing to tell
    QString text;
};

// Errors of the engines and of the owner's drawing end the run; the user is told.
RunEnd failed(const QString &error)
{
    return { runResult(ReportRunResult::Status::Failed, {}, error), QStringLiteral("TAVO Zidede"),
             error };
}

// SendMapiMail has told the user why; no second box.
ReportRunResult mailNotSent()
{
    return runResult(ReportRunResult::Status::Failed, {},
                     QStringLiteral("The mail program could not be reached."));
}

// The attachment was not written; no mail goes.
RunEnd attachmentMissing(const QString &error)
{
    const QString text = QStringLiteral("The attachment could not be created.");
    return { runResult(ReportRunResult::Status::Failed, {}, error.isEmpty() ? text : error),
             QStringLiteral("Attachment missing"), text };
}

// Runs work under the hourglass, its windows being its own locals; what it has to tell is shown
// once they and the hourglass are gone, after it returned or raised: the box wants an answer, so
// the pointer must not say the program is busy.
template<typename Work> ReportRunResult guarded(Work &&work)
{
    // The inner function bounds the life of the hourglass and of the work's windows. They are gone
    // once end has its value, which is why the warning is shown outside it.
    const RunEnd end = [&]() -> RunEnd {
        const BusyCursor busy;
        try {
            return work();
        } catch (const std::exception &e) {
            // Drawing code and engines report trouble by throwing, as PrintHeader does for a
            // missing logo. What they say becomes both the run's error and the warning's text.
            return failed(QString::fromUtf8(e.what()));
        }
    }();
    if (!end.caption.isEmpty())
        ShowWarningBox(end.caption, end.text);
    return end.result;
}

} // namespace

namespace {

// Runs the drawing code against a recording device instead of a printer, which gives a document
// that can then be printed, exported or mailed. An empty result means that the run was cancelled;
// errors leave as exceptions.
std::optional<report::ReportDocument> record(const TReportPrintEvent &event, double width,
                                             double height, ReportProgress *status,
                                             const PageRecorded &pageRecorded)
{
    report::RecordingDevice device;
    device.setPageEnded(pageRecorded);
    report::ReportCanvas canvas(device);
    if (status) {
        // Hooked up before BeginDoc, so that the first page is reported as well. Cancel in the
        // status window aborts the canvas, and the test after EndDoc turns that into an empty
        // result.
        canvas.SetPageStarted([status, &canvas](int page) {
            if (!status->pageStarted(page))
                canvas.Abort();
        });
    }
    canvas.BeginDoc(width, height);
    // The font a report starts in. TdmPrint::NewPage sets the same one, so later pages begin like
    // the first.
    canvas.SetFont({ .family = Settings.FontName, .pointSize = 10 });
    if (event)
        event(canvas);
    canvas.EndDoc();
    if (canvas.Aborted())
        return std::nullopt;
    // The device is local and about to go, so its pages are moved out and not copied.
    report::ReportDocument document = std::move(device.document());
    document.title = canvas.Title().isEmpty() ? kJobTitle : canvas.Title();
    return document;
}

} // namespace

// The status window belongs to this call and is gone when the document is returned. Callers that
// want one window over both recording and writing use the overload taking a ReportProgress.
std::optional<report::ReportDocument> RecordReport(const TReportPrintEvent &event, double width,
                                                   double height, QWidget *parent, bool status,
                                                   const PageRecorded &pageRecorded)
{
    std::optional<ReportProgress> progress;
    if (status)
        progress.emplace(parent);
    return record(event, width, height, progress ? &*progress : nullptr, pageRecorded);
}

std::optional<report::ReportDocument> RecordReport(const TReportPrintEvent &event, double width,
                                                   double height, ReportProgress &status)
{
    return record(event, width, height, &status, {});
}

namespace {

// Files are Letter, landscape for orientation 1 only.
std::optional<report::ReportDocument> recordLetter(const TReportPrintEvent &event, int orientation,
                                                   ReportProgress &status)
{
    // Landscape is Letter with its sides exchanged, 11 by 8.5. Other orientation values, including
    // those that leave a printer's setting alone in Print, come out as portrait.
    if (orientation == 1)
        return RecordReport(event, kLetterHeight, kLetterWidth, status);
    return RecordReport(event, kLetterWidth, kLetterHeight, status);
}

// The status window's Cancel during the write: nothing is written.
report::PagesDone writeProgress(ReportProgress &status)
{
    // The returned function keeps a reference to the status window, so it must not be used after
    // that window is gone.
    return [&status](int done, int count) { return status.pageWritten(done, count); };
}

// Removes plain files only; a folder or a missing path is left alone. The read-only mark is
// cleared first because Windows refuses to delete a file that has it.
void removeFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return;
    ClearReadOnly(path);
    QFile::remove(path);
}

} // namespace

struct TdmPrint::Private
{
    // The time source for the footer. SetClock replaces it, which makes printed dates repeatable.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // The one position MarkPos remembers for PrintBoxFromMark, measured from the paper's corner.
    double markX = 0;
    double markY = 0;
    // May stay empty; Print then runs without a window of its own.
    PrintingWindowFactory printingWindow;
};

TdmPrint::TdmPrint(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{ }

// Defined here because the unique_ptr needs the complete Private to delete it.
TdmPrint::~TdmPrint() = default;

void TdmPrint::SetClock(std::function<QDateTime()> clock)
{
    d->clock = std::move(clock);
}

void TdmPrint::SetPrintingWindowFactory(PrintingWindowFactory factory)
{
    d->printingWindow = std::move(factory);
}

// ---- page set-up and fonts

bool TdmPrint::CheckPageSize(report::ReportCanvas &canvas, const PageSize &minimum)
{
    // The tolerance lets through a size a driver has rounded down: a width of 8.497 passes for a
    // minimum of 8.5, one of 8.27 does not.
    if (canvas.PageWidth() + kPageSizeTolerance >= minimum.width
        && canvas.PageHeight() + kPageSizeTolerance >= minimum.height)
        return true;
    ShowInfoBox(QStringLiteral("Invalid Page Size"),
                QStringLiteral("The page size for the printer that you currently have selected "
                               "is too small.  The page size must be at least ")
                    + shortestNumber(minimum.width) + QStringLiteral("\" X ")
                    + shortestNumber(minimum.height)
                    + QStringLiteral("\" for this report.  Please make sure that you have "
                                     "selected the correct default printer and page size and "
                                     "then try again."));
    return false;
}

void TdmPrint::SetMargins(report::ReportCanvas &canvas)
{
    canvas.SetLeftMargin(Settings.LeftMargin);
    canvas.SetRightMargin(Settings.RightMargin);
    canvas.SetTopMargin(Settings.TopMargin);
    canvas.SetBottomMargin(Settings.BottomMargin);
}

void TdmPrint::SetFont(report::ReportCanvas &canvas, const QFont &font)
{
    canvas.SetFontName(font.family());
    // Qt gives -1 as the point size of a font that was set in pixels. Such a size is converted at
    // 96 pixels to the inch, where 16 pixels are 12 points.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    canvas.SetFontSize(points);
    canvas.SetBold(font.bold());
    canvas.SetItalic(font.italic());
}

void TdmPrint::SetFontSize(report::ReportCanvas &canvas, double points)
{
    canvas.SetFontSize(points);
}

// The new page starts in the report's standard font, whatever was in use before. Code that breaks
// in the middle of its text has to save its font and set it again, as breakPage and KeepLines do.
void TdmPrint::NewPage(report::ReportCanvas &canvas)
{
    canvas.NewPage();
    canvas.SetFont({ .family = Settings.FontName, .pointSize = 10 });
}

// Counts the lines that still fit above the footer in the current font, the one at the current
// position included. YPos is a baseline, so the line's descent is added to find its lower edge.
// With the footer's top at 10.05, a baseline at 9.5, a descent of 0.03 and lines of 0.16, the room
// is 0.52: three more lines and the current one, so 4.
int TdmPrint::BodyLinesLeft(report::ReportCanvas &canvas)
{
    const double footerTop = canvas.PageHeight() - canvas.BottomMargin()
        - kFooterLines * lineHeightAt(canvas, kFooterPoints);
    const double lineHeight = canvas.LineHeight();
    const double room = footerTop - (canvas.YPos() + canvas.Descent());
    // A line height of zero would divide by zero below, and negative room means that not even the
    // current line fits.
    if (lineHeight <= 0 || room < -kLayoutEpsilon)
        return 0;
    return int(std::floor(room / lineHeight + kLayoutEpsilon)) + 1;
}

// For callers that want the next lines to stay together. It breaks at most once, so asking for
// more lines than a page holds gives a fresh page and the rest is up to the caller.
void TdmPrint::KeepLines(report::ReportCanvas &canvas, int lines)
{
    if (BodyLinesLeft(canvas) >= lines)
        return;
    const report::ReportFont font = canvas.Font();
    PrintFooter(canvas);
    NewPage(canvas);
    canvas.SetFont(font);
}

// The same count for a page not yet started, whose first baseline lies one ascent below the top
// margin. With a top margin of 0.5, an ascent of 0.12 and the numbers above, the room is 9.4 and
// 59 lines fit. It tells whether moving a block to the next page helps at all.
int TdmPrint::bodyLinesOnNewPage(report::ReportCanvas &canvas)
{
    const double footerTop = canvas.PageHeight() - canvas.BottomMargin()
        - kFooterLines * lineHeightAt(canvas, kFooterPoints);
    const double lineHeight = canvas.LineHeight();
    const double room = footerTop - (canvas.TopMargin() + canvas.Ascent() + canvas.Descent());
    if (lineHeight <= 0 || room < -kLayoutEpsilon)
        return 0;
    return int(std::floor(room / lineHeight + kLayoutEpsilon)) + 1;
}

void TdmPrint::breakPage(report::ReportCanvas &canvas)
{
    // The text goes on in the font it was laid out in, not the footer's.
    const report::ReportFont font = canvas.Font();
    // The footer belongs to the page being left, so it has to be printed before NewPage.
    PrintFooter(canvas);
    NewPage(canvas);
    canvas.SetFont(font);
}

// ---- text

void TdmPrint::PrintText(report::ReportCanvas &canvas, const QString &text, const TextAt &at)
{
    // Checked before printing, so a text that would run into the footer goes to the next page
    // instead.
    if (BodyLinesLeft(canvas) < 1)
        breakPage(canvas);
    // TextAt counts x from the left margin, whereas the canvas wants it from the paper's edge.
    canvas.PrintLeft(text, canvas.LeftMargin() + at.x);
    NewLines(canvas, at.newLines);
}

void TdmPrint::PrintLabelValue(report::ReportCanvas &canvas, const LabelValue &item)
{
    PrintText(canvas, item.label, { .x = item.x });
    // The value's offset is counted from the label and not from the margin: x 1 and an offset of
    // 1.5 put it at 2.5.
    PrintText(canvas, item.value, { .x = item.x + item.valueOffset, .newLines = item.newLines });
}

// Wraps with the same edges as PrintMemo and in the current font, so the count matches what is
// printed as long as the font is not changed in between.
int TdmPrint::MemoLineCount(report::ReportCanvas &canvas, const QString &text,
                            const Indents &indents)
{
    return canvas.MemoLineCount(text, canvas.LeftMargin() + indents.left,
                                canvas.PageWidth() - canvas.RightMargin() - indents.right);
}

report::Justify TdmPrint::MemoJustify(int alignCode)
{
    // Codes other than 1 and 2 mean left, so an unknown setting still prints.
    switch (alignCode) {
    case 1:
        return report::Justify::Center;
    case 2:
        return report::Justify::Right;
    default:
        return report::Justify::Left;
    }
}

void TdmPrint::printMemoLines(report::ReportCanvas &canvas, const QString &text, double left,
                              double right, report::Justify justify, bool breakPages)
{
    // The text is wrapped once, before a page break can happen. The lines stay valid on later
    // pages because breakPage puts the font back in which they were measured.
    const QStringList lines = canvas.MemoLines(text, left, right);
    // Kept together on the next page when it fits there; a memo longer than a page starts
    // here and goes on over the next pages.
    if (breakPages && lines.size() > BodyLinesLeft(canvas)
        && lines.size() <= bodyLinesOnNewPage(canvas))
        breakPage(canvas);
    for (const QString &line : lines) {
        // A memo longer than a whole page goes on over the next pages.
        if (breakPages && BodyLinesLeft(canvas) < 1)
            breakPage(canvas);
        // An empty line prints nothing but still takes its line feed, which keeps the blank lines
        // between paragraphs.
        if (!line.isEmpty()) {
            // Each alignment has its own anchor: the left edge, the middle between the edges, or
            // the right edge. For edges at 0.5 and 8 the middle is 4.25.
            switch (justify) {
            case report::Justify::Left:
                canvas.PrintLeft(line, left);
                break;
            case report::Justify::Center:
                canvas.PrintCenter(line, (left + right) / 2);
                break;
            case report::Justify::Right:
                canvas.PrintRight(line, right);
                break;
            }
        }
        canvas.NewLine();
    }
}

void TdmPrint::PrintMemo(report::ReportCanvas &canvas, const QString &text, const Indents &indents,
                         int alignCode)
{
    printMemoLines(canvas, text, canvas.LeftMargin() + indents.left,
                   canvas.PageWidth() - canvas.RightMargin() - indents.right,
                   MemoJustify(alignCode), true);
}

void TdmPrint::PrintLabelMemo(report::ReportCanvas &canvas, const LabelMemo &item)
{
    // The memo's left edge is the label's x plus the offset, so wrapped lines stay in their column
    // beside the label.
    const Indents indents { .left = item.x + item.memoOffset, .right = item.rightIndent };
    // The label goes with its text to the next page.
    const int lines = MemoLineCount(canvas, item.text, indents);
    // Tested before the label is printed. If PrintMemo alone made this decision, the label could
    // stay at the foot of the page with its text on the next.
    if (lines > BodyLinesLeft(canvas) && lines <= bodyLinesOnNewPage(canvas))
        breakPage(canvas);
    PrintText(canvas, item.label, { .x = item.x });
    PrintMemo(canvas, item.text, indents, 0);
    if (item.kind == 2)
        NewLines(canvas, 1);
}

// ---- header and footer

void TdmPrint::PrintHeader(report::ReportCanvas &canvas, const Header &header)
{
    // Prints from the current position downwards: the page number, the user's own header text,
    // title and subtitle, then the logo and a rule. The logo is loaded early, because its width
    // indents the header text, but drawn late, because the rule must clear both the logo and the
    // text.
    canvas.SetFont({ .family = Settings.FontName, .pointSize = kHeaderPoints });
    const double headerTop = canvas.YPos();
    const double left = canvas.LeftMargin();
    const double right = canvas.PageWidth() - canvas.RightMargin();

    if (!header.pageNumber.isEmpty()) {
        // With number 3 and count 12 this reads "PAGE 3 OF 12 ". The closing blank keeps the text
        // a little off the right edge.
        QString page = QStringLiteral("PAGE ") + header.pageNumber;
        if (!header.pageCount.isEmpty())
            page += QStringLiteral(" OF ") + header.pageCount;
        page += u' ';
        canvas.PrintRight(page, right);
    }

    QImage logo;
    double logoWidth = 0;
    double logoHeight = 0;
    if (Settings.HeaderLogo) {
        const QString file = ReportHeaderLogoPath();
        logo = QImage(file);
        // Stops the run instead of printing without the logo; in Print, Export and the other runs
        // guarded turns this into a failed result with a warning.
        if (logo.isNull())
            throw std::runtime_error(
                QStringLiteral("Cannot open the header logo %1.").arg(file).toStdString());
        logoWidth = logo.width() / kLogoPixelsPerInch;
        logoHeight = logo.height() / kLogoPixelsPerInch;
        FitSize(logoWidth, logoHeight, { .maxWidth = kLogoMaxWidth, .maxHeight = kLogoMaxHeight });
    }

    if (header.customHeader && !Settings.Header.isEmpty()) {
        // A logo 1.5 wide moves the text 1.7 to the right, its width and the gap.
        const double indent = Settings.HeaderLogo ? logoWidth + kLogoGap : 0;
        // Page breaks are off here: a break would print a footer and start a new page in the
        // middle of the header.
        printMemoLines(canvas, Settings.Header, left + indent, right,
                       MemoJustify(Settings.HeaderAlign), false);
        NewLines(canvas, 1);
    }

    const double middle = (left + right) / 2;
    if (!header.title.isEmpty())
        canvas.PrintCenter(header.title, middle);
    // The line feeds for title and subtitle come even when these are empty, so the header's height
    // does not depend on them.
    canvas.NewLine();
    if (!header.subtitle.isEmpty())
        canvas.PrintCenter(header.subtitle, middle);
    canvas.NewLine();
    const double textBottom = canvas.YPos();

    if (Settings.HeaderLogo) {
        // The position is a baseline, so the logo starts one line height above it, level with the
        // top of the first line.
        const double top = headerTop - canvas.LineHeight();
        canvas.StretchDraw(left, top, left + logoWidth, top + logoHeight, onWhite(logo));
        // Goes on below whichever reaches lower, the logo or the text, so the rule crosses
        // neither.
        canvas.SetYPos(qMax(top + canvas.LineHeight() + logoHeight, textBottom));
    }

    PrintRule(canvas, 1);
    NewLines(canvas, 1);
}

QString TdmPrint::FooterDate(const QDateTime &when)
{
    // Month names are spelled out here and do not follow the system's language.
    static const char *const months[]
        = { "January", "February", "March",     "April",   "May",      "June",
            "July",    "August",   "September", "October", "November", "December" };
    // An invalid date has month 0, which would index before the table.
    if (!when.isValid())
        return QString();
    const QDate date = when.date();
    const QTime time = when.time();
    // Hours 0 and 12 both show as 12, and 13 as 1. Am or pm is decided further down from the
    // 24-hour value, so midnight is 12 am and noon 12 pm.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QLatin1StringView(months[date.month() - 1]) + u' ' + QString::number(date.day()) + u','
        + QString::number(date.year()) + u' ' + QString::number(hour12) + u':'
        + QStringLiteral("%1").arg(time.minute(), 2, 10, QChar(u'0'))
        + (time.hour() < 12 ? QStringLiteral(" am") : QStringLiteral(" pm"));
}

void TdmPrint::PrintFooter(report::ReportCanvas &canvas)
{
    const QDateTime now = d->clock();
    const double left = canvas.LeftMargin();
    const double right = canvas.PageWidth() - canvas.RightMargin();

    canvas.SetFontSize(kFooterPoints);
    // The size has to be set first, as the position is counted in lines of 9 points. BodyLinesLeft
    // finds the footer's top by the same sum, and the two must stay alike or the text would run
    // into the rule.
    canvas.SetYPos(canvas.PageHeight() - canvas.BottomMargin()
                   - kFooterLines * canvas.LineHeight());
    PrintRule(canvas, 1);
    canvas.PrintLeft(kProductName, left);

    canvas.SetFontSize(kFooterDatePoints);
    // Printed before the line feed, so the smaller date shares the baseline with the product name.
    canvas.PrintRight(FooterDate(now), right);
    canvas.NewLine();

    canvas.SetFontSize(kFooterSmallPoints);
    canvas.PrintLeft(kMakerLine.arg(now.date().year()), left);
    canvas.PrintRight(Settings.CompanyName + QStringLiteral(" (")
                          + QString::number(Settings.CompanyID) + u')',
                      right);
    canvas.NewLine();
}

// ---- rules and boxes

void TdmPrint::setRulePen(report::ReportCanvas &canvas)
{
    // The pen is shared by everything drawn on the canvas, so rules and boxes set it each time and
    // do not rely on what was drawn before.
    canvas.SetPenColor(Qt::black);
    canvas.SetPenWidth(kRulePenWidth);
}

void TdmPrint::PrintRule(report::ReportCanvas &canvas, int newLines)
{
    PrintRuleAt(canvas,
                { .newLines = newLines,
                  .xFrom = canvas.LeftMargin(),
                  .xTo = canvas.PageWidth() - canvas.RightMargin() });
}

// The span is measured from the paper's edge, not from the margin as in PrintText. The rule is
// drawn at the current baseline, and the line feeds follow it.
void TdmPrint::PrintRuleAt(report::ReportCanvas &canvas, const RuleSpan &span)
{
    setRulePen(canvas);
    const double y = canvas.YPos();
    canvas.MoveTo(span.xFrom, y);
    canvas.LineTo(span.xTo, y);
    NewLines(canvas, span.newLines);
}

void TdmPrint::PrintBox(report::ReportCanvas &canvas, const Box &box)
{
    setRulePen(canvas);
    canvas.Rectangle(box.x1, box.y1, box.x2, box.y2);
}

// Remembers one corner of a box whose other corner is known only after its content is printed. A
// second call replaces the first, and the mark does not know its page, so the box has to be drawn
// before a page break.
void TdmPrint::MarkPos(report::ReportCanvas &canvas)
{
    d->markX = canvas.XPos();
    d->markY = canvas.YPos();
}

void TdmPrint::PrintBoxFromMark(report::ReportCanvas &canvas, const Point &corner)
{
    PrintBox(canvas, { .x1 = d->markX, .y1 = d->markY, .x2 = corner.x, .y2 = corner.y });
}

void TdmPrint::NewLines(report::ReportCanvas &canvas, int n)
{
    // Zero or a negative number prints no line feeds.
    for (int i = 0; i < n; ++i)
        canvas.NewLine();
}

// ---- pictures

void TdmPrint::FitSize(double &width, double &height, const SizeLimit &limit)
{
    // Sizes are only reduced, and the ratio of the sides is kept. The height is computed before
    // the width is overwritten, since the sum needs the old width.
    if (width > limit.maxWidth && width > 0) {
        height = height * limit.maxWidth / width;
        width = limit.maxWidth;
    }
    // Works on the result of the first step, so both limits hold at the end: 3 by 3 within 2 by
    // 0.8 becomes 2 by 2 and then 0.8 by 0.8.
    if (height > limit.maxHeight && height > 0) {
        width = width * limit.maxHeight / height;
        height = limit.maxHeight;
    }
}

QSize TdmPrint::GetBitmapSize(const QString &file)
{
    // Asks the reader for the size without loading the picture. A file that cannot be read gives
    // an invalid QSize, which callers have to test for.
    QImageReader reader(file);
    const QSize size = reader.size();
    return size.isValid() ? size : QSize();
}

void TdmPrint::PrintBitmapFile(report::ReportCanvas &canvas, const QString &file, const Box &box)
{
    const QImage picture(file);
    // A named file that does not open ends the run, unlike the empty image PrintBitmap32 simply
    // passes over.
    if (picture.isNull())
        throw std::runtime_error(
            QStringLiteral("Cannot open the picture %1.").arg(file).toStdString());
    canvas.StretchDraw(box.x1, box.y1, box.x2, box.y2, picture);
}

void TdmPrint::PrintBitmap32(report::ReportCanvas &canvas, const QImage &picture, const Box &box)
{
    if (picture.isNull())
        return;
    canvas.StretchDraw(box.x1, box.y1, box.x2, box.y2, onWhite(picture));
}

void TdmPrint::PrintImageEnView(report::ReportCanvas &canvas, const QImage &picture, const Box &box)
{
    PrintBitmap32(canvas, picture, box);
}

// ---- measures

double TdmPrint::RightAlignX(report::ReportCanvas &canvas, const QString &text)
{
    // Counted from the left margin, ready for PrintText. On 8.5 wide paper with margins of 0.5, a
    // text 1.5 wide gets 6, so it is printed from 6.5 to 8, the right margin.
    return canvas.PageWidth() - canvas.RightMargin() - canvas.LeftMargin() - canvas.TextWidth(text);
}

double TdmPrint::CenterX(report::ReportCanvas &canvas, const QString &text)
{
    // Also counted from the left margin: the same text gets 3 and stands from 3.5 to 5 on the
    // paper.
    return (canvas.PageWidth() - canvas.LeftMargin() - canvas.RightMargin()
            - canvas.TextWidth(text))
        / 2;
}

double TdmPrint::WidestLine(report::ReportCanvas &canvas, const QString &text)
{
    double widest = 0;
    QString line;
    // Takes the line gathered so far into the maximum and empties it for the next one.
    const auto measure = [&] {
        widest = qMax(widest, canvas.TextWidth(line));
        line.clear();
    };
    for (const QChar c : text) {
        if (c == u'\r')
            measure();
        else
            line += c;
    }
    // The last line has no carriage return behind it and is measured here.
    if (!text.isEmpty())
        measure();
    return widest;
}

// ---- runs

ReportRunResult TdmPrint::Print(const PrintRun &run, const TReportPrintEvent &event)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(kJobTitle);
    // The dialog comes before guarded, so it is used under the ordinary pointer, and Cancel ends
    // the run before anything is recorded.
    if (!Prompts::instance().printDialog(printer, run.firstPage, run.lastPage))
        return runResult(ReportRunResult::Status::Cancelled);

    return guarded([&]() -> RunEnd {
        // With the engine's status the recording shows "Report Status" (ReportProgress), then
        // the printing its pages.
        std::unique_ptr<QWidget> printing;
        // A run shows either the caller's window or the engine's status, not both. The factory may
        // also return null, and then nothing is shown.
        if (!run.engineStatus && d->printingWindow) {
            printing = d->printingWindow();
            if (printing)
                printing->show();
        }
        // Lets the window just shown paint itself before the recording keeps the program busy.
        QCoreApplication::processEvents();

        // Values other than 0 and 1 leave the orientation chosen in the dialog.
        if (run.orientation == 0)
            printer.setPageOrientation(QPageLayout::Portrait);
        else if (run.orientation == 1)
            printer.setPageOrientation(QPageLayout::Landscape);
        // Set only for a printer that says it can print on both sides, so the setting does no harm
        // with others.
        if (Settings.DuplexPrinting
            && QPrinterInfo(printer).supportedDuplexModes().contains(QPrinter::DuplexLongSide))
            printer.setDuplex(QPrinter::DuplexLongSide);
        printer.setFullPage(true);

        // Read after the orientation and the full-page mode are set, because the report is laid
        // out for exactly this paper, landscape already turned. Full page puts the origin at the
        // paper's corner, where the canvas counts from.
        const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Inch).size();
        const auto document
            = RecordReport(event, paper.width(), paper.height(), nullptr, run.engineStatus);
        if (!document)
            return runResult(ReportRunResult::Status::Cancelled);

        int first = 1;
        int last = 9999;
        // Without a page range, first and last stay wide open and the document's length ends the
        // loop. A range of 4 to 9 in a report of five pages prints pages 4 and 5.
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            first = printer.fromPage();
            last = printer.toPage();
        }
        QList<int> pages;
        for (int n = first; n <= last && n <= int(document->pages.size()); ++n)
            pages << n;

        // Copies the printer cannot make itself are printed here, collated or not as asked.
        const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
        QList<int> sequence;
        // For pages 1 and 2 in two copies, collated gives 1, 2, 1, 2 and the other way 1, 1, 2, 2.
        if (printer.collateCopies()) {
            for (int c = 0; c < copies; ++c)
                sequence += pages;
        } else {
            for (int n : std::as_const(pages))
                sequence += QList<int>(copies, n);
        }

        // The job's name was a general one until now; the report's own title is known only after
        // recording.
        printer.setDocName(document->title);
        report::PainterDevice device(printer);
        std::unique_ptr<QProgressDialog> status;
        if (run.engineStatus) {
            status = std::make_unique<QProgressDialog>();
            status->setWindowTitle(QStringLiteral("Report Status"));
            // There is no Cancel at this stage; a run is cancelled during the recording.
            status->setCancelButton(nullptr);
            status->setMinimumDuration(0);
            status->setRange(0, int(sequence.size()));
            status->show();
        }
        for (qsizetype i = 0; i < sequence.size(); ++i) {
            if (status) {
                status->setLabelText(QStringLiteral("Printing page %1").arg(sequence.at(i)));
                status->setValue(int(i));
            }
            // Replayed one page at a time, so the status can name the page being printed.
            report::ReplayDocument(*document, device, { sequence.at(i) });
        }
        if (!device.finish())
            return failed(QStringLiteral("The report could not be printed."));
        QStringList files;
        // Set when the user prints to a file; for a real printer the list of files stays empty.
        if (!printer.outputFileName().isEmpty())
            files << printer.outputFileName();
        return runResult(ReportRunResult::Status::Done, files);
    });
}

ReportRunResult TdmPrint::Export(const ExportRun &run, const TReportPrintEvent &event)
{
    // With a preset file nothing is asked. Otherwise the loop asks for a name until it has one
    // with a known ending or the user cancels.
    const bool preset = !run.presetFile.isEmpty();
    // The index is brought into 1 to 5, so a stored 0 selects the first filter and a 9 the last.
    int filterIndex = qBound(1, run.formatIndex, 5);
    for (;;) {
        QString fileName = run.presetFile;
        if (!preset) {
            fileName = Prompts::instance().saveFileNameWithFilter(
                QStringLiteral("Export ") + run.title, QString(), ExportFilters(), filterIndex);
            if (fileName.isEmpty())
                return runResult(ReportRunResult::Status::Cancelled);
            // Kept as soon as a name is chosen, so the next export offers the same format even if
            // this one fails.
            Settings.DefaultExportFilter = filterIndex;
            fileName = CompleteExportName(fileName, filterIndex);
        }
        const QString format = ExportFormatOf(fileName);
        if (IsExportFormat(format))
            return exportFile(fileName, format, run, event);

        const QString problem
            = QStringLiteral("The file must end with .pdf, .doc, .jpg, .txt or .xls.");
        ShowWarningBox(QStringLiteral("Invalid Extension"), problem);
        // A preset name cannot be asked for again, so the run fails here; without this the loop
        // would repeat the same warning forever.
        if (preset)
            return runResult(ReportRunResult::Status::Failed, {}, problem);
    }
}

ReportRunResult TdmPrint::exportFile(const QString &fileName, const QString &format,
                                     const ExportRun &run, const TReportPrintEvent &event)
{
    return guarded([&]() -> RunEnd {
        // Declared outside the block below because they must outlive the status window, which goes
        // with that block.
        QStringList written;
        QString error;
        bool ok = false;
        bool cancelled = false;
        {
            // Up over the recording and the write, and gone after the pages, before any box.
            ReportProgress status;
            const auto document = recordLetter(event, run.orientation, status);
            if (document)
                ok = WriteReportFormat(*document, format, fileName, run.pages, &written, &error,
                                       writeProgress(status));
            // A cancel during the write also leaves ok false. It is read before the window goes
            // and tested before ok, so that the user's own cancel is not reported as a failure.
            cancelled = !document || status.cancelled();
        }
        if (cancelled)
            return runResult(ReportRunResult::Status::Cancelled);
        if (!ok)
            return failed(error);
        return runResult(ReportRunResult::Status::Done, written);
    });
}

ReportRunResult TdmPrint::Email(const EmailRun &run, const TReportPrintEvent &event)
{
    // Indexed by run.format, so the order is fixed: 2 is the picture format handled apart below,
    // and 0 is the PDF that gets a note in the mail's body.
    static const char *const extensions[] = { ".pdf", ".doc", ".jpg", ".xls", ".txt" };
    // Only a name: the attachment is written in this run's own folder.
    const QString baseName = QFileInfo(run.baseName).fileName();
    const QString extension = run.format >= 0 && run.format <= 4
        ? QLatin1StringView(extensions[run.format])
        : QString();

    // The attachments as SendMapiMail takes them: their count, paths and names.
    QString pathList;
    QString nameList;
    int count = 0;
    const ReportRunResult written = guarded([&]() -> RunEnd {
        // Held in an optional so that it can be closed early, before a failed write is reported.
        std::optional<ReportProgress> status(std::in_place);
        auto document = recordLetter(event, run.orientation, *status);
        if (!document)
            return runResult(ReportRunResult::Status::Cancelled);
        if (extension.isEmpty())
            return attachmentMissing(QStringLiteral("Unknown attachment format."));

        QStringList files;
        if (run.format == 2) {
            // One picture per rendered page, numbered from 1.
            const qsizetype pages
                = report::ParsePageList(run.pages, int(document->pages.size())).size();
            QString first;
            // Asks for a path for each page before anything is written, so that one name that
            // cannot be had stops the mail with no pictures made. Only the first path is kept, as
            // the base for the others.
            for (qsizetype n = 1; n <= pages; ++n) {
                const QString path
                    = FreshAttachmentPath(baseName + QString::number(n) + QStringLiteral(".jpg"));
                if (path.isEmpty())
                    return attachmentMissing({});
                if (n == 1)
                    first = path;
            }
            // Nothing to render goes as a mail without attachments.
            QString error;
            // Chopping five characters takes off "1.jpg", so a first path ending in Report1.jpg is
            // handed to the writer as Report.jpg. The names actually written come back in files.
            if (pages > 0
                && !WriteReportFormat(*document, QStringLiteral("jpg"),
                                      first.chopped(5) + QStringLiteral(".jpg"), run.pages, &files,
                                      &error))
                return attachmentMissing(error);
            // Builds both lists in step, each entry closed by a tab: the path as written and the
            // name the reader sees, such as Report_pg1.jpg for a base name of Report.
            for (const QString &path : std::as_const(files)) {
                ++count;
                pathList += path + u'\t';
                nameList += baseName + QStringLiteral("_pg") + QString::number(count)
                    + QStringLiteral(".jpg\t");
            }
        } else {
            const QString path = FreshAttachmentPath(baseName + extension);
            QString error;
            if (path.isEmpty()
                || !WriteReportFormat(*document, extension.mid(1), path, run.pages, &files, &error,
                                      writeProgress(*status))) {
                // Read before the reset, which destroys the window that knows the answer.
                const bool cancelled = status->cancelled();
                status.reset();
                return cancelled ? runResult(ReportRunResult::Status::Cancelled)
                                 : attachmentMissing(error);
            }
            // A single attachment goes without the closing tab that the picture lists carry.
            count = 1;
            pathList = path;
            nameList = baseName + extension;
        }
        return runResult(ReportRunResult::Status::Done, files);
    });
    // A cancelled or failed run ends here, and no mail program is started.
    if (!written.done())
        return written;

    // Written, with the pages, the window and the hourglass gone: the mail program starts,
    // and SendMapiMail's own boxes come under the ordinary pointer.
    const QString body = run.format == 0 ? PdfMailNote() : QString();
    const bool sent = SendMapiMail(run.recipient, run.subject, body, count, pathList, nameList);
    // The mail program has its copies.
    for (const QString &path : written.files)
        QFile::remove(path);
    // The files are removed by now whether or not the mail went, so a failed mail leaves no
    // attachments behind.
    if (!sent)
        return mailNotSent();
    return written;
}

ReportRunResult TdmPrint::ExportHTML(const HtmlRun &run, const TReportPrintEvent &event)
{
    return guarded([&]() -> RunEnd {
        // The caller reserved the folder's name as a temporary file.
        if (QFileInfo(run.folder).isFile())
            removeFile(run.folder);
        // The path may still be taken by the reserved file, and a folder cannot be made under that
        // name, so the file has to be removed first.
        if (!QDir().mkpath(run.folder))
            return failed(QStringLiteral("Cannot create the folder %1.")
                              .arg(QDir::toNativeSeparators(run.folder)));
        ReportProgress status;
        // Orientation 0, so web pages are laid out on portrait Letter.
        const auto document = recordLetter(event, 0, status);
        if (!document)
            return runResult(ReportRunResult::Status::Cancelled);
        // Written by path into the folder; the process's current folder is left alone.
        const QDir folder(run.folder);
        report::HtmlReportWriter writer;
        writer.setTitle(run.title);
        writer.setSeparatePages(run.separatePages);
        writer.setLinesBetweenPages(run.linesBetweenPages);
        QString error;
        if (!writer.write(*document, {}, folder.filePath(run.fileName), &error))
            return failed(error);
        // The page file and what the writer put beside it (style sheet, pictures, pages).
        const QString stem = QFileInfo(run.fileName).completeBaseName();
        QStringList written;
        // Matches by the beginning of the name: for report.html it finds report.html itself and
        // others such as report1.html, sorted by name. A file already in the folder whose name
        // begins the same way is listed too.
        const QStringList names
            = folder.entryList({ stem + QStringLiteral("*") }, QDir::Files, QDir::Name);
        for (const QString &name : names)
            written << folder.filePath(name);
        return runResult(ReportRunResult::Status::Done, written);
    });
}
