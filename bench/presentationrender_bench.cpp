// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A 500-item presentation in the Standard layout, each item with a 1600 x 1200 JPEG product
// photo (bench/photoset.h), a price grid and charges, published to a PDF file from the
// publisher window as the user does it: Create with Export and PDF chosen, the spell check's
// pass over every item shown in turn (the en_US dictionary; nothing misspelt), the save dialog
// answered at once, the rendering recorded with its Report Status window and the pages written.
// Beside writing the same recorded pages to PDF alone: the baseline checks no spelling and
// renders nothing, so the ratio is what the spell check, the measuring and drawing of every item
// and its picture add to the writing. Between the two, in the console only: the same rendering
// and writing without the window and its spell check. The process's resident memory once the
// PDF is written is told beside the window's row (resident_mb_after): the heap is the client's,
// glibc's own thresholds with the free memory given back as long work ends.
#include "bench/photoset.h"
#include "bench/publisherbenchcontext.h"
#include "bench/ratioreporter.h"
#include "bench/residentmemory.h"
#include "bench/temporaryuserfolders.h"
#include "client/presentations/document/presentationfile.h"
#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/publisher/document/presdocumentpages.h"
#include "client/presentations/publisher/frmpres.h"
#include "client/presentations/publisher/publish/presoptionboxes.h"
#include "client/print/dmprint.h"
#include "platform/report/painterdevice.h"
#include "platform/report/reportcanvas.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

constexpr int kItems = 500;
// Export, and PDF the first of its formats.
constexpr int kExportDestination = 2;
constexpr int kPdfFormat = 0;

struct Fixture
{
    Fixture()
    {
        PresentationDocument document;
        document.Layout = PresLayout::Standard;
        document.ProjectName = "Spring drinkware program";
        document.ToCo = "Acme Manufacturing";
        document.Intro = "Thank you for the opportunity to present these products.";
        document.BanFont.color = 0xFFFFFF;
        document.BanBackClr = 0xFF0000;
        document.PrcGridBackClr = 0xC0C0C0;
        document.PriceFont.color = 0x800000;
        QList<QByteArray> items;
        for (int i = 0; i < kItems; ++i) {
            PresentationItem item = NewPresentationItem(document, true);
            const QByteArray n = QByteArray::number(i);
            item.ItemNameFld = "Insulated travel mug " + n;
            item.ItemNum = "TM-" + n;
            item.Desc = "Double-wall stainless steel mug with a slide lid; holds 16 oz. and keeps "
                        "drinks hot for hours. Hand wash only.";
            item.Qty = { "250", "500", "1,000", "2,500", "5,000", "" };
            item.CatPrc = { "14.00", "13.25", "12.50", "11.75", "11.00", "" };
            item.Prc = item.CatPrc;
            item.SetupChg = "55.00";
            item.SetupChgCode = "V";
            item.ColorInfo = "Black, blue, red, silver";
            item.ImprintInfo = "Laser engraved, 2\" x 1.5\"";
            item.Packaging = "Individually boxed, 24 per carton";
            item.ItemPicData = photos.at(i);
            items.append(WriteItemBytes(item));
        }
        const QString path = setup.writePresentation(QStringLiteral("publish.tpp"), document, items);
        const bool written = !path.isEmpty();

        context.preferences.SpellCheckOnPublish = true;
        dmPrint = &print;
        window = std::make_unique<TfrmPres>(context);
        window->ActivateTimerTimer();
        window->show();
        QApplication::processEvents();
        if (!written || window->OpenPresentation(path) != 1 || window->itemCount() != kItems) {
            failure = QStringLiteral("the presentation could not be opened");
            return;
        }
        window->document().DestGroup = kExportDestination;
        window->document().FormatOptsGroup = kPdfFormat;
        // No private information goes out, so nothing asks; a word the dictionary does not
        // know (none is meant to be) is ignored for the run.
        window->publishPage()->options()->setAllChecked(false);
        window->askSpelling = [this](const PresSpellQuestion &) {
            ++spellingQuestions;
            return PresSpellAnswer { PresSpellAnswer::IgnoreAll, {} };
        };
        ready = true;
    }
    ~Fixture()
    {
        window.reset();
        dmPrint = nullptr;
    }

    std::optional<report::ReportDocument> record()
    {
        PresRenderInput input = window->renderInput(window->ReadRenderOptions(false), false);
        return RecordReport(
            [&](report::ReportCanvas &canvas) { RenderPresentation(canvas, print, input); }, 8.5,
            11, nullptr, false);
    }

    PublisherBenchContext setup;
    PublisherContext &context = setup.context;
    const PhotoSet photos;
    TdmPrint print;
    std::unique_ptr<TfrmPres> window;
    int spellingQuestions = 0;
    bool ready = false;
    QString failure;
};

std::unique_ptr<Fixture> fixture;

void PublishPdfFromTheWindow(benchmark::State &state)
{
    Fixture *data = SharedFixture(fixture, state);
    if (!data)
        return;
    const QString file = data->setup.root.filePath(QStringLiteral("published.pdf"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(file);
        data->setup.prompts.fileNames.enqueue(file);
        state.ResumeTiming();
        data->window->CreateBtnClick(false);
        if (QFileInfo(file).size() <= 0) {
            state.SkipWithError("the PDF was not written");
            return;
        }
    }
    state.counters["spelling_questions"] = data->spellingQuestions;
    state.counters["resident_mb_after"] = double(ResidentKiB()) / 1024;
}

void RenderToPdf(benchmark::State &state)
{
    Fixture *data = SharedFixture(fixture, state);
    if (!data)
        return;
    const QString file = data->setup.root.filePath(QStringLiteral("rendered.pdf"));
    for (auto _ : state) {
        const std::optional<report::ReportDocument> pages = data->record();
        if (!pages || !report::WritePdf(*pages, file, {}, nullptr)) {
            state.SkipWithError("the presentation was not rendered");
            return;
        }
    }
}

void RecordedPagesToPdf(benchmark::State &state)
{
    Fixture *data = SharedFixture(fixture, state);
    if (!data)
        return;
    const std::optional<report::ReportDocument> pages = data->record();
    const QString file = data->setup.root.filePath(QStringLiteral("recorded.pdf"));
    if (!pages) {
        state.SkipWithError("the presentation was not rendered");
        return;
    }
    for (auto _ : state) {
        if (!report::WritePdf(*pages, file, {}, nullptr)) {
            state.SkipWithError("the PDF was not written");
            return;
        }
    }
    state.counters["pages"] = double(pages->pages.size());
}

BENCHMARK(PublishPdfFromTheWindow)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RenderToPdf)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RecordedPagesToPdf)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TemporaryUserFolders folders;
    QApplication app(argc, argv);

    RatioReporter reporter;
    reporter.addRatio("PublishPdfFromTheWindow/real_time", "RecordedPagesToPdf/real_time",
                      "500-item Standard presentation with photos to PDF from the publisher, "
                      "spell check included / its recorded pages written alone (no spell check, "
                      "no rendering)",
                      "<=4");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}
