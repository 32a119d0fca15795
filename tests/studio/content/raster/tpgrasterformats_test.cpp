// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgrasterformats.h"

#include "studio/content/raster/tpgrasterbmp.h"
#include "studio/content/raster/tpgrastergif.h"
#include "studio/content/raster/tpgrasterjpg.h"
#include "studio/content/raster/tpgrasterpng.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgrasterformat.h"
#include "tests/studio/content/raster/rasterfixtures.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>

using namespace studio;
using namespace rastertest;

namespace {

// Checks the raster formats as a group, in two parts. The first fills the shared registry before
// each test and empties it afterwards, then finds formats by MIME type and saves a map through
// that look-up. The second is parameterised and makes its formats directly, without the registry:
// a FormatCase supplies a maker and two promises about fidelity, and the same tests run for BMP,
// PNG and JPEG. They write noise and read it back, then cut or overwrite the encoded bytes and
// accept only a clean error or, for overwritten bytes, a successful read as well.
class TpgRasterFormats : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ClearRasterFormats();
        RegisterRasterFormats();
    }
    void TearDown() override { ClearRasterFormats(); }
};

// The class a look-up finds, by name; "" for none.
std::string Found(const std::string &text)
{
    const TpgRasterFormatFactory *factory = FindRasterFormat(text);
    if (!factory)
        return {};
    const std::unique_ptr<TpgRasterFormat> format = (*factory)();
    if (dynamic_cast<TpgRasterBmp *>(format.get()))
        return "BMP";
    if (dynamic_cast<TpgRasterPng *>(format.get()))
        return "PNG";
    if (dynamic_cast<TpgRasterGif *>(format.get()))
        return "GIF";
    if (dynamic_cast<TpgRasterJpg *>(format.get()))
        return "JPEG";
    // An unexpected class yields its type name, so the failed comparison shows what was found
    // instead of looking like no match.
    return typeid(*format).name();
}

TEST_F(TpgRasterFormats, MimeTypesFindTheirFormatByPartInRegistrationOrder)
{
    struct Case
    {
        std::string text;
        std::string found;
    };
    const Case cases[] = {
        { "image/bmp", "BMP" },   { "image/png", "PNG" },
        { "image/jpeg", "JPEG" }, { "image/jpg", "JPEG" },
        { "image/gif", "GIF" },   { "gif;", "GIF" }, // the list keeps its trailing ';' 
        { "image/", "BMP" }, // a part of every list: the first registered
        { "jpg;image", "JPEG" }, // across the separator
        { "image/tiff", "" },     { "", "" },
        { "IMAGE/PNG", "" }, // letter case counts
    };
    for (const Case &c : cases)
        EXPECT_EQ(Found(c.text), c.found) << '"' << c.text << '"';
}

TEST_F(TpgRasterFormats, SavingByMimeTypeWritesThatFormat)
{
    struct Case
    {
        std::string mimeType;
        QByteArray start;
    };
    const Case cases[] = {
        { "image/bmp", "BM" },
        { "image/png", "\x89PNG\r\n\x1a\n" },
        { "image/jpeg", "\xFF\xD8\xFF" },
    };
    const TpgColorMap map = NoiseMap(cfRGB8, 8, 8);
    for (const Case &c : cases) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        SaveBitmapToStream(buffer, map, c.mimeType, 90);
        EXPECT_TRUE(bytes.startsWith(c.start)) << c.mimeType;
    }
}

// The formats side by side: what survives a write and a read, and what a damaged file does.
struct FormatCase
{
    const char *name;
    std::function<std::unique_ptr<TpgRasterFormat>()> make;
    // When set, an RGBA map must come back byte for byte, so a format with alpha but lossy colour
    // would not fit this flag. When clear, the map read back must be cfRGB8.
    bool keepsAlpha;
    // Decides how strictly RGB maps are compared: no difference at all, or a mean error of at most
    // 24 per byte.
    bool exact;
};

class TpgRasterFormatFiles : public ::testing::TestWithParam<FormatCase>
{
protected:
    QByteArray encode(const TpgColorMap &map) const
    {
        // The temporary unique_ptr lives until the end of the full expression, so the format stays
        // alive while Encode uses it. Each call makes a new object, so nothing carries over from
        // writing to reading.
        return Encode(std::move(*GetParam().make()), map);
    }
    TpgColorMap decode(const QByteArray &bytes) const
    {
        return Decode(std::move(*GetParam().make()), bytes);
    }
    std::string readError(const QByteArray &bytes) const
    {
        return ReadError(std::move(*GetParam().make()), bytes);
    }
};

TEST_P(TpgRasterFormatFiles, RgbaMapsKeepTheirAlphaWhereTheFormatHasIt)
{
    const TpgColorMap map = NoiseMap(cfRGBA8, 36, 23);
    const TpgColorMap back = decode(encode(map));
    ASSERT_EQ(back.Width(), 36);
    ASSERT_EQ(back.Height(), 23);
    if (GetParam().keepsAlpha) {
        EXPECT_TRUE(SameColorFormat(back.ColorFormat(), cfRGBA8));
        EXPECT_EQ(Bytes(back), Bytes(map));
    } else {
        EXPECT_TRUE(SameColorFormat(back.ColorFormat(), cfRGB8));
    }
}

TEST_P(TpgRasterFormatFiles, RgbMapsKeepTheirColours)
{
    const TpgColorMap map = NoiseMap(cfRGB8, 36, 23);
    TpgColorMap back = decode(encode(map));
    ASSERT_EQ(back.Width(), 36);
    ASSERT_EQ(back.Height(), 23);
    TpgBitmap rgb;
    rgb.Assign(back);
    // The decoded map may use another pixel format, so it is brought to cfRGB8 before the
    // byte-by-byte comparison.
    ConvertColorFormat(&rgb, cfRGB8);
    const std::vector<uint8_t> expected = Bytes(map), got = Bytes(rgb);
    ASSERT_EQ(got.size(), expected.size());
    // A lossy format is held to a small mean error: sharp edges of the noise may ring.
    int worst = 0;
    double total = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        const int error = std::abs(int(got[i]) - int(expected[i]));
        worst = std::max(worst, error);
        total += error;
    }
    if (GetParam().exact)
        EXPECT_EQ(worst, 0);
    else
        EXPECT_LE(total / double(got.size()), 24.0);
}

TEST_P(TpgRasterFormatFiles, MapsInOtherFormatsOrEmptyAreRefused)
{
    TpgColorMap grey;
    // The map has a size but keeps its default format, so the format alone causes the refusal. The
    // empty map below is the reverse: an accepted format without pixels.
    grey.SetSize(4, 4);
    try {
        encode(grey);
        ADD_FAILURE() << "a one-channel map was written";
    } catch (const TpgError &error) {
        EXPECT_STREQ(error.what(), "Unsupported Color Depth");
    }
    TpgColorMap empty;
    empty.SetColorFormat(cfRGB8);
    EXPECT_THROW(encode(empty), TpgError);
}

TEST_P(TpgRasterFormatFiles, AFileCutAnywhereRaisesCouldNotRead)
{
    const QByteArray whole = encode(NoiseMap(cfRGBA8, 36, 23));
    // The uncut file must read first, or the errors below would prove nothing about the cuts.
    ASSERT_EQ(readError(whole), "");
    // Tries every length up to 200, where the headers lie, then steps by 37 to keep the test
    // short: 199, 200, 237, 274. The last byte gets its own check below because the steps can miss
    // it.
    for (qsizetype length = 0; length < whole.size(); length += length < 200 ? 1 : 37)
        ASSERT_EQ(readError(whole.left(length)), "Could not read file") << "cut at " << length;
    ASSERT_EQ(readError(whole.left(whole.size() - 1)), "Could not read file");
}

TEST_P(TpgRasterFormatFiles, ScrambledBytesNeverCrash)
{
    const QByteArray whole = encode(NoiseMap(cfRGBA8, 36, 23));
    // A fixed seed makes the damage identical on every run, so a failing round can be repeated.
    uint32_t state = 12345;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = whole;
        for (int flips = 0; flips < 4; ++flips) {
            // Unsigned arithmetic wraps, which the generator relies on. The remainder picks the
            // position and the top byte becomes the new value. A byte may be hit twice or keep its
            // value, so a round can leave the file readable.
            state = state * 1664525u + 1013904223u;
            bytes[qsizetype(state % uint32_t(bytes.size()))] = char(state >> 24);
        }
        const std::string error = readError(bytes);
        EXPECT_TRUE(error.empty() || error == "Could not read file") << error;
    }
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, TpgRasterFormatFiles,
    ::testing::Values(
        FormatCase { "BMP", [] { return std::make_unique<TpgRasterBmp>(); }, true, true },
        FormatCase { "PNG", [] { return std::make_unique<TpgRasterPng>(); }, true, true },
        FormatCase { "JPEG", [] { return std::make_unique<TpgRasterJpg>(); }, false, false }),
    [](const ::testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

} // namespace
