// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/tcm.h"

#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/net/heldinput.h"
#include "client/net/requestinputguard.h"
#include "client/net/tlisten.h"
#include "common/protocol/commands.h"
#include "common/protocol/dostime.h"
#include "common/wireframe.h"

#include <QCursor>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <exception>
#include <limits>
#include <new>
#include <utility>

TCM *CM = nullptr;

namespace {

// Frames smaller than this show no progress, so small requests do not flicker the status bar.
constexpr qint64 kProgressMinimum = 1000;
// How long the rest of a pushed message may take before the stream is taken to be out of step.
constexpr int kPushCompleteMs = 10000;
constexpr qsizetype kMaxGreetingLine = 4096;
// How long pushes arriving ahead of a reply may put the wait window off, in all.
constexpr qint64 kPushesPutOffWaitWindowMs = 30000;
// What the socket buffers ahead of our reads; the rest waits in the system. Without a bound,
// everything the server sends during a wait would pile up in memory.
constexpr qint64 kSocketReadBuffer = 64 * 1024;

const QString kInterruptedCaption = QStringLiteral("Connection Interrupted");
const QString kInterruptedText = QStringLiteral(
    "Your connection to the server has been interrupted.  Please make sure you are still "
    "connected to the Internet.\n\nIf you are experiencing interruptions after leaving your "
    "computer for a little while, you may have an inactivity timeout in your firewall, router, "
    "or ISP connection.  You should either turn off all inactivity timeouts, or configure TAVO "
    "to send a stay alive ping by going to Tools | Options | Communications.");
const QString kReadTimedOut = QStringLiteral("Read timed out.");
const QString kCancelled = QStringLiteral("Cancelled.");

qint32 replyCap(int expectedSize)
{
    switch (expectedSize) {
    case TCM::FileLength:
        return WireFrame::kMaxFileReply;
    case TCM::StreamLength:
        return WireFrame::kMaxStreamReply;
    case TCM::AnyLength:
        return WireFrame::kMaxTextReply;
    default:
        return expectedSize > 0 ? WireFrame::kMaxTextReply : 0;
    }
}

qint64 tickMs()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return clock.elapsed();
}

// The application-start cursor while the connection works; only where a GUI runs.
class BusyCursor
{
public:
    BusyCursor()
        : m_set(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_set)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~BusyCursor() { restore(); }
    void restore()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
        m_set = false;
    }

private:
    bool m_set;
};

} // namespace

TCM::TCM(QObject *parent)
    : QObject(parent)
    , m_socket(std::make_unique<QTcpSocket>())
    , m_listener(new TListen(*this, this))
    , StayAliveTimer(new QTimer(this))
{
    connect(StayAliveTimer, &QTimer::timeout, this, &TCM::StayAliveTimerTimer);
    connect(m_socket.get(), &QTcpSocket::readyRead, this, &TCM::onReadyRead);
    connect(m_socket.get(), &QTcpSocket::disconnected, this, &TCM::onSocketDisconnected);
    m_socket->setReadBufferSize(kSocketReadBuffer);
}

TCM::~TCM()
{
    m_socket->disconnect(this);
    m_socket->abort();
}

bool TCM::IsConnected(bool needLogin) const
{
    return m_socket->state() == QAbstractSocket::ConnectedState
        && (!needLogin || Settings.LoggedIn);
}

// --- Requests -------------------------------------------------------------------------------

bool TCM::SendRequest(quint16 code, const QByteArray &payload, int expectedSize,
                      QByteArray *destination)
{
    QByteArray ignored;
    QByteArray &out = destination ? *destination : ignored;
    const qsizetype before = out.size();
    ReplySink sink;
    sink.begin = [&](qint64 size) {
        if (expectedSize > 0)
            out.clear();
        out.reserve(out.size() + size);
    };
    sink.data = [&](QByteArrayView chunk) { out.append(chunk); };
    const bool ok = sendWithSink(code, payload, expectedSize, sink);
    // The caller sees no part of a reply that did not arrive whole.
    if (!ok && expectedSize <= 0 && out.size() > before)
        out.truncate(before);
    return ok;
}

bool TCM::sendWithSink(quint16 code, const QByteArray &payload, int expectedSize,
                       const ReplySink &sink)
{
    // A second request from inside the first, or from a timer while a connect step waits,
    // would interleave frames.
    if (Busy || m_waitLoop) {
        m_lastRequestSent = false;
        return false;
    }
    Busy = true;
    BusyCursor cursor;
    m_failure = Failure::None;
    m_failureText.clear();
    beginWaits();

    bool ok = false;
    m_frameSent = false;
    try {
        ok = runRequest(code, payload, expectedSize, sink);
    } catch (const std::exception &e) {
        fail(Failure::OutOfStep, QString::fromLocal8Bit(e.what()));
    }
    // Taken now: a box of the failure report may let another request run.
    const bool sent = m_frameSent;
    endWaits();

    Busy = false;
    // Every request, successful or not, postpones the keep-alive by a whole interval.
    if (StayAliveTimer->isActive())
        StayAliveTimer->start();
    cursor.restore();
    if (!ok)
        reportFailure();
    afterRequest();
    m_lastRequestSent = sent;
    return ok;
}

bool TCM::runRequest(quint16 code, const QByteArray &payload, int expectedSize,
                     const ReplySink &sink)
{
    if (!IsConnected(false)) {
        fail(Failure::NotConnected);
        return false;
    }
    QByteArray frame;
    try {
        frame = WireFrame::encodeRequest(code, payload);
    } catch (const std::bad_alloc &) {
        fail(Failure::OutOfMemory);
        return false;
    }
    TransferSize = frame.size();

    // What is read after the write must be this request's reply: take every push first.
    if (!drainPushes() || !writeFrame(frame))
        return false;

    // The reply keeps a pace from here on: a server that trickles it cannot stretch the wait.
    m_replyPace = TransferPace(m_readTimeoutMs);
    TransferSize = WireFrame::kReplyHeaderSize;
    qint32 length = 0;
    if (!readReplyLength(length))
        return false;

    TransferSize = length;
    if (length > replyCap(expectedSize)) {
        fail(Failure::OutOfStep,
             QStringLiteral("The server sent a reply larger than this request can take.  The "
                            "connection has been closed."));
        return false;
    }
    if (expectedSize > 0 && length != expectedSize) {
        // Read the body away so the next request's reply is read from its start.
        if (!readExactly(length, {}, 0))
            return false;
        fail(Failure::LengthMismatch);
        return false;
    }

    const char direction = length >= kProgressMinimum ? 'R' : 0;
    if (direction)
        TCPClientWorkBegin(direction);
    if (sink.begin)
        sink.begin(length);
    if (!readExactly(length, sink.data, direction))
        return false;
    if (direction)
        TCPClientWorkEnd(direction);
    return true;
}

bool TCM::drainPushes()
{
    // Take what has reached us without waiting for it to be announced. The messages are acted
    // on once the request is over (a box one shows would otherwise hold the request), in order
    // with those that come before the reply.
    m_socket->waitForReadyRead(0);
    if (!m_inbound.isEmpty() && !m_listener->Feed(std::exchange(m_inbound, QByteArray()))) {
        fail(Failure::OutOfStep);
        return false;
    }
    if (m_socket->bytesAvailable() > 0) {
        if (!m_listener->Feed(m_socket->readAll())) {
            fail(Failure::OutOfStep);
            return false;
        }
        noteNews();
    }
    // A message under way is read to its end before the write, and no further: the pushes
    // behind it are read before the reply, so a steady stream of them does not hold the
    // request until it pauses.
    const QDeadlineTimer pushDeadline(qMin(kPushCompleteMs, m_readTimeoutMs));
    while (m_listener->HasPartial()) {
        if (m_socket->bytesAvailable() > 0) {
            const qsizetype taken
                = m_listener->FeedToEnd(m_socket->peek(m_socket->bytesAvailable()));
            if (taken < 0) {
                fail(Failure::OutOfStep);
                return false;
            }
            m_socket->skip(taken);
            noteNews();
            continue;
        }
        if (pushDeadline.hasExpired() || !waitForInput(pushDeadline)) {
            // A message that does not end cannot be told apart from what follows it.
            if (m_failure == Failure::TimedOut || m_failure == Failure::None)
                fail(Failure::OutOfStep);
            return false;
        }
    }
    if (!IsConnected(false)) {
        fail(Failure::Closed);
        return false;
    }
    return true;
}

bool TCM::writeFrame(const QByteArray &frame)
{
    const char direction = frame.size() >= kProgressMinimum ? 'W' : 0;
    if (direction)
        TCPClientWorkBegin(direction);
    if (m_socket->write(frame) != frame.size()) {
        failFromSocket();
        return false;
    }
    // The server reads the request at the pace a reply keeps.
    TransferPace pace(m_readTimeoutMs);
    qint64 toWrite = m_socket->bytesToWrite();
    while (toWrite > 0) {
        const Wait wait = waitForSocket(pace.deadline());
        if (wait == Wait::Cancelled) {
            fail(Failure::Cancelled);
            return false;
        }
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            failFromSocket();
            return false;
        }
        if (wait == Wait::TimedOut) {
            fail(Failure::TimedOut, kReadTimedOut);
            return false;
        }
        pace.moved(toWrite - m_socket->bytesToWrite());
        toWrite = m_socket->bytesToWrite();
        if (direction)
            TCPClientWork(direction, frame.size() - toWrite);
    }
    if (direction)
        TCPClientWorkEnd(direction);
    // Every byte is on its way: the server may act on the request whatever comes of the reply.
    m_frameSent = true;
    if (!IsConnected(false)) {
        fail(Failure::Closed);
        return false;
    }
    return true;
}

bool TCM::readReplyLength(qint32 &length)
{
    for (;;) {
        QByteArray head;
        if (!readExactly(WireFrame::kReplyHeaderSize,
                         [&head](QByteArrayView chunk) { head.append(chunk); }, 0))
            return false;
        if (WireFrame::isPushStart(head)) {
            // The server pushed just before it read our request; the reply follows the push.
            if (!readPushInline(head))
                return false;
            continue;
        }
        length = WireFrame::readInt32(head.constData());
        if (length < 0 || length > WireFrame::kMaxReplyBody) {
            fail(Failure::OutOfStep);
            return false;
        }
        return true;
    }
}

bool TCM::readPushInline(QByteArray message)
{
    const QByteArrayView endMark(WireFrame::kPushEnd, WireFrame::kPushEndSize);
    qsizetype searchFrom = 0;
    for (;;) {
        const qsizetype end = message.indexOf(endMark, searchFrom);
        if (end >= 0) {
            // Whatever came after the end mark is the reply (or the next push).
            m_inbound.prepend(message.mid(end + WireFrame::kPushEndSize));
            message.truncate(end);
            m_listener->Queue(message);
            return true;
        }
        if (message.size() > WireFrame::kMaxPushMessage) {
            fail(Failure::OutOfStep);
            return false;
        }
        searchFrom = qMax<qsizetype>(0, message.size() - WireFrame::kPushEndSize + 1);
        if (!m_inbound.isEmpty()) {
            message.append(std::exchange(m_inbound, QByteArray()));
        } else if (m_socket->bytesAvailable() > 0) {
            message.append(readReply(WireFrame::kMaxPushMessage));
            noteNews();
        } else if (!waitForInput(m_replyPace.deadline())) {
            return false;
        }
    }
}

bool TCM::readExactly(qint64 size, const std::function<void(QByteArrayView)> &out,
                      char progressDirection)
{
    qint64 have = 0;
    while (have < size) {
        QByteArray chunk;
        if (!m_inbound.isEmpty()) {
            const qsizetype take = qsizetype(qMin<qint64>(size - have, m_inbound.size()));
            chunk = m_inbound.left(take);
            m_inbound.remove(0, take);
        } else if (m_socket->bytesAvailable() > 0) {
            chunk = readReply(size - have);
        } else if (!waitForInput(m_replyPace.deadline())) {
            return false;
        }
        if (chunk.isEmpty())
            continue;
        have += chunk.size();
        if (out)
            out(chunk);
        if (progressDirection)
            TCPClientWork(progressDirection, have);
    }
    return true;
}

QByteArray TCM::readReply(qint64 maximum)
{
    QByteArray bytes = m_socket->read(qMin(maximum, m_socket->bytesAvailable()));
    m_replyPace.moved(bytes.size());
    return bytes;
}

bool TCM::waitForInput(const QDeadlineTimer &deadline)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        fail(Failure::Closed);
        return false;
    }
    const Wait wait = waitForSocket(deadline);
    if (m_socket->bytesAvailable() > 0 && wait != Wait::Cancelled)
        return true;
    if (wait == Wait::Cancelled) {
        fail(Failure::Cancelled);
    } else if (m_socket->state() != QAbstractSocket::ConnectedState) {
        failFromSocket();
    } else if (wait == Wait::TimedOut) {
        fail(Failure::TimedOut, kReadTimedOut);
    } else {
        return true; // woken without news (another socket signal): look again
    }
    return false;
}

TCM::Wait TCM::waitForSocket(const QDeadlineTimer &deadline)
{
    if (m_cancelRequested)
        return Wait::Cancelled;
    if (deadline.hasExpired())
        return Wait::TimedOut;

    QEventLoop loop;
    bool woken = false;
    const auto wake = [&loop, &woken] {
        woken = true;
        loop.quit();
    };
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, wake);
    if (!deadline.isForever())
        timer.start(int(qMin<qint64>(deadline.remainingTime(), std::numeric_limits<int>::max())));
    QTcpSocket *socket = m_socket.get();
    connect(socket, &QTcpSocket::readyRead, &loop, wake);
    connect(socket, &QTcpSocket::bytesWritten, &loop, wake);
    connect(socket, &QTcpSocket::stateChanged, &loop, wake);
    connect(socket, &QTcpSocket::errorOccurred, &loop, wake);
    QTimer waitWindowDue;
    waitWindowDue.setSingleShot(true);
    // A coarse timer may fire a little early.
    waitWindowDue.setTimerType(Qt::PreciseTimer);
    connect(&waitWindowDue, &QTimer::timeout, this, &TCM::showWaitWindow);
    if (!m_waitWindow && !m_cancelWindow && m_waitWindowFactory) {
        // Pushes coming ahead of the reply are no silence of the server, up to a bound: a
        // server that never stops sending them still lets the user cancel.
        const qint64 due = qMin(m_waitWindowDelayMs - m_sinceNews.elapsed(),
                                kPushesPutOffWaitWindowMs - m_waitsBegan.elapsed());
        waitWindowDue.start(int(qMax<qint64>(0, due)));
    }

    {
        // The windows paint and timers run while we wait; the user can only cancel.
        const RequestInputGuard guard([this] { CancelRequest(); },
                                      [this] { return inputWindow(); });
        QEventLoop *const outer = std::exchange(m_waitLoop, &loop);
        loop.exec();
        m_waitLoop = outer;
    }
    // Ended by nothing of ours: the application is leaving all its loops.
    if (!woken)
        m_cancelRequested = true;
    if (m_cancelRequested)
        return Wait::Cancelled;
    return deadline.hasExpired() ? Wait::TimedOut : Wait::Ready;
}

void TCM::CancelRequest()
{
    // Also between two waits of one request: the wait window stays up while a pushed
    // message's box is shown before the write.
    if (!m_waitsBegan.isValid())
        return;
    m_cancelRequested = true;
    if (m_waitLoop)
        m_waitLoop->quit();
}

void TCM::beginWaits()
{
    m_cancelRequested = false;
    m_waitsBegan.start();
    m_sinceNews.start();
    // Input held during one wait stays held between the waits of the same request (a pushed
    // message's box may run meanwhile).
    HeldInput::instance().Pause();
}

void TCM::endWaits()
{
    m_waitWindow.reset();
    m_waitsBegan.invalidate();
    HeldInput::instance().Resume();
}

void TCM::noteNews()
{
    m_sinceNews.start();
}

void TCM::showWaitWindow()
{
    if (m_waitWindow || m_cancelWindow || !m_waitWindowFactory)
        return;
    m_waitWindow = m_waitWindowFactory([this] { CancelRequest(); });
    if (m_waitWindow)
        m_waitWindow->show();
}

QWidget *TCM::inputWindow() const
{
    return m_cancelWindow ? m_cancelWindow.data() : m_waitWindow.get();
}

void TCM::setPushIntervalMs(int ms)
{
    m_listener->SetInterval(ms);
}

void TCM::failFromSocket()
{
    const QAbstractSocket::SocketError error = m_socket->error();
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        if (error == QAbstractSocket::SocketTimeoutError)
            fail(Failure::TimedOut, kReadTimedOut);
        else
            fail(Failure::SocketError, m_socket->errorString());
        return;
    }
    // A reset is reported as a close too: either way the server is gone, and it is no news
    // to the user. A time-out error left from an earlier wait says nothing about the close.
    const bool closed = error == QAbstractSocket::RemoteHostClosedError
        || error == QAbstractSocket::SocketTimeoutError
        || error == QAbstractSocket::UnknownSocketError;
    fail(closed ? Failure::Closed : Failure::SocketError, m_socket->errorString());
}

void TCM::fail(Failure failure, const QString &text)
{
    m_failure = failure;
    m_failureText = text;
}

void TCM::reportFailure()
{
    switch (m_failure) {
    case Failure::None:
    case Failure::NotConnected:
    case Failure::LengthMismatch:
        // The stream is still in step; the caller sees the failure value.
        return;
    case Failure::OutOfMemory:
        // Nothing was written, so the connection stays.
        ShowWarningBox(QStringLiteral("Communications Error"), QStringLiteral("Out of memory!"));
        return;
    case Failure::Closed:
    case Failure::Cancelled:
        // The user asked for it, or the server is gone: no news to show.
        Disconnect();
        return;
    case Failure::SocketError:
    case Failure::TimedOut:
        // Part of a frame may be on its way: the stream cannot be trusted any more. Closing
        // before the box also keeps a request made from the box's event loop off the socket.
        Disconnect();
        ShowWarningBox(QStringLiteral("Communications Error"), m_failureText);
        return;
    case Failure::OutOfStep:
        Disconnect();
        ShowWarningBox(QStringLiteral("Communications Error (Exception)!"),
                       m_failureText.isEmpty()
                           ? QStringLiteral("The server sent data that could not be read.  The "
                                            "connection has been closed.")
                           : m_failureText);
        return;
    }
}

void TCM::afterRequest()
{
    if (!m_inbound.isEmpty()) {
        const QByteArray bytes = std::exchange(m_inbound, QByteArray());
        if (!m_listener->Feed(bytes) && IsConnected(false))
            Disconnect();
    }
    // Input that arrived during the request raises no new readyRead; read it from the loop.
    if (m_listening && m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &TCM::onReadyRead, Qt::QueuedConnection);
    // Pushes that came with the reply, or were held while we waited.
    m_listener->Resume();
}

bool TCM::Request(quint16 code, const QByteArray &payload, int expectedSize,
                  QByteArray *destination)
{
    if (!IsConnected(true)) {
        m_lastRequestSent = false;
        return false;
    }
    return SendRequest(code, payload, expectedSize, destination);
}

bool TCM::RequestStream(quint16 code, const QByteArray &payload, QByteArray &stream)
{
    return Request(code, payload, StreamLength, &stream);
}

QByteArray TCM::RequestText(quint16 code, const QByteArray &payload)
{
    if (!IsConnected(true))
        return {};
    return RequestTextNoLogin(code, payload);
}

QByteArray TCM::RequestTextNoLogin(quint16 code, const QByteArray &payload)
{
    QByteArray body;
    if (!SendRequest(code, payload, AnyLength, &body))
        return {};
    return WireFrame::replyText(body);
}

bool TCM::RequestOK(quint16 code, const QByteArray &payload)
{
    QByteArray reply;
    return Request(code, payload, 1, &reply) && reply.size() == 1 && reply.at(0) == 1;
}

qint32 TCM::RequestInt(quint16 code, const QByteArray &payload)
{
    QByteArray reply;
    if (!Request(code, payload, 4, &reply) || reply.size() != 4)
        return 0;
    return WireFrame::readInt32(reply.constData());
}

bool TCM::DownloadFile(quint16 code, const QByteArray &payload, const QString &folder,
                       const QString &fileName, bool overwrite, bool setFileTime)
{
    if (!IsConnected(true))
        return false;
    try {
        const QString path = folder.isEmpty() ? fileName : QDir(folder).filePath(fileName);
        const bool exists = QFileInfo::exists(path);
        const bool save = !exists || overwrite;

        // The body is the file followed by its 8-byte time. It goes to a temporary file beside
        // the target as it arrives; the target is replaced only once the body is whole.
        QSaveFile file(path);
        bool writeFailed = false;
        qint64 bodySize = -1;
        qint64 received = 0;
        QByteArray stamp;
        ReplySink sink;
        sink.begin = [&](qint64 size) {
            bodySize = size;
            if (!save || size < 8)
                return;
            if (exists)
                QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner
                                                | QFile::WriteUser);
            writeFailed = !file.open(QIODevice::WriteOnly);
        };
        sink.data = [&](QByteArrayView chunk) {
            const qint64 fileBytes = bodySize - 8;
            if (received < fileBytes) {
                const qsizetype n = qsizetype(qMin<qint64>(chunk.size(), fileBytes - received));
                if (save && !writeFailed && file.write(chunk.data(), n) != n)
                    writeFailed = true;
                received += n;
                chunk = chunk.sliced(n);
            }
            received += chunk.size();
            stamp.append(chunk);
        };
        const bool ok = sendWithSink(code, payload, FileLength, sink);
        // Anything shorter than the time stamp is no file.
        if (!ok || bodySize < 8)
            return false;
        if (!save)
            return ok;
        if (writeFailed || !file.commit()) {
            ShowWarningBox(
                QStringLiteral("Could not save file"),
                QStringLiteral("The file ") + QDir::toNativeSeparators(path)
                    + QStringLiteral(" could not be saved to disk.  Please check with your "
                                     "administrator to make sure that you have proper permissions "
                                     "to this folder and that your disk is not full."));
            return false;
        }
        if (setFileTime) {
            // A time the file system refuses is left alone.
            const QDateTime time
                = DateTimeFromFileTime(qFromLittleEndian<qint64>(stamp.constData()));
            if (time.isValid())
                SetFileTimes(path, time);
        }
        return ok;
    } catch (const std::exception &e) {
        ShowWarningBox(QStringLiteral("Error Downloading File!"), QString::fromLocal8Bit(e.what()));
        return false;
    }
}

// --- Stream readers -------------------------------------------------------------------------

qint32 TCM::ReadInt(const QByteArray &stream, qsizetype &cursor)
{
    if (cursor < 0 || cursor > stream.size() - 4) {
        cursor = stream.size();
        return 0;
    }
    const qint32 value = WireFrame::readInt32(stream.constData() + cursor);
    cursor += 4;
    return value;
}

QByteArray TCM::ReadText(const QByteArray &stream, qsizetype &cursor)
{
    const qint32 length = ReadInt(stream, cursor);
    if (length < 1)
        return {};
    const qsizetype size = qMin<qsizetype>(length, stream.size() - cursor);
    const QByteArray text = WireFrame::replyText(QByteArrayView(stream).sliced(cursor, size));
    cursor += size;
    return text;
}

bool TCM::ReadJPEG(const QByteArray &stream, qsizetype &cursor, QImage &image)
{
    const qint32 length = ReadInt(stream, cursor);
    if (length < 1)
        return false;
    const qsizetype size = qMin<qsizetype>(length, stream.size() - cursor);
    const QByteArray data = stream.mid(cursor, size);
    cursor += size;
    return size == length && image.loadFromData(data, "JPEG");
}

// --- Connection -----------------------------------------------------------------------------

void TCM::Disconnect()
{
    m_listening = false;
    m_listener->Reset();
    m_inbound.clear();
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
        m_socket->abort(); // drops what a closed connection left unread
        return;
    }
    BusyCursor cursor;
    closeSocketNow();
    cursor.restore();
    if (ReasonPending)
        ShowDisconnectReason();
}

void TCM::ShowDisconnectReason()
{
    ShowInfoBox(DisconnectCaption, DisconnectText, MainBoxOwner());
}

void TCM::CheckPendingDisconnect()
{
    // Never under a request that waits: the next tick does it.
    if (!DisconnectPending || Busy || m_waitLoop)
        return;
    if (IsConnected(true)) {
        m_closedUnannounced = false;
        Disconnect();
        return;
    }
    // The server closed the connection itself: there is nothing left to close, but the user
    // must still learn why.
    if (m_closedUnannounced && Settings.LoggedIn) {
        m_closedUnannounced = false;
        Disconnect();
        if (ReasonPending)
            ShowDisconnectReason();
    }
}

bool TCM::ConnectToHost(const QString &host, quint16 port, int timeoutMs)
{
    closeSocketNow();
    m_listening = false;
    m_listener->Reset();
    m_inbound.clear();
    m_closedUnannounced = false;
    m_lastError.clear();
    if (Busy || m_waitLoop) {
        m_lastError = QStringLiteral("Busy.");
        return false;
    }
    beginWaits();
    const auto waitsEnd = qScopeGuard([this] { endWaits(); });
    m_socket->connectToHost(host, port);
    const QDeadlineTimer deadline(timeoutMs);
    Wait wait = Wait::Ready;
    while (wait == Wait::Ready
           && (m_socket->state() == QAbstractSocket::HostLookupState
               || m_socket->state() == QAbstractSocket::ConnectingState))
        wait = waitForSocket(deadline);
    if (wait == Wait::Ready && m_socket->state() == QAbstractSocket::ConnectedState)
        return true;
    m_lastError = wait == Wait::Cancelled ? kCancelled
        : wait == Wait::TimedOut          ? QStringLiteral("Connect timed out.")
                                          : m_socket->errorString();
    closeSocketNow();
    return false;
}

QByteArray TCM::ReadGreetingLine(int timeoutMs, bool *timedOut)
{
    if (timedOut)
        *timedOut = false;
    m_lastError.clear();
    if (Busy || m_waitLoop) {
        m_lastError = QStringLiteral("Busy.");
        return {};
    }
    beginWaits();
    const auto waitsEnd = qScopeGuard([this] { endWaits(); });
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // What a closed connection left unread still counts.
        const QByteArray ahead
            = m_socket->peek(qMin<qint64>(m_socket->bytesAvailable(), kMaxGreetingLine + 2));
        const qsizetype lf = ahead.indexOf('\n');
        if (lf >= 0) {
            QByteArray line = m_socket->read(lf + 1);
            line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            return line;
        }
        if (ahead.size() > kMaxGreetingLine) {
            m_lastError = QStringLiteral("Max line length exceeded.");
            break;
        }
        if (m_socket->state() != QAbstractSocket::ConnectedState) {
            m_lastError = m_socket->errorString();
            break;
        }
        if (deadline.hasExpired()) {
            m_lastError = kReadTimedOut;
            if (timedOut)
                *timedOut = true;
            return {};
        }
        if (waitForSocket(deadline) == Wait::Cancelled) {
            m_lastError = kCancelled;
            break;
        }
    }
    closeSocketNow();
    return {};
}

void TCM::CloseSocket()
{
    m_listening = false;
    m_listener->Reset();
    m_inbound.clear();
    closeSocketNow();
}

void TCM::StartListening()
{
    m_listening = true;
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &TCM::onReadyRead, Qt::QueuedConnection);
}

void TCM::closeSocketNow()
{
    m_closing = true;
    // Our frames are written whole before a request returns, so nothing waits to be sent.
    m_socket->disconnectFromHost();
    m_socket->abort();
    m_closing = false;
}

void TCM::onReadyRead()
{
    if (!m_listening || Busy)
        return;
    if (!m_listener->Feed(m_socket->readAll())) {
        // Input that never reaches an end mark: the stream is out of step. Closing it here
        // counts as a break, so the user is told.
        m_socket->abort();
    }
}

void TCM::onSocketDisconnected()
{
    // Seen while idle and not our own doing: the server or the network ended the connection.
    if (m_listening && !Busy && !m_closing) {
        if (m_socket->isOpen() && m_socket->bytesAvailable() > 0)
            m_listener->Feed(m_socket->readAll()); // a "BYE:" may have come just before
        if (!ReasonPending) {
            DisconnectCaption = kInterruptedCaption;
            DisconnectText = kInterruptedText;
        }
        ReasonPending = true;
        DisconnectPending = true;
        m_closedUnannounced = true;
    }
    m_listening = false;
    TCPClientDisconnected();
}

void TCM::TCPClientDisconnected()
{
    StayAliveTimer->stop();
    Q_EMIT connectionClosed();
}

// --- Keep-alive -----------------------------------------------------------------------------

void TCM::StartStayAlive(int minutes)
{
    const qint64 interval = qint64(qMax(1, minutes)) * m_minuteMs;
    StayAliveTimer->setInterval(int(qMin<qint64>(interval, std::numeric_limits<int>::max())));
    StayAliveTimer->start();
}

void TCM::StopStayAlive()
{
    StayAliveTimer->stop();
}

bool TCM::StayAliveActive() const
{
    return StayAliveTimer->isActive();
}

void TCM::StayAliveTimerTimer()
{
    RequestOK(Command::StayAlive);
}

// --- Transfer progress ----------------------------------------------------------------------

void TCM::TCPClientWorkBegin(char direction)
{
    Q_EMIT transferProgress(direction, 0, TransferSize);
    if (Settings.TransferRate == 0)
        TransferStartTick = tickMs();
}

void TCM::TCPClientWork(char direction, qint64 count)
{
    Q_EMIT transferProgress(direction, count, TransferSize);
}

void TCM::TCPClientWorkEnd(char direction)
{
    Q_EMIT transferProgress(direction, TransferSize, TransferSize);
    const qint64 now = tickMs();
    // Measured once per connection, on the first large transfer that took at least a tick.
    if (Settings.TransferRate == 0 && now > TransferStartTick)
        Settings.TransferRate = double(TransferSize) / double(now - TransferStartTick);
}
