// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console output, plus the mean real time of each benchmark over its repetitions, for a
// closing line with the ratio of two of them:
//
//   RatioReporter reporter("TcmKeepAlive/real_time", "RawKeepAlive/real_time",
//                          "TCM/raw round trip ratio");
//   benchmark::RunSpecifiedBenchmarks(&reporter);
//   reporter.printRatio(); // "TCM/raw round trip ratio: 1.23"
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter(std::string numerator, std::string denominator, std::string label);

    void ReportRuns(const std::vector<Run> &runs) override;
    // Nothing when either benchmark did not run or failed.
    void printRatio() const;

private:
    struct Mean
    {
        double sum = 0;
        int count = 0;
        double value() const { return sum / count; }
    };
    std::map<std::string, Mean> m_realTime;
    std::string m_numerator;
    std::string m_denominator;
    std::string m_label;
};
