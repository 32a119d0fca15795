// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/adhandlers.h"
#include "dirserver/commandtable.h"
#include "dirserver/controlserver.h"
#include "dirserver/dirserveroptions.h"
#include "dirserver/dirstore.h"
#include "dirserver/producthandlers.h"
#include "dirserver/servercontext.h"
#include "dirserver/serverscript.h"
#include "dirserver/sessionhandlers.h"
#include "dirserver/sessionregistry.h"
#include "dirserver/supplierhandlers.h"
#include "dirserver/updatecatalog.h"
#include "dirserver/updatehandlers.h"
#include "dirserver/weblinkhandlers.h"

#include <QObject>
#include <QTcpServer>

// The stand-in directory server: opens (or makes) the database, listens on loopback for
// clients and for the control port, and gives each client a ClientConnection. Everything
// runs on the thread that owns it, except the password checks of logins (SessionHandlers).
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

private:
    void acceptConnections();

    DirServerOptions m_options;
    DirStore m_store;
    SessionRegistry m_sessions;
    ServerScript m_script;
    UpdateCatalog m_updates;
    ServerContext m_context;
    CommandTable m_commands;
    SessionHandlers m_sessionHandlers;
    UpdateHandlers m_updateHandlers;
    WebLinkHandlers m_webLinkHandlers;
    SupplierHandlers m_supplierHandlers;
    ProductHandlers m_productHandlers;
    AdHandlers m_adHandlers;
    QTcpServer m_server;
    ControlServer m_control;
};
