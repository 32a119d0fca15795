// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/convert/tpgpsdreader.h"

#include "studio/content/convert/tpgrowshrinker.h"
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
constexpr int64_t kMaxSide = 30000;
// Rows decoded between two reports of progress.
constexpr int64_t kRowsBetweenReports = 64;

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

void ReadPsd(const QByteArray &bytes, TpgColorMap &map, int64_t maxPixels,
             const TpgProgress &progress)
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
    // A Photoshop file holds at most 30,000 pixels a side; a wider row would cost its buffers
    // however few bytes packed it.
    if (width > kMaxSide || height > kMaxSide)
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

    // Where each used channel's row starts; rows are unpacked one at a time, and only once
    // all their input is known to be there.
    std::vector<int64_t> rowStarts;
    std::vector<int64_t> rowLengths;
    const uint8_t *pixelData = r.Here();
    if (compression == 0) {
        if (planeBytes > r.Left() / channels)
            fail();
    } else if (compression == 1) {
        // A row byte count for every row of every channel, then the rows in that order.
        const int64_t rows = height * channels;
        if (rows > r.Left() / 2)
            fail();
        rowLengths.resize(size_t(rows));
        int64_t total = 0;
        // A PackBits run gives at most 128 bytes from 2, so a shorter row cannot fill its
        // width: refusing it keeps the work within 64 times the file's size.
        const int64_t shortest = (rowBytes + 127) / 128 * 2;
        for (auto &length : rowLengths) {
            length = r.U(2);
            if (length < shortest)
                fail();
            total += length;
        }
        if (total > r.Left())
            fail();
        pixelData = r.Here();
        rowStarts.resize(size_t(used * height));
        int64_t at = 0;
        for (int64_t row = 0; row < used * height; ++row) {
            rowStarts[size_t(row)] = at;
            at += rowLengths[size_t(row)];
        }
    } else {
        fail();
    }

    TpgColorMap result;
    TpgRowShrinker shrinker(result, width, height, ShrinkFactor(width, height, maxPixels));
    std::vector<uint8_t> unpacked(compression == 1 ? size_t(rowBytes * used) : 0);
    std::vector<uint8_t> row(size_t(width) * 4);
    const uint8_t *samples[4] = {};
    for (int64_t y = 0; y < height; ++y) {
        if (y % kRowsBetweenReports == 0)
            ReportProgress(progress, y, height);
        for (int c = 0; c < used; ++c) {
            if (compression == 0) {
                samples[c] = pixelData + c * planeBytes + y * rowBytes;
                continue;
            }
            const size_t index = size_t(c * height + y);
            uint8_t *out = unpacked.data() + c * rowBytes;
            unpackRow(pixelData + rowStarts[index], rowLengths[index], out, rowBytes);
            samples[c] = out;
        }
        // The map's RGBA bytes are B, G, R, A; a 16-bit sample keeps its high byte.
        for (int64_t x = 0; x < width; ++x) {
            const int64_t at = x * bytesPerSample;
            const uint8_t red = samples[0][at];
            row[size_t(x * 4 + 0)] = colourChannels == 3 ? samples[2][at] : red;
            row[size_t(x * 4 + 1)] = colourChannels == 3 ? samples[1][at] : red;
            row[size_t(x * 4 + 2)] = red;
            row[size_t(x * 4 + 3)] = hasAlpha ? samples[colourChannels][at] : 255;
        }
        shrinker.AddRow(row.data());
    }
    ReportProgress(progress, height, height);
    map.Assign(result);
    map.Changed();
}

} // namespace studio
