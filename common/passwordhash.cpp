// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "common/passwordhash.h"

#include "common/win1252codec.h"

#include <sodium.h>

#include <atomic>

namespace {

// Hashes and checks passwords through libsodium. hash() and verify() pass the password through the
// same normalised() step, so both work on equal bytes. This switch is the only setting they share,
// and only hash() reads it; being atomic, it may be set while another thread hashes.
std::atomic<bool> testCost = false;

bool sodiumReady()
{
    // A function-local static, so sodium_init() runs once even when first calls race; it returns 1
    // if already initialised, hence >= 0.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Stored hashes depend on these exact bytes: change the steps and affected passwords no longer
// verify.
QByteArray normalised(const QString &password)
{
    return Win1252Codec::fromUnicode(password.toLower());
}

} // namespace

void PasswordHash::setTestCost(bool test)
{
    testCost = test;
}

bool PasswordHash::isTestCost()
{
    return testCost;
}

QByteArray PasswordHash::hash(const QString &password)
{
    if (password.isEmpty() || !sodiumReady())
        return {};
    const QByteArray plain = normalised(password);
    char out[crypto_pwhash_STRBYTES];
    const unsigned long long opsLimit =
        testCost ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t memLimit = testCost ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                          opsLimit, memLimit)
        != 0) {
        // Typically the memory for Argon2id could not be had.
        return {};
    }
    return QByteArray(out);
}

bool PasswordHash::verify(const QString &password, const QByteArray &hash)
{
    if (password.isEmpty() || hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES
        || !sodiumReady()) {
        return false;
    }
    const QByteArray plain = normalised(password);
    const QByteArray stored = hash; // zero-terminated copy for the C interface
    return crypto_pwhash_str_verify(stored.constData(), plain.constData(),
                                    static_cast<unsigned long long>(plain.size()))
        == 0;
}
