// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QByteArray;

namespace studio {

class TpgColorMap;

// Reads the merged picture of a Photoshop file (RGB or greyscale, 8 or 16 bits a channel, raw or
// PackBits) into map as RGBA; a fourth channel is the alpha. Anything else, and every length
// that points past the data or a size above kMaxRasterPixels, raises "Could not read file"
// before the map is touched.
void ReadPsd(const QByteArray &data, TpgColorMap &map);

} // namespace studio
