// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The studio's picture formats on a 4000 x 3000 photo-like picture, each beside QImage's own
// reader and writer in the same run:
// - write: our format writes the RGB colour map into memory; QImage writes the same picture
//   (as a 24-bit image) in the same format and quality (PNG at its highest compression, as
//   ours; JPEG at quality 90).
//   GIF, which QImage does not write: Qt reduces the picture to 256 colours
//   (QImage::convertToFormat to Indexed8: Floyd-Steinberg dithering onto its colour cube) and
//   giflib writes them, as ours dithers onto its median-cut palette and writes through giflib.
// - read: our format reads the file it wrote into a colour map; QImage reads the very same
//   bytes. The "bits" counter gives the pixels' size on each side: a GIF is decoded to 32 bits
//   a pixel on both (QImage's reader gives RGB32 or ARGB32, ours an RGBA map), not left as
//   palette indices.
// A format joins with one line in formats().
#include "bench/ratioreporter.h"
#include "studio/content/raster/tpgimagecopies.h"
#include "studio/content/raster/tpgrasterbmp.h"
#include "studio/content/raster/tpgrastergif.h"
#include "studio/content/raster/tpgrasterjpg.h"
#include "studio/content/raster/tpgrasterpng.h"
#include "studio/model/raster/tpgmap.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace studio;

namespace {

const QSize kPicture(4000, 3000);

// The baseline's writer, for a format QImageWriter does not write; false when it fails.
using BaselineWrite = bool (*)(QIODevice &device, const QImage &image);

struct Format
{
    std::string name;
    std::function<std::unique_ptr<TpgRasterFormat>()> make;
    QByteArray qtFormat;
    int qtQuality;
    BaselineWrite baselineWrite = nullptr;
    const char *baselineName = "QImage";
};

int writeToDevice(GifFileType *gif, const GifByteType *data, int length)
{
    const qint64 written = static_cast<QIODevice *>(gif->UserData)
                               ->write(reinterpret_cast<const char *>(data), length);
    return written < 0 ? 0 : int(written);
}

bool qtIndexedGiflibWrite(QIODevice &device, const QImage &image)
{
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    const QList<QRgb> table = indexed.colorTable();
    std::vector<GifColorType> colors(256);
    for (qsizetype i = 0; i < table.size(); ++i)
        colors[size_t(i)] = { GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
                              GifByteType(qBlue(table[i])) };
    const int bits = GifBitSize(std::max(int(table.size()), 2));
    ColorMapObject *map = GifMakeMapObject(1 << bits, colors.data());
    int error = 0;
    GifFileType *gif = EGifOpen(&device, writeToDevice, &error);
    bool ok = map && gif;
    if (ok) {
        EGifSetGifVersion(gif, true);
        ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) != GIF_ERROR
            && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr)
                != GIF_ERROR;
        for (int y = 0; ok && y < indexed.height(); ++y)
            ok = EGifPutLine(gif, indexed.scanLine(y), indexed.width()) != GIF_ERROR;
    }
    if (gif && EGifCloseFile(gif, &error) == GIF_ERROR)
        ok = false;
    GifFreeMapObject(map);
    return ok;
}

const std::vector<Format> &formats()
{
    static const std::vector<Format> list = {
        { "PNG", [] { return std::make_unique<TpgRasterPng>(); }, "PNG", 0 },
        { "JPEG", [] { return std::make_unique<TpgRasterJpg>(); }, "JPEG", 90 },
        { "BMP", [] { return std::make_unique<TpgRasterBmp>(); }, "BMP", -1 },
        { "GIF", [] { return std::make_unique<TpgRasterGif>(); }, "GIF", -1, qtIndexedGiflibWrite,
          "QImage Indexed8 + giflib" },
    };
    return list;
}

// Smooth light and colour with sensor-like noise and a few hard edges, so that neither
// compressor meets a trivial picture.
QImage photo()
{
    QImage image(kPicture, QImage::Format_RGB888);
    QRandomGenerator noise(42);
    for (int y = 0; y < image.height(); ++y) {
        uint8_t *row = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(noise.bounded(9)) - 4;
            row[3 * x] = uint8_t(qBound(0, 60 + x * 150 / kPicture.width() + grain, 255));
            row[3 * x + 1] = uint8_t(qBound(0, 90 + y * 120 / kPicture.height() + grain, 255));
            row[3 * x + 2] = uint8_t(qBound(0, 140 + ((x + y) / 25) % 40 + grain, 255));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 30; ++i) {
        painter.setBrush(QColor::fromHsv((i * 47) % 360, 160, 200));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect((i * 331) % 3500, (i * 577) % 2600, 200 + i * 11, 150 + i * 7));
    }
    return image;
}

struct Data
{
    QImage image = photo();
    TpgColorMap map;
    std::vector<QByteArray> files; // ours, one per format
    Data()
    {
        BitmapToColorMap(image, &map);
        for (const Format &format : formats()) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            format.make()->SaveToStream(buffer, map);
            files.push_back(bytes);
        }
    }
};

Data &data()
{
    static Data fixture;
    return fixture;
}

void OursWrite(benchmark::State &state, size_t index)
{
    const Format &format = formats()[index];
    QByteArray bytes;
    for (auto _ : state) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        format.make()->SaveToStream(buffer, data().map);
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["bytes"] = double(bytes.size());
}

void QtWrite(benchmark::State &state, size_t index)
{
    const Format &format = formats()[index];
    QByteArray bytes;
    for (auto _ : state) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (format.baselineWrite) {
            if (!format.baselineWrite(buffer, data().image)) {
                state.SkipWithError("the baseline could not write");
                return;
            }
        } else {
            QImageWriter writer(&buffer, format.qtFormat);
            writer.setQuality(format.qtQuality);
            if (!writer.write(data().image)) {
                state.SkipWithError(writer.errorString().toUtf8().constData());
                return;
            }
        }
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["bytes"] = double(bytes.size());
}

void OursRead(benchmark::State &state, size_t index)
{
    const Format &format = formats()[index];
    TpgColorMap map;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(data().files[index]);
        buffer.open(QIODevice::ReadOnly);
        format.make()->LoadFromStream(buffer, map);
        benchmark::DoNotOptimize(map.Bits());
    }
    state.counters["bits"] = 8.0 * map.BytesPerPixel();
}

void QtRead(benchmark::State &state, size_t index)
{
    const Format &format = formats()[index];
    int bits = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(data().files[index]);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format.qtFormat);
        reader.setAllocationLimit(0);
        const QImage image = reader.read();
        if (image.isNull()) {
            state.SkipWithError(reader.errorString().toUtf8().constData());
            return;
        }
        bits = image.depth();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["bits"] = bits;
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    data(); // the picture and our files are made once, outside every timing

    RatioReporter reporter;
    for (size_t i = 0; i < formats().size(); ++i) {
        const std::string &name = formats()[i].name;
        struct Pair
        {
            const char *what;
            void (*ours)(benchmark::State &, size_t);
            void (*qt)(benchmark::State &, size_t);
        };
        for (const Pair &pair :
             { Pair { "Write", OursWrite, QtWrite }, Pair { "Read", OursRead, QtRead } }) {
            const std::string ours = name + pair.what;
            const std::string qt = "QImage" + name + pair.what;
            // Several rounds where one is short, so the first round's fresh memory does not
            // decide the figure.
            benchmark::RegisterBenchmark(ours.c_str(), pair.ours, i)
                ->UseRealTime()
                ->MinTime(2)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(qt.c_str(), pair.qt, i)
                ->UseRealTime()
                ->MinTime(2)
                ->Unit(benchmark::kMillisecond);
            // The run names as the reporter sees them.
            const std::string run = "/min_time:2.000/real_time";
            const bool write = pair.what == std::string("Write");
            reporter.addRatio(ours + run, qt + run,
                              "4000x3000 photo, " + name + " " + (write ? "write" : "read")
                                  + ": ours / " + (write ? formats()[i].baselineName : "QImage"),
                              "<=1.2");
        }
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    for (size_t i = 0; i < formats().size(); ++i)
        std::printf("%s file %lld bytes\n", formats()[i].name.c_str(),
                    static_cast<long long>(data().files[i].size()));
    benchmark::Shutdown();
    return 0;
}
