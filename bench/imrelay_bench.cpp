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
// The relay is measured, not the budgets of sends a user and a conference have (PushBudget):
// the stand-in runs with them out of reach. A refused message, a copy that does not come within
// kCopyWait or a copy the other party misses fails the run.
//
// Then messaging floods on a stand-in of its own that keeps its budgets as it does by default:
// one member sends what its own budget allows (100 messages of 3,990 bytes a second) into a
// conference where another member reads 200 KB a second and a third says a word every 100 ms;
// measured, the longest the slow reader gets a word after it was sent (a word it never gets
// counts as late as the run's end), against one second. And 8 members of one conference send
// long messages as fast as they are answered; measured, the messages a second accepted of all
// 8 together, against the 100 one user's own budget allows.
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

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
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

// The floods' stand-in: 16 filler accounts.
constexpr int kFloodScale = 2;
constexpr qsizetype kLongText = 3990;
constexpr auto kSendInterval = std::chrono::milliseconds(10); // 100 a second
constexpr auto kWordInterval = std::chrono::milliseconds(100);
constexpr qint64 kSlowReaderBytesPerSecond = 200 * 1000;
constexpr auto kSlowReaderTime = std::chrono::seconds(12);
constexpr int kSenders = 8;
constexpr auto kSendersTime = std::chrono::milliseconds(3000);
// Requests each of the 8 has on the wire at a time.
constexpr int kSenderBatch = 20;

// A flood leaves its senders' budgets spent for a second after it (the stand-in keeps a second
// per login, whatever connection it came on): a run after another, by the same accounts, sets
// its conference up once that second is over, or its invitations are refused as too fast.
Clock::time_point floodBudgetsSpentUntil;

void awaitFloodBudgets()
{
    std::this_thread::sleep_until(floodBudgetsSpentUntil);
}

// After the flood's last request has had its reply.
void noteFloodBudgetsSpent()
{
    floodBudgetsSpentUntil = Clock::now() + std::chrono::milliseconds(1100);
}

bool accepted(const std::optional<QByteArray> &reply)
{
    return reply && im::DecodeFlagReply(WireFrame::replyText(*reply)).flag;
}

// A conference called by the first client, each other one invited and joined (client n logged
// in as filler account accounts[n]); its id, 0 when it could not be made.
int conferenceOf(const std::vector<BlockingClient *> &clients, const std::vector<int> &accounts)
{
    BlockingClient &caller = *clients[0];
    const std::optional<QByteArray> made
        = caller.request(Command::IMCreateConference, QByteArray(1, '\0'));
    const int id = made && made->size() == 4 ? WireFrame::readInt32(made->constData()) : 0;
    if (id == 0
        || !caller.request(Command::IMJoinConference, im::EncodeJoinConference(id, "caller")))
        return 0;
    for (std::size_t n = 1; n < clients.size(); ++n) {
        const QByteArray login = fillerLogin(accounts[n]);
        if (!accepted(caller.request(Command::IMInviteParty,
                                     im::EncodeInviteParty(id, login, login, login)))
            || !clients[n]->readPush()
            || !im::DecodeJoinReply(
                    WireFrame::replyText(clients[n]
                                             ->request(Command::IMJoinConference,
                                                       im::EncodeJoinConference(id, login))
                                             .value_or(QByteArray())))
                    .flag)
            return 0;
    }
    return id;
}

struct SlowReaderFigures
{
    std::string error;
    double longestMs = 0;
    int words = 0; // accepted
    int heard = 0; // of them, by the slow reader
};

SlowReaderFigures runSlowReader(std::uint16_t port)
{
    SlowReaderFigures figures;
    awaitFloodBudgets();
    BlockingClient sender;
    BlockingClient talker;
    BlockingClient reader;
    if (!sender.logIn(port, loginPayload(0)) || !talker.logIn(port, loginPayload(1))
        || !reader.logIn(port, loginPayload(2))) {
        figures.error = "login failed";
        return figures;
    }
    const int id = conferenceOf({ &sender, &talker, &reader }, { 0, 1, 2 });
    if (id == 0) {
        figures.error = "the conference could not be set up";
        return figures;
    }
    // A small window, so that what the reader has not read waits at the stand-in.
    const int window = 16 * 1024;
    ::setsockopt(reader.fd(), SOL_SOCKET, SO_RCVBUF, &window, sizeof window);

    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + kSlowReaderTime;
    constexpr int kMaxWords = int(kSlowReaderTime / kWordInterval) + 2;
    // Nanoseconds since start at which each word was sent; -1 while unsent or refused.
    std::vector<std::atomic<std::int64_t>> sentNs(kMaxWords);
    for (auto &s : sentNs)
        s = -1;
    std::atomic<bool> failed = false;
    std::thread sending([&] {
        const QByteArray text(kLongText, 's');
        for (int n = 0; Clock::now() < end; ++n) {
            std::this_thread::sleep_until(start + n * kSendInterval);
            if (!sender.request(Command::IMSendMessage, im::EncodeSendMessage(id, text)))
                failed = true;
        }
    });
    std::thread talking([&] {
        for (int n = 0; n < kMaxWords && Clock::now() < end; ++n) {
            std::this_thread::sleep_until(start + n * kWordInterval);
            const std::int64_t at = std::chrono::nanoseconds(Clock::now() - start).count();
            sentNs[n] = at;
            const std::optional<QByteArray> reply = talker.request(
                Command::IMSendMessage, im::EncodeSendMessage(id, "word " + QByteArray::number(n)));
            if (!reply)
                failed = true;
            if (!accepted(reply))
                sentNs[n] = -1;
            else
                ++figures.words;
        }
    });
    std::vector<bool> heard(kMaxWords, false);
    QByteArray in;
    qint64 taken = 0;
    const QByteArrayView endMark(WireFrame::kPushEnd, WireFrame::kPushEndSize);
    while (Clock::now() < end) {
        pollfd fd { reader.fd(), POLLIN, 0 };
        ::poll(&fd, 1, 10);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const qint64 allowed = qint64(seconds * kSlowReaderBytesPerSecond) - taken;
        if (allowed <= 0 || !(fd.revents & POLLIN))
            continue;
        char chunk[64 * 1024];
        const ssize_t got = ::recv(reader.fd(), chunk,
                                   size_t(std::min<qint64>(allowed, sizeof chunk)), MSG_DONTWAIT);
        if (got <= 0)
            continue;
        taken += got;
        in.append(chunk, got);
        qsizetype from = 0;
        for (qsizetype mark; (mark = in.indexOf(endMark, from)) >= 0;
             from = mark + WireFrame::kPushEndSize) {
            const std::optional<im::IMMessage> event
                = im::DecodeIMMessage(QByteArrayView(in).sliced(from, mark - from).sliced(4));
            const QByteArray text = event ? event->text() : QByteArray();
            if (!text.startsWith("word "))
                continue;
            const int n = text.mid(5).toInt();
            if (n < 0 || n >= kMaxWords || sentNs[n] < 0)
                continue;
            heard[n] = true;
            ++figures.heard;
            const double ms
                = double(std::chrono::nanoseconds(Clock::now() - start).count() - sentNs[n]) / 1e6;
            figures.longestMs = std::max(figures.longestMs, ms);
        }
        in.remove(0, from);
    }
    sending.join();
    talking.join();
    noteFloodBudgetsSpent();
    // A word not heard by the end was late by then at least.
    const std::int64_t endNs = std::chrono::nanoseconds(end - start).count();
    for (int n = 0; n < kMaxWords; ++n) {
        if (sentNs[n] >= 0 && !heard[n])
            figures.longestMs = std::max(figures.longestMs, double(endNs - sentNs[n]) / 1e6);
    }
    if (failed)
        figures.error = "a connection failed";
    else if (figures.words == 0)
        figures.error = "no word was accepted";
    return figures;
}

struct SendersFigures
{
    std::string error;
    double acceptedPerSecond = 0;
};

SendersFigures runSenders(std::uint16_t port)
{
    SendersFigures figures;
    awaitFloodBudgets();
    std::vector<BlockingClient> clients(kSenders);
    std::vector<BlockingClient *> members;
    std::vector<int> accounts;
    for (int n = 0; n < kSenders; ++n) {
        // Past the slow reader's three.
        accounts.push_back(3 + n);
        members.push_back(&clients[std::size_t(n)]);
        if (!clients[std::size_t(n)].logIn(port, loginPayload(accounts.back()))) {
            figures.error = "login failed";
            return figures;
        }
    }
    const int id = conferenceOf(members, accounts);
    if (id == 0) {
        figures.error = "the conference could not be set up";
        return figures;
    }
    const QByteArray message = WireFrame::encodeRequest(
        Command::IMSendMessage, im::EncodeSendMessage(id, QByteArray(kLongText, 'm')));
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + kSendersTime;
    std::atomic<std::int64_t> acceptedCount = 0;
    std::atomic<bool> failed = false;
    std::vector<std::thread> threads;
    for (BlockingClient *client : members) {
        threads.emplace_back([&, client] {
            while (Clock::now() < end && !failed) {
                for (int n = 0; n < kSenderBatch; ++n) {
                    if (!client->send(message))
                        failed = true;
                }
                for (int n = 0; n < kSenderBatch && !failed; ++n) {
                    const std::optional<QByteArray> reply = client->readReply();
                    if (!reply)
                        failed = true;
                    else if (accepted(reply))
                        ++acceptedCount;
                }
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    noteFloodBudgetsSpent();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (failed)
        figures.error = "a connection failed";
    figures.acceptedPerSecond = seconds > 0 ? double(acceptedCount) / seconds : 0;
    return figures;
}

std::vector<double> relayRates;
std::vector<double> keepAliveRates;
std::vector<double> slowReaderMs;
std::vector<double> sendersRates;

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);

    DirServerProcess standIn({ QStringLiteral("--scale"), QString::number(kScale),
                               QStringLiteral("--max-connections-per-address"),
                               QString::number(20 * kClients),
                               QStringLiteral("--im-sends-per-second"),
                               QString::number(DirServerOptions::kMaxImSendsPerSecond),
                               QStringLiteral("--im-conference-bytes-per-second"),
                               QString::number(DirServerOptions::kMaxImConferenceBytesPerSecond) });
    if (!standIn.isReady()) {
        std::fprintf(stderr, "tavo-dirserver: %s\n", qPrintable(standIn.failure()));
        return 1;
    }
    const std::uint16_t port = standIn.port();
    DirServerProcess budgeted({ QStringLiteral("--scale"), QString::number(kFloodScale) });
    if (!budgeted.isReady()) {
        std::fprintf(stderr, "tavo-dirserver: %s\n", qPrintable(budgeted.failure()));
        return 1;
    }
    const std::uint16_t floodPort = budgeted.port();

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
    benchmark::RegisterBenchmark(
        "IMFlood/slow reader",
        [floodPort](benchmark::State &state) {
            SlowReaderFigures figures;
            for (auto _ : state) {
                figures = runSlowReader(floodPort);
                state.SetIterationTime(std::chrono::duration<double>(kSlowReaderTime).count());
            }
            if (!figures.error.empty()) {
                state.SkipWithError(figures.error.c_str());
                return;
            }
            state.counters["longest_ms"] = figures.longestMs;
            state.counters["words"] = figures.words;
            state.counters["heard"] = figures.heard;
            slowReaderMs.push_back(figures.longestMs);
        })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IMFlood/8 senders",
                                 [floodPort](benchmark::State &state) {
                                     SendersFigures figures;
                                     for (auto _ : state) {
                                         figures = runSenders(floodPort);
                                         state.SetIterationTime(
                                             std::chrono::duration<double>(kSendersTime).count());
                                     }
                                     if (!figures.error.empty()) {
                                         state.SkipWithError(figures.error.c_str());
                                         return;
                                     }
                                     state.counters["accepted/s"] = figures.acceptedPerSecond;
                                     sendersRates.push_back(figures.acceptedPerSecond);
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
    const std::string slowMeasure
        = "the longest a member reading 200 KB/s gets another's word while "
          "one sends at its budget (100 x 3,990 bytes/s) / 1 s";
    if (!slowReaderMs.empty())
        ReportBenchRow({ slowMeasure, Median(slowReaderMs), 1000, "ms", "<=1" });
    else
        ReportMissingRow(slowMeasure);
    const std::string sendersMeasure
        = "IM messages a second accepted of 8 members of one "
          "conference sending 3,990 bytes each, against one user's budget";
    if (!sendersRates.empty())
        ReportBenchRow({ sendersMeasure, Median(sendersRates), double(PushBudget::kPerSecond),
                         "msg/s", "<=1" });
    else
        ReportMissingRow(sendersMeasure);
    benchmark::Shutdown();
    return 0;
}
