// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>
#include <vector>

namespace studio {

class TpgColorMap;

// The most pixels a converted picture (PSD, TIFF) is decoded to: 4096 x 4096, more than the
// studio's window or a printed page shows of a product picture. A larger picture is decoded
// scaled down, so a small file claiming a huge size costs neither the memory nor the
// temporary file of its full size.
inline constexpr int64_t kMaxShownPixels = int64_t(1) << 24;

// The whole number each side is divided by so that the picture fits within maxPixels (1 for
// a picture that fits as it is).
int ShrinkFactor(int64_t width, int64_t height, int64_t maxPixels);

// Shrinks a picture fed row by row, top first, by averaging each factor x factor block (the
// blocks at the right and bottom edges may be smaller), colours weighted by their alpha. Rows
// are straight (not premultiplied) RGBA in the map's byte order B, G, R, A. Only one row of
// sums is held, so a picture of any height costs no more than its result.
class TpgRowShrinker
{
public:
    // target is made RGBA8 of the shrunk size of width x height (which must fit in an int
    // once shrunk).
    TpgRowShrinker(TpgColorMap &target, int64_t width, int64_t height, int factor);

    void AddRow(const uint8_t *bgra);

private:
    void flush();

    TpgColorMap &m_target;
    int64_t m_width;
    int64_t m_height;
    int m_factor;
    int m_outRow = 0;
    int m_rowsInBlock = 0;
    // Per output pixel: alpha-weighted blue, green, red, then the alpha and the pixel count.
    std::vector<uint64_t> m_sums;
};

} // namespace studio
