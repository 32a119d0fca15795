// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The stand-in relaying instant messages: 50 two-party conferences, each caller sending its
// next message as soon as its reply and its own relayed copy are in (the other party gets a
// copy too), beside the stand-in's keep-alive throughput with as many clients (the load bench's
// clients, bench/loadclients.h). Measured: messages relayed a second against keep-alives a
// second. The conferences are set up through the commands a client sends (create, join,
// invite, join), outside the measured time.
//
// The relay is measured, not the budget of sends a user has (PushBudget): the stand-in runs
// with that budget out of reach. A refused message, a copy that does not come within
// kCopyWait or a copy the other party misses fails the run.
#include "bench/benchtable.h"
#include "bench/blockingclient.h"
#include "bench/loadclients.h"

#include "common/protocol/commands.h"
#include "common/protocol/imcodec.h"
#include "common/scrambletext.h"
#include "common/wireframe.h"
#include "dirserver/server/dirserveroptions.h"
#include "tests/support/dirserverprocess.h"

#include <QByteArrayList>
#include <QCoreApplication>

#include <poll.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kConferences = 50;
constexpr int kClients = 2 * kConferences;
constexpr int kThreads = 4;
// The sample data holds 8 filler accounts a scale step: the conferences' 100 and the
// keep-alive clients' 100 each have their own.
constexpr int kScale = 25;
// Long enough that a stall of the shared machine is a small part of a window.
constexpr auto kRunTime = std::chrono::milliseconds(3000);
// Longer than any stall of the shared machine: a copy not in by then is lost.
constexpr auto kCopyWait = std::chrono::seconds(10);

QByteArray fillerLogin(int n)
{
    return "user" + QByteArray::number(n + 1).rightJustified(3, '0');
}

QByteArray loginPayload(int n)
{
    const QByteArray number = QByteArray::number(n + 1).rightJustified(3, '0');
    return WireFrame::textPayload(QByteArrayList { "user" + number, ScrambleText("pass" + number),
                                                   "1", "1.0.0.1", "0", "imbench", "", "1" }
                                      .join('\t'));
}

struct Conference
{
    BlockingClient caller;
    BlockingClient callee;
    int id = 0;
    bool awaitingReply = false;
    bool awaitingCopy = false;
    Clock::time_point sentAt;
    std::int64_t relayed = 0; // messages whose reply and own copy came back
    std::int64_t calleeCopies = 0;
};

bool setUp(Conference &c, std::uint16_t port, int n, std::string &error)
{
    if (!c.caller.logIn(port, loginPayload(2 * n))
        || !c.callee.logIn(port, loginPayload(2 * n + 1))) {
        error = "login failed";
        return false;
    }
    const std::optional<QByteArray> made
        = c.caller.request(Command::IMCreateConference, QByteArray(1, '\0'));
    c.id = made && made->size() == 4 ? WireFrame::readInt32(made->constData()) : 0;
    const QByteArray callee = fillerLogin(2 * n + 1);
    if (c.id == 0
        || !c.caller.request(Command::IMJoinConference, im::EncodeJoinConference(c.id, "caller"))
        || !im::DecodeFlagReply(
                WireFrame::replyText(c.caller.request(Command::IMInviteParty,
                                                      im::EncodeInviteParty(c.id, callee, callee,
                                                                            callee))
                                         .value_or(QByteArray())))
                .flag
        || !c.callee.readPush()
        || !im::DecodeJoinReply(WireFrame::replyText(
                                    c.callee.request(Command::IMJoinConference,
                                                     im::EncodeJoinConference(c.id, "callee"))
                                        .value_or(QByteArray())))
                .flag
        || !c.caller.readPush()) {
        error = "the conference could not be set up";
        return false;
    }
    return true;
}

// Sends the caller's next message.
bool sendNext(Conference &c)
{
    c.awaitingReply = c.awaitingCopy = true;
    c.sentAt = Clock::now();
    return c.caller.send(WireFrame::encodeRequest(
        Command::IMSendMessage, im::EncodeSendMessage(c.id, "How many pieces do you need?")));
}

// One thread's conferences until end; an error text, empty when all went as planned.
std::string relay(std::vector<Conference *> share, Clock::time_point end)
{
    for (Conference *c : share) {
        if (!sendNext(*c))
            return "a connection failed while relaying";
    }
    std::vector<pollfd> fds;
    for (Conference *c : share) {
        fds.push_back({ c->caller.fd(), POLLIN, 0 });
        fds.push_back({ c->callee.fd(), POLLIN, 0 });
    }
    while (Clock::now() < end) {
        if (::poll(fds.data(), fds.size(), 50) < 0)
            return "a connection failed while relaying";
        for (std::size_t i = 0; i < fds.size(); ++i) {
            Conference &c = *share[i / 2];
            if (i % 2 == 0 && (c.awaitingReply || c.awaitingCopy)
                && Clock::now() - c.sentAt > kCopyWait)
                return "a message's reply or relayed copy did not come";
            if (!(fds[i].revents & POLLIN))
                continue;
            BlockingClient &side = i % 2 ? c.callee : c.caller;
            if (!side.receive())
                return "a connection failed while relaying";
            bool isPush = false;
            while (std::optional<QByteArray> frame = side.takeFrame(isPush)) {
                if (i % 2) {
                    c.calleeCopies += isPush;
                    continue;
                }
                if (!isPush && !im::DecodeFlagReply(WireFrame::replyText(*frame)).flag)
                    return "a message was refused";
                (isPush ? c.awaitingCopy : c.awaitingReply) = false;
            }
            if (i % 2 == 0 && !c.awaitingReply && !c.awaitingCopy) {
                ++c.relayed;
                if (Clock::now() < end && !sendNext(c))
                    return "a connection failed while relaying";
            }
        }
    }
    return {};
}

struct RelayFigures
{
    std::string error;
    double perSecond = 0;
};

RelayFigures runRelay(std::uint16_t port)
{
    RelayFigures figures;
    std::vector<Conference> conferences(kConferences);
    for (int n = 0; n < kConferences; ++n) {
        if (!setUp(conferences[std::size_t(n)], port, n, figures.error))
            return figures;
    }
    std::vector<std::vector<Conference *>> shares(kThreads);
    for (std::size_t n = 0; n < conferences.size(); ++n)
        shares[n % kThreads].push_back(&conferences[n]);
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + kRunTime;
    std::vector<std::string> errors(shares.size());
    std::vector<std::thread> threads;
    for (std::size_t n = 0; n < shares.size(); ++n)
        threads.emplace_back([&errors, n, share = shares[n], end] { errors[n] = relay(share, end); });
    for (std::thread &t : threads)
        t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::int64_t relayed = 0;
    for (const Conference &c : conferences) {
        // The other party's copy of the last message may still be on its way.
        if (c.calleeCopies + 1 < c.relayed)
            figures.error = "the other party missed relayed copies";
        relayed += std::min(c.relayed, c.calleeCopies);
    }
    for (const std::string &error : errors) {
        if (!error.empty())
            figures.error = error;
    }
    figures.perSecond = seconds > 0 ? double(relayed) / seconds : 0;
    return figures;
}

std::vector<double> relayRates;
std::vector<double> keepAliveRates;

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);

    DirServerProcess standIn({ QStringLiteral("--scale"), QString::number(kScale),
                               QStringLiteral("--max-connections-per-address"),
                               QString::number(20 * kClients),
                               QStringLiteral("--im-sends-per-second"),
                               QString::number(DirServerOptions::kMaxImSendsPerSecond) });
    if (!standIn.isReady()) {
        std::fprintf(stderr, "tavo-dirserver: %s\n", qPrintable(standIn.failure()));
        return 1;
    }
    const std::uint16_t port = standIn.port();

    benchmark::RegisterBenchmark("IMRelay/50 conferences",
                                 [port](benchmark::State &state) {
                                     RelayFigures figures;
                                     for (auto _ : state) {
                                         figures = runRelay(port);
                                         state.SetIterationTime(
                                             std::chrono::duration<double>(kRunTime).count());
                                     }
                                     if (!figures.error.empty()) {
                                         state.SkipWithError(figures.error.c_str());
                                         return;
                                     }
                                     state.counters["messages/s"] = figures.perSecond;
                                     relayRates.push_back(figures.perSecond);
                                 })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IMRelay/keep-alive baseline",
                                 [port](benchmark::State &state) {
                                     LoadFigures figures;
                                     for (auto _ : state) {
                                         figures = RunLoadClients(
                                             { .port = port,
                                               .clients = kClients,
                                               .loginPayload =
                                                   [](int n) { return loginPayload(kClients + n); },
                                               .keepAliveTime = kRunTime });
                                         state.SetIterationTime(figures.keepAliveSeconds);
                                     }
                                     if (!figures.error.empty()) {
                                         state.SkipWithError(figures.error.c_str());
                                         return;
                                     }
                                     state.counters["keepalive/s"] = figures.keepAlivesPerSecond();
                                     keepAliveRates.push_back(figures.keepAlivesPerSecond());
                                 })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();

    const double ours = Median(relayRates);
    const double baseline = Median(keepAliveRates);
    const std::string measure
        = "IM messages relayed in 50 two-party conferences, against keep-alives of 100 clients";
    if (ours > 0 && baseline > 0)
        ReportBenchRow({ measure, ours, baseline, "req/s", ">=0.7" });
    else
        ReportMissingRow(measure);
    benchmark::Shutdown();
    return 0;
}
