// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/convert/tpgtiffreader.h"

#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace studio;

namespace {

// Checks ReadTiff against small TIFF files that libtiff writes on the spot. A fixture goes through
// a temporary file into a byte array, which a test reads whole, cuts short or patches before
// handing it to ReadTiff. The expected pixels come from the same formula that filled the file, so
// writer and check must change together. Failures are compared by error text, and a failed read
// must leave its map empty. Larger one-colour files exercise shrinking, progress reports,
// cancelling and the refusal of an oversized strip.
enum class TiffKind { Rgb, RgbaUnassociated, RgbaAssociated, Palette, Grey };

// Colours here are not multiplied by alpha, and red comes first; the map's bytes run blue, green,
// red, alpha.
struct TiffPixel
{
    uint8_t r, g, b, a;
};

// The pixels a fixture holds: varied colours, alpha through transparent, half and opaque.
TiffPixel FixturePixel(int x, int y)
{
    // Indexing by x + y shifts the sequence by one each row. In a 5 x 3 picture the sum runs from
    // 0 to 6, so all four alphas occur.
    const uint8_t alphas[] = { 255, 128, 0, 200 };
    // The factors keep each channel inside a byte for the fixture's size: red reaches 170 at x =
    // 4, green 150 at y = 2, and blue falls no lower than 100. A larger picture could wrap around.
    return { uint8_t(40 * x + 10), uint8_t(90 + 30 * y), uint8_t(200 - 20 * x - 10 * y),
             alphas[(x + y) % 4] };
}

constexpr int kWidth = 5;
constexpr int kHeight = 3;

// A TIFF written by libtiff: two rows a strip, so a picture has several strips.
QByteArray WriteTiff(TiffKind kind, uint16_t orientation = ORIENTATION_TOPLEFT)
{
    // The directory and its file are deleted when this goes out of scope, so the bytes must be
    // read back before the function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fixture.tif"));
    TIFF *tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    const bool alpha = kind == TiffKind::RgbaUnassociated || kind == TiffKind::RgbaAssociated;
    const int samples = kind == TiffKind::Rgb ? 3 : alpha ? 4 : 1;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 2);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // This only records how the rows are to be shown. The scanlines below are written in the same
    // order whatever the value.
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
    if (alpha) {
        const uint16_t extra
            = kind == TiffKind::RgbaAssociated ? EXTRASAMPLE_ASSOCALPHA : EXTRASAMPLE_UNASSALPHA;
        // A fourth sample beside RGB has no meaning by itself; this tag says whether it is alpha
        // already multiplied into the colours or kept apart from them.
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    // libtiff takes 2 to the power of the bit depth entries from each table, so 8-bit samples need
    // all 256, though the fixture fills only 15.
    std::vector<uint16_t> red(256), green(256), blue(256);
    if (kind == TiffKind::Palette) {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const TiffPixel p = FixturePixel(i % kWidth, i / kWidth);
            // Colour tables hold 16-bit values. Multiplying by 257 repeats the byte in both
            // halves, so 10 becomes 2570 (0x0A0A) and full scale stays full scale.
            red[i] = uint16_t(p.r * 257);
            green[i] = uint16_t(p.g * 257);
            blue[i] = uint16_t(p.b * 257);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    } else {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                     kind == TiffKind::Grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    }
    for (int y = 0; y < kHeight; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < kWidth; ++x) {
            const TiffPixel p = FixturePixel(x, y);
            switch (kind) {
            case TiffKind::Palette:
                // The index counts pixels row by row, matching the i % kWidth and i / kWidth used
                // to fill the table: pixel (2, 1) is entry 7.
                row.push_back(uint8_t(y * kWidth + x));
                break;
            case TiffKind::Grey:
                row.push_back(p.g);
                break;
            case TiffKind::RgbaAssociated:
                // Adding 127 before dividing rounds to nearest: red 50 at alpha 128 is stored as
                // 6527 / 255 = 25.
                row.insert(row.end(),
                           { uint8_t((p.r * p.a + 127) / 255), uint8_t((p.g * p.a + 127) / 255),
                             uint8_t((p.b * p.a + 127) / 255), p.a });
                break;
            default:
                row.insert(row.end(), { p.r, p.g, p.b });
                if (alpha)
                    row.push_back(p.a);
            }
        }
        TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0);
    }
    // Closing writes out the last strip and the directory, so the file is complete only after
    // this.
    TIFFClose(tiff);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Returns the error's text, or an empty string if the read succeeded, so comparing with the
// expected message also catches a damaged file that was accepted.
std::string ReadError(const QByteArray &bytes)
{
    TpgColorMap map;
    try {
        ReadTiff(bytes, map);
    } catch (const TpgError &error) {
        EXPECT_TRUE(map.IsEmpty());
        return error.what();
    }
    return {};
}

struct TiffCase
{
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char *name;
    TiffKind kind;
};

class TiffPictures : public testing::TestWithParam<TiffCase>
{
};

TEST_P(TiffPictures, FirstPictureBecomesRgbaPixels)
{
    const TiffKind kind = GetParam().kind;
    TpgColorMap map;
    ReadTiff(WriteTiff(kind), map);

    ASSERT_TRUE(SameColorFormat(map.ColorFormat(), cfRGBA8));
    ASSERT_EQ(map.Width(), kWidth);
    ASSERT_EQ(map.Height(), kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
            TiffPixel want = FixturePixel(x, y);
            const bool alpha
                = kind == TiffKind::RgbaUnassociated || kind == TiffKind::RgbaAssociated;
            // The grey fixture stored only the green value, which should come back in all three
            // channels.
            if (kind == TiffKind::Grey)
                want.r = want.b = want.g;
            if (!alpha)
                want.a = 255;
            const uint8_t *p = map.PixelAddress(x, y);
            EXPECT_EQ(p[3], want.a);
            // Multiplying by zero alpha wipes out the colour, so there is nothing left to compare.
            if (want.a == 0)
                continue;
            // Colours come back not multiplied by their alpha, within what multiplying by a
            // weak alpha rounded away.
            const int slack = alpha ? 255 / want.a + 1 : 0;
            EXPECT_NEAR(p[2], want.r, slack);
            EXPECT_NEAR(p[1], want.g, slack);
            EXPECT_NEAR(p[0], want.b, slack);
        }
    }
}

TEST_P(TiffPictures, AFileCutAnywhereIsRefused)
{
    // The loop stops one byte short of the full size, since the whole file is valid.
    const QByteArray whole = WriteTiff(GetParam().kind);
    for (qsizetype size = 0; size < whole.size(); ++size) {
        // libtiff takes a colour table cut short by the file's end as it comes (the file ends
        // with it); such a cut still reads as a picture of the file's size, or not at all.
        if (GetParam().kind == TiffKind::Palette) {
            TpgColorMap map;
            try {
                ReadTiff(whole.left(size), map);
                EXPECT_EQ(map.Width(), kWidth) << "cut at " << size;
            } catch (const TpgError &error) {
                EXPECT_STREQ(error.what(), "Could not read file") << "cut at " << size;
            }
            continue;
        }
        EXPECT_EQ(ReadError(whole.left(size)), "Could not read file") << "cut at " << size;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TiffPictures,
    testing::Values(TiffCase { "Rgb", TiffKind::Rgb },
                    TiffCase { "RgbaUnassociated", TiffKind::RgbaUnassociated },
                    TiffCase { "RgbaAssociated", TiffKind::RgbaAssociated },
                    TiffCase { "Palette", TiffKind::Palette }, TiffCase { "Grey", TiffKind::Grey }),
    [](const testing::TestParamInfo<TiffCase> &info) { return std::string(info.param.name); });

TEST(TiffReader, DamagedFilesAreRefused)
{
    const QByteArray rgb = WriteTiff(TiffKind::Rgb);
    // Keeping the header leaves the signature and the directory's offset intact, so the reader
    // gets past them to the damage.
    QByteArray scrambled = rgb;
    // Every byte after the 8-byte header flipped: strips and directory alike.
    for (qsizetype i = 8; i < scrambled.size(); ++i)
        scrambled[i] = char(~scrambled[i]);
    QByteArray huge = rgb;
    // The directory is written last; its width and height become 60000 x 60000.
    const qsizetype ifd = qsizetype(uint8_t(rgb[4])) | qsizetype(uint8_t(rgb[5])) << 8
        | qsizetype(uint8_t(rgb[6])) << 16 | qsizetype(uint8_t(rgb[7])) << 24;
    // A directory is a 2-byte entry count followed by 12-byte entries: tag at 0, type at 2, count
    // at 4, value at 8. Reading low byte first relies on libtiff having written the file in a
    // little-endian host's order.
    const int entries = uint8_t(huge[ifd]) | uint8_t(huge[ifd + 1]) << 8;
    for (int e = 0; e < entries; ++e) {
        const qsizetype at = ifd + 2 + e * 12;
        const int tag = uint8_t(huge[at]) | uint8_t(huge[at + 1]) << 8;
        if (tag == TIFFTAG_IMAGEWIDTH || tag == TIFFTAG_IMAGELENGTH) {
            // Stored as SHORT or LONG: the value's low bytes first either way.
            huge[at + 8] = char(60000 & 0xff);
            // 60000 is 0xEA60, so the bytes become 0x60 and 0xEA; the value fits a SHORT, and the
            // two bytes above it stay as they were.
            huge[at + 9] = char(60000 >> 8);
        }
    }
    // 512 x 44 pixels of 50947 samples each: libtiff would clear rows of megabytes.
    static const char manySamples[] =
        "\x49\x49\x2a\x00\x14\x00\x00\x00\xc2\x0b\x0c\x0d\x0e\x0f\x10\x11"
        "\x12\x13\x14\x15\x09\x00\x00\x01\x03\x00\x01\x00\x00\x00\x00\x02"
        "\x00\x00\x01\x01\x03\x00\x01\x00\x00\x00\x2c\x00\x00\x00\x02\x01"
        "\x03\x00\x01\x00\x00\x00\x08\x00\x00\x00\x03\x01\x03\x00\x01\x00"
        "\x00\x00\x01\xc7\x42\x50\x53\x01\x03\x00\x01\x00\x00\x00\x02\x00"
        "\x00\x00\x11\x01\x04\x00\x01\x00\x00\x00\x08\x00\x00\x00\x15\x01"
        "\x03\x00\x01\x00\x00\x00\x03\xc7\x42\x50\x53\x00\x00\x00\x16\x01"
        "\x03\x00\x01\x00\x00\x00\x02\x00\x00\x00\x17\x01\x04\x00\x0c\x00"
        "\x00\x00\x00";
    // Data containing zero bytes is given with its length, because QByteArray would otherwise stop
    // at the first zero. The sizeof minus 1 drops the literal's terminator.
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        { "empty", QByteArray() },
        { "tens of thousands of samples a pixel",
          QByteArray(manySamples, sizeof manySamples - 1) },
        { "not a TIFF", QByteArray("this is not a picture at all") },
        { "big-endian header only", QByteArray("MM\0\x2a\0\0\0\x08", 8) },
        { "directory scrambled", scrambled },
        { "more pixels than any picture", huge },
    };
    for (const auto &[name, bytes] : cases)
        EXPECT_EQ(ReadError(bytes), "Could not read file") << name;
}

// One colour throughout, rowsPerStrip rows a strip, deflated: a few bytes a strip however
// large the picture claims to be.
QByteArray WriteUniformTiff(uint32_t width, uint32_t height, uint32_t rowsPerStrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("uniform.tif"));
    TIFF *tiff = TIFFOpen(path.toLocal8Bit().constData(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    std::vector<uint8_t> row;
    for (uint32_t x = 0; x < width; ++x)
        row.insert(row.end(), { 10, 120, 230 });
    for (uint32_t y = 0; y < height; ++y)
        TIFFWriteScanline(tiff, row.data(), y, 0);
    TIFFClose(tiff);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A small file claiming a picture larger than the scene shows: decoded shrunk to the bound, a
// strip at a time, with progress to the end; a strip too large to decode at once is refused.
TEST(TiffReader, AHugePictureIsDecodedShrunkWithProgress)
{
    // Unpacked, this is 4100 x 4100 x 3 = 50,430,000 bytes in 257 strips, the last holding 4 rows.
    const QByteArray bytes = WriteUniformTiff(4100, 4100, 16);
    ASSERT_LT(bytes.size(), 1024 * 1024);

    std::vector<int64_t> told;
    TpgColorMap map;
    ReadTiff(bytes, map, kMaxShownPixels, [&](int64_t done, int64_t total) {
        EXPECT_EQ(total, 4100);
        told.push_back(done);
        return true;
    });
    EXPECT_LE(map.PixelCount(), kMaxShownPixels);
    // Shrinking by 2 is enough to meet the bound: 4100 / 2 = 2050 a side, or 4,202,500 pixels.
    EXPECT_EQ(map.Width(), 2050);
    EXPECT_EQ(map.Height(), 2050);
    const uint8_t *corner = map.PixelAddress(2049, 2049);
    // Averaging equal pixels changes nothing, so the last pixel shows the written 10, 120, 230 in
    // blue-first order, made opaque.
    EXPECT_EQ(std::vector<int>(corner, corner + 4), (std::vector<int> { 230, 120, 10, 255 }));
    ASSERT_GT(told.size(), 2u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), 4100);

    // Stopped at the second report: nothing is read.
    TpgColorMap stopped;
    int reports = 0;
    // The callback returns true to go on and false to stop. It answers true once, then false, and
    // the count of 2 shows it is not called again after that.
    EXPECT_THROW(ReadTiff(bytes, stopped, kMaxShownPixels,
                          [&](int64_t, int64_t) { return ++reports < 2; }),
                 TpgCancelled);
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(stopped.IsEmpty());

    // With all 4100 rows in one strip, the same picture would need its full 50 MB decoded at once.
    EXPECT_EQ(ReadError(WriteUniformTiff(4100, 4100, 4100)), "Could not read file");
}

// A file stored bottom row first is read band by band from its end, so the picture still
// comes out the right way up.
TEST(TiffReader, AFileStoredBottomUpComesOutTheRightWayUp)
{
    // Both files store identical rows and differ only in the orientation tag, so row y of one must
    // equal row 2 - y of the other. With two rows a strip, the top row shown comes from the short
    // second strip.
    const QByteArray topDown = WriteTiff(TiffKind::Rgb);
    TpgColorMap expected;
    ReadTiff(topDown, expected);
    TpgColorMap flipped;
    ReadTiff(WriteTiff(TiffKind::Rgb, ORIENTATION_BOTLEFT), flipped);
    ASSERT_EQ(flipped.Width(), kWidth);
    ASSERT_EQ(flipped.Height(), kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            EXPECT_EQ(std::vector<int>(flipped.PixelAddress(x, y), flipped.PixelAddress(x, y) + 4),
                      std::vector<int>(expected.PixelAddress(x, kHeight - 1 - y),
                                       expected.PixelAddress(x, kHeight - 1 - y) + 4))
                << x << "," << y;
}

} // namespace
