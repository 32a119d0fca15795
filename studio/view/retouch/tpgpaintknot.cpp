// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/view/retouch/tpgpaintknot.h"

#include "studio/view/retouch/tpgpixels.h"

#include "studio/model/raster/tpgmap.h"

#include <algorithm>

namespace studio {

// Copies a square of a 4-byte-per-pixel bitmap into the knot row by row, moving coordinates that
// fall outside to the nearest edge pixel, so the patch is complete wherever its centre lies.
void TpgPaintKnot::Take(const TpgBitmap &bitmap, int x, int y, int size)
{
    X = x;
    Y = y;
    Size = std::max(size, 1);
    Half = Size / 2;
    Pixels.assign(size_t(Size) * size_t(Size), 0);
    if (bitmap.IsEmpty() || bitmap.BytesPerPixel() != 4)
        return;
    for (int row = 0; row < Size; ++row) {
        const int by
            = std::clamp(int64_t(Y) - Half + row, int64_t(0), int64_t(bitmap.Height() - 1));
        for (int col = 0; col < Size; ++col) {
            // With X 0, Size 6 and Half 3, columns 0 to 3 all read bitmap column 0.
            const int bx
                = int(std::clamp(int64_t(X) - Half + col, int64_t(0), int64_t(bitmap.Width() - 1)));
            Pixels[size_t(row) * size_t(Size) + size_t(col)]
                = ReadPixel(bitmap.PixelAddress(bx, by));
        }
    }
}

} // namespace studio
