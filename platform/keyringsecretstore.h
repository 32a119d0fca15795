// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/secretstore.h"

// Secrets in the system keyring (QtKeychain, service = the application name). Where no keyring
// runs (no session bus, or the keyring refuses), they go to a file that only the user can read
// and write, given at construction.
class KeyringSecretStore : public SecretStore
{
public:
    KeyringSecretStore(const QString &service, const QString &fallbackFile);

    QString read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
    void remove(const QString &key) override;

    // True once the keyring proved unusable in this run and the file is used.
    bool usingFallback() const { return m_fallback; }

private:
    QString m_service;
    QString m_fallbackFile;
    bool m_fallback;
};
