// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QQueue>
#include <QTcpServer>

// A listening socket that hands out the accepted descriptors themselves: a connection reads
// and writes its socket straight through the system (SocketStream), and taking it over from a
// QTcpSocket would need a second descriptor, which a server out of descriptors does not have.
// newConnection() follows each accept, as with QTcpServer.
class ListeningServer : public QTcpServer
{
    Q_OBJECT
public:
    using QTcpServer::QTcpServer;
    ~ListeningServer() override;

    // The next accepted descriptor, now the caller's to close; -1 when none waits.
    qintptr takeDescriptor();

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QQueue<qintptr> m_accepted;
};
