// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>

#include <functional>
#include <optional>

class QTcpSocket;

// A small HTTP/1.0 server on 127.0.0.1 for pages the stand-in makes itself, so the client's
// embedded browser shows them without a network. It answers one GET per connection with the
// page its lookup gives for the path (the query left out), or 404, and closes; it never touches
// the file system. Everything runs on the owner's thread from socket notifications: a
// request is read as it arrives, its head bounded, and a connection that is still open after
// kConnectionLifetimeMs is dropped, so no client can hold the server or much of its memory.
// Each peer address holds at most kMaxConnectionsPerPeer of the kMaxConnections: a new
// connection past its share, or past the whole, closes the least lately active one (of its
// own address, or of the address holding most), so a peer that opens connections and leaves
// them idle cannot keep another's request out.
// A response is written in pieces as the client takes them: no more than
// kMaxQueuedPerConnection of its body waits in the socket at a time, kMaxConnections times
// that in all, and the body itself is the page's (shared), never copied whole, so a client
// that asks for a large file and reads nothing costs the server next to nothing.
// A request refused before it was read whole (too long, a body) is answered, and what else
// the client sends is read and dropped until it closes: closing with unread data would reset
// the connection, and the client could lose the answer.
class LoopbackPageServer
{
public:
    // What a path leads to: a page, or (location set) a redirect there.
    struct Page
    {
        Page() = default;
        Page(QByteArray html) // NOLINT(google-explicit-constructor): most pages are HTML
            : body(std::move(html))
        { }
        QByteArray body;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray location;
        // The publication the page belongs to (empty: none) and which of its editions: a
        // reader holds its edition's body while it reads, and at most kMaxEditionsSent of one
        // publication are sent at once.
        QByteArray publication;
        quint64 edition = 0;
    };
    // The page at a path ("/pubs/x.html"), or nothing.
    using PageLookup = std::function<std::optional<Page>(const QByteArray &path)>;

    explicit LoopbackPageServer(PageLookup lookup);
    ~LoopbackPageServer();
    LoopbackPageServer(const LoopbackPageServer &) = delete;
    LoopbackPageServer &operator=(const LoopbackPageServer &) = delete;

    // Listens on a free port of 127.0.0.1, unless it already does. False when it cannot.
    bool listen();
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }

    // The request line and headers together; a longer head is answered 431.
    static constexpr qsizetype kMaxRequestHead = 4096;
    // A longer request line is answered 414.
    static constexpr qsizetype kMaxRequestLine = 1024;
    // Connections open at once, and of one peer address.
    static constexpr int kMaxConnections = 64;
    static constexpr int kMaxConnectionsPerPeer = kMaxConnections / 4;
    static constexpr int kConnectionLifetimeMs = 10000;
    // What of a response waits to be sent on one connection at most: what the system's send
    // buffer takes at once on loopback, so a reader that reads is never kept waiting for the
    // next piece.
    static constexpr qint64 kMaxQueuedPerConnection = 256 * 1024;
    // A publication replaced while readers hold its pages stays in memory until they are done:
    // a response of a newer edition past this many cuts off the readers of the oldest.
    static constexpr int kMaxEditionsSent = 2;

private:
    void accept();
    void read(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &requestLine, bool whole);
    // whole: nothing came after the request's head, so the connection closes at once.
    void respond(QTcpSocket *socket, const QByteArray &status, const Page &page, bool whole);
    // Queues the next pieces of the socket's response while there is room.
    void sendMore(QTcpSocket *socket);
    void drop(QTcpSocket *socket);
    // Before page goes out: cuts off the readers of its publication's oldest editions while
    // more than kMaxEditionsSent would be sent at once.
    void boundEditions(const Page &page);
    // Makes room for a connection from peer: closes the least lately active connection of peer
    // when it holds its share, else of the peer holding most when all are taken.
    void makeRoomFor(const QHostAddress &peer);
    void noteActive(QTcpSocket *socket);

    PageLookup m_lookup;
    struct Open
    {
        QHostAddress peer;
        qint64 activeMs = 0; // on m_clock: the last time the connection read or wrote
    };
    QHash<QTcpSocket *, Open> m_open;
    QElapsedTimer m_clock;
    // The head read so far of each open connection not answered yet.
    QHash<QTcpSocket *, QByteArray> m_heads;
    // The response being sent on each connection answered and not yet written whole.
    struct Sending
    {
        QByteArray bytes; // the page's own, shared
        qsizetype sent = 0;
        bool closeWhenSent = false;
        QByteArray publication;
        quint64 edition = 0;
    };
    QHash<QTcpSocket *, Sending> m_sending;
    QTcpServer m_server; // after what its sockets' handlers use
};
