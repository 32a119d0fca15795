// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/areas/im/imconferences.h"
#include "dirserver/areas/im/imstore.h"
#include "dirserver/server/area.h"
#include "dirserver/server/pushbudget.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

class ClientConnection;
struct ServerContext;

// Every instant-messaging command (docs/protocol.md, "Instant messaging"). Presence is a live
// connection logged in with the login id and set available; what other parties do reaches a
// connection as "IMM:" pushes, sent between its requests.
class IMHandlers : public AreaHandlers
{
public:
    explicit IMHandlers(ServerContext &context);
    ~IMHandlers() override;
    void registerWith(CommandTable &table) override;

private:
    // Commands of the conference, the call and the status.
    QByteArray createConference(ClientConnection &c, const QByteArray &payload);
    QByteArray resolveCallee(ClientConnection &c, const QByteArray &payload);
    QByteArray inviteParty(ClientConnection &c, const QByteArray &payload);
    QByteArray joinConference(ClientConnection &c, const QByteArray &payload);
    QByteArray leaveConference(ClientConnection &c, const QByteArray &payload);
    QByteArray typing(ClientConnection &c, const QByteArray &payload);
    QByteArray sendMessage(ClientConnection &c, const QByteArray &payload);
    QByteArray sendSearch(ClientConnection &c, const QByteArray &payload);
    QByteArray shareAck(ClientConnection &c, const QByteArray &payload);
    QByteArray partyDetails(ClientConnection &c, const QByteArray &payload);
    QByteArray placeCall(ClientConnection &c, const QByteArray &payload);
    QByteArray setStatus(ClientConnection &c, const QByteArray &payload);
    // The contact list.
    QByteArray contactList(ClientConnection &c, const QByteArray &payload);
    QByteArray newGroup(ClientConnection &c, const QByteArray &payload);
    QByteArray renameGroup(ClientConnection &c, const QByteArray &payload);
    QByteArray deleteGroup(ClientConnection &c, const QByteArray &payload);
    QByteArray addContact(ClientConnection &c, const QByteArray &payload);
    QByteArray deleteContact(ClientConnection &c, const QByteArray &payload);
    QByteArray moveContact(ClientConnection &c, const QByteArray &payload);
    QByteArray renameContact(ClientConnection &c, const QByteArray &payload);
    QByteArray lookupLogin(ClientConnection &c, const QByteArray &payload);
    // The organization's call groups and the preferences.
    QByteArray callGroups(ClientConnection &c, const QByteArray &payload);
    QByteArray saveCallGroup(ClientConnection &c, const QByteArray &payload);
    QByteArray deleteCallGroup(ClientConnection &c, const QByteArray &payload);
    QByteArray startInfo(ClientConnection &c, const QByteArray &payload);
    QByteArray savePrefs(ClientConnection &c, const QByteArray &payload);

    // The connection's login session as a party, its login id as the wire spells it. Sessions
    // whose leaving waits for a push to end leave first, and the connection is watched.
    IMConferences::Session sessionOf(ClientConnection &c);
    // The current session of a login id (serial 0 when none, or for a played party); its
    // connection is watched.
    IMConferences::Session currentSession(const QByteArray &loginId);
    // So that a session of the connection that ends (by a login, a takeover, the control
    // port's drop, or the close) leaves its conferences, that session alone.
    void watch(ClientConnection &c);
    // The session leaves its conferences: at once, or after the push under way when it ended
    // inside one (a socket that failed as it was written), which is walking a conference.
    void endSession(quint64 session);
    // The sessions whose leaving waited for a push.
    void leavePending();
    // A played party, or a logged-in connection of the login id that is set available.
    bool isAvailable(const QByteArray &loginId) const;
    // A played party or an account.
    bool isKnown(const QByteArray &loginId) const;
    // To the session's connection while it carries that session; nothing once it has ended.
    void push(const IMConferences::Session &to, const im::IMMessage &event);
    // Counts a request that the server passes on to others against the sender's budget;
    // false past it (the request is refused, nothing is sent). Leaving is never held back.
    bool mayPassOn(ClientConnection &c);
    // The connection logged in with loginId, or null: through its account's number, which a
    // login id keeps, rather than a walk over every connection for each event.
    ClientConnection *connectionOf(const QByteArray &loginId) const;
    int organization(const ClientConnection &c) const;

    // Who answers a call group now: a member, or nobody with the reason.
    struct Answer
    {
        QByteArray party;
        QByteArray whyNot;
    };
    // The caller never answers its own call.
    Answer answerOf(IMStore::Owner kind, int owner, const im::CallGroup &group,
                    const QByteArray &caller) const;

    ServerContext &m_context;
    IMStore m_store;
    IMConferences m_conferences;
    QObject m_watch; // the context of the connections' signals
    QSet<const ClientConnection *> m_watched; // until each is destroyed
    QList<quint64> m_pendingLeaves; // sessions that ended inside a push
    int m_pushing = 0; // pushes under way
    mutable QHash<QByteArray, int> m_accountOfLogin; // by lower-case login id; 0 for none
    PushBudget m_sends; // by the sending connection's login
};
