// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/tcm.h"

#include "client/base/clientversion.h"
#include "client/base/folders.h"
#include "client/base/settings.h"
#include "client/net/connectsequence.h"
#include "client/net/connectui.h"
#include "client/net/imhooks.h"
#include "client/net/sessioncalls.h"
#include "client/net/sessionstart.h"
#include "client/net/updatecheck.h"

#include <QSysInfo>

#include <memory>

namespace {

// The connect sequence's view of the communications module.
class TcmLink final : public ConnectSequence::Link
{
public:
    explicit TcmLink(TCM &tcm)
        : m_tcm(tcm)
    { }

    // Passing false asks about the connection alone, since the sequence also has to work on one
    // that is not logged in yet.
    bool isConnected() const override { return m_tcm.IsConnected(false); }

    void clearPendingDisconnect() override
    {
        // A "BYE:" pushed on an earlier connection sets both flags. Left set, they would let
        // CheckPendingDisconnect act on the new connection for the old one's reason.
        m_tcm.ReasonPending = false;
        m_tcm.DisconnectPending = false;
    }

    bool connectToHost(const QString &host, quint16 port, int timeoutMs, QString &error) override
    {
        if (m_tcm.ConnectToHost(host, port, timeoutMs))
            return true;
        error = m_tcm.LastSocketError();
        return false;
    }

    // An empty optional means no line came, and error tells why: it is written only when the
    // connection failed, and a time-out leaves it as the caller passed it.
    std::optional<QByteArray> readGreetingLine(int timeoutMs, QString &error) override
    {
        bool timedOut = false;
        const QByteArray line = m_tcm.ReadGreetingLine(timeoutMs, &timedOut);
        if (timedOut)
            return std::nullopt;
        // An empty line alone is no failure, because a bare CR LF also reads as empty.
        // ReadGreetingLine closes the connection when it fails, so only empty and unconnected
        // together count as an error.
        if (line.isEmpty() && !m_tcm.IsConnected(false)) {
            error = m_tcm.LastSocketError();
            return std::nullopt;
        }
        return line;
    }

    void closeSocket() override { m_tcm.CloseSocket(); }
    void startListening() override { m_tcm.StartListening(); }

    ServerCall<LoginReply> login(const LoginRequest &request) override
    {
        return calls::login(m_tcm, request);
    }
    ServerCall<QByteArray> updateList(bool declined) override
    {
        return calls::updateList(m_tcm, declined);
    }
    ServerCall<SessionStartRecord> startSession(const SessionStartRequest &request) override
    {
        return calls::startSession(m_tcm, request);
    }

    void loggedIn(const QString &loginId) override { Q_EMIT m_tcm.loggedIn(loginId); }
    void sessionStarted() override { Q_EMIT m_tcm.sessionStarted(); }
    void startStayAlive(int minutes) override { m_tcm.StartStayAlive(minutes); }

private:
    TCM &m_tcm;
};

ConnectSequence::Updates programUpdates()
{
    using Decision = ConnectSequence::UpdateDecision;
    // The check and getFiles callbacks share this list and outlive this function, so both hold it
    // by shared pointer. Calling getFiles before check would hand GetUpdateFiles an empty list.
    auto files = std::make_shared<QList<UpdateListEntry>>();
    ConnectSequence::Updates updates;
    updates.check = [files](const QByteArray &list) {
        switch (CheckForUpdates(list, *files)) {
        case UpdateCheckResult::UpdateNow:
            return Decision::UpdateNow;
        case UpdateCheckResult::MandatoryDeclined:
            return Decision::MandatoryDeclined;
        case UpdateCheckResult::OptionalDeclined:
            return Decision::OptionalDeclined;
        case UpdateCheckResult::ListUnreadable:
            return Decision::ListUnreadable;
        // Any other result lets the connect go on without an update, including a value added to
        // the enum later.
        default:
            return Decision::NothingToDo;
        }
    };
    updates.getFiles = [files] { return GetUpdateFiles(*files); };
    updates.run = [] { return RunUpdate(); };
    updates.log = [](const QString &line) { WriteUpdateLog(line); };
    return updates;
}

// A connect runs modal windows and lets events through; a feature that asks for the server
// meanwhile must not start a second connect on the same socket.
bool connectRunning = false;

// scriptedUi: the windows a test shows the connect through instead of the program's.
template<typename Body> bool withSequence(TCM &tcm, ConnectUi *scriptedUi, Body body)
{
    // The refused caller gets the same false as after a failed connect, and no window is made for
    // it.
    if (connectRunning)
        return false;
    std::unique_ptr<ConnectUi> windows;
    if (!scriptedUi) {
        windows = MakeConnectUi(tcm);
        if (!windows)
            return false;
    }
    // Set only once the windows exist, so the early return above cannot leave later connects
    // blocked.
    connectRunning = true;
    TcmLink link(tcm);
    // windows is dereferenced only when scriptedUi is null, and in that case it was checked above.
    ConnectSequence sequence(link, scriptedUi ? *scriptedUi : *windows, programUpdates(), Settings);
    sequence.clientVersion = ClientVersion;
    sequence.computerName = GetComputerNameText();
    sequence.imStatus = IMStatus;
    const bool result = body(sequence);
    connectRunning = false;
    return result;
}

} // namespace

bool TCM::EnsureConnected()
{
    // A connection that stands without a login does not pass here and still goes through the
    // sequence.
    if (IsConnected(true))
        return true;
    return withSequence(*this, m_connectUi,
                        [](ConnectSequence &sequence) { return sequence.run(); });
}

bool TCM::StartSession()
{
    // Shares the guard with EnsureConnected, so it returns false while a connect is running.
    return withSequence(*this, m_connectUi,
                        [](ConnectSequence &sequence) { return sequence.startSession(); });
}

bool TCM::LoginAlertDue(const QString &text) const
{
    // The leading :: is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return ::LoginAlertDue(Settings, text, QDate::currentDate());
}
