// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A 200-page text-and-table report through the report canvas to PDF (recorded, then replayed
// onto the PDF writer, as the print service does) beside the same text and lines drawn
// straight onto a QPdfWriter with QPainter; their ratio is the canvas's own cost. Pages per
// second and the peak resident memory are reported as counters.
#include "bench/ratioreporter.h"
#include "platform/report/painterdevice.h"
#include "platform/report/recordingdevice.h"
#include "platform/report/reportcanvas.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>

using namespace report;

namespace {

// Two benchmarks write the same pages, with the page size, font, margin and row texts shared so
// that their times can be compared. CanvasToPdf lets drawThroughCanvas fill a recording and hands
// that to WritePdf; DirectPdf computes the positions itself and draws on the writer. Both write
// into the folder behind workDir, which main sets before it runs them, and main's reporter then
// forms the ratio from their real times. A change to the layout on one side has to be made on the
// other as well.
constexpr int kPages = 200;
constexpr int kRowsPerPage = 45;
constexpr double kMargin = 0.75;
constexpr double kPageWidth = 8.5;
constexpr double kPageHeight = 11;
const ReportFont kFont { QStringLiteral("Liberation Sans"), 10 };

// Not owned: points at the folder in main, and is null until main sets it.
QTemporaryDir *workDir = nullptr;

QString rowName(int page, int row)
{
    return QStringLiteral("Product %1-%2 with a longer description").arg(page).arg(row);
}

QString rowPrice(int page, int row)
{
    // The cents are padded to two digits: page 3, row 5 gives 3 * 7 + 5 = 26 and "05", so "26.05".
    return QStringLiteral("%1.%2").arg(page * 7 + row).arg(row % 100, 2, 10, QLatin1Char('0'));
}

void drawThroughCanvas(ReportCanvas &canvas)
{
    canvas.SetFont(kFont);
    canvas.BeginDoc(kPageWidth, kPageHeight);
    for (int page = 1; page <= kPages; ++page) {
        if (page > 1)
            canvas.NewPage();
        canvas.SetLeftMargin(kMargin);
        canvas.SetTopMargin(kMargin);
        canvas.PrintCenter(QStringLiteral("Price List, page %1").arg(page), kPageWidth / 2);
        canvas.NewLine();
        canvas.ClearTabs();
        // The column widths 4.5, 1.25 and 1.25 inches add up to the offsets 4.5, 5.75 and 7.0 in
        // DirectPdf's cells, and 0.05 is the text inset used there too.
        canvas.SetTab({ kMargin, Justify::Left, 4.5, 0.05, 1 | 4 | 8, 0 });
        canvas.SetTab({ NAN, Justify::Right, 1.25, 0.05, 4 | 8, 0 });
        canvas.SetTab({ NAN, Justify::Center, 1.25, 0.05, 2 | 4 | 8, 0 });
        for (int row = 0; row < kRowsPerPage; ++row) {
            canvas.PrintTab(rowName(page, row));
            canvas.PrintTab(rowPrice(page, row));
            canvas.PrintTab(QStringLiteral("ea"));
            canvas.NewLine();
        }
        canvas.FinishTabBox(1);
    }
    canvas.EndDoc();
}

void setPeakMemory(benchmark::State &state)
{
    // The peak belongs to the whole process and never falls, so a benchmark's figure includes
    // whatever ran before it.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_KiB"] = double(usage.ru_maxrss); // KiB on Linux
}

void CanvasToPdf(benchmark::State &state)
{
    const QString file = workDir->filePath(QStringLiteral("canvas.pdf"));
    for (auto _ : state) {
        // A new recording for each iteration keeps the document at one report of kPages pages.
        RecordingDevice recording;
        ReportCanvas canvas(recording);
        drawThroughCanvas(canvas);
        QString error;
        if (!WritePdf(recording.document(), file, {}, &error)) {
            // A run marked as failed is left out of the reporter's means, so the ratio gets a
            // missing row instead of a wrong figure.
            state.SkipWithError(qPrintable(error));
            break;
        }
    }
    // kPages is the count for one iteration, which the library scales by the iterations and
    // divides by the time: 400 ms an iteration gives 500 pages/s.
    state.counters["pages/s"]
        = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
    setPeakMemory(state);
}

// The same rows with the painter alone: positions from the font's metrics, no recording.
void DirectPdf(benchmark::State &state)
{
    const QString file = workDir->filePath(QStringLiteral("direct.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(file);
        writer.setResolution(1200);
        // With no page margins the origin is the paper's corner, so kMargin is added by hand
        // below.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        QFont font(kFont.family);
        font.setPointSizeF(kFont.pointSize);
        painter.setFont(font);
        // One point wide: 1200 / 72 is about 16.7 device units.
        painter.setPen(QPen(Qt::black, 1200.0 / 72));
        // Measured for the writer, not the screen, so that widths and heights come in the same
        // 1200 dpi units as the positions.
        const QFontMetricsF metrics(font, &writer);
        const double dpi = 1200;
        const double line = metrics.lineSpacing();
        const double left = kMargin * dpi;
        // Column edges in device units: 900, 6300, 7800 and 9300.
        const double cells[] = { left, left + 4.5 * dpi, left + 5.75 * dpi, left + 7.0 * dpi };
        for (int page = 1; page <= kPages; ++page) {
            if (page > 1)
                writer.newPage();
            // drawText takes the baseline, so y lies one ascent below the top margin; the row's
            // top edge is found again by subtracting the ascent.
            double y = kMargin * dpi + metrics.ascent();
            const QString title = QStringLiteral("Price List, page %1").arg(page);
            painter.drawText(
                QPointF(kPageWidth / 2 * dpi - metrics.horizontalAdvance(title) / 2, y), title);
            y += line;
            for (int row = 0; row < kRowsPerPage; ++row) {
                const double top = y - metrics.ascent();
                const QString price = rowPrice(page, row);
                painter.drawText(QPointF(cells[0] + 0.05 * dpi, y), rowName(page, row));
                painter.drawText(
                    QPointF(cells[2] - 0.05 * dpi - metrics.horizontalAdvance(price), y), price);
                const QString unit = QStringLiteral("ea");
                painter.drawText(
                    QPointF((cells[2] + cells[3]) / 2 - metrics.horizontalAdvance(unit) / 2, y),
                    unit);
                // Each row draws its top and sides only; the bottom edge of the last row is drawn
                // once after the loop.
                painter.drawLine(QPointF(cells[0], top), QPointF(cells[3], top));
                painter.drawLine(QPointF(cells[0], top), QPointF(cells[0], top + line));
                painter.drawLine(QPointF(cells[3], top), QPointF(cells[3], top + line));
                y += line;
            }
            const double bottom = y - metrics.ascent();
            painter.drawLine(QPointF(cells[0], bottom), QPointF(cells[3], bottom));
        }
        // Ending the painter here keeps finishing the PDF inside the timing and yields a result to
        // check, which the destructor would not give.
        if (!painter.end()) {
            state.SkipWithError("the PDF could not be written");
            break;
        }
    }
    state.counters["pages/s"]
        = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
    setPeakMemory(state);
}

// UseRealTime also puts "/real_time" into the run names that main passes to addRatio.
BENCHMARK(CanvasToPdf)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DirectPdf)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Lets the benchmark run without a display, while a platform chosen by the user stays in
    // force; it must be set before the application object is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    workDir = &dir;

    RatioReporter reporter;
    reporter.addRatio("CanvasToPdf/real_time", "DirectPdf/real_time",
                      "200-page report to PDF: canvas / direct drawing", "<=1.3");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    benchmark::Shutdown();
    return 0;
}
