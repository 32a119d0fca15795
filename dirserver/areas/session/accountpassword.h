// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The stored form of an account's login password: a salted Argon2id hash string (libsodium),
// taken over the password's exact bytes. Unlike the client's PasswordHash it keeps letter
// case, since the server compares the login password exactly. Cost t=2, m=19 MiB: the
// common minimum for interactive logins; the generator shares hashes between its sample
// accounts (bindEnding), so their number does not multiply it.
class AccountPassword
{
public:
    // Tests only (tavo-dirserver --hash-cost test): new hashes take libsodium's least Argon2id
    // cost, so that a test's server generates its accounts quickly. Stored strings carry their
    // cost, so verify() takes either.
    static void setTestCost(bool test);
    static bool isTestCost();

    // Empty when the password is empty or hashing failed.
    static QByteArray hash(QByteArrayView password);
    // For many accounts whose passwords are one shared stem and an ending of their own, where
    // the ending is no secret (the sample filler accounts: "pass" and the number of their login
    // id): stemHash, the hash of the stem made once, bound to an account's ending. verify() then
    // takes exactly stem + ending, at the cost of one check of the stem, while the accounts cost
    // one hash together instead of one each. Empty when stemHash or ending is.
    static QByteArray bindEnding(const QByteArray &stemHash, QByteArrayView ending);
    // Takes the strings of hash() and of bindEnding().
    static bool verify(QByteArrayView password, const QByteArray &hash);
};
