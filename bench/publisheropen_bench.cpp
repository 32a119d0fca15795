// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Opening a presentation of 500 items, each with a 1600 x 1200 JPEG product photo (about 45 MB
// in all, bench/photoset.h), into the publisher window up to its first page shown (the file
// read, the item files written to the session folder, the tree built, the pages filled and
// painted), beside ReadPresentationBytes of the same file read from disk: what the window adds
// to decoding the file. And the longest the open leaves the event loop standing, beside the
// whole open.
#include "bench/photoset.h"
#include "bench/publisherbenchcontext.h"
#include "bench/ratioreporter.h"
#include "bench/temporaryuserfolders.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/publisher/frmpres.h"
#include "client/widgets/delayedprogress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kItems = 500;

struct Fixture
{
    Fixture()
    {
        PresentationDocument document;
        document.ProjectName = "Spring drinkware program";
        document.ToCo = "Acme Manufacturing";
        document.Intro = "Thank you for the opportunity to present these products.";
        QList<QByteArray> items;
        for (int i = 0; i < kItems; ++i) {
            PresentationItem item = NewPresentationItem(document, true);
            item.ItemNameFld = "Insulated travel mug " + QByteArray::number(i);
            item.Qty = { "250", "500", "1,000", "2,500", "5,000", "" };
            item.CatPrc = { "14.00", "13.25", "12.50", "11.75", "11.00", "" };
            item.Prc = item.CatPrc;
            item.PrCode = "CCCCC";
            item.ItemPicData = photos.at(i);
            items.append(WriteItemBytes(item));
        }
        path = setup.writePresentation(QStringLiteral("bench.tpp"), document, items, document);
        ready = !path.isEmpty();
        std::printf("publisher open: %d items, photos of %lld KB, a file of %lld MB\n", kItems,
                    static_cast<long long>(photos.averageBytes() / 1024),
                    static_cast<long long>(QFileInfo(path).size() / (1024 * 1024)));

        window = std::make_unique<TfrmPres>(context);
        window->ActivateTimerTimer();
        window->show();
        QApplication::processEvents();
    }

    PublisherBenchContext setup;
    PublisherContext &context = setup.context;
    const PhotoSet photos;
    QString path;
    bool ready = false;
    std::unique_ptr<TfrmPres> window;
};

std::unique_ptr<Fixture> fixture;

Fixture &Data()
{
    if (!fixture)
        fixture = std::make_unique<Fixture>();
    return *fixture;
}

void OpenIntoTheWindow(benchmark::State &state)
{
    Fixture &data = Data();
    if (!data.ready) {
        state.SkipWithError("the presentation could not be written");
        return;
    }
    for (auto _ : state) {
        if (data.window->OpenPresentation(data.path) != 1 || data.window->itemCount() != kItems) {
            state.SkipWithError("the window did not open the presentation");
            return;
        }
        data.window->repaint();
        QApplication::processEvents();
    }
}

// The same open with the progress window shown from its first step: the longest stretch in it
// without a turn of the event loop, when the program neither paints nor takes a click. The
// time to the first turn is given beside it.
void LongestStretchWithoutEvents(benchmark::State &state)
{
    Fixture &data = Data();
    if (!data.ready) {
        state.SkipWithError("the presentation could not be written");
        return;
    }
    const std::chrono::milliseconds showAfter = DelayedProgress::showAfter;
    DelayedProgress::showAfter = std::chrono::milliseconds(0);
    QElapsedTimer sinceTurn;
    qint64 longestNs = 0;
    qint64 firstNs = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 stretch = sinceTurn.nsecsElapsed();
        sinceTurn.start();
        if (firstNs < 0)
            firstNs = stretch;
        longestNs = std::max(longestNs, stretch);
    });
    double firstMsSum = 0;
    for (auto _ : state) {
        longestNs = 0;
        firstNs = -1;
        watch.start(0);
        sinceTurn.start();
        const int opened = data.window->OpenPresentation(data.path);
        longestNs = std::max(longestNs, sinceTurn.nsecsElapsed());
        watch.stop();
        if (opened != 1 || data.window->itemCount() != kItems) {
            state.SkipWithError("the window did not open the presentation");
            break;
        }
        state.SetIterationTime(double(longestNs) / 1e9);
        firstMsSum += double(firstNs < 0 ? longestNs : firstNs) / 1e6;
        data.window->repaint();
        QApplication::processEvents();
    }
    DelayedProgress::showAfter = showAfter;
    state.counters["first_turn_ms"]
        = benchmark::Counter(firstMsSum, benchmark::Counter::kAvgIterations);
}

void ReadTheFile(benchmark::State &state)
{
    Fixture &data = Data();
    for (auto _ : state) {
        QFile file(data.path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the presentation could not be read");
            return;
        }
        const PresFileReadResult read = ReadPresentationBytes(file.readAll());
        benchmark::DoNotOptimize(read.itemFiles.size());
    }
}

BENCHMARK(OpenIntoTheWindow)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LongestStretchWithoutEvents)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTheFile)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TemporaryUserFolders folders;
    QApplication app(argc, argv);

    RatioReporter reporter;
    reporter.addRatio("OpenIntoTheWindow/real_time", "ReadTheFile/real_time",
                      "500-item presentation with photos: opened into the publisher / file "
                      "read",
                      "<=2");
    reporter.addRatio("LongestStretchWithoutEvents/manual_time", "OpenIntoTheWindow/real_time",
                      "500-item presentation with photos: longest stretch without events in "
                      "the open / the open",
                      "<=0.3");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}
