// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "bench/ratioreporter.h"

#include <cstdio>
#include <utility>

RatioReporter::RatioReporter(std::string numerator, std::string denominator, std::string label)
    : ConsoleReporter(OO_Tabular)
    , m_numerator(std::move(numerator))
    , m_denominator(std::move(denominator))
    , m_label(std::move(label))
{ }

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
            Mean &mean = m_realTime[run.benchmark_name()];
            mean.sum += run.GetAdjustedRealTime();
            ++mean.count;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::printRatio() const
{
    const auto numerator = m_realTime.find(m_numerator);
    const auto denominator = m_realTime.find(m_denominator);
    if (numerator != m_realTime.end() && denominator != m_realTime.end())
        std::printf("%s: %.2f\n", m_label.c_str(),
                    numerator->second.value() / denominator->second.value());
}
