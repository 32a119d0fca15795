// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A 500-item presentation, each item with a 1600 x 1200 JPEG product photo (bench/photoset.h)
// and a price grid, previewed in the publisher window up to its first page painted (the
// rendering recorded with its Report Status window, the pages handed to the preview page, the
// first one drawn), beside recording the same rendering alone: what the preview adds to the
// renderer. The rendering alone shows no Report Status window.
#include "bench/photoset.h"
#include "bench/publisherbenchcontext.h"
#include "bench/ratioreporter.h"
#include "bench/temporaryuserfolders.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/publisher/frmpres.h"
#include "client/presentations/publisher/presnavtree.h"
#include "client/presentations/publisher/publish/prespreviewpage.h"
#include "client/presentations/publisher/publish/prespreviewpaper.h"
#include "client/print/dmprint.h"
#include "platform/report/reportcanvas.h"

#include <QApplication>
#include <QFile>
#include <QPrinterInfo>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kItems = 500;

struct Fixture
{
    Fixture()
    {
        PresentationDocument document;
        document.ProjectName = "Autumn promotional program";
        document.ToCo = "Acme Manufacturing";
        document.Intro = "Thank you for the opportunity to present these products.";
        QList<QByteArray> items;
        for (int i = 0; i < kItems; ++i) {
            PresentationItem item = NewPresentationItem(document, true);
            item.ItemNameFld = "Embroidered fleece jacket " + QByteArray::number(i);
            item.Desc = "Full-zip fleece with two pockets; embroidered left chest.";
            item.Qty = { "24", "48", "96", "144", "288", "" };
            item.CatPrc = { "42.00", "40.50", "39.00", "37.50", "36.00", "" };
            item.Prc = item.CatPrc;
            item.PrCode = "CCCCC";
            item.ItemPicData = photos.at(i);
            items.append(WriteItemBytes(item));
        }
        const QString path = setup.writePresentation(QStringLiteral("preview.tpp"), document, items);
        const bool written = !path.isEmpty();

        window = std::make_unique<TfrmPres>(context);
        window->ActivateTimerTimer();
        window->previewPaperSize
            = [](bool landscape) { return PreviewPaperSize(landscape, QPrinterInfo()); };
        window->resize(1000, 760);
        window->show();
        QApplication::processEvents();
        ready = written && window->OpenPresentation(path) == 1 && window->itemCount() == kItems;
        if (!ready)
            failure = QStringLiteral("the presentation could not be opened");
    }

    PublisherBenchContext setup;
    PublisherContext &context = setup.context;
    const PhotoSet photos;
    std::unique_ptr<TfrmPres> window;
    bool ready = false;
    QString failure;
};

std::unique_ptr<Fixture> fixture;

void PreviewFirstPage(benchmark::State &state)
{
    Fixture *data = SharedFixture(fixture, state);
    if (!data)
        return;
    TfrmPres &w = *data->window;
    for (auto _ : state) {
        state.PauseTiming();
        w.nav()->setCurrentItem(w.nav()->topLevelItem(TfrmPres::NotesNode));
        QApplication::processEvents();
        state.ResumeTiming();
        w.nav()->setCurrentItem(w.nav()->topLevelItem(TfrmPres::PreviewNode));
        w.previewPage()->repaint();
        if (!w.previewLoaded()) {
            state.SkipWithError("the preview was not built");
            return;
        }
    }
}

void RenderAlone(benchmark::State &state)
{
    Fixture *data = SharedFixture(fixture, state);
    if (!data)
        return;
    TfrmPres &w = *data->window;
    TdmPrint print;
    for (auto _ : state) {
        PresRenderInput input = w.renderInput(PresRenderOptions {}, true);
        const auto pages = RecordReport(
            [&](report::ReportCanvas &canvas) { RenderPresentation(canvas, print, input); }, 8.5,
            11, nullptr, false);
        benchmark::DoNotOptimize(pages.has_value());
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TemporaryUserFolders folders;
    QApplication app(argc, argv);
    RunTimedPair({ "PreviewFirstPage", PreviewFirstPage }, { "RenderAlone", RenderAlone },
                 "500-item presentation with photos: preview's first page shown / rendering alone", "<=1.2");
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}
