// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The match list scrolled by one row, from the scroll to the page painted: served by the
// stand-in (the page request of the row that comes into view over loopback, the server's
// reply with its thumbnails, the cells moved and filled, the window painted), beside the same
// scroll whose reply comes from memory (the list's own part: the cache shift, the cell fill
// with its JPEG decoding and the paint). The results are a "mug" search of the --scale 100
// catalog, shown in the large tiles on Qt's offscreen platform. The server's part (a round trip,
// and the new row's thumbnails, which the stand-in paints and encodes as JPEG per request) is
// small beside the list's own, so the two stay close: the goal leaves room for the noise of
// a shared machine.
//
// The sample database is kept in the build folder (TAVO_BENCH_CACHE_DIR); see sampledatabase.h.
#include "bench/ratioreporter.h"
#include "bench/servedsample.h"
#include "client/base/settings.h"
#include "client/search/matchlist/frmprdlst.h"
#include "client/search/matchlist/matchlisthooks.h"
#include "client/search/criteria/searchrequest.h"
#include "client/session/searchcriteria.h"
#include "client/session/sessions.h"
#include "common/protocol/commands.h"
#include "common/protocol/listpagecodec.h"
#include "common/protocol/productsearchreply.h"
#include "common/wireframe.h"

#include <QApplication>
#include <QHash>
#include <QScrollBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kScale = 100;
constexpr int kSlot = 1;

struct Fixture
{
    Fixture()
        : served(QStringLiteral(TAVO_BENCH_CACHE_DIR), kScale)
    {
        if (!served.client()) {
            failure = served.failure();
            return;
        }
        SearchCriteria criteria;
        SetCriteriaText(criteria.Keywords, "mug");
        const QByteArray reply = served.client()->request(
            Command::ProductSearch, WireFrame::textPayload(BuildProductSearchRequest(criteria)));
        const std::optional<ProductSearchReply> hits = DecodeProductSearchReply(reply);
        if (!hits || hits->entries.size() < 100) {
            failure = QStringLiteral("the search found too few products");
            return;
        }
        SessionRec &rec = Sessions[kSlot];
        rec.InUse = true;
        rec.SessionType = stProductSearch;
        rec.ResultKind = 'P';
        rec.ResultCount = rec.ShownCount = int(hits->entries.size());
        rec.Results.resize(rec.ResultCount + 1);
        rec.ResultOrder.resize(rec.ResultCount + 1);
        for (int i = 1; i <= rec.ResultCount; ++i) {
            const SearchReplyEntry &hit = hits->entries[i - 1];
            ProductListEntry &e = rec.Results[i];
            e.ProductId = hit.ProductId;
            e.SupplierId = hit.SupplierId;
            e.CatalogPrice = hit.CatalogPrice;
            e.NetPrice = hit.NetPrice;
            e.PriceCode = hit.PriceCode;
            e.Preference = hit.Preference;
            e.MinQuantity = hit.MinQuantity;
            rec.ResultOrder[i] = i;
        }

        Settings.ProdListType = lvLargeTile;
        Settings.ThumbnailPicRes = 'H';
        Settings.ThumbnailRes = 'H';
        matchListHooks().loadAds = [](TfrmPrdLst &) { };
        list = std::make_unique<TfrmPrdLst>(kSlot);
        list->resize(1200, 800);
        // The reply's bytes are kept, so a page from memory is still read as a served one is.
        list->setPageFetch([this](const ListPageRequest &request) {
            const QByteArray payload = EncodeListPageRequest(request);
            QByteArray answer;
            if (const auto kept = memory.constFind(payload);
                fromMemory && kept != memory.constEnd()) {
                answer = *kept;
            } else {
                answer = served.client()->request(Command::ProductListPage, payload);
                memory.insert(payload, answer);
            }
            return DecodeListPageReply(answer, request.validCount);
        });
        list->show();
        QApplication::processEvents();
        list->InvalidatePage();
        list->ShowResults(true, nullptr);
        list->OnShowTimer->stop();
        list->OnShowTimerTimer();
        if (list->TopIndex() != 0) {
            failure = QStringLiteral("the stand-in served no first page (command 1002)");
            return;
        }
        ready = true;
    }

    // One row down, or back up: the row that comes into view is asked for, the rest moves.
    bool scrollOneRow()
    {
        QScrollBar *bar = list->ActiveScroll;
        const int target = bar->value() == 0 ? list->GridColumns : 0;
        bar->setValue(target);
        list->repaint();
        return list->TopIndex() == target;
    }

    ServedSample served;
    std::unique_ptr<TfrmPrdLst> list;
    QHash<QByteArray, QByteArray> memory;
    bool fromMemory = false;
    bool ready = false;
    QString failure;
};

std::unique_ptr<Fixture> fixture;


void Scroll(benchmark::State &state, bool fromMemory)
{
    Fixture *f = SharedFixture(fixture, state);
    if (!f)
        return;
    f->fromMemory = fromMemory;
    // Both directions' replies are in memory before the memory run is timed.
    f->scrollOneRow();
    f->scrollOneRow();
    for (auto _ : state) {
        if (!f->scrollOneRow()) {
            state.SkipWithError("a page did not load");
            return;
        }
    }
}

void ScrollFromStandIn(benchmark::State &state)
{
    Scroll(state, false);
}

void ScrollFromMemory(benchmark::State &state)
{
    Scroll(state, true);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);

    RunTimedPair({ "ScrollFromStandIn", ScrollFromStandIn },
                 { "ScrollFromMemory", ScrollFromMemory },
                 "match list one-row scroll to painted: from the stand-in / reply in memory",
                 "<=1.5");
    if (fixture && fixture->ready)
        std::printf("match list one-row scroll: %d cells per page, %d ids asked\n",
                    fixture->list->CellsPerPage, fixture->list->GridColumns);
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}
