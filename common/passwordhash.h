// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QString>

// A salted, slow hash of the login password (Argon2id through libsodium), kept in the settings
// so the check-point can test a typed password across runs without the password itself ever
// being stored. Letter case is ignored, as the check-point compares case-insensitively.
class PasswordHash
{
public:
    // Tests only (the shared test main): new hashes take libsodium's least Argon2id cost.
    // Stored strings carry their cost, so verify() takes either.
    static void setTestCost(bool test);
    static bool isTestCost();

    // Empty for an empty password (there is then nothing to check against).
    static QByteArray hash(const QString &password);
    static bool verify(const QString &password, const QByteArray &hash);
};
