// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/updatesignature.h"

#include <sodium.h>

namespace {

bool sodiumReady()
{
    // sodium_init gives 0 the first time, 1 when already initialised and -1 on failure. The static
    // keeps the first answer, so a failure is not retried.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char *bytes(QByteArrayView data)
{
    return reinterpret_cast<const unsigned char *>(data.data());
}

} // namespace

QByteArray UpdateSignature::defaultPublicKeyHex()
{
    return QByteArrayLiteral("e46cc6e5d2e43fa455810575453555def4362f53ec51478d94e881bc0e02b41e");
}

bool UpdateSignature::verify(QByteArrayView data, QByteArrayView signature,
                             const QByteArray &publicKeyHex)
{
    const QByteArray key = QByteArray::fromHex(publicKeyHex);
    // libsodium takes bare pointers and reads fixed lengths from them, so the sizes must be
    // checked first. The hex text is measured too because fromHex skips characters that are not
    // hex digits: 64 digits and a blank still decode to 32 bytes, but are refused here.
    if (!sodiumReady() || signature.size() != crypto_sign_BYTES
        || key.size() != crypto_sign_PUBLICKEYBYTES
        || publicKeyHex.size() != 2 * crypto_sign_PUBLICKEYBYTES) {
        return false;
    }
    return crypto_sign_verify_detached(bytes(signature), bytes(data),
                                       static_cast<unsigned long long>(data.size()), bytes(key))
        == 0;
}

UpdateSignature::KeyPair UpdateSignature::keyPairFromSeed(QByteArrayView seed)
{
    if (!sodiumReady())
        return {};
    unsigned char hashed[crypto_sign_SEEDBYTES];
    // Unkeyed and without a salt, so the same seed gives the same key pair each time.
    crypto_generichash(hashed, sizeof hashed, bytes(seed),
                       static_cast<unsigned long long>(seed.size()), nullptr, 0);
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_seed_keypair(pk, sk, hashed);
    KeyPair pair;
    pair.publicKeyHex = QByteArray(reinterpret_cast<const char *>(pk), sizeof pk).toHex();
    pair.secretKey = QByteArray(reinterpret_cast<const char *>(sk), sizeof sk);
    // Wipes the stack copies once pair holds the key; sodium_memzero is not optimised away as a
    // plain memset could be. The copy in pair.secretKey remains with the caller.
    sodium_memzero(sk, sizeof sk);
    sodium_memzero(hashed, sizeof hashed);
    return pair;
}

QByteArray UpdateSignature::sign(QByteArrayView data, const QByteArray &secretKey)
{
    // The empty result given on failure can never pass verify, which requires the full signature
    // length.
    if (!sodiumReady() || secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, bytes(data),
                         static_cast<unsigned long long>(data.size()), bytes(secretKey));
    return QByteArray(reinterpret_cast<const char *>(signature), sizeof signature);
}
