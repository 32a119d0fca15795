// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <string>
#include <vector>

// One row of the table scripts/bench prints: a measure of ours beside its baseline, measured in
// the same run. The goal bounds ours/baseline: "<=1.3", ">=0.8"; scripts/bench refuses a row
// without one (a plain figure is printed, not reported).
struct BenchRow
{
    std::string measure;
    double ours = 0;
    double baseline = 0;
    std::string unit;
    std::string goal;
};

// Prints the row, and appends it as a tab-separated line (measure, ours, baseline, unit, ratio,
// goal) to the file named by TAVO_BENCH_TABLE when that is set.
void ReportBenchRow(const BenchRow &row);

// Marks a row that could not be measured (a benchmark failed or did not run): scripts/bench
// lists it and fails rather than printing a table without it.
void ReportMissingRow(const std::string &measure);

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);
