// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace studio {

// Reduces a picture to a palette of at most maxColors colours for the palette formats (GIF).
// A picture with no more distinct colours than that keeps them exactly; any other is reduced
// by median cut over a 5-bit-per-channel histogram and mapped with Floyd-Steinberg dithering.
// Pixels marked as skipped (those that become transparent) neither count for the palette nor
// take or pass on dithering error; their index is 0 and the caller overwrites it.
// The pixels are read where they lie, as a map holds them: a 12-megapixel photo is not copied.
class TpgColorQuantizer
{
public:
    // pixels: width x height pixels of bytesPerPixel (3 or 4) bytes, blue, green, red and then
    // alpha, rows from the top without padding. With 4 bytes, a pixel whose alpha is below
    // skipBelowAlpha is skipped. maxColors is 1 to 256.
    TpgColorQuantizer(const uint8_t *pixels, int bytesPerPixel, int width, int height,
                      int maxColors, int skipBelowAlpha = 0);

    // 0x00RRGGBB; never more than maxColors entries, none when every pixel is skipped.
    const std::vector<uint32_t> &Palette() const { return m_palette; }
    // One palette index per pixel.
    const std::vector<uint8_t> &Indices() const { return m_indices; }
    // The indices, moved out of the quantizer.
    std::vector<uint8_t> TakeIndices() { return std::move(m_indices); }

private:
    // 0x00RRGGBB of pixel i.
    uint32_t color(size_t i) const
    {
        const uint8_t *p = m_pixels + i * size_t(m_bytesPerPixel);
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
    }
    bool skipped(size_t i) const
    {
        return m_bytesPerPixel == 4 && m_pixels[i * 4 + 3] < m_skipBelowAlpha;
    }
    bool takeExactColors(int maxColors);
    void medianCut(int maxColors);
    void dither(int width, int height);
    uint8_t nearest(int red, int green, int blue);

    const uint8_t *m_pixels;
    const int m_bytesPerPixel;
    const int m_skipBelowAlpha;
    const size_t m_pixelCount;
    std::vector<uint32_t> m_palette;
    std::vector<uint8_t> m_indices;
    // The nearest palette entry for each colour at 6 bits per channel, -1 until first asked.
    std::vector<int16_t> m_nearest;
};

} // namespace studio
