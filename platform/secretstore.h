// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QString>

// Where the programs keep a secret for the next run (the saved login password), never in the
// settings. An implementation must not log or show what it holds.
class SecretStore
{
public:
    virtual ~SecretStore();
    // Empty when nothing is kept under the key.
    virtual QString read(const QString &key) = 0;
    virtual bool write(const QString &key, const QString &secret) = 0;
    virtual void remove(const QString &key) = 0;
};
