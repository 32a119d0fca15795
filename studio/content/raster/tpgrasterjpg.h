// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "studio/model/raster/tpgrasterformat.h"

namespace studio {

// JPEG through libjpeg. Reading gives an RGB map (grey and CMYK pictures converted); a stream
// that is not a JPEG at all is read by any other reader Qt has, also into RGB, so a picture
// whose mime type says JPEG is read whatever its real format. Corrupt or truncated data, or a
// progressive picture with an absurd number of scans, raises "Could not read file"; the map may
// then hold part of the picture. Writing takes RGB and RGBA maps (alpha dropped) at the
// format's quality.
class TpgRasterJpg : public TpgRasterFormat
{
public:
    void LoadFromStream(QIODevice &stream, TpgColorMap &map) override;
    void SaveToStream(QIODevice &stream, const TpgColorMap &map) override;
};

} // namespace studio
