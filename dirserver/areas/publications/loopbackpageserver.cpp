// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/publications/loopbackpageserver.h"

#include <QTcpSocket>
#include <QTimer>

#include <set>

namespace {

// Where the head ends (past its blank line), or -1.
qsizetype headEnd(const QByteArray &head)
{
    // Accepts CRLF or bare LF line ends, whichever blank line comes first. In "GET /a
    // HTTP/1.0\r\n\r\n" the match is at 15, so the head ends at 19.
    const qsizetype crlf = head.indexOf("\r\n\r\n");
    const qsizetype lf = head.indexOf("\n\n");
    if (crlf >= 0 && (lf < 0 || crlf < lf))
        return crlf + 4;
    return lf >= 0 ? lf + 2 : -1;
}

// The page of an error status ("404 Not Found").
QByteArray statusPage(const QByteArray &status)
{
    // The status goes into the markup unescaped, so it has to be plain text like the literals used
    // here.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + status
        + "</title></head>\n<body><h1>" + status + "</h1></body></html>\n";
}

} // namespace

LoopbackPageServer::LoopbackPageServer(PageLookup lookup)
    : m_lookup(std::move(lookup))
{
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    m_clock.start();
}

LoopbackPageServer::~LoopbackPageServer()
{
    // The sockets are the server's children; none may call back into a half-destroyed owner.
    m_server.close();
    const QList<QTcpSocket *> sockets = m_server.findChildren<QTcpSocket *>();
    // Signals are cut first because deleting an open socket can emit disconnected(), which would
    // run drop() on a socket already being destroyed.
    for (QTcpSocket *socket : sockets) {
        socket->disconnect();
        delete socket;
    }
}

bool LoopbackPageServer::listen()
{
    // Port 0 lets the system choose. A repeated call keeps the port, so addresses given out
    // earlier stay valid.
    return m_server.isListening() || m_server.listen(QHostAddress::LocalHost, 0);
}

void LoopbackPageServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        const QHostAddress peer = socket->peerAddress();
        // Runs before the new socket is entered, so the newcomer cannot be the one closed and
        // m_open stays within kMaxConnections.
        makeRoomFor(peer);
        // Entered before any handler is connected, because drop() ignores a socket that is not in
        // m_open.
        m_open.insert(socket, { peer, m_clock.elapsed() });
        m_heads.insert(socket, {});
        // Qt holds no more than this unread; the rest waits in the system's buffers.
        socket->setReadBufferSize(kMaxRequestHead + 1);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket,
                         [this, socket] { sendMore(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket,
                         [this, socket] { drop(socket); });
        // At the peer's close Qt writes what is left and then disconnects.
        QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                         [this, socket](QAbstractSocket::SocketError error) {
                             if (error != QAbstractSocket::RemoteHostClosedError)
                                 drop(socket);
                         });
        // Counts from the accept and is not extended by activity. With the socket as context, the
        // timer does nothing once the socket is deleted.
        QTimer::singleShot(kConnectionLifetimeMs, socket, [this, socket] { drop(socket); });
        // Bytes may have arrived before readyRead was connected, and no signal would announce
        // those again.
        read(socket);
    }
}

void LoopbackPageServer::boundEditions(const Page &page)
{
    if (page.publication.isEmpty())
        return;
    // The set is sorted, so its first element is the oldest edition. If 3 and 4 are being sent
    // when 5 goes out, {3, 4, 5} is one too many and the readers of 3 are cut off. If 3 goes out
    // while 4 and 5 are being sent, the loop stops at once, since a page never pushes out editions
    // newer than itself.
    std::set<quint64> editions { page.edition };
    for (const Sending &sending : std::as_const(m_sending)) {
        if (sending.publication == page.publication)
            editions.insert(sending.edition);
    }
    while (editions.size() > size_t(kMaxEditionsSent) && *editions.begin() < page.edition) {
        const quint64 oldest = *editions.begin();
        editions.erase(editions.begin());
        // Collected first, because drop() removes from m_sending and would invalidate the
        // iterator.
        QList<QTcpSocket *> readers;
        for (auto it = m_sending.cbegin(); it != m_sending.cend(); ++it) {
            if (it->publication == page.publication && it->edition == oldest)
                readers << it.key();
        }
        for (QTcpSocket *reader : std::as_const(readers))
            drop(reader);
    }
}

void LoopbackPageServer::makeRoomFor(const QHostAddress &peer)
{
    QHash<QHostAddress, int> held;
    for (const Open &open : std::as_const(m_open))
        ++held[open.peer];
    // A peer at its share pays with one of its own connections: with 16 open, its 17th closes its
    // idlest. Below the share and with all 64 taken, the peer holding most pays instead; on a tie
    // the new peer stays chosen if it is among those holding most.
    QHostAddress from = peer;
    if (held.value(peer) < kMaxConnectionsPerPeer) {
        if (m_open.size() < kMaxConnections)
            return;
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            if (it.value() > held.value(from))
                from = it.key();
        }
    }
    // The smallest activeMs is the longest without reading or writing. The drop waits until after
    // the loop because it changes m_open.
    QTcpSocket *idlest = nullptr;
    qint64 idlestMs = 0;
    for (auto it = m_open.cbegin(); it != m_open.cend(); ++it) {
        if (it->peer == from && (!idlest || it->activeMs < idlestMs)) {
            idlest = it.key();
            idlestMs = it->activeMs;
        }
    }
    if (idlest)
        drop(idlest);
}

void LoopbackPageServer::noteActive(QTcpSocket *socket)
{
    const auto found = m_open.find(socket);
    if (found != m_open.end())
        found->activeMs = m_clock.elapsed();
}

void LoopbackPageServer::read(QTcpSocket *socket)
{
    noteActive(socket);
    // An entry in m_heads means that the request is not answered yet; respond() removes it.
    const auto found = m_heads.find(socket);
    if (found == m_heads.end()) {
        socket->readAll(); // answered: dropped until the client closes
        return;
    }
    QByteArray &head = *found;
    // At most one byte more than the limit is ever held, which is enough to tell that a head is
    // too long. With 4000 bytes read, 97 more are taken.
    head += socket->read(kMaxRequestHead + 1 - head.size());

    const qsizetype lineEnd = head.indexOf('\n');
    // Until a line end arrives, all that was read counts as the request line, so an endless line
    // is refused early.
    if ((lineEnd < 0 ? head.size() : lineEnd) > kMaxRequestLine)
        return respond(socket, "414 URI Too Long", {}, false);
    const qsizetype end = headEnd(head);
    if (end < 0 || end > kMaxRequestHead) {
        if (head.size() > kMaxRequestHead)
            respond(socket, "431 Request Header Fields Too Large", {}, false);
        return;
    }
    // A finished head contains a line feed, so lineEnd is valid here. left() makes a copy, which
    // is needed because respond() removes the head that the line came from.
    answer(socket, head.left(lineEnd), end == head.size() && socket->bytesAvailable() == 0);
}

void LoopbackPageServer::answer(QTcpSocket *socket, const QByteArray &requestLine, bool whole)
{
    // trimmed() takes off the carriage return. A doubled space yields an empty fourth part and so
    // a 400.
    const QList<QByteArray> parts = requestLine.trimmed().split(' ');
    if (parts.size() != 3 || !parts.at(1).startsWith('/') || !parts.at(2).startsWith("HTTP/1."))
        return respond(socket, "400 Bad Request", {}, whole);
    if (parts.at(0) != "GET")
        return respond(socket, "405 Method Not Allowed", {}, whole);
    // The lookup gets the path still percent-encoded; decoding is left to it.
    QByteArray path = parts.at(1);
    const qsizetype query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    const std::optional<Page> page = m_lookup(path);
    if (!page)
        return respond(socket, "404 Not Found", {}, whole);
    respond(socket, page->location.isEmpty() ? "200 OK" : "302 Found", *page, whole);
}

void LoopbackPageServer::respond(QTcpSocket *socket, const QByteArray &status,
                                 const Page &page, bool whole)
{
    // From here on read() discards whatever else the client sends.
    m_heads.remove(socket);
    // Errors and redirects come without a body and get the small status page, with the default
    // HTML type to match. The length sent is that of the body chosen here.
    const bool empty = page.body.isEmpty();
    const QByteArray body = empty ? statusPage(status) : page.body;
    QByteArray response = "HTTP/1.0 " + status + "\r\nContent-Type: "
        + (empty ? Page().contentType : page.contentType) + "\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nCache-Control: no-store\r\n";
    if (status.startsWith("405"))
        response += "Allow: GET\r\n";
    if (!page.location.isEmpty())
        response += "Location: " + page.location + "\r\n";
    response += "Connection: close\r\n\r\n";
    socket->write(response);
    // Comes before the insert, so editions are trimmed before this response joins those being
    // sent.
    boundEditions(page);
    m_sending.insert(socket, { body, 0, whole, page.publication, page.edition });
    sendMore(socket);
}

void LoopbackPageServer::sendMore(QTcpSocket *socket)
{
    noteActive(socket);
    const auto found = m_sending.find(socket);
    if (found == m_sending.end())
        return;
    Sending &sending = *found;
    const qsizetype size = sending.bytes.size();
    // Tops the socket's queue up to 256 KiB: with 200 KiB waiting, at most 56 KiB more are added.
    // Each bytesWritten() leads back here until all is queued.
    while (sending.sent < size && socket->bytesToWrite() < kMaxQueuedPerConnection) {
        const qint64 room = kMaxQueuedPerConnection - socket->bytesToWrite();
        const qsizetype n = qsizetype(qMin<qint64>(room, size - sending.sent));
        socket->write(sending.bytes.constData() + sending.sent, n);
        sending.sent += n;
    }
    if (sending.sent < size)
        return; // bytesWritten() brings the rest
    // Copied out because erasing the entry, which also releases the body, leaves the reference
    // dangling.
    const bool close = sending.closeWhenSent;
    m_sending.erase(found);
    // Closes once the response is written, and drop() follows from disconnected(); after a
    // request not read whole, the client's close (or the lifetime) ends the connection.
    if (close)
        socket->disconnectFromHost();
}

void LoopbackPageServer::drop(QTcpSocket *socket)
{
    // Every way out of a connection comes here, some more than once.
    if (!m_open.remove(socket))
        return;
    m_heads.remove(socket);
    m_sending.remove(socket);
    // Handlers go before abort(), so the signals it emits do not come back here. Deletion is
    // deferred because this may be running inside one of the socket's own signals.
    socket->disconnect();
    socket->abort();
    socket->deleteLater();
}
