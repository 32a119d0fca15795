// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The address book of 2,000 clients: the list (1034) from tavo-dirserver on loopback to the
// cards painted in the address book's card view, beside the same request sent bare through
// TCM and its reply decoded. Their ratio is the cards' own cost.
#include "bench/demosession.h"
#include "bench/ratioreporter.h"
#include "bench/temporaryuserfolders.h"
#include "client/base/settings.h"
#include "client/net/tcm.h"
#include "client/records/clientcardview.h"
#include "client/records/clientdbutils.h"
#include "common/protocol/clientrecordscodec.h"
#include "common/protocol/commands.h"
#include "tests/support/dirserverprocess.h"
#include "tests/support/fakeconnectui.h"
#include "tests/support/fakeprompts.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Two timed loops fetch the same client list over one logged-in connection: one goes on to fill
// and repaint a card view, the other stops at the decoded rows. They reach the connection and the
// view through global pointers to objects living in main(), which sets both before the benchmarks
// run. The book is filled first, because either loop gives up when fewer than kClients come back.
// The reporter then sets the first time against the second.
constexpr int kClients = 2000;

TCM *cm = nullptr;
ClientCardView *view = nullptr;

// demo's book filled up to kClients with saved clients.
bool fillBook()
{
    const auto cards = ListClients(*cm, {}, 0, false);
    if (!cards)
        return false;
    // Counting starts at what the book already holds: with 5 clients, n runs from 5 to 1999 and
    // 1,995 are added; a full book gets none.
    for (qsizetype n = cards->size(); n < kClients; ++n) {
        namespace F = ClientField;
        QList<QByteArray> values(F::SaveValueCount);
        const auto set = [&values](int field, const QByteArray &value) {
            // Field numbers are not positions in the list, so each goes through ValueIndex();
            // fields not set below stay empty.
            values[F::ValueIndex(field)] = value;
        };
        set(F::FileAs, "Client " + QByteArray::number(n) + ", Bench");
        set(F::Name, "Bench Client " + QByteArray::number(n));
        set(F::Company, "Bench Company " + QByteArray::number(n));
        set(F::MailAddress, QByteArray::number(n) + " Main Street");
        set(F::MailCity, "Boston");
        set(F::MailState, "MA");
        set(F::MailZip, "02108");
        set(F::BizPhone, "(617) 555-0100");
        set(F::Email, "client" + QByteArray::number(n) + "@bench.example.com");
        set(F::Private, "0");
        if (!SaveClient(*cm, 0, values))
            return false;
    }
    return true;
}

void ListToCardsPainted(benchmark::State &state)
{
    for (auto _ : state) {
        const auto cards = ListClients(*cm, {}, 0, false);
        // A short list would mean fewer cards to paint and a flattering time, so it ends the run
        // as an error.
        if (!cards || cards->size() < kClients) {
            state.SkipWithError("the list failed");
            return;
        }
        view->setCards(*cards);
        // repaint() paints before it returns, which keeps the painting inside the timed iteration;
        // update() would only queue it for an event loop.
        view->repaint();
    }
}

void ListDecodedAlone(benchmark::State &state)
{
    // Encoded once outside the loop, so an iteration times only the round trip and the decoding.
    const QByteArray payload = EncodeClientListRequest({ {}, 0, false });
    for (auto _ : state) {
        const QList<ClientListRow> rows
            = DecodeClientListReply(cm->RequestText(Command::ClientList, payload));
        if (rows.size() < kClients) {
            state.SkipWithError("the list failed");
            return;
        }
        benchmark::DoNotOptimize(rows);
    }
}

// Wall time is what counts here, as the CPU time of this process would leave out the wait for the
// server.
BENCHMARK(ListToCardsPainted)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ListDecodedAlone)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TemporaryUserFolders folders;
    QApplication app(argc, argv);

    DemoSession session;
    if (!session.start())
        return 1;
    TCM &tcm = session.tcm;
    cm = &tcm;
    if (!fillBook()) {
        std::fprintf(stderr, "could not fill the address book\n");
        return 1;
    }
    ClientCardView cards;
    cards.resize(1000, 700);
    // Qt does not paint a hidden widget, so without this repaint() would do nothing.
    cards.show();
    view = &cards;

    RatioReporter reporter;
    // The names must match the registered functions, with the suffix UseRealTime() adds. At 30 ms
    // against 20 ms the ratio is 1.5, just within the goal.
    reporter.addRatio("ListToCardsPainted/real_time", "ListDecodedAlone/real_time",
                      "2,000 clients: 1034 to the cards painted / the reply decoded alone",
                      "<=1.5");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    benchmark::Shutdown();
    return 0;
}
