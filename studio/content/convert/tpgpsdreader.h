// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/content/convert/tpgdecodeprogress.h"
#include "studio/content/convert/tpgrowshrinker.h"

class QByteArray;

namespace studio {

class TpgColorMap;

// Reads the merged picture of a Photoshop file (RGB or greyscale, 8 or 16 bits a channel, raw or
// PackBits) into map as RGBA, shrunk to fit within maxPixels (TpgRowShrinker); a fourth
// channel is the alpha. Rows are unpacked one at a time, progress told every few. Anything
// else, and every length that points past the data, a side above 30,000 pixels (the format's
// own limit) or a size above kMaxRasterPixels, raises
// "Could not read file" before the map is touched.
void ReadPsd(const QByteArray &data, TpgColorMap &map, int64_t maxPixels = kMaxShownPixels,
             const TpgProgress &progress = {});

} // namespace studio
