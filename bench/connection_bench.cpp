// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The connection's speed against tavo-dirserver on loopback: the keep-alive round trip through
// TCM beside a bare socket sending the same bytes (their ratio is TCM's own cost), and the
// whole connect from a fresh TCM to a started session.
#include "bench/ratioreporter.h"
#include "bench/temporaryuserfolders.h"
#include "client/base/clientversion.h"
#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "common/protocol/commands.h"
#include "common/scrambletext.h"
#include "common/wireframe.h"
#include "tests/support/dirserverprocess.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kTimeoutMs = 10000;

DirServerProcess *server = nullptr;

// The client's settings for a saved-password login, so the connect asks for nothing.
void loginAs(const QString &loginId)
{
    Settings = userrec();
    Settings.ServerName = u"127.0.0.1:"_s + QString::number(server->port());
    Settings.LoginID = loginId;
    Settings.SavePassword = true;
    SetPassword(Settings, u"demo123"_s);
}

QByteArray readExactly(QTcpSocket &socket, qint64 size)
{
    QByteArray bytes;
    while (bytes.size() < size
           && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(kTimeoutMs)))
        bytes += socket.read(size - bytes.size());
    return bytes;
}

// Greeting and a login frame written by hand; true when the server answered "OK".
bool rawLogin(QTcpSocket &socket, const QByteArray &loginId, const QByteArray &password)
{
    socket.connectToHost(u"127.0.0.1"_s, server->port());
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    for (int line = 0; line < 10; ++line) {
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(kTimeoutMs))
                return false;
        if (socket.readLine().startsWith("TAVOHELLO"))
            break;
    }
    const QByteArray login = loginId + '\t' + ScrambleText(password) + "\t0\t"
        + ClientVersion.toLatin1() + "\t0\tbench\t\t0";
    socket.write(WireFrame::encodeRequest(Command::Login, WireFrame::textPayload(login)));
    const QByteArray length = readExactly(socket, WireFrame::kReplyHeaderSize);
    if (length.size() != WireFrame::kReplyHeaderSize)
        return false;
    const QByteArray body = readExactly(socket, WireFrame::readInt32(length.constData()));
    return WireFrame::replyText(body).startsWith("OK\t");
}

void TcmKeepAlive(benchmark::State &state)
{
    loginAs(u"demo"_s);
    FakeConnectUi ui;
    TCM cm;
    cm.setConnectUi(&ui);
    if (!cm.EnsureConnected()) {
        state.SkipWithError("TCM login failed");
        return;
    }
    for (auto _ : state) {
        if (!cm.RequestOK(Command::StayAlive)) {
            state.SkipWithError("keep-alive failed");
            break;
        }
    }
    cm.CloseSocket();
}

// The baseline: the 6-byte request out, the 5-byte reply in, nothing else. Another account
// than TCM's, which the server would refuse as logged in already.
void RawKeepAlive(benchmark::State &state)
{
    QTcpSocket socket;
    if (!rawLogin(socket, "demo2", "demo123")) {
        state.SkipWithError("raw login failed");
        return;
    }
    const QByteArray request = WireFrame::encodeRequest(Command::StayAlive, {});
    const QByteArray expected = WireFrame::encodeReply(QByteArray(1, '\1'));
    for (auto _ : state) {
        socket.write(request);
        if (readExactly(socket, expected.size()) != expected) {
            state.SkipWithError("keep-alive failed");
            break;
        }
    }
}

void TcmConnect(benchmark::State &state)
{
    loginAs(u"demo"_s);
    FakeConnectUi ui;
    std::unique_ptr<TCM> cm;
    for (auto _ : state) {
        state.PauseTiming();
        if (cm)
            cm->CloseSocket();
        cm = std::make_unique<TCM>();
        cm->setConnectUi(&ui);
        state.ResumeTiming();
        if (!cm->EnsureConnected()) {
            state.SkipWithError("connect failed");
            break;
        }
    }
    if (cm)
        cm->CloseSocket();
}

BENCHMARK(TcmKeepAlive)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RawKeepAlive)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(TcmConnect)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TemporaryUserFolders folders;
    QApplication app(argc, argv);

    DirServerProcess dirServer;
    if (!dirServer.isReady()) {
        std::fprintf(stderr, "tavo-dirserver: %s\n", qPrintable(dirServer.failure()));
        return 1;
    }
    server = &dirServer;
    FakePrompts prompts; // a failed connect reports instead of waiting for a click

    RatioReporter reporter;
    // TCM's own framing, event loop and bookkeeping on top of the same round trip: measured at
    // 1.1-1.4 on a busy machine.
    reporter.addRatio("TcmKeepAlive/real_time", "RawKeepAlive/real_time",
                      "keep-alive round trip: TCM / raw socket", "<=1.5");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    benchmark::Shutdown();
    return 0;
}
