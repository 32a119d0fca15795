// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/replyfault.h"

#include "common/wireframe.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class CommandTable;
class ServerScript;
class SocketStream;

// One client's connection: greets it, splits its bytes into requests, answers each through
// the command table in order, and sends pushed messages between requests only.
//
// A request is "in flight" from the moment it is decoded until its reply is written (which a
// scripted delay or a handler working off the server's thread can hold back); the client's
// later requests and pushes queued meanwhile wait and follow the reply, so a client never
// finds a push between its request and the reply. A frame that cannot be decoded, or whose
// length is over its command's cap, closes the connection: the stream cannot be brought back
// into step, and nothing of an over-long payload is read.
//
// Clients share the server's thread fairly: a connection serves one request per turn of the
// event loop (new bytes, a later reply, or a queued turn when more requests wait in its
// buffer), and takes no request while more than kMaxUnsentOutput of its replies wait to be
// sent (the socket's own read buffer is bounded too, so the client's sending stalls). Each
// reply, with the pushes that waited for it, is handed to the system as soon as it is made.
class ClientConnection : public QObject
{
    Q_OBJECT
public:
    // Unsent reply bytes above which the connection stops reading requests.
    static constexpr qint64 kMaxUnsentOutput = 1024 * 1024;
    // Unsent bytes (replies and pushes) above which pushes to the connection are dropped: a
    // client that does not read its socket cannot make the server keep what others send it.
    static constexpr qint64 kMaxPushBacklog = 4 * 1024 * 1024;
    // How long leaveWith() waits for the client to read its last push.
    static constexpr int kLeaveDeadlineMs = 5000;

    // Takes over the accepted socket's descriptor.
    ClientConnection(qintptr descriptor, const CommandTable &commands, ServerScript &script,
                     QObject *parent = nullptr);
    ~ClientConnection() override;

    // Banner lines, then the greeting; the maintenance greeting closes the connection.
    void greet(bool maintenance);

    // Queues "KIND:" + body + end mark. False, and nothing queued, when the kind is not four
    // printable characters ending in ':' or the body holds the end mark (the client would cut
    // the message there and read the rest as a message of its own). Past kMaxPushBacklog the
    // push is dropped (true: it was well formed).
    bool queuePush(QByteArrayView kind, QByteArrayView body);
    // Closes gracefully once the queued pushes (and a reply in flight) are written.
    void closeAfterPushes();
    // Sends the push "KIND:" + body and closes, with nothing more: the reply in flight and
    // what waits unsent are dropped (the rest of a reply already begun, up to
    // kMaxUnsentOutput, goes first; past that the connection is reset), and the connection is
    // reset when the client has not read it all within kLeaveDeadlineMs.
    void leaveWith(QByteArrayView kind, QByteArrayView body);
    // Resets the connection now (RST), whatever is in flight.
    void reset();

    // Not closed, nor closing.
    bool isOpen() const;

    // Closes the connection once the client has sent nothing for beforeLoginMs while not
    // logged in, or for loggedInMs while logged in (0: never). A request the server is still
    // working on does not count as silence.
    void setIdleLimits(int beforeLoginMs, int loggedInMs);

    // For a handler that answers later: the body its dispatch returns is dropped, and the
    // request stays in flight until answer() gives the reply.
    void deferReply();
    // The reply of the request in flight.
    void answer(const QByteArray &body);
    // For a handler whose reply is made off the server's thread: defers the reply and answers
    // with the result once reply has one (at once when it has already). A result that comes
    // after the connection has closed is dropped.
    void answerWhenReady(QFuture<QByteArray> reply);

    bool isLoggedIn() const { return m_companyId != 0; }
    int companyId() const { return m_companyId; }
    QString loginId() const { return m_loginId; }
    // The serial of the login session, which no other session has had in this run of the
    // server, on any connection; 0 while not logged in. What belongs to a session (a
    // conference's member) is kept by it, so that a later session of the same login, on this
    // connection or another, is never taken for it.
    quint64 session() const { return m_session; }
    // Starts a login session with a new serial.
    void setSession(int companyId, const QString &loginId);
    // Ends the session, if any (a new login, a takeover, the control port's kick): emits
    // sessionEnded.
    void clearSession();
    // The session's operating currency (a code; empty: none known), in which it is sent its
    // prices: the account's own at login, the one the session start asked for when the server
    // knows it, and the one a currency change (1063) made.
    QString currencyCode() const { return m_currencyCode; }
    void setCurrencyCode(const QString &code) { m_currencyCode = code; }
    // The user's instant-messaging availability: 1 available, 0 not; a login starts
    // available, the session start and the status command (7051) set it.
    int imStatus() const { return m_imStatus; }
    void setIMStatus(int status) { m_imStatus = status == 0 ? 0 : 1; }

Q_SIGNALS:
    // The socket has closed; the connection may be deleted later, and serves nothing more. Its
    // session, if any, ends with it: session() still tells which.
    void closed();
    // The login session of that serial has ended while the connection stays open; it is no
    // longer logged in when this comes. A close ends it without this signal.
    void sessionEnded(quint64 session);

private:
    void readyToRead();
    void scheduleTurn();
    void takeTurn();
    void serveNext();
    bool takeRequest(WireFrame::Request &request);
    void serve(const WireFrame::Request &request);
    void writeReply(const QByteArray &body, const std::optional<ReplyFault> &fault);
    void send(const QByteArray &bytes, bool continuesMessage = false);
    void finishRequest();
    void setPaused(bool paused);
    void outputWritten();
    void noteUnsent();
    void flushPushes();
    // Bytes waiting to be sent: the socket's and the pushes held behind a reply in flight.
    qint64 pushBacklog() const;
    void closeGracefully();
    int idleLimitMs() const;
    void armIdleTimer();
    void idleTimedOut();

    SocketStream *m_socket;
    const CommandTable &m_commands;
    ServerScript &m_script;
    QByteArray m_header; // of the request being read, while it comes in pieces
    WireFrame::Request m_request; // being read, its payload's room reserved whole
    qint64 m_frameSize = 0; // of the request being read; 0 before its header is whole
    bool m_inFlight = false;
    bool m_deferred = false;
    bool m_serving = false; // inside serve(), which answers at once or defers
    std::optional<ReplyFault> m_fault; // of the request in flight
    bool m_turnScheduled = false;
    bool m_paused = false;
    bool m_closing = false;
    QFuture<QByteArray> m_pendingReply; // of answerWhenReady, while its job may not have run
    QByteArrayList m_pushes;
    qint64 m_heldPushBytes = 0; // the bytes of m_pushes
    bool m_closeAfterPushes = false;
    int m_companyId = 0;
    QString m_loginId;
    quint64 m_session = 0;
    QString m_currencyCode;
    int m_imStatus = 1;
    QTimer m_idleTimer;
    QElapsedTimer m_sinceActivity; // the client's last bytes, or the end of a reply
    int m_idleBeforeLoginMs = 0;
    int m_idleLoggedInMs = 0;
};
