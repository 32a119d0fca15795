// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QTcpSocket>

#include <optional>

// A bare client of the directory server protocol for tests: writes request frames and reads
// replies and pushed messages byte by byte, with nothing of the real client's logic, so a
// test sees exactly what the server sends. Every read waits at most a few seconds.
//
//   RawClient client(server.port());
//   client.readGreeting();
//   EXPECT_EQ(client.login("demo", "demo123"), "OK\t10001");
//   EXPECT_EQ(client.request(Command::StayAlive), QByteArray(1, '\1'));
class RawClient
{
public:
    explicit RawClient(quint16 port);
    // Connects from the loopback address from (any of 127.0.0.0/8), as another peer would.
    RawClient(quint16 port, const QHostAddress &from);
    // Takes over a connected socket's descriptor (LocalDirServer::connectPair).
    struct Descriptor
    {
        int value;
    };
    explicit RawClient(Descriptor descriptor);

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    // The lines up to and including the first that starts "TAVOHELLO" or "TAVOSHTDN", each
    // without its CR LF; reads at most ten lines.
    QByteArrayList readGreeting();

    void send(QByteArrayView bytes);
    void sendRequest(quint16 code, QByteArrayView payload = {});
    // Four length bytes and that many body bytes; nothing when they do not all come.
    std::optional<QByteArray> readReply();
    // readReply for a reply that pushes sent before the server read the request may precede:
    // those are appended to pushes (each without its end mark).
    std::optional<QByteArray> readReplyAfterPushes(QByteArrayList &pushes);
    // sendRequest and readReply; an empty body when no reply came.
    QByteArray request(quint16 code, QByteArrayView payload = {});
    // A text request (the zero byte added) and the reply up to its zero byte.
    QByteArray requestText(quint16 code, QByteArrayView text);
    // Reads the greeting and sends the client's eight-field login; the reply text.
    QByteArray login(QByteArrayView loginId, QByteArrayView password, bool takeover = false);
    // The payload of that login request, for tests that frame it themselves.
    static QByteArray loginPayload(QByteArrayView loginId, QByteArrayView password,
                                   bool takeover = false);

    std::optional<QByteArray> readExactly(qsizetype count);
    // One pushed message without its end mark.
    std::optional<QByteArray> readPush();
    // True when nothing arrives within ms.
    bool staysQuiet(int ms);

    // Resets the connection at once (RST), as a client that crashed would.
    void resetConnection();
    // Ends what it sends (FIN), as a client that has closed: what it has sent stays to be read.
    void shutdownSending();

    enum class Close { Graceful, Reset, StillOpen };
    // Reads past any data until the server closes; tells a FIN from a RST. Call it before a
    // read has run into the end of the stream (Qt then closes the socket itself). received,
    // when given, gets the bytes read past.
    Close waitForClose(qint64 *received = nullptr);

private:
    bool fill(qsizetype count);

    QTcpSocket m_socket;
    QByteArray m_buffer;
    bool m_greeted = false;
};
