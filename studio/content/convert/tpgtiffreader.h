// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

class QByteArray;

namespace studio {

class TpgColorMap;

// Reads the first picture of a TIFF file held in memory into map as RGBA, whatever its
// photometric kind (RGB, palette, greyscale...). A corrupt file, one libtiff cannot turn into RGBA
// or a size above kMaxRasterPixels raises "Could not read file"; libtiff prints nothing.
void ReadTiff(const QByteArray &data, TpgColorMap &map);

} // namespace studio
