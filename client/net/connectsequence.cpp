// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/connectsequence.h"

#include "client/base/messageboxes.h"
#include "client/base/settings.h"
#include "client/base/texthelpers.h"
#include "client/net/connectui.h"
#include "client/net/heldnotices.h"
#include "client/net/hostport.h"
#include "client/net/sessionstart.h"
#include "common/scrambletext.h"
#include "common/serviceinfo.h"
#include "common/win1252codec.h"
#include "platform/prompts.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Takes the client from no connection to a running session: greeting, login, update check, session
// start. Each step can end the run, and a line lost during login leads back to the greeting. The
// steps share the member state that run() resets, above all the attempt count, the server name in
// use and the typed password. Network work goes through Link and the connect window through
// ConnectUi. Messages that end a run are stored by endWith and shown by run() after that window
// has closed.
constexpr QByteArrayView Greeting = "TAVOHELLO";
constexpr QByteArrayView Maintenance = "TAVOSHTDN";
// Added once for each greeting attempt; the step below is added for each login and each update
// list request. One of each brings the progress to 6 + 10 + 10 = 26.
constexpr int ConnectProgressStep = 6;
constexpr int RequestProgressStep = 10;

// Server text and typed text placed into a tab-separated request.
QByteArray wireField(const QString &text)
{
    // A tab inside a value would shift the fields after it, so tabs go before the text is encoded.
    return Win1252Codec::fromUnicode(RemoveTabs(text));
}

QString unableToConnectText(const QString &serverName, const QString &lastError)
{
    const QString paragraphEnd = u"\r\n\n"_s;
    const QString paragraphs[] = {
        u"The server could not be reached.  Please try the following:"_s,
        u"*  Check your Internet connection to make sure that you are connected to the Internet "
        "and that you can browse web pages."_s,
        u"*  If TAVO Zidede has been working in the past, please wait a few minutes and try "
        "connecting again."_s,
        u"If you still cannot connect after trying BOTH of the above, try the following:"_s,
        u"*  If you have a software firewall (like Norton Internet Security or AOL Safety and "
        "Security), check to make sure that TAVO Zidede is allowed to access the Internet in "
        "your personal firewall settings."_s,
        u"*  If you have a hardware firewall or proxy server in your local area network, please "
        "make sure that you have allowed outgoing connections on port 23 (the telnet port).  If "
        "you cannot configure your network to allow a connection on port 23, configure it to "
        "use port 80 (the http port).  Consult your network administrator or your firewall/proxy "
        "server user's guide for more information."_s,
    };
    QString text;
    for (const QString &paragraph : paragraphs)
        text += paragraph + paragraphEnd;
    // The extra advice is for the pinned address alone, compared without regard to case.
    if (serverName.compare(PinnedServerAddress(), Qt::CaseInsensitive) == 0) {
        text += u"*  Your software is configured with a server name that is not the default "
                "setting.  This means that you are connecting to a specific TAVO Zidede server "
                "instead of allowing our network to direct you to an available server.  If you "
                "continue to experience connection trouble, please go to Tools | Options and "
                "click the \"Set to Default\" button under the Server Name field.  If you use a "
                "proxy server, obtain the IP address to configure in it by typing \"nslookup "_s
            + DefaultServerHost() + u"\" at a command prompt."_s + paragraphEnd;
    }
    // Without a recorded error the text ends in an empty pair of brackets.
    return text + u'[' + lastError + u']';
}

} // namespace

ConnectSequence::Link::~Link() = default;

ConnectSequence::ConnectSequence(Link &link, ConnectUi &ui, Updates updates, userrec &settings)
    : m_link(link)
    , m_ui(ui)
    , m_updates(std::move(updates))
    , m_settings(settings)
{ }

// Resets all state of the previous run first, so the same object can run again. The result is true
// only when a session has started; a run that hands over to the update manager also returns false.
bool ConnectSequence::run()
{
    m_ui.setBusyCursor(true);
    m_ui.begin();
    m_link.clearPendingDisconnect();
    m_settings.TransferRate = 0;
    m_attempt = 0;
    m_progress = 0;
    m_takeover = false;
    m_retry = false;
    m_resendAtOnce = false;
    m_updateDeclined = false;
    m_loginsSent = 0;
    m_lastError.clear();
    m_serverName = m_settings.ServerName;
    // Unset means that the stored password is used, which is not the same as an empty typed one.
    m_typedPassword.reset();
    m_closingBoxes = nullptr;
    m_exitAfterUpdate = false;

    const bool connected = runSteps();
    m_ui.end();
    // What ended the run is told once the connect window is gone and the main window is
    // enabled again; nothing runs between the two.
    if (const std::function<void()> boxes = std::exchange(m_closingBoxes, nullptr))
        boxes();
    // Comes after the boxes, so that the user has read a failed update's message before the
    // program is asked to exit.
    if (m_exitAfterUpdate)
        m_ui.exitAfterUpdate();
    return connected;
}

// Stores the message for run() to show. A run has room for one, which the assertion checks in
// debug builds, so a caller must go on to end the run. Whatever the function shows must be
// captured by value, as the caller's locals are gone by then.
void ConnectSequence::endWith(std::function<void()> boxes)
{
    Q_ASSERT(!m_closingBoxes);
    m_closingBoxes = std::move(boxes);
}

bool ConnectSequence::runSteps()
{
    // A pass that reaches the end of the body returns; only a connection lost during login starts
    // another.
    for (;;) {
        if (!attemptGreeting())
            return false;
        // Only a fallback to the default host changes the name.
        if (m_settings.ServerName != m_serverName)
            m_settings.ServerName = m_serverName;
        m_link.startListening();
        // Consent to disconnect the other user counts for one connection. After a reconnect the
        // login goes out without it, and the server's answer can bring the question up again.
        m_takeover = false;

        const int loginsBefore = m_loginsSent;
        const Step login = loginLoop();
        if (login == Step::Reconnect) {
            // A server that hangs up right after its greeting counts as a failed attempt,
            // so it cannot keep the client reconnecting for ever.
            if (m_loginsSent == loginsBefore && attemptFailed({}))
                return false;
            // A connection lost after a login was sent costs no attempt. The attempts already used
            // stay used, since only run() sets the count back to 0.
            continue;
        }
        if (login == Step::Failed)
            return false;

        // Failed also stands for an update handed over, as that run must not start a session
        // either.
        if (checkForUpdates() == Step::Failed)
            return false;
        if (!startSession()) {
            m_link.closeSocket();
            return false;
        }
        if (m_settings.StayAlive)
            m_link.startStayAlive(m_settings.StayAliveMins);
        return true;
    }
}

// Tries until the greeting came (true), Cancel was pressed or every attempt failed (false).
bool ConnectSequence::attemptGreeting()
{
    for (;;) {
        // On a later pass the old connection may still be open, and it must be closed before a new
        // one is made.
        if (m_link.isConnected())
            m_link.closeSocket();
        m_settings.LoggedIn = false;
        m_ui.setBusyCursor(true);

        // A time-out keeps the line read last, so a maintenance notice followed by silence
        // is still recognised.
        QByteArray lastLine;
        QString error;
        const HostPort target = HostPort::forAttempt(m_serverName, m_attempt);
        if (m_link.connectToHost(target.host, target.port, ConnectTimeoutMs, error)) {
            // The server may send other lines before its greeting. They are skipped, up to
            // MaxGreetingLines, so that a talkative server cannot hold the loop.
            for (int i = 0; i < MaxGreetingLines; ++i) {
                const std::optional<QByteArray> line
                    = m_link.readGreetingLine(GreetingLineTimeoutMs, error);
                if (!line)
                    break;
                lastLine = *line;
                if (lastLine.startsWith(Greeting))
                    break;
            }
        }
        // An attempt that reports no error leaves the text of an earlier one in place for the
        // final message.
        if (!error.isEmpty())
            m_lastError = LineBreaksToSpaces(error);

        addProgress(ConnectProgressStep);
        // Cancel is looked at before the greeting, so it wins even when the greeting has just
        // come.
        if (m_ui.processEventsAndCheckCancel()) {
            m_link.closeSocket();
            return false;
        }
        m_ui.setBusyCursor(false);
        if (lastLine.startsWith(Greeting))
            return true;

        m_link.closeSocket();
        if (attemptFailed(lastLine))
            return false;
    }
}

// Counts a failed attempt; true when it was the last one (the user has been told).
bool ConnectSequence::attemptFailed(const QByteArray &lastLine)
{
    // Counts from 0, so the count is also the number of the next attempt. If Attempts were 4, the
    // third failure would make the count 3 and switch the name for the one attempt left, and the
    // fourth would report.
    ++m_attempt;
    if (m_attempt >= Attempts) {
        reportNoGreeting(lastLine);
        return true;
    }
    // The last attempt goes to the default host, unless the client is meant to stay inside
    // the service's own network.
    if (m_attempt == Attempts - 1
        && m_serverName.compare(DefaultServerHost(), Qt::CaseInsensitive) != 0
        && m_serverName.compare(PrivateServerAddress(), Qt::CaseInsensitive) != 0)
        m_serverName = DefaultServerHost();
    return false;
}

void ConnectSequence::reportNoGreeting(const QByteArray &lastLine)
{
    // The last attempt's line alone decides; a maintenance notice seen in an earlier attempt no
    // longer counts.
    if (lastLine.startsWith(Maintenance)) {
        endWith([] {
            ShowInfoBox(u"TAVO Zidede is unavailable"_s,
                        u"TAVO Zidede is currently unavailable due to scheduled maintenance.  "
                        "Please try to re-connect in a few minutes.  Thank you for your patience "
                        "and cooperation."_s);
        });
        return;
    }
    // Uses the name from the settings, not the one last tried. The settings still hold the user's
    // own server here, because a fallback name is stored only after a greeting, so the advice
    // about a pinned server still appears.
    endWith([text = unableToConnectText(m_settings.ServerName, m_lastError)] {
        ShowInfoBox(u"Unable to connect!"_s, text);
    });
}

// Sends logins over one connection until the server accepts, the user gives up or the server shuts
// the account out. When the connection drops, the loop ends and the caller reconnects. m_retry and
// the typed password survive that, so the user need not start afresh.
ConnectSequence::Step ConnectSequence::loginLoop()
{
    while (m_link.isConnected()) {
        const QString password = m_typedPassword.value_or(m_settings.Password);
        // The user is asked when a login name or password is missing, when passwords are not to be
        // saved, or after a rejected login.
        const bool askUser = m_settings.LoginID.isEmpty() || password.isEmpty()
            || !m_settings.SavePassword || m_retry;
        // After consent to a takeover the same login goes out again without the dialog. Otherwise
        // a user who does not save the password would have to type it twice.
        if (askUser && !m_resendAtOnce) {
            const ConnectUi::LoginAnswer answer
                = m_ui.askLogin(m_retry, m_settings.LoginID, m_settings.SavePassword);
            if (answer.cancelled) {
                m_link.closeSocket();
                return Step::Failed;
            }
            m_settings.LoginID = answer.loginId;
            m_settings.SavePassword = answer.savePassword;
            // The stored password (and its hash) changes only once the server took this one.
            m_typedPassword = answer.password;
        }
        m_resendAtOnce = false;

        const ServerCall<LoginReply> reply = m_link.login(loginRequest());
        ++m_loginsSent;
        addProgress(RequestProgressStep);
        // A cancelled request ends the run at once; without this check the lost connection would
        // lead to a reconnect.
        if (requestCancelled(reply.answered()))
            return Step::Failed;
        m_settings.CompanyID = reply.value.companyId;
        const QByteArray status = reply.value.status;

        if (status == "BADID") {
            // The dialog then opens without the rejected name. A wrong password, below, keeps the
            // name.
            m_settings.LoginID.clear();
            m_retry = true;
        } else if (status == "BADPWD") {
            m_retry = true;
        } else if (status == "ALREADY_LOGGED_IN") {
            if (!Prompts::instance().question(
                    u"User Already Zidede"_s,
                    u"Your account is already in use.  If you choose to continue, you will "
                    "disconnect the other user who is using your account.  Would you like to "
                    "disconnect the other channel using your account?"_s)) {
                m_link.closeSocket();
                return Step::Failed;
            }
            // Stays set for further logins on this connection, so the question is not repeated
            // after each of them.
            m_takeover = true;
            m_resendAtOnce = true;
        } else if (status == "ACCT_NOT_ALLOWED") {
            endWith([] {
                ShowInfoBox(u"Account Not Allowed"_s,
                            u"Your account is not currently allowed to login to TAVO Zidede.  "
                            "Please contact TAVO customer service at "_s
                                + CustomerServicePhone() + u" or "_s + CustomerServiceEmail()
                                + u" for assistance."_s);
            });
            m_link.closeSocket();
            return Step::Failed;
        } else if (status == "LOGIN_NO_ACCESS") {
            endWith([] {
                ShowInfoBox(u"Login Not Allowed"_s,
                            u"Your login account is not configured for access to TAVO Zidede.  "
                            "Please contact your administrator to grant you access to TAVO Zidede "
                            "in "_s
                                + MemberWebSite() + u'.');
            });
            m_link.closeSocket();
            return Step::Failed;
        } else if (status.startsWith("OK")) {
            // Without a typed password the stored one was accepted and needs no change.
            if (m_typedPassword)
                SetPassword(m_settings, *m_typedPassword);
            m_settings.LoggedIn = true;
            m_settings.LoginTime = static_cast<int>(now().toSecsSinceEpoch());
            m_link.loggedIn(m_settings.LoginID);
            return Step::Succeeded;
        } else {
            // Any status not known above counts as a rejected login. If the connection is gone as
            // well, the loop condition ends the loop and the dialog comes up after the reconnect.
            m_retry = true;
        }
    }
    return Step::Reconnect;
}

// Asks for the update list and acts on the decision. Continue is the one result that lets the
// session start; an optional update that was declined leads to a second request, which tells the
// server so.
ConnectSequence::Step ConnectSequence::checkForUpdates()
{
    for (;;) {
        const ServerCall<QByteArray> list = m_link.updateList(m_updateDeclined);
        addProgress(RequestProgressStep);
        if (requestCancelled(list.answered()))
            return Step::Failed;
        // Reached when the request failed without the user cancelling it, so this time there is
        // something to tell.
        if (!list.answered()) {
            endWith([] {
                ShowWarningBox(u"Update Check Failed"_s,
                               u"A communications error prevented me from checking to see if an "
                               "update is required."_s);
            });
            m_link.closeSocket();
            return Step::Failed;
        }
        // The check tells the user about a list it cannot read, which ends the run: that waits
        // for the connect window to close. Its questions are asked at once.
        UpdateDecision decision;
        // Declared outside the block so that the notices outlive their holder, which is destroyed
        // before they are shown.
        std::function<void()> checkNotices;
        {
            HeldNotices held;
            decision = m_updates.check(list.value);
            checkNotices = held.release();
        }
        if (decision == UpdateDecision::MandatoryDeclined
            || decision == UpdateDecision::ListUnreadable)
            endWith(std::move(checkNotices));
        else
            checkNotices();

        switch (decision) {
        case UpdateDecision::UpdateNow:
            m_ui.showUpdating();
            // Three ways lead on from here. A started update manager and a failed download both
            // end in leaving the program; a manager that did not start just ends the run, and the
            // client stays open.
            if (m_updates.getFiles()) {
                // The update manager's start tells the user why it failed.
                HeldNotices runNotices;
                const bool handedOver = m_updates.run();
                endWith(runNotices.release());
                if (!handedOver) {
                    // Nothing was handed over: the client runs on, without a session.
                    m_link.closeSocket();
                    return Step::Failed;
                }
            } else {
                m_updates.log(u"ERROR: Update failed -- GetUpdateFiles returned false"_s);
                endWith([] {
                    ShowWarningBox(u"Update Failed"_s,
                                   u"Your software could not be updated.  Please re-start TAVO "
                                   "Zidede and try again."_s);
                });
            }
            m_updates.log(u"Exiting TAVO Zidede"_s);
            m_link.closeSocket();
            // Only a flag, because the connect window is still open; run() acts on it once the
            // window and the boxes are done.
            m_exitAfterUpdate = true;
            return Step::Failed;
        case UpdateDecision::MandatoryDeclined:
        case UpdateDecision::ListUnreadable:
            m_link.closeSocket();
            return Step::Failed;
        case UpdateDecision::OptionalDeclined:
            m_updateDeclined = true;
            // Continues the outer loop, while the break below leaves just the switch and reaches
            // the return.
            continue;
        case UpdateDecision::NothingToDo:
            break;
        }
        return Step::Continue;
    }
}

bool ConnectSequence::startSession()
{
    // The reply is not tested for being answered; whether a session came of it is read from
    // session.started alone. The caller closes the connection on false.
    const ServerCall<SessionStartRecord> reply
        = m_link.startSession(SessionStart::request(m_settings, imStatus));
    const SessionStart session = SessionStart::apply(m_settings, reply.value);
    if (!session.started)
        return false;
    m_link.sessionStarted();
    // The alert is taken only after the link knows of the session, and today's date goes in to
    // decide whether it is due.
    if (session.takeLoginAlert(m_settings, now().date()))
        m_ui.showLoginAlert(session.alertText, session.alertLink);
    return true;
}

LoginRequest ConnectSequence::loginRequest() const
{
    // The same choice as in loginLoop, so the password sent is the one that was checked for being
    // empty there.
    const QString password = m_typedPassword.value_or(m_settings.Password);
    // The password is stripped of tabs and encoded before it is scrambled, so the scrambling works
    // on the bytes of the wire's character set.
    return { .loginId = wireField(m_settings.LoginID),
             .scrambledPassword = ScrambleText(wireField(password)),
             .takeover = m_takeover,
             .clientVersion = wireField(clientVersion),
             .computerName = wireField(computerName) };
}

bool ConnectSequence::requestCancelled(bool answered)
{
    // A request cancelled by the user fails and closes the connection; nothing more is shown
    // and nothing reconnects.
    return !answered && !m_link.isConnected() && m_ui.processEventsAndCheckCancel();
}

void ConnectSequence::addProgress(int step)
{
    m_progress += step;
    // The sum is not capped here, and repeated logins or attempts keep adding to it.
    m_ui.setProgress(m_progress, ProgressMax);
}
