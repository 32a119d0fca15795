// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/session/accountpassword.h"

#include <sodium.h>

#include <atomic>

namespace {

constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19 * 1024 * 1024;

std::atomic<bool> testCost = false;

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

void AccountPassword::setTestCost(bool test)
{
    testCost = test;
}

bool AccountPassword::isTestCost()
{
    return testCost;
}

QByteArray AccountPassword::hash(QByteArrayView password)
{
    if (password.isEmpty() || !sodiumReady())
        return {};
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(),
                              static_cast<unsigned long long>(password.size()),
                              testCost ? crypto_pwhash_argon2id_OPSLIMIT_MIN : kOpsLimit,
                              testCost ? crypto_pwhash_argon2id_MEMLIMIT_MIN : kMemLimit,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0) {
        return {};
    }
    return QByteArray(out);
}

bool AccountPassword::verify(QByteArrayView password, const QByteArray &hash)
{
    if (password.isEmpty() || hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES
        || !sodiumReady()) {
        return false;
    }
    const QByteArray stored = hash; // zero-terminated for the C interface
    return crypto_pwhash_str_verify(stored.constData(), password.data(),
                                    static_cast<unsigned long long>(password.size()))
        == 0;
}
