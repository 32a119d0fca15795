// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The stand-in's look-ups at --scale 1000 beside the same look-ups at --scale 1: a command
// whose cost follows its answer and not the catalog gives a ratio near 1. Each runs through
// the real command path: the server library on a thread of its own, a bare client on loopback,
// logged in as "demo". Also the CPU time of the sample generation at --scale 1000, beside 30 s.
//
// The sample databases are generated once and kept in the build folder (TAVO_BENCH_CACHE_DIR),
// named by seed, scale and schema version; remove the folder to have them made anew. Each run
// serves a copy, so the cached files are never written.
#include "bench/benchtable.h"
#include "bench/ratioreporter.h"
#include "bench/sampledatabase.h"
#include "bench/servedsample.h"
#include "common/protocol/commands.h"
#include "common/wireframe.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kLargeScale = 1000;
constexpr double kGenerationBaselineSeconds = 30;

std::map<int, std::unique_ptr<ServedSample>> served;

RawClient *ClientOf(benchmark::State &state)
{
    const int scale = int(state.range(0));
    std::unique_ptr<ServedSample> &entry = served[scale];
    if (!entry)
        entry = std::make_unique<ServedSample>(QStringLiteral(TAVO_BENCH_CACHE_DIR), scale);
    if (!entry->client()) {
        state.SkipWithError(qPrintable(entry->failure()));
        return nullptr;
    }
    return entry->client();
}

// Sends the request each iteration; the first reply must be expected.
void Serve(benchmark::State &state, quint16 command, const QByteArray &payload,
           const QByteArray &expected)
{
    RawClient *client = ClientOf(state);
    if (!client)
        return;
    const QByteArray first = client->request(command, payload);
    if (first != expected) {
        state.SkipWithError(QByteArray("unexpected reply: ").append(first.toHex()).constData());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(client->request(command, payload));
}

QByteArray IntReply(qint32 value)
{
    QByteArray bytes;
    WireFrame::appendInt32(bytes, value);
    return bytes;
}

void QuickFindNoMatch(benchmark::State &state)
{
    Serve(state, Command::SupplierQuickFind, WireFrame::textPayload("Zyzzyva Nonesuch"),
          IntReply(0));
}

void QuickFindPhoneNoMatch(benchmark::State &state)
{
    Serve(state, Command::SupplierQuickFind, WireFrame::textPayload("(000) 000-0000"), IntReply(0));
}

void QuickFindNameStart(benchmark::State &state)
{
    Serve(state, Command::SupplierQuickFind, WireFrame::textPayload("Northwind Imp"),
          IntReply(50002));
}

void StatesList(benchmark::State &state)
{
    RawClient *client = ClientOf(state);
    if (!client)
        return;
    // The states of the sample places: the same few at every scale.
    const QByteArray first = client->request(Command::FilterList, WireFrame::textPayload("0"));
    if (!first.startsWith("AZ\t")) {
        state.SkipWithError(QByteArray("unexpected reply: ").append(first).constData());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(client->request(Command::FilterList, WireFrame::textPayload("0")));
}

void CountriesList(benchmark::State &state)
{
    Serve(state, Command::FilterList, WireFrame::textPayload("1"),
          WireFrame::textPayload("CANADA\tUS\t"));
}

void SupplierLookup(benchmark::State &state)
{
    Serve(state, Command::SupplierLookup, WireFrame::textPayload("1\tZyzzyva Nonesuch Inc.\t"),
          WireFrame::textPayload("0\t0"));
}

void SupplierLookupNoMatch(benchmark::State &state)
{
    Serve(state, Command::SupplierLookup, WireFrame::textPayload("4\tZZZZ99\t"),
          WireFrame::textPayload("0\t0"));
}

double ProcessCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The sample generation as tavo-dirserver does it on a first start with a new --db file, at
// the strong hash cost the program takes. Timed by the CPU it takes (every thread of the
// process), which the machine's other work does not stretch as it does the wall clock.
void GenerateLargeScale(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir folder;
        QString error;
        const double cpuBefore = ProcessCpuSeconds();
        if (!GenerateSampleDatabase(folder.filePath(QStringLiteral("dir.sqlite")), kLargeScale,
                                    &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.SetIterationTime(ProcessCpuSeconds() - cpuBefore);
    }
}

struct LookUp
{
    const char *name;
    void (*function)(benchmark::State &);
    const char *measure;
};

const LookUp kLookUps[] = {
    { "QuickFindNoMatch", QuickFindNoMatch, "quick find, no match" },
    { "QuickFindPhoneNoMatch", QuickFindPhoneNoMatch, "quick find, phone number, no match" },
    { "QuickFindNameStart", QuickFindNameStart, "quick find, start of a name" },
    { "StatesList", StatesList, "states list" },
    { "CountriesList", CountriesList, "countries list" },
    { "SupplierLookup", SupplierLookup, "supplier look-up by company name, no match" },
    { "SupplierLookupNoMatch", SupplierLookupNoMatch, "supplier look-up by UPIC, no match" },
};

std::string RunName(const char *name, int scale)
{
    return std::string(name) + "/scale:" + std::to_string(scale) + "/real_time";
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);

    RatioReporter reporter;
    for (const LookUp &lookUp : kLookUps) {
        benchmark::RegisterBenchmark(lookUp.name, lookUp.function)
            ->ArgName("scale")
            ->Arg(1)
            ->Arg(kLargeScale)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
        reporter.addRatio(RunName(lookUp.name, kLargeScale), RunName(lookUp.name, 1),
                          std::string(lookUp.measure) + ": --scale 1000 / --scale 1", "<=3");
    }
    benchmark::RegisterBenchmark("GenerateLargeScale", GenerateLargeScale)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);

    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    const double generationMs = reporter.meanMs("GenerateLargeScale/iterations:1/manual_time");
    const std::string generation = "sample generation at --scale 1000, CPU time";
    if (generationMs >= 0)
        ReportBenchRow({ generation, generationMs / 1000, kGenerationBaselineSeconds, "s", "<=1" });
    else
        ReportMissingRow(generation);
    served.clear();
    benchmark::Shutdown();
    return 0;
}
