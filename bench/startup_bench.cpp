// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The client's start beside the smallest Qt Widgets program. In this process: what
// RunClientProgram creates, up to the home page's first paint, against a main window with a
// label up to the label's first paint (their ratio is the cost of our start). Then the resident
// memory of a client logged in to tavo-dirserver with the home page shown, against that of
// minimal_widgets_app, each measured in a process that had done nothing else before.
#include "bench/ratioreporter.h"
#include "bench/residentmemory.h"
#include "client/app/clientmodules.h"
#include "client/dialogs/frmsplash.h"
#include "client/home/frmmenu.h"
#include "client/mainwindow/frmmain.h"
#include "client/net/tcm.h"
#include "client/session/sessions.h"
#include "tests/support/dirserverprocess.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 20000;

// Runs the event loop until the widget's first paint is over (false when none came).
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }

    bool wait()
    {
        QTimer::singleShot(kWaitMs, &m_loop, &QEventLoop::quit);
        m_loop.exec();
        return m_painted;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint) {
            m_painted = true;
            m_loop.quit();
        }
        return false;
    }

private:
    QWidget *m_widget;
    QEventLoop m_loop;
    bool m_painted = false;
};

// What RunClientProgram creates (the program's own ClientModules) behind the splash, and its
// tear-down in the reverse order.
class RunningClient
{
public:
    RunningClient()
    {
        frmSplash = new TfrmSplash;
        frmSplash->show();
        frmSplash->repaint();
        QApplication::processEvents();
        m_modules = std::make_unique<ClientModules>();
        frmMain->show();
        if (frmSplash)
            frmSplash->raise();
    }

    ~RunningClient()
    {
        m_modules->connection().CloseSocket();
        m_modules.reset();
        delete frmSplash;
        frmSplash = nullptr;
        for (SessionRec &rec : Sessions)
            rec = SessionRec();
        CurSession = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    std::unique_ptr<ClientModules> m_modules;
};

void ClientStart(benchmark::State &state)
{
    for (auto _ : state) {
        auto client = std::make_unique<RunningClient>();
        if (!FirstPaint(frmMenu).wait()) {
            state.SkipWithError("the home page was not painted");
            break;
        }
        state.PauseTiming();
        client.reset();
        state.ResumeTiming();
    }
}

void MinimalStart(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        auto *label = new QLabel(u"Hello"_s, window.get());
        window->setCentralWidget(label);
        window->show();
        if (!FirstPaint(label).wait()) {
            state.SkipWithError("the label was not painted");
            break;
        }
        state.PauseTiming();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

BENCHMARK(ClientStart)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MinimalStart)->UseRealTime()->Unit(benchmark::kMillisecond);

// The demo's profile (scripts/demo) for the sample account, but staying offline at start; the
// password in the user-only file, as no keyring runs here. The benchmarks start on it too.
bool writeProfile(const DirServerProcess &server)
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME") + u"/TAVO"_s;
    const QString data = qEnvironmentVariable("XDG_DATA_HOME") + u"/TAVO/TAVO-Zidede/Data"_s;
    QFile settings(config + u"/TAVO-Zidede.conf"_s);
    QFile credentials(data + u"/credentials"_s);
    if (!QDir().mkpath(config) || !QDir().mkpath(data) || !settings.open(QIODevice::WriteOnly)
        || !credentials.open(QIODevice::WriteOnly)
        || !credentials.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return false;
    }
    settings.write("[Communications]\nConnectOnStart=0\nServer%20Name=127.0.0.1:"
                   + QByteArray::number(server.port()) + "\nUpdate%20Public%20Key="
                   + server.publicKeyHex() + "\n\n[Login]\nLoginID=demo\nSave%20Password=1\n");
    credentials.write(R"({"Login Password":"demo123"})");
    return settings.flush() && credentials.flush();
}

// The client started as the program starts it, start-up over, then logged in; -1 on failure.
long loginResidentKiB()
{
    DirServerProcess server({ u"--seed"_s, u"1"_s });
    if (!server.isReady()) {
        std::fprintf(stderr, "tavo-dirserver: %s\n", qPrintable(server.failure()));
        return -1;
    }
    if (!writeProfile(server)) {
        std::fprintf(stderr, "could not write the client's profile\n");
        return -1;
    }
    FakeConnectUi ui;
    bool startedUp = false;
    RunningClient client;
    QObject::connect(frmMenu, &TfrmMenu::startupFinished, frmMenu,
                     [&startedUp] { startedUp = true; });
    CM->setConnectUi(&ui);
    if (!QTest::qWaitFor([&startedUp] { return startedUp; }, kWaitMs) || !CM->EnsureConnected()) {
        std::fprintf(stderr, "the client did not start up and log in\n");
        return -1;
    }
    // The home page draws the new session's values (advertisements, lists) after the connect.
    QTest::qWait(500);
    return ResidentKiB();
}

long minimalResidentKiB()
{
    QProcess process;
    process.start(QStringLiteral(TAVO_MINIMAL_APP), {});
    if (!process.waitForFinished(kWaitMs) || process.exitCode() != 0)
        return -1;
    static const QRegularExpression line(u"^resident memory: (\\d+) KiB"_s);
    const QRegularExpressionMatch match
        = line.match(QString::fromLatin1(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toLong() : -1;
}

// The offscreen platform warns at every window it cannot resize, raise or fade; thousands of
// lines that would bury the results.
QtMessageHandler qtMessageHandler = nullptr;

void dropPlatformNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!text.startsWith(u"This plugin does not support"_s))
        qtMessageHandler(type, context, text);
}

void printMiB(const char *label, long kib)
{
    if (kib >= 0)
        std::printf("%s: %.1f MiB\n", label, kib / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Per-user files in a temporary home; the demo's screen size (scripts/demo's Xvfb), so the
    // start is the one a user sees, without the low-resolution notice.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QFile screen(home.filePath(u"screen.json"_s));
        const bool sized = screen.open(QIODevice::WriteOnly)
            && screen.write(R"({"screens":[{"name":"bench","width":1280,"height":800}]})") > 0
            && screen.flush();
        qputenv("QT_QPA_PLATFORM",
                sized ? "offscreen:configfile=" + screen.fileName().toLocal8Bit()
                      : QByteArray("offscreen"));
    }
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    for (const char *folder : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
        qputenv(folder, (home.path() + u'/' + QLatin1StringView(folder)).toLocal8Bit());
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qtMessageHandler = qInstallMessageHandler(dropPlatformNotices);
    QApplication app(argc, argv);
    FakePrompts prompts; // nothing waits for a click

    // First, while this process has done nothing else.
    const long clientKiB = loginResidentKiB();
    const long minimalKiB = minimalResidentKiB();

    RatioReporter reporter;
    reporter.addRatio("ClientStart/real_time", "MinimalStart/real_time",
                      "start in process: client / minimal window", "");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    printMiB("resident memory after login", clientKiB);
    printMiB("minimal program resident memory", minimalKiB);
    benchmark::Shutdown();
    return clientKiB < 0 || minimalKiB < 0 ? 1 : 0;
}
