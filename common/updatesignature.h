// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Program files of an update carry a detached Ed25519 signature (libsodium) by the update
// publisher; the client hands over, and the updater installs, only files whose signature
// verifies with the publisher's public key. Keys travel as 64 hex digits.
class UpdateSignature
{
public:
    // The publisher's public key that a new install trusts (a setting can replace it).
    static QByteArray defaultPublicKeyHex();

    // True when signature (64 bytes) is a valid signature of data by the key (hex).
    static bool verify(QByteArrayView data, QByteArrayView signature, const QByteArray &publicKeyHex);

    // For the stand-in server and tests: a key pair made from a seed of any length (hashed to
    // the 32 bytes Ed25519 takes), and a signature with its secret key.
    struct KeyPair
    {
        QByteArray publicKeyHex;
        QByteArray secretKey; // 64 bytes
    };
    static KeyPair keyPairFromSeed(QByteArrayView seed);
    static QByteArray sign(QByteArrayView data, const QByteArray &secretKey);
};
