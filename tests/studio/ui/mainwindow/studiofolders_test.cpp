// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/ui/mainwindow/studiofolders.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace studio {
namespace {

TEST(StudioFolders, HandOverFolderIsTheClientsTempFolder)
{
    // The test main points the data location at a private folder.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(ClientHandOverFolder(), data + u"/TAVO/TAVO-Zidede/Temp/"_s);
}

} // namespace
} // namespace studio
