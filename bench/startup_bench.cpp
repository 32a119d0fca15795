// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The client's start as the user meets it: tavoclient started as a process on the X display
// ($DISPLAY; scripts/bench brings up Xvfb where there is none), timed until its main window is
// mapped, seen from outside by WindowMapWatch. Beside it, minimal_widgets_app (a Qt main window
// of the same size and nothing else) started and timed the same way. Two starts of the client:
// a normal one (a profile that logged in before: password saved, its hash stored, connecting on
// start to a tavo-dirserver stand-in) and a first one (the same profile without the stored
// hash, which the client then has to make). Every start is a fresh process with fresh per-user
// folders. Then the resident memory of a client that logged in, against the minimal program's.
#include "bench/benchtable.h"
#include "bench/residentmemory.h"
#include "bench/windowmapwatch.h"
#include "common/passwordhash.h"
#include "tests/support/dirserverprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 20000;
const QString kPassword = u"demo123"_s;

enum class Profile { None, Normal, FirstStart };

struct Program
{
    QString path;
    QByteArray windowTitle;
    Profile profile;
};

const Program kNormalStart{ QStringLiteral(TAVO_CLIENT_PROGRAM), "TAVO Zidede", Profile::Normal };
const Program kFirstStart{ QStringLiteral(TAVO_CLIENT_PROGRAM), "TAVO Zidede",
                           Profile::FirstStart };
const Program kMinimal{ QStringLiteral(TAVO_MINIMAL_APP), "Minimal", Profile::None };

// Set up by main before the benchmarks run.
DirServerProcess *server = nullptr;
WindowMapWatch *watch = nullptr;
QByteArray savedHash;
// Every start's time to the window, in ms, by benchmark: the table takes medians, which a
// start slowed by another engineer's build moves less than a mean.
std::map<const Program *, std::vector<double>> startTimes;

// Per-user folders of one start: settings, data, cache and runtime (the single-instance lock).
// The runtime folder is on tmpfs where there is one, as the session's own (/run/user) is: a
// lock file synced to a disk would count the disk in the start.
class FreshHome
{
public:
    FreshHome()
        : m_runtime(QDir(u"/dev/shm"_s).exists() ? u"/dev/shm/startup_bench-XXXXXX"_s
                                                 : QDir::tempPath() + u"/startup_bench-XXXXXX"_s)
    {
        for (const char *folder : { "config", "data", "cache" })
            m_ok = m_ok && QDir().mkpath(m_dir.filePath(QLatin1StringView(folder)));
        m_ok = m_ok && m_runtime.isValid()
            && QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner
                                                           | QFileDevice::WriteOwner
                                                           | QFileDevice::ExeOwner);
    }

    bool isValid() const { return m_ok && m_dir.isValid(); }
    QString path(const char *folder) const
    {
        return qstrcmp(folder, "runtime") == 0 ? m_runtime.path()
                                               : m_dir.filePath(QLatin1StringView(folder));
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        env.insert(u"XDG_CONFIG_HOME"_s, path("config"));
        env.insert(u"XDG_DATA_HOME"_s, path("data"));
        env.insert(u"XDG_CACHE_HOME"_s, path("cache"));
        env.insert(u"XDG_RUNTIME_DIR"_s, path("runtime"));
        // No keyring here: the password is in the user-only credentials file.
        env.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
        return env;
    }

    // The demo's profile (scripts/demo) for the sample account, connecting on start; with the
    // password's stored hash unless this is to be the first start after it was saved.
    bool writeClientProfile(bool withHash) const
    {
        {
            QSettings settings(path("config") + u"/TAVO/TAVO-Zidede.conf"_s,
                               QSettings::IniFormat);
            settings.setValue(u"Communications/ConnectOnStart"_s, u"1"_s);
            settings.setValue(u"Communications/Server Name"_s,
                              u"127.0.0.1:%1"_s.arg(server->port()));
            settings.setValue(u"Communications/Update Public Key"_s,
                              QString::fromLatin1(server->publicKeyHex()));
            settings.setValue(u"Login/LoginID"_s, u"demo"_s);
            settings.setValue(u"Login/Save Password"_s, u"1"_s);
            if (withHash)
                settings.setValue(u"Login/Password Hash"_s, QString::fromLatin1(savedHash));
            settings.sync();
            if (settings.status() != QSettings::NoError)
                return false;
        }
        const QString data = path("data") + u"/TAVO/TAVO-Zidede/Data"_s;
        QFile credentials(data + u"/credentials"_s);
        return QDir().mkpath(data) && credentials.open(QIODevice::WriteOnly)
            && credentials.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            && credentials.write(R"({"Login Password":")" + kPassword.toLatin1() + "\"}") > 0
            && credentials.flush();
    }

    bool prepare(Profile profile) const
    {
        return isValid()
            && (profile == Profile::None || writeClientProfile(profile == Profile::Normal));
    }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_runtime;
    bool m_ok = true;
};

void stop(QProcess &process)
{
    process.kill();
    process.waitForFinished(kWaitMs);
}

// One start per iteration, timed from the process's start to its window's map.
void StartToWindow(benchmark::State &state, const Program *program)
{
    for (auto _ : state) {
        FreshHome home;
        if (!home.prepare(program->profile)) {
            state.SkipWithError("could not prepare the per-user folders");
            break;
        }
        QProcess process;
        process.setProcessEnvironment(home.environment());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());

        QElapsedTimer clock;
        clock.start();
        process.start(program->path, {});
        const bool shown = process.waitForStarted(kWaitMs)
            && watch->waitForMap(process.processId(), program->windowTitle, kWaitMs);
        const double ms = clock.nsecsElapsed() / 1e6;
        stop(process);
        if (!shown) {
            state.SkipWithError("the window was not shown");
            break;
        }
        state.SetIterationTime(ms / 1e3);
        startTimes[program].push_back(ms);
    }
}

void reportStartRatio(const Program &ours, const Program &baseline, const char *measure,
                      const char *goal)
{
    const double oursMs = Median(startTimes[&ours]);
    const double baselineMs = Median(startTimes[&baseline]);
    if (oursMs > 0 && baselineMs > 0)
        ReportBenchRow({ measure, oursMs, baselineMs, "ms", goal });
    else
        ReportMissingRow(measure);
}

// The served count of a command in the stand-in's "stats" reply ("OK 10=1 11=1 ...").
int servedCount(int code)
{
    const QByteArray stats = server->control("stats");
    const QRegularExpression entry(u"\\b%1=(\\d+)"_s.arg(code));
    const QRegularExpressionMatch match = entry.match(QString::fromLatin1(stats));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// A normal start that goes on to log in; the client's resident memory once the home page has
// drawn the session's values. -1 on failure.
long loginResidentKiB()
{
    constexpr int kStartSession = 11;
    FreshHome home;
    if (!home.prepare(Profile::Normal))
        return -1;
    const int sessionsBefore = servedCount(kStartSession);
    QProcess process;
    process.setProcessEnvironment(home.environment());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(kNormalStart.path, {});
    long kib = -1;
    if (process.waitForStarted(kWaitMs)
        && watch->waitForMap(process.processId(), kNormalStart.windowTitle, kWaitMs)
        && QTest::qWaitFor([&] { return servedCount(kStartSession) > sessionsBefore; },
                           kWaitMs)) {
        // The home page draws the new session's values (advertisements, lists) after the
        // session start's reply.
        QTest::qWait(500);
        kib = ResidentKiB(std::to_string(process.processId()));
    }
    stop(process);
    return kib;
}

// The minimal program prints its own resident memory once its window is painted.
long minimalResidentKiB()
{
    FreshHome home;
    QProcess process;
    process.setProcessEnvironment(home.environment());
    process.start(kMinimal.path, {});
    if (!process.waitForFinished(kWaitMs) || process.exitCode() != 0)
        return -1;
    static const QRegularExpression line(u"^resident memory: (\\d+) KiB"_s);
    const QRegularExpressionMatch match
        = line.match(QString::fromLatin1(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);

    WindowMapWatch mapWatch;
    if (!mapWatch.isReady()) {
        std::fprintf(stderr, "startup_bench: %s\n", qPrintable(mapWatch.failure()));
        return 1;
    }
    watch = &mapWatch;
    DirServerProcess dirServer({ u"--seed"_s, u"1"_s });
    if (!dirServer.isReady()) {
        std::fprintf(stderr, "tavo-dirserver: %s\n", qPrintable(dirServer.failure()));
        return 1;
    }
    server = &dirServer;
    // The hash a client that logged in before has stored, at the program's own cost.
    savedHash = PasswordHash::hash(kPassword);

    for (const Program *program : { &kNormalStart, &kFirstStart, &kMinimal }) {
        const char *name = program == &kNormalStart ? "NormalStart"
            : program == &kFirstStart               ? "FirstStart"
                                                    : "MinimalStart";
        benchmark::RegisterBenchmark(name, StartToWindow, program)
            ->Iterations(8)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();

    reportStartRatio(kFirstStart, kNormalStart, "first start / normal start, to the window",
                     "<=1.2");
    reportStartRatio(kNormalStart, kMinimal, "normal start / minimal program, to the window",
                     "<=1.5");

    const long clientKiB = loginResidentKiB();
    const long minimalKiB = minimalResidentKiB();
    const char *const memory = "resident memory after login, client / minimal program";
    if (clientKiB > 0 && minimalKiB > 0) {
        ReportBenchRow({ memory, clientKiB / 1024.0, minimalKiB / 1024.0, "MiB", "<=1.5" });
    } else {
        std::fprintf(stderr, "startup_bench: the resident memory could not be measured\n");
        ReportMissingRow(memory);
    }
    benchmark::Shutdown();
    return clientKiB > 0 && minimalKiB > 0 ? 0 : 1;
}
