// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgrasterbmp.h"

#include "studio/content/raster/tpgimagecopies.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace studio {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12; // OS/2 and Windows 2: 16-bit sizes, 3-byte palette
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kV5HeaderSize = 124;
constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;
constexpr uint32_t kAlphaBitFields = 6;
constexpr uint32_t kSrgbColorSpace = 0x73524742; // 'sRGB'
constexpr uint32_t kIntentImages = 4;
// The farthest one run-length code reaches per byte without ending the picture: a move of 255
// columns and 255 rows in 4 bytes, or a line end (2 bytes) skipping at most a row.
constexpr int64_t kRleReachPerByte = 255 * 255 / 4;

[[noreturn]] void fail()
{
    throw TpgError("Could not read file");
}

uint16_t u16(const uint8_t *p)
{
    return qFromLittleEndian<uint16_t>(p);
}

uint32_t u32(const uint8_t *p)
{
    return qFromLittleEndian<uint32_t>(p);
}

// One channel of a masked pixel, scaled to 8 bits.
struct Channel
{
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(uint32_t m = 0)
        : mask(m)
    {
        if (mask) {
            shift = std::countr_zero(mask);
            bits = int(std::bit_width(mask >> shift));
        }
    }
    uint8_t operator()(uint32_t pixel, uint8_t absent) const
    {
        if (!mask)
            return absent;
        const uint32_t value = (pixel & mask) >> shift;
        if (bits >= 8)
            return uint8_t(value >> (bits - 8));
        return uint8_t(value * 255 / ((1u << bits) - 1));
    }
};

struct Header
{
    int64_t width = 0;
    int64_t height = 0; // positive; topDown tells the order
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = 0;
    std::array<uint32_t, 4> masks {}; // red, green, blue, alpha
    int64_t paletteOffset = 0;
    int64_t paletteCount = 0;
    int paletteEntrySize = 4;
    int64_t pixelOffset = 0;
    int64_t stride = 0;
};

bool isRle(const Header &header)
{
    return header.compression == kRle8 || header.compression == kRle4;
}

Header readHeader(const uint8_t *data, int64_t size)
{
    if (size < kFileHeaderSize + 4 || data[0] != 'B' || data[1] != 'M')
        fail();
    Header header;
    header.pixelOffset = u32(data + 10);
    const uint8_t *info = data + kFileHeaderSize;
    const uint32_t infoSize = u32(info);
    if (infoSize != kCoreHeaderSize && infoSize != 40 && infoSize != 52 && infoSize != 56
        && infoSize != 108 && infoSize != 124)
        fail();
    if (kFileHeaderSize + int64_t(infoSize) > size)
        fail();
    const bool core = infoSize == kCoreHeaderSize;
    uint32_t colorsUsed = 0;
    if (core) {
        header.width = u16(info + 4);
        header.height = u16(info + 6);
        header.bitCount = u16(info + 10);
        header.paletteEntrySize = 3;
    } else {
        header.width = int32_t(u32(info + 4));
        const int64_t height = int32_t(u32(info + 8));
        header.topDown = height < 0;
        header.height = height < 0 ? -height : height;
        header.bitCount = u16(info + 14);
        header.compression = u32(info + 16);
        colorsUsed = u32(info + 32);
    }
    CheckRasterSize(header.width, header.height);

    int64_t afterHeader = kFileHeaderSize + int64_t(infoSize);
    const bool masked = header.compression == kBitFields || header.compression == kAlphaBitFields;
    switch (header.bitCount) {
    case 4:
    case 8:
        // Run-length coding goes bottom-up only.
        if (header.compression == (header.bitCount == 8 ? kRle8 : kRle4) && !header.topDown)
            break;
        [[fallthrough]];
    case 1:
    case 24:
        if (header.compression != kRgb)
            fail();
        break;
    case 16:
    case 32:
        if (core || (header.compression != kRgb && !masked))
            fail();
        break;
    default:
        fail();
    }

    if (masked) {
        // The plain header is followed by its masks; the later headers hold them.
        int maskCount = header.compression == kAlphaBitFields || infoSize >= 56 ? 4 : 3;
        const uint8_t *at = info + 40;
        if (infoSize == kInfoHeaderSize) {
            if (afterHeader + 4 * maskCount > size)
                fail();
            afterHeader += 4 * maskCount;
        } else {
            maskCount = std::min<int>(maskCount, int(infoSize - 40) / 4);
        }
        for (int i = 0; i < maskCount; ++i)
            header.masks[size_t(i)] = u32(at + 4 * i);
    } else if (header.bitCount == 32) {
        header.masks = { 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000 };
    } else if (header.bitCount == 16) {
        header.masks = { 0x7C00, 0x03E0, 0x001F, 0 };
    }

    if (header.bitCount <= 8) {
        const int64_t full = int64_t(1) << header.bitCount;
        header.paletteCount = colorsUsed == 0 ? full : std::min<int64_t>(colorsUsed, full);
        header.paletteOffset = afterHeader;
        // The short header has no count: the palette is what lies before the pixels.
        if (core && header.pixelOffset > afterHeader)
            header.paletteCount = std::min(full, (header.pixelOffset - afterHeader) / 3);
        if (header.paletteOffset + header.paletteEntrySize * header.paletteCount > size)
            fail();
    }

    if (header.pixelOffset < kFileHeaderSize + 4)
        fail();
    if (isRle(header)) {
        // A few bytes announcing a large picture are refused before the map is made for it.
        const int64_t codeBytes = size - header.pixelOffset;
        if (codeBytes < 2
            || header.width * header.height > codeBytes * std::max(kRleReachPerByte, header.width))
            fail();
        return header;
    }
    header.stride = (header.width * header.bitCount + 31) / 32 * 4;
    const int64_t rowBytes = (header.width * header.bitCount + 7) / 8;
    // The last row may lack its padding.
    if (header.pixelOffset + header.stride * (header.height - 1) + rowBytes > size)
        fail();
    return header;
}

using Palette = std::array<std::array<uint8_t, 3>, 256>;

// Entries past the file's palette stay black.
Palette readPalette(const Header &header, const uint8_t *data)
{
    Palette palette {};
    for (int64_t i = 0; i < header.paletteCount; ++i)
        std::memcpy(palette[size_t(i)].data(),
                    data + header.paletteOffset + header.paletteEntrySize * i, 3);
    return palette;
}

void readPaletteRows(const Header &header, const uint8_t *data, TpgColorMap &map)
{
    const Palette palette = readPalette(header, data);
    const int bits = header.bitCount;
    const int perByte = 8 / bits;
    const uint8_t indexMask = uint8_t((1 << bits) - 1);
    for (int64_t y = 0; y < header.height; ++y) {
        const uint8_t *source = data + header.pixelOffset + y * header.stride;
        uint8_t *row = map.ScanLine(int(header.topDown ? y : header.height - 1 - y));
        for (int64_t x = 0; x < header.width; ++x) {
            const int shift = 8 - bits * int(x % perByte + 1);
            const uint8_t index = uint8_t(source[x / perByte] >> shift) & indexMask;
            // An index past the palette reads as black (entries past it stay zero).
            std::memcpy(row + 3 * x, palette[index].data(), 3);
        }
    }
}

// Run-length codes (one index a byte for RLE8, two a byte, high half first, for RLE4), rows
// bottom-up. Pixels the codes skip (line ends, moves, an early end) keep index 0; a run past a
// row's end is cut there. The data ending counts as the end of the picture.
void readRleRows(const Header &header, const uint8_t *data, int64_t size, TpgColorMap &map)
{
    const Palette palette = readPalette(header, data);
    // Pixels the runs leave out keep colour 0. A few bytes of runs may describe a picture of
    // millions of pixels: the first row is filled by doubling what it holds, not pixel by pixel.
    const int64_t rowBytes = 3 * header.width;
    uint8_t *first = map.ScanLine(0);
    if (rowBytes > 0)
        std::memcpy(first, palette[0].data(), 3);
    for (int64_t filled = 3; filled < rowBytes; filled *= 2)
        std::memcpy(first + filled, first, size_t(std::min(filled, rowBytes - filled)));
    for (int y = 1; y < int(header.height); ++y)
        std::memcpy(map.ScanLine(y), first, size_t(rowBytes));

    const bool four = header.compression == kRle4;
    const auto index = [four](uint8_t byte, int i) {
        return four ? uint8_t(i % 2 ? byte & 0x0F : byte >> 4) : byte;
    };
    int64_t x = 0;
    int64_t y = 0; // from the bottom
    const auto put = [&](uint8_t entry) {
        std::memcpy(map.ScanLine(int(header.height - 1 - y)) + 3 * x, palette[entry].data(), 3);
        ++x;
    };
    int64_t at = header.pixelOffset;
    while (at + 2 <= size && y < header.height) {
        const uint8_t count = data[at];
        const uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count && x < header.width; ++i)
                put(index(value, i));
        } else if (value == 0) { // line end
            x = 0;
            ++y;
        } else if (value == 1) { // picture end
            return;
        } else if (value == 2) { // move right and up
            if (at + 2 > size)
                return;
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else { // value indices as they are, padded to 16 bits
            const int64_t bytes = four ? (value + 1) / 2 : value;
            if (at + bytes > size)
                return;
            for (int i = 0; i < value && x < header.width; ++i)
                put(index(data[at + (four ? i / 2 : i)], i));
            at += (bytes + 1) / 2 * 2;
        }
    }
}

void readMaskedRows(const Header &header, const uint8_t *data, TpgColorMap &map, bool alpha)
{
    const Channel red(header.masks[0]), green(header.masks[1]), blue(header.masks[2]);
    const Channel alphaChannel(header.masks[3]);
    const int bytes = header.bitCount / 8;
    const int outBytes = alpha ? 4 : 3;
    for (int64_t y = 0; y < header.height; ++y) {
        const uint8_t *source = data + header.pixelOffset + y * header.stride;
        uint8_t *row = map.ScanLine(int(header.topDown ? y : header.height - 1 - y));
        for (int64_t x = 0; x < header.width; ++x, source += bytes, row += outBytes) {
            const uint32_t pixel = bytes == 4 ? u32(source) : u16(source);
            row[0] = blue(pixel, 0);
            row[1] = green(pixel, 0);
            row[2] = red(pixel, 0);
            if (alpha)
                row[3] = alphaChannel(pixel, 255);
        }
    }
}

void readDirectRows(const Header &header, const uint8_t *data, TpgColorMap &map)
{
    const int64_t rowBytes = header.width * (header.bitCount / 8);
    for (int64_t y = 0; y < header.height; ++y)
        std::memcpy(map.ScanLine(int(header.topDown ? y : header.height - 1 - y)),
                    data + header.pixelOffset + y * header.stride, size_t(rowBytes));
}

// A plain 32-bit picture whose fourth bytes are all 0 comes from a writer that leaves them
// unused: it is opaque.
void fixUnusedAlpha(TpgColorMap &map)
{
    uint8_t *bits = map.Bits();
    const int64_t count = map.PixelCount();
    for (int64_t i = 0; i < count; ++i)
        if (bits[4 * i + 3])
            return;
    for (int64_t i = 0; i < count; ++i)
        bits[4 * i + 3] = 255;
}

void put16(std::vector<uint8_t> &out, uint16_t value)
{
    uint8_t bytes[2];
    qToLittleEndian(value, bytes);
    out.insert(out.end(), bytes, bytes + 2);
}

void put32(std::vector<uint8_t> &out, uint32_t value)
{
    uint8_t bytes[4];
    qToLittleEndian(value, bytes);
    out.insert(out.end(), bytes, bytes + 4);
}

} // namespace

void TpgRasterBmp::LoadFromStream(QIODevice &stream, TpgColorMap &map)
{
    const QByteArray bytes = stream.readAll();
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
    const Header header = readHeader(data, bytes.size());

    const bool alpha = header.bitCount == 32 || header.masks[3] != 0;
    map.SetColorFormat(alpha ? cfRGBA8 : cfRGB8);
    map.SetSize(int(header.width), int(header.height));

    const bool standard32 = header.bitCount == 32 && header.masks[0] == 0x00FF0000
        && header.masks[1] == 0x0000FF00 && header.masks[2] == 0x000000FF
        && (header.masks[3] == 0xFF000000 || header.masks[3] == 0);
    if (isRle(header))
        readRleRows(header, data, bytes.size(), map);
    else if (header.bitCount <= 8)
        readPaletteRows(header, data, map);
    else if (header.bitCount == 24 || (standard32 && header.masks[3]))
        readDirectRows(header, data, map);
    else
        readMaskedRows(header, data, map, alpha);
    if (header.bitCount == 32 && header.compression == kRgb)
        fixUnusedAlpha(map);
}

void TpgRasterBmp::SaveToStream(QIODevice &stream, const TpgColorMap &map)
{
    const bool rgb = SameColorFormat(map.ColorFormat(), cfRGB8);
    if (!rgb && !SameColorFormat(map.ColorFormat(), cfRGBA8))
        throw TpgError("Unsupported Color Depth");
    if (map.IsEmpty())
        throw TpgError("Could not write file");
    const int bytesPerPixel = rgb ? 3 : 4;
    const int64_t rowBytes = int64_t(map.Width()) * bytesPerPixel;
    const int64_t stride = (rowBytes + 3) / 4 * 4;
    const uint32_t infoSize = rgb ? kInfoHeaderSize : kV5HeaderSize;
    const int64_t pixelOffset = kFileHeaderSize + infoSize;
    const int64_t imageSize = stride * map.Height();
    if (pixelOffset + imageSize > int64_t(std::numeric_limits<uint32_t>::max()))
        throw TpgError("Could not write file");

    std::vector<uint8_t> header;
    header.reserve(size_t(pixelOffset));
    header.push_back('B');
    header.push_back('M');
    put32(header, uint32_t(pixelOffset + imageSize));
    put32(header, 0);
    put32(header, uint32_t(pixelOffset));
    put32(header, infoSize);
    put32(header, uint32_t(map.Width()));
    put32(header, uint32_t(map.Height())); // bottom-up
    put16(header, 1);
    put16(header, uint16_t(bytesPerPixel * 8));
    put32(header, rgb ? kRgb : kBitFields);
    put32(header, uint32_t(imageSize));
    put32(header, 0); // no resolution
    put32(header, 0);
    put32(header, 0); // no palette
    put32(header, 0);
    if (!rgb) {
        for (uint32_t mask : { 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u })
            put32(header, mask);
        put32(header, kSrgbColorSpace);
        header.resize(header.size() + 36 + 12, 0); // end points and gamma: unused for sRGB
        put32(header, kIntentImages);
        put32(header, 0); // no profile
        put32(header, 0);
        put32(header, 0);
    }
    if (stream.write(reinterpret_cast<const char *>(header.data()), qint64(header.size()))
        != qint64(header.size()))
        throw TpgError("Could not write file");

    std::vector<uint8_t> row(size_t(stride), 0);
    for (int y = map.Height() - 1; y >= 0; --y) {
        std::memcpy(row.data(), map.ScanLine(y), size_t(rowBytes));
        if (stream.write(reinterpret_cast<const char *>(row.data()), stride) != stride)
            throw TpgError("Could not write file");
    }
}

} // namespace studio
