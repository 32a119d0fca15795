// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "tests/studio/content/raster/rasterfixtures.h"

#include "studio/model/core/tpgerror.h"

#include <QBuffer>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

using namespace studio;

namespace rastertest {

// Makes the pictures and files the raster tests work with. Maps are filled by a formula, so equal
// arguments give equal bytes and a test can rebuild its expected map at will. Encode and Decode
// run a format over an in-memory QBuffer, and ReadError wraps Decode to turn a TpgError into its
// text. The PNG and JPEG writers drive libpng and libjpeg directly and return the finished file as
// a QByteArray.
TpgColorMap NoiseMap(const TpgColorFormat &format, int width, int height)
{
    TpgColorMap map;
    map.SetColorFormat(format);
    map.SetSize(width, height);
    const int bytesPerPixel = map.BytesPerPixel();
    // Each byte depends on column, row and channel and wraps at 256: x = 1, y = 1, c = 2 gives 7 +
    // 13 + 122 + 1 = 143.
    for (int y = 0; y < height; ++y) {
        uint8_t *row = map.ScanLine(y);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bytesPerPixel; ++c)
                row[x * bytesPerPixel + c] = uint8_t(x * 7 + y * 13 + c * 61 + (x * y) % 5);
        // Replaces the formula's fourth byte by an alpha that cycles along x + y: (0, 0) gets 0,
        // (1, 0) gets 128 and (2, 0) gets 255.
        if (bytesPerPixel == 4)
            for (int x = 0; x < width; ++x)
                row[x * 4 + 3] = uint8_t((x + y) % 3 == 0 ? 0 : (x + y) % 3 == 1 ? 128 : 255);
    }
    return map;
}

std::vector<uint8_t> Bytes(const TpgColorMap &map)
{
    // Pointers do not convert to uint8_t, so the braces pick the vector's iterator-pair
    // constructor, not a list of two values.
    return { map.Bits(), map.Bits() + map.ByteSize() };
}

QByteArray Encode(TpgRasterFormat &&format, const TpgColorMap &map)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    format.SaveToStream(buffer, map);
    return bytes;
}

TpgColorMap Decode(TpgRasterFormat &&format, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TpgColorMap map;
    format.LoadFromStream(buffer, map);
    return map;
}

std::string ReadError(TpgRasterFormat &&format, const QByteArray &bytes)
{
    // Only a TpgError becomes text; another exception passes through and fails the calling test.
    try {
        Decode(std::move(format), bytes);
    } catch (const TpgError &error) {
        return error.what();
    }
    return {};
}

uint32_t PngCrc(const QByteArray &typeAndData)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : typeAndData) {
        // The cast matters: a negative char would sign-extend and flip the upper 24 bits of the
        // sum too.
        crc ^= uint8_t(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

namespace {

void appendPng(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

// Given a null flush function, libpng would use its default one, which takes the io pointer for a
// FILE; here it is a QByteArray.
void flushPng(png_structp) { }

// No object with a destructor lives here: libpng leaves by longjmp on failure.
bool writeInterlaced(png_structp png, png_infop info, const TpgColorMap *map, png_bytep *rows)
{
    // An error in one of the calls below lands here with a nonzero value, so the caller still gets
    // to free png and info.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(map->Width()), png_uint_32(map->Height()), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The map holds B, G, R, A and PNG stores R, G, B, A; libpng swaps the bytes as it writes the
    // rows.
    png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

QByteArray InterlacedPng(const TpgColorMap &rgba)
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, appendPng, flushPng);
    std::vector<png_bytep> rows;
    for (int y = 0; y < rgba.Height(); ++y)
        rows.push_back(const_cast<png_bytep>(rgba.ScanLine(y)));
    // The structures are released on both outcomes before the result is chosen; a failed write
    // drops the bytes appended so far.
    const bool written = writeInterlaced(png, info, &rgba, rows.data());
    png_destroy_write_struct(&png, &info);
    return written ? bytes : QByteArray();
}

QByteArray CmykJpeg(int width, int height, const uint8_t cmyk[4], bool adobe)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer makes jpeg_mem_dest allocate with malloc, hence the free below. Pointer and
    // size are final only after jpeg_finish_compress.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_CMYK);
    // Must follow jpeg_set_colorspace, which turns the marker on for CMYK and would overwrite the
    // choice.
    info.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * 4);
    for (int x = 0; x < width; ++x)
        std::copy(cmyk, cmyk + 4, row.begin() + 4 * x);
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

QByteArray ManyScanJpeg(bool colour)
{
    constexpr int kBits = 10;
    const int components = colour ? 3 : 1;
    std::vector<jpeg_scan_info> script;
    // Each coefficient takes one first scan and ten refinements: 64 x 11 = 704 scans a component,
    // 2112 in colour. Coefficient 0 leads because a component's DC scan must precede its AC scans.
    for (int c = 0; c < components; ++c) {
        for (int k = 0; k < 64; ++k) {
            script.push_back({ 1, { c, 0, 0, 0 }, k, k, 0, kBits });
            // Each refinement lowers the missing bits by one, from 10 to 9 down to 1 to 0, where
            // full precision is reached.
            for (int a = kBits; a > 0; --a)
                script.push_back({ 1, { c, 0, 0, 0 }, k, k, a, a - 1 });
        }
    }
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = components;
    info.in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    // Set after jpeg_set_defaults, which clears the scan script. libjpeg keeps only the pointer,
    // so script must live until the compression is finished.
    info.scan_info = script.data();
    info.num_scans = int(script.size());
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(16 * components));
    while (info.next_scanline < info.image_height) {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = uint8_t(i * 11 + info.next_scanline * 7);
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

} // namespace rastertest
