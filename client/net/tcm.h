// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/transferpace.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class ConnectUi;
class QEventLoop;
class QImage;
class TListen;
class QTcpSocket;
class QTimer;

// The communications module: the one owner of the connection to the directory server, on the
// main thread. Requests are synchronous (the caller waits until the reply has been read or the
// request failed); while one waits, the event loop runs (windows paint, timers tick) and user
// input is held, to be delivered in order once no request waits (HeldInput); after a second
// the wait window offers Cancel, and closing a tab or the main window or quitting cancels it.
// Pushed messages ("KIND:" body "!!EOM!!") are read only while no request is in flight, from the
// socket's own notifications; no other thread reads the socket. A request reads those that reached
// it before its write (the one under way to its end, no further) and those the server sent before
// it read the request, ahead of the reply, and leaves them all to be acted on once it is over.
//
// Payloads are raw bytes: a text payload is passed with its zero byte
// (WireFrame::textPayload("0\t")). A failed request never leaves the stream out of step: when
// part of a request was written or read and the rest fails, the connection is closed.
class TCM : public QObject
{
    Q_OBJECT
public:
    // Expected reply sizes: a positive number k means exactly k bytes; the negative ones are
    // kinds of reply of any length up to their cap (WireFrame): AnyLength a text,
    // StreamLength packed values and pictures, FileLength a file.
    static constexpr int AnyLength = -3;
    static constexpr int FileLength = -2;
    static constexpr int StreamLength = -1;

    explicit TCM(QObject *parent = nullptr);
    ~TCM() override;

    // Connection.
    bool IsConnected(bool needLogin) const;
    // The framing core: true when a reply of the expected size was read whole. With a
    // positive expectedSize, *destination becomes the body; otherwise the body is appended.
    // False at once while another request or connect step waits (nothing is sent).
    bool SendRequest(quint16 code, const QByteArray &payload, int expectedSize,
                     QByteArray *destination);
    // The wrappers: all but RequestTextNoLogin fail at once when not logged in.
    bool Request(quint16 code, const QByteArray &payload, int expectedSize,
                 QByteArray *destination);
    bool RequestStream(quint16 code, const QByteArray &payload, QByteArray &stream);
    // Whether the last SendRequest or Request handed its whole frame to the connection. After
    // a failure this tells a request the server may have carried out (no reply came) from one
    // it never got.
    bool LastRequestSent() const { return m_lastRequestSent; }
    QByteArray RequestText(quint16 code, const QByteArray &payload);
    QByteArray RequestTextNoLogin(quint16 code, const QByteArray &payload);
    bool RequestOK(quint16 code, const QByteArray &payload = {});
    qint32 RequestInt(quint16 code, const QByteArray &payload = {});
    // Saves a file reply (the file's bytes and an 8-byte FILETIME) as folder/fileName; false
    // when not logged in, on a failed or empty reply, and when the file could not be written.
    // The body goes to a temporary file beside the target as it arrives and replaces the
    // target only once it is whole.
    bool DownloadFile(quint16 code, const QByteArray &payload, const QString &folder,
                      const QString &fileName, bool overwrite, bool setFileTime);

    // Readers of values packed in a stream reply; never read past the stream.
    static qint32 ReadInt(const QByteArray &stream, qsizetype &cursor);
    static QByteArray ReadText(const QByteArray &stream, qsizetype &cursor);
    static bool ReadJPEG(const QByteArray &stream, qsizetype &cursor, QImage &image);

    // Stops reading pushes, closes the connection, and shows the stored reason when one is
    // pending. Nothing when not connected.
    void Disconnect();
    void ShowDisconnectReason();
    // Called by the main window's two-second timer: carries out a disconnect that a pushed
    // "BYE:" or a broken connection asked for.
    void CheckPendingDisconnect();

    // Connect, greeting, login, update check and session start.
    bool EnsureConnected();
    bool StartSession();
    bool LoginAlertDue(const QString &text) const;

    // Socket steps of the connect sequence.
    // Closes any connection first; false when none stands within timeoutMs (LastSocketError
    // says why). Never emits connectionClosed for a connection that was not made.
    bool ConnectToHost(const QString &host, quint16 port, int timeoutMs);
    // One line ending in CR LF (without it); nullopt-like empty + *timedOut on a time-out.
    // On any other failure (connection closed, socket error, a line over 4096 bytes) the
    // result is empty, *timedOut false, the connection closed and LastSocketError set.
    QByteArray ReadGreetingLine(int timeoutMs, bool *timedOut);
    // The TCP client's own close: runs TCPClientDisconnected, shows no stored reason.
    void CloseSocket();
    // Ends the request, connect or greeting read that is waiting for the server: it fails at
    // once (at its next wait, when called between two) and the connection closes (the stream
    // is out of step). Nothing when none is under way.
    void CancelRequest();
    // True while a request or connect step waits for the server.
    bool Waiting() const { return m_waitLoop != nullptr; }
    // Starts reading pushed messages (after the greeting); input already waiting is read at
    // the next turn of the event loop. Closing the connection stops it.
    void StartListening();
    // Keep-alive: every StayAliveMins minutes without a request while on.
    void StartStayAlive(int minutes);
    void StopStayAlive();
    bool StayAliveActive() const;

    // Tests shorten time: the length of one keep-alive minute, and how long a reply may
    // take to arrive before the request fails.
    void setMinuteMs(int ms) { m_minuteMs = ms; }
    // How long the server may stay silent while a request or its reply is under way; the
    // whole reply must also keep the pace of TransferPace, however it is cut up.
    void setReadTimeoutMs(int ms) { m_readTimeoutMs = ms; }
    // The pause between two pushed messages handled while idle.
    void setPushIntervalMs(int ms);
    // Tests script the connect's windows: EnsureConnected and StartSession show through ui
    // instead of the program's windows while it is set (nullptr: the windows again).
    void setConnectUi(ConnectUi *ui) { m_connectUi = ui; }
    // The window that keeps its input while a request waits (the connect window offers
    // Cancel); null: none.
    void setCancelWindow(QWidget *window) { m_cancelWindow = window; }
    // Makes the wait window: it offers Cancel, which calls the function it is given. It is
    // shown once a request or connect step has waited for the server for the wait window's
    // delay without a cancel window, takes input meanwhile, and is destroyed when the wait
    // ends. Pushed messages read ahead of the reply start the delay again (the server is not
    // silent, the reply is only behind them), for at most 30 seconds of the request. The
    // program installs one; without it a wait shows nothing.
    using WaitWindowFactory = std::function<std::unique_ptr<QWidget>(std::function<void()>)>;
    void setWaitWindowFactory(WaitWindowFactory factory)
    {
        m_waitWindowFactory = std::move(factory);
    }
    // One second; tests shorten it.
    void setWaitWindowDelayMs(int ms) { m_waitWindowDelayMs = ms; }

    // The message of the last failed ConnectToHost or ReadGreetingLine ("Connection
    // refused", "Read timed out."); empty after a success.
    QString LastSocketError() const { return m_lastError; }

    // State (the system's names).
    bool Busy = false;
    QString DisconnectCaption;
    QString DisconnectText;
    bool DisconnectPending = false;
    bool ReasonPending = false;
    bool ConnectCancelled = false;
    qint64 TransferSize = 0;
    qint64 TransferStartTick = 0;

Q_SIGNALS:
    // The connection closed, for whatever reason (TCPClientDisconnected).
    void connectionClosed();
    // Logged in as loginId (the main window's actions and status bar follow).
    void loggedIn(const QString &loginId);
    // A session started: its values are in Settings (the home page redraws from them).
    void sessionStarted();
    // Transfer progress of frames of 1000 bytes or more: 'W' write or 'R' read.
    void transferProgress(char direction, qint64 position, qint64 maximum);
    // An "IMM:" push, for the instant-messaging manager.
    void imMessage(const QByteArray &body);
    // A "URL:" push: a link the server wants opened in the browser.
    void linkPushed(const QString &link);

private:
    // Why a request failed; decides what the user is told and whether the connection stays.
    enum class Failure {
        None,
        NotConnected,
        OutOfMemory,
        LengthMismatch,
        Closed,
        SocketError,
        TimedOut,
        OutOfStep,
        Cancelled
    };
    enum class Wait { Ready, TimedOut, Cancelled };
    // Receives a reply body: its length first, then its bytes in order as they arrive.
    struct ReplySink
    {
        std::function<void(qint64)> begin;
        std::function<void(QByteArrayView)> data;
    };

    bool sendWithSink(quint16 code, const QByteArray &payload, int expectedSize,
                      const ReplySink &sink);
    bool runRequest(quint16 code, const QByteArray &payload, int expectedSize,
                    const ReplySink &sink);
    bool drainPushes();
    bool writeFrame(const QByteArray &frame);
    bool readReplyLength(qint32 &length);
    bool readPushInline(QByteArray message);
    bool readExactly(qint64 size, const std::function<void(QByteArrayView)> &out,
                     char progressDirection);
    QByteArray readReply(qint64 maximum);
    bool waitForInput(const QDeadlineTimer &deadline);
    Wait waitForSocket(const QDeadlineTimer &deadline);
    // A request or connect step begins: its waits may be cancelled from now on and show the
    // wait window after its delay. The wait window goes at endWaits.
    void beginWaits();
    void endWaits();
    void showWaitWindow();
    // Push bytes came during a request: the wait window's delay starts again.
    void noteNews();
    QWidget *inputWindow() const;
    void failFromSocket();
    void fail(Failure failure, const QString &text = QString());
    void reportFailure();
    void afterRequest();

    void closeSocketNow();
    void onReadyRead();
    void onSocketDisconnected();
    void TCPClientDisconnected();
    void TCPClientWorkBegin(char direction);
    void TCPClientWork(char direction, qint64 count);
    void TCPClientWorkEnd(char direction);
    void StayAliveTimerTimer();

    std::unique_ptr<QTcpSocket> m_socket;
    TListen *m_listener = nullptr;
    QTimer *StayAliveTimer = nullptr;
    int m_minuteMs = 60000;
    int m_readTimeoutMs = 60000;
    ConnectUi *m_connectUi = nullptr;
    QPointer<QWidget> m_cancelWindow;
    WaitWindowFactory m_waitWindowFactory;
    int m_waitWindowDelayMs = 1000;
    QElapsedTimer m_waitsBegan;
    // Since the waits began or push bytes last came: the server is not silent meanwhile.
    QElapsedTimer m_sinceNews;
    std::unique_ptr<QWidget> m_waitWindow;
    // The local loop of the wait in progress, and whether it was cancelled.
    QEventLoop *m_waitLoop = nullptr;
    bool m_cancelRequested = false;
    // The pace of the current reply, from the write on.
    TransferPace m_replyPace;
    bool m_listening = false;
    // Set while we close the socket ourselves, so the close is not taken for a break.
    bool m_closing = false;
    // The server closed the connection while idle and the user has not been told yet.
    bool m_closedUnannounced = false;
    // Bytes read during a request beyond what the reply needed (a push's tail).
    QByteArray m_inbound;
    Failure m_failure = Failure::None;
    QString m_failureText;
    // The request under way wrote its whole frame; LastRequestSent's value once it ended.
    bool m_frameSent = false;
    bool m_lastRequestSent = false;
    QString m_lastError;
};

// The process's communications module.
extern TCM *CM;
