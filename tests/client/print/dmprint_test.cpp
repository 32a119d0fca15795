// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/print/dmprint.h"

#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/dialogs/frmprinting.h"
#include "client/mainwindow/frmmain.h"
#include "client/net/tcm.h"
#include "client/print/reportexport.h"
#include "client/print/reportprogress.h"
#include "client/widgets/delayedprogress.h"
#include "client/services/shellhelpers.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "tests/client/support/letterfooterdump.h"
#include "tests/client/support/shownprogress.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/externaltool.h"
#include "tests/support/fakedesktopshell.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

// Exercises the report service by handing it small drawing callbacks and checking what comes out:
// recorded pages, exported files, mails, printed files and message boxes. Drawing helpers are
// tested on an in-memory recording. The export, mail, print and web tests pass the same three-page
// drawing to the service and inspect the returned result, the temporary folder, and what the fake
// prompts and fake desktop shell collected. Global settings, the data and session folders and the
// progress timings are shared by the tests, so whatever is changed has to be put back before the
// next test runs.
const QString kTitle = QStringLiteral("Supplier Report");

// A three-page report drawn as every owner draws one: page size check, margins, a header at
// the top of each page, the footer before each new page and after the last.
void drawThreePages(TdmPrint &print, report::ReportCanvas &canvas)
{
    // The check comes before anything is drawn. Abort marks the run as given up and the return
    // keeps the rest of the drawing from running; an export drawn this way comes back as
    // Cancelled, not as Done with an empty file.
    if (!print.CheckPageSize(canvas, { .width = 7.5, .height = 10 })) {
        canvas.Abort();
        return;
    }
    print.SetMargins(canvas);
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) {
            print.PrintFooter(canvas);
            print.NewPage(canvas);
        }
        print.PrintHeader(canvas,
                          { .title = kTitle,
                            .subtitle = QStringLiteral("Acme Pens"),
                            .pageNumber = QString::number(page),
                            .pageCount = QStringLiteral("3"),
                            .customHeader = true });
        // Both x values are measured from the left margin: with a 0.5 inch margin the label lands
        // at 0.50 and the value at 0.50 + 0.75 = 1.25, as the expected dump below shows.
        print.PrintLabelValue(canvas,
                              { .label = QStringLiteral("Item #:"),
                                .x = 0,
                                .valueOffset = 0.75,
                                .value = QStringLiteral("P-%1").arg(page),
                                .newLines = 1 });
        // RightAlignX measures the text in the current font, so it must be given the same string
        // that is printed. "Net" is 0.19 wide, which puts it at 8.00 - 0.19 = 7.81 on a letter
        // page with half-inch margins.
        print.PrintText(canvas, QStringLiteral("Net"),
                        { .x = print.RightAlignX(canvas, QStringLiteral("Net")), .newLines = 1 });
        // MarkPos must come before the memo, because the box further down starts at the marked
        // position and ends wherever the memo left the canvas. On a letter page that gives a box
        // from 0.50, 1.76 to 7.50, 2.05, two memo lines high.
        print.MarkPos(canvas);
        // The indents are taken off both margins and the last argument, 1, centres each line. The
        // memo runs from 0.5 + 0.5 = 1.0 to 8.0 - 3 = 5.0, so the first line, 3.71 wide, starts at
        // 1.0 + (4.0 - 3.71) / 2, about 1.14.
        print.PrintMemo(canvas,
                        QStringLiteral("A memo that is long enough to wrap onto a second line "
                                       "between its indents."),
                        { .left = 0.5, .right = 3 }, 1);
        print.PrintBoxFromMark(canvas, { .x = 7.5, .y = canvas.YPos() });
        print.PrintRule(canvas, 1);
    }
    print.PrintFooter(canvas);
}

// Runs a drawing between BeginDoc and EndDoc on a device that only records, and returns the
// recorded pages. The document is taken after EndDoc so that the last page is complete. The
// default size is a letter page in inches, which the numbers in the tests rely on.
report::ReportDocument record(const std::function<void(report::ReportCanvas &)> &draw,
                              double width = 8.5, double height = 11)
{
    report::RecordingDevice device;
    report::ReportCanvas canvas(device);
    canvas.BeginDoc(width, height);
    // The drawing starts with the 10-point font. Code that depends on the 9-point header font has
    // to select it itself before measuring, as several tests below do.
    canvas.SetFont({ .family = Settings.FontName, .pointSize = 10 });
    draw(canvas);
    canvas.EndDoc();
    return device.document();
}

// Matches the whole text, not a part of it, so trailing spaces count: "PAGE 3 " is found only with
// its space. The pointers refer to items inside the given page and are valid only as long as its
// document lives.
QList<const report::ReportItem *> textItems(const report::ReportPage &page, const QString &text)
{
    QList<const report::ReportItem *> found;
    for (const report::ReportItem &item : page.items) {
        if (item.kind == report::ItemKind::Text && item.text == text)
            found << &item;
    }
    return found;
}

// Compares the number of bytes written with the size of the content, so a short write counts as a
// failure too. The file is closed when the function returns, and callers can then change its
// rights or replace it.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Common ground for the tests: known settings, a fixed clock, fake prompts and shell, the service
// under test and an empty folder for its output. Members are destroyed in reverse order, so the
// folder goes first and the service goes before the two fakes.
class DmPrintTest : public ::testing::Test
{
protected:
    DmPrintTest()
    {
        // Settings is global and may carry values from an earlier test, so it is reset in full
        // before the fields that the tests depend on are set. The destructor resets it again,
        // which lets a test change a setting without undoing it.
        Settings = userrec();
        Settings.FontName = QStringLiteral("Arial");
        Settings.LeftMargin = 0.5;
        Settings.RightMargin = 0.5;
        Settings.TopMargin = 0.5;
        Settings.BottomMargin = 0.5;
        Settings.Header = QStringLiteral("Custom header");
        Settings.HeaderAlign = 0;
        Settings.CompanyName = QStringLiteral("Acme Promotions");
        Settings.CompanyID = 4321;
        // The footer prints the time of the run. A fixed clock makes it the same each time: 15:07
        // on 5 March 2024 appears as "March 5,2024 3:07 pm" in the exported text.
        print.SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(15, 7)); });
    }
    ~DmPrintTest() override { Settings = userrec(); }

    // The returned callback captures the fixture and draws through its print member, so it may be
    // used only while the fixture exists. It holds no state of its own and can be run repeatedly,
    // once per export.
    TReportPrintEvent threePages()
    {
        return [this](report::ReportCanvas &canvas) { drawThreePages(print, canvas); };
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Picks the texts of warning boxes with exactly this caption, in the order they were shown.
    // Boxes of another kind, such as information boxes or the save dialog, are left out even if
    // their caption is the same.
    QStringList warnings(const QString &caption) const
    {
        QStringList texts;
        for (const FakePrompts::Shown &shown : prompts.shown) {
            if (shown.kind == u"warning" && shown.caption == caption)
                texts << shown.text;
        }
        return texts;
    }
    // Counts the save dialogs that were opened, whether or not one was answered with a name. Zero
    // shows that a preset file name kept the user from being asked.
    int saveDialogs() const
    {
        return int(std::count_if(prompts.shown.begin(), prompts.shown.end(),
                                 [](const FakePrompts::Shown &s) { return s.kind == u"save"; }));
    }

    FakePrompts prompts;
    FakeDesktopShell shell;
    TdmPrint print;
    QTemporaryDir dir;
};

} // namespace

// ---- drawing helpers

TEST_F(DmPrintTest, ThreePageReportMatchesItsRecording)
{
    // Positions and widths are in inches and come from the metrics of the 9-point font, so another
    // font name, size or margin changes nearly every line. The three pages differ only in the page
    // number and the item number. The footer comes from one helper without arguments, because it
    // is the same on each page.
    const QString expected = QString::fromUtf8(R"golden(page 8.50 11.00
text 7.21 0.61 w=0.79 "Arial" 9 "PAGE 1 OF 3 "
text 0.50 0.61 w=0.85 "Arial" 9 "Custom header"
text 3.82 0.90 w=0.87 "Arial" 9 "Supplier Report"
text 3.93 1.04 w=0.64 "Arial" 9 "Acme Pens"
line 0.50 1.19 8.00 1.19 pen=0.75
text 0.50 1.48 w=0.38 "Arial" 9 "Item #:"
text 1.25 1.48 w=0.19 "Arial" 9 "P-1"
text 7.81 1.62 w=0.19 "Arial" 9 "Net"
text 1.14 1.76 w=3.71 "Arial" 9 "A memo that is long enough to wrap onto a second line between its"
text 2.78 1.91 w=0.44 "Arial" 9 "indents."
rect 0.50 1.76 7.50 2.05 pen=0.75 fill=none
line 0.50 2.05 8.00 2.05 pen=0.75
)golden") + LetterFooterDump()
        + QString::fromUtf8(R"golden(page 8.50 11.00
text 7.21 0.61 w=0.79 "Arial" 9 "PAGE 2 OF 3 "
text 0.50 0.61 w=0.85 "Arial" 9 "Custom header"
text 3.82 0.90 w=0.87 "Arial" 9 "Supplier Report"
text 3.93 1.04 w=0.64 "Arial" 9 "Acme Pens"
line 0.50 1.19 8.00 1.19 pen=0.75
text 0.50 1.48 w=0.38 "Arial" 9 "Item #:"
text 1.25 1.48 w=0.19 "Arial" 9 "P-2"
text 7.81 1.62 w=0.19 "Arial" 9 "Net"
text 1.14 1.76 w=3.71 "Arial" 9 "A memo that is long enough to wrap onto a second line between its"
text 2.78 1.91 w=0.44 "Arial" 9 "indents."
rect 0.50 1.76 7.50 2.05 pen=0.75 fill=none
line 0.50 2.05 8.00 2.05 pen=0.75
)golden") + LetterFooterDump()
        + QString::fromUtf8(R"golden(page 8.50 11.00
text 7.21 0.61 w=0.79 "Arial" 9 "PAGE 3 OF 3 "
text 0.50 0.61 w=0.85 "Arial" 9 "Custom header"
text 3.82 0.90 w=0.87 "Arial" 9 "Supplier Report"
text 3.93 1.04 w=0.64 "Arial" 9 "Acme Pens"
line 0.50 1.19 8.00 1.19 pen=0.75
text 0.50 1.48 w=0.38 "Arial" 9 "Item #:"
text 1.25 1.48 w=0.19 "Arial" 9 "P-3"
text 7.81 1.62 w=0.19 "Arial" 9 "Net"
text 1.14 1.76 w=3.71 "Arial" 9 "A memo that is long enough to wrap onto a second line between its"
text 2.78 1.91 w=0.44 "Arial" 9 "indents."
rect 0.50 1.76 7.50 2.05 pen=0.75 fill=none
line 0.50 2.05 8.00 2.05 pen=0.75
)golden") + LetterFooterDump();
    EXPECT_EQ(report::DumpDocument(
                  record([this](report::ReportCanvas &canvas) { drawThreePages(print, canvas); })),
              expected);
}

// Draws far more lines than fit on a page, once line by line and once as a single memo, and checks
// that the service breaks the pages itself. Each page must carry one footer, no line may run into
// it, and no line may be lost or doubled at a break.
TEST_F(DmPrintTest, BodyTextBreaksPagesAboveTheFooter)
{
    QStringList memo;
    for (int n = 1; n <= 150; ++n)
        memo << QStringLiteral("Line %1").arg(n);
    const QList<QPair<const char *, std::function<void(report::ReportCanvas &)>>> cases = {
        { "text",
          [&](report::ReportCanvas &canvas) {
              for (const QString &line : std::as_const(memo))
                  print.PrintText(canvas, line, { .newLines = 1 });
          } },
        { "memo",
          [&](report::ReportCanvas &canvas) { print.PrintMemo(canvas, memo.join(u'\n'), {}, 0); } },
    };
    for (const auto &[name, body] : cases) {
        SCOPED_TRACE(name);
        double footerTop = 0;
        double lineHeight = 0;
        const report::ReportDocument document = record([&](report::ReportCanvas &canvas) {
            print.SetMargins(canvas);
            canvas.SetFontSize(9);
            // The footer takes three lines of the 9-point font above the bottom margin. With a
            // line height of about 0.14 inches the body has to end at 11 - 0.5 - 0.43, or about
            // 10.1 inches.
            footerTop = 11 - 0.5 - 3 * canvas.LineHeight();
            // The size must go back to 10 before the line height is measured and the body drawn;
            // otherwise the check for full pages would use the height of the footer's font.
            canvas.SetFontSize(10);
            lineHeight = canvas.LineHeight();
            body(canvas);
            // This call draws the footer of the last page only. Those on the earlier pages must
            // come from the automatic page breaks, which the count of one footer per page
            // confirms.
            print.PrintFooter(canvas);
        });
        // Three pages are needed so that there is a middle page, one that was both started and
        // ended by an automatic break.
        ASSERT_GE(document.pages.size(), 3u);
        int lines = 0;
        for (const report::ReportPage &page : document.pages) {
            EXPECT_EQ(textItems(page, QStringLiteral("TAVO Zidede\u2122")).size(), 1);
            double lowest = 0;
            for (const report::ReportItem &item : page.items) {
                if (item.kind == report::ItemKind::Text && item.text.startsWith(u"Line ")) {
                    ++lines;
                    // Adds the descent because letters such as g reach below the position of the
                    // text, and it is their lowest point that has to stay clear of the footer.
                    lowest = qMax(lowest, item.y + item.descent);
                }
            }
            EXPECT_LE(lowest, footerTop + 1e-9);
            // Every page but the last is filled: the next line would have reached the footer.
            if (&page != &document.pages.back()) {
                EXPECT_GT(lowest + lineHeight, footerTop);
            }
        }
        EXPECT_EQ(lines, 150);
    }
}

// The page text depends on the number: without a count it is shortened to "PAGE 3 ", while a count
// without a number gives no text at all.
TEST_F(DmPrintTest, HeaderPageText)
{
    struct Case
    {
        QString number;
        QString count;
        QString shown; // empty: no page text
    };
    const QList<Case> cases = {
        { QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("PAGE 2 OF 3 ") },
        { QStringLiteral("3"), QString(), QStringLiteral("PAGE 3 ") },
        { QString(), QStringLiteral("3"), QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number.toStdString() + "/" + c.count.toStdString());
        const report::ReportDocument document = record([&](report::ReportCanvas &canvas) {
            print.SetMargins(canvas);
            print.PrintHeader(canvas,
                              { .title = kTitle, .pageNumber = c.number, .pageCount = c.count });
        });
        const report::ReportPage &page = document.pages.at(0);
        int pageTexts = 0;
        for (const report::ReportItem &item : page.items) {
            // Counts anything that contains PAGE, not just the expected wording, so a page text in
            // the wrong form or a second one is noticed as well.
            if (item.kind == report::ItemKind::Text && item.text.contains(u"PAGE"))
                ++pageTexts;
        }
        if (c.shown.isEmpty()) {
            EXPECT_EQ(pageTexts, 0);
            continue;
        }
        const auto found = textItems(page, c.shown);
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(pageTexts, 1);
        // Right-aligned at the right margin, on the header's first line with the 9-point font.
        EXPECT_NEAR(found[0]->x + found[0]->width, 8.0, 1e-6);
        EXPECT_EQ(found[0]->font.pointSize, 9);
        // Without a custom header or logo the title itself is on the first header line, so it can
        // serve as the reference for the height. With the custom header, as in the three-page
        // report, the title moves down from 0.61 to 0.90.
        EXPECT_DOUBLE_EQ(found[0]->y, textItems(page, kTitle).at(0)->y);
    }
}

// Writes a logo into a temporary data folder and checks its place and size, and that the custom
// header and the rule make way for it.
TEST_F(DmPrintTest, HeaderLogoIsFittedBesideTheCustomHeader)
{
    QTemporaryDir data;
    SetDataLocationOverride(data.path());
    ASSERT_TRUE(QDir().mkpath(GetAppDataDir() + QStringLiteral("Data")));
    QImage logo(300, 60, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(GetAppDataDir() + QStringLiteral("Data/ReportHeadLogo.bmp")));
    Settings.HeaderLogo = true;

    double lineHeight = 0;
    double headerTop = 0;
    const report::ReportDocument document = record([&](report::ReportCanvas &canvas) {
        print.SetMargins(canvas);
        // The header is drawn in the 9-point font, so the line height that the expected logo
        // position is built from must be measured at that size, before PrintHeader moves the
        // position.
        canvas.SetFontSize(9);
        lineHeight = canvas.LineHeight();
        headerTop = canvas.YPos();
        print.PrintHeader(canvas, { .title = kTitle, .customHeader = true });
    });
    // Taken back before the checks, because a failing ASSERT leaves the test at once and later
    // tests would then look for their data in a deleted folder.
    SetDataLocationOverride(std::nullopt);

    const report::ReportPage &page = document.pages.at(0);
    const report::ReportItem *image = nullptr;
    const report::ReportItem *rule = nullptr;
    for (const report::ReportItem &item : page.items) {
        if (item.kind == report::ItemKind::Image)
            image = &item;
        if (item.kind == report::ItemKind::Line)
            rule = &item;
    }
    ASSERT_NE(image, nullptr);
    // 300 x 60 pixels at 75 per inch (4 x 0.8 inches) fitted into 2 x 0.8.
    EXPECT_NEAR(image->x, 0.5, 1e-9);
    // The logo's top edge lies one line above the position at which the header starts, so the
    // picture begins level with the top of the first text line.
    EXPECT_NEAR(image->y, headerTop - lineHeight, 1e-9);
    EXPECT_NEAR(image->x2 - image->x, 2, 1e-9);
    // Both sides shrink by the same factor: 4 inches to 2 is one half, so the height goes from 0.8
    // to 0.4 although 0.8 would have been allowed.
    EXPECT_NEAR(image->y2 - image->y, 0.4, 1e-9);
    // The custom header starts right of the logo; the rule lies below the logo.
    const auto custom = textItems(page, QStringLiteral("Custom header"));
    ASSERT_EQ(custom.size(), 1);
    EXPECT_NEAR(custom[0]->x, 0.5 + 2 + 0.2, 1e-9);
    ASSERT_NE(rule, nullptr);
    EXPECT_GE(rule->y, image->y2 - 1e-9);
}

// Fixes the exact form of the date: English month name, no leading zero for day or hour, no space
// after the comma. Midnight and half past noon both show 12 as the hour, with am and pm telling
// them apart. An invalid date gives an empty text.
TEST_F(DmPrintTest, FooterDateIsEnglishTwelveHourTime)
{
    const QList<QPair<QDateTime, QString>> cases = {
        { QDateTime(QDate(2024, 3, 5), QTime(15, 7)), QStringLiteral("March 5,2024 3:07 pm") },
        { QDateTime(QDate(2023, 12, 31), QTime(0, 0)),
          QStringLiteral("December 31,2023 12:00 am") },
        { QDateTime(QDate(2024, 1, 10), QTime(12, 30)),
          QStringLiteral("January 10,2024 12:30 pm") },
        { QDateTime(QDate(2024, 9, 1), QTime(11, 59)),
          QStringLiteral("September 1,2024 11:59 am") },
    };
    for (const auto &[when, text] : cases)
        EXPECT_EQ(TdmPrint::FooterDate(when), text);
    EXPECT_EQ(TdmPrint::FooterDate(QDateTime()), QString());
}

// Runs the check against the default letter page. A size equal to the page still fits; being too
// wide or too high is enough on its own to fail. The message shows the sizes without needless
// decimals, as in 9 and 11.25.
TEST_F(DmPrintTest, CheckPageSizeExplainsTheMinimum)
{
    struct Case
    {
        double width, height;
        bool fits;
        QString sizes;
    };
    const QList<Case> cases = {
        { 7.5, 10, true, {} },
        { 8.5, 11, true, {} },
        { 9, 10, false, QStringLiteral("9\" X 10\"") },
        { 7.5, 11.25, false, QStringLiteral("7.5\" X 11.25\"") },
    };
    for (const Case &c : cases) {
        // The fake collects boxes across calls, so it is emptied for each case; otherwise the box
        // of an earlier case would be counted again.
        prompts.shown.clear();
        bool fits = false;
        record([&](report::ReportCanvas &canvas) {
            fits = print.CheckPageSize(canvas, { .width = c.width, .height = c.height });
        });
        EXPECT_EQ(fits, c.fits) << c.width << " x " << c.height;
        if (c.fits) {
            EXPECT_TRUE(prompts.shown.isEmpty());
            continue;
        }
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].kind, QStringLiteral("information"));
        EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Invalid Page Size"));
        EXPECT_EQ(prompts.shown[0].text,
                  QStringLiteral("The page size for the printer that you currently have selected "
                                 "is too small.  The page size must be at least ")
                      + c.sizes
                      + QStringLiteral(" for this report.  Please make sure that you have "
                                       "selected the correct default printer and page size and "
                                       "then try again."));
    }
}

// FitSize changes width and height in place. It scales both by the same factor until the size fits
// the box and leaves a smaller size as it is, so a 1 x 0.5 picture is not blown up to fill 2 x
// 0.8.
TEST(DmPrintHelpers, FitSizeShrinksProportionallyAndNeverEnlarges)
{
    struct Case
    {
        double width, height, maxWidth, maxHeight, fittedWidth, fittedHeight;
    };
    // The fourth case needs both steps: 10 x 10 is first cut to the width, giving 2 x 2, which is
    // still higher than 0.8, and then to the height, giving 0.8 x 0.8. In the third, 0.8 / 4 = 0.2
    // scales the width from 1 to 0.2.
    const QList<Case> cases = {
        { 300, 60, 2, 0.8, 2, 0.4 }, // too wide
        { 1, 0.5, 2, 0.8, 1, 0.5 }, // fits already
        { 1, 4, 2, 0.8, 0.2, 0.8 }, // too high
        { 10, 10, 2, 0.8, 0.8, 0.8 }, // too wide, then still too high
        { 2, 0.8, 2, 0.8, 2, 0.8 }, // exactly the box
    };
    for (const Case &c : cases) {
        double width = c.width;
        double height = c.height;
        TdmPrint::FitSize(width, height, { .maxWidth = c.maxWidth, .maxHeight = c.maxHeight });
        EXPECT_DOUBLE_EQ(width, c.fittedWidth) << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(height, c.fittedHeight) << c.width << " x " << c.height;
    }
}

// Codes 0, 1 and 2 stand for left, centre and right. Any other value tried here, including a
// negative one, falls back to left and does not raise an error.
TEST(DmPrintHelpers, MemoJustifyMapsAlignmentCodes)
{
    const QList<QPair<int, report::Justify>> cases = {
        { 0, report::Justify::Left }, { 1, report::Justify::Center }, { 2, report::Justify::Right },
        { 5, report::Justify::Left }, { -1, report::Justify::Left },
    };
    for (const auto &[code, justify] : cases)
        EXPECT_EQ(TdmPrint::MemoJustify(code), justify) << code;
}

// Only a carriage return ends a line. In text with CR LF endings the line feed stays at the front
// of the next line and is measured with it, which is why the expected widths include it. The
// measuring happens inside a recording because it needs a canvas with a font.
TEST_F(DmPrintTest, WidestLineMeasuresCarriageReturnEndedLines)
{
    record([&](report::ReportCanvas &canvas) {
        const auto width = [&](const QString &text) { return canvas.TextWidth(text); };
        const QList<QPair<QString, double>> cases = {
            { QString(), 0 },
            { QStringLiteral("WWWW"), width(QStringLiteral("WWWW")) },
            // The last line counts whole, with or without a closing CR.
            { QStringLiteral("ab\rWWWW"), width(QStringLiteral("WWWW")) },
            { QStringLiteral("WWWW\r"), width(QStringLiteral("WWWW")) },
            // A LF after a CR belongs to the next line.
            { QStringLiteral("ii\r\niiii"), width(QStringLiteral("\niiii")) },
            { QStringLiteral("WW\r\niiiiiiiiiiii"),
              qMax(width(QStringLiteral("WW")), width(QStringLiteral("\niiiiiiiiiiii"))) },
        };
        for (const auto &[text, widest] : cases)
            EXPECT_DOUBLE_EQ(print.WidestLine(canvas, text), widest) << text.toStdString();
    });
}

// ---- export

TEST_F(DmPrintTest, ExportNamesTheFileByFilterAndExtension)
{
    struct Case
    {
        const char *what;
        QStringList chosen; // typed into the save dialog in turn
        int filter;
        QString written;
        int invalidWarnings;
    };
    const QList<Case> cases = {
        { "no extension", { QStringLiteral("report") }, 1, QStringLiteral("report.pdf"), 0 },
        { "dot not fourth from the end",
          { QStringLiteral("my.file") },
          1,
          QStringLiteral("my.file.pdf"),
          0 },
        { "extension decides the format",
          { QStringLiteral("R.TXT") },
          1,
          QStringLiteral("R.TXT"),
          0 },
        { "other filter", { QStringLiteral("notes") }, 5, QStringLiteral("notes.txt"), 0 },
        { "unknown extension asks again",
          { QStringLiteral("a.xyz"), QStringLiteral("b") },
          1,
          QStringLiteral("b.pdf"),
          1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.shown.clear();
        // The queued names answer the save dialogs one after the other. The case with the unknown
        // extension queues two, because the dialog has to open again after the warning.
        for (const QString &name : c.chosen)
            prompts.fileNames << path(name);
        const ReportRunResult result
            = print.Export({ .formatIndex = c.filter, .title = kTitle }, threePages());
        EXPECT_EQ(result.status, ReportRunResult::Status::Done);
        EXPECT_EQ(result.files, QStringList { path(c.written) });
        EXPECT_TRUE(QFileInfo(path(c.written)).isFile());
        EXPECT_EQ(saveDialogs(), c.chosen.size());
        EXPECT_EQ(prompts.shown.value(0).caption, QStringLiteral("Export Supplier Report"));
        const QStringList invalid = warnings(QStringLiteral("Invalid Extension"));
        EXPECT_EQ(invalid.size(), c.invalidWarnings);
        if (!invalid.isEmpty()) {
            EXPECT_EQ(invalid[0],
                      QStringLiteral("The file must end with .pdf, .doc, .jpg, .txt or .xls."));
        }
    }
    EXPECT_TRUE(QFile(path(QStringLiteral("report.pdf"))).open(QIODevice::ReadOnly));
    QFile pdf(path(QStringLiteral("report.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Looks at the first bytes to be sure that the file really is a PDF and not just named like
    // one.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // The rejected name must not have been created before the warning, not even as an empty file.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("a.xyz"))));
}

// A preset name skips the save dialog, so there is nobody to ask for a better one. The unknown
// extension is then a failure, where the dialog would just have opened again.
TEST_F(DmPrintTest, PresetNameWithUnknownExtensionWritesNothing)
{
    const ReportRunResult result = print.Export(
        { .title = kTitle, .presetFile = path(QStringLiteral("x.abc")) }, threePages());
    EXPECT_EQ(result.status, ReportRunResult::Status::Failed);
    EXPECT_EQ(warnings(QStringLiteral("Invalid Extension")).size(), 1);
    EXPECT_EQ(saveDialogs(), 0);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The filter chosen in the dialog is stored in the settings by Export itself, since the caller
// passes only a number. Choosing 4 also decides the extension here, turning "sheet" into
// "sheet.xls".
TEST_F(DmPrintTest, ChosenFilterIsTheNextExportsInitialFilter)
{
    Settings.DefaultExportFilter = 1;
    prompts.fileNames << path(QStringLiteral("sheet"));
    prompts.filterChoices << 4;
    const ReportRunResult first = print.Export(
        { .formatIndex = Settings.DefaultExportFilter, .title = kTitle }, threePages());
    EXPECT_EQ(first.files, QStringList { path(QStringLiteral("sheet.xls")) });
    EXPECT_EQ(Settings.DefaultExportFilter, 4);

    // Cancelled: nothing written, the remembered filter stays.
    const ReportRunResult second = print.Export(
        { .formatIndex = Settings.DefaultExportFilter, .title = kTitle }, threePages());
    EXPECT_EQ(second.status, ReportRunResult::Status::Cancelled);
    EXPECT_EQ(prompts.saveFilterIndexes, (QList<int> { 1, 4 }));
    EXPECT_EQ(Settings.DefaultExportFilter, 4);
}

// Reads the exported file back with external tools to check its text, page count and title. If the
// tools are missing the test is skipped at that point, and the page selection further down is not
// checked either.
TEST_F(DmPrintTest, PdfExportHoldsEveryPage)
{
    const QString file = path(QStringLiteral("report.pdf"));
    ASSERT_TRUE(print.Export({ .title = kTitle, .presetFile = file }, threePages()).done());
    const auto text = ToolOutput(QStringLiteral("pdftotext"), { file, QStringLiteral("-") });
    if (!text)
        GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_EQ(PdfPageCount(file), 3);
    // A report that does not name itself carries the service's job title.
    EXPECT_TRUE(ToolOutput(QStringLiteral("pdfinfo"), { file })
                    .value_or(QString())
                    .contains(QStringLiteral("TAVO-Zidede Report")));
    for (const QString &expected :
         { QStringLiteral("PAGE 1 OF 3"), QStringLiteral("PAGE 3 OF 3"), kTitle,
           QStringLiteral("TAVO Zidede\u2122"), QStringLiteral("March 5,2024 3:07 pm"),
           QStringLiteral("Acme Promotions (4321)") })
        EXPECT_TRUE(text->contains(expected)) << expected.toStdString();

    // A page selection renders only those pages.
    const QString two = path(QStringLiteral("two.pdf"));
    // The callback still draws all three pages; the selection decides which of them reach the
    // file, so "2-3" leaves two.
    ASSERT_TRUE(print
                    .Export({ .title = kTitle, .pages = QStringLiteral("2-3"), .presetFile = two },
                            threePages())
                    .done());
    EXPECT_EQ(PdfPageCount(two), 2);
}

// A picture file holds one page, so the page number is put before the extension and the plain name
// "pages.jpg" is not written. The result lists the files in page order.
TEST_F(DmPrintTest, JpegExportWritesOnePicturePerPage)
{
    const ReportRunResult result = print.Export(
        { .title = kTitle, .presetFile = path(QStringLiteral("pages.jpg")) }, threePages());
    ASSERT_TRUE(result.done());
    const QStringList expected
        = { path(QStringLiteral("pages1.jpg")), path(QStringLiteral("pages2.jpg")),
            path(QStringLiteral("pages3.jpg")) };
    EXPECT_EQ(result.files, expected);
    for (const QString &file : expected)
        EXPECT_EQ(QImage(file).size(), QSize(816, 1056)) << file.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("pages.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("pages4.jpg"))));
}

// Goes through each export format, since each may create its file in a different way. Each must
// end as Failed, list no files, show its error text once in a warning and leave the folder as it
// was.
TEST_F(DmPrintTest, FailedExportReportsFailureAndLeavesNothing)
{
    // A folder that cannot be made: its parent is a file.
    ASSERT_TRUE(writeFile(path(QStringLiteral("blocker")), "x"));
    for (const char *extension : { "pdf", "doc", "jpg", "xls", "txt" }) {
        SCOPED_TRACE(extension);
        prompts.shown.clear();
        const QString file = path(QStringLiteral("blocker/out.")) + QLatin1StringView(extension);
        const ReportRunResult result
            = print.Export({ .title = kTitle, .presetFile = file }, threePages());
        EXPECT_EQ(result.status, ReportRunResult::Status::Failed);
        EXPECT_TRUE(result.files.isEmpty());
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(warnings(QStringLiteral("TAVO Zidede")), QStringList { result.error });
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList { QStringLiteral("blocker") });
    }
}

// Giving up in the drawing is not an error: the run ends as Cancelled and the only box is the one
// from the size check. The report asks for 9 inches, more than the 8.5 of the page.
TEST_F(DmPrintTest, AbortedReportWritesNothing)
{
    // Too small a page for the report: the owner aborts after the box.
    const auto tooSmall = [this](report::ReportCanvas &canvas) {
        if (!print.CheckPageSize(canvas, { .width = 9, .height = 10 }))
            canvas.Abort();
    };
    const ReportRunResult result = print.Export(
        { .title = kTitle, .presetFile = path(QStringLiteral("small.pdf")) }, tooSmall);
    EXPECT_EQ(result.status, ReportRunResult::Status::Cancelled);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].caption, QStringLiteral("Invalid Page Size"));
}

// A run that lasts shows "Report Status" with the page it is on; Cancel there ends the run at
// the next page and writes nothing, and the window goes with the run.
TEST_F(DmPrintTest, CancelInTheStatusWindowEndsTheRunAndWritesNothing)
{
    const auto savedDelay = DelayedProgress::showAfter;
    // With no delay the window is there from the first page, so the short run can be watched at
    // all. The value is shared by later runs and is put back after the export.
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    QStringList labels;
    int pagesAfterCancel = 0;
    bool cancelled = false;
    const auto longRun = [&](report::ReportCanvas &canvas) {
        // The drawing has to ask Aborted itself to stop early. The upper limit of 49 pages ends
        // the loop if the cancel is not noticed.
        for (int page = 1; page < 50 && !canvas.Aborted(); ++page) {
            canvas.PrintXY(1, 1, QStringLiteral("page %1").arg(page));
            QProgressDialog *status = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<QProgressDialog *>(top); dialog && top->isVisible())
                    status = dialog;
            }
            // An ASSERT inside a lambda only leaves the lambda. The export then carries on with
            // the pages drawn so far, and the checks after it still run.
            ASSERT_NE(status, nullptr);
            EXPECT_EQ(status->windowTitle(), QStringLiteral("Report Status"));
            labels << status->labelText();
            if (cancelled)
                ++pagesAfterCancel;
            if (page == 3) {
                QPushButton *cancel = status->findChild<QPushButton *>();
                ASSERT_NE(cancel, nullptr);
                cancel->click();
                cancelled = true;
            }
            // The click on page 3 has to take effect by the time this call returns. If it did not,
            // the loop would draw a fourth page and both the labels and the count of pages after
            // the cancel would show it.
            canvas.NewPage();
        }
    };
    const QString file = path(QStringLiteral("long.pdf"));
    const ReportRunResult result = print.Export({ .title = kTitle, .presetFile = file }, longRun);
    DelayedProgress::showAfter = savedDelay;

    EXPECT_EQ(result.status, ReportRunResult::Status::Cancelled);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_EQ(
        labels,
        (QStringList { QStringLiteral("Generating page 1"), QStringLiteral("Generating page 2"),
                       QStringLiteral("Generating page 3") }));
    EXPECT_EQ(pagesAfterCancel, 0);
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QProgressDialog *>(top) && top->isVisible());
}

// The status window stays up while the recorded pages are written to the file, saying which;
// its Cancel during the write ends the run with no file written.
TEST_F(DmPrintTest, TheStatusWindowStaysOverTheWriteAndItsCancelWritesNothing)
{
    const auto savedDelay = DelayedProgress::showAfter;
    const auto savedEvents = DelayedProgress::eventsEvery;
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    // The timer can fire only while events are handled. With no pause between those moments each
    // short step can be seen; otherwise labels of quickly written pages could be missed.
    DelayedProgress::eventsEvery = std::chrono::milliseconds(0);
    QStringList labels;
    QString cancelAt;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QProgressDialog *status = ShownProgress(QStringLiteral("Report Status"));
        if (!status)
            return;
        // The timer fires many times during one page, so a label is noted only when it differs
        // from the last one.
        if (labels.isEmpty() || labels.last() != status->labelText())
            labels << status->labelText();
        if (status->labelText() == cancelAt)
            status->findChild<QPushButton *>()->click();
    });
    watch.start(0);

    const QString whole = path(QStringLiteral("whole.pdf"));
    const ReportRunResult written
        = print.Export({ .title = kTitle, .presetFile = whole }, threePages());
    // Set only now, so the first run goes through without a click and proves that all pages are
    // announced and written.
    cancelAt = QStringLiteral("Writing page 2 of 3");
    // Takes the labels of the first run and leaves an empty list for the second, whose last entry
    // must then be the label at which Cancel was clicked.
    const QStringList writtenLabels = std::exchange(labels, {});
    const QString cancelled = path(QStringLiteral("cancelled.pdf"));
    const ReportRunResult stopped
        = print.Export({ .title = kTitle, .presetFile = cancelled }, threePages());
    watch.stop();
    DelayedProgress::showAfter = savedDelay;
    DelayedProgress::eventsEvery = savedEvents;

    EXPECT_EQ(written.status, ReportRunResult::Status::Done);
    EXPECT_GT(QFileInfo(whole).size(), 0);
    EXPECT_EQ(writtenLabels,
              (QStringList { QStringLiteral("Generating page 1"),
                             QStringLiteral("Generating page 2"),
                             QStringLiteral("Generating page 3"),
                             QStringLiteral("Writing page 1 of 3"),
                             QStringLiteral("Writing page 2 of 3"),
                             QStringLiteral("Writing page 3 of 3") }));
    EXPECT_EQ(stopped.status, ReportRunResult::Status::Cancelled);
    EXPECT_EQ(labels.last(), cancelAt);
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    // Only the first run's file may be there. This also rules out a partly written file under some
    // other name left by the cancelled run.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("whole.pdf") });
    EXPECT_EQ(ShownProgress(), nullptr);
}

// The setting asks for a logo that the empty data folder does not have, so the header fails in the
// middle of the drawing. Export must turn that into a Failed result that names the file, show one
// warning and write nothing.
TEST_F(DmPrintTest, ErrorInTheDrawingEndsTheRun)
{
    Settings.HeaderLogo = true; // no logo file in the data folder
    QTemporaryDir data;
    SetDataLocationOverride(data.path());
    const ReportRunResult result = print.Export(
        { .title = kTitle, .presetFile = path(QStringLiteral("logo.pdf")) }, threePages());
    SetDataLocationOverride(std::nullopt);
    EXPECT_EQ(result.status, ReportRunResult::Status::Failed);
    EXPECT_TRUE(result.error.contains(QStringLiteral("ReportHeadLogo.bmp")));
    EXPECT_EQ(warnings(QStringLiteral("TAVO Zidede")).size(), 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// ---- e-mail

class DmPrintEmailTest : public DmPrintTest
{
protected:
    DmPrintEmailTest()
        : m_savedSession(SessionTempDir)
    {
        SessionTempDir = session.path();
    }
    ~DmPrintEmailTest() override
    {
        UnloadMapi();
        SessionTempDir = m_savedSession;
    }

    // The process number keeps test programs running at the same time apart, since some tests also
    // place files in the system's temporary folder.
    QString base = QStringLiteral("dmprint_test_%1_mail").arg(QCoreApplication::applicationPid());
    // This run's session folder, where attachments are rendered.
    QString temp(const QString &suffix) const { return session.filePath(base + suffix); }
    // The system's temporary folder, shared with every other user.
    QString shared(const QString &suffix) const { return QDir::tempPath() + u'/' + base + suffix; }
    // Returns the bare file names of one mail's attachments. If there is no mail with that index,
    // the list is empty and the comparison fails without a crash.
    QStringList attachedNames(int mail) const
    {
        QStringList names;
        for (const QString &file : shell.mails.value(mail).attachments)
            names << QFileInfo(file).fileName();
        return names;
    }

    QTemporaryDir session;

private:
    QString m_savedSession;
};

// Format 0 is PDF, 1 is DOC and 2 is one JPEG per page. Pictures are rendered as base plus number
// and attached under another name: "1.jpg" in the session folder becomes "_pg1.jpg" in the mail.
// Only the PDF mail carries the note about the reader.
TEST_F(DmPrintEmailTest, AttachmentsAreNamedAfterTheBaseName)
{
    struct Case
    {
        int format;
        QStringList attached;
        QStringList made; // in the session folder while rendering
        bool pdfNote;
    };
    const QList<Case> cases = {
        { 0, { base + QStringLiteral(".pdf") }, { temp(QStringLiteral(".pdf")) }, true },
        { 1, { base + QStringLiteral(".doc") }, { temp(QStringLiteral(".doc")) }, false },
        { 2,
          { base + QStringLiteral("_pg1.jpg"), base + QStringLiteral("_pg2.jpg"),
            base + QStringLiteral("_pg3.jpg") },
          { temp(QStringLiteral("1.jpg")), temp(QStringLiteral("2.jpg")),
            temp(QStringLiteral("3.jpg")) },
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        shell.mails.clear();
        // Left by an earlier mail, read-only: replaced.
        ASSERT_TRUE(writeFile(c.made.at(0), "old"));
        QFile::setPermissions(c.made.at(0), QFile::ReadOwner);
        const ReportRunResult result = print.Email({ .format = c.format,
                                                     .baseName = base,
                                                     .recipient = QStringLiteral("a@b.com"),
                                                     .subject = kTitle },
                                                   threePages());
        EXPECT_TRUE(result.done());
        // The result still names the rendered files although they are removed once the mail has
        // its copies, so a caller must not expect to open them.
        EXPECT_EQ(result.files, c.made);
        ASSERT_EQ(shell.mails.size(), 1);
        EXPECT_EQ(shell.mails[0].recipient, QStringLiteral("a@b.com"));
        EXPECT_EQ(shell.mails[0].subject, kTitle);
        EXPECT_EQ(attachedNames(0), c.attached);
        EXPECT_EQ(shell.mails[0].body, c.pdfNote ? PdfMailNote() : QString());
        // The attached copy is the new rendering, and our own files are gone.
        EXPECT_NE(QFileInfo(shell.mails[0].attachments.value(0)).size(), 3);
        for (const QString &file : c.made)
            EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    }
}

// Compares the note character by character, including 59 underscores in each rule and the mix of
// line ends: it starts with two bare line feeds and uses CR LF from there on.
TEST(DmPrintMailNote, PointsToTheReaderBetweenRules)
{
    const QString rule(59, u'_');
    EXPECT_EQ(PdfMailNote(),
              QStringLiteral("\n\n") + rule
                  + QStringLiteral("\r\n\n Note: You will need Adobe Reader to view the\r\n"
                                   " attachment.  If you do not have Adobe Reader, you\r\n"
                                   " may download it for free from\r\n"
                                   " https://get.adobe.com/reader/.\r\n")
                  + rule + QStringLiteral("\r\n"));
}

// With JPEG only the second page is blocked, so the first may already have been written. One
// missing page is enough to send no mail, and the pages made before it have to be removed again.
TEST_F(DmPrintEmailTest, AttachmentThatWasNotMadeSendsNoMail)
{
    // The attachment's name is taken by a folder: the file cannot be written.
    for (const auto &[format, blocked] : QList<QPair<int, QString>> {
             { 0, temp(QStringLiteral(".pdf")) }, { 2, temp(QStringLiteral("2.jpg")) } }) {
        SCOPED_TRACE(format);
        prompts.shown.clear();
        ASSERT_TRUE(QDir().mkpath(blocked));
        const ReportRunResult result
            = print.Email({ .format = format, .baseName = base }, threePages());
        // The blocking folder is removed before the checks, so that neither a failing check nor
        // the next format finds it in the way.
        QDir(blocked).removeRecursively();
        EXPECT_EQ(result.status, ReportRunResult::Status::Failed);
        EXPECT_TRUE(result.files.isEmpty());
        EXPECT_TRUE(shell.mails.isEmpty());
        EXPECT_EQ(warnings(QStringLiteral("Attachment missing")),
                  QStringList { QStringLiteral("The attachment could not be created.") });
        EXPECT_EQ(QDir(session.path()).entryList(QDir::Files | QDir::System), QStringList());
    }
}

TEST_F(DmPrintEmailTest, AttachmentsAreRenderedPrivatelyWithoutFollowingLinks)
{
    // Another user could plant a link under the attachment's name in the shared folder; one
    // in our own folder is as harmless. Neither its target nor its rights may change.
    QTemporaryDir elsewhere;
    struct Case
    {
        QString link;
        int format;
    };
    const QList<Case> cases = {
        { shared(QStringLiteral(".pdf")), 0 },
        { shared(QStringLiteral("1.jpg")), 2 },
        { temp(QStringLiteral(".pdf")), 0 },
        { temp(QStringLiteral("1.jpg")), 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        shell.mails.clear();
        const QString target = elsewhere.filePath(QStringLiteral("victim"));
        ASSERT_TRUE(writeFile(target, "victim"));
        // The target is read-only, so writing through the link or loosening the file's rights
        // would each be noticed by the checks below.
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadUser));
        ASSERT_TRUE(QFile::link(target, c.link));

        const ReportRunResult result
            = print.Email({ .format = c.format, .baseName = base }, threePages());
        // Noted before the link is removed, because the later check needs to know what the run
        // itself left there.
        const bool linkLeft = QFileInfo(c.link).isSymLink();
        QFile::remove(c.link);

        EXPECT_TRUE(result.done());
        QFile victim(target);
        ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
        EXPECT_EQ(victim.readAll(), QByteArray("victim"));
        EXPECT_EQ(
            victim.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther), 0);
        // The shared folder is not touched at all.
        EXPECT_EQ(linkLeft, !c.link.startsWith(session.path() + u'/'));
        for (const QString &file : result.files)
            EXPECT_TRUE(file.startsWith(session.path() + u'/')) << file.toStdString();
        ASSERT_EQ(shell.mails.size(), 1);
        const QString attached = shell.mails[0].attachments.value(0);
        if (c.format == 0) {
            QFile pdf(attached);
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            EXPECT_TRUE(pdf.read(4) == "%PDF");
        } else {
            EXPECT_EQ(QImage(attached).size(), QSize(816, 1056));
        }
        // Removed at the end of each case because the read-only file could not be written again by
        // the next one.
        QFile::remove(target);
    }
}

// Renders two of three pages while a file named like the third already exists. If the attachments
// were gathered by looking for numbered files and not from this run's list, the old page would be
// mailed too.
TEST_F(DmPrintEmailTest, OnlyThePagesThisRunRenderedAreAttached)
{
    // A page left by an older, longer mail, after a gap.
    for (const QString &stale : { shared(QStringLiteral("3.jpg")), temp(QStringLiteral("3.jpg")) })
        ASSERT_TRUE(writeFile(stale, "stale"));
    const ReportRunResult result = print.Email(
        { .format = 2, .baseName = base, .pages = QStringLiteral("1-2") }, threePages());
    QFile::remove(shared(QStringLiteral("3.jpg")));
    EXPECT_TRUE(result.done());
    EXPECT_EQ(result.files,
              QStringList({ temp(QStringLiteral("1.jpg")), temp(QStringLiteral("2.jpg")) }));
    ASSERT_EQ(shell.mails.size(), 1);
    EXPECT_EQ(
        attachedNames(0),
        QStringList({ base + QStringLiteral("_pg1.jpg"), base + QStringLiteral("_pg2.jpg") }));
}

// Page 7 of a three-page report selects nothing. That is no failure: the mail goes out without
// attachments and without a warning, unlike a page that was selected but could not be written.
TEST_F(DmPrintEmailTest, JpegMailWithoutPagesGoesWithoutAttachments)
{
    const ReportRunResult result = print.Email(
        { .format = 2, .baseName = base, .pages = QStringLiteral("7") }, threePages());
    EXPECT_TRUE(result.done());
    ASSERT_EQ(shell.mails.size(), 1);
    EXPECT_TRUE(shell.mails[0].attachments.isEmpty());
    EXPECT_TRUE(warnings(QStringLiteral("Attachment missing")).isEmpty());
}

// The attachments were made, but the run still counts as Failed when the mail program refuses
// them. The result then lists no files, and the rendered ones are removed just as after a mail
// that was sent.
TEST_F(DmPrintEmailTest, MailProgramThatFailsIsNoSuccess)
{
    shell.mailResult = DesktopShell::MailResult::Failed;
    const QList<QPair<int, QString>> cases
        = { { 0, temp(QStringLiteral(".pdf")) }, { 2, temp(QStringLiteral("1.jpg")) } };
    for (const auto &[format, made] : cases) {
        SCOPED_TRACE(format);
        prompts.shown.clear();
        const ReportRunResult result
            = print.Email({ .format = format, .baseName = base }, threePages());
        EXPECT_EQ(result.status, ReportRunResult::Status::Failed);
        EXPECT_TRUE(result.files.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(made));
        // The mail side has said why; no second box.
        EXPECT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(warnings(QStringLiteral("Problem Sending Message")).size(), 1);
    }
}

// An unknown format has no extension, so a name built from it would be the bare base name. A file
// that happens to have that name must be neither mailed nor deleted.
TEST_F(DmPrintEmailTest, UnknownFormatLeavesOtherFilesAlone)
{
    // A file named just like the base name is not an attachment of ours.
    ASSERT_TRUE(writeFile(temp(QString()), "keep"));
    const ReportRunResult result = print.Email({ .format = 7, .baseName = base }, threePages());
    EXPECT_TRUE(QFileInfo::exists(temp(QString())));
    QFile::remove(temp(QString()));
    EXPECT_EQ(result.status, ReportRunResult::Status::Failed);
    EXPECT_TRUE(shell.mails.isEmpty());
}

// ---- print and web pages

TEST_F(DmPrintTest, PrintGoesToTheChosenPrinterAndPages)
{
    const QString file = path(QStringLiteral("printed.pdf"));
    prompts.printAnswers << FakePrompts::PrintAnswer { .fromPage = 2,
                                                       .toPage = 3,
                                                       .outputFile = file };
    const ReportRunResult result = print.Print({ .firstPage = 1, .lastPage = 40 }, threePages());
    ASSERT_TRUE(result.done());
    EXPECT_EQ(result.files, QStringList { file });
    EXPECT_EQ(prompts.printLimits, (QList<QPair<int, int>> { { 1, 40 } }));
    const auto text = ToolOutput(QStringLiteral("pdftotext"), { file, QStringLiteral("-") });
    if (!text)
        GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_EQ(PdfPageCount(file), 2);
    EXPECT_FALSE(text->contains(QStringLiteral("PAGE 1 OF 3")));
    EXPECT_TRUE(text->contains(QStringLiteral("PAGE 2 OF 3")));
    EXPECT_TRUE(text->contains(QStringLiteral("PAGE 3 OF 3")));
}

// No answer is queued, so the print dialog counts as cancelled. The drawing must not even be
// started, since it could take long or show boxes of its own.
TEST_F(DmPrintTest, CancelledPrintDialogDrawsNothing)
{
    bool drawn = false;
    const ReportRunResult result = print.Print({}, [&](report::ReportCanvas &) { drawn = true; });
    EXPECT_EQ(result.status, ReportRunResult::Status::Cancelled);
    EXPECT_FALSE(drawn);
}

TEST_F(DmPrintTest, PrintingWindowDisablesTheMainWindowWhileShown)
{
    // Declared before the main window so that it is destroyed after it.
    ClientGlobalsGuard globals;
    auto main = std::make_unique<TfrmMain>(CM);
    frmMain = main.get();
    main->show();
    {
        // First the window on its own: showing it disables the main window, and closing it is
        // enough to enable it again, without waiting for its destruction.
        TfrmPrinting printing(main.get());
        printing.show();
        EXPECT_FALSE(main->isEnabled());
        printing.close();
        EXPECT_TRUE(main->isEnabled());
    }

    // The print run shows it while the report is drawn.
    print.SetPrintingWindowFactory(
        [] { return std::unique_ptr<QWidget>(std::make_unique<TfrmPrinting>(frmMain)); });
    // Starts as true, so the check below also fails if the drawing was not run at all.
    bool enabledWhileDrawing = true;
    prompts.printAnswers << FakePrompts::PrintAnswer { .outputFile
                                                       = path(QStringLiteral("p.pdf")) };
    print.Print({}, [&](report::ReportCanvas &) { enabledWhileDrawing = main->isEnabled(); });
    EXPECT_FALSE(enabledWhileDrawing);
    EXPECT_TRUE(main->isEnabled());
    main.reset();
}

// The caller may have reserved the name by creating a file, so ExportHTML has to replace that file
// with a folder. The process's working folder must be the same afterwards, as relative paths
// elsewhere depend on it.
TEST_F(DmPrintTest, HtmlPagesGoIntoAFolderOfTheirOwn)
{
    const QString folder = path(QStringLiteral("web"));
    ASSERT_TRUE(writeFile(folder, "reserved")); // the caller's reserved name
    const QString before = QDir::currentPath();
    const ReportRunResult result = print.ExportHTML(
        { .folder = folder, .fileName = QStringLiteral("report.html"), .separatePages = true },
        threePages());
    ASSERT_TRUE(result.done());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(result.files.contains(folder + QStringLiteral("/report.html")));
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/report.html")).isFile());
    EXPECT_EQ(QDir::currentPath(), before);
}

// The pages are titled with the name given, not the page file's name.
TEST_F(DmPrintTest, HtmlPagesCarryTheGivenTitle)
{
    const QString folder = path(QStringLiteral("web"));
    const ReportRunResult result = print.ExportHTML({ .folder = folder,
                                                      .fileName = QStringLiteral("Spring1.html"),
                                                      .title = QStringLiteral("Spring"),
                                                      .separatePages = true },
                                                    threePages());
    ASSERT_TRUE(result.done());
    QFile page(folder + QStringLiteral("/Spring1.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    EXPECT_TRUE(html.contains("<title>Spring</title>")) << html.left(400).constData();
    EXPECT_TRUE(html.contains("<h1>Spring</h1>")) << html.left(400).constData();
    // The closing tag is part of the searched text, so this catches the file name used as a title
    // or heading but not one inside a link's address.
    EXPECT_FALSE(html.contains("Spring1.html</")) << html.left(400).constData();
}

// ---- boxes after a run

namespace {

// The titles of the windows on screen.
QString windowsOnScreen()
{
    QStringList titles;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible())
            titles << top->windowTitle();
    return titles.join(u", ");
}

} // namespace

// A run that fails tells why once its "Report Status" or "Printing" window and its hourglass are
// gone, however it failed: in the engine, in the owner's drawing, for want of an attachment, or
// in the mail program.
TEST_F(DmPrintEmailTest, AFailedRunIsToldOnceItsWindowsAreGone)
{
    const auto savedDelay = DelayedProgress::showAfter;
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    QTemporaryDir data;
    // The folder stays empty, so the cases that turn on the logo fail in the header.
    SetDataLocationOverride(data.path());
    // A plain window with a title stands for the printing window, so it can be recognised on
    // screen without needing a main window.
    print.SetPrintingWindowFactory([] {
        auto window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("Printing"));
        return window;
    });
    // A folder that cannot be made (its parent is a file), and a page file's name taken by a
    // folder: neither the export nor the web pages can be written.
    ASSERT_TRUE(writeFile(path(QStringLiteral("blocker")), "x"));
    const QString web = path(QStringLiteral("web"));
    ASSERT_TRUE(QDir().mkpath(web + QStringLiteral("/report.html")));
    // Each case runs through a callback that gets the prompts in use, because the print cases must
    // queue their dialog answer there. The last field turns on the missing logo and defaults to
    // off.
    const struct
    {
        const char *what;
        QString caption;
        std::function<ReportRunResult(FakePrompts &answers)> run;
        bool logoMissing = false;
    } cases[] = {
        { "export that cannot be written", QStringLiteral("TAVO Zidede"),
          [&](FakePrompts &) {
              return print.Export(
                  { .title = kTitle, .presetFile = path(QStringLiteral("blocker/out.pdf")) },
                  threePages());
          } },
        { "web pages that cannot be written", QStringLiteral("TAVO Zidede"),
          [&](FakePrompts &) {
              return print.ExportHTML({ .folder = web, .fileName = QStringLiteral("report.html") },
                                      threePages());
          } },
        { "mail in an unknown format", QStringLiteral("Attachment missing"),
          [&](FakePrompts &) {
              return print.Email({ .format = 7, .baseName = base }, threePages());
          } },
        { "mail whose picture cannot be named", QStringLiteral("Attachment missing"),
          [&](FakePrompts &) {
              // EXPECT is used here because an ASSERT returns without a value and so cannot be
              // used in a function that has to return a result.
              EXPECT_TRUE(QDir().mkpath(temp(QStringLiteral("2.jpg"))));
              const ReportRunResult result
                  = print.Email({ .format = 2, .baseName = base }, threePages());
              QDir(temp(QStringLiteral("2.jpg"))).removeRecursively();
              return result;
          } },
        { "mail the mail program does not take", QStringLiteral("Problem Sending Message"),
          [&](FakePrompts &) {
              shell.mailResult = DesktopShell::MailResult::Failed;
              const ReportRunResult result
                  = print.Email({ .format = 0, .baseName = base }, threePages());
              // The shell is shared by the cases, so the failure is switched off again and the
              // later ones fail only for their own reason.
              shell.mailResult = DesktopShell::MailResult::Started;
              return result;
          } },
        { "print whose drawing fails", QStringLiteral("TAVO Zidede"),
          [&](FakePrompts &answers) {
              answers.printAnswers
                  << FakePrompts::PrintAnswer { .outputFile = path(QStringLiteral("p.pdf")) };
              return print.Print({}, threePages());
          },
          true },
        { "print whose drawing fails, engine status", QStringLiteral("TAVO Zidede"),
          [&](FakePrompts &answers) {
              answers.printAnswers
                  << FakePrompts::PrintAnswer { .outputFile = path(QStringLiteral("p.pdf")) };
              return print.Print({ .engineStatus = true }, threePages());
          },
          true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new set of prompts for each case starts with no boxes and no queued answers, so the
        // counts below belong to this case alone.
        FakePrompts watch;
        QStringList windowsAtBox;
        QList<bool> busyAtBox;
        watch.whenShown = [&](const FakePrompts::Shown &entry) {
            // The print dialog is also recorded as shown, but it comes before the run and is not
            // the box under test, so no state is noted for it.
            if (entry.kind != u"print") {
                windowsAtBox << windowsOnScreen();
                busyAtBox << (QGuiApplication::overrideCursor() != nullptr);
            }
        };
        Settings.HeaderLogo = c.logoMissing; // no logo file in the data folder
        const ReportRunResult result = c.run(watch);
        EXPECT_EQ(result.status, ReportRunResult::Status::Failed);
        // The cases with the missing logo are the two print cases, which show the print dialog and
        // then the warning. The others show just one box, which also rules out a failure being
        // told twice.
        ASSERT_EQ(watch.shown.size(), c.logoMissing ? 2 : 1); // the print dialog first
        EXPECT_EQ(watch.shown.last().caption, c.caption);
        ASSERT_EQ(windowsAtBox.size(), 1);
        EXPECT_EQ(windowsAtBox.first().toStdString(), "");
        EXPECT_EQ(busyAtBox, QList<bool> { false });
        // Checked again after the run, since a busy cursor could also be set once the box has been
        // closed and then be left behind.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(ShownProgress(), nullptr);
    }
    Settings.HeaderLogo = false;
    SetDataLocationOverride(std::nullopt);
    DelayedProgress::showAfter = savedDelay;
}
