// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/im/imsession.h"

#include <gtest/gtest.h>

// Checks that login ids match whatever their letter case, and not on a prefix alone.
TEST(IMSessionTest, LoginIdsCompareWithoutLetterCase)
{
    EXPECT_TRUE(IMSession::SameLogin("Demo9", "demo9"));
    EXPECT_FALSE(IMSession::SameLogin("demo9", "demo"));
}
