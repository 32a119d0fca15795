// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/dirserveroptions.h"

#include <QByteArray>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

class DirServer;
class DirStore;

// The server library run in the test's own process, on a thread of its own, for tests of what
// it answers rather than of the program. The sample database of a seed is generated once per
// test program and copied for each server, so a test may write to it. The API is that of
// DirServerProcess, so a test talks to it the same way: through real loopback sockets.
//
//   LocalDirServer server;
//   ASSERT_TRUE(server.isReady()) << qPrintable(server.failure());
//   RawClient client(server.port());
class LocalDirServer
{
public:
    // Where the server keeps its database: a copy of the sample file, or in memory as the
    // stand-in does by default (its worker jobs then run on the server's thread).
    enum class Store { File, Memory };
    // The database of options.seed and options.scale; options.databasePath is ignored.
    explicit LocalDirServer(DirServerOptions options = {}, Store store = Store::File);
    ~LocalDirServer();

    bool isReady() const { return m_port != 0; }
    QString failure() const { return m_failure; }
    quint16 port() const { return m_port; }
    quint16 controlPort() const { return m_controlPort; }
    QByteArray publicKeyHex() const { return m_publicKeyHex; }
    // The copy of the sample database the server serves; empty in memory.
    QString databasePath() const { return m_databasePath; }

    // A client connected through a socket pair rather than loopback TCP, served as an accepted
    // one is; the client's end (for RawClient to take over), or -1. The server's end sends
    // through a buffer of sendBufferBytes that, unlike loopback TCP's, never grows: a little
    // unread output fills it and holds the server's later writes back, as for a client that
    // has stopped reading.
    int connectPair(int sendBufferBytes);
    // Sends one control command and returns its reply line without the line end (empty when
    // none came).
    QByteArray control(const QByteArray &command);
    // Runs work on the server's thread after what waits there, without waiting for it: a test
    // holds the server busy this way.
    void post(std::function<void()> work);
    // The same with the server's database (in memory too), for a look at what is stored.
    void postOnStore(std::function<void(DirStore &store)> work);
    // The same with the server itself, for a state a test stages that no client can bring.
    void postOnServer(std::function<void(DirServer &server)> work);

private:
    QTemporaryDir m_folder;
    QThread m_thread;
    QObject *m_threadContext = nullptr; // lives on m_thread
    DirServer *m_server = nullptr; // made, run and deleted on m_thread
    QTcpSocket m_control;
    QString m_failure;
    quint16 m_port = 0;
    quint16 m_controlPort = 0;
    QByteArray m_publicKeyHex;
    QString m_databasePath;
};
