// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "bench/blockingclient.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchmark {
class State;
}

// What one client's heavy requests make another client wait: while one client does a heavy
// thing (uploads and downloads of 63 MB Project Center items, lock requests as long as a
// request may be, a flood of messages pushed to a client that reads none, archives published
// that inflate to the cap), a probe client of another account sends small requests one after
// another (a keep-alive, its folder list). A scenario's figure is the probe's longest round
// trip; its row sets it against the bar of one second.
//
// The clients log in as the sample's filler accounts 201 to 204 (user201 ...), of the stand-in
// at port: the sample needs a scale of 26 or more.
class FloodScenarios
{
public:
    FloodScenarios(std::uint16_t port, std::function<QByteArray(int)> loginPayload);

    // One Google Benchmark each, run once.
    void registerBenchmarks();
    // A row per scenario: its longest wait (the median over repetitions) against the bar.
    void reportRows() const;

private:
    struct Scenario
    {
        std::string name;
        std::string measure;
        // The heavy client's work; an error text, empty when it went as planned.
        std::string (FloodScenarios::*heavy)();
    };
    static const std::vector<Scenario> &scenarios();

    void run(benchmark::State &state, const Scenario &scenario);
    // Readies what the heavy work needs before the probe starts; an error text.
    std::string prepare(const Scenario &scenario);

    std::string upload();
    std::string download();
    std::string lock();
    std::string pushFlood();
    std::string publish();
    // The heavy client's item, uploaded once; an error text.
    std::string ensureItem();

    std::uint16_t m_port;
    std::function<QByteArray(int)> m_loginPayload;
    BlockingClient m_heavy; // the Project Center's and the publisher's
    bool m_heavyIn = false;
    qint32 m_itemKey = 0;
    QByteArray m_linkId; // the heavy client's publication, replaced each time
    QByteArray m_file;
    std::map<std::string, std::vector<double>> m_longestMs;
};
