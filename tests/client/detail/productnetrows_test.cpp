// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/detail/productnetrows.h"

#include "client/base/featurepassword.h"
#include "client/base/settings.h"
#include "client/print/reportoptions.h"
#include "common/passwordhash.h"
#include "tests/support/clientglobalsguard.h"
#include "tests/support/fakeprompts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The value of PasswordFor with no feature protected.
constexpr int NoneProtected = 17825792;

class ProductNetRowsTest : public ::testing::Test
{
protected:
    // Hashes the password once for the whole suite. The tests share the result, as none of them
    // changes it.
    static void SetUpTestSuite() { s_hash = QString::fromLatin1(PasswordHash::hash(u"Secret"_s)); }
    // The starting point is net rows shown and nothing protected. The first test also calls this
    // between its cases.
    void SetUp() override
    {
        Settings.Subtype = 0;
        Settings.ShowNets = true;
        Settings.PrintDtlOps = ReportField::PriceCodes;
        Settings.PasswordFor = NoneProtected;
        Settings.PasswordHash.clear();
        Settings.UnlockedFeatures = 0;
    }
    // The net prices behind the password, locked or unlocked.
    static void protectNets(bool unlocked)
    {
        // Adds the net price bit to the neutral value, so no other feature becomes protected.
        // Locked and unlocked differ only in UnlockedFeatures.
        Settings.PasswordFor = NoneProtected | FeatureBit::NetPrices;
        Settings.PasswordHash = s_hash;
        Settings.UnlockedFeatures = unlocked ? FeatureBit::NetPrices : 0;
    }

    static QString s_hash;
    ClientGlobalsGuard globals;
    FakePrompts prompts;
};

QString ProductNetRowsTest::s_hash;

TEST_F(ProductNetRowsTest, TheRowsStartShownOnlyWhenNothingWouldBeAsked)
{
    const struct
    {
        bool showNets;
        int subtype;
        int protection; // 0 none, 1 locked, 2 unlocked
        bool shown;
    } cases[] = { { true, 0, 0, true },  { false, 0, 0, false }, { true, 7, 0, false },
                  { true, 0, 1, false }, { true, 0, 2, true } };
    for (const auto &c : cases) {
        // Clears the protection the case before may have set, which would otherwise leak into the
        // cases without a password.
        SetUp();
        Settings.ShowNets = c.showNets;
        Settings.Subtype = c.subtype;
        if (c.protection)
            protectNets(c.protection == 2);
        EXPECT_EQ(NetRowsShownAtStart(), c.shown) << c.showNets << c.subtype << c.protection;
    }
    // Holds for the locked case too: the start hides the rows instead of asking for the password.
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ProductNetRowsTest, ShowingAsksThePasswordAndHidingLocksThemAgain)
{
    // Starts locked and hidden. The Nets bit is set while the rows are hidden, the opposite of
    // ShowNets, and the two have to change together.
    protectNets(false);
    Settings.ShowNets = false;
    Settings.PrintDtlOps |= ReportField::Nets;

    // Cancelled: nothing changes.
    EXPECT_FALSE(SetNetRowsShown(true));
    EXPECT_FALSE(Settings.ShowNets);
    EXPECT_EQ(Settings.PrintDtlOps, ReportField::PriceCodes | ReportField::Nets);

    prompts.passwords << u"Secret"_s;
    EXPECT_TRUE(SetNetRowsShown(true));
    EXPECT_TRUE(Settings.ShowNets);
    EXPECT_EQ(Settings.PrintDtlOps, ReportField::PriceCodes);
    // One prompt was cancelled and one answered.
    EXPECT_EQ(prompts.shown.size(), 2);

    EXPECT_TRUE(SetNetRowsShown(false));
    EXPECT_FALSE(Settings.ShowNets);
    EXPECT_EQ(Settings.PrintDtlOps, ReportField::PriceCodes | ReportField::Nets);
    // Hiding takes the unlocked bit away again, so the next showing needs the password. Hiding
    // itself asks nothing, and the prompt count stays at 2.
    EXPECT_EQ(Settings.UnlockedFeatures & FeatureBit::NetPrices, 0);
    EXPECT_EQ(prompts.shown.size(), 2);
}

} // namespace
