// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "bench/floodscenarios.h"

#include "bench/benchtable.h"
#include "bench/residentmemory.h"

#include "common/protocol/commands.h"
#include "common/protocol/imcodec.h"
#include "common/protocol/presentationuploadcodec.h"
#include "common/protocol/projectcentercodec.h"
#include "common/protocol/projectitems.h"
#include "common/protocol/publicationscodec.h"
#include "common/protocol/recordid.h"
#include "common/wireframe.h"
#include "tests/updater/testzip.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The figure: a Project Center item just under the 64 MiB a request may carry.
constexpr qsizetype kItemBytes = 63 * 1024 * 1024;
// The heavy client makes these transfers one after another on its single connection: 3 of 63 MiB
// put 189 MiB through it while the probe is measured.
constexpr int kTransfers = 3;
// Requests alternate starting with a lock, so 5 of them run lock, unlock, lock, unlock, lock, and
// the item ends on a lock.
constexpr int kLockRequests = 5;
// Checked between message batches in pushFlood() and between downloads in busyAccounts(), so a run
// overshoots it by whatever batch or download is then in progress.
constexpr auto kFloodTime = std::chrono::milliseconds(3000);
// Requests the flooding sender has on the wire at a time.
constexpr int kFloodBatch = 20;
// Each bomb has to be refused by the server; one that is accepted fails the scenario.
constexpr int kBombs = 3;
// The other client's wait is held against one second.
constexpr double kBarMs = 1000;

// The filler accounts the clients log in as (0-based, as the load's clients count them): past
// the load's 200, whose logins would take these sessions over when the benchmarks interleave.
constexpr int kReceiverAccount = 200;
// Separate from the heavy account, so the flood's own logins leave the session of m_heavy alone.
constexpr int kSenderAccount = 201;
// The account behind m_heavy, whose connection is kept from one scenario to the next. The two
// takeover scenarios log in with it again on purpose.
constexpr int kHeavyAccount = 202;
// No heavy scenario may log in with this account: that would take over the probe's session in the
// middle of a measurement.
constexpr int kProbeAccount = 203;

// Turns a 0-based account number into its login name: 0 gives "user001" and 200 gives "user201".
// Three digits are a minimum, so a number past 999 is not cut.
QByteArray fillerLogin(int n)
{
    return "user" + QByteArray::number(n + 1).rightJustified(3, '0');
}

// The other client: small requests one after another until stopped; the longest round trip.
class Probe
{
public:
    // The folder list is asked for once here, before start(), so the first such request is not
    // part of the measured waits and a connection that cannot serve it is found early.
    bool logIn(std::uint16_t port, const QByteArray &loginPayload)
    {
        return m_client.logIn(port, loginPayload)
            && m_client.request(Command::PCFolderList, {}).has_value();
    }
    // A small item of the probe's own for it to download; false when it could not be stored.
    bool uploadSmallItem()
    {
        // Key 0 asks for a new item; a good reply carries the new item's key as text. Call this
        // before start(), which picks its requests by m_smallItem and hands m_client over to the
        // thread.
        const ProjectReply saved = DecodeProjectReply(
            m_client
                .request(Command::PCSaveItem,
                         EncodeProjectUpload({ ProjectFolder::ProductClipboard,
                                               int(ProjectItemType::Presentation), "Probe", "",
                                               "pres", 0, QByteArray(4096, 'p') }))
                .value_or(QByteArray()));
        // A refused save, a lost connection and a text that is no number all end as 0, the value
        // that start() reads as "no item of its own".
        m_smallItem = saved.ok ? saved.text.toInt() : 0;
        return m_smallItem > 0;
    }
    void start()
    {
        // From here until stop() has joined, the thread alone uses m_client and writes the plain
        // result members. Reading them earlier would be a data race.
        m_thread = std::thread([this] {
            const QByteArray folders = WireFrame::encodeRequest(Command::PCFolderList, {});
            // Even turns send this request and odd turns the folder list. With a small item the
            // even turn is a real download, otherwise a bare keep-alive.
            const QByteArray keepAlive = m_smallItem != 0
                ? WireFrame::encodeRequest(Command::PCDownloadItem, EncodeRecordId(m_smallItem))
                : WireFrame::encodeRequest(Command::StayAlive, {});
            // The flag is looked at only between round trips. A request still waiting when stop()
            // is called is therefore waited for and counted, so a long stall at the very end of a
            // scenario is not lost.
            for (int n = 0; !m_stop; ++n) {
                const Clock::time_point sent = Clock::now();
                // One request is out at a time, so each measured time is one full round trip and
                // not a queue of the probe's own making.
                if (!m_client.send(n % 2 ? folders : keepAlive) || !m_client.readReply()) {
                    m_failed = true;
                    return;
                }
                m_longest = std::max(m_longest, Clock::now() - sent);
                ++m_roundTrips;
            }
        });
    }
    // May be called twice: run() calls it to read the results and the destructor calls it again,
    // when the thread is no longer joinable.
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // Covers an early return as well: destroying a std::thread that is still joinable ends the
    // program.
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
    // Atomic because the caller sets it while the thread polls it. The results below need no such
    // care, as they are read after the join.
    std::atomic<bool> m_stop = false;
    bool m_failed = false;
    Clock::duration m_longest {};
    int m_roundTrips = 0;
    // 0 until uploadSmallItem() has stored an item; real keys are above 0.
    qint32 m_smallItem = 0;
};

// The peak of a process's resident memory while it lives, sampled every 20 ms.
class MemoryPeak
{
public:
    // With a process id of 0 or less no thread is started and the peak stays 0, which run() takes
    // as "not measured". run() passes 0 for a scenario without a memory row.
    explicit MemoryPeak(qint64 processId)
    {
        if (processId <= 0)
            return;
        m_thread = std::thread([this, process = std::to_string(processId)] {
            while (!m_stop) {
                // Keeps the largest sample so far. A rise and fall that fits between two samples,
                // 20 ms apart, can go unseen.
                m_peakKiB = std::max(m_peakKiB.load(), ResidentKiB(process));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~MemoryPeak() { stop(); }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // From KiB to units of 1024 KiB: 409600 KiB gives 400, the bar for the memory rows.
    double peakMB() const { return m_peakKiB / 1024.0; }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<long> m_peakKiB = 0;
};

// The stand-in's scenarios (the figures, within the Project Center's quota of 10,000
// entries and 256 MB).
constexpr int kChainDepth = 9000;
// With the item that ensureItem() keeps in the same account this makes 3 x 63 = 189 MB, which
// stays below the 256 MB quota even if binned items count.
constexpr int kBinItems = 2;
// Sixteen whole copies of the 48 MB file would be 768 MB, so a server that buffers the file for
// each reader goes well over the 400 MB bar.
constexpr int kUnreadReaders = 16;
constexpr auto kUnreadTime = std::chrono::milliseconds(3000);
// Sent one after the other through keepPublished(), each close to the size limit of a request.
constexpr int kStoredArchives = 2;
// Eight whole copies of the item would be 504 MB, enough to pass the 400 MB bar if the server kept
// one for each queued download.
constexpr int kQueuedDownloads = 8;
// Logins of one account that take its session over, each asking for the 63 MB item and
// reading nothing, held open a while.
constexpr int kTakeoverDownloads = 16;
// Accounts that download 63 MB items one after another while the probe downloads its own
// small one: the filler accounts from kFirstBusyAccount on.
constexpr int kBusyAccounts = 16;
// Follows directly on the probe's account: the 16 accounts are 204 to 219, with the logins
// "user205" to "user220".
constexpr int kFirstBusyAccount = 204;
// The stand-in's memory is held against a few hundred MB.
constexpr double kMemoryBarMB = 400;

// Built on the first call and kept; later calls return the same bytes. prepare() makes that first
// call, so that building 60 MB does not fall into the measured time.
QByteArray storedArchive()
{
    // Bytes that do not deflate: the archive is as large as its file.
    static const QByteArray zip = [] {
        QByteArray file(60 * 1024 * 1024, Qt::Uninitialized);
        // A fixed start makes the archive the same in every run. It must not be 0, since the
        // shifts and XORs below would then yield nothing but zeros.
        quint64 x = 88172645463325252ull;
        for (char &c : file) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            c = char(x);
        }
        return TestZipBytes({ { "index.html", "<html>stored</html>" }, { "film.bin", file } });
    }();
    return zip;
}

// A GET sent on a loopback connection whose answer is never read; the socket, or -1.
int unreadGet(quint16 port, const QByteArray &path)
{
    // The caller owns the returned socket and has to close it. A failed socket() is not checked at
    // once: the option call on -1 merely fails, and the test for fd < 0 below comes before
    // connect.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    // Port and address go into the structure in network byte order.
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The least receive buffer, so the answer waits at the server's side.
    const int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    // The blank line at the end completes the request, so the server can start on its answer at
    // once.
    const QByteArray request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
    // The receive buffer had to be set before this connect, as TCP settles its window scaling
    // there. MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE would end
    // the whole benchmark. A partly sent request counts as a failure.
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL)
            != ssize_t(request.size())) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// A page of 100 MiB of spaces, which deflates to a tiny fraction of that: the request stays far
// below the 64 MiB limit while its content unpacks to more than that.
QByteArray bomb()
{
    static const QByteArray zip
        = TestZipBytes({ { "index.html", QByteArray(100 * 1024 * 1024, ' ') } });
    return zip;
}

// Repeated bytes again, so the upload is small and the 48 MiB exist only once unpacked.
// unreadPages() fetches slides.bin by name, so renaming the entry here breaks publishedFile().
QByteArray largeArchive()
{
    static const QByteArray zip
        = TestZipBytes({ { "index.html", "<html>pictures</html>" },
                         { "slides.bin", QByteArray(48 * 1024 * 1024, 'x') } });
    return zip;
}

} // namespace

// Opens no connection. The function turns a 0-based account number into the payload of its login
// request and is called anew for each login.
FloodScenarios::FloodScenarios(std::uint16_t port, std::function<QByteArray(int)> loginPayload)
    : m_port(port)
    , m_loginPayload(std::move(loginPayload))
{ }

// The one table behind registration, running and reporting. A scenario's name is also what
// prepare() compares and the key of the result maps, so a renamed one loses its setup unless
// prepare() is changed too.
const std::vector<FloodScenarios::Scenario> &FloodScenarios::scenarios()
{
    // Static, because the registered benchmarks keep references to these entries until they run.
    // An empty memory text means no sampling and no memory row; the last flag makes the probe
    // download a small item of its own.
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
        { "deepmove", "another client's longest wait while one moves a 9,000-deep folder chain / 1 s",
          &FloodScenarios::moveDeepChain,
          "the stand-in's peak memory while a 9,000-deep folder chain is moved / 400 MB" },
        { "emptybin",
          "another client's longest wait while one empties a bin of 9,000 folders and 2 x 63 MB / 1 s",
          &FloodScenarios::emptyDeepBin,
          "the stand-in's peak memory while a bin of 9,000 folders and 2 x 63 MB is emptied / 400 MB" },
        { "unreadpages",
          "another client's longest wait while 16 readers ask for a 48 MB page and read nothing / 1 s",
          &FloodScenarios::unreadPages,
          "the stand-in's peak memory while 16 readers ask for a 48 MB page and read nothing / 400 MB" },
        { "publishstored", "another client's longest wait while one publishes 60 MB stored archives / 1 s",
          &FloodScenarios::publishStored,
          "the stand-in's peak memory while 60 MB stored archives are published / 400 MB" },
        { "queueddownloads",
          "another client's small download's longest wait while one account queues 63 MB downloads / 1 s",
          &FloodScenarios::queuedDownloads,
          "the stand-in's peak memory while one account queues 63 MB downloads / 400 MB", true },
        { "takeoverdownloads",
          "another client's longest wait while 16 takeover logins ask for 63 MB and read nothing / 1 s",
          &FloodScenarios::takeoverDownloads,
          "the stand-in's peak memory while 16 takeover logins ask for 63 MB and read nothing / 400 MB" },
        { "busyaccounts",
          "another client's small download's longest wait while 16 accounts download 63 MB items / 1 s",
          &FloodScenarios::busyAccounts, {}, true },
    };
    return all;
}

// The lambdas hold this object's address, so it has to live until the benchmarks have run.
void FloodScenarios::registerBenchmarks()
{
    // One iteration is enough, as a scenario lasts for seconds and repeats its own requests.
    // Manual time lets run() leave the setup out of the reported figure.
    for (const Scenario &scenario : scenarios()) {
        benchmark::RegisterBenchmark(
            ("Flood/" + scenario.name).c_str(),
            [this, &scenario](benchmark::State &state) { run(state, scenario); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

// Sets up, starts the probe, runs the heavy work on this thread and stops the probe. The reported
// time is the length of the heavy work; the figure that matters, the probe's longest wait, goes
// into a counter and into m_longestMs for reportRows().
void FloodScenarios::run(benchmark::State &state, const Scenario &scenario)
{
    for (auto _ : state) {
        // Has to come before the probe starts, or uploads and archive building done as preparation
        // would count as waits caused by the scenario.
        if (const std::string error = prepare(scenario); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        Probe probe;
        if (!probe.logIn(m_port, m_loginPayload(kProbeAccount))
            || (scenario.probeDownloads && !probe.uploadSmallItem())) {
            state.SkipWithError("the probe did not log in");
            return;
        }
        // Created after the setup, so the samples begin with the memory the server holds at that
        // point.
        MemoryPeak memory(scenario.memoryMeasure.empty() ? 0 : m_processId);
        // The probe is already running when the heavy work begins, so the first moments of the
        // load are covered too.
        probe.start();
        const Clock::time_point start = Clock::now();
        const std::string error = (this->*scenario.heavy)();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Joins the probe's thread; only then may failed(), longestMs() and roundTrips() be read.
        probe.stop();
        memory.stop();
        // A scenario's own error is reported before the probe's. A failed run stores no figures,
        // so it cannot pull down the median.
        if (!error.empty() || probe.failed()) {
            state.SkipWithError(error.empty() ? "the probe's connection failed" : error.c_str());
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["longest_wait_ms"] = probe.longestMs();
        state.counters["probe_round_trips"] = probe.roundTrips();
        // One value for each completed run; with repetitions the list grows and reportRows() takes
        // its median.
        m_longestMs[scenario.name].push_back(probe.longestMs());
        // 0 stands for a scenario without memory sampling or an unknown process id. Leaving it out
        // makes reportRows() show a missing row and not a perfect one.
        if (memory.peakMB() > 0) {
            state.counters["peak_memory_mb"] = memory.peakMB();
            m_peakMB[scenario.name].push_back(memory.peakMB());
        }
    }
}

// Brings about what the named scenario relies on and returns an empty string on success. Names
// without a branch, such as "pushflood", need only the login of the heavy client.
std::string FloodScenarios::prepare(const Scenario &scenario)
{
    // The login is kept between scenarios. The takeover scenarios clear m_heavyIn when their
    // logins have displaced this session, and the next scenario then logs in here again.
    if (!m_heavyIn) {
        if (!m_heavy.logIn(m_port, m_loginPayload(kHeavyAccount)))
            return "the heavy client did not log in";
        m_heavyIn = true;
    }
    if (scenario.name == "download" || scenario.name == "lock" || scenario.name == "upload")
        return ensureItem();
    // The results are dropped on purpose: the calls fill the static archives, so the compression
    // is done before the clock starts.
    if (scenario.name == "publish") {
        bomb();
        largeArchive();
    }
    if (scenario.name == "deepmove")
        return ensureChain();
    if (scenario.name == "emptybin")
        return fillBin();
    if (scenario.name == "publishstored")
        storedArchive();
    if (scenario.name == "queueddownloads" || scenario.name == "takeoverdownloads")
        return ensureItem();
    if (scenario.name == "busyaccounts")
        return ensureBusyAccounts();
    return {};
}

// Stores the 63 MB item once and keeps its key; a key of 0 means not stored yet, so a failed
// upload is tried again next time. It also fills m_file, which the bin and busy account setups
// send as well, so they call this first.
std::string FloodScenarios::ensureItem()
{
    if (m_itemKey != 0)
        return {};
    m_file.resize(kItemBytes);
    // Bytes that change with their position, starting 0, 187, 119. A download with shifted or
    // missing parts then does not compare equal, as it could with a constant fill.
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
    // Sends the key of the stored item where ensureItem() sent 0, so the repeated uploads name
    // that same item and do not ask for new ones.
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
        // A prefix test, since the reply holds 8 more bytes after the file. It also proves that
        // the whole item came, not just some answer.
        if (!file || !file->startsWith(m_file))
            return "a download did not bring the item";
    }
    return {};
}

std::string FloodScenarios::lock()
{
    // As many times the one key as the longest text request holds.
    const qsizetype perKey = QByteArray::number(m_itemKey).size() + 1;
    // A key of four digits takes 5 bytes with its separator, so 61440 / 5 = 12288 entries go into
    // one request. All of them name the same item, which makes the server handle a long list
    // without needing that many items.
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

// The receiver must see the invitation before it joins, and both must have joined before the flood
// starts. After that the receiver's connection is left unread, so the pushes for it pile up, while
// the sender goes on reading its own replies.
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
    // Only a reply of exactly 4 bytes is read as an id; anything else becomes 0 and fails the
    // setup below.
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
        // Twenty messages of 2000 bytes, about 40 KB, go out before their twenty replies are read.
        // This keeps the server busy without letting the sender's own unread replies grow without
        // limit.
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

// Both halves of the load must behave: the bombs have to be refused, and the large but acceptable
// archive after them has to be published.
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
    const std::string refused = keepPublished(largeArchive());
    // An empty text means success here, so it is passed on unchanged and only a real reason gets
    // the prefix.
    return refused.empty() ? refused : "a 48 MB presentation was refused: " + refused;
}

// Publishes under the link kept from the last success and returns an empty string when accepted,
// otherwise the reason. A refusal without a reason becomes "no reason", because an empty text
// would read as success.
std::string FloodScenarios::keepPublished(const QByteArray &zip)
{
    const PresentationUploadReply kept = DecodePresentationUploadReply(
        m_heavy
            .request(Command::PublishWebPresentation,
                     EncodeWebPublishRequest({ zip, "index.html", m_linkId }))
            .value_or(QByteArray()));
    if (!kept.ok)
        return kept.reason.isEmpty() ? std::string("no reason") : kept.reason.toStdString();
    // Kept for the next publication and for publishedFile(), which builds the file's path from it.
    m_linkId = kept.linkId;
    return {};
}

// Call this after the benchmarks have run. A scenario that was filtered out or failed has no
// values and gives a missing row; otherwise a median of 250 ms is set against the bar of 1000 ms,
// a quarter of what is allowed.
void FloodScenarios::reportRows() const
{
    for (const Scenario &scenario : scenarios()) {
        const auto found = m_longestMs.find(scenario.name);
        if (found == m_longestMs.end() || found->second.empty())
            ReportMissingRow(scenario.measure);
        else
            ReportBenchRow({ scenario.measure, Median(found->second), kBarMs, "ms", "<=1" });
        if (scenario.memoryMeasure.empty())
            continue;
        const auto peak = m_peakMB.find(scenario.name);
        if (peak == m_peakMB.end() || peak->second.empty())
            ReportMissingRow(scenario.memoryMeasure);
        else
            ReportBenchRow(
                { scenario.memoryMeasure, Median(peak->second), kMemoryBarMB, "MB", "<=1" });
    }
}

// Needed before the benchmarks run: the memory rows need the process id, and without the database
// path the folder chain cannot be written, so "deepmove" and "emptybin" stop with an error.
void FloodScenarios::setStandIn(qint64 processId, const QString &database)
{
    m_processId = processId;
    m_database = database;
}

// Writes the 9,000 nested folders straight into the server's SQLite file, which spares 9,000
// requests. A chain that still exists is used again; m_chainTop is 0 when there is none.
std::string FloodScenarios::ensureChain()
{
    if (m_chainTop != 0)
        return {};
    if (m_database.isEmpty())
        return "the stand-in's database is not known";
    const QString connection = QStringLiteral("floodchain");
    std::string error;
    {
        // The database and query objects live in this inner block because Qt wants them gone
        // before removeDatabase() is called on their connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(m_database);
        QSqlQuery query(db);
        const QByteArray login = fillerLogin(kHeavyAccount);
        // The server has the same file in use, so a lock it holds is waited for, up to 30 seconds,
        // before a statement fails.
        if (!db.open() || !query.exec(QStringLiteral("PRAGMA busy_timeout = 30000"))
            || !query.prepare(QStringLiteral("SELECT company_id, main_account FROM accounts"
                                             " WHERE login_id = ?"))) {
            error = "the database could not be opened";
        } else {
            query.addBindValue(QString::fromLatin1(login));
            const bool found = query.exec() && query.next();
            const int company = found ? query.value(0).toInt() : 0;
            // An account whose main_account is 0 uses its company id in that column.
            const int main = found && query.value(1).toInt() != 0 ? query.value(1).toInt() : company;
            const QString now = QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss");
            // One transaction for the whole chain: thousands of separate commits would be slow,
            // and after an error nothing is committed, so no half chain stays behind.
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral(
                "INSERT INTO pc_folders (company_id, main_account, parent_id, name, shared,"
                " deleted_from, created, modified) VALUES (?, ?, ?, ?, 0, 0, ?, ?)"));
            int parent = ProjectFolder::Private;
            for (int n = 0; found && n < kChainDepth && error.empty(); ++n) {
                insert.addBindValue(company);
                insert.addBindValue(main);
                insert.addBindValue(parent);
                insert.addBindValue(QStringLiteral("Deep %1").arg(n));
                insert.addBindValue(now);
                insert.addBindValue(now);
                if (!insert.exec())
                    error = "the chain could not be written: "
                        + insert.lastError().text().toStdString();
                // The new row becomes the parent of the next. If "Deep 0" under Private gets id
                // 51, "Deep 1" is written with parent 51, and so on down; the first id is kept as
                // the handle for the whole chain.
                parent = insert.lastInsertId().toInt();
                if (n == 0)
                    m_chainTop = parent;
            }
            if (!found)
                error = "the heavy client's account is not in the database";
            if (error.empty() && !db.commit())
                error = "the chain could not be written";
        }
    }
    QSqlDatabase::removeDatabase(connection);
    // The id may have been set before a later insert or the commit failed. Clearing it keeps the
    // other methods from using a folder that was never stored.
    if (!error.empty())
        m_chainTop = 0;
    return error;
}

std::string FloodScenarios::moveDeepChain()
{
    // To Shared and back again, so the chain ends where it began and the next run, or fillBin(),
    // finds it in place.
    for (const int target : { int(ProjectFolder::Shared), int(ProjectFolder::Private) }) {
        if (!DecodeProjectReply(
                 m_heavy
                     .request(Command::PCMoveFolder, EncodeProjectMove({ m_chainTop, target }))
                     .value_or(QByteArray()))
                 .ok)
            return "the chain was not moved";
    }
    return {};
}

// The chain comes first, then the item, whose upload fills m_file; after that both kinds of
// content are deleted through the server, so they reach the bin the way a client's would.
std::string FloodScenarios::fillBin()
{
    if (std::string error = ensureChain(); !error.empty())
        return error;
    if (std::string error = ensureItem(); !error.empty())
        return error;
    if (!DecodeProjectReply(m_heavy.request(Command::PCDeleteFolder, EncodeProjectId(m_chainTop))
                                .value_or(QByteArray()))
             .ok)
        return "the chain did not go to the bin";
    for (int n = 0; n < kBinItems; ++n) {
        // Saved as new items and deleted at once. The item behind m_itemKey stays out of the bin,
        // since the download scenarios still need it.
        const ProjectReply saved = DecodeProjectReply(
            m_heavy
                .request(Command::PCSaveItem,
                         EncodeProjectUpload({ ProjectFolder::ProductClipboard,
                                               int(ProjectItemType::Presentation), "Binned", "",
                                               "pres", 0, m_file }))
                .value_or(QByteArray()));
        if (!saved.ok
            || !DecodeProjectReply(m_heavy
                                       .request(Command::PCDeleteItems,
                                                EncodeProjectId(saved.text.toInt()))
                                       .value_or(QByteArray()))
                    .ok)
            return "an item did not go to the bin: " + saved.text.toStdString();
    }
    return {};
}

std::string FloodScenarios::emptyDeepBin()
{
    const std::optional<QList<ProjectFolderEntry>> folders = DecodeProjectFolderList(
        m_heavy.request(Command::PCFolderList, {}).value_or(QByteArray()));
    // The bin's id is not fixed, so it is looked up by its place under Private and its name. A
    // reply that cannot be decoded gives an empty list and ends in the same error as a missing
    // bin.
    qint32 bin = 0;
    for (const ProjectFolderEntry &f : folders.value_or(QList<ProjectFolderEntry>()))
        if (f.parent == ProjectFolder::Private && f.name == ":Recycle Bin")
            bin = f.id;
    if (bin == 0)
        return "the bin was not listed";
    if (!DecodeProjectReply(m_heavy.request(Command::PCEmptyRecycleBin, EncodeProjectId(bin))
                                .value_or(QByteArray()))
             .ok)
        return "the bin was not emptied";
    // The chain is gone with the bin, so its id must be forgotten; the next ensureChain() then
    // writes a new one.
    m_chainTop = 0;
    return {};
}

// Returns the port and the path in one text with a space between, such as "8080
// /onlpres/abc/slides.bin", or an empty text when publishing or listing failed. The port is taken
// from a listed page address, as the pages are not asked for on m_port.
QByteArray FloodScenarios::publishedFile()
{
    if (!keepPublished(largeArchive()).empty())
        return {};
    const QList<PublicationRecord> listed = DecodePublicationsReply(
        m_heavy.request(Command::Publications, {}).value_or(QByteArray()), 1000);
    if (listed.isEmpty())
        return {};
    const QUrl page(QString::fromLatin1(listed.first().pageAddress));
    return QByteArray::number(page.port()) + " /onlpres/" + m_linkId + "/slides.bin";
}

std::string FloodScenarios::unreadPages()
{
    const QByteArray where = publishedFile();
    const qsizetype space = where.indexOf(' ');
    if (space < 0)
        return "the 48 MB file was not published";
    const quint16 port = quint16(where.left(space).toUInt());
    std::vector<int> readers;
    for (int n = 0; n < kUnreadReaders; ++n) {
        const int fd = unreadGet(port, where.mid(space + 1));
        if (fd >= 0)
            readers.push_back(fd);
    }
    // Holds the unread answers open long enough for about 150 memory samples at 20 ms each.
    std::this_thread::sleep_for(kUnreadTime);
    for (const int fd : readers)
        ::close(fd);
    // Checked after the sockets are closed, so a reader that failed to connect does not leave the
    // others open.
    return int(readers.size()) == kUnreadReaders ? std::string()
                                                 : "a reader could not connect";
}

std::string FloodScenarios::publishStored()
{
    for (int n = 0; n < kStoredArchives; ++n) {
        if (const std::string refused = keepPublished(storedArchive()); !refused.empty())
            return "a 60 MB archive was refused: " + refused;
    }
    return {};
}

// Needs the item from ensureItem(). The clients are kept in the vector so that the earlier
// connections stay open while the last one is read.
std::string FloodScenarios::queuedDownloads()
{
    // Each connection logs in, taking the session over from the one before, and asks for the
    // item; the server still owes the earlier ones their files.
    std::vector<std::unique_ptr<BlockingClient>> connections;
    const QByteArray download
        = WireFrame::encodeRequest(Command::PCDownloadItem, EncodeRecordId(m_itemKey));
    for (int n = 0; n < kQueuedDownloads; ++n) {
        auto client = std::make_unique<BlockingClient>();
        if (!client->logIn(m_port, m_loginPayload(kHeavyAccount)) || !client->send(download))
            return "a downloading connection failed";
        connections.push_back(std::move(client));
    }
    // The last one still holds the session: its file comes whole.
    const std::optional<QByteArray> last = connections.back()->readReply();
    m_heavy.close(); // taken over: the next scenario logs in again
    m_heavyIn = false;
    // The first 1024 bytes are enough to tell the item from an error reply.
    return last && last->startsWith(m_file.first(1024)) ? std::string()
                                                        : "the last download did not come";
}


std::string FloodScenarios::takeoverDownloads()
{
    // Each connection takes the session over from the one before and asks for the item; none
    // reads, and all stay open until the end.
    std::vector<std::unique_ptr<BlockingClient>> connections;
    const QByteArray download
        = WireFrame::encodeRequest(Command::PCDownloadItem, EncodeRecordId(m_itemKey));
    for (int n = 0; n < kTakeoverDownloads; ++n) {
        auto client = std::make_unique<BlockingClient>();
        if (!client->logIn(m_port, m_loginPayload(kHeavyAccount)) || !client->send(download))
            return "a downloading connection failed";
        connections.push_back(std::move(client));
    }
    // The last one holds the session: once its file has come, every earlier one's job has run.
    const std::optional<QByteArray> last = connections.back()->readReply();
    // Time for the memory samples to see what the server still holds for the fifteen connections
    // that read nothing.
    std::this_thread::sleep_for(kUnreadTime);
    m_heavy.close(); // taken over: the next scenario logs in again
    m_heavyIn = false;
    return last && last->startsWith(m_file.first(1024)) ? std::string()
                                                        : "the last download did not come";
}

std::string FloodScenarios::ensureBusyAccounts()
{
    if (!m_busyItems.empty())
        return {};
    if (std::string error = ensureItem(); !error.empty())
        return error;
    // The order matters: busyAccounts() expects m_busyItems[n] to belong to account
    // kFirstBusyAccount + n. Each account holds one 63 MB item, within its own quota.
    for (int n = 0; n < kBusyAccounts; ++n) {
        BlockingClient client;
        if (!client.logIn(m_port, m_loginPayload(kFirstBusyAccount + n)))
            return "a busy account did not log in (the sample needs a scale of 28)";
        const ProjectReply saved = DecodeProjectReply(
            client
                .request(Command::PCSaveItem,
                         EncodeProjectUpload({ ProjectFolder::ProductClipboard,
                                               int(ProjectItemType::Presentation), "Busy", "",
                                               "pres", 0, m_file }))
                .value_or(QByteArray()));
        if (!saved.ok)
            return "a busy account's item was refused: " + saved.text.toStdString();
        m_busyItems.push_back(saved.text.toInt());
    }
    return {};
}

// One thread and one connection for each account, all downloading until the common deadline. The
// threads only read m_file and m_busyItems, so the atomic flag is the one thing they share for
// writing.
std::string FloodScenarios::busyAccounts()
{
    std::atomic<bool> failed = false;
    std::vector<std::thread> threads;
    const Clock::time_point end = Clock::now() + kFloodTime;
    for (int n = 0; n < kBusyAccounts; ++n) {
        threads.emplace_back([this, n, end, &failed] {
            BlockingClient client;
            if (!client.logIn(m_port, m_loginPayload(kFirstBusyAccount + n))) {
                failed = true;
                return;
            }
            while (Clock::now() < end) {
                const std::optional<QByteArray> file
                    = client.request(Command::PCDownloadItem, EncodeRecordId(m_busyItems[n]));
                // A cheap check by length: the 66,060,288 bytes of the item and 8 more. Comparing
                // 63 MB each time would take CPU from the server and the probe on the same
                // machine.
                if (!file || file->size() != m_file.size() + 8) {
                    failed = true;
                    return;
                }
            }
        });
    }
    // A failing thread ends alone and the others run on to the deadline. They must all be joined
    // before the return, as they refer to the local flag.
    for (std::thread &thread : threads)
        thread.join();
    return failed ? "a busy account's download failed" : std::string();
}
