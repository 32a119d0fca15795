// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgrasterformats.h"

#include "studio/content/raster/tpgrasterbmp.h"
#include "studio/content/raster/tpgrastergif.h"
#include "studio/content/raster/tpgrasterjpg.h"
#include "studio/content/raster/tpgrasterpng.h"
#include "studio/model/raster/tpgrasterformat.h"

namespace studio {

namespace {

template<class Format> TpgRasterFormatFactory factory()
{
    return [] { return std::make_unique<Format>(); };
}

} // namespace

void RegisterRasterFormats()
{
    // The order decides look-ups by part of a mime type ("image/" finds BMP); the numbers are
    // kept with the entries.
    RegisterRasterFormat(factory<TpgRasterBmp>(), 1, "image/bmp");
    RegisterRasterFormat(factory<TpgRasterPng>(), 3, "image/png");
    RegisterRasterFormat(factory<TpgRasterGif>(), 4, "image/gif;");
    RegisterRasterFormat(factory<TpgRasterJpg>(), 2, "image/jpg;image/jpeg");
}

} // namespace studio
