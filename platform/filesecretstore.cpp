// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/filesecretstore.h"

#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

constexpr qint64 kMaxSecretsBytes = 1024 * 1024;

} // namespace

FileSecretStore::FileSecretStore(const QString &path)
    : m_path(path)
{
}

QJsonObject FileSecretStore::load() const
{
    // Read at start: a pipe in its place is not opened, and a file beyond any set of secrets
    // is not read. A damaged file reads as empty; the next write replaces it.
    const RegularFile::Content content = RegularFile::read(m_path, kMaxSecretsBytes);
    if (content.status != RegularFile::Status::Opened || !content.whole)
        return {};
    return QJsonDocument::fromJson(content.data).object();
}

bool FileSecretStore::save(const QJsonObject &secrets) const
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Restrict the temporary file before the secret is in it.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    file.write(QJsonDocument(secrets).toJson(QJsonDocument::Compact));
    return file.commit();
}

QString FileSecretStore::read(const QString &key)
{
    return load().value(key).toString();
}

bool FileSecretStore::write(const QString &key, const QString &secret)
{
    QJsonObject secrets = load();
    secrets.insert(key, secret);
    return save(secrets);
}

void FileSecretStore::remove(const QString &key)
{
    QJsonObject secrets = load();
    if (!secrets.contains(key))
        return;
    secrets.remove(key);
    save(secrets);
}
