// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
//
// The photo retouching tools beside OpenCV on the same pictures, in the same run:
// - lasso in-painting: a 20-vertex lasso around a megapixel of a 1600 x 1600 photo, beside
//   OpenCV's inpaint (Telea, radius 3) of the same pixels (a different method, for reference:
//   ours mixes mirrored border patches, Telea marches inward from the border);
// - flood fill: a 12-megapixel region of a 4000 x 3000 photo (one noisy colour with a few far
//   islands), our region fill with the studio's blend beside OpenCV's floodFill (fixed range,
//   4-connected) finding the region and the same blend over it. OpenCV fills 3-byte pixels
//   only; ours runs on the studio's 4-byte ones.
// Each fill starts from the untouched photo; its restore is outside the timing.
#include "bench/ratioreporter.h"
#include "studio/model/raster/tpgmap.h"
#include "studio/view/render/tpgscanconvert.h"
#include "studio/view/retouch/tpgcolortools.h"
#include "studio/view/retouch/tpginpainter.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

using namespace studio;

namespace {

// A photo-like picture: smooth shading with grain, in both layouts.
struct Picture
{
    TpgBitmap bitmap;
    cv::Mat bgr;

    Picture(int width, int height, uint32_t seed, int grain)
    {
        bitmap.SetColorFormat(cfRGBA8);
        bitmap.SetSize(width, height);
        bgr.create(height, width, CV_8UC3);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> noise(-grain, grain);
        for (int y = 0; y < height; ++y) {
            uint8_t *row = bitmap.ScanLine(y);
            uint8_t *cvRow = bgr.ptr<uint8_t>(y);
            for (int x = 0; x < width; ++x) {
                const int shade = (x + y) * 20 / (width + height);
                for (int c = 0; c < 3; ++c) {
                    const int value = std::clamp(110 + 30 * c + shade + noise(random), 0, 255);
                    row[4 * x + c] = uint8_t(value);
                    cvRow[3 * x + c] = uint8_t(value);
                }
                row[4 * x + 3] = 255;
            }
        }
    }

    // A block of a far colour, an obstacle for the fill.
    void Island(int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                std::memcpy(bitmap.PixelAddress(x, y), "\x10\x10\x10\xFF", 4);
                std::memcpy(bgr.ptr<uint8_t>(y) + 3 * x, "\x10\x10\x10", 3);
            }
        }
    }
};

// In-painting: 1600 x 1600 with a 20-vertex lasso of a megapixel in the middle.
struct Lasso
{
    Picture picture { 1600, 1600, 7, 6 };
    std::vector<QPointF> polygon;
    cv::Mat mask;
    int64_t pixels = 0;

    Lasso()
    {
        // A regular 20-gon of area pi r^2 * sin(2pi/20) * 20 / (2pi) = 1e6.
        const int n = 20;
        const double area = 1e6;
        const double r = std::sqrt(2.0 * area / (n * std::sin(2.0 * std::numbers::pi / n)));
        for (int i = 0; i < n; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / n + 0.1;
            polygon.push_back({ 800.0 + r * std::cos(angle), 800.0 + r * std::sin(angle) });
        }
        std::vector<TpgCoverageSpan> spans;
        ScanConvert({ { polygon, true } }, QRect(0, 0, 1600, 1600), Qt::WindingFill, spans);
        mask = cv::Mat::zeros(1600, 1600, CV_8UC1);
        for (const TpgCoverageSpan &span : spans) {
            std::memset(mask.ptr<uint8_t>(span.y) + span.x0, 255, size_t(span.length));
            pixels += span.length;
        }
    }
};

Lasso &lasso()
{
    static Lasso fixture;
    return fixture;
}

void OursInPaint(benchmark::State &state)
{
    TpgBitmap photo;
    for (auto _ : state) {
        state.PauseTiming();
        photo.Assign(lasso().picture.bitmap);
        state.ResumeTiming();
        TpgInPainter painter;
        painter.Run(&photo, lasso().polygon);
        benchmark::DoNotOptimize(photo.Bits());
    }
    state.counters["pixels"] = double(lasso().pixels);
}

void OpenCvInPaint(benchmark::State &state)
{
    cv::Mat result;
    for (auto _ : state) {
        cv::inpaint(lasso().picture.bgr, lasso().mask, result, 3.0, cv::INPAINT_TELEA);
        benchmark::DoNotOptimize(result.data);
    }
}

// Flood fill: 4000 x 3000, one colour with grain up to 6 per byte, eight far islands.
constexpr int kLimit = 50 * 3; // the tool's starting threshold times 3
constexpr uint32_t kFill = 0xFF2080E0;

struct Region
{
    Picture picture { 4000, 3000, 11, 3 };
    int64_t islandPixels = 0;

    Region()
    {
        for (int i = 0; i < 8; ++i) {
            const int x = 300 + i * 450;
            const int y = 400 + (i % 3) * 800;
            picture.Island(x, y, x + 120, y + 90);
            islandPixels += 120 * 90;
        }
    }
};

Region &region()
{
    static Region fixture;
    return fixture;
}

void OursFloodFill(benchmark::State &state)
{
    TpgBitmap photo;
    int64_t filled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        photo.Assign(region().picture.bitmap);
        filled = 0;
        state.ResumeTiming();
        const uint32_t seed = photo.GetPixel(0, 0);
        // The studio's fill test: near pixels take the fill colour, blended toward their own
        // by their distance.
        FloodFillRegion(&photo, 0, 0, [&](uint32_t &pixel) {
            const int d = ColorDistance(pixel, seed);
            if (d > kLimit)
                return false;
            pixel = d < 1
                ? kFill
                : BlendByWeight(kFill, pixel, int(std::nearbyint(double(d) / kLimit * 255.0)));
            ++filled;
            return true;
        });
        benchmark::DoNotOptimize(photo.Bits());
    }
    state.counters["pixels"] = double(filled);
}

// The same work on OpenCV's side: its fill finds the region (into a mask), then every pixel of
// it gets the studio's blend, as the studio's fill test gives it.
void OpenCvFloodFillBlend(benchmark::State &state)
{
    cv::Mat image;
    cv::Mat mask;
    int64_t filled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        region().picture.bgr.copyTo(image);
        state.ResumeTiming();
        mask = cv::Mat::zeros(image.rows + 2, image.cols + 2, CV_8UC1);
        cv::floodFill(image, mask, cv::Point(0, 0), cv::Scalar(), nullptr,
                      cv::Scalar::all(kLimit / 3), cv::Scalar::all(kLimit / 3),
                      4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (255 << 8));
        const auto pixelAt = [](const uint8_t *bgr) {
            return uint32_t(bgr[0]) | uint32_t(bgr[1]) << 8 | uint32_t(bgr[2]) << 16 | 0xFF000000u;
        };
        const uint32_t seed = pixelAt(image.ptr<uint8_t>(0));
        filled = 0;
        for (int y = 0; y < image.rows; ++y) {
            const uint8_t *inside = mask.ptr<uint8_t>(y + 1) + 1;
            uint8_t *row = image.ptr<uint8_t>(y);
            for (int x = 0; x < image.cols; ++x) {
                if (!inside[x])
                    continue;
                uint8_t *bgr = row + 3 * x;
                const uint32_t pixel = pixelAt(bgr);
                const int d = ColorDistance(pixel, seed);
                const uint32_t painted = d < 1
                    ? kFill
                    : BlendByWeight(kFill, pixel, int(std::nearbyint(double(d) / kLimit * 255.0)));
                bgr[0] = uint8_t(painted);
                bgr[1] = uint8_t(painted >> 8);
                bgr[2] = uint8_t(painted >> 16);
                ++filled;
            }
        }
        benchmark::DoNotOptimize(image.data);
    }
    state.counters["pixels"] = double(filled);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    lasso(); // the pictures are made once, outside every timing
    region();

    RatioReporter reporter;
    const auto add = [](const char *name, void (*run)(benchmark::State &)) {
        benchmark::RegisterBenchmark(name, run)->UseRealTime()->MinTime(2)->Unit(
            benchmark::kMillisecond);
    };
    add("InPaint", OursInPaint);
    add("OpenCvInPaintTelea", OpenCvInPaint);
    add("FloodFill", OursFloodFill);
    add("OpenCvFloodFillBlend", OpenCvFloodFillBlend);
    const std::string run = "/min_time:2.000/real_time";
    reporter.addRatio("InPaint" + run, "OpenCvInPaintTelea" + run,
                      "lasso in-painting, 1 MP in 20 vertices: ours / OpenCV inpaint (Telea)",
                      "<=0.5");
    reporter.addRatio("FloodFill" + run, "OpenCvFloodFillBlend" + run,
                      "flood fill of a 12 MP region with the studio's blend: ours / OpenCV "
                      "floodFill and the same blend over its region",
                      "<=1.5");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.reportRatios();
    benchmark::Shutdown();
    return 0;
}
