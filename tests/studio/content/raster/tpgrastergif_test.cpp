// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgcolorquantizer.h"
#include "studio/content/raster/tpgrasterformats.h"
#include "studio/content/raster/tpgrastergif.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace studio;

namespace {

// A GIF written byte by byte, independent of giflib's encoder: the LZW data sends a clear
// code before the dictionary grows, so every code stays 9 bits wide. Fields describe one
// frame on a logical screen; codes, when set, replaces the encoded pixels.
struct GifFixture
{
    int screenWidth = 4;
    int screenHeight = 3;
    // Clearing this leaves the table out of the file altogether. Otherwise Build pads it with
    // black to a power of two.
    std::vector<uint32_t> globalColors { 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF }; // 0xRRGGBB
    // A negative value leaves out the graphic control block.
    int transparentIndex = -1;
    int left = 0;
    int top = 0;
    int width = 4;
    int height = 3;
    // Sets only the flag in the frame header. Build does not reorder rows, so indices must already
    // follow the interlace passes.
    bool interlaced = false;
    std::vector<uint8_t> indices; // width x height, in the order the file holds the rows
    // Sent as they stand, 9 bits each, so they must be below 512 and include their own clear and
    // end codes. The indices are then ignored.
    std::vector<int> codes;

    QByteArray Build() const
    {
        QByteArray out("GIF89a");
        auto put16 = [&](int value) {
            out.append(char(value & 0xFF));
            out.append(char((value >> 8) & 0xFF));
        };
        put16(screenWidth);
        put16(screenHeight);
        // The format stores the table size as a power of two, two entries at least. Four colours
        // give tableBits 2 and the flag byte 0x81; ten colours give 4 bits and a table of 16
        // entries.
        int tableBits = 1;
        while ((1 << tableBits) < int(globalColors.size()))
            ++tableBits;
        out.append(char(globalColors.empty() ? 0 : 0x80 | (tableBits - 1)));
        out.append('\0'); // background
        out.append('\0'); // aspect
        for (int i = 0; !globalColors.empty() && i < (1 << tableBits); ++i) {
            const uint32_t c = i < int(globalColors.size()) ? globalColors[size_t(i)] : 0;
            out.append(char(c >> 16));
            out.append(char(c >> 8));
            out.append(char(c));
        }
        if (transparentIndex >= 0) {
            // The length is passed because the literal contains zero bytes. The byte after the
            // block size marks the transparent index as valid, and the two zeros are the delay.
            out.append("\x21\xF9\x04\x01\x00\x00", 6);
            out.append(char(transparentIndex));
            out.append('\0');
        }
        out.append(',');
        put16(left);
        put16(top);
        put16(width);
        put16(height);
        out.append(char(interlaced ? 0x40 : 0));
        // Fixed at 8 whatever the table size, so a test can send an index such as 200 to a
        // four-colour table.
        out.append('\x08'); // minimum code size: clear 256, end 257, 9-bit codes
        std::vector<int> sent = codes;
        if (sent.empty()) {
            for (size_t i = 0; i < indices.size(); ++i) {
                // A decoder adds an entry for each code after the first that follows a clear,
                // starting at 258. After 200 indices the last entry is 456, below the 511 at which
                // codes would widen to 10 bits.
                if (i % 200 == 0)
                    sent.push_back(256);
                sent.push_back(indices[i]);
            }
            sent.push_back(257);
        }
        std::vector<uint8_t> packed;
        uint32_t bits = 0;
        int count = 0;
        for (int code : sent) {
            // Codes are packed from the lowest bit up. Fewer than 8 bits remain from the code
            // before, so the accumulator holds 16 at most. Codes 256 and 1 give the bytes 0x00 and
            // 0x03, with two zero bits left over.
            bits |= uint32_t(code) << count;
            count += 9;
            while (count >= 8) {
                packed.push_back(uint8_t(bits));
                bits >>= 8;
                count -= 8;
            }
        }
        // The last partial byte goes out with zeros in its upper bits; without it the end code
        // could be cut short.
        if (count > 0)
            packed.push_back(uint8_t(bits));
        // A data block states its length in one byte, so the stream is split into blocks of at
        // most 255. The zero length after the loop ends the image data.
        for (size_t at = 0; at < packed.size(); at += 255) {
            const size_t n = std::min<size_t>(255, packed.size() - at);
            out.append(char(n));
            out.append(reinterpret_cast<const char *>(packed.data() + at), qsizetype(n));
        }
        out.append('\0');
        out.append(';');
        return out;
    }
};

// 0xAARRGGBB per pixel in the map's own format (RGB drops the alpha).
TpgColorMap MakeMap(const TpgColorFormat &format, int width, int height,
                    const std::function<uint32_t(int, int)> &color)
{
    TpgColorMap map;
    map.SetColorFormat(format);
    map.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = color(x, y);
            uint8_t *p = map.PixelAddress(x, y);
            // Pixels lie in memory as blue, green, red and then alpha, which is why the lowest
            // byte of the colour goes first.
            p[0] = uint8_t(c);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c >> 16);
            if (map.BytesPerPixel() == 4)
                p[3] = uint8_t(c >> 24);
        }
    return map;
}

// Copies four bytes, so the map must have four bytes per pixel; on an RGB map this would run into
// the next pixel. The result reads as 0xAARRGGBB on a little-endian machine.
uint32_t PixelOf(const TpgColorMap &map, int x, int y)
{
    uint32_t value = 0;
    std::memcpy(&value, map.PixelAddress(x, y), 4);
    return value;
}

QByteArray Save(const TpgColorMap &map)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TpgRasterGif().SaveToStream(buffer, map);
    return bytes;
}

TpgColorMap Load(const QByteArray &bytes)
{
    QBuffer buffer;
    // The data must be set before the buffer is opened, since QBuffer ignores setData while open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TpgColorMap map;
    TpgRasterGif().LoadFromStream(buffer, map);
    return map;
}

// Turns the outcome of a load into text to compare. Only TpgError is caught, so another kind of
// exception still fails the test, and a successful load gives a text distinct from the error
// messages.
std::string LoadError(const QByteArray &bytes)
{
    try {
        Load(bytes);
    } catch (const TpgError &e) {
        return e.what();
    }
    return "(read)";
}

// Offset of the first block after the screen descriptor and the global colour table.
int FirstBlock(const QByteArray &gif)
{
    // Byte 10 holds the screen flags, after the 6-byte signature and two 16-bit sizes. The fixed
    // part is 13 bytes long; flags 0x81 mean 2 << 1 = 4 entries of 3 bytes, so the first block is
    // at 25.
    const int flags = uint8_t(gif[10]);
    return 13 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0);
}

// A photo-like picture: smooth gradients over far more than 256 colours.
uint32_t Gradient(int x, int y)
{
    // Channels stay apart while x and y are below 64. From there on the products exceed a byte and
    // spill into the channel above, so larger maps built from this do not hold a smooth gradient.
    return 0xFF000000u | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | uint32_t((x + y) * 2);
}

TEST(TpgRasterGif, ReadsTheFirstFrameOnItsScreen)
{
    // A 4 x 3 screen, a 2 x 2 frame at (1, 1) with index 3 transparent: the screen around the
    // frame and its transparent pixel are transparent black, the rest opaque.
    for (bool interlaced : { false, true }) {
        SCOPED_TRACE(interlaced ? "interlaced" : "progressive");
        GifFixture gif;
        gif.transparentIndex = 3;
        gif.left = 1;
        gif.top = 1;
        gif.width = 2;
        gif.height = 2;
        gif.interlaced = interlaced; // two rows: row 0 then row 1 in either order of passes
        // Red, green, the transparent index and blue. Index 3 is white in the table, so a reader
        // that ignored transparency would show white at (1, 2).
        gif.indices = { 0, 1, 3, 2 };
        const TpgColorMap map = Load(gif.Build());
        ASSERT_TRUE(SameColorFormat(map.ColorFormat(), cfRGBA8));
        ASSERT_EQ(map.Width(), 4);
        ASSERT_EQ(map.Height(), 3);
        // clang-format off
        const std::vector<uint32_t> expected {
            0, 0,           0,           0,
            0, 0xFFFF0000u, 0xFF00FF00u, 0,
            0, 0,           0xFF0000FFu, 0,
        };
        // clang-format on
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(PixelOf(map, x, y), expected[size_t(y * 4 + x)]) << x << "," << y;
    }
}

TEST(TpgRasterGif, InterlacedRowsLandInTheirPlaces)
{
    // Ten rows, each index naming its row: passes send rows 0 8, 4, 2 6, 1 3 5 7 9.
    GifFixture gif;
    gif.screenWidth = gif.width = 1;
    gif.screenHeight = gif.height = 10;
    gif.globalColors.clear();
    // Entry i is the colour i, so a pixel's low byte tells which index was painted there.
    for (uint32_t i = 0; i < 16; ++i)
        gif.globalColors.push_back(i);
    gif.interlaced = true;
    gif.indices = { 0, 8, 4, 2, 6, 1, 3, 5, 7, 9 };
    const TpgColorMap map = Load(gif.Build());
    // A reader that ignored the flag would put index 8 in row 1, and the comparison would name
    // that row.
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(PixelOf(map, 0, row), 0xFF000000u | uint32_t(row)) << row;
}

TEST(TpgRasterGif, IndicesBeyondTheColourTablePaintOpaqueBlack)
{
    GifFixture gif;
    gif.screenWidth = gif.width = 2;
    gif.screenHeight = gif.height = 1;
    gif.indices = { 1, 200 };
    const TpgColorMap noLocalTable = Load(gif.Build());
    EXPECT_EQ(PixelOf(noLocalTable, 0, 0), 0xFF00FF00u);
    EXPECT_EQ(PixelOf(noLocalTable, 1, 0), 0xFF000000u);
    // The same two indices are sent again without a table, so index 1, green a moment ago, must
    // now be black as well.
    gif.globalColors.clear();
    const TpgColorMap noTableAtAll = Load(gif.Build());
    EXPECT_EQ(PixelOf(noTableAtAll, 0, 0), 0xFF000000u);
}

TEST(TpgRasterGif, RefusesBrokenAndHostileFiles)
{
    // The starting point is a full 4 x 3 frame of index 1. Each case changes its own copy, so a
    // refusal can be traced to that one change.
    auto valid = [] {
        GifFixture gif;
        gif.indices.assign(12, 1);
        return gif;
    };
    struct Case
    {
        const char *name;
        std::function<void(GifFixture &)> change;
    };
    const std::vector<Case> cases {
        { "huge logical screen", [](GifFixture &g) { g.screenWidth = g.screenHeight = 65535; } },
        { "screen one pixel over the cap",
          [](GifFixture &g) {
              // The screen has 8193 x 8192 = 67,117,056 pixels while the frame stays 4 x 3, so
              // only the screen size can cause the refusal.
              g.screenWidth = 8193;
              g.screenHeight = 8192;
          } },
        { "empty screen", [](GifFixture &g) { g.screenWidth = 0; } },
        { "frame right of the screen", [](GifFixture &g) { g.left = 1; } },
        { "frame below the screen", [](GifFixture &g) { g.top = 3; } },
        { "frame wider than the screen",
          [](GifFixture &g) {
              g.width = 5;
              // Fifteen indices fill the 5 x 3 frame completely, so the width is at fault and not
              // a lack of data.
              g.indices.assign(15, 1);
          } },
        { "frame far outside",
          [](GifFixture &g) {
              g.left = 65000;
              g.top = 65000;
          } },
        { "empty frame",
          [](GifFixture &g) {
              g.height = 0;
              g.indices.clear();
          } },
        { "frame claims rows its data lacks",
          [](GifFixture &g) {
              g.height = 3;
              // Four indices fill one row of four; the other two rows have no data.
              g.indices.assign(4, 1);
          } },
        { "code beyond the dictionary",
          [](GifFixture &g) {
              // Right after a clear and one index the dictionary has no entry 500. The codes that
              // follow clear again and send all twelve pixels, so a reader that merely skipped the
              // bad code would succeed and fail this case.
              g.codes = { 256, 1, 500, 256, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 257 };
          } },
        { "no clear code and no data", [](GifFixture &g) { g.codes = { 257 }; } },
    };
    for (const Case &c : cases) {
        GifFixture gif = valid();
        c.change(gif);
        EXPECT_EQ(LoadError(gif.Build()), "Could not read file") << c.name;
    }
    EXPECT_EQ(LoadError(""), "Could not read file");
    EXPECT_EQ(LoadError("GIF89a"), "Could not read file");
    EXPECT_EQ(LoadError("\x89PNG\r\n\x1a\n rest of a png"), "Could not read file");
    // A header, a screen and the trailer, with no frame.
    EXPECT_EQ(LoadError(QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14)),
              "Could not read file");
}

TEST(TpgRasterGif, ATruncatedFileRaisesWhereverItIsCut)
{
    GifFixture gif;
    // Adds the graphic control block to the file, so some of the cuts fall inside it.
    gif.transparentIndex = 0;
    gif.indices.assign(12, 2);
    const QByteArray whole = gif.Build();
    ASSERT_EQ(LoadError(whole), "(read)");
    // Everything up to the frame's last data block is needed; only the trailer may be missing.
    for (int length = 0; length < whole.size() - 1; ++length)
        EXPECT_EQ(LoadError(whole.left(length)), "Could not read file") << length;
}

TEST(TpgRasterGif, AlphaBelowTheThresholdBecomesTransparent)
{
    // The threshold is 20: alpha 10 and 19 make holes, 20 and 200 stay opaque with their colour.
    struct Case
    {
        uint8_t alpha;
        bool transparent;
    };
    const std::vector<Case> cases { { 0, true },   { 10, true },   { 19, true },
                                    { 20, false }, { 200, false }, { 255, false } };
    const std::vector<uint32_t> colors {
        0xFF0000, 0x00FF00, 0x0000FF, 0x808000, 0x123456, 0xFFFFFF
    };
    // One column per case, each with its own colour, so a pixel that takes its neighbour's entry
    // would show.
    const TpgColorMap map = MakeMap(cfRGBA8, int(cases.size()), 1, [&](int x, int) {
        return uint32_t(cases[size_t(x)].alpha) << 24 | colors[size_t(x)];
    });
    const TpgColorMap back = Load(Save(map));
    for (size_t i = 0; i < cases.size(); ++i) {
        const uint32_t expected = cases[i].transparent ? 0u : 0xFF000000u | colors[i];
        EXPECT_EQ(PixelOf(back, int(i), 0), expected) << "alpha " << int(cases[i].alpha);
    }

    // Nothing but holes: no colour at all, every pixel transparent.
    const TpgColorMap empty
        = Load(Save(MakeMap(cfRGBA8, 3, 3, [](int, int) { return 0x00FFFFFFu; })));
    // The source pixels are white with zero alpha. They must return as 0, so the colour of a hole
    // is not kept.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(PixelOf(empty, x, y), 0u) << x << "," << y;
}

TEST(TpgRasterGif, TheTransparencyBlockIsWrittenOnlyWhenAPixelNeedsIt)
{
    const TpgColorMap opaqueRgb = MakeMap(cfRGB8, 8, 8, Gradient);
    // Alpha is set to exactly 20, the lowest value that counts as opaque, so this map must not
    // produce a transparency block either.
    const TpgColorMap faintButOpaque = MakeMap(
        cfRGBA8, 8, 8, [](int x, int y) { return (Gradient(x, y) & 0xFFFFFF) | 20u << 24; });
    for (const TpgColorMap *map : { &opaqueRgb, &faintButOpaque }) {
        const QByteArray gif = Save(*map);
        EXPECT_EQ(gif.at(FirstBlock(gif)), ',') << "the frame follows the colour table directly";
    }

    const TpgColorMap withHole = MakeMap(cfRGBA8, 8, 8, [](int x, int y) {
        return x == 3 && y == 5 ? 0x05FFFFFFu : Gradient(x, y);
    });
    const QByteArray gif = Save(withHole);
    const int block = FirstBlock(gif);
    ASSERT_EQ(gif.mid(block, 4), QByteArray("\x21\xF9\x04\x01", 4));
    // The index follows the four bytes just checked and the two delay bytes, at offset 6 of the
    // block.
    const int transparentIndex = uint8_t(gif[block + 6]);
    // Its palette entry is grey, and only the hole uses it.
    EXPECT_EQ(gif.mid(13 + 3 * transparentIndex, 3), QByteArray("\x80\x80\x80", 3));
    const TpgColorMap back = Load(gif);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(PixelOf(back, x, y) >> 24, x == 3 && y == 5 ? 0u : 255u) << x << "," << y;
}

TEST(TpgRasterGif, NoColourBecomesAHoleWhenAllIndicesWouldBeTaken)
{
    // 256 distinct colours would fill every index, the lowest among the least used; the
    // transparent pixels of the last row must not take any real colour's index.
    const int width = 16;
    const int height = 17;
    // Red equals i, so the 256 colours are all distinct.
    auto colorOfIndex = [](int i) {
        return 0xFF000000u | uint32_t(i) << 16 | uint32_t(255 - i) << 8 | uint32_t(i % 16 * 8);
    };
    auto color = [&](int x, int y) -> uint32_t {
        // Eight clear pixels, then colours 8 to 15 a second time. Colours 0 to 7 thus occur once
        // and are among the least used, the likeliest to lose their index to the hole.
        if (y == 16)
            return x < 8 ? 0x00000000u : colorOfIndex(x);
        return colorOfIndex(y * 16 + x);
    };
    const TpgColorMap map = MakeMap(cfRGBA8, width, height, color);
    const TpgColorMap back = Load(Save(map));
    // Only alpha is compared: 256 colours and a hole need 257 entries, so some colours have to
    // change.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(PixelOf(back, x, y) >> 24, color(x, y) >> 24) << x << "," << y;
}

TEST(TpgRasterGif, UpTo256ColoursRoundTripExactly)
{
    for (const TpgColorFormat *format : { &cfRGB8, &cfRGBA8 }) {
        // Red is x and green is y, so the 256 pixels have 256 different colours and fill the
        // largest table a GIF allows without any reduction.
        const TpgColorMap map = MakeMap(*format, 16, 16, [](int x, int y) {
            return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t(x ^ y);
        });
        const TpgColorMap back = Load(Save(map));
        ASSERT_EQ(back.Width(), 16);
        ASSERT_EQ(back.Height(), 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(PixelOf(back, x, y),
                          0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t(x ^ y));
    }
}

TEST(TpgRasterGif, AManyColouredPictureIsReducedAndDithered)
{
    // Large enough for the codes to reach 12 bits and the dictionary to fill up and restart.
    const int size = 128;
    auto photo = [](int x, int y) {
        return 0xFF000000u | uint32_t(x * 2) << 16 | uint32_t(y * 2) << 8 | uint32_t((x + y) % 256);
    };
    const TpgColorMap map = MakeMap(cfRGB8, size, size, photo);
    const QByteArray gif = Save(map);
    const TpgColorMap back = Load(gif);
    // Another reader agrees with ours.
    const QImage other = QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_ARGB32);
    // The loop below reads pixels from the second image, so its size has to match first.
    ASSERT_EQ(other.size(), QSize(size, size));

    std::set<uint32_t> used;
    // The largest mean error of one channel over one block. The differences are summed with their
    // sign, so dithering errors in opposite directions cancel; a sum of 192 over 64 pixels is a
    // mean of 3.0 and fails.
    double worst = 0;
    for (int y = 0; y < size; y += 8)
        for (int x = 0; x < size; x += 8) {
            // Dithering keeps each 8 x 8 block's average close to the original's.
            double sums[3] = {};
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx) {
                    const uint32_t got = PixelOf(back, x + dx, y + dy);
                    const uint32_t want = photo(x + dx, y + dy);
                    EXPECT_EQ(uint32_t(other.pixel(x + dx, y + dy)), got);
                    used.insert(got);
                    for (int c = 0; c < 3; ++c)
                        sums[c]
                            += double(int((got >> (8 * c)) & 0xFF) - int((want >> (8 * c)) & 0xFF));
                }
            for (double sum : sums)
                worst = std::max(worst, std::abs(sum / 64));
        }
    EXPECT_LE(used.size(), 256u);
    // The lower bound catches a palette far coarser than needed, which the block averages alone
    // might let through.
    EXPECT_GT(used.size(), 64u);
    EXPECT_LT(worst, 3.0);
}

TEST(TpgRasterGif, AReducedPictureIsWrittenAsBefore)
{
    // The file's bytes, pinned: reduction, dithering, the transparent index and the encoding
    // together, for a photo with grain and, in the RGBA map, nearly clear patches.
    auto photo = [](int x, int y) {
        // Repeatable grain from 0 to 12 that depends only on the position, so the pinned bytes
        // stay the same from run to run.
        const uint32_t grain = uint32_t(x * 7919 + y * 104729) % 13;
        // Patches of 17 x 13 pixels, one in five of them nearly clear, starting with the one at
        // the origin. The RGB map drops this alpha.
        const uint32_t alpha = (x / 17 + y / 13) % 5 == 0 ? 0x05u : 0xFFu;
        // The mask keeps grain from carrying into the next channel. At x = 699 the ramp gives 254,
        // and grain 12 makes 266, which wraps to 10 and leaves a sharp edge in the picture.
        return alpha << 24 | ((uint32_t(x * 255 / 700) + grain) & 0xFF) << 16
            | ((uint32_t(y * 255 / 500) + grain) & 0xFF) << 8
            | ((uint32_t(x + y) / 5 + grain) & 0xFF);
    };
    const struct
    {
        const TpgColorFormat *format;
        const char *sha1;
    } cases[] = {
        { &cfRGB8, "4d7a6e902283e6e34214c73cc1845ec8bddfe064" },
        { &cfRGBA8, "d61bfb9c32db559db1a1ca6628074bbc6b2143b7" },
    };
    for (const auto &c : cases) {
        const QByteArray gif = Save(MakeMap(*c.format, 700, 500, photo));
        // One changed byte changes the digest, but a failure does not tell which stage moved. The
        // digests should be replaced only after an intended change of output.
        EXPECT_EQ(QCryptographicHash::hash(gif, QCryptographicHash::Sha1).toHex(), c.sha1)
            << (c.format == &cfRGB8 ? "RGB" : "RGBA");
    }
}

TEST(TpgColorQuantizer, SkippedPixelsTakeNoPartInThePalette)
{
    // Two real colours and many skipped (nearly clear) pixels of a third: the palette holds
    // only the two.
    const TpgColorMap map = MakeMap(cfRGBA8, 10, 10, [](int x, int y) {
        return x == 0 && y == 1 ? 0xFFFF0000u : x == 0 && y == 2 ? 0xFF0000FFu : 0x1000FF00u;
    });
    // With room for one colour, red and blue are averaged: 255 / 2 = 127.5 is rounded up to 0x80.
    // The green pixels have alpha 16, below the limit of 20; had they counted, the 98 of them
    // would have dominated the result.
    const TpgColorQuantizer quantized(map.Bits(), 4, 10, 10, 1, 20);
    ASSERT_EQ(quantized.Palette().size(), 1u);
    EXPECT_EQ(quantized.Palette()[0], 0x800080u);
    const TpgColorQuantizer exact(map.Bits(), 4, 10, 10, 2, 20);
    EXPECT_EQ(exact.Palette(), (std::vector<uint32_t> { 0x0000FF, 0xFF0000 }));
    // Indices run row by row, so 10 is the pixel (0, 1), red, and 20 is (0, 2), blue. They refer
    // to the palette order checked just above.
    EXPECT_EQ(exact.Indices()[10], 1);
    EXPECT_EQ(exact.Indices()[20], 0);
}

// Opens normally through QIODevice but reports an error on every read and write, so the failure
// arises during writing and not at opening.
class RefusingDevice : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

TEST(TpgRasterGif, AWriteThatFailsRaises)
{
    const TpgColorMap map = MakeMap(cfRGB8, 4, 4, Gradient);
    RefusingDevice device;
    device.open(QIODevice::WriteOnly);
    try {
        TpgRasterGif().SaveToStream(device, map);
        ADD_FAILURE() << "no error";
    } catch (const TpgError &e) {
        EXPECT_STREQ(e.what(), "Could not write file");
    }

    QTemporaryDir dir;
    try {
        // The folders are never created inside the temporary directory, so the file cannot be
        // opened for writing.
        TpgRasterGif().SaveToFile(dir.filePath("missing/folder/a.gif"), map);
        ADD_FAILURE() << "no error";
    } catch (const TpgError &e) {
        EXPECT_STREQ(e.what(), "Could not write file");
    }

    // A side beyond what a GIF can hold.
    const TpgColorMap tooWide = MakeMap(cfRGB8, 70000, 1, Gradient);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    try {
        // GIF sizes are 16-bit, at most 65535. Without a check, 70000 would be stored as 4464 and
        // the file would be wrong without any error.
        TpgRasterGif().SaveToStream(buffer, tooWide);
        ADD_FAILURE() << "no error";
    } catch (const TpgError &e) {
        EXPECT_STREQ(e.what(), "Could not write file");
    }
}

TEST(TpgRasterGif, WritesOnlyRgbAndRgbaMaps)
{
    TpgColorMap grey;
    grey.SetSize(2, 2);
    TpgColorMap premultiplied;
    premultiplied.SetColorFormat(cfRGBA8Premultiplied);
    premultiplied.SetSize(2, 2);
    for (const TpgColorMap *map : { &grey, &premultiplied }) {
        try {
            Save(*map);
            ADD_FAILURE() << "no error";
        } catch (const TpgError &e) {
            EXPECT_STREQ(e.what(), "Unsupported Color Depth");
        }
    }
    TpgColorMap empty;
    empty.SetColorFormat(cfRGBA8);
    // With an accepted format, a map without pixels writes nothing and raises no error, whereas
    // the BMP, PNG and JPEG writers are expected to throw for one.
    EXPECT_TRUE(Save(empty).isEmpty());
}

TEST(TpgRasterGif, IsRegisteredForTheGifMimeType)
{
    ClearRasterFormats();
    RegisterRasterFormats();
    const TpgRasterFormatFactory *factory = FindRasterFormat("image/gif");
    // Stops the test here, because the factory is dereferenced from now on.
    ASSERT_NE(factory, nullptr);
    EXPECT_NE(dynamic_cast<TpgRasterGif *>((*factory)().get()), nullptr);

    QTemporaryDir dir;
    const QString file = dir.filePath("logo.gif");
    const TpgColorMap map
        = MakeMap(cfRGBA8, 3, 2, [](int x, int y) { return x == y ? 0u : 0xFF336699u; });
    // Goes through the registry by MIME type, so the registration and the file path are tested
    // together, including a map with holes on its diagonal.
    SaveBitmapToFile(file, map, "image/gif", 90);
    TpgColorMap back;
    (*factory)()->LoadFromFile(file, back);
    EXPECT_EQ(PixelOf(back, 0, 0), 0u);
    EXPECT_EQ(PixelOf(back, 1, 0), 0xFF336699u);
    // This test has no fixture to clean up after it, so it empties the shared registry itself.
    ClearRasterFormats();
}

} // namespace
