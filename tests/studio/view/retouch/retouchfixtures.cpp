// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "retouchfixtures.h"

#include "studio/view/retouch/tpgpixels.h"

namespace studio::test {

// Builds bitmaps of one colour and reads or writes their pixels by address. MakePhoto sets format
// and size before FillRect touches a pixel, and clears the modified flag last so that the fill
// does not count as an edit. Nothing here checks coordinates, so callers must keep them inside the
// bitmap.
std::unique_ptr<TpgBitmap> MakePhoto(int width, int height, uint32_t color)
{
    auto photo = std::make_unique<TpgBitmap>();
    photo->SetColorFormat(cfRGBA8);
    photo->SetSize(width, height);
    FillRect(*photo, 0, 0, width, height, color);
    photo->SetModified(false);
    return photo;
}

uint32_t PixelOf(const TpgBitmap &bitmap, int x, int y)
{
    return ReadPixel(bitmap.PixelAddress(x, y));
}

void SetPixelOf(TpgBitmap &bitmap, int x, int y, uint32_t color)
{
    WritePixel(bitmap.PixelAddress(x, y), color);
}

// Columns x0..x1-1 of rows y0..y1-1.
void FillRect(TpgBitmap &bitmap, int x0, int y0, int x1, int y1, uint32_t color)
{
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            SetPixelOf(bitmap, x, y, color);
    }
}

} // namespace studio::test
