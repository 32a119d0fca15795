// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/servercontext.h"

#include <QByteArray>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// The control port through which tests script the server: loopback only, one command per
// line, each answered by one line, "OK" (with data for "stats") or "ERR <why>". The commands
// are listed in docs/protocol.md. There is no authentication: it is for tests and the demo
// on one machine.
class ControlServer : public QObject
{
    Q_OBJECT
public:
    explicit ControlServer(ServerContext &context, QObject *parent = nullptr);

    bool listen(quint16 port, QString *error);
    quint16 port() const { return m_server.serverPort(); }

    // One command without its line end; the reply without its line end.
    QByteArray execute(const QByteArray &line);

private:
    void acceptConnections();
    QByteArray push(const QByteArray &target, const QByteArray &kind, const QByteArray &body);
    QByteArray closeSessions(const QByteArray &target, bool reset);
    QByteArray nextReply(const QByteArrayList &words);
    QByteArray update(const QByteArrayList &words);
    QByteArray scheduleClock(const QByteArray &when);

    ServerContext &m_context;
    QTcpServer m_server;
};
