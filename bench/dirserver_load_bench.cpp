// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The stand-in server under load, beside the least server with the same framing
// (MinimalFrameServer): N clients connect at once, read the greeting and log in, then send
// keep-alives for a set time. Measured: the keep-alives served a second and the round trip's
// median and 99th percentile, and the time until every login is answered beside libsodium alone
// verifying the same stored hashes on as many threads as the stand-in checks passwords on (the
// password check is the floor of a login storm).
//
// tavo-dirserver runs as its own process with its strong password hashes, as it serves a real
// client; every client logs in as a sample account of its own (user001 ...). The least server
// runs as its own process too: this program started again with kServeMinimalFlag. Each run of
// Google Benchmark is one load at one N; its repetitions and interleaving take the usual flags,
// and the table's rows are the medians over the repetitions.
//
// Then the floods (FloodScenarios): one client uploads and downloads 63 MB Project Center items,
// sends lock requests as long as a request may be, pushes a flood of messages to a client that
// reads none, or publishes archives that inflate to the cap, while another client sends small
// requests one after another. Each row is the longest that other client waited for a reply,
// against the bar of one second.
#include "bench/benchtable.h"
#include "bench/floodscenarios.h"
#include "bench/loadclients.h"
#include "bench/minimalframeserver.h"

#include "common/scrambletext.h"
#include "common/wireframe.h"
#include "tests/support/dirserverprocess.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

const int kClientCounts[] = { 1, 10, 50, 200 };
// The sample data holds 8 filler accounts a scale step: one for each of the 200 clients, and
// beyond them the floods' own (FloodScenarios, 20 of them).
constexpr int kScale = 28;
// Long enough that a stall of the shared machine is a small part of a window.
constexpr auto kKeepAliveTime = std::chrono::milliseconds(3000);
// The login storm set beside the raw verifies.
constexpr int kStormClients = 200;
// Run with it, the program is the least server: it prints "PORT <n>" and serves until its
// standard input closes.
constexpr char kServeMinimalFlag[] = "--serve-minimal-frame-server";

QByteArray fillerNumber(int n)
{
    return QByteArray::number(n + 1).rightJustified(3, '0');
}

// The login the client sends (its eight fields), as filler account n + 1, taking over the
// account should the server not have seen the previous run's connection close yet.
QByteArray loginPayload(int n)
{
    const QByteArray number = fillerNumber(n);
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

// One stored password hash with the password that opens it, as libsodium takes them.
struct StoredHash
{
    QByteArray hash; // zero-terminated
    QByteArray password;
};

// The filler accounts' hashes as the stand-in stored them. A filler's is "$ending$<hex>$<hash>":
// the hash is of its password without that ending, and the ending is compared as text.
std::vector<StoredHash> readStoredHashes(const QString &database, int count, QString *error)
{
    std::vector<StoredHash> hashes;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "hashes");
        db.setDatabaseName(database);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            *error = db.lastError().text();
            return {};
        }
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT password_hash FROM accounts WHERE login_id = ?"));
        for (int n = 0; n < count; ++n) {
            const QByteArray number = fillerNumber(n);
            query.addBindValue(QString::fromLatin1("user" + number));
            if (!query.exec() || !query.next()) {
                *error = "no account user" + QString::fromLatin1(number);
                return {};
            }
            QByteArray hash = query.value(0).toByteArray();
            QByteArray password = "pass" + number;
            if (hash.startsWith("$ending$")) {
                const qsizetype end = hash.indexOf('$', 8);
                password.chop(QByteArray::fromHex(hash.mid(8, end - 8)).size());
                hash = hash.mid(end + 1);
            }
            hashes.push_back({ hash, password });
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hashes"));
    return hashes;
}

// As many as the stand-in's pool of password checks has on this machine.
int passwordCheckThreads()
{
    return std::clamp(QThread::idealThreadCount(), 2, 8);
}

std::vector<double> rawVerifySeconds;

// Every hash verified once, shared out to the threads as the stand-in's pool takes its checks.
void runRawVerifies(benchmark::State &state, const std::vector<StoredHash> &hashes)
{
    for (auto _ : state) {
        std::atomic<std::size_t> next = 0;
        std::atomic<int> refused = 0;
        QElapsedTimer timer;
        timer.start();
        std::vector<std::thread> threads;
        for (int t = 0; t < passwordCheckThreads(); ++t) {
            threads.emplace_back([&] {
                for (std::size_t i; (i = next++) < hashes.size();) {
                    const StoredHash &h = hashes[i];
                    if (crypto_pwhash_str_verify(h.hash.constData(), h.password.constData(),
                                                 static_cast<unsigned long long>(h.password.size()))
                        != 0)
                        ++refused;
                }
            });
        }
        for (std::thread &t : threads)
            t.join();
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (refused > 0) {
            state.SkipWithError((std::to_string(refused) + " stored hashes refused").c_str());
            return;
        }
        state.SetIterationTime(seconds);
        rawVerifySeconds.push_back(seconds);
    }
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
        ReportMissingRow(measure); // a run failed or was filtered out
    else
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

    const std::string storm = std::to_string(kStormClients) + " concurrent logins / raw verifies "
        + "of the same hashes on " + std::to_string(passwordCheckThreads()) + " threads";
    const double stormSeconds = figure("standin", kStormClients, logins);
    const double verifySeconds = Median(rawVerifySeconds);
    if (stormSeconds <= 0 || verifySeconds <= 0)
        ReportMissingRow(storm);
    else
        ReportBenchRow({ storm, stormSeconds, verifySeconds, "s", "<=1.3" });
    for (int n : { 10, 50, 200 })
        reportRow("keep-alive throughput, " + std::to_string(n) + " clients", n, perSecond, "req/s",
                  ">=0.8");
    for (int n : { 10, 50 }) {
        reportRow("keep-alive p50 latency, " + std::to_string(n) + " clients", n, p50, "us",
                  "<=1.5");
        reportRow("keep-alive p99 latency, " + std::to_string(n) + " clients", n, p99, "us",
                  "<=1.5");
    }
}

// The least server as a process of its own, as the stand-in is.
int serveMinimal()
{
    MinimalFrameServer minimal;
    if (!minimal.isReady()) {
        std::fprintf(stderr, "minimal server: %s\n", minimal.failure().c_str());
        return 1;
    }
    std::printf("PORT %u\n", unsigned(minimal.port()));
    std::fflush(stdout);
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) { }
    return 0;
}

// Starts this program as the least server; 0 when it did not come up.
std::uint16_t startMinimal(QProcess &process)
{
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(),
                  { QString::fromLatin1(kServeMinimalFlag) });
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(10000))
            return 0;
    }
    const QByteArray line = process.readLine().trimmed();
    return line.startsWith("PORT ") ? std::uint16_t(line.mid(5).toUInt()) : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], kServeMinimalFlag) == 0)
        return serveMinimal();
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    if (sodium_init() < 0) {
        std::fprintf(stderr, "libsodium did not start\n");
        return 1;
    }

    QElapsedTimer generation;
    generation.start();
    // Last value wins: the strong hashes a real login checks, not the tests' least cost.
    // Every client connects from loopback, and the previous run's may not all have closed yet.
    const int perAddress
        = 2 * *std::max_element(std::begin(kClientCounts), std::end(kClientCounts));
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("load.db"));
    DirServerProcess standIn({ QStringLiteral("--hash-cost"), QStringLiteral("strong"),
                               QStringLiteral("--db"), database,
                               QStringLiteral("--scale"), QString::number(kScale),
                               QStringLiteral("--max-connections-per-address"),
                               QString::number(perAddress) });
    if (!standIn.isReady()) {
        std::fprintf(stderr, "tavo-dirserver: %s\n", qPrintable(standIn.failure()));
        return 1;
    }
    std::printf("tavo-dirserver --scale %d ready in %.1f s\n", kScale,
                generation.elapsed() / 1000.0);
    QString error;
    const std::vector<StoredHash> hashes = readStoredHashes(database, kStormClients, &error);
    if (hashes.empty()) {
        std::fprintf(stderr, "stored hashes: %s\n", qPrintable(error));
        return 1;
    }
    QProcess minimal;
    const std::uint16_t minimalPort = startMinimal(minimal);
    if (minimalPort == 0) {
        std::fprintf(stderr, "the minimal server did not start\n");
        return 1;
    }

    struct Server
    {
        const char *name;
        std::uint16_t port;
    };
    for (int n : kClientCounts) {
        for (const Server server :
             { Server { "standin", standIn.port() }, Server { "minimal", minimalPort } }) {
            benchmark::RegisterBenchmark(("Load/" + key(server.name, n)).c_str(),
                                         [server, n](benchmark::State &state) {
                                             runLoad(state, server.name, server.port, n);
                                         })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark(
        ("Verify/raw/" + std::to_string(kStormClients)).c_str(),
        [&hashes](benchmark::State &state) { runRawVerifies(state, hashes); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    FloodScenarios floods(standIn.port(), loginPayload);
    floods.setStandIn(standIn.processId(), database);
    floods.registerBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    reportRows();
    floods.reportRows();
    benchmark::Shutdown();
    minimal.closeWriteChannel();
    if (!minimal.waitForFinished(10000))
        minimal.kill();
    return 0;
}
