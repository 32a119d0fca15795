// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/geometry/tpgcolorformat.h"

#include <cstdint>

class QImage;

namespace studio {

class TpgColorMap;

// Copies between QImage and colour maps. The window system's 24-bit picture is
// QImage::Format_RGB888 (bytes R, G, B, so rows are reordered to the map's B, G, R), its 32-bit
// one QImage::Format_ARGB32 (0xAARRGGBB per pixel, the map's RGBA format, so rows move as
// they are on a little-endian machine).

// Every pixel of a 24- or 32-bit image gets the colour 0xAARRGGBB (alpha only in 32 bits);
// other formats and empty images are left alone.
void FillBitmap(QImage &image, uint32_t color);
// Every alpha byte of a 32-bit image becomes 255 minus itself; other formats are left alone.
void InvertAlpha(QImage &image);

// 24 bits give the RGB format, 32 bits the RGBA format with the alpha kept; any other image is
// converted to RGB. Nothing for a null image or map.
void BitmapToColorMap(const QImage &image, TpgColorMap *map);
// Each row of the image read as pixels of sourceFormat, converted into targetFormat. A
// sourceFormat whose pixel size is not the image's raises "Unsupported Color Depth" (a row
// would be read past its end).
void BitmapToColorMapAs(const QImage &image, const TpgColorFormat &sourceFormat, TpgColorMap *map,
                        const TpgColorFormat &targetFormat);
// RGB maps become 24-bit images, RGBA maps 32-bit ones; any other format raises "Unsupported
// Color Depth", an image too large to make "Out of memory".
void ColorMapToBitmap(const TpgColorMap &map, QImage &image);

// The largest picture a decoder makes, in pixels: a header asking for more is refused before
// anything is allocated.
inline constexpr int64_t kMaxRasterPixels = int64_t(1) << 27;
// Raises "Could not read file" unless width and height are positive and their product is at
// most kMaxRasterPixels.
void CheckRasterSize(int64_t width, int64_t height);

} // namespace studio
