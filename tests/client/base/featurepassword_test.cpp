// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/base/featurepassword.h"

#include "client/base/settings.h"
#include "common/passwordhash.h"
#include "tests/support/fakeprompts.h"
#include "client/base/passwordhashjob.h"
#include "tests/support/heldthreadpool.h"

#include <gtest/gtest.h>

namespace {

// The value of PasswordFor with no feature protected.
constexpr int NoneProtected = 17825792;

class FeaturePasswordTest : public ::testing::Test
{
protected:
    // Hashing is slow on purpose; one hash serves every case.
    static void SetUpTestSuite()
    {
        s_hash = QString::fromLatin1(PasswordHash::hash(QStringLiteral("Secret")));
    }

    userrec settingsWith(int protectedBits, int unlocked, bool withPassword = true) const
    {
        userrec settings;
        settings.PasswordFor = NoneProtected | protectedBits;
        settings.UnlockedFeatures = unlocked;
        if (withPassword)
            settings.PasswordHash = s_hash;
        return settings;
    }

    static QString s_hash;
};

QString FeaturePasswordTest::s_hash;

struct CheckCase
{
    const char *name;
    int protectedBits;
    int unlocked;
    int feature;
    bool quiet;
    QStringList typed; // what the user types; when it runs out he cancels
    bool expected;
    bool asks;
    int unlockedAfter;
};

// Bits as numbers: 16 start-up, 32 supplier information, 64 net prices, 128 net search,
// 256 options, 512 the protected set itself, 1024 editing one's own supplier information.
TEST_F(FeaturePasswordTest, DecisionTable)
{
    const QStringList right { QStringLiteral("Secret") };
    const QStringList otherCase { QStringLiteral("sECRET") };
    const QStringList wrongRight { QStringLiteral("secrets"), QStringLiteral("SECRET") };
    const QStringList wrong { QStringLiteral("wrong") };
    // clang-format off
    const CheckCase cases[] = {
        // name                      protected  unl  feat  quiet  typed       result asks   after
        {"unprotected",              64,        0,   32,   false, right,      true,  false, 0},
        {"unprotected, quiet",       0,         0,   64,   true,  {},         true,  false, 0},
        {"already unlocked",         32,        32,  32,   false, {},         true,  false, 32},
        {"already unlocked, quiet",  64,        64,  64,   true,  {},         true,  false, 64},
        {"locked, quiet",            64,        0,   64,   true,  right,      false, false, 0},
        {"right password unlocks",   32,        0,   32,   false, right,      true,  true,  32},
        {"other letter case",        16,        0,   16,   false, otherCase,  true,  true,  16},
        {"wrong, then right",        1024,      0,   1024, false, wrongRight, true,  true,  1024},
        {"cancelled",                256,       0,   256,  false, wrong,      false, true,  0},
        {"another feature unlocked", 32 | 64,   32,  64,   false, {},         false, true,  32},
        {"set change when unlocked", 0,         512, 512,  true,  {},         false, true,  512},
        {"set change passes",        0,         0,   512,  true,  right,      true,  true,  512},
        {"one more unlocked",        128 | 256, 256, 128,  false, right,      true,  true,  384},
    };
    // clang-format on
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        FakePrompts prompts;
        prompts.passwords = c.typed;
        userrec settings = settingsWith(c.protectedBits, c.unlocked);
        EXPECT_EQ(RequireFeaturePassword(settings, prompts, c.feature, c.quiet), c.expected);
        EXPECT_EQ(prompts.shown.size(), c.asks ? 1 : 0);
        EXPECT_EQ(settings.UnlockedFeatures, c.unlockedAfter);
    }
}

// Without a stored password hash nothing is asked, not even for the protected set.
TEST_F(FeaturePasswordTest, NoPasswordHashNeverAsks)
{
    for (const int feature : { 16, 32, 64, 128, 256, 512, 1024, 2048 }) {
        SCOPED_TRACE(feature);
        FakePrompts prompts;
        userrec settings = settingsWith(0xFF0, 0, false);
        EXPECT_TRUE(RequireFeaturePassword(settings, prompts, feature, false));
        EXPECT_TRUE(RequireFeaturePassword(settings, prompts, feature, true));
        EXPECT_TRUE(prompts.shown.isEmpty());
        EXPECT_EQ(settings.UnlockedFeatures, 0);
    }
}

// A check right after start, while the saved password's hash is still being made, waits for
// it instead of passing for want of a hash.
TEST_F(FeaturePasswordTest, HashStillInProgressIsWaitedFor)
{
    for (const bool right : { true, false }) {
        SCOPED_TRACE(right ? "right password" : "wrong password");
        // Handed to a worker that has not begun it.
        HeldThreadPool pool(PasswordHashJob::pool());
        userrec settings = settingsWith(FeatureBit::StartUp, 0, false);
        settings.Password = QStringLiteral("Secret");
        settings.PasswordHashInProgress
            = std::make_shared<PasswordHashJob>(QStringLiteral("Secret"));
        PasswordHashJob::start(settings.PasswordHashInProgress);
        FakePrompts prompts;
        prompts.passwords << (right ? QStringLiteral("secret") : QStringLiteral("other"));
        EXPECT_EQ(RequireFeaturePassword(settings, prompts, FeatureBit::StartUp, false), right);
        EXPECT_EQ(prompts.shown.size(), 1);
        EXPECT_FALSE(settings.PasswordHash.isEmpty());
    }
}

// A feature unlocked once stays unlocked for quiet calls; changing the protected set asks
// again right after a pass.
TEST_F(FeaturePasswordTest, UnlockLastsForTheRunExceptForTheProtectedSet)
{
    using namespace FeatureBit;
    userrec settings = settingsWith(NetPrices | ProtectedFeatures, 0);
    FakePrompts prompts;
    EXPECT_FALSE(RequireFeaturePassword(settings, prompts, NetPrices, true));
    prompts.passwords << QStringLiteral("Secret") << QStringLiteral("Secret");
    EXPECT_TRUE(RequireFeaturePassword(settings, prompts, NetPrices, false));
    EXPECT_TRUE(RequireFeaturePassword(settings, prompts, NetPrices, true));
    EXPECT_TRUE(RequireFeaturePassword(settings, prompts, ProtectedFeatures, false));
    EXPECT_FALSE(RequireFeaturePassword(settings, prompts, ProtectedFeatures, false));
    EXPECT_EQ(prompts.shown.size(), 3);
    EXPECT_EQ(prompts.passwordAttempts, 2);
}

// The short form works on the process's Settings and Prompts.
TEST_F(FeaturePasswordTest, GlobalSettingsAndPrompts)
{
    const userrec saved = Settings;
    Settings = settingsWith(FeatureBit::NetSearchSort, 0);
    FakePrompts prompts;
    prompts.passwords << QStringLiteral("Secret");
    EXPECT_TRUE(RequireFeaturePassword(FeatureBit::NetSearchSort));
    EXPECT_EQ(Settings.UnlockedFeatures, FeatureBit::NetSearchSort);
    EXPECT_EQ(prompts.shown.size(), 1);
    Settings = saved;
}

} // namespace
