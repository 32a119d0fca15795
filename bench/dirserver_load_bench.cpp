// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The stand-in server under load, beside the least server with the same framing
// (MinimalFrameServer): N clients connect at once, read the greeting and log in, then send
// keep-alives for a set time. Measured: the time until every login is answered, the keep-alives
// served a second, and the round trip's median and 99th percentile.
//
// tavo-dirserver runs as its own process with its strong password hashes, as it serves a real
// client; every client logs in as a sample account of its own (user001 ...). Each run of
// Google Benchmark is one load at one N; its repetitions and interleaving take the usual flags,
// and the table's rows are the medians over the repetitions.
#include "bench/benchtable.h"
#include "bench/loadclients.h"
#include "bench/minimalframeserver.h"

#include "common/scrambletext.h"
#include "common/wireframe.h"
#include "tests/support/dirserverprocess.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const int kClientCounts[] = { 1, 10, 50, 200 };
// The sample data holds 8 filler accounts a scale step: one for each of the 200 clients.
constexpr int kScale = 25;
constexpr auto kKeepAliveTime = std::chrono::milliseconds(600);

// The login the client sends (its eight fields), as filler account n + 1, taking over the
// account should the server not have seen the previous run's connection close yet.
QByteArray loginPayload(int n)
{
    const QByteArray number = QByteArray::number(n + 1).rightJustified(3, '0');
    return WireFrame::textPayload(QByteArrayList { "user" + number, ScrambleText("pass" + number),
                                                   "1", "1.0.0.1", "0", "loadbench", "", "0" }
                                      .join('\t'));
}

std::map<std::string, std::vector<LoadFigures>> results;

std::string key(const char *server, int clients)
{
    return std::string(server) + '/' + std::to_string(clients);
}

void runLoad(benchmark::State &state, const char *server, std::uint16_t port, int clients)
{
    LoadFigures figures;
    for (auto _ : state) {
        figures = RunLoadClients({ .port = port,
                                   .clients = clients,
                                   .loginPayload = loginPayload,
                                   .keepAliveTime = kKeepAliveTime });
        state.SetIterationTime(figures.loginSeconds);
    }
    if (!figures.error.empty()) {
        state.SkipWithError((std::to_string(figures.loginsAnswered) + " of "
                             + std::to_string(clients) + " logins answered; " + figures.error)
                                .c_str());
        return;
    }
    state.counters["keepalive/s"] = figures.keepAlivesPerSecond();
    state.counters["p50_us"] = figures.p50Us;
    state.counters["p99_us"] = figures.p99Us;
    results[key(server, clients)].push_back(figures);
}

// The median of one figure over the repetitions of a run; 0 when it never ran whole.
double figure(const char *server, int clients, double (*of)(const LoadFigures &))
{
    std::vector<double> values;
    for (const LoadFigures &f : results[key(server, clients)])
        values.push_back(of(f));
    return Median(values);
}

double logins(const LoadFigures &f)
{
    return f.loginSeconds;
}
double perSecond(const LoadFigures &f)
{
    return f.keepAlivesPerSecond();
}
double p50(const LoadFigures &f)
{
    return f.p50Us;
}
double p99(const LoadFigures &f)
{
    return f.p99Us;
}

void reportRow(const std::string &measure, int clients, double (*of)(const LoadFigures &),
               const char *unit, const char *goal)
{
    const double ours = figure("standin", clients, of);
    const double baseline = figure("minimal", clients, of);
    if (ours <= 0 || baseline <= 0)
        return; // a run failed or was filtered out
    ReportBenchRow({ measure, ours, baseline, unit, goal });
}

void reportRows()
{
    std::printf("\nclients  server    logins s  keep-alives/s  p50 us  p99 us\n");
    for (int n : kClientCounts) {
        for (const char *server : { "standin", "minimal" }) {
            if (results[key(server, n)].empty())
                continue;
            std::printf("%7d  %-8s  %8.3f  %13.0f  %6.1f  %6.1f\n", n, server,
                        figure(server, n, logins), figure(server, n, perSecond),
                        figure(server, n, p50), figure(server, n, p99));
        }
    }
    std::printf("\n");

    reportRow("50 concurrent logins: all answered", 50, logins, "s", "");
    reportRow("200 concurrent logins: all answered", 200, logins, "s", "");
    if (const double ours = figure("standin", 200, logins); ours > 0)
        ReportBenchRow(
            { "200 concurrent logins: all answered, against 2 s", ours, 2.0, "s", "<=1" });
    for (int n : { 10, 50, 200 })
        reportRow("keep-alive throughput, " + std::to_string(n) + " clients", n, perSecond, "req/s",
                  n == 200 ? "" : ">=0.8");
    for (int n : { 10, 50 }) {
        reportRow("keep-alive p50 latency, " + std::to_string(n) + " clients", n, p50, "us", "");
        reportRow("keep-alive p99 latency, " + std::to_string(n) + " clients", n, p99, "us",
                  "<=1.5");
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);

    QElapsedTimer generation;
    generation.start();
    // Last value wins: the strong hashes a real login checks, not the tests' least cost.
    // Every client connects from loopback, and the previous run's may not all have closed yet.
    const int perAddress
        = 2 * *std::max_element(std::begin(kClientCounts), std::end(kClientCounts));
    DirServerProcess standIn({ QStringLiteral("--hash-cost"), QStringLiteral("strong"),
                               QStringLiteral("--scale"), QString::number(kScale),
                               QStringLiteral("--max-connections-per-address"),
                               QString::number(perAddress) });
    if (!standIn.isReady()) {
        std::fprintf(stderr, "tavo-dirserver: %s\n", qPrintable(standIn.failure()));
        return 1;
    }
    std::printf("tavo-dirserver --scale %d ready in %.1f s\n", kScale,
                generation.elapsed() / 1000.0);
    MinimalFrameServer minimal;
    if (!minimal.isReady()) {
        std::fprintf(stderr, "minimal server: %s\n", minimal.failure().c_str());
        return 1;
    }

    struct Server
    {
        const char *name;
        std::uint16_t port;
    };
    for (int n : kClientCounts) {
        for (const Server server :
             { Server { "standin", standIn.port() }, Server { "minimal", minimal.port() } }) {
            benchmark::RegisterBenchmark(("Load/" + key(server.name, n)).c_str(),
                                         [server, n](benchmark::State &state) {
                                             runLoad(state, server.name, server.port, n);
                                         })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    reportRows();
    benchmark::Shutdown();
    return 0;
}
