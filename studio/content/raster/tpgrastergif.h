// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/raster/tpgrasterformat.h"

#include <cstdint>

namespace studio {

// GIF through giflib. Reading takes the first frame, placed on the logical screen: painted
// pixels opaque, the frame's transparent pixels and the screen around the frame transparent
// black, in an RGBA map. Writing reduces the picture to a palette (TpgColorQuantizer); pixels
// whose alpha is below the alpha threshold take an index that no colour uses, named by a
// graphic control extension that is written only when such a pixel exists.
class TpgRasterGif : public TpgRasterFormat
{
public:
    // Larger logical screens are refused before anything is allocated for them.
    static constexpr int64_t MaxPixelCount = int64_t(1) << 26;

    // Raises "Could not read file" for a stream that is not a whole GIF frame of a screen
    // within MaxPixelCount.
    void LoadFromStream(QIODevice &stream, TpgColorMap &map) override;
    // The map must be 8-bit RGB or RGBA ("Unsupported Color Depth"); an empty map writes
    // nothing. Raises "Could not write file" when the stream takes less than the whole file.
    void SaveToStream(QIODevice &stream, const TpgColorMap &map) override;
};

} // namespace studio
