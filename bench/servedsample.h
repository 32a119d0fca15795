// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "tests/dirserver/rawclient.h"

#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

class DirServer;
class QObject;

// tavo-dirserver on a copy of a cached sample database (sampledatabase.h), run on a thread of
// its own, and a bare client on loopback logged in as "demo". client() is null, and failure()
// says why, when any step failed.
class ServedSample
{
public:
    ServedSample(const QString &cacheFolder, int scale);
    ~ServedSample();
    ServedSample(const ServedSample &) = delete;
    ServedSample &operator=(const ServedSample &) = delete;

    RawClient *client() const { return m_client.get(); }
    // The server's loopback port, for a client of the caller's own (0 when it did not start).
    quint16 port() const { return m_port; }
    QString failure() const { return m_failure; }
    // The copy the server serves.
    QString databasePath() const { return m_databasePath; }

private:
    QTemporaryDir m_folder;
    QString m_databasePath;
    QThread m_thread;
    QObject *m_context = nullptr; // lives on m_thread
    DirServer *m_server = nullptr; // made, run and deleted on m_thread
    std::unique_ptr<RawClient> m_client;
    quint16 m_port = 0;
    QString m_failure;
};
