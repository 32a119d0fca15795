// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "common/protocol/sessioncodec.h"
#include "common/protocol/sessionstartrecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class ConnectUi;
struct userrec;

// One run of the connect: up to four attempts to reach the server and read its greeting
// (falling back to the default host for the last one), the login loop with its dialog and
// the server's answers, the update check with the hand-over to the update manager, the
// session start and the keep-alive. Every failure closes the socket and ends with false;
// success leaves the socket open, pushed messages being read and the session values in the
// settings. The takeover, retry and update-declined flags live for one run only. The box that
// ends a run (and the program's end after an update) comes once the connect window is closed;
// the questions and the login dialog the run goes on after come while it is up.
//
// The sequence talks to the connection through Link (TCM in the program) and shows things
// through ConnectUi and Prompts, so it runs in tests against a script.
class ConnectSequence
{
public:
    // The connection's steps that the sequence uses.
    class Link
    {
    public:
        virtual ~Link();
        virtual bool isConnected() const = 0;
        // A new connect forgets a disconnect reason still pending from the last connection.
        virtual void clearPendingDisconnect() = 0;
        // On failure error holds the system's message.
        virtual bool connectToHost(const QString &host, quint16 port, int timeoutMs, QString &error)
            = 0;
        // One greeting line without its CR LF; nothing when none came in time or the
        // connection failed (then error holds the message).
        virtual std::optional<QByteArray> readGreetingLine(int timeoutMs, QString &error) = 0;
        // The client's own close: no stored reason is shown.
        virtual void closeSocket() = 0;
        virtual void startListening() = 0;
        // The connect's requests (they need no login): calls::login, calls::updateList and
        // calls::startSession on the connection.
        virtual ServerCall<LoginReply> login(const LoginRequest &request) = 0;
        virtual ServerCall<QByteArray> updateList(bool declined) = 0;
        virtual ServerCall<SessionStartRecord> startSession(const SessionStartRequest &request) = 0;
        // Logged in as loginId: the main window's actions and status bar follow.
        virtual void loggedIn(const QString &loginId) = 0;
        // The session values are in Settings: pages that show them redraw.
        virtual void sessionStarted() = 0;
        virtual void startStayAlive(int minutes) = 0;
    };

    // What the update check decided about the server's file list.
    enum class UpdateDecision {
        UpdateNow,
        MandatoryDeclined,
        OptionalDeclined,
        NothingToDo,
        ListUnreadable
    };

    // The update hand-over: decide about the server's list (keeping the files to fetch),
    // download them, start the update manager, log to "Update.log".
    struct Updates
    {
        std::function<UpdateDecision(const QByteArray &list)> check;
        std::function<bool()> getFiles;
        std::function<bool()> run;
        std::function<void(const QString &line)> log;
    };

    static constexpr int Attempts = 4;
    static constexpr int ConnectTimeoutMs = 15000;
    static constexpr int GreetingLineTimeoutMs = 5000;
    static constexpr int MaxGreetingLines = 10;
    static constexpr int ProgressMax = 24;

    ConnectSequence(Link &link, ConnectUi &ui, Updates updates, userrec &settings);

    // What the requests carry and the clock; the program sets them from its globals.
    QString clientVersion;
    QString computerName;
    int imStatus = 0;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // Connects, logs in, checks for updates and starts the session; the caller has found no
    // logged-in connection standing.
    bool run();
    // Sends the session start and applies its reply (and shows its login alert); false only
    // for an empty reply.
    bool startSession();

private:
    enum class Step { Continue, Reconnect, Succeeded, Failed };

    bool runSteps();
    bool attemptGreeting();
    bool attemptFailed(const QByteArray &lastLine);
    void reportNoGreeting(const QByteArray &lastLine);
    // The boxes that tell why the run ends, shown by run() once the connect window is closed.
    void endWith(std::function<void()> boxes);
    Step loginLoop();
    Step checkForUpdates();
    LoginRequest loginRequest() const;
    // True when a request failed because Cancel was pressed (the connection is closed).
    bool requestCancelled(bool answered);
    void addProgress(int step);

    Link &m_link;
    ConnectUi &m_ui;
    Updates m_updates;
    userrec &m_settings;

    int m_attempt = 0;
    int m_progress = 0;
    int m_loginsSent = 0;
    bool m_takeover = false;
    bool m_retry = false;
    bool m_resendAtOnce = false;
    bool m_updateDeclined = false;
    bool m_exitAfterUpdate = false;
    std::function<void()> m_closingBoxes;
    QString m_lastError;
    QString m_serverName;
    // The password typed in the dialog until the server has accepted it.
    std::optional<QString> m_typedPassword;
};
