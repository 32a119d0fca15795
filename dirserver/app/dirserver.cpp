// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/app/dirserver.h"

#include "dirserver/app/areas.h"
#include "dirserver/app/samplegenerator.h"
#include "dirserver/server/clientconnection.h"

#include "common/protocol/sessioncodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace {
// The system may cap it lower (Linux: net.core.somaxconn).
constexpr int kListenBacklog = 1024;
// How long accepting pauses after an accept failed.
constexpr int kAcceptPauseMs = 200;
} // namespace

DirServer::DirServer(const DirServerOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_updates(options.updateFolder, options.updateKeySeed)
    , m_context { m_store,
                  m_sessions,
                  m_script,
                  m_updates,
                  {},
                  options.imSendsPerSecond,
                  options.imConferenceBytesPerSecond }
    , m_control(m_context)
{
    const QString samples = options.samplesFolder.isEmpty()
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/samples")
        : options.samplesFolder;
    m_updates.setStandardTemplate(QDir(samples).filePath(QLatin1String(kStandardTemplateFile)));
    for (const Area &area : dirServerAreas()) {
        if (!area.handlers)
            continue;
        for (std::unique_ptr<AreaHandlers> &handlers : area.handlers(m_context)) {
            handlers->registerWith(m_commands);
            m_handlers.push_back(std::move(handlers));
        }
    }
    connect(&m_server, &QTcpServer::newConnection, this, &DirServer::acceptConnections);
    connect(&m_server, &QTcpServer::acceptError, this, &DirServer::acceptFailed);
}

DirServer::~DirServer()
{
    // Connections go first: they are in the registry and use the command table.
    m_server.close();
    const QList<ClientConnection *> connections = findChildren<ClientConnection *>();
    for (ClientConnection *connection : connections) {
        connection->disconnect(this);
        delete connection;
    }
}

bool DirServer::start(QString *error)
{
    if (!m_store.open(m_options.databasePath, dirServerSchemas(), error))
        return false;
    if (m_store.isNew()) {
        if (!SampleGenerator(m_options.seed, m_options.scale).populate(m_store, dirServerAreas())) {
            *error = QStringLiteral("could not write the sample data");
            return false;
        }
    }
    // A file database is served in WAL mode: what is worked on off this thread (StoreWorker)
    // reads and writes beside the requests served here.
    m_store.allowSecondConnection();
    // Hundreds of clients may connect at once, while the server is busy with earlier ones:
    // past the backlog their handshakes are dropped and retried only a second or more later.
    m_server.setListenBacklogSize(kListenBacklog);
    if (!m_server.listen(QHostAddress::LocalHost, m_options.port)) {
        *error = QStringLiteral("port: ") + m_server.errorString();
        return false;
    }
    return m_control.listen(m_options.controlPort, error);
}

QByteArray DirServer::listeningLine() const
{
    return "LISTENING " + QByteArray::number(port()) + " CONTROL "
        + QByteArray::number(controlPort()) + " KEY " + m_updates.publicKeyHex();
}

void DirServer::acceptConnections()
{
    for (qintptr descriptor = m_server.takeDescriptor(); descriptor >= 0;
         descriptor = m_server.takeDescriptor()) {
        serve(descriptor);
    }
}

void DirServer::serve(qintptr descriptor)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    QHostAddress peer;
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr *>(&address), &length) == 0)
        peer = QHostAddress(reinterpret_cast<const sockaddr *>(&address));
    int &open = m_connectionsByAddress[peer];
    if (open >= m_options.maxConnectionsPerAddress) {
        // At once, so that a flood holds no descriptor and no turn of the others.
        ::close(int(descriptor));
        return;
    }
    ++open;
    auto *connection = new ClientConnection(descriptor, m_commands, m_script, this);
    connect(connection, &ClientConnection::closed, this, [this, connection, peer] {
        m_sessions.release(connection);
        if (--m_connectionsByAddress[peer] <= 0)
            m_connectionsByAddress.remove(peer);
        connection->deleteLater();
    });
    connection->setIdleLimits(m_options.loginIdleMs, m_options.sessionIdleMs);
    connection->greet(m_options.maintenance);
}

void DirServer::acceptFailed()
{
    // Out of descriptors (or memory), the next accept would fail the same way: retrying at
    // once only spins. Qt stops accepting after such an error; it starts again a moment later,
    // when closed connections may have given descriptors back.
    m_server.pauseAccepting();
    if (m_acceptPaused)
        return;
    m_acceptPaused = true;
    QTimer::singleShot(kAcceptPauseMs, this, [this] {
        m_acceptPaused = false;
        m_server.resumeAccepting();
    });
}
