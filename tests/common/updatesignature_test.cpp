// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/updatesignature.h"

#include <gtest/gtest.h>

// Checks signing and verifying with key pairs derived from a seed. The secret key signs the bytes,
// and the public key, passed as hex text, verifies them; a changed program, another key or a
// malformed signature or key must give false.
TEST(UpdateSignature, VerifiesOnlyTheSignedBytesWithTheRightKey)
{
    const auto publisher = UpdateSignature::keyPairFromSeed("publisher");
    const auto other = UpdateSignature::keyPairFromSeed("someone else");
    // The length is given because the content has a zero byte, at which a plain C string would
    // end: 4 bytes before "program bytes" and 13 in it make 17.
    const QByteArray program("MZ\x90\0program bytes", 17);
    const QByteArray signature = UpdateSignature::sign(program, publisher.secretKey);
    ASSERT_EQ(signature.size(), 64);

    EXPECT_TRUE(UpdateSignature::verify(program, signature, publisher.publicKeyHex));
    EXPECT_FALSE(UpdateSignature::verify(program, signature, other.publicKeyHex));
    QByteArray tampered = program;
    // Index 5 lies behind the zero byte at index 3, so a check that stopped at the zero would miss
    // this change.
    tampered[5] = 'X';
    EXPECT_FALSE(UpdateSignature::verify(tampered, signature, publisher.publicKeyHex));
    EXPECT_FALSE(UpdateSignature::verify(program, signature.left(63), publisher.publicKeyHex));
    EXPECT_FALSE(UpdateSignature::verify(program, signature, "not hex"));
    EXPECT_FALSE(UpdateSignature::verify(program, QByteArray(), publisher.publicKeyHex));
}

TEST(UpdateSignature, SeedGivesTheSameKeysEveryTime)
{
    EXPECT_EQ(UpdateSignature::keyPairFromSeed("seed").publicKeyHex,
              UpdateSignature::keyPairFromSeed("seed").publicKeyHex);
    EXPECT_EQ(UpdateSignature::keyPairFromSeed("seed").publicKeyHex.size(), 64);
    EXPECT_EQ(UpdateSignature::defaultPublicKeyHex().size(), 64);
}
