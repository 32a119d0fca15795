// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/report/reportdocument.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QFont;
class QPrinter;
class ReportProgress;

namespace report {
class ReportCanvas;
}

// A window's drawing routine: draws every page of its report on the canvas it is given, in
// inches. It is called once per run; owners that find they cannot draw call canvas.Abort().
using TReportPrintEvent = std::function<void(report::ReportCanvas &)>;

// What a run did. files: the files written (export, HTML) or handed to the mail program (they
// are deleted once handed over); empty for a print.
struct ReportRunResult
{
    enum class Status { Done, Cancelled, Failed };
    Status status = Status::Done;
    QStringList files;
    QString error; // why it failed, as shown to the user

    bool done() const { return status == Status::Done; }
};

// The runs take their arguments as option structs, filled with designated initialisers, so a
// call names every argument:
//   dmPrint->Export({.formatIndex = Settings.DefaultExportFilter, .title = "Supplier Report"},
//                   [this](report::ReportCanvas &c) { drawReport(c); });
// orientation: 0 portrait, 1 landscape, 2 the printer's own (portrait for files).

struct PrintRun
{
    bool engineStatus = false; // the engine's own status window instead of "Printing..."
    int orientation = 0;
    int firstPage = 1; // the lowest and highest page the print dialog accepts
    int lastPage = 9999;
};

struct ExportRun
{
    int formatIndex = 1; // initial filter: 1 PDF, 2 DOC, 3 JPEG, 4 XLS, 5 TXT
    QString title; // the dialog is titled "Export " + title
    QString pages; // pages to render ("1,3-5"); empty for all
    QString presetFile; // used instead of asking when not empty
    int orientation = 0;
};

struct EmailRun
{
    int format = 0; // 0 PDF, 1 DOC, 2 JPEG, 3 XLS, 4 TXT
    QString baseName; // attachment file name without extension
    QString recipient;
    QString subject;
    QString pages;
    int orientation = 0;
};

struct HtmlRun
{
    QString folder; // created for the pages (a file of that name is deleted first)
    QString fileName; // the page file inside the folder
    QString title; // the pages' title and heading; empty: the report's own title
    bool separatePages = false;
    bool linesBetweenPages = false;
};

// The print service: turns an owner's drawing routine into a print, an export file, an e-mail
// attachment or web pages, and offers the drawing helpers that give every report the same
// header, footer, margins and font. Every run records the drawing once into a report document
// and replays or writes that document, so all outputs share one layout.
//
// Drawing helpers: positions and sizes are in inches. Where an argument is called x it is
// measured from the left margin; rectangles, rule ends and marks are absolute page positions,
// as the canvas's own. newLines is the number of line feeds after the output (0, 1 or 2).
class TdmPrint : public QObject
{
    Q_OBJECT
public:
    explicit TdmPrint(QObject *parent = nullptr);
    ~TdmPrint() override;

    // Helper arguments.
    struct PageSize
    {
        double width = 0;
        double height = 0;
    };
    // What a portrait report needs of the page inside its margins: a letter page's printable
    // area.
    static constexpr PageSize kPortraitReportArea { .width = 7.5, .height = 10 };
    struct TextAt
    {
        double x = 0;
        int newLines = 0;
    };
    struct LabelValue
    {
        QString label;
        double x = 0;
        double valueOffset = 0; // the value starts at x + valueOffset
        QString value;
        int newLines = 0;
    };
    struct Indents
    {
        double left = 0; // from the left margin
        double right = 0; // from the right margin
    };
    struct LabelMemo
    {
        QString label;
        double x = 0;
        double memoOffset = 0; // the memo starts at x + memoOffset
        QString text;
        double rightIndent = 0;
        int kind = 0; // 2 adds one more line feed after the memo
    };
    struct Header
    {
        QString title;
        QString subtitle;
        QString pageNumber; // empty: no "PAGE" text
        QString pageCount; // empty: no " OF "
        bool customHeader = false;
    };
    struct RuleSpan
    {
        int newLines = 0;
        double xFrom = 0; // absolute
        double xTo = 0;
    };
    struct Box
    {
        double x1 = 0; // absolute
        double y1 = 0;
        double x2 = 0;
        double y2 = 0;
    };
    struct Point
    {
        double x = 0; // absolute
        double y = 0;
    };
    struct SizeLimit
    {
        double maxWidth = 0;
        double maxHeight = 0;
    };

    // Runs.
    ReportRunResult Print(const PrintRun &run, const TReportPrintEvent &event);
    ReportRunResult Export(const ExportRun &run, const TReportPrintEvent &event);
    ReportRunResult Email(const EmailRun &run, const TReportPrintEvent &event);
    ReportRunResult ExportHTML(const HtmlRun &run, const TReportPrintEvent &event);

    // Page set-up and fonts.
    bool CheckPageSize(report::ReportCanvas &canvas, const PageSize &minimum);
    void SetMargins(report::ReportCanvas &canvas);
    void SetFont(report::ReportCanvas &canvas, const QFont &font);
    void SetFontSize(report::ReportCanvas &canvas, double points);
    void NewPage(report::ReportCanvas &canvas);
    // Lines left for body text on the page, counting the current one: lines that end above
    // the footer (three 9-point lines over the bottom margin). PrintText, PrintMemo and
    // PrintLabelMemo break the page by it; owners check it before a block of their own.
    int BodyLinesLeft(report::ReportCanvas &canvas);
    // A block the service cannot break: the footer and a new page (in the same font) when
    // fewer than lines body lines are left.
    void KeepLines(report::ReportCanvas &canvas, int lines);

    // Text.
    void PrintText(report::ReportCanvas &canvas, const QString &text, const TextAt &at);
    void PrintLabelValue(report::ReportCanvas &canvas, const LabelValue &item);
    int MemoLineCount(report::ReportCanvas &canvas, const QString &text, const Indents &indents);
    // The canvas justification of an alignment code: 0 left, 1 centre, 2 right, others left.
    static report::Justify MemoJustify(int alignCode);
    void PrintMemo(report::ReportCanvas &canvas, const QString &text, const Indents &indents,
                   int alignCode);
    void PrintLabelMemo(report::ReportCanvas &canvas, const LabelMemo &item);

    // Header and footer.
    void PrintHeader(report::ReportCanvas &canvas, const Header &header);
    void PrintFooter(report::ReportCanvas &canvas);

    // Rules and boxes: solid black, kRulePenWidth points.
    static constexpr double kRulePenWidth = 0.75;
    void PrintRule(report::ReportCanvas &canvas, int newLines);
    void PrintRuleAt(report::ReportCanvas &canvas, const RuleSpan &span);
    void PrintBox(report::ReportCanvas &canvas, const Box &box);
    void MarkPos(report::ReportCanvas &canvas);
    void PrintBoxFromMark(report::ReportCanvas &canvas, const Point &corner);
    void NewLines(report::ReportCanvas &canvas, int n);

    // Pictures.
    // Shrinks width and height proportionally until they fit; never enlarges.
    static void FitSize(double &width, double &height, const SizeLimit &limit);
    // Pixel size of a picture file; an empty size when it cannot be read.
    static QSize GetBitmapSize(const QString &file);
    // Throw std::runtime_error when the file cannot be read.
    void PrintBitmapFile(report::ReportCanvas &canvas, const QString &file, const Box &box);
    void PrintBitmap32(report::ReportCanvas &canvas, const QImage &picture, const Box &box);
    // picture: the on-screen view's picture.
    void PrintImageEnView(report::ReportCanvas &canvas, const QImage &picture, const Box &box);

    // Measures in the canvas's current font, as x from the left margin.
    double RightAlignX(report::ReportCanvas &canvas, const QString &text);
    double CenterX(report::ReportCanvas &canvas, const QString &text);
    // The widest of the text's CR-ended lines (a following LF belongs to the next line).
    double WidestLine(report::ReportCanvas &canvas, const QString &text);

    // The footer's "mmmm d,yyyy h:nn am/pm" date, in English whatever the system's language.
    static QString FooterDate(const QDateTime &when);
    // The clock of the footer; tests pin it. The default is the current local time.
    void SetClock(std::function<QDateTime()> clock);
    // Makes the "Printing..." window shown while a report goes to the printer (the program's
    // keeps the main window disabled meanwhile). Without one a print shows no such window.
    using PrintingWindowFactory = std::function<std::unique_ptr<QWidget>()>;
    void SetPrintingWindowFactory(PrintingWindowFactory factory);

private:
    ReportRunResult exportFile(const QString &fileName, const QString &format, const ExportRun &run,
                               const TReportPrintEvent &event);
    int bodyLinesOnNewPage(report::ReportCanvas &canvas);
    void breakPage(report::ReportCanvas &canvas);
    void printMemoLines(report::ReportCanvas &canvas, const QString &text, double left,
                        double right, report::Justify justify, bool breakPages);
    void setRulePen(report::ReportCanvas &canvas);

    struct Private;
    std::unique_ptr<Private> d;
};

extern TdmPrint *dmPrint;

// A page of a recording once it is whole, with its number from 1, while the rest is drawn.
using PageRecorded = std::function<void(const report::ReportPage &page, int number)>;

// The owner's drawing recorded once on a page of the given size (inches, orientation applied),
// as every run records it; nullopt when the owner aborted or the user cancelled the "Report
// Status" window a long run shows (ReportProgress; shown over parent, by default the active
// window; none when status is false). pageRecorded is told each page as it is whole.
std::optional<report::ReportDocument> RecordReport(const TReportPrintEvent &event, double width,
                                                   double height, QWidget *parent = nullptr,
                                                   bool status = true,
                                                   const PageRecorded &pageRecorded = {});
// The same with the caller's "Report Status" window, which stays up for what the run does
// with the pages (writing them).
std::optional<report::ReportDocument> RecordReport(const TReportPrintEvent &event, double width,
                                                   double height, ReportProgress &status);

// The report header logo: the Options dialog writes it, every report with Settings.HeaderLogo
// prints it.
QString ReportHeaderLogoPath();
