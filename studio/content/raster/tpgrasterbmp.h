// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/raster/tpgrasterformat.h"

namespace studio {

// Windows bitmaps with a codec of our own. Reads 24- and 32-bit pictures (the plain info
// header, the V2 to V5 headers with their colour masks, 16-bit ones too; bottom-up and
// top-down), palette pictures of 1, 4 and 8 bits, run-length coded or not (RLE4, RLE8), and
// those with the short OS/2 header as RGB; a 32-bit picture keeps its alpha (a plain one whose
// fourth bytes are all 0 reads as opaque). Writes RGB maps as 24-bit pictures and RGBA maps as
// 32-bit ones with a V5 header whose alpha mask lets other readers see the alpha. Every size
// and offset is checked against the bytes present before anything is allocated.
class TpgRasterBmp : public TpgRasterFormat
{
public:
    void LoadFromStream(QIODevice &stream, TpgColorMap &map) override;
    void SaveToStream(QIODevice &stream, const TpgColorMap &map) override;
};

} // namespace studio
