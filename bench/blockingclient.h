// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// One client of the directory server's framing over a blocking loopback socket, for the load
// benchmarks' heavy clients and probes: no event loop, so it runs on any thread. A frame is a
// reply or a pushed message ("KIND:" ... end mark); every call blocks until it is done or the
// connection failed.
class BlockingClient
{
public:
    BlockingClient() = default;
    ~BlockingClient();
    BlockingClient(const BlockingClient &) = delete;
    BlockingClient &operator=(const BlockingClient &) = delete;

    // Connects, reads the greeting and logs in with the client's eight fields; false when any
    // step failed. A connection made before is closed first.
    bool logIn(std::uint16_t port, const QByteArray &loginPayload);
    void close();

    bool send(const QByteArray &bytes);
    bool sendRequest(quint16 code, const QByteArray &payload);
    // The next reply's body, pushes before it passed over; nothing when the connection failed.
    std::optional<QByteArray> readReply();
    // sendRequest and readReply.
    std::optional<QByteArray> request(quint16 code, const QByteArray &payload);
    // The next pushed message, replies before it passed over.
    std::optional<QByteArray> readPush();

    // For a caller's own poll loop over many clients: the socket, one read of what came
    // (false when the connection failed), and the whole frames read so far, one at a time.
    int fd() const { return m_fd; }
    bool receive();
    // A whole frame at the start of what came: a push (isPush) or a reply's body.
    std::optional<QByteArray> takeFrame(bool &isPush);

private:
    std::optional<QByteArray> next(bool wantPush);

    int m_fd = -1;
    QByteArray m_in;
    qsizetype m_start = 0; // what of m_in was taken already
};
