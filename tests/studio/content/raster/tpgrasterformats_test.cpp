// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgrasterformats.h"

#include "studio/model/raster/tpgrasterformat.h"

#include <gtest/gtest.h>

using namespace studio;

namespace {

TEST(TpgRasterFormats, AnEmptyOrUnknownMimeTypeFindsNothing)
{
    ClearRasterFormats();
    RegisterRasterFormats();
    EXPECT_EQ(FindRasterFormat(""), nullptr);
    EXPECT_EQ(FindRasterFormat("image/tiff"), nullptr);
}

} // namespace
