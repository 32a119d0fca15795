// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "bench/blockingclient.h"

#include <QByteArray>
#include <QString>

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
// The clients log in as the sample's filler accounts 201 to 220 (user201 ...), of the stand-in
// at port: the sample needs a scale of 28 or more.
//
// The stand-in's own scenarios (its process and database given with setStandIn) add its peak
// resident memory while the heavy client works, against a bar of 400 MB: a deep Project Center
// folder chain moved and then emptied from the bin with two 63 MB items, a 48 MB published
// file asked for by readers that read nothing, 60 MB stored archives published, and one
// account's downloads queued from connection after connection while the probe downloads a
// small item of its own, and 16 logins of one account taking its session over, each asking
// for a 63 MB item and reading nothing. A probe's small download is timed too while 16
// accounts download 63 MB items.
class FloodScenarios
{
public:
    FloodScenarios(std::uint16_t port, std::function<QByteArray(int)> loginPayload);
    // The stand-in's process (its memory is sampled) and database (a deep folder chain is
    // written there directly: made through requests it would take minutes).
    void setStandIn(qint64 processId, const QString &database);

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
        // Of the stand-in's peak memory meanwhile; no row when empty.
        std::string memoryMeasure = {};
        // The probe downloads a small item of its own (a request its StoreWorker serves)
        // instead of its keep-alives.
        bool probeDownloads = false;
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

    std::string moveDeepChain();
    std::string emptyDeepBin();
    std::string unreadPages();
    std::string publishStored();
    std::string queuedDownloads();
    std::string takeoverDownloads();
    std::string busyAccounts();
    // An item of the heavy one's size for each busy account; an error text.
    std::string ensureBusyAccounts();
    // A chain of kChainDepth folders under the heavy client's private root, written to the
    // database unless there is one; an error text.
    std::string ensureChain();
    // The chain and two copies of the item in the heavy client's recycle bin; an error text.
    std::string fillBin();
    // Publishes zip under the heavy client's link; the refusal's reason, empty when kept.
    std::string keepPublished(const QByteArray &zip);
    // The heavy client's 48 MB file published; its address on the page server, or empty.
    QByteArray publishedFile();
    // The stand-in's resident memory in MB; 0 when unknown.
    double standInMB() const;

    std::uint16_t m_port;
    std::function<QByteArray(int)> m_loginPayload;
    BlockingClient m_heavy; // the Project Center's and the publisher's
    bool m_heavyIn = false;
    qint32 m_itemKey = 0;
    QByteArray m_linkId; // the heavy client's publication, replaced each time
    QByteArray m_file;
    std::map<std::string, std::vector<double>> m_longestMs;
    std::map<std::string, std::vector<double>> m_peakMB;
    qint64 m_processId = 0;
    QString m_database;
    qint32 m_chainTop = 0;
    std::vector<qint32> m_busyItems;
};
