// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A party's message shown in a conference window (its header and text added to the
// transcript, scrolled to the end and painted), once the transcript holds about 5,000 lines,
// beside the same message as the first in an empty transcript: what a long conference adds to
// each line.
#include "bench/ratioreporter.h"
#include "client/im/frmimchat.h"
#include "client/im/imsession.h"
#include "client/net/tcm.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kLines = 5000;
constexpr int kRuns = 300;
constexpr int kColour = 0x0000FF;

struct Chat
{
    Chat()
    {
        window = std::make_unique<TfrmIMChat>(session, 0, 1);
        window->show();
        QApplication::processEvents();
    }
    void message()
    {
        window->ShowChatMessage(
            "demo9", "Chris", "A line of the conference as long as a short sentence is.", kColour);
        QApplication::processEvents();
    }

    TCM cm;
    IMSession session { cm };
    std::unique_ptr<TfrmIMChat> window;
};

void FirstLine(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto chat = std::make_unique<Chat>();
        state.ResumeTiming();
        chat->message();
        state.PauseTiming();
        chat.reset();
        state.ResumeTiming();
    }
}

void LineAfter5000(benchmark::State &state)
{
    Chat chat;
    while (chat.window->transcript().lines().size() < kLines - 1)
        chat.message();
    for (auto _ : state)
        chat.message();
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    benchmark::RegisterBenchmark("LineAfter5000", LineAfter5000)
        ->Iterations(kRuns)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FirstLine", FirstLine)
        ->Iterations(kRuns)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    RatioReporter reporter;
    reporter.addRatio("LineAfter5000/iterations:300/real_time",
                      "FirstLine/iterations:300/real_time",
                      "conference message shown: the 5,000th transcript line / the first", "<=1.5");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    benchmark::Shutdown();
    return 0;
}
