// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/control/controlserver.h"
#include "dirserver/server/area.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/server/dirserveroptions.h"
#include "dirserver/server/listeningserver.h"
#include "dirserver/server/servercontext.h"
#include "dirserver/server/serverscript.h"
#include "dirserver/server/sessionregistry.h"
#include "dirserver/server/updatecatalog.h"
#include "dirserver/store/dirstore.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>

#include <memory>
#include <vector>

// The stand-in directory server: opens (or makes) the database, listens on loopback for
// clients and for the control port, and gives each client a ClientConnection. The handlers
// of every area (dirServerAreas) answer through one command table. Everything runs on the
// thread that owns it, except the password checks of logins (SessionHandlers).
//
// A crowd of connections must not shut the others out: each peer address holds at most
// options.maxConnectionsPerAddress (one more is closed as soon as it is accepted), silent
// connections close (ClientConnection::setIdleLimits), and when an accept fails (no
// descriptor left) accepting pauses for a moment instead of being retried at once.
class DirServer : public QObject
{
    Q_OBJECT
public:
    explicit DirServer(const DirServerOptions &options, QObject *parent = nullptr);
    ~DirServer() override;

    bool start(QString *error);

    quint16 port() const { return m_server.serverPort(); }
    quint16 controlPort() const { return m_control.port(); }
    // "LISTENING <port> CONTROL <port> KEY <public key hex>", the line scripts wait for.
    QByteArray listeningLine() const;

    const CommandTable &commands() const { return m_commands; }
    // Serves a connected socket as it serves an accepted one, counted against its peer's
    // address (tests hand it one end of a socket pair).
    void serve(qintptr descriptor);
    // The served database, on the server's thread only (tests look at what requests left).
    DirStore &store() { return m_store; }
    // Who holds which account, on the server's thread only (tests stage sessions of a login).
    SessionRegistry &sessions() { return m_sessions; }

private:
    void acceptConnections();
    void acceptFailed();

    DirServerOptions m_options;
    DirStore m_store;
    SessionRegistry m_sessions;
    ServerScript m_script;
    UpdateCatalog m_updates;
    ServerContext m_context;
    CommandTable m_commands;
    std::vector<std::unique_ptr<AreaHandlers>> m_handlers;
    ListeningServer m_server;
    ControlServer m_control;
    QHash<QHostAddress, int> m_connectionsByAddress;
    bool m_acceptPaused = false;
};
