// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "platform/keyringsecretstore.h"

#include "platform/filesecretstore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

constexpr int kKeyringTimeoutMs = 5000;

bool sessionBusPresent()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

// Runs a keychain job to its end. The jobs are asynchronous; the callers of a secret store
// need the answer before they go on.
bool runJob(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    bool finished = false;
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(kKeyringTimeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished)
        loop.exec();
    return finished;
}

bool keyringUnusable(QKeychain::Error error)
{
    return error != QKeychain::NoError && error != QKeychain::EntryNotFound;
}

} // namespace

KeyringSecretStore::KeyringSecretStore(const QString &service, const QString &fallbackFile)
    : m_service(service)
    , m_fallbackFile(fallbackFile)
    , m_fallback(!sessionBusPresent())
{
}

QString KeyringSecretStore::read(const QString &key)
{
    if (!m_fallback) {
        QKeychain::ReadPasswordJob job(m_service);
        job.setKey(key);
        if (runJob(job) && !keyringUnusable(job.error()))
            return job.error() == QKeychain::NoError ? job.textData() : QString();
        m_fallback = true;
    }
    return FileSecretStore(m_fallbackFile).read(key);
}

bool KeyringSecretStore::write(const QString &key, const QString &secret)
{
    if (!m_fallback) {
        QKeychain::WritePasswordJob job(m_service);
        job.setKey(key);
        job.setTextData(secret);
        if (runJob(job) && job.error() == QKeychain::NoError) {
            // A copy from a run without keyring must not outlive the move to the keyring.
            FileSecretStore(m_fallbackFile).remove(key);
            return true;
        }
        m_fallback = true;
    }
    return FileSecretStore(m_fallbackFile).write(key, secret);
}

void KeyringSecretStore::remove(const QString &key)
{
    if (!m_fallback) {
        QKeychain::DeletePasswordJob job(m_service);
        job.setKey(key);
        if (!runJob(job) || keyringUnusable(job.error()))
            m_fallback = true;
    }
    FileSecretStore(m_fallbackFile).remove(key);
}
