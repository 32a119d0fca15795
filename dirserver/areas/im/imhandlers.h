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
#include <QObject>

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

    // The connection's login id as the wire spells it; watches the connection so that its
    // conferences are left when its session ends or it closes.
    QByteArray loginOf(ClientConnection &c);
    // An earlier session of login on another connection whose leaving has not run yet (its
    // close queued it) leaves its conferences now, once: it would otherwise come after this
    // session has joined some, and take it out of them. (A session that ends while its
    // connection stays open, taken over or logged in anew, has left already.)
    void endEarlierSession(const ClientConnection &c, const QByteArray &login);
    // Cancels the leaving of login that a closed connection queued; true when one was.
    bool takeLeaving(const QByteArray &login);
    // A played party, or a logged-in connection of the login id that is set available.
    bool isAvailable(const QByteArray &loginId) const;
    // A played party or an account.
    bool isKnown(const QByteArray &loginId) const;
    void push(const QByteArray &loginId, const im::IMMessage &event);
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
    QObject m_watch; // the context of the connections' closed signals
    QHash<ClientConnection *, QByteArray> m_watched; // empty: its session has been left
    QByteArrayList m_leaving; // the logins of closed connections, until they leave
    mutable QHash<QByteArray, int> m_accountOfLogin; // by lower-case login id; 0 for none
    PushBudget m_sends; // by the sending connection's login
};
