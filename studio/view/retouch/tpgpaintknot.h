// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace studio {

class TpgBitmap;

// A square patch of the photo kept around one vertex of an in-painting polygon: row i holds
// bitmap row Y - Half + i, column j bitmap column X - Half + j, each clamped into the bitmap,
// so a knot at the border repeats the border pixels.
class TpgPaintKnot
{
public:
    int X = 0;
    int Y = 0;
    int Size = 0;
    int Half = 0;
    // Size rows of Size pixels, as the bitmap holds them (see ReadPixel).
    std::vector<uint32_t> Pixels;

    // Copies the patch of side size (at least 1) around (x, y) from a 4-byte-per-pixel bitmap;
    // an empty or other bitmap gives transparent black.
    void Take(const TpgBitmap &bitmap, int x, int y, int size);

    uint32_t Pixel(int row, int col) const
    {
        return Pixels[std::size_t(row) * std::size_t(Size) + std::size_t(col)];
    }
};

// One knot per polygon vertex, in vertex order.
using TpgPaintKnotList = std::vector<TpgPaintKnot>;

} // namespace studio
