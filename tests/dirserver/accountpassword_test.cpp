// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/session/accountpassword.h"
#include "dirserver/server/dirserveroptions.h"

#include <gtest/gtest.h>

// Checks how account passwords are hashed and verified, and which hashing cost the server's
// options select. The cost is a setting shared by the whole process and used by hash(), while
// verify() goes by the cost written in the hash. bindEnding() turns the hash of a password's stem
// into a form that accepts the stem with one given ending.
TEST(AccountPassword, ProgramTakesTheStrongCostAndTestsTheLeast)
{
    // The encoded string names its cost: "$argon2id$v=19$m=<KiB>,t=<passes>,p=1$...".
    const bool saved = AccountPassword::isTestCost();
    struct Case
    {
        bool testCost;
        const char *cost;
    };
    for (const Case c : { Case { false, "$m=19456,t=2,p=1$" }, Case { true, "$m=8,t=1,p=1$" } }) {
        SCOPED_TRACE(c.testCost);
        AccountPassword::setTestCost(c.testCost);
        const QByteArray hash = AccountPassword::hash("Demo123");
        EXPECT_TRUE(hash.startsWith(QByteArray("$argon2id$v=19").append(c.cost)))
            << hash.constData();
        // The setting is switched between hashing and verifying, so a verify() that used the
        // current cost instead of the hash's own would fail.
        AccountPassword::setTestCost(!c.testCost);
        EXPECT_TRUE(AccountPassword::verify("Demo123", hash)) << "whatever the cost now";
        EXPECT_FALSE(AccountPassword::verify("demo123", hash));
    }
    // Puts back the setting for the tests that follow in this process. The checks above do not
    // return on failure, so this line is still reached.
    AccountPassword::setTestCost(saved);
}

TEST(AccountPassword, BoundEndingTakesTheStemAndThatEndingOnly)
{
    const QByteArray stemHash = AccountPassword::hash("pass");
    ASSERT_FALSE(stemHash.isEmpty());
    const QByteArray bound = AccountPassword::bindEnding(stemHash, "008");
    ASSERT_FALSE(bound.isEmpty());
    struct Case
    {
        const char *password;
        bool right;
    };
    // The wrong ones are near misses. Taking "008" off "pass0008" leaves "pass0", off "xpass008"
    // leaves "xpass" and off "008" nothing; none of these is the stem.
    for (const Case c :
         { Case { "pass008", true }, Case { "pass003", false }, Case { "pass", false },
           Case { "008", false }, Case { "pass0008", false }, Case { "xpass008", false },
           Case { "Pass008", false }, Case { "pass008 ", false }, Case { "", false } }) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(AccountPassword::verify(c.password, bound), c.right);
    }
    EXPECT_TRUE(AccountPassword::verify("pass", stemHash)) << "the stem's hash as it is";
    // With no ending or no stem hash there is nothing to bind, and the empty result tells the
    // caller so.
    EXPECT_TRUE(AccountPassword::bindEnding(stemHash, "").isEmpty());
    EXPECT_TRUE(AccountPassword::bindEnding({}, "008").isEmpty());

    // Damaged stored forms are refused, never taken as a match.
    const QByteArray damagedForms[] = {
        "$ending$303038",
        "$ending$303038$",
        QByteArray("$ending$$").append(stemHash),
        QByteArray("$ending$zz$").append(stemHash),
        QByteArray("$ending$38$").append(AccountPassword::bindEnding(stemHash, "00")), // nested
        bound.chopped(1),
    };
    // "303038" is "008" in hex. The forms lack the stem hash, the ending or valid hex digits, or
    // have lost their last character. The nested one binds "00" and then "8" (hex 38), which would
    // add up to "pass008" if verify() unwrapped more than one layer.
    for (const QByteArray &damaged : damagedForms) {
        SCOPED_TRACE(damaged.constData());
        EXPECT_FALSE(AccountPassword::verify("pass008", damaged));
    }
}

TEST(DirServerOptions, HashCostIsStrongUnlessTestIsAsked)
{
    struct Case
    {
        QStringList arguments;
        DirServerOptions::Parse parse;
        bool testHashCost;
    };
    // The strong cost is the default. An unknown or absent value is an error and also leaves the
    // flag false, so a mistyped option does not lead to the cheap cost.
    const Case cases[] = {
        { {}, DirServerOptions::Parse::Ok, false },
        { { "--hash-cost", "strong" }, DirServerOptions::Parse::Ok, false },
        { { "--hash-cost", "test" }, DirServerOptions::Parse::Ok, true },
        { { "--hash-cost", "cheap" }, DirServerOptions::Parse::Error, false },
        { { "--hash-cost" }, DirServerOptions::Parse::Error, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(' ')));
        DirServerOptions options;
        QString message;
        // The program's name stands first, as in argv, and is not an option.
        EXPECT_EQ(DirServerOptions::parse(QStringList { "tavo-dirserver" } + c.arguments, options,
                                          message),
                  c.parse);
        EXPECT_EQ(options.testHashCost, c.testHashCost);
    }
}
