// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A keyword-and-price product search over a small catalog (--scale 1, some 1,000 products) and
// the --scale 100 one (some 100,000), from the request to the hits parsed in the client, beside
// the stand-in's own query for the same criteria in the same run: the gap is the framing, the
// loopback round trip, the server's dispatch and the reply's codec, which the small catalog's
// short query shows. The client's side
// writes the request text with the client's code, sends it over loopback to the server library
// on a thread of its own (logged in as "demo") and decodes the reply into the hits; the
// stand-in's side runs its searcher on the same database file, without the socket. Also the
// replies' sizes and hit counts, printed.
//
// The sample database is kept in the build folder (TAVO_BENCH_CACHE_DIR); see sampledatabase.h.
#include "bench/ratioreporter.h"
#include "bench/servedsample.h"
#include "client/search/criteria/searchrequest.h"
#include "client/session/searchcriteria.h"
#include "common/protocol/commands.h"
#include "common/protocol/productsearchreply.h"
#include "common/protocol/productsearchrequest.h"
#include "common/wireframe.h"
#include "dirserver/app/areas.h"
#include "dirserver/areas/products/productsearcher.h"
#include "dirserver/store/dirstore.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <string>

namespace {

// Mugs at 250 pieces for $2 to $6 each: a search a user types, with a hit list well inside
// the stand-in's cap.
SearchCriteria MugCriteria()
{
    SearchCriteria criteria;
    SetCriteriaText(criteria.Keywords, "mug");
    criteria.LowPrice = 2;
    criteria.HighPrice = 6;
    criteria.Quantity = 250;
    criteria.PriceType = 'C';
    return criteria;
}

// The served sample, and a store of this thread's own on the same file for the direct query.
struct Fixture
{
    explicit Fixture(int scale)
        : served(QStringLiteral(TAVO_BENCH_CACHE_DIR), scale)
    {
        if (!served.client()) {
            failure = served.failure();
            return;
        }
        if (!store.open(served.databasePath(), dirServerSchemas(), &failure))
            return;
        const std::optional<AccountRecord> demo = store.accountByLogin(QStringLiteral("demo"));
        if (!demo) {
            failure = QStringLiteral("no demo account");
            return;
        }
        companyId = demo->companyId;
        // The served session's: demo logs in and starts no session.
        currency = demo->currencyCode;
        const QByteArray text = BuildProductSearchRequest(criteria);
        const std::optional<ProductSearchRequest> decoded
            = DecodeProductSearchRequest(WireFrame::textPayload(text));
        if (!decoded) {
            failure = QStringLiteral("the stand-in cannot read the request");
            return;
        }
        request = *decoded;

        // Both paths must find the same products before either is timed.
        const QByteArray reply
            = served.client()->request(Command::ProductSearch, WireFrame::textPayload(text));
        QString error;
        const std::optional<ProductSearchReply> hits = DecodeProductSearchReply(reply, &error);
        if (!hits || hits->status == ProductSearchReply::ErrorStatus) {
            failure = QStringLiteral("search failed: ")
                + (hits ? QString::fromLatin1(hits->message) : error);
            return;
        }
        if (*hits != ProductSearcher(store).run(request, companyId, currency)) {
            failure = QStringLiteral("the served and the direct search differ");
            return;
        }
        replySize = reply.size();
        hitCount = int(hits->entries.size());
        ready = true;
    }

    const SearchCriteria criteria = MugCriteria();
    ServedSample served;
    DirStore store;
    int companyId = 0;
    QString currency;
    ProductSearchRequest request;
    qsizetype replySize = 0;
    int hitCount = 0;
    bool ready = false;
    QString failure;
};

// One per scale, made at its first use.
template<int Scale>
std::unique_ptr<Fixture> fixture;

template<int Scale>
Fixture *ScaleFixture(benchmark::State &state)
{
    if (!fixture<Scale>)
        fixture<Scale> = std::make_unique<Fixture>(Scale);
    if (!fixture<Scale>->ready) {
        state.SkipWithError(fixture<Scale>->failure.toUtf8().constData());
        return nullptr;
    }
    return fixture<Scale>.get();
}

template<int Scale>
void ClientSearch(benchmark::State &state)
{
    Fixture *f = ScaleFixture<Scale>(state);
    if (!f)
        return;
    for (auto _ : state) {
        const QByteArray reply = f->served.client()->request(
            Command::ProductSearch, WireFrame::textPayload(BuildProductSearchRequest(f->criteria)));
        std::optional<ProductSearchReply> hits = DecodeProductSearchReply(reply);
        if (!hits || hits->entries.size() != f->hitCount) {
            state.SkipWithError("the reply changed");
            return;
        }
        benchmark::DoNotOptimize(hits);
    }
}

template<int Scale>
void StandInQuery(benchmark::State &state)
{
    Fixture *f = ScaleFixture<Scale>(state);
    if (!f)
        return;
    const ProductSearcher searcher(f->store);
    for (auto _ : state)
        benchmark::DoNotOptimize(searcher.run(f->request, f->companyId, f->currency));
}

// Registers the scale's pair and its row.
template<int Scale>
void AddScale(RatioReporter &reporter, const std::string &catalog)
{
    const std::string scale = "scale" + std::to_string(Scale);
    const std::string ours = "ClientSearch/" + scale;
    const std::string baseline = "StandInQuery/" + scale;
    for (const auto &[name, run] : { std::pair { ours, &ClientSearch<Scale> },
                                     std::pair { baseline, &StandInQuery<Scale> } })
        benchmark::RegisterBenchmark(name.c_str(), run)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    reporter.addRatio(ours + "/real_time", baseline + "/real_time",
                      "product search at --scale " + std::to_string(Scale) + " (" + catalog
                          + "): request to hits parsed / stand-in's query",
                      "<=1.5");
}

template<int Scale>
void PrintReply()
{
    if (fixture<Scale> && fixture<Scale>->ready)
        std::printf("product search at --scale %d: reply of %d hits, %lld bytes\n", Scale,
                    fixture<Scale>->hitCount, static_cast<long long>(fixture<Scale>->replySize));
    fixture<Scale>.reset();
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);

    RatioReporter reporter;
    AddScale<1>(reporter, "some 1,000 products");
    AddScale<100>(reporter, "some 100,000 products");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    PrintReply<1>();
    PrintReply<100>();
    benchmark::Shutdown();
    return 0;
}
