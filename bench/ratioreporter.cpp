// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "bench/ratioreporter.h"

#include "bench/benchtable.h"

#include <utility>

// Sums the real time of successful runs under each benchmark's full run name while the normal
// console output goes on, then turns named pairs into table rows. Pairs are kept as names and
// looked up late, so addRatio may come before the runs, while reportRatios must come after them.
RatioReporter::RatioReporter()
    : ConsoleReporter(OO_Tabular)
{ }

void RatioReporter::addRatio(std::string numerator, std::string denominator, std::string measure,
                             std::string goal)
{
    m_ratios.push_back(
        { std::move(numerator), std::move(denominator), std::move(measure), std::move(goal) });
}

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        // Aggregate rows over repetitions, such as a median, stay out of the mean, and so do
        // failed runs.
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            Mean &mean = m_realTime[run.benchmark_name()];
            // Adjusted real time is in the benchmark's own unit; the table is in ms.
            mean.sum
                += run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            ++mean.count;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::meanMs(const std::string &name) const
{
    const auto found = m_realTime.find(name);
    // ReportRuns counts a run as soon as it makes an entry, so value() does not divide by zero
    // here.
    return found == m_realTime.end() ? -1 : found->second.value();
}

void RatioReporter::reportRatios() const
{
    for (const Ratio &ratio : m_ratios) {
        const double ours = meanMs(ratio.numerator);
        const double baseline = meanMs(ratio.denominator);
        // The -1 of an absent benchmark fails either test; a baseline of 0 allows no ratio.
        if (ours >= 0 && baseline > 0)
            ReportBenchRow({ ratio.measure, ours, baseline, "ms", ratio.goal });
        else
            ReportMissingRow(ratio.measure);
    }
}

void RunTimedPair(const TimedBenchmark &ours, const TimedBenchmark &baseline,
                  const std::string &measure, const std::string &goal)
{
    RatioReporter reporter;
    for (const TimedBenchmark *b : { &ours, &baseline })
        benchmark::RegisterBenchmark(b->name.c_str(), b->run)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    // UseRealTime appends "/real_time" to the run name, and the lookup needs the exact name.
    reporter.addRatio(ours.name + "/real_time", baseline.name + "/real_time", measure, goal);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
}
