// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/raster/tpgrasterformat.h"

namespace studio {

// PNG through libpng. Every picture reads into an RGBA map: grey, palette and 16-bit pictures
// are converted, and transparency kept, whether from an alpha channel or from the tRNS entries
// of a palette or grey picture. RGB maps are written as RGB, RGBA maps as RGBA, at compression
// level 9. A stream libpng cannot decode whole (corrupt, truncated, too large) raises "Could
// not read file"; the map may then hold part of the picture.
class TpgRasterPng : public TpgRasterFormat
{
public:
    void LoadFromStream(QIODevice &stream, TpgColorMap &map) override;
    void SaveToStream(QIODevice &stream, const TpgColorMap &map) override;
};

} // namespace studio
