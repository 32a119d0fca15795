// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The stored form of an account's login password: a salted Argon2id hash string (libsodium),
// taken over the password's exact bytes. Unlike the client's PasswordHash it keeps letter
// case, since the server compares the login password exactly. Cost t=2, m=19 MiB: the
// common minimum for interactive logins, and quick enough for a server that generates its
// sample accounts at every fresh start.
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
    static bool verify(QByteArrayView password, const QByteArray &hash);
};
