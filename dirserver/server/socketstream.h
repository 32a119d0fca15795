// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QObject>

#include <deque>

class QSocketNotifier;

// A connected TCP socket with QTcpSocket's buffering, read and written straight through the
// system. QTcpSocket asks the system how many bytes wait before each read (one more system call
// a request, a third of a keep-alive's cost); this reads what fits in the read-ahead at once.
//
// Reading: each time the socket is readable one receive fills the read-ahead, up to its
// bound, and readyRead() follows; a full read-ahead is not read into until read() takes from
// it. Writing: bytes go to the system at once while nothing waits before them, at most a
// megabyte a time; the rest wait in order and go as the system takes them, a megabyte at most
// each time the socket is writable, each hand-over signalled by bytesWritten(). The end
// of the peer's stream closes the socket gracefully, as an error closes it at once; both end
// with disconnected(), which is emitted once.
class SocketStream : public QObject
{
    Q_OBJECT
public:
    // Takes over a connected socket's descriptor, as accepted.
    SocketStream(qintptr descriptor, qint64 readAhead, QObject *parent = nullptr);
    ~SocketStream() override;

    // The descriptor, while the socket is not closed; -1 after.
    int descriptor() const { return m_fd; }
    // Not closed, nor closing.
    bool isConnected() const { return m_fd >= 0 && !m_closing; }

    // Bytes read ahead.
    qint64 bytesAvailable() const { return m_input.size(); }
    // Takes up to maxSize of the bytes read ahead.
    QByteArray read(qint64 maxSize);
    // Appends up to maxSize of them to into, whose room is reserved: a large request's bytes
    // are copied once, not through an array of their own.
    void readInto(QByteArray &into, qint64 maxSize);

    // A large array waits as it is (shared, not copied). continuesMessage: the bytes go on with
    // the message the previous write began (a reply's body after its length).
    void write(const QByteArray &bytes, bool continuesMessage = false);
    void write(const char *data, qint64 size) { write(QByteArray(data, size)); }
    qint64 bytesToWrite() const { return m_unsent; }
    // Drops the waiting messages of which nothing has gone yet; the rest of one partly handed
    // over stays, so what the peer reads stays whole messages. The bytes still waiting.
    qint64 dropUnstartedMessages();
    // Hands what waits to the system, as much as it takes now.
    void flush();

    // Closes once what waits is written.
    void disconnectFromHost();
    // Closes now; what waits is dropped.
    void abort();

Q_SIGNALS:
    void readyRead();
    void bytesWritten();
    void disconnected();

private:
    void readable();
    void writable();
    // False, and the socket aborted, on an error.
    bool sendWaiting();
    void updateNotifiers();
    void close();

    int m_fd = -1;
    const qint64 m_readAhead;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QByteArray m_input;
    struct Waiting
    {
        QByteArray bytes;
        bool startsMessage; // false: continues the message before it
    };
    std::deque<Waiting> m_output; // in order; small writes joined
    qsizetype m_written = 0; // of m_output's first, already handed over
    qint64 m_unsent = 0;
    bool m_closing = false;
};
