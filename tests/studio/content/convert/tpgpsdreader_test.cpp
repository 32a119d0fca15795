// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/convert/tpgpsdreader.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"
#include "tests/studio/content/convert/psdfixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace studio;
using namespace psdtest;

namespace {

std::string ReadError(const QByteArray &bytes, TpgColorMap &map)
{
    try {
        ReadPsd(bytes, map);
    } catch (const TpgError &error) {
        return error.what();
    }
    return {};
}

// The pixel the layout's planes describe, as 0xAARRGGBB; 16-bit samples by their high byte.
uint32_t ExpectedPixel(const PsdLayout &layout, int x, int y)
{
    const int step = layout.depth / 8;
    const int at = (y * layout.width + x) * step;
    const auto sample
        = [&](size_t channel) { return uint32_t(uint8_t(layout.planes[channel][at])); };
    const uint32_t red = sample(0);
    const uint32_t green = layout.mode == 3 ? sample(1) : red;
    const uint32_t blue = layout.mode == 3 ? sample(2) : red;
    const size_t colours = layout.mode == 3 ? 3 : 1;
    const uint32_t alpha = layout.planes.size() > colours ? sample(colours) : 255;
    return alpha << 24 | red << 16 | green << 8 | blue;
}

uint32_t MapPixel(const TpgColorMap &map, int x, int y)
{
    const uint8_t *p = map.PixelAddress(x, y);
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

struct PsdCase
{
    const char *name;
    int mode;
    int channels;
    int depth;
    int compression;
    bool sections; // colour mode data, resources and a layer section to skip
};

class PsdPictures : public testing::TestWithParam<PsdCase>
{
};

PsdLayout LayoutOf(const PsdCase &c)
{
    PsdLayout layout;
    layout.width = 5;
    layout.height = 4;
    layout.mode = c.mode;
    layout.depth = c.depth;
    layout.compression = c.compression;
    layout.planes = VariedPlanes(c.channels, layout.width, layout.height, c.depth);
    if (c.sections) {
        layout.colourModeData = QByteArray(12, '\x11');
        layout.imageResources = QByteArray("8BIM").append(QByteArray(30, '\x22'));
        // A layer section whose own pictures must not be taken for the merged one.
        layout.layersAndMasks = QByteArray(57, '\xee');
    }
    return layout;
}

TEST_P(PsdPictures, MergedImageBecomesRgbaPixels)
{
    const PsdLayout layout = LayoutOf(GetParam());
    TpgColorMap map;
    ReadPsd(MakePsd(layout), map);

    ASSERT_TRUE(SameColorFormat(map.ColorFormat(), cfRGBA8));
    ASSERT_EQ(map.Width(), layout.width);
    ASSERT_EQ(map.Height(), layout.height);
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            EXPECT_EQ(MapPixel(map, x, y), ExpectedPixel(layout, x, y)) << "at " << x << "," << y;
}

// Every file cut short anywhere is refused, and the map keeps its picture.
TEST_P(PsdPictures, AFileCutAnywhereIsRefused)
{
    const QByteArray whole = MakePsd(LayoutOf(GetParam()));
    for (qsizetype size = 0; size < whole.size(); ++size) {
        TpgColorMap map;
        map.SetColorFormat(cfRGBA8);
        map.SetSize(1, 1);
        EXPECT_EQ(ReadError(whole.left(size), map), "Could not read file") << "cut at " << size;
        EXPECT_EQ(map.Width(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PsdPictures,
    testing::Values(
        PsdCase { "RgbRaw", 3, 3, 8, 0, false }, PsdCase { "RgbRle", 3, 3, 8, 1, false },
        PsdCase { "RgbAlphaRaw", 3, 4, 8, 0, true }, PsdCase { "RgbAlphaRle", 3, 4, 8, 1, true },
        // A fifth channel (a spot colour or saved selection) is not the alpha.
        PsdCase { "RgbAlphaAndSpotRle", 3, 5, 8, 1, false },
        PsdCase { "GreyRaw", 1, 1, 8, 0, true }, PsdCase { "GreyRle", 1, 1, 8, 1, false },
        PsdCase { "GreyAlphaRle", 1, 2, 8, 1, true }, PsdCase { "Rgb16Raw", 3, 3, 16, 0, false },
        PsdCase { "RgbAlpha16Rle", 3, 4, 16, 1, true }),
    [](const testing::TestParamInfo<PsdCase> &info) { return std::string(info.param.name); });

void Set(QByteArray &bytes, int offset, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = char((value >> (8 * (size - 1 - i))) & 0xff);
}

struct BrokenCase
{
    const char *name;
    int compression;
    std::function<void(QByteArray &)> damage;
};

// Offsets in a file without colour mode data and resources.
constexpr int kVersion = 4;
constexpr int kChannels = 12;
constexpr int kHeight = 14;
constexpr int kWidth = 18;
constexpr int kDepth = 22;
constexpr int kMode = 24;
constexpr int kLayersLength = 34;
constexpr int kCompression = 38;
// In a PackBits file of three channels and four rows: the first row's byte count.
constexpr int kFirstRowCount = 40;

TEST(PsdReader, DamagedAndUnsupportedFilesAreRefused)
{
    const std::vector<BrokenCase> cases = {
        { "signature", 0, [](QByteArray &b) { b[3] = 'X'; } },
        { "version 2 (large document)", 0, [](QByteArray &b) { Set(b, kVersion, 2, 2); } },
        { "indexed colour", 0, [](QByteArray &b) { Set(b, kMode, 2, 2); } },
        { "CMYK", 0, [](QByteArray &b) { Set(b, kMode, 4, 2); } },
        { "bitmap mode", 0, [](QByteArray &b) { Set(b, kMode, 0, 2); } },
        { "1-bit depth", 0, [](QByteArray &b) { Set(b, kDepth, 1, 2); } },
        { "32-bit depth", 0, [](QByteArray &b) { Set(b, kDepth, 32, 2); } },
        { "no channels", 0, [](QByteArray &b) { Set(b, kChannels, 0, 2); } },
        { "RGB with two channels", 0, [](QByteArray &b) { Set(b, kChannels, 2, 2); } },
        { "zip compression", 0, [](QByteArray &b) { Set(b, kCompression, 2, 2); } },
        { "zero width", 0, [](QByteArray &b) { Set(b, kWidth, 0, 4); } },
        { "layer section longer than the file", 0,
          [](QByteArray &b) { Set(b, kLayersLength, 0x7fffffff, 4); } },
        { "layer section of a negative length", 0,
          [](QByteArray &b) { Set(b, kLayersLength, 0xfffffff0, 4); } },
        // Within the pixel limit, but the planes are not there.
        { "raw size beyond the data", 0,
          [](QByteArray &b) {
              Set(b, kWidth, 16384, 4);
              Set(b, kHeight, 8192, 4);
          } },
        { "more pixels than any picture", 0,
          [](QByteArray &b) {
              Set(b, kWidth, 30000, 4);
              Set(b, kHeight, 30000, 4);
          } },
        { "row count past the end", 1, [](QByteArray &b) { Set(b, kFirstRowCount, 0xffff, 2); } },
        // Enough rows of counts for a huge picture would have to follow the header.
        { "packed size beyond the data", 1,
          [](QByteArray &b) {
              Set(b, kWidth, 16384, 4);
              Set(b, kHeight, 8192, 4);
          } },
        { "row that fills too little", 1,
          [](QByteArray &b) {
              // The first row becomes one literal byte followed by no-op packets.
              const int first = kFirstRowCount + 3 * 4 * 2;
              const int count = (uint8_t(b[kFirstRowCount]) << 8) | uint8_t(b[kFirstRowCount + 1]);
              b[first] = 0;
              for (int i = 2; i < count; ++i)
                  b[first + i] = char(-128);
          } },
        { "row that repeats past its width", 1,
          [](QByteArray &b) {
              const int first = kFirstRowCount + 3 * 4 * 2;
              b[first] = char(-100);
          } },
    };
    for (const BrokenCase &c : cases) {
        PsdLayout layout;
        layout.width = 5;
        layout.height = 4;
        layout.compression = c.compression;
        layout.planes = VariedPlanes(3, layout.width, layout.height, 8);
        QByteArray bytes = MakePsd(layout);
        c.damage(bytes);
        TpgColorMap map;
        EXPECT_EQ(ReadError(bytes, map), "Could not read file") << c.name;
        EXPECT_TRUE(map.IsEmpty()) << c.name;
    }
}

// Every packed row needs at least two bytes per 128 samples; shorter byte counts are refused from
// the counts alone.
TEST(PsdReader, PackedRowsTooShortForTheirWidthAreRefused)
{
    PsdLayout layout;
    layout.width = 16384;
    layout.height = 2;
    layout.mode = 1;
    layout.compression = 1;
    layout.planes = { QByteArray(16384 * 2, '\0') };
    QByteArray bytes = MakePsd(layout);
    // Both rows' byte counts made 2: the shortest packets there are, for the whole row.
    Set(bytes, kFirstRowCount, 2, 2);
    Set(bytes, kFirstRowCount + 2, 2, 2);
    TpgColorMap map;
    EXPECT_EQ(ReadError(bytes, map), "Could not read file");
}

// A grey picture of one shade, its rows packed.
QByteArray GreyPackedPsd(int width, int height, char shade)
{
    PsdLayout layout;
    layout.width = width;
    layout.height = height;
    layout.mode = 1;
    layout.compression = 1;
    layout.planes = { QByteArray(qsizetype(width) * height, shade) };
    return MakePsd(layout);
}

// A row packs to a few bytes however wide: sides beyond the format's 30,000 pixels are refused
// before a row's buffers are made.
TEST(PsdReader, SidesBeyondTheFormatsLimitAreRefused)
{
    for (const auto &[width, height] : { std::pair { 30001, 1 }, std::pair { 1, 30001 } }) {
        TpgColorMap map;
        EXPECT_EQ(ReadError(GreyPackedPsd(width, height, 0), map), "Could not read file")
            << width << "x" << height;
        EXPECT_TRUE(map.IsEmpty());
    }
}

// A small file claiming a picture larger than the scene shows, its rows packed to a few bytes
// each: decoded shrunk to the bound, a row at a time, with progress to the end.
TEST(PsdReader, AHugePictureIsDecodedShrunkWithProgress)
{
    const QByteArray bytes = GreyPackedPsd(4100, 4100, 0x64);
    ASSERT_LT(bytes.size(), 2 * 1024 * 1024);

    std::vector<int64_t> told;
    TpgColorMap map;
    ReadPsd(bytes, map, kMaxShownPixels, [&](int64_t done, int64_t total) {
        EXPECT_EQ(total, 4100);
        told.push_back(done);
        return true;
    });
    EXPECT_LE(map.PixelCount(), kMaxShownPixels);
    EXPECT_EQ(map.Width(), 2050);
    EXPECT_EQ(map.Height(), 2050);
    EXPECT_EQ(MapPixel(map, 2049, 2049), 0xFF646464u);
    ASSERT_GT(told.size(), 2u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), 4100);

    // Stopped at the second report: nothing is read.
    TpgColorMap stopped;
    int reports = 0;
    EXPECT_THROW(ReadPsd(bytes, stopped, kMaxShownPixels,
                         [&](int64_t, int64_t) { return ++reports < 2; }),
                 TpgCancelled);
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(stopped.IsEmpty());
}

// Shrunk or not, a picture reads the same colours: each pixel of a 2 x 2 shrink is its block.
TEST(PsdReader, AShrunkPictureAveragesItsBlocks)
{
    PsdLayout layout;
    layout.width = 4;
    layout.height = 2;
    layout.compression = 1;
    layout.planes = VariedPlanes(3, layout.width, layout.height, 8);
    TpgColorMap whole;
    ReadPsd(MakePsd(layout), whole);
    TpgColorMap shrunk;
    ReadPsd(MakePsd(layout), shrunk, 2);
    ASSERT_EQ(shrunk.Width(), 2);
    ASSERT_EQ(shrunk.Height(), 1);
    for (int x = 0; x < 2; ++x) {
        for (int c = 0; c < 3; ++c) {
            int sum = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    sum += whole.PixelAddress(2 * x + dx, dy)[c];
            EXPECT_NEAR(shrunk.PixelAddress(x, 0)[c], sum / 4.0, 0.5) << x << " " << c;
        }
    }
}

} // namespace
