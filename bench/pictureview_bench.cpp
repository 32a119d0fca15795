// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// A 4000 x 3000 catalog page in the picture view (1024 x 768, Qt's offscreen platform), beside
// a bare QLabel showing the same picture already scaled to the size the view shows it, in the
// same run:
// - first paint: a new view given the page, fitted to the whole page (or at 100%), rendered into
//   an image; the label program starts from the same page: at Whole Page it scales it smoothly
//   to the size the view shows (QImage::scaled), makes the pixmap, and is rendered. Both sides
//   do one smooth downscaling of the page, timed from the same point.
// - pan: one frame moved by a few pixels and rendered, at 100% and at 50% (the downscaled copy
//   made once and then only copied); the label is moved inside a parent of the view's size.
#include "bench/ratioreporter.h"
#include "client/widgets/pictureview.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QSize kPage(4000, 3000);
const QSize kView(1024, 768);

// A page with detail everywhere: gradients, text-sized stripes and blocks of colour.
const QImage &page()
{
    static const QImage picture = [] {
        QImage image(kPage, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = qRgb(x * 255 / kPage.width(), y * 255 / kPage.height(),
                              ((x / 3) % 2) ^ ((y / 40) % 2) ? 230 : 40);
        }
        QPainter painter(&image);
        for (int i = 0; i < 40; ++i)
            painter.fillRect(QRect((i * 397) % 3600, (i * 211) % 2700, 300, 200),
                             QColor::fromHsv((i * 37) % 360, 200, 220));
        return image;
    }();
    return picture;
}

// What "Whole Page" shows in a frameless view of kView.
QSize wholePageSize()
{
    return kPage.scaled(kView, Qt::KeepAspectRatio);
}

QPixmap prescaled(const QSize &size)
{
    return QPixmap::fromImage(page().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::unique_ptr<PictureView> newView()
{
    auto view = std::make_unique<PictureView>();
    view->setFrameShape(QFrame::NoFrame);
    view->resize(kView);
    view->show();
    return view;
}

void firstPaintView(benchmark::State &state, bool wholePage)
{
    QImage target(kView, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto view = newView();
        view->setPicture(page());
        if (wholePage)
            view->fitWholePage();
        else
            view->setZoom(100);
        view->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// pixmap() is called in every round: what it makes is part of the first paint.
template<typename MakePixmap> void firstPaintLabel(benchmark::State &state, MakePixmap pixmap)
{
    QImage target(kView, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QLabel label;
        label.setAlignment(Qt::AlignCenter);
        label.setPixmap(pixmap());
        label.resize(kView);
        label.show();
        label.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void ViewFirstPaintWholePage(benchmark::State &state)
{
    firstPaintView(state, true);
}

void LabelFirstPaintWholePage(benchmark::State &state)
{
    firstPaintLabel(state, [] { return prescaled(wholePageSize()); });
}

void ViewFirstPaintActual(benchmark::State &state)
{
    firstPaintView(state, false);
}

void LabelFirstPaintActual(benchmark::State &state)
{
    const QPixmap pixmap = QPixmap::fromImage(page());
    firstPaintLabel(state, [&] { return pixmap; });
}

// Back and forth so that every frame moves.
QPoint panOffset(int frame)
{
    return frame % 2 ? QPoint(37, 23) : QPoint(0, 0);
}

void panView(benchmark::State &state, double zoom)
{
    auto view = newView();
    view->setPicture(page());
    view->setZoom(zoom);
    const QPoint start(400, 300);
    QImage target(kView, QImage::Format_ARGB32_Premultiplied);
    view->render(&target); // the first paint is not a pan
    int frame = 0;
    for (auto _ : state) {
        const QPoint at = start + panOffset(++frame);
        view->horizontalScrollBar()->setValue(at.x());
        view->verticalScrollBar()->setValue(at.y());
        view->viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void panLabel(benchmark::State &state, const QPixmap &pixmap)
{
    QWidget frame;
    frame.resize(kView);
    QLabel label(&frame);
    label.setPixmap(pixmap);
    label.resize(pixmap.size());
    frame.show();
    const QPoint start(400, 300);
    QImage target(kView, QImage::Format_ARGB32_Premultiplied);
    frame.render(&target);
    int count = 0;
    for (auto _ : state) {
        label.move(-(start + panOffset(++count)));
        frame.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void ViewPanActual(benchmark::State &state)
{
    panView(state, 100);
}

void LabelPanActual(benchmark::State &state)
{
    const QPixmap pixmap = QPixmap::fromImage(page());
    panLabel(state, pixmap);
}

void ViewPanHalf(benchmark::State &state)
{
    panView(state, 50);
}

void LabelPanHalf(benchmark::State &state)
{
    const QPixmap pixmap = prescaled(kPage / 2);
    panLabel(state, pixmap);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    page(); // made once, outside every timing

    struct Pair
    {
        const char *ours;
        void (*oursRun)(benchmark::State &);
        const char *baseline;
        void (*baselineRun)(benchmark::State &);
        const char *measure;
    };
    const Pair pairs[] = {
        { "ViewFirstPaintWholePage", ViewFirstPaintWholePage, "LabelFirstPaintWholePage",
          LabelFirstPaintWholePage,
          "4000x3000 page at Whole Page, first paint: view / QLabel scaling it once" },
        { "ViewFirstPaintActual", ViewFirstPaintActual, "LabelFirstPaintActual",
          LabelFirstPaintActual, "4000x3000 page at 100%, first paint: view / QLabel" },
        { "ViewPanActual", ViewPanActual, "LabelPanActual", LabelPanActual,
          "4000x3000 page at 100%, one pan frame: view / QLabel" },
        { "ViewPanHalf", ViewPanHalf, "LabelPanHalf", LabelPanHalf,
          "4000x3000 page at 50%, one pan frame: view / QLabel with pre-scaled pixmap" },
    };
    RatioReporter reporter;
    for (const Pair &pair : pairs) {
        for (const auto &[name, run] : { std::pair { pair.ours, pair.oursRun },
                                         std::pair { pair.baseline, pair.baselineRun } })
            benchmark::RegisterBenchmark(name, run)->UseRealTime()->Unit(benchmark::kMillisecond);
        reporter.addRatio(std::string(pair.ours) + "/real_time",
                          std::string(pair.baseline) + "/real_time", pair.measure, "<=2");
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    benchmark::Shutdown();
    return 0;
}
