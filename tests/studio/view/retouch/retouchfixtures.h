// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/raster/tpgmap.h"

#include <cstdint>
#include <memory>

namespace studio::test {

// A 4-byte-per-pixel photo of one colour (byte i of the value is memory byte i).
std::unique_ptr<TpgBitmap> MakePhoto(int width, int height, uint32_t color);

uint32_t PixelOf(const TpgBitmap &bitmap, int x, int y);
void SetPixelOf(TpgBitmap &bitmap, int x, int y, uint32_t color);
void FillRect(TpgBitmap &bitmap, int x0, int y0, int x1, int y1, uint32_t color);

} // namespace studio::test
