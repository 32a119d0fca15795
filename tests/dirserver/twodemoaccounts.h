// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "localdirserver.h"
#include "rawclient.h"

#include <gtest/gtest.h>

// A stand-in server with two companies logged in on connections of their own: demo (10001)
// and demo9 (10009), for what one account writes and the other must not see.
class TwoDemoAccountsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
        ASSERT_EQ(demo.login("demo", "demo123"), "OK\t10001");
        ASSERT_EQ(demo9.login("demo9", "demo123"), "OK\t10009");
    }

    LocalDirServer server;
    RawClient demo { server.port() };
    RawClient demo9 { server.port() };
};
