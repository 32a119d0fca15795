// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The product list's sort of 100,000 results by price and by a text key (line names), with the
// partition the list keeps for its tie order, beside std::sort of the very same keys and records
// in the same run: their ratio is what the prescribed order (and its per-entry values and moving
// text lists) costs over the library's sort. Then the inputs where the plain partition is
// quadratic, each at 100,000 beside std::sort of the same keys: data already in order (and the
// direction arrows reversing it), data grouped in runs of equal keys (as a grouping pass leaves
// them for the next), and all-equal keys.
#include "bench/ratioreporter.h"
#include "client/base/settings.h"
#include "client/search/sort/productsort.h"
#include "client/search/sort/sortkeys.h"

#include <QRandomGenerator>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Each benchmark prepares its own copy of the input with the timer paused, then sorts it with
// ProductSort or with std::sort. Price and text runs draw on the shared Sample(); the shaped runs
// build entries whose key follows from their position. Entries are numbered from 1 to kResults, so
// every list has one spare slot at index 0. main pairs the benchmarks by their registered names
// and reports the ratios after the run.
constexpr int kResults = 100000;

struct Data
{
    QList<ProductListEntry> results;
    QStringList names;
};

// Built once, on the first call, which falls in a paused stretch of a benchmark. The fixed seed
// gives the same entries on each run, and callers copy before sorting because everything shares
// this one object.
const Data &Sample()
{
    static const Data data = [] {
        QRandomGenerator random(2108);
        Data d;
        d.results.resize(kResults + 1);
        // Fills index 0, so that names[i] belongs to results[i].
        d.names << QStringLiteral("ZeroString");
        // About 4,000 suppliers, their line names in mixed case.
        QStringList lines;
        for (int s = 0; s < 4000; ++s) {
            QString name;
            // bounded(12) gives 0 to 11, so names have 5 to 16 letters.
            const int length = 5 + random.bounded(12);
            for (int c = 0; c < length; ++c)
                name += QChar(u'a' + random.bounded(26));
            // A third of the names start with a capital, so ignoring case matters to the order.
            if (s % 3 == 0)
                name[0] = name[0].toUpper();
            lines << name;
        }
        for (int i = 1; i <= kResults; ++i) {
            ProductListEntry &e = d.results[i];
            e.ProductId = 500000 + i;
            // Ids run from 1000 to 4999, and id - 1000 indexes lines. With 100,000 entries over
            // 4,000 suppliers, each name comes up about 25 times, so the text sort meets many
            // ties.
            e.SupplierId = 1000 + random.bounded(4000);
            // Whole cents from 0.00 to 999.99.
            e.CatalogPrice = random.bounded(100000) / 100.0;
            // About one entry in 50, some 2,000 in all, gets the same price far above the rest,
            // which makes one large group of equal keys at the end.
            if (random.bounded(50) == 0)
                e.CatalogPrice = 9999999;
            e.NetPrice = e.CatalogPrice * 0.6;
            e.PriceCode = "ACK"[random.bounded(3)];
            d.names << lines[e.SupplierId - 1000];
        }
        return d;
    }();
    return data;
}

void PartitionPrice(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QList<ProductListEntry> results = Sample().results;
        // The copy above still shares its data with Sample(). Detaching here pays for the deep
        // copy while the timer is paused; otherwise the first write of the sort would pay for it.
        results.detach();
        state.ResumeTiming();
        ProductSort sort(results, kResults);
        sort.SortEntries(SortKey::CatalogPrice, 1, -1, 1);
        benchmark::DoNotOptimize(results.constData());
    }
}

void StdSortPrice(benchmark::State &state)
{
    // The whole entry travels with its key, so std::sort moves full records and not just the keys.
    struct Keyed
    {
        double key;
        ProductListEntry entry;
    };
    for (auto _ : state) {
        state.PauseTiming();
        const QList<ProductListEntry> &results = Sample().results;
        std::vector<Keyed> keyed;
        keyed.reserve(kResults);
        state.ResumeTiming();
        // Reading the keys and copying the entries count towards the time here; only the
        // allocation was done while paused.
        for (int i = 1; i <= kResults; ++i)
            keyed.push_back(
                { ProductSort::KeyValue(results[i], SortKey::CatalogPrice, 1), results[i] });
        std::sort(keyed.begin(), keyed.end(),
                  [](const Keyed &a, const Keyed &b) { return a.key < b.key; });
        benchmark::DoNotOptimize(keyed.data());
    }
}

void PartitionText(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QList<ProductListEntry> results = Sample().results;
        results.detach();
        QStringList names = Sample().names;
        // The sort gets this list by mutable pointer, so it is detached as well and Sample()'s
        // names keep their order.
        names.detach();
        state.ResumeTiming();
        ProductSort sort(results, kResults);
        sort.setKeyTexts(&names, nullptr);
        sort.SortEntries(SortKey::LineName, 1, -1, 1);
        benchmark::DoNotOptimize(results.constData());
    }
}

void StdSortText(benchmark::State &state)
{
    struct Keyed
    {
        QString key;
        ProductListEntry entry;
    };
    for (auto _ : state) {
        state.PauseTiming();
        const Data &data = Sample();
        std::vector<Keyed> keyed;
        keyed.reserve(kResults);
        // Unlike in StdSortPrice, the keyed records are filled before the timer resumes, so only
        // the sort itself is timed.
        for (int i = 1; i <= kResults; ++i)
            keyed.push_back({ data.names[i], data.results[i] });
        state.ResumeTiming();
        // Names that differ only in case compare as equal, and std::sort leaves equal names in no
        // particular order.
        std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
            return QString::compare(a.key, b.key, Qt::CaseInsensitive) < 0;
        });
        benchmark::DoNotOptimize(keyed.data());
    }
}

// Entries whose key is a function of their position.
QList<ProductListEntry> Shaped(int count, int (*quantity)(int))
{
    // One more than count, since the entries start at 1; slot 0 keeps its default values.
    QList<ProductListEntry> results(count + 1);
    for (int i = 1; i <= count; ++i) {
        results[i].ProductId = i;
        results[i].MinQuantity = quantity(i);
    }
    return results;
}

// The key is the position itself: distinct and already ascending.
int Ordered(int i)
{
    return i;
}

// Runs of five equal keys in order, as a second grouping pass by supplier meets them.
int RunsOfFive(int i)
{
    // Entries 1 to 4 get 0, 5 to 9 get 1, and entry 100,000 alone gets 20,000, so the first run
    // has four entries and the last has one.
    return i / 5;
}

int AllEqual(int)
{
    return 7;
}

// Times ProductSort on entries shaped by quantity, built once before the loop and copied afresh
// for each iteration. A direction of 1 sorts ascending and -1 descending, matching RunStdShaped.
void RunShaped(benchmark::State &state, int (*quantity)(int), int direction)
{
    const QList<ProductListEntry> shaped = Shaped(kResults, quantity);
    int depth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QList<ProductListEntry> results = shaped;
        results.detach();
        state.ResumeTiming();
        ProductSort sort(results, kResults);
        sort.SortEntries(SortKey::MinQuantity, direction, -1, 1);
        // The depth of the last iteration ends up in the "depth" counter, which shows how deep the
        // partition went on this shape.
        depth = sort.MaxDepth();
    }
    state.counters["depth"] = depth;
}

// The std::sort side of RunShaped: same entries, same key and same direction, so that the two
// times can be divided.
void RunStdShaped(benchmark::State &state, int (*quantity)(int), int direction)
{
    const QList<ProductListEntry> shaped = Shaped(kResults, quantity);
    for (auto _ : state) {
        state.PauseTiming();
        // Skips the spare slot 0, so exactly kResults entries are sorted.
        std::vector<ProductListEntry> v(shaped.begin() + 1, shaped.end());
        state.ResumeTiming();
        // Both directions compare strictly, so equal keys give false either way. std::sort
        // requires this; with >= the all-equal and grouped inputs would break its ordering rule.
        std::sort(v.begin(), v.end(), [direction](const auto &a, const auto &b) {
            return direction == 1 ? a.MinQuantity < b.MinQuantity : a.MinQuantity > b.MinQuantity;
        });
        benchmark::DoNotOptimize(v.data());
    }
}

void PartitionOrdered(benchmark::State &state)
{
    RunShaped(state, Ordered, 1);
}

void StdSortOrdered(benchmark::State &state)
{
    RunStdShaped(state, Ordered, 1);
}

// The direction arrows on an ordered list: descending over ascending data.
void PartitionReversed(benchmark::State &state)
{
    // The keys rise from 1 to 100,000, so a descending sort has to turn the whole list round.
    RunShaped(state, Ordered, -1);
}

void StdSortReversed(benchmark::State &state)
{
    RunStdShaped(state, Ordered, -1);
}

void PartitionGrouped(benchmark::State &state)
{
    RunShaped(state, RunsOfFive, 1);
}

void StdSortGrouped(benchmark::State &state)
{
    RunStdShaped(state, RunsOfFive, 1);
}

void PartitionGroupedReversed(benchmark::State &state)
{
    // The runs change places, 20,000 first and 0 last, while the keys within a run stay equal.
    RunShaped(state, RunsOfFive, -1);
}

void StdSortGroupedReversed(benchmark::State &state)
{
    RunStdShaped(state, RunsOfFive, -1);
}

void PartitionAllEqual(benchmark::State &state)
{
    RunShaped(state, AllEqual, 1);
}

void StdSortAllEqual(benchmark::State &state)
{
    // The comparison is false for every pair here, so any order of the entries is a correct
    // result.
    RunStdShaped(state, AllEqual, 1);
}

// UseRealTime measures wall time and adds "/real_time" to the benchmark's name; the names given to
// addRatio in main include that suffix.
BENCHMARK(PartitionPrice)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StdSortPrice)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PartitionText)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StdSortText)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PartitionOrdered)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StdSortOrdered)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PartitionReversed)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StdSortReversed)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PartitionGrouped)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StdSortGrouped)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PartitionGroupedReversed)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StdSortGroupedReversed)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PartitionAllEqual)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StdSortAllEqual)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Puts the client's global settings at a default record before any sort runs.
    Settings = userrec();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The first name is divided by the second. Both must match the registered names exactly, so
    // renaming a benchmark function means changing its string here too.
    reporter.addRatio("PartitionPrice/real_time", "StdSortPrice/real_time",
                      "sort 100,000 results by price: ours / std::sort", "<=2");
    reporter.addRatio("PartitionText/real_time", "StdSortText/real_time",
                      "sort 100,000 results by line name: ours / std::sort", "<=2");
    reporter.addRatio("PartitionOrdered/real_time", "StdSortOrdered/real_time",
                      "sort 100,000 ordered results: ours / std::sort", "<=2");
    reporter.addRatio("PartitionReversed/real_time", "StdSortReversed/real_time",
                      "reverse 100,000 ordered results: ours / std::sort", "<=2");
    reporter.addRatio("PartitionGrouped/real_time", "StdSortGrouped/real_time",
                      "sort 100,000 results in ordered runs of 5: ours / std::sort", "<=2");
    reporter.addRatio("PartitionGroupedReversed/real_time", "StdSortGroupedReversed/real_time",
                      "reverse 100,000 results in ordered runs of 5: ours / std::sort", "<=2");
    reporter.addRatio("PartitionAllEqual/real_time", "StdSortAllEqual/real_time",
                      "sort 100,000 equal keys: ours / std::sort", "<=2");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Comes after the run, since the reporter receives the timings during it.
    reporter.reportRatios();
    benchmark::Shutdown();
    return 0;
}
