// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "bench/floodscenarios.h"

#include "bench/benchtable.h"

#include "common/protocol/commands.h"
#include "common/protocol/imcodec.h"
#include "common/protocol/presentationuploadcodec.h"
#include "common/protocol/projectcentercodec.h"
#include "common/protocol/projectitems.h"
#include "common/protocol/recordid.h"
#include "common/wireframe.h"
#include "tests/updater/testzip.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The figure: a Project Center item just under the 64 MiB a request may carry.
constexpr qsizetype kItemBytes = 63 * 1024 * 1024;
constexpr int kTransfers = 3;
constexpr int kLockRequests = 5;
constexpr auto kFloodTime = std::chrono::milliseconds(3000);
// Requests the flooding sender has on the wire at a time.
constexpr int kFloodBatch = 20;
constexpr int kBombs = 3;
// The other client's wait is held against one second.
constexpr double kBarMs = 1000;

// The filler accounts the clients log in as (0-based, as the load's clients count them): past
// the load's 200, whose logins would take these sessions over when the benchmarks interleave.
constexpr int kReceiverAccount = 200;
constexpr int kSenderAccount = 201;
constexpr int kHeavyAccount = 202;
constexpr int kProbeAccount = 203;

QByteArray fillerLogin(int n)
{
    return "user" + QByteArray::number(n + 1).rightJustified(3, '0');
}

// The other client: small requests one after another until stopped; the longest round trip.
class Probe
{
public:
    bool logIn(std::uint16_t port, const QByteArray &loginPayload)
    {
        return m_client.logIn(port, loginPayload)
            && m_client.request(Command::PCFolderList, {}).has_value();
    }
    void start()
    {
        m_thread = std::thread([this] {
            const QByteArray folders = WireFrame::encodeRequest(Command::PCFolderList, {});
            const QByteArray keepAlive = WireFrame::encodeRequest(Command::StayAlive, {});
            for (int n = 0; !m_stop; ++n) {
                const Clock::time_point sent = Clock::now();
                if (!m_client.send(n % 2 ? folders : keepAlive) || !m_client.readReply()) {
                    m_failed = true;
                    return;
                }
                m_longest = std::max(m_longest, Clock::now() - sent);
                ++m_roundTrips;
            }
        });
    }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    ~Probe() { stop(); }

    bool failed() const { return m_failed; }
    double longestMs() const
    {
        return std::chrono::duration<double, std::milli>(m_longest).count();
    }
    int roundTrips() const { return m_roundTrips; }

private:
    BlockingClient m_client;
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    bool m_failed = false;
    Clock::duration m_longest {};
    int m_roundTrips = 0;
};

QByteArray bomb()
{
    static const QByteArray zip
        = TestZipBytes({ { "index.html", QByteArray(100 * 1024 * 1024, ' ') } });
    return zip;
}

QByteArray largeArchive()
{
    static const QByteArray zip
        = TestZipBytes({ { "index.html", "<html>pictures</html>" },
                         { "slides.bin", QByteArray(48 * 1024 * 1024, 'x') } });
    return zip;
}

} // namespace

FloodScenarios::FloodScenarios(std::uint16_t port, std::function<QByteArray(int)> loginPayload)
    : m_port(port)
    , m_loginPayload(std::move(loginPayload))
{ }

const std::vector<FloodScenarios::Scenario> &FloodScenarios::scenarios()
{
    static const std::vector<Scenario> all {
        { "upload", "another client's longest wait while one uploads 63 MB items / 1 s",
          &FloodScenarios::upload },
        { "download", "another client's longest wait while one downloads 63 MB items / 1 s",
          &FloodScenarios::download },
        { "lock", "another client's longest wait while one sends 64 KB lock requests / 1 s",
          &FloodScenarios::lock },
        { "pushflood", "another client's longest wait while one floods pushes / 1 s",
          &FloodScenarios::pushFlood },
        { "publish", "another client's longest wait while one publishes zip bombs and 48 MB / 1 s",
          &FloodScenarios::publish },
    };
    return all;
}

void FloodScenarios::registerBenchmarks()
{
    for (const Scenario &scenario : scenarios()) {
        benchmark::RegisterBenchmark(
            ("Flood/" + scenario.name).c_str(),
            [this, &scenario](benchmark::State &state) { run(state, scenario); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

void FloodScenarios::run(benchmark::State &state, const Scenario &scenario)
{
    for (auto _ : state) {
        if (const std::string error = prepare(scenario); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        Probe probe;
        if (!probe.logIn(m_port, m_loginPayload(kProbeAccount))) {
            state.SkipWithError("the probe did not log in");
            return;
        }
        probe.start();
        const Clock::time_point start = Clock::now();
        const std::string error = (this->*scenario.heavy)();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        probe.stop();
        if (!error.empty() || probe.failed()) {
            state.SkipWithError(error.empty() ? "the probe's connection failed" : error.c_str());
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["longest_wait_ms"] = probe.longestMs();
        state.counters["probe_round_trips"] = probe.roundTrips();
        m_longestMs[scenario.name].push_back(probe.longestMs());
    }
}

std::string FloodScenarios::prepare(const Scenario &scenario)
{
    if (!m_heavyIn) {
        if (!m_heavy.logIn(m_port, m_loginPayload(kHeavyAccount)))
            return "the heavy client did not log in";
        m_heavyIn = true;
    }
    if (scenario.name == "download" || scenario.name == "lock" || scenario.name == "upload")
        return ensureItem();
    if (scenario.name == "publish") {
        bomb();
        largeArchive();
    }
    return {};
}

std::string FloodScenarios::ensureItem()
{
    if (m_itemKey != 0)
        return {};
    m_file.resize(kItemBytes);
    for (qsizetype i = 0; i < m_file.size(); ++i)
        m_file[i] = char((i * 2654435761u) >> 13);
    const std::optional<QByteArray> reply = m_heavy.request(
        Command::PCSaveItem,
        EncodeProjectUpload({ ProjectFolder::ProductClipboard, int(ProjectItemType::Presentation),
                              "Flood", "", "pres", 0, m_file }));
    const ProjectReply saved = DecodeProjectReply(reply.value_or(QByteArray()));
    m_itemKey = saved.ok ? saved.text.toInt() : 0;
    return m_itemKey > 0 ? std::string()
                         : "the item could not be uploaded: " + saved.text.toStdString();
}

std::string FloodScenarios::upload()
{
    for (int n = 0; n < kTransfers; ++n) {
        const ProjectReply saved = DecodeProjectReply(
            m_heavy
                .request(Command::PCSaveItem,
                         EncodeProjectUpload({ 0, int(ProjectItemType::Presentation), "Flood", "",
                                               "pres", m_itemKey, m_file }))
                .value_or(QByteArray()));
        if (!saved.ok)
            return "an upload was refused: " + saved.text.toStdString();
    }
    return {};
}

std::string FloodScenarios::download()
{
    for (int n = 0; n < kTransfers; ++n) {
        const std::optional<QByteArray> file
            = m_heavy.request(Command::PCDownloadItem, EncodeRecordId(m_itemKey));
        if (!file || !file->startsWith(m_file))
            return "a download did not bring the item";
    }
    return {};
}

std::string FloodScenarios::lock()
{
    // As many times the one key as the longest text request holds.
    const qsizetype perKey = QByteArray::number(m_itemKey).size() + 1;
    ProjectLockRequest request { QList<qint32>(60 * 1024 / perKey, m_itemKey), true };
    for (int n = 0; n < kLockRequests; ++n) {
        request.lock = n % 2 == 0;
        if (!DecodeProjectReply(
                 m_heavy.request(Command::PCLockItems, EncodeProjectLockRequest(request))
                     .value_or(QByteArray()))
                 .ok)
            return "a lock request was refused";
    }
    return {};
}

std::string FloodScenarios::pushFlood()
{
    // A conference of the sender and a receiver that reads nothing once it has joined.
    BlockingClient sender;
    BlockingClient receiver;
    if (!sender.logIn(m_port, m_loginPayload(kSenderAccount))
        || !receiver.logIn(m_port, m_loginPayload(kReceiverAccount)))
        return "the flood's clients did not log in";
    const std::optional<QByteArray> made
        = sender.request(Command::IMCreateConference, QByteArray(1, '\0'));
    const int id = made && made->size() == 4 ? WireFrame::readInt32(made->constData()) : 0;
    const QByteArray callee = fillerLogin(kReceiverAccount);
    if (id == 0
        || !sender.request(Command::IMJoinConference, im::EncodeJoinConference(id, "sender"))
        || !im::DecodeFlagReply(
                WireFrame::replyText(sender
                                         .request(Command::IMInviteParty,
                                                  im::EncodeInviteParty(id, callee, callee, callee))
                                         .value_or(QByteArray())))
                .flag
        || !receiver.readPush()
        || !receiver.request(Command::IMJoinConference, im::EncodeJoinConference(id, "receiver")))
        return "the flood's conference could not be set up";
    const QByteArray message = WireFrame::encodeRequest(
        Command::IMSendMessage, im::EncodeSendMessage(id, QByteArray(2000, 'w')));
    const Clock::time_point end = Clock::now() + kFloodTime;
    while (Clock::now() < end) {
        for (int n = 0; n < kFloodBatch; ++n) {
            if (!sender.send(message))
                return "the flood's sender lost its connection";
        }
        for (int n = 0; n < kFloodBatch; ++n) {
            if (!sender.readReply())
                return "the flood's sender lost its connection";
        }
    }
    return {};
}

std::string FloodScenarios::publish()
{
    for (int n = 0; n < kBombs; ++n) {
        const PresentationUploadReply reply = DecodePresentationUploadReply(
            m_heavy
                .request(Command::PublishWebPresentation,
                         EncodeWebPublishRequest({ bomb(), "index.html", "" }))
                .value_or(QByteArray()));
        if (reply.ok)
            return "a zip bomb was published";
    }
    const PresentationUploadReply kept = DecodePresentationUploadReply(
        m_heavy
            .request(Command::PublishWebPresentation,
                     EncodeWebPublishRequest({ largeArchive(), "index.html", m_linkId }))
            .value_or(QByteArray()));
    if (!kept.ok)
        return "a 48 MB presentation was refused: " + kept.reason.toStdString();
    m_linkId = kept.linkId;
    return {};
}

void FloodScenarios::reportRows() const
{
    for (const Scenario &scenario : scenarios()) {
        const auto found = m_longestMs.find(scenario.name);
        if (found == m_longestMs.end() || found->second.empty())
            ReportMissingRow(scenario.measure);
        else
            ReportBenchRow({ scenario.measure, Median(found->second), kBarMs, "ms", "<=1" });
    }
}
