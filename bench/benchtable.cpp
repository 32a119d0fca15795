// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "bench/benchtable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Each figure goes to stdout as a readable line and, if the environment names a table file, is
// appended there as six tab-separated fields. A measure without a figure is marked in the same
// table, so both reporters keep to one column layout. Repeated measurements can be reduced to one
// value by the median first.
void ReportBenchRow(const BenchRow &row)
{
    const bool hasRatio = row.baseline > 0;
    const double ratio = hasRatio ? row.ours / row.baseline : 0;
    if (hasRatio)
        std::printf("%s: %.3f %s against %.3f %s, ratio %.2f%s%s\n", row.measure.c_str(), row.ours,
                    row.unit.c_str(), row.baseline, row.unit.c_str(), ratio,
                    row.goal.empty() ? "" : ", goal ", row.goal.c_str());
    else
        std::printf("%s: %.3f %s\n", row.measure.c_str(), row.ours, row.unit.c_str());
    std::fflush(stdout);

    const char *table = std::getenv("TAVO_BENCH_TABLE");
    if (!table || !*table)
        return;
    if (std::FILE *file = std::fopen(table, "a")) {
        std::fprintf(file, "%s\t%.6g\t%.6g\t%s\t", row.measure.c_str(), row.ours, row.baseline,
                     row.unit.c_str());
        // Without a positive baseline the ratio stays empty but its tab is still written, so the
        // goal remains the sixth field.
        if (hasRatio)
            std::fprintf(file, "%.4f", ratio);
        std::fprintf(file, "\t%s\n", row.goal.c_str());
        std::fclose(file);
    }
}

void ReportMissingRow(const std::string &measure)
{
    std::fprintf(stderr, "not measured: %s\n", measure.c_str());
    const char *table = std::getenv("TAVO_BENCH_TABLE");
    if (!table || !*table)
        return;
    if (std::FILE *file = std::fopen(table, "a")) {
        // MISSING takes the ratio's place, the fifth field.
        std::fprintf(file, "%s\t0\t0\t\tMISSING\t\n", measure.c_str());
        std::fclose(file);
    }
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Four values give 2, so values[1] and values[2] are averaged; three give 1, the middle
    // itself.
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
