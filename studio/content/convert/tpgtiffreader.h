// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/content/convert/tpgdecodeprogress.h"
#include "studio/content/convert/tpgrowshrinker.h"

class QByteArray;

namespace studio {

class TpgColorMap;

// Reads the first picture of a TIFF file held in memory into map as RGBA, whatever its
// photometric kind (RGB, palette, greyscale...), shrunk to fit within maxPixels
// (TpgRowShrinker). It is decoded a strip or tile row at a time, telling progress after each;
// a strip or tile row of more than 16 million pixels is refused. A corrupt file, one libtiff
// cannot turn into RGBA or a size above kMaxRasterPixels raises "Could not read file";
// libtiff prints nothing.
void ReadTiff(const QByteArray &data, TpgColorMap &map, int64_t maxPixels = kMaxShownPixels,
              const TpgProgress &progress = {});

} // namespace studio
