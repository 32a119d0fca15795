// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The console output, plus the mean real time of each benchmark over its repetitions, for
// closing rows of scripts/bench's table (see benchtable.h), each the ratio of two of them:
//
//   RatioReporter reporter;
//   reporter.addRatio("TcmKeepAlive/real_time", "RawKeepAlive/real_time",
//                     "keep-alive round trip, TCM / raw socket", "");
//   benchmark::RunSpecifiedBenchmarks(&reporter);
//   reporter.reportRatios();
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter();

    // goal as in BenchRow ("<=1.3", or empty).
    void addRatio(std::string numerator, std::string denominator, std::string measure,
                  std::string goal);

    void ReportRuns(const std::vector<Run> &runs) override;
    // A row per ratio, in ms; a missing row for a ratio whose benchmarks did not run or failed.
    void reportRatios() const;
    // The mean real time in ms, or a negative value when the benchmark did not run.
    double meanMs(const std::string &name) const;

private:
    struct Mean
    {
        double sum = 0;
        int count = 0;
        double value() const { return sum / count; }
    };
    struct Ratio
    {
        std::string numerator;
        std::string denominator;
        std::string measure;
        std::string goal;
    };
    std::map<std::string, Mean> m_realTime;
    std::vector<Ratio> m_ratios;
};

// A benchmark by its name, timed by the wall clock in ms.
struct TimedBenchmark
{
    std::string name;
    void (*run)(benchmark::State &state);
};

// Registers ours and its baseline, runs the benchmarks the command line selects and reports the
// row of their ratio (measure and goal as in addRatio):
//
//   RunTimedPair({ "ClientSearch", ClientSearch }, { "StandInQuery", StandInQuery },
//                "product search: request to hits parsed / stand-in's query", "<=1.5");
void RunTimedPair(const TimedBenchmark &ours, const TimedBenchmark &baseline,
                  const std::string &measure, const std::string &goal);

// The fixture benchmarks of one program share, made at the first use (it may serve a sample or
// build a window): null, with the benchmark skipped, when it could not be made ready. Fixture
// has `bool ready` and `QString failure`.
template<typename Fixture>
Fixture *SharedFixture(std::unique_ptr<Fixture> &fixture, benchmark::State &state)
{
    if (!fixture)
        fixture = std::make_unique<Fixture>();
    if (!fixture->ready) {
        state.SkipWithError(fixture->failure.toUtf8().constData());
        return nullptr;
    }
    return fixture.get();
}
