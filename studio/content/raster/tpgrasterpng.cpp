// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgrasterpng.h"

#include "studio/content/raster/tpgimagecopies.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"

#include <QIODevice>
#include <QtEndian>

#include <png.h>

#include <cstring>

// libpng reports errors by longjmp. The functions that call setjmp and everything libpng
// calls back hold no object with a destructor, and no C++ exception passes through libpng:
// callbacks catch their own and turn them into png_error.

namespace studio {

namespace {

// Decodes PNG data into an RGBA map and encodes RGB or RGBA maps as PNG, with libpng doing the
// format work. Loading reads the whole stream into memory, has libpng parse the header and set up
// row conversion, checks the announced size against the amount of compressed data, and then
// decodes into the map's own rows. Saving runs the other way, with libpng handing its output to a
// callback that writes to the device. The helpers that run libpng report failure as false, and the
// two public methods turn that into TpgError once no libpng call is on the stack.
struct PngSource
{
    const uint8_t *data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

struct PngSink
{
    QIODevice *stream = nullptr;
};

struct PngHeader
{
    uint32_t width = 0;
    uint32_t height = 0;
    int passes = 1;
    size_t rowBytes = 0;
    // Bits per pixel as stored in the file, before conversion: 48 for 16-bit RGB, 1 for a palette
    // picture of depth 1. Kept because rowBytes describes the converted rows.
    int storedBitsPerPixel = 0;
};

// Deflate packs at most 258 bytes into two bits, so a picture's image data cannot unpack to
// more than about 1032 times its size.
constexpr uint64_t kMaxInflateRatio = 1100;

// The bytes of every IDAT chunk; chunks are walked only as far as the data holds them.
uint64_t imageDataBytes(const uint8_t *data, size_t size)
{
    uint64_t total = 0;
    size_t at = 8; // the signature
    while (at < size && size - at >= 12) {
        const uint32_t length = qFromBigEndian<uint32_t>(data + at);
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0)
            total += length;
        else if (std::memcmp(data + at + 4, "IEND", 4) == 0)
            break;
        // The sum is made in 64 bits, as a length near 2^32 plus 12 would wrap in 32. Stopping
        // here keeps the position within the data.
        if (uint64_t(length) + 12 > size - at)
            break;
        at += size_t(length) + 12;
    }
    return total;
}

// libpng requires its error handler not to return; the jump lands in whichever helper last called
// setjmp on this struct.
[[noreturn]] void pngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) { }

void pngRead(png_structp png, png_bytep out, size_t length)
{
    auto *source = static_cast<PngSource *>(png_get_io_ptr(png));
    if (source->size - source->position < length)
        png_error(png, "truncated");
    std::memcpy(out, source->data + source->position, length);
    source->position += length;
}

void pngWrite(png_structp png, png_bytep data, size_t length)
{
    auto *sink = static_cast<PngSink *>(png_get_io_ptr(png));
    bool written = false;
    try {
        written = sink->stream->write(reinterpret_cast<const char *>(data), qint64(length))
            == qint64(length);
    } catch (...) {
        written = false;
    }
    // Raised after the catch block has ended, so the jump does not leave a C++ handler midway. A
    // short write counts as failure too.
    if (!written)
        png_error(png, "write failed");
}

// Given to libpng because its own default flush would treat the I/O pointer as a FILE, and here it
// is a PngSink.
void pngFlush(png_structp) { }

// Reads the header and asks libpng for 8-bit B, G, R, A rows whatever the picture holds.
bool readPngHeader(png_structp png, png_infop info, PngHeader *header)
{
    // Each helper sets its own jump target, since a jump into a function that has already returned
    // is undefined.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    header->storedBitsPerPixel = png_get_channels(png, info) * bitDepth;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency)
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_scale_16(png);
    if (!(colorType & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    // Filler is added only where no alpha arrives by another route, so a row comes out with four
    // bytes per pixel in each case.
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !transparency)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    header->passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->rowBytes = png_get_rowbytes(png, info);
    return true;
}

// Straight into the map's rows; interlaced pictures pass over them several times.
bool readPngRows(png_structp png, TpgColorMap *map, int passes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Each pass fills in more pixels of the same rows, so the rows must keep their content between
    // passes. Interlaced pictures take 7 passes, others 1.
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < map->Height(); ++y)
            png_read_row(png, map->ScanLine(y), nullptr);
    png_read_end(png, nullptr);
    return true;
}

bool writePng(png_structp png, png_infop info, const TpgColorMap *map, bool alpha)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(map->Width()), png_uint_32(map->Height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // Row transforms are set once the header is out; this one turns the map's B, G, R order into
    // the R, G, B of the file.
    png_set_bgr(png);
    for (int y = 0; y < map->Height(); ++y)
        png_write_row(png, map->ScanLine(y));
    png_write_end(png, nullptr);
    return true;
}

class PngReadStruct
{
public:
    PngReadStruct()
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
        if (png)
            info = png_create_info_struct(png);
        if (!info)
            throw TpgError("Out of memory");
    }
    ~PngReadStruct() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    PngReadStruct(const PngReadStruct &) = delete;
    PngReadStruct &operator=(const PngReadStruct &) = delete;

    png_structp png = nullptr;
    png_infop info = nullptr;
};

class PngWriteStruct
{
public:
    PngWriteStruct()
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
        if (png)
            info = png_create_info_struct(png);
        if (!info)
            throw TpgError("Out of memory");
    }
    ~PngWriteStruct() { png_destroy_write_struct(&png, info ? &info : nullptr); }
    PngWriteStruct(const PngWriteStruct &) = delete;
    PngWriteStruct &operator=(const PngWriteStruct &) = delete;

    png_structp png = nullptr;
    png_infop info = nullptr;
};

} // namespace

void TpgRasterPng::LoadFromStream(QIODevice &stream, TpgColorMap &map)
{
    const QByteArray bytes = stream.readAll();
    PngSource source { reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()),
                       0 };
    PngReadStruct reader;
    png_set_read_fn(reader.png, &source, pngRead);
    PngHeader header;
    if (!readPngHeader(reader.png, reader.info, &header))
        throw TpgError("Could not read file");
    CheckRasterSize(header.width, header.height);
    // png_read_row writes rowBytes bytes into a scan line, so anything but four bytes per pixel
    // would not match the map's rows.
    if (header.rowBytes != size_t(header.width) * 4)
        throw TpgError("Could not read file");
    // A few bytes announcing a large picture are refused before the map is made for it.
    const uint64_t storedBytes
        = (uint64_t(header.width) * uint64_t(header.storedBitsPerPixel) + 7) / 8 * header.height;
    // A 1-bit picture of 10000 x 10000 needs 1250 x 10000 = 12,500,000 stored bytes, so it must
    // carry at least 11,305 bytes of IDAT to pass; the 65536 lets small pictures through whatever
    // their ratio.
    if (storedBytes > imageDataBytes(source.data, source.size) * kMaxInflateRatio + 65536)
        throw TpgError("Could not read file");
    map.SetColorFormat(cfRGBA8);
    map.SetSize(int(header.width), int(header.height));
    if (!readPngRows(reader.png, &map, header.passes))
        throw TpgError("Could not read file");
}

void TpgRasterPng::SaveToStream(QIODevice &stream, const TpgColorMap &map)
{
    const bool alpha = SameColorFormat(map.ColorFormat(), cfRGBA8);
    if (!alpha && !SameColorFormat(map.ColorFormat(), cfRGB8))
        throw TpgError("Unsupported Color Depth");
    if (map.IsEmpty())
        throw TpgError("Could not write file");
    PngSink sink { &stream };
    PngWriteStruct writer;
    png_set_write_fn(writer.png, &sink, pngWrite, pngFlush);
    // Output goes to the stream as libpng produces it, so a failure can leave part of a PNG there.
    if (!writePng(writer.png, writer.info, &map, alpha))
        throw TpgError("Could not write file");
}

} // namespace studio
