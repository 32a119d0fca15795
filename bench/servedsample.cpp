// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "bench/servedsample.h"

#include "bench/sampledatabase.h"
#include "dirserver/app/dirserver.h"

#include <QFile>
#include <QObject>

// Copies the cached database into a temporary folder, starts a DirServer on m_thread through
// m_context, then logs a client in from the calling thread. Each failed step returns with m_client
// null and m_failure set. The destructor goes backwards: client, server, thread, context.
ServedSample::ServedSample(const QString &cacheFolder, int scale)
{
    const QString cached = CachedSampleDatabase(cacheFolder, scale, &m_failure);
    if (cached.isEmpty())
        return;
    DirServerOptions options;
    options.seed = kSampleSeed;
    options.scale = scale;
    options.databasePath = m_folder.filePath(QStringLiteral("dir.sqlite"));
    if (!QFile::copy(cached, options.databasePath)) {
        m_failure = QStringLiteral("cannot copy the sample database");
        return;
    }
    // The copy takes over the cached file's permissions, and the server needs to write to it.
    QFile::setPermissions(options.databasePath, QFile::ReadOwner | QFile::WriteOwner);
    m_databasePath = options.databasePath;
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
    quint16 port = 0;
    // Blocking keeps the captured locals alive and has port set before it is read below.
    QMetaObject::invokeMethod(
        m_context,
        [this, &options, &port] {
            m_server = new DirServer(options);
            if (m_server->start(&m_failure))
                port = m_server->port();
        },
        Qt::BlockingQueuedConnection);
    // m_context stays set, so the destructor still deletes the server and ends the thread.
    if (port == 0)
        return;
    m_port = port;
    m_client = std::make_unique<RawClient>(port);
    const QByteArray login = m_client->login("demo", "demo123");
    if (login != "OK\t10001") {
        m_failure = QStringLiteral("login: ") + QString::fromLatin1(login);
        m_client.reset();
    }
}

ServedSample::~ServedSample()
{
    m_client.reset();
    if (!m_context)
        return;
    // The server goes on its own thread, while that thread's event loop still runs.
    QMetaObject::invokeMethod(
        m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}
