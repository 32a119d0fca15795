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
    EXPECT_TRUE(PasswordHash::verify(QStringLiteral("s\u00c9CRET42"), hash));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("Secret42"), hash));
    EXPECT_FALSE(PasswordHash::verify(QString(), hash));
}

TEST(PasswordHash, IsSaltedAndEmptyForNoPassword)
{
    EXPECT_NE(PasswordHash::hash(QStringLiteral("pw")), PasswordHash::hash(QStringLiteral("pw")));
    EXPECT_TRUE(PasswordHash::hash(QString()).isEmpty());
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("pw"), QByteArray()));
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("pw"), QByteArray("not a hash")));
}
