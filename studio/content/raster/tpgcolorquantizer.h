// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>
#include <vector>

namespace studio {

// Reduces a picture to a palette of at most maxColors colours for the palette formats (GIF).
// A picture with no more distinct colours than that keeps them exactly; any other is reduced
// by median cut over a 5-bit-per-channel histogram and mapped with Floyd-Steinberg dithering.
// Pixels marked as skipped (those that become transparent) neither count for the palette nor
// take or pass on dithering error; their index is 0 and the caller overwrites it.
class TpgColorQuantizer
{
public:
    // colors: width x height values 0x00RRGGBB, rows from the top; skip: empty, or one byte per
    // pixel, non-zero for a pixel to leave out. maxColors is 1 to 256.
    TpgColorQuantizer(const std::vector<uint32_t> &colors, const std::vector<uint8_t> &skip,
                      int width, int height, int maxColors);

    // 0x00RRGGBB; never more than maxColors entries, none when every pixel is skipped.
    const std::vector<uint32_t> &Palette() const { return m_palette; }
    // One palette index per pixel.
    const std::vector<uint8_t> &Indices() const { return m_indices; }

private:
    bool takeExactColors(const std::vector<uint32_t> &colors, const std::vector<uint8_t> &skip,
                         int maxColors);
    void medianCut(const std::vector<uint32_t> &colors, const std::vector<uint8_t> &skip,
                   int maxColors);
    void dither(const std::vector<uint32_t> &colors, const std::vector<uint8_t> &skip, int width,
                int height);
    uint8_t nearest(int red, int green, int blue);

    std::vector<uint32_t> m_palette;
    std::vector<uint8_t> m_indices;
    // The nearest palette entry for each colour at 6 bits per channel, -1 until first asked.
    std::vector<int16_t> m_nearest;
};

} // namespace studio
