// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgrasterformats.h"

#include "studio/content/raster/tpgrastergif.h"
#include "studio/model/raster/tpgrasterformat.h"

namespace studio {

void RegisterRasterFormats()
{
    // The formats join here as they are written: BMP (1), PNG (3), GIF (4), JPEG (2).
    RegisterRasterFormat([] { return std::make_unique<TpgRasterGif>(); }, 4, "image/gif;");
}

} // namespace studio
