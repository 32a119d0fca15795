// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A 100-item presentation in the Standard layout, each item with a picture, a price grid and
// charges, rendered to a PDF file (the rendering recorded, every item measured and drawn, the
// pages written), beside writing the same recorded pages to PDF alone: what the document flow
// and its measuring pass add to the drawing.
#include "bench/ratioreporter.h"
#include "bench/temporaryuserfolders.h"
#include "client/presentations/document/presentationitemfile.h"
#include "client/presentations/render/presrenderer.h"
#include "client/print/dmprint.h"
#include "platform/report/painterdevice.h"
#include "platform/report/reportcanvas.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

constexpr int kItems = 100;

QByteArray Picture(int index)
{
    QImage picture(500, 400, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(index * 11 % 360, 100, 225));
    QPainter painter(&picture);
    painter.drawEllipse(100, 80, 300, 240);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 80);
    return bytes;
}

struct Fixture
{
    Fixture()
    {
        document.Layout = PresLayout::Standard;
        document.ProjectName = "Spring drinkware program";
        document.ToCo = "Acme Manufacturing";
        document.Intro = "Thank you for the opportunity to present these products.";
        document.BanFont.color = 0xFFFFFF;
        document.BanBackClr = 0xFF0000;
        document.PrcGridBackClr = 0xC0C0C0;
        document.PriceFont.color = 0x800000;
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
            item.ItemPicData = Picture(i);
            items.append(item);
        }
    }

    PresRenderInput input()
    {
        PresRenderInput in;
        in.document = document;
        in.itemCount = int(items.size());
        in.item = [this](int index) { return items.at(index); };
        in.previewing = true;
        return in;
    }

    std::optional<report::ReportDocument> record()
    {
        PresRenderInput in = input();
        return RecordReport(
            [&](report::ReportCanvas &canvas) { RenderPresentation(canvas, print, in); }, 8.5,
            11);
    }

    QTemporaryDir dir;
    TdmPrint print;
    PresentationDocument document;
    QList<PresentationItem> items;
};

std::unique_ptr<Fixture> fixture;

Fixture &Data()
{
    if (!fixture)
        fixture = std::make_unique<Fixture>();
    return *fixture;
}

void RenderToPdf(benchmark::State &state)
{
    Fixture &data = Data();
    const QString file = data.dir.filePath(QStringLiteral("rendered.pdf"));
    for (auto _ : state) {
        const std::optional<report::ReportDocument> pages = data.record();
        if (!pages || !report::WritePdf(*pages, file, {}, nullptr)) {
            state.SkipWithError("the presentation was not rendered");
            return;
        }
    }
}

void RecordedPagesToPdf(benchmark::State &state)
{
    Fixture &data = Data();
    const std::optional<report::ReportDocument> pages = data.record();
    const QString file = data.dir.filePath(QStringLiteral("recorded.pdf"));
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

BENCHMARK(RenderToPdf)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RecordedPagesToPdf)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    TemporaryUserFolders folders;
    QApplication app(argc, argv);

    RatioReporter reporter;
    reporter.addRatio("RenderToPdf/real_time", "RecordedPagesToPdf/real_time",
                      "100-item Standard presentation to PDF: rendered / recorded pages written",
                      "<=2.2");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}
