// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/secretstore.h"

#include <QHash>

// A keyring for tests: secrets in memory, inspectable.
class MemorySecretStore : public SecretStore
{
public:
    QString read(const QString &key) override { return secrets.value(key); }
    bool write(const QString &key, const QString &secret) override
    {
        secrets.insert(key, secret);
        return true;
    }
    void remove(const QString &key) override { secrets.remove(key); }

    QHash<QString, QString> secrets;
};
