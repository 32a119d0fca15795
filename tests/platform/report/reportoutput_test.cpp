// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/report/imagedevice.h"
#include "platform/report/painterdevice.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"
#include "tests/platform/report/canvastestreport.h"

#include <QFile>
#include <QImageReader>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include "tests/support/externaltool.h"

#include <optional>

using namespace report;

namespace {

// Checks report output end to end: documents recorded through a canvas are written as PDF files,
// replayed onto a printer, or drawn as images, and the results are read back. PDF results go
// through poppler's command-line tools, whose text output is matched with patterns or whose page
// picture is sampled; image results are sampled pixel by pixel or checked by size. Positions are
// recorded in inches, so expected values are inches times 72 for PDF points and times 96 for
// pixels. The PDF tests share a fixture that owns a temporary folder, and a test that finds its
// poppler tool absent is skipped.
const ReportFont kFont { QStringLiteral("Liberation Sans"), 12 };

// Declares a QString reference named by the first argument, bound to an optional that lives beside
// it in the same scope. The argument list is variadic because the preprocessor splits a braced
// list at its commas, and __VA_ARGS__ joins it again. GTEST_SKIP returns from the enclosing
// function, so this works only directly in a test body or another void function, and it needs a
// block of its own, not an unbraced if.
#define POPPLER_OR_SKIP(variable, tool, ...)                                                       \
    const std::optional<QString> variable##Output                                                  \
        = ToolOutput(QStringLiteral(tool), __VA_ARGS__);                                           \
    if (!variable##Output)                                                                         \
        GTEST_SKIP() << tool " (poppler-utils) is not installed";                                  \
    const QString &variable = *variable##Output

bool has(const QString &text, const QString &pattern)
{
    // The multiline option lets ^ and $ match at every line, so a pattern such as ^Pages:\s+2$ can
    // find its line in the middle of a tool's output.
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).hasMatch();
}

struct WordBox
{
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The box of a word in the XHTML that "pdftotext -bbox" writes, in points.
std::optional<WordBox> wordBox(const QString &bbox, const QString &word)
{
    // The word is escaped so that its characters match literally. The four captures are the box's
    // edges, and the first occurrence in the whole document wins, so callers look for words that
    // occur once.
    const QRegularExpression pattern(
        QStringLiteral(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">)re")
        + QRegularExpression::escape(word) + QStringLiteral("</word>"));
    const QRegularExpressionMatch match = pattern.match(bbox);
    if (!match.hasMatch())
        return std::nullopt;
    return WordBox { match.captured(1).toDouble(), match.captured(2).toDouble(),
                     match.captured(3).toDouble(), match.captured(4).toDouble() };
}

// A Letter page with a word whose baseline starts at (1, 2) inches, then a landscape page.
ReportDocument markerDocument(double *markerWidth)
{
    RecordingDevice device;
    ReportCanvas canvas(device);
    canvas.SetFont(kFont);
    canvas.BeginDoc(8.5, 11);
    canvas.PrintXY(1, 2, QStringLiteral("Marker"));
    *markerWidth = canvas.TextWidth(QStringLiteral("Marker"));
    // A second BeginDoc without an EndDoc before it starts another page with its own size, which
    // gives one document mixing portrait and landscape.
    canvas.BeginDoc(11, 8.5);
    canvas.PrintXY(9, 1, QStringLiteral("Wide"));
    canvas.EndDoc();
    return device.document();
}

bool dark(const QImage &image, int x, int y)
{
    // Black smoothed at an edge turns grey, so anything below a quarter of the 0 to 255 range
    // passes as dark. The coordinates must lie inside the image.
    return qGray(image.pixel(x, y)) < 64;
}

// GoogleTest builds a new fixture for each test, so each gets an empty folder, and QTemporaryDir
// removes it with its files afterwards.
class PdfOutputTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(PdfOutputTest, WritesEveryPageWithItsTextTitleAndMaker)
{
    const QString file = path(QStringLiteral("report.pdf"));
    QString error;
    ASSERT_TRUE(WritePdf(CanvasTestDocument(), file, {}, &error)) << error.toStdString();

    POPPLER_OR_SKIP(info, "pdfinfo", { file });
    EXPECT_TRUE(has(info, QStringLiteral(R"(^Pages:\s+2$)"))) << info.toStdString();
    EXPECT_TRUE(has(info, QStringLiteral(R"(^Title:\s+Canvas Test$)")));
    EXPECT_TRUE(has(info, QStringLiteral(R"(^Creator:\s+TAVO$)")));
    // 396 by 216 points is 5.5 by 3 inches.
    EXPECT_TRUE(has(info, QStringLiteral(R"(^Page size:\s+396 x 216 pts)")));
    POPPLER_OR_SKIP(meta, "pdfinfo", { QStringLiteral("-meta"), file });
    EXPECT_TRUE(has(meta, QStringLiteral(R"(<dc:creator>\s*<rdf:Seq>\s*<rdf:li>TAVO</rdf:li>)")))
        << meta.toStdString();

    POPPLER_OR_SKIP(text, "pdftotext", { QStringLiteral("-layout"), file, QStringLiteral("-") });
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one empty; hence at least two rather than exactly two.
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 2);
    for (const char *expected : { "Canvas Test", "Prices as quoted on the first of", "the month,",
                                  "Item", "Price", "Widget 1", "3.00", "Page 1" })
        EXPECT_TRUE(pages[0].contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(pages[1].contains(QLatin1String("Widget 7")));
    EXPECT_TRUE(pages[1].contains(QLatin1String("21.00")));
    // This is a substring search: a Widget 10 on the second page would fail it too.
    EXPECT_FALSE(pages[1].contains(QLatin1String("Widget 1")));
}

TEST_F(PdfOutputTest, WritesOnlyTheChosenPages)
{
    const QString file = path(QStringLiteral("page2.pdf"));
    QString error;
    // Page numbers count from 1, so 2 picks the page that holds Widget 7.
    ASSERT_TRUE(WritePdf(CanvasTestDocument(), file, { 2 }, &error)) << error.toStdString();
    POPPLER_OR_SKIP(info, "pdfinfo", { file });
    EXPECT_TRUE(has(info, QStringLiteral(R"(^Pages:\s+1$)")));
    POPPLER_OR_SKIP(text, "pdftotext", { QStringLiteral("-layout"), file, QStringLiteral("-") });
    EXPECT_TRUE(text.contains(QLatin1String("Widget 7")));
    EXPECT_FALSE(text.contains(QLatin1String("Widget 1")));
}

// The PDF writer and the printer both get each page's own size and the items at their inch
// positions from the paper's corner, whatever margins the device would keep.
TEST_F(PdfOutputTest, PlacesItemsAtTheirInchPositionsOnEachTarget)
{
    double markerWidth = 0;
    const ReportDocument document = markerDocument(&markerWidth);
    const QString viaWriter = path(QStringLiteral("writer.pdf"));
    const QString viaPrinter = path(QStringLiteral("printer.pdf"));
    QString error;
    ASSERT_TRUE(WritePdf(document, viaWriter, {}, &error)) << error.toStdString();
    {
        // The block destroys the device and then the printer it draws on before the file is read
        // below.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(viaPrinter);
        PainterDevice device(printer);
        ReplayDocument(document, device);
        ASSERT_TRUE(device.finish());
    }

    for (const QString &file : { viaWriter, viaPrinter }) {
        SCOPED_TRACE(file.toStdString());
        // Given a page range, pdfinfo prints a size line for each page, which is what shows the
        // second page's own size.
        POPPLER_OR_SKIP(info, "pdfinfo",
                        { QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                          QStringLiteral("2"), file });
        EXPECT_TRUE(has(info, QStringLiteral(R"(^Page\s+1 size:\s+612 x 792 pts)")))
            << info.toStdString();
        EXPECT_TRUE(has(info, QStringLiteral(R"(^Page\s+2 size:\s+792 x 612 pts)")));

        POPPLER_OR_SKIP(bbox, "pdftotext", { QStringLiteral("-bbox"), file, QStringLiteral("-") });
        const std::optional<WordBox> marker = wordBox(bbox, QStringLiteral("Marker"));
        ASSERT_TRUE(marker) << bbox.toStdString();
        EXPECT_NEAR(marker->xMin, 72, 0.5);
        EXPECT_NEAR(marker->xMax - marker->xMin, markerWidth * 72, 0.5);
        // The baseline lies 2 inches, or 144 points, below the top edge, so the word's box must
        // reach both above and below it. An origin moved by a half-inch margin would shift the box
        // 36 points, well clear of that line.
        EXPECT_LT(marker->yMin, 144);
        EXPECT_GT(marker->yMax, 144);
        const std::optional<WordBox> wide = wordBox(bbox, QStringLiteral("Wide"));
        ASSERT_TRUE(wide);
        // 9 inches is 648 points, beyond the 612 point width of the first page, so the word fits
        // only on the landscape sheet.
        EXPECT_NEAR(wide->xMin, 9 * 72, 0.5);
    }
}

// Lines are held back to be drawn together; each page's, the last page's too, land on it.
TEST_F(PdfOutputTest, EveryPageShowsItsOwnClosingRule)
{
    // Asked first because the run below is asserted to succeed, and a missing tool would otherwise
    // count as a failure instead of a skip.
    if (!HasTool(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const ReportDocument document = CanvasTestDocument();
    const QString file = path(QStringLiteral("rules.pdf"));
    QString error;
    ASSERT_TRUE(WritePdf(document, file, {}, &error)) << error.toStdString();
    ASSERT_TRUE(RunTool(QStringLiteral("pdftoppm"),
                        { QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), file,
                          path(QStringLiteral("page")) })
                    .ok());
    for (size_t i = 0; i < document.pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QImage page(path(QStringLiteral("page-%1.png").arg(i + 1)));
        ASSERT_FALSE(page.isNull());
        // The table's closing rule is the last line of the page, drawn 2 points thick.
        const auto &items = document.pages[i].items;
        // Searching from the back finds the line recorded last, whatever other items follow it.
        const auto rule = std::find_if(items.rbegin(), items.rend(), [](const ReportItem &item) {
            return item.kind == ItemKind::Line;
        });
        ASSERT_NE(rule, items.rend());
        ASSERT_DOUBLE_EQ(rule->penWidth, 2);
        const int x = int((rule->x + rule->x2) / 2 * 96);
        // Two points are about 2.67 pixels, centred on the rule's y. Where that falls on a pixel
        // boundary the rule covers the rows on both sides, so the row above is accepted as well.
        const int y = int(rule->y * 96);
        EXPECT_TRUE(dark(page, x, y) || dark(page, x, y - 1));
    }
}

// Three ways to fail: a folder that does not exist, a document without pages, and page 7 of a
// two-page document. The last two aim at an existing file, whose old content must survive.
TEST_F(PdfOutputTest, FailureIsReportedAndLeavesNoPartialFile)
{
    QString error;
    const QString missingFolder = path(QStringLiteral("missing/report.pdf"));
    EXPECT_FALSE(WritePdf(CanvasTestDocument(), missingFolder, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missingFolder));

    const QString existing = path(QStringLiteral("old.pdf"));
    {
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Cleared before each call so that a message left by the previous failure cannot satisfy the
    // next check.
    error.clear();
    EXPECT_FALSE(WritePdf(ReportDocument(), existing, {}, &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(WritePdf(CanvasTestDocument(), existing, { 7 }, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile old(existing);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST(ImageOutputTest, LetterPageAt96DpiShowsItemsWhereTheyLie)
{
    RecordingDevice recording;
    ReportCanvas canvas(recording);
    canvas.SetFont(kFont);
    canvas.BeginDoc(8.5, 11);
    canvas.SetPenWidth(2);
    canvas.MoveTo(1, 1);
    canvas.LineTo(7.5, 1);
    // With pen width 0 the box has a fill and no outline.
    canvas.SetPenWidth(0);
    canvas.Rectangle(2, 3, 3, 4, QColor(255, 0, 0));
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    canvas.StretchDraw(5, 3, 6, 4, blue);
    canvas.PrintXY(1, 6, QStringLiteral("HHHHHHHH"));
    const double textWidth = canvas.TextWidth(QStringLiteral("HHHHHHHH"));
    canvas.EndDoc();

    ImageDevice device;
    ReplayDocument(recording.document(), device);
    ASSERT_EQ(device.images().size(), 1);
    const QImage &page = device.images().front();
    // 8.5 by 11 inches at 96 pixels per inch.
    ASSERT_EQ(page.size(), QSize(816, 1056));

    // The rule: 2 points (2.67 pixels) centred on the line between rows 95 and 96, from
    // column 96 to 720.
    EXPECT_TRUE(dark(page, 400, 95));
    EXPECT_TRUE(dark(page, 400, 96));
    // The rule spans rows 94.67 to 97.33, so rows 93 and 98 are the nearest it leaves untouched.
    // Columns 90 and 730 likewise lie just past its two ends.
    EXPECT_EQ(page.pixel(400, 93), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(400, 98), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(90, 96), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(730, 96), qRgb(255, 255, 255));

    // Column 240 and row 336 are 2.5 and 3.5 inches, the middle of the red box; column 180 is left
    // of its edge at 192. Column 528 is 5.5 inches, the middle of the stretched picture.
    EXPECT_EQ(page.pixel(240, 336), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(180, 336), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(528, 336), qRgb(0, 0, 255));

    // The capitals stand on the baseline (row 576) and span the measured width.
    int first = page.width();
    // Both start outside the page, so a row without dark pixels fails the checks below.
    int last = -1;
    for (int x = 0; x < page.width(); ++x) {
        // Row 570 is six pixels above the baseline and cuts through the upright stems of the H's.
        // Their outer edges lie close to the text's measured ends, and the tolerances allow for
        // the small space beside each letter.
        if (dark(page, x, 570)) {
            first = std::min(first, x);
            last = x;
        }
    }
    EXPECT_NEAR(first, 96, 3);
    EXPECT_NEAR(last, (1 + textWidth) * 96, 4);
    // Capital H has nothing below the baseline, so four rows under it the page stays light.
    EXPECT_FALSE(dark(page, 100, 580));
}

// The number counts the files written, not the document's pages: choosing page 2 alone gives
// my.file1.jpg. It goes before the last dot, leaving the earlier one in the name alone.
TEST(ImageOutputTest, JpegPagesAreNumberedFromOneBeforeTheExtension)
{
    QTemporaryDir dir;
    struct Case
    {
        QString name;
        QList<int> pages;
        QStringList files;
    };
    const Case cases[] = {
        { QStringLiteral("base.jpg"),
          {},
          { QStringLiteral("base1.jpg"), QStringLiteral("base2.jpg") } },
        { QStringLiteral("my.file.jpg"), { 2 }, { QStringLiteral("my.file1.jpg") } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QStringList written;
        QString error;
        ASSERT_TRUE(
            WriteJpegPages(CanvasTestDocument(), dir.filePath(c.name), c.pages, &written, &error))
            << error.toStdString();
        QStringList expected;
        for (const QString &file : c.files)
            expected << dir.filePath(file);
        // Compares order as well as names, with full paths.
        EXPECT_EQ(written, expected);
        for (const QString &file : written) {
            QImageReader reader(file);
            EXPECT_EQ(reader.format(), QByteArray("jpeg"));
            // The 5.5 by 3 inch page at 96 pixels per inch.
            EXPECT_EQ(reader.size(), QSize(528, 288));
        }
    }

    QStringList written;
    QString error;
    EXPECT_FALSE(WriteJpegPages(CanvasTestDocument(), dir.filePath(QStringLiteral("no/base.jpg")),
                                {}, &written, &error));
    // When the folder is missing, no file may be listed as written.
    EXPECT_TRUE(written.isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
