// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// Sorting the 500 items of a presentation by price in the publisher window (each item file
// read for its price, the tree and the files moved into order), beside reading the same item
// files once: what sorting adds to the reads it cannot avoid. The direction alternates, so
// every run moves items.
#include "bench/publisherbenchcontext.h"
#include "bench/ratioreporter.h"
#include "bench/temporaryuserfolders.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/publisher/frmpres.h"
#include "client/presentations/publisher/presnavtree.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Both benchmarks work on one shared fixture, which writes a presentation to disk and opens it in
// a real publisher window. Data() builds it on first use, before the timed loop, and later calls
// reuse it. The sort goes through the window and rearranges its items, while the read goes through
// the same window's item files, so the two times cover the same data. main() runs both, reports
// their ratio and then destroys the fixture while the application still exists.
constexpr int kItems = 500;

struct Fixture
{
    Fixture()
    {
        PresentationDocument document;
        document.ProjectName = "Spring drinkware program";
        QList<QByteArray> items;
        for (int i = 0; i < kItems; ++i) {
            PresentationItem item = NewPresentationItem(document, true);
            item.ItemNameFld = "Insulated travel mug " + QByteArray::number(i);
            item.Desc = "Double-walled stainless steel with a press-fit lid and a handle.";
            item.Qty = { "250", "500", "1,000", "2,500", "5,000", "" };
            // Prices in no order, with repeats, so equal keys keep their order.
            const QByteArray price = "$" + QByteArray::number((i * 37) % 101) + ".50";
            // Only the first price varies: items 0, 1, 2 and 3 get $0.50, $37.50, $74.50 and
            // $10.50. The cycle restarts at item 101, so each price occurs four or five times
            // among the 500.
            item.CatPrc = { price, "13.25", "12.50", "11.75", "11.00", "" };
            item.Prc = item.CatPrc;
            items.append(WriteItemBytes(item));
        }
        const QString path
            = setup.writePresentation(QStringLiteral("bench.tpp"), document, items, document);
        const bool written = !path.isEmpty();

        window = std::make_unique<TfrmPres>(context);
        window->ActivateTimerTimer();
        // A failed write, a failed open or a short item list leaves ready false, and both
        // benchmarks then skip with an error instead of timing a partial presentation.
        ready = written && window->OpenPresentation(path) == 1 && window->itemCount() == kItems;
        window->nav()->setCurrentItem(window->itemsNode());
    }

    PublisherBenchContext setup;
    PublisherContext &context = setup.context;
    bool ready = false;
    // Declared last so that it is destroyed first, while the context it was built with still
    // exists.
    std::unique_ptr<TfrmPres> window;
};

std::unique_ptr<Fixture> fixture;

Fixture &Data()
{
    if (!fixture)
        fixture = std::make_unique<Fixture>();
    return *fixture;
}

void SortByPrice(benchmark::State &state)
{
    Fixture &data = Data();
    if (!data.ready) {
        state.SkipWithError("the presentation could not be opened");
        return;
    }
    bool descending = false;
    for (auto _ : state) {
        data.window->SortItemsByPrice(descending);
        descending = !descending;
    }
}

void ReadTheItemFiles(benchmark::State &state)
{
    Fixture &data = Data();
    if (!data.ready) {
        state.SkipWithError("the presentation could not be opened");
        return;
    }
    const PresentationItemFiles &files = data.window->itemFiles();
    for (auto _ : state) {
        for (const int id : files.itemIds())
            benchmark::DoNotOptimize(
                files.ReadItemFile(id, kCurrentItemLayout, data.window->document(), true)
                    .item.Prc[0]);
    }
}

// UseRealTime also appends "/real_time" to the reported name, which the names given to addRatio
// must match.
BENCHMARK(SortByPrice)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTheItemFiles)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TemporaryUserFolders folders;
    QApplication app(argc, argv);

    RatioReporter reporter;
    reporter.addRatio("SortByPrice/real_time", "ReadTheItemFiles/real_time",
                      "500 items sorted by price in the publisher / their item files read once",
                      "<=1.5");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    // Left to static destruction, the window would outlive the QApplication, which widgets must
    // not do.
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}
