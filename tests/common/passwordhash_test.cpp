// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/passwordhash.h"

#include <gtest/gtest.h>

TEST(PasswordHash, VerifiesIgnoringCaseAndRejectsOthers)
{
    const QByteArray hash = PasswordHash::hash(QStringLiteral("S\u00e9cret42"));
    ASSERT_FALSE(hash.isEmpty());
    EXPECT_FALSE(hash.contains("cret")) << "the hash must not carry the password";
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("S\u00e9cret42"), hash));
    // Case is ignored beyond ASCII too: é and É are the same letter here, while a plain e is
    // another one.
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("s\u00c9CRET42"), hash));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("Secret42"), hash));
    EXPECT_FALSE(PasswordHash::verify(QString(), hash));
}

TEST(PasswordHash, IsSaltedAndEmptyForNoPassword)
{
    // Each hash gets its own salt, so equal passwords give different strings. Hashes therefore
    // cannot be compared with each other; only verify can tell.
    EXPECT_NE(PasswordHash::hash(QStringLiteral("pw")), PasswordHash::hash(QStringLiteral("pw")));
    EXPECT_TRUE(PasswordHash::hash(QString()).isEmpty());
    // An empty or malformed hash matches no password and must simply fail.
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("pw"), QByteArray()));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("pw"), QByteArray("not a hash")));
}

TEST(PasswordHash, ProgramTakesTheInteractiveCostAndTestsTheLeast)
{
    // The encoded string names its cost: "$argon2id$v=19$m=<KiB>,t=<passes>,p=1$...".
    const bool saved = PasswordHash::isTestCost();
    struct Case
    {
        bool testCost;
        const char *cost;
    };
    for (const Case c : { Case { false, "$m=65536,t=2,p=1$" }, Case { true, "$m=8,t=1,p=1$" } }) {
        SCOPED_TRACE(c.testCost);
        PasswordHash::setTestCost(c.testCost);
        const QByteArray hash = PasswordHash::hash(QStringLiteral("pw"));
        EXPECT_TRUE(hash.startsWith(QByteArray("$argon2id$v=19").append(c.cost))) << hash.constData();
        // The setting is turned round after hashing, so verify can succeed only by taking the cost
        // from the hash itself. Stored hashes thus stay valid when the cost changes.
        PasswordHash::setTestCost(!c.testCost);
        EXPECT_TRUE(PasswordHash::verify(QStringLiteral("PW"), hash)) << "whatever the cost now";
    }
    PasswordHash::setTestCost(saved);
}
