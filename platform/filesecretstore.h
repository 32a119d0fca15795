// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "platform/secretstore.h"

#include <QJsonObject>

// Secrets in one small file readable and writable only by its owner (mode 0600), written
// through a temporary file and a rename. The keyring's stand-in where no keyring runs.
class FileSecretStore : public SecretStore
{
public:
    explicit FileSecretStore(const QString &path);

    QString read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
    void remove(const QString &key) override;

private:
    QJsonObject load() const;
    bool save(const QJsonObject &secrets) const;

    QString m_path;
};
