// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A 500-item presentation, each item with a 1600 x 1200 JPEG product photo (bench/photoset.h)
// and a price grid, previewed in the publisher window up to its first page painted (the
// rendering recorded with its Report Status window, the first page shown as soon as it is laid
// out), beside recording the same rendering alone: what the preview adds to the renderer, and
// how much of it the user waits before a page shows. The whole preview, up to every page
// recorded, is told beside it (whole_preview_ms). The rendering alone shows no Report Status
// window.
#include "bench/photoset.h"
#include "bench/publisherbenchcontext.h"
#include "bench/ratioreporter.h"
#include "bench/temporaryuserfolders.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/publisher/frmpres.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/publish/prespreviewpage.h"
#include "client/presentations/publisher/publish/prespreviewpaper.h"
#include "client/presentations/publisher/publish/prespreviewview.h"
#include "client/print/dmprint.h"
#include "platform/report/reportcanvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kItems = 500;

struct Fixture
{
    Fixture()
    {
        PresentationDocument document;
        document.ProjectName = "Autumn promotional program";
        document.ToCo = "Acme Manufacturing";
        document.Intro = "Thank you for the opportunity to present these products.";
        QList<QByteArray> items;
        for (int i = 0; i < kItems; ++i) {
            PresentationItem item = NewPresentationItem(document, true);
            item.ItemNameFld = "Embroidered fleece jacket " + QByteArray::number(i);
            item.Desc = "Full-zip fleece with two pockets; embroidered left chest.";
            item.Qty = { "24", "48", "96", "144", "288", "" };
            item.CatPrc = { "42.00", "40.50", "39.00", "37.50", "36.00", "" };
            item.Prc = item.CatPrc;
            item.PrCode = "CCCCC";
            item.ItemPicData = photos.at(i);
            items.append(WriteItemBytes(item));
        }
        const QString path = setup.writePresentation(QStringLiteral("preview.tpp"), document, items);
        const bool written = !path.isEmpty();

        window = std::make_unique<TfrmPres>(context);
        window->ActivateTimerTimer();
        window->previewPaperSize
            = [](bool landscape) { return PreviewPaperSize(landscape, QPrinterInfo()); };
        window->resize(1000, 760);
        window->show();
        QApplication::processEvents();
        ready = written && window->OpenPresentation(path) == 1 && window->itemCount() == kItems;
        if (!ready)
            failure = QStringLiteral("the presentation could not be opened");
    }

    PublisherBenchContext setup;
    PublisherContext &context = setup.context;
    const PhotoSet photos;
    std::unique_ptr<TfrmPres> window;
    bool ready = false;
    QString failure;
};

std::unique_ptr<Fixture> fixture;

// The time from the start of a preview to the first paint of its page.
struct FirstPaint : QObject
{
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && seconds < 0)
            seconds = clock.nsecsElapsed() / 1e9;
        return false;
    }
    QElapsedTimer clock;
    double seconds = -1;
};

void PreviewFirstPage(benchmark::State &state)
{
    Fixture *data = SharedFixture(fixture, state);
    if (!data)
        return;
    TfrmPres &w = *data->window;
    FirstPaint firstPaint;
    w.previewPage()->view()->installEventFilter(&firstPaint);
    double wholeSeconds = 0;
    for (auto _ : state) {
        w.nav()->setCurrentItem(w.nav()->topLevelItem(TfrmPres::NotesNode));
        QApplication::processEvents();
        firstPaint.seconds = -1;
        firstPaint.clock.start();
        w.nav()->setCurrentItem(w.nav()->topLevelItem(TfrmPres::PreviewNode));
        w.previewPage()->repaint();
        wholeSeconds += firstPaint.clock.nsecsElapsed() / 1e9;
        if (!w.previewLoaded() || firstPaint.seconds < 0) {
            state.SkipWithError("the preview was not built");
            return;
        }
        state.SetIterationTime(firstPaint.seconds);
    }
    state.counters["whole_preview_ms"] = wholeSeconds * 1000 / double(state.iterations());
}

void RenderAlone(benchmark::State &state)
{
    Fixture *data = SharedFixture(fixture, state);
    if (!data)
        return;
    TfrmPres &w = *data->window;
    TdmPrint print;
    for (auto _ : state) {
        PresRenderInput input = w.renderInput(PresRenderOptions {}, true);
        const auto pages = RecordReport(
            [&](report::ReportCanvas &canvas) { RenderPresentation(canvas, print, input); }, 8.5,
            11, nullptr, false);
        benchmark::DoNotOptimize(pages.has_value());
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TemporaryUserFolders folders;
    QApplication app(argc, argv);
    // Timed to its first page, each run still renders the whole presentation: a few runs,
    // not as many as the first page's time alone would ask for.
    benchmark::RegisterBenchmark("PreviewFirstPage", PreviewFirstPage)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RenderAlone", RenderAlone)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    reporter.addRatio("PreviewFirstPage/iterations:3/manual_time", "RenderAlone/real_time",
                      "500-item presentation with photos: preview's first page shown / rendering "
                      "alone",
                      "<=1.2");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}
