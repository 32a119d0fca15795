// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/convert/tpgpsdreader.h"

#include "studio/content/raster/tpgimagecopies.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <vector>

namespace studio {

namespace {

constexpr int kModeGrey = 1;
constexpr int kModeRgb = 3;

[[noreturn]] void fail()
{
    throw TpgError("Could not read file");
}

// A bounded big-endian reader: every read past the end fails.
class Reader
{
public:
    Reader(const uint8_t *data, int64_t size)
        : m_data(data)
        , m_size(size)
    { }

    int64_t Position() const { return m_pos; }
    int64_t Left() const { return m_size - m_pos; }
    const uint8_t *Here() const { return m_data + m_pos; }

    void Skip(int64_t count)
    {
        if (count < 0 || count > Left())
            fail();
        m_pos += count;
    }
    uint32_t U(int bytes)
    {
        if (bytes > Left())
            fail();
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | m_data[m_pos + i];
        m_pos += bytes;
        return value;
    }

private:
    const uint8_t *m_data;
    int64_t m_size;
    int64_t m_pos = 0;
};

// One row of PackBits into out; the row must fill out exactly from exactly its input.
void unpackRow(const uint8_t *in, int64_t inSize, uint8_t *out, int64_t outSize)
{
    int64_t i = 0;
    int64_t o = 0;
    while (i < inSize && o < outSize) {
        const int8_t n = int8_t(in[i++]);
        if (n >= 0) {
            const int64_t count = int64_t(n) + 1;
            if (count > inSize - i || count > outSize - o)
                fail();
            std::memcpy(out + o, in + i, size_t(count));
            i += count;
            o += count;
        } else if (n != -128) {
            const int64_t count = 1 - int64_t(n);
            if (i >= inSize || count > outSize - o)
                fail();
            std::memset(out + o, in[i++], size_t(count));
            o += count;
        }
    }
    if (o != outSize)
        fail();
}

} // namespace

void ReadPsd(const QByteArray &bytes, TpgColorMap &map)
{
    Reader r(reinterpret_cast<const uint8_t *>(bytes.constData()), bytes.size());
    if (r.Left() < 26 || std::memcmp(r.Here(), "8BPS", 4) != 0)
        fail();
    r.Skip(4);
    if (r.U(2) != 1)
        fail();
    r.Skip(6);
    const int channels = int(r.U(2));
    const int64_t height = r.U(4);
    const int64_t width = r.U(4);
    const int depth = int(r.U(2));
    const int mode = int(r.U(2));
    if (channels < 1 || channels > 56 || (depth != 8 && depth != 16))
        fail();
    if (mode != kModeRgb && mode != kModeGrey)
        fail();
    const int colourChannels = mode == kModeRgb ? 3 : 1;
    if (channels < colourChannels)
        fail();
    CheckRasterSize(width, height);

    // Colour mode data, image resources, layers and masks: each a length and its bytes.
    for (int section = 0; section < 3; ++section)
        r.Skip(r.U(4));

    const int compression = int(r.U(2));
    const int bytesPerSample = depth / 8;
    const int64_t rowBytes = width * bytesPerSample;
    const int64_t planeBytes = rowBytes * height;
    const bool hasAlpha = channels > colourChannels;
    const int used = colourChannels + (hasAlpha ? 1 : 0);

    // The planes are unpacked only once their input is known to be there.
    std::vector<const uint8_t *> rawPlanes;
    std::vector<int64_t> rowLengths;
    if (compression == 0) {
        if (planeBytes > r.Left() / channels)
            fail();
        for (int c = 0; c < used; ++c)
            rawPlanes.push_back(r.Here() + c * planeBytes);
    } else if (compression == 1) {
        // A row byte count for every row of every channel, then the rows in that order.
        const int64_t rows = height * channels;
        if (rows > r.Left() / 2)
            fail();
        rowLengths.resize(size_t(rows));
        int64_t total = 0;
        // A PackBits run gives at most 128 bytes from 2, so a shorter row cannot fill its
        // width: refusing it keeps the unpacked planes within 64 times the file's size.
        const int64_t shortest = (rowBytes + 127) / 128 * 2;
        for (auto &length : rowLengths) {
            length = r.U(2);
            if (length < shortest)
                fail();
            total += length;
        }
        if (total > r.Left())
            fail();
    } else {
        fail();
    }

    std::vector<uint8_t> planes;
    if (compression == 1) {
        planes.resize(size_t(planeBytes * used));
        const uint8_t *in = r.Here();
        for (int c = 0; c < used; ++c) {
            for (int64_t y = 0; y < height; ++y) {
                const int64_t length = rowLengths[size_t(c * height + y)];
                unpackRow(in, length, planes.data() + c * planeBytes + y * rowBytes, rowBytes);
                in += length;
            }
        }
        for (int c = 0; c < used; ++c)
            rawPlanes.push_back(planes.data() + c * planeBytes);
    }

    TpgColorMap result;
    result.SetColorFormat(cfRGBA8);
    result.SetSize(int(width), int(height));
    // The map's RGBA bytes are B, G, R, A; a 16-bit sample keeps its high byte.
    for (int64_t y = 0; y < height; ++y) {
        uint8_t *out = result.ScanLine(int(y));
        const int64_t rowStart = y * rowBytes;
        for (int64_t x = 0; x < width; ++x) {
            const int64_t at = rowStart + x * bytesPerSample;
            const uint8_t red = rawPlanes[0][at];
            const uint8_t green = colourChannels == 3 ? rawPlanes[1][at] : red;
            const uint8_t blue = colourChannels == 3 ? rawPlanes[2][at] : red;
            out[x * 4 + 0] = blue;
            out[x * 4 + 1] = green;
            out[x * 4 + 2] = red;
            out[x * 4 + 3] = hasAlpha ? rawPlanes[size_t(colourChannels)][at] : 255;
        }
    }
    map.Assign(result);
    map.Changed();
}

} // namespace studio
