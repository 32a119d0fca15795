// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgrastergif.h"

#include "studio/content/raster/tpgcolorquantizer.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"

#include <QByteArray>
#include <QIODevice>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace studio {

namespace {

constexpr int kMaxGifSide = 65535;
constexpr uint8_t kGrey = 128;

[[noreturn]] void readFailed()
{
    throw TpgError("Could not read file");
}

[[noreturn]] void writeFailed()
{
    throw TpgError("Could not write file");
}

struct GifReaderCloser
{
    void operator()(GifFileType *gif) const { DGifCloseFile(gif, nullptr); }
};
using GifReader = std::unique_ptr<GifFileType, GifReaderCloser>;

struct GifWriterCloser
{
    void operator()(GifFileType *gif) const { EGifCloseFile(gif, nullptr); }
};
using GifWriter = std::unique_ptr<GifFileType, GifWriterCloser>;

struct ColorMapFree
{
    void operator()(ColorMapObject *colors) const { GifFreeMapObject(colors); }
};
using GifColorMap = std::unique_ptr<ColorMapObject, ColorMapFree>;

int readFromDevice(GifFileType *gif, GifByteType *data, int length)
{
    auto *device = static_cast<QIODevice *>(gif->UserData);
    const qint64 got = device->read(reinterpret_cast<char *>(data), length);
    return got < 0 ? 0 : int(got);
}

struct EncodedGif
{
    QByteArray bytes;
};

int writeToBuffer(GifFileType *gif, const GifByteType *data, int length)
{
    // No exception may cross giflib's C frames: a buffer that cannot grow is a failed write.
    try {
        static_cast<EncodedGif *>(gif->UserData)
            ->bytes.append(reinterpret_cast<const char *>(data), length);
    } catch (const std::bad_alloc &) {
        return 0;
    }
    return length;
}

// The frame's LZW codes, decoded strictly: giflib's own decoder paints a code the dictionary
// does not hold yet as some colour, where a damaged file should be refused. The pixels grow
// as the codes deliver them, so a frame that claims more pixels than its data holds fails
// before much is allocated; pixels beyond the frame's count are dropped.
class LzwDecoder
{
public:
    LzwDecoder(int minCodeSize, size_t pixelCount)
        : m_clear(1 << minCodeSize)
        , m_minCodeSize(minCodeSize)
        , m_pixelCount(pixelCount)
    {
        for (int literal = 0; literal < m_clear; ++literal)
            m_first[size_t(literal)] = m_suffix[size_t(literal)] = uint8_t(literal);
        reset();
    }

    // False on a code the decoder cannot hold.
    bool Feed(const uint8_t *data, int length)
    {
        for (int i = 0; i < length && !m_ended; ++i) {
            m_bits |= uint32_t(data[i]) << m_bitCount;
            m_bitCount += 8;
            while (m_bitCount >= m_width && !m_ended) {
                const int code = int(m_bits & ((1u << m_width) - 1));
                m_bits >>= m_width;
                m_bitCount -= m_width;
                if (!take(code))
                    return false;
            }
        }
        return true;
    }
    bool Complete() const { return m_pixels.size() == m_pixelCount; }
    const std::vector<uint8_t> &Pixels() const { return m_pixels; }

private:
    static constexpr int kMaxCodes = 4096;
    static constexpr int kMaxWidth = 12;

    void reset()
    {
        m_width = m_minCodeSize + 1;
        m_next = m_clear + 2;
        m_previous = -1;
    }

    bool take(int code)
    {
        if (code == m_clear) {
            reset();
            return true;
        }
        if (code == m_clear + 1) {
            m_ended = true;
            return true;
        }
        if (m_previous < 0) {
            if (code >= m_clear)
                return false;
            output(code, -1);
            m_previous = code;
            return true;
        }
        uint8_t first = 0;
        if (code < m_next) {
            first = m_first[size_t(code)];
            output(code, -1);
        } else if (code == m_next && m_next < kMaxCodes) {
            // The code being defined: the previous string and its own first byte.
            first = m_first[size_t(m_previous)];
            output(m_previous, first);
        } else {
            return false;
        }
        if (m_next < kMaxCodes) {
            m_prefix[size_t(m_next)] = uint16_t(m_previous);
            m_suffix[size_t(m_next)] = first;
            m_first[size_t(m_next)] = m_first[size_t(m_previous)];
            ++m_next;
            if (m_next >= (1 << m_width) && m_width < kMaxWidth)
                ++m_width;
        }
        m_previous = code;
        return true;
    }

    // The string of code, then extra when it is not -1. The string is gathered from its last
    // byte backwards at the end of the stack, then appended in one piece.
    void output(int code, int extra)
    {
        size_t start = m_stack.size();
        for (int c = code;; c = m_prefix[size_t(c)]) {
            m_stack[--start] = m_suffix[size_t(c)];
            if (c < m_clear)
                break;
        }
        const size_t room = m_pixelCount - m_pixels.size();
        const size_t length = std::min(m_stack.size() - start, room);
        m_pixels.insert(m_pixels.end(), m_stack.begin() + ptrdiff_t(start),
                        m_stack.begin() + ptrdiff_t(start + length));
        if (extra >= 0 && m_pixels.size() < m_pixelCount)
            m_pixels.push_back(uint8_t(extra));
    }

    const int m_clear;
    const int m_minCodeSize;
    const size_t m_pixelCount;
    int m_width = 0;
    int m_next = 0;
    int m_previous = -1;
    bool m_ended = false;
    uint32_t m_bits = 0;
    int m_bitCount = 0;
    std::array<uint16_t, kMaxCodes> m_prefix {};
    std::array<uint8_t, kMaxCodes> m_suffix {};
    std::array<uint8_t, kMaxCodes> m_first {};
    std::array<uint8_t, kMaxCodes> m_stack {};
    std::vector<uint8_t> m_pixels;
};

// The frame's rows in the order the file holds them: interlaced frames send every eighth row
// from 0, every eighth from 4, every fourth from 2, then the odd rows.
std::vector<int> rowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    rows.reserve(size_t(height));
    if (!interlaced) {
        for (int row = 0; row < height; ++row)
            rows.push_back(row);
        return rows;
    }
    constexpr std::array<int, 4> start { 0, 4, 2, 1 };
    constexpr std::array<int, 4> step { 8, 8, 4, 2 };
    for (size_t pass = 0; pass < start.size(); ++pass)
        for (int row = start[pass]; row < height; row += step[pass])
            rows.push_back(row);
    return rows;
}

// The colour of each index in memory order (blue, green, red, alpha); an index beyond the
// frame's colour table paints opaque black.
std::array<uint32_t, 256> framePalette(const ColorMapObject *colors, int transparentIndex)
{
    std::array<uint32_t, 256> palette;
    palette.fill(0xFF000000u);
    if (colors && colors->Colors) {
        const int count = std::clamp(colors->ColorCount, 0, 256);
        for (int i = 0; i < count; ++i) {
            const GifColorType &c = colors->Colors[i];
            palette[size_t(i)]
                = 0xFF000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | uint32_t(c.Blue);
        }
    }
    if (transparentIndex >= 0)
        palette[size_t(transparentIndex)] = 0;
    return palette;
}

// Skips the records before the first frame, keeping the transparent index a graphic control
// extension names for it (-1 for none); raises when the file ends without a frame.
int skipToFirstFrame(GifFileType *gif)
{
    int transparentIndex = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            readFailed();
        if (type == IMAGE_DESC_RECORD_TYPE)
            return transparentIndex;
        if (type != EXTENSION_RECORD_TYPE)
            readFailed();
        int code = 0;
        GifByteType *block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            readFailed();
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            transparentIndex = (block[1] & 0x01) ? int(block[4]) : -1;
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                readFailed();
    }
}

} // namespace

void TpgRasterGif::LoadFromStream(QIODevice &stream, TpgColorMap &map)
{
    int error = 0;
    GifReader gif(DGifOpen(&stream, readFromDevice, &error));
    if (!gif)
        readFailed();
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    if (width <= 0 || height <= 0 || int64_t(width) * height > MaxPixelCount)
        readFailed();

    const int transparentIndex = skipToFirstFrame(gif.get());
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR)
        readFailed();
    const GifImageDesc frame = gif->Image;
    if (frame.Left < 0 || frame.Top < 0 || frame.Width <= 0 || frame.Height <= 0
        || frame.Width > width - frame.Left || frame.Height > height - frame.Top)
        readFailed();
    const std::array<uint32_t, 256> palette
        = framePalette(frame.ColorMap ? frame.ColorMap : gif->SColorMap, transparentIndex);

    int codeSize = 0;
    GifByteType *block = nullptr;
    if (DGifGetCode(gif.get(), &codeSize, &block) == GIF_ERROR || codeSize < 1 || codeSize > 8)
        readFailed();
    LzwDecoder decoder(codeSize, size_t(frame.Width) * size_t(frame.Height));
    while (block) {
        if (!decoder.Feed(block + 1, block[0]))
            readFailed();
        if (DGifGetCodeNext(gif.get(), &block) == GIF_ERROR)
            readFailed();
    }
    if (!decoder.Complete())
        readFailed();
    const std::vector<uint8_t> &indices = decoder.Pixels();
    gif.reset();

    map.SetColorFormat(cfRGBA8);
    map.SetSize(width, height);
    std::memset(map.Bits(), 0, size_t(map.ByteSize()));
    const std::vector<int> rows = rowOrder(frame.Height, frame.Interlace);
    for (size_t i = 0; i < rows.size(); ++i) {
        uint8_t *target = map.PixelAddress(frame.Left, frame.Top + rows[i]);
        const uint8_t *source = indices.data() + i * size_t(frame.Width);
        for (int x = 0; x < frame.Width; ++x, target += 4)
            std::memcpy(target, &palette[source[x]], 4);
    }
    map.Changed();
}

void TpgRasterGif::SaveToStream(QIODevice &stream, const TpgColorMap &map)
{
    const bool hasAlpha = SameColorFormat(map.ColorFormat(), cfRGBA8);
    if (!hasAlpha && !SameColorFormat(map.ColorFormat(), cfRGB8))
        throw TpgError("Unsupported Color Depth");
    if (map.IsEmpty())
        return;
    const int width = map.Width();
    const int height = map.Height();
    if (width > kMaxGifSide || height > kMaxGifSide)
        writeFailed();

    const size_t pixelCount = size_t(map.PixelCount());
    const uint8_t *pixels = map.Bits();
    const uint8_t threshold = AlphaThreshold();
    auto isTransparent = [&](size_t i) { return hasAlpha && pixels[i * 4 + 3] < threshold; };
    bool anyTransparent = false;
    for (size_t i = 0; hasAlpha && i < pixelCount && !anyTransparent; ++i)
        anyTransparent = isTransparent(i);

    // With a transparent pixel one index stays free of colours, so the transparent index
    // below never turns the pixels of a real colour into holes.
    TpgColorQuantizer quantized(pixels, map.BytesPerPixel(), width, height,
                                anyTransparent ? 255 : 256, hasAlpha ? threshold : 0);
    std::vector<uint8_t> indices = quantized.TakeIndices();
    std::array<GifColorType, 256> palette {};
    for (size_t i = 0; i < quantized.Palette().size(); ++i) {
        const uint32_t color = quantized.Palette()[i];
        palette[i] = { GifByteType(color >> 16), GifByteType(color >> 8), GifByteType(color) };
    }
    int entries = std::max(int(quantized.Palette().size()), 2);

    int transparentIndex = -1;
    if (anyTransparent) {
        // The lowest index no pixel uses; were every index in use, the least used one.
        std::array<uint64_t, 256> uses {};
        for (size_t i = 0; i < pixelCount; ++i)
            if (!isTransparent(i))
                ++uses[indices[i]];
        transparentIndex = int(std::min_element(uses.begin(), uses.end()) - uses.begin());
        for (size_t i = 0; i < pixelCount; ++i)
            if (isTransparent(i))
                indices[i] = uint8_t(transparentIndex);
        palette[size_t(transparentIndex)] = { kGrey, kGrey, kGrey };
        entries = std::max(entries, transparentIndex + 1);
    }

    const int bits = GifBitSize(entries);
    GifColorMap colorMap(GifMakeMapObject(1 << bits, palette.data()));
    if (!colorMap)
        writeFailed();

    EncodedGif encoded;
    int error = 0;
    GifWriter gif(EGifOpen(&encoded, writeToBuffer, &error));
    if (!gif)
        writeFailed();
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), width, height, bits, 0, colorMap.get()) == GIF_ERROR)
        writeFailed();
    if (transparentIndex >= 0) {
        // No disposal, no delay, the transparency flag and the index.
        const std::array<GifByteType, 4> control { 0x01, 0, 0, GifByteType(transparentIndex) };
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(control.size()), control.data())
            == GIF_ERROR)
            writeFailed();
    }
    if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        writeFailed();
    for (int row = 0; row < height; ++row)
        if (EGifPutLine(gif.get(), indices.data() + size_t(row) * size_t(width), width)
            == GIF_ERROR)
            writeFailed();
    // Closing writes the trailer and frees the writer whatever it returns.
    const int closed = EGifCloseFile(gif.release(), &error);
    if (closed == GIF_ERROR)
        writeFailed();

    if (stream.write(encoded.bytes) != encoded.bytes.size())
        writeFailed();
}

} // namespace studio
