// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A chat message from one user shown in the other's conference window: demo and demo9, each
// with a messenger session of its own in this process (real manager and conference windows)
// against the stand-in, in one conference. demo types the text into the message box and, once
// its typing notice has reached demo9's window and a second has passed (as a person types a
// line), presses Enter; measured from the Enter to the line painted in demo9's transcript. The
// client paces only pushes that queue up behind one another (a second between two), and a
// message typed at a person's speed queues behind nothing, so no pacing is part of either side.
// The baseline is a keep-alive round trip through demo's connection: the least a turn through
// the connection and the stand-in takes. It cannot do the same work (no relay to a second
// connection, no window), so the ratio is the relay and both windows' share. Medians over every
// run.
#include "bench/benchtable.h"
#include "bench/demosession.h"
#include "bench/ratioreporter.h"
#include "client/im/frmimchat.h"
#include "client/im/frmimmgr.h"
#include "client/im/imalertwindow.h"
#include "client/im/imsession.h"
#include "client/im/imsound.h"
#include "common/protocol/commands.h"
#include "platform/settingsstore.h"
#include "tests/e2e/secondclient.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Clock = std::chrono::steady_clock;

// The client's pause between two pushes it handles (TListen's default, left as it is here):
// typing takes longer than this, so a message waits behind no earlier push.
constexpr int kTypingMs = 1100;
constexpr int kWaitMs = 10000;
constexpr int kRuns = 10;

class SilentPlayer : public IMSoundPlayer
{
public:
    void play(const QString &) override { }
};

// Runs the events until done() holds or the time is up; done()'s last answer. Sleeps between
// events, so a wait costs no processor the windows need.
bool WaitFor(const std::function<bool()> &done, int ms = kWaitMs)
{
    const QDeadlineTimer deadline(ms);
    QTimer wake;
    wake.start(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

// One user's messenger in this process, with its own settings file.
struct Messenger
{
    Messenger(TCM &cm, const QByteArray &login, const QString &folder)
        : store(SettingsStore::atFile(folder + u'/' + QString::fromLatin1(login) + u".ini"_s))
        , session(cm)
    {
        session.loginId = login;
        session.companyId = Settings.CompanyID;
        session.store = store.get();
        session.programFolder = folder;
        session.sounds = &sounds;
        QObject::connect(&cm, &TCM::imMessage, &session, &IMSession::HandlePush);
    }

    TfrmIMChat *chat() const { return session.chats[0]; }

    std::unique_ptr<SettingsStore> store;
    SilentPlayer sounds;
    IMSession session;
};

// demo and demo9 in one conference: demo called, demo9 joined through the invitation alert.
struct Conversation
{
    Conversation()
    {
        if (!demo.start()) {
            failure = u"the stand-in did not start or demo could not log in"_s;
            return;
        }
        other.setConnectUi(&otherUi);
        if (!LogInSecondClient(other, u"demo9"_s)) {
            failure = u"demo9 could not log in"_s;
            return;
        }
        caller = std::make_unique<Messenger>(demo.tcm, "demo", folder.path());
        callee = std::make_unique<Messenger>(other, "demo9", folder.path());
        if (caller->session.StartIMCall(u"demo9"_s, true) != 1 || !caller->chat()) {
            failure = u"demo's call to demo9 was not placed"_s;
            return;
        }
        IMSession &invited = callee->session;
        if (!WaitFor([&] { return invited.manager && invited.manager->AlertMsg->count() > 0; })) {
            failure = u"demo9 got no invitation"_s;
            return;
        }
        invited.manager->AlertMsgAlertClick(0);
        if (!WaitFor([&] { return callee->chat() && caller->chat()->partiesOnline() == 2; })) {
            failure = u"demo9 did not join the conference"_s;
            return;
        }
        messageBox = caller->chat()->findChild<QPlainTextEdit *>(u"MsgBox"_s);
        ready = messageBox != nullptr;
        if (!ready)
            failure = u"the conference window has no message box"_s;
    }
    ~Conversation()
    {
        // The windows go before the connections they use.
        callee.reset();
        caller.reset();
        other.CloseSocket();
    }

    static bool endsWith(const TfrmIMChat *chat, const QString &text)
    {
        return chat && !chat->transcript().lines().isEmpty()
            && chat->transcript().lines().constLast().text == text;
    }

    // demo's next message, typed and sent; the time from the Enter to the line in demo9's
    // window, or a negative value when it did not arrive.
    double sendMessage()
    {
        const QString text = u"How many pieces do you need? (%1)"_s.arg(++sent);
        messageBox->setFocus();
        messageBox->setPlainText(text);
        const QWidget *typing = callee->chat()->findChild<QWidget *>(u"TypingMsg"_s);
        if (!typing || !WaitFor([&] { return !typing->isHidden(); }))
            return -1;
        const QDeadlineTimer typed(kTypingMs);
        WaitFor([&] { return typed.hasExpired(); }, kTypingMs + 100);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        const Clock::time_point start = Clock::now();
        QApplication::sendEvent(messageBox, &enter);
        const bool shown = WaitFor([&] { return endsWith(callee->chat(), text); });
        // Painted, the view scrolled to it.
        QApplication::processEvents();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Both sides settle before the next: demo's own copy of the message is in too.
        return shown && WaitFor([&] { return endsWith(caller->chat(), text); }) ? seconds : -1;
    }

    bool ready = false;
    QString failure;

    DemoSession demo;
    FakeConnectUi otherUi;
    TCM other;
    QTemporaryDir folder;
    std::unique_ptr<Messenger> caller;
    std::unique_ptr<Messenger> callee;
    QPlainTextEdit *messageBox = nullptr;
    int sent = 0;
};

std::unique_ptr<Conversation> conversation;
std::vector<double> messageSeconds;
std::vector<double> baselineSeconds;

void MessageShown(benchmark::State &state)
{
    Conversation *c = SharedFixture(conversation, state);
    if (!c)
        return;
    for (auto _ : state) {
        const double seconds = c->sendMessage();
        if (seconds < 0) {
            state.SkipWithError("the message did not reach demo9's window");
            return;
        }
        state.SetIterationTime(seconds);
        messageSeconds.push_back(seconds);
    }
}

void KeepAliveRoundTrip(benchmark::State &state)
{
    Conversation *c = SharedFixture(conversation, state);
    if (!c)
        return;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!c->demo.tcm.RequestOK(Command::StayAlive)) {
            state.SkipWithError("keep-alive failed");
            return;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        baselineSeconds.push_back(seconds);
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    for (const TimedBenchmark &b : { TimedBenchmark { "MessageShown", MessageShown },
                                     TimedBenchmark { "KeepAliveRoundTrip", KeepAliveRoundTrip } }) {
        benchmark::RegisterBenchmark(b.name.c_str(), b.run)
            ->Iterations(kRuns)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();

    const double ours = Median(messageSeconds) * 1e3;
    const double baseline = Median(baselineSeconds) * 1e3;
    if (ours > 0 && baseline > 0) {
        ReportBenchRow({ "IM message from demo shown in demo9's conference window, against a "
                         "keep-alive round trip (no relay to another connection, no window)",
                         ours, baseline, "ms", "<=100" });
    }
    conversation.reset();
    benchmark::Shutdown();
    return 0;
}
