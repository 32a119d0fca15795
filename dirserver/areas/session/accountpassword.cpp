// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/session/accountpassword.h"

#include <sodium.h>

#include <atomic>

namespace {

// Makes and checks the stored password strings through libsodium. hash() covers a whole password,
// bindEnding() puts an account's ending in front of a shared stem hash, and verify() tells the two
// forms apart by the mark at the start. Both hash() and verify() go through sodiumReady(), so
// callers need not initialise the library.
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19 * 1024 * 1024;

std::atomic<bool> testCost = false;

// "$ending$<the ending in hex>$<the stem's hash>"
constexpr QByteArrayView kEndingMark = "$ending$";

bool sodiumReady()
{
    // The static is initialised once even if several worker threads arrive together. sodium_init()
    // returns 1 when the library was already set up, hence the test for 0 or more.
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

QByteArray AccountPassword::bindEnding(const QByteArray &stemHash, QByteArrayView ending)
{
    if (stemHash.isEmpty() || ending.isEmpty())
        return {};
    // The ending "007" gives "$ending$303037$" and then the stem hash. Hex digits cannot contain
    // '$', so verify() finds where the ending stops.
    return kEndingMark.toByteArray()
        .append(ending.toByteArray().toHex())
        .append('$')
        .append(stemHash);
}

bool AccountPassword::verify(QByteArrayView password, const QByteArray &hash)
{
    if (hash.startsWith(kEndingMark)) {
        const qsizetype end = hash.indexOf('$', kEndingMark.size());
        if (end < 0)
            return false;
        const QByteArray ending
            = QByteArray::fromHex(hash.mid(kEndingMark.size(), end - kEndingMark.size()));
        if (ending.isEmpty() || !password.endsWith(ending))
            return false;
        const QByteArray stemHash = hash.mid(end + 1);
        // A stem hash is a plain one: the form does not nest.
        return !stemHash.startsWith(kEndingMark)
            && verify(password.chopped(ending.size()), stemHash);
    }
    // crypto_pwhash_STRBYTES counts the terminating zero, so a valid string is always shorter than
    // that.
    if (password.isEmpty() || hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES
        || !sodiumReady()) {
        return false;
    }
    const QByteArray stored = hash; // zero-terminated for the C interface
    return crypto_pwhash_str_verify(stored.constData(), password.data(),
                                    static_cast<unsigned long long>(password.size()))
        == 0;
}
