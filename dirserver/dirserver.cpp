// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/dirserver.h"

#include "dirserver/clientconnection.h"
#include "dirserver/samplegenerator.h"

#include <QTcpSocket>

// Ties the server together: one context over store, sessions, script and update catalog goes to
// all handler areas and the control port, and the handlers fill one command table that each client
// connection is given. start() must succeed before clients can come; it opens the store, fills a
// new one and then opens both ports.
DirServer::DirServer(const DirServerOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_updates(options.updateFolder, options.updateKeySeed)
    , m_context { m_store, m_sessions, m_script, m_updates }
    , m_sessionHandlers(m_context)
    , m_updateHandlers(m_context)
    , m_webLinkHandlers(m_context)
    , m_supplierHandlers(m_context)
    , m_productHandlers(m_context)
    , m_adHandlers(m_context)
    , m_control(m_context)
{
    m_sessionHandlers.registerWith(m_commands);
    m_updateHandlers.registerWith(m_commands);
    m_webLinkHandlers.registerWith(m_commands);
    m_supplierHandlers.registerWith(m_commands);
    m_productHandlers.registerWith(m_commands);
    m_adHandlers.registerWith(m_commands);
    connect(&m_server, &QTcpServer::newConnection, this, &DirServer::acceptConnections);
}

DirServer::~DirServer()
{
    // Connections go first: they are in the registry and use the command table.
    m_server.close();
    // Accepted connections have this object as parent, which is how they are found here.
    const QList<ClientConnection *> connections = findChildren<ClientConnection *>();
    for (ClientConnection *connection : connections) {
        // Keeps a closed signal during deletion from running the slot that would release and
        // delete the connection again.
        connection->disconnect(this);
        delete connection;
    }
}

bool DirServer::start(QString *error)
{
    if (!m_store.open(m_options.databasePath, error))
        return false;
    // Samples go into a new database alone, so a restart keeps the existing rows.
    if (m_store.isNew()) {
        if (!SampleGenerator(m_options.seed, m_options.scale).populate(m_store)) {
            *error = QStringLiteral("could not write the sample data");
            return false;
        }
    }
    if (!m_server.listen(QHostAddress::LocalHost, m_options.port)) {
        *error = QStringLiteral("port: ") + m_server.errorString();
        return false;
    }
    return m_control.listen(m_options.controlPort, error);
}

QByteArray DirServer::listeningLine() const
{
    // Reads the ports from the listening sockets, so it is meaningful only after start(), and a
    // requested port 0 shows as the real one.
    return "LISTENING " + QByteArray::number(port()) + " CONTROL "
        + QByteArray::number(controlPort()) + " KEY " + m_updates.publicKeyHex();
}

void DirServer::acceptConnections()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto *connection = new ClientConnection(socket, m_commands, m_script, this);
        // Connected before greet(), so a close during the greeting is noticed too. deleteLater()
        // is needed because the connection is still emitting the signal.
        connect(connection, &ClientConnection::closed, this, [this, connection] {
            m_sessions.release(connection);
            connection->deleteLater();
        });
        connection->greet(m_options.maintenance);
    }
}
