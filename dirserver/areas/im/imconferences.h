// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "dirserver/server/pushbudget.h"

#include "common/protocol/imcodec.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <map>

// The conferences, in memory: who called, who is in, who is invited, and the events each
// change sends to the parties concerned. Parties are login sessions: a member, the caller and
// an invitee are each one session of a login, so the end of a session takes it alone out of
// its conferences, never a later session of the same login, and an event is sent to the
// session it concerns, never to a later one. Played parties (imparties.h) are members like the
// others, of no session, are sent nothing, and answer each message. A conference ends when its
// last party the stand-in does not play leaves.
//
// What a conference pushes to each member is bounded whoever sends it: messages, typing
// notices and shared searches (with the played parties' answers) count their bytes against
// the conference's budget a second, and past it they are refused as sending too fast. Joins
// and leaves are not counted: a conference holds at most kMaxMembers.
class IMConferences
{
public:
    // A login session as a party: the serial the server gave it (ClientConnection::session)
    // and its login id; a played party has serial 0.
    struct Session
    {
        quint64 serial = 0;
        QByteArray loginId;
    };
    // Sends one event to a session; nothing when it has ended.
    using Push = std::function<void(const Session &to, const im::IMMessage &event)>;
    // bytesPerSecond: what one conference may push to each member a second.
    explicit IMConferences(Push push, int bytesPerSecond = PushBudget::kConferenceBytesPerSecond);

    static constexpr char kTooFast[]
        = "You are sending too fast. Please wait a moment and send again.";

    // Why a request was not done; the text is the reply's message.
    struct Outcome
    {
        bool done = false;
        QByteArray message;
    };

    // A new conference called by caller; its id, or 0 when the caller already holds
    // kMaxCalledConferences it has not left (a client holds at most ten windows).
    static constexpr int kMaxCalledConferences = 20;
    int create(const Session &caller);
    // Joins the session as name (the caller, or one invited); the reply of 7003.
    im::JoinReply join(int conferenceId, const Session &session, const QByteArray &name);
    // A member invites party (its current session; serial 0 for a played party, or when it
    // has none): a played party joins at once, anyone else gets an invitation. partyAvailable
    // tells whether party can be invited now.
    Outcome invite(int conferenceId, const Session &inviter, const Session &party,
                   bool partyAvailable);
    // The requester leaves (loginId its own) or, by the caller only, drops another member.
    Outcome leave(int conferenceId, const Session &requester, const QByteArray &loginId);
    // The session of that serial has ended: it leaves every conference it is in or called,
    // and the invitations sent to it go.
    void leaveAll(quint64 session);
    Outcome typing(int conferenceId, const Session &session, bool typing);
    // text has its tabs turned into blanks; one holding the push end mark is refused.
    Outcome message(int conferenceId, const Session &session, QByteArray text);
    // criteriaLine with its tabs as bars, as 7007 carries it.
    Outcome shareSearch(int conferenceId, const Session &session, const QByteArray &criteria);
    // The session tells the member sender (a login id) that the shared search was opened.
    Outcome acknowledgeSearch(int conferenceId, const Session &session, const QByteArray &sender);

    bool isMember(int conferenceId, const Session &session) const;
    qsizetype count() const { return qsizetype(m_conferences.size()); }

private:
    struct Party
    {
        Session session;
        QByteArray name;
        int colour = 0;
    };
    struct Invitation
    {
        Session invitee;
        Session inviter;
        QByteArray inviterName;
    };
    struct Conference
    {
        Session caller;
        QList<Party> members;
        QList<Invitation> invitations;
        int joins = 0;
    };

    Conference *find(int conferenceId);
    static const Party *member(const Conference &c, const Session &session);
    // The member of that login id, whichever session it is.
    static const Party *memberByLogin(const Conference &c, const QByteArray &loginId);
    // Sends event to every member but except (none: serial 0 and no login id), and but the
    // played ones.
    void pushToMembers(const Conference &c, const im::IMMessage &event, const Session &except);
    void addMember(int conferenceId, Conference &c, const Session &session, const QByteArray &name);
    // The member leaves: the others are told (and the member itself when dropped), its
    // invitations are revoked, and the conference ends when no real party is left.
    void removeMember(int conferenceId, const Session &session, bool toldToo);
    // The played parties' answers to a message of sender.
    static QList<im::IMMessage> playedAnswers(int conferenceId, const Conference &c,
                                              const Session &sender);
    // Counts the events, as each member is sent them, against the conference's budget; false
    // past it (nothing is to be sent).
    bool mayPush(int conferenceId, const QList<im::IMMessage> &events);

    Push m_push;
    PushBudget m_pushed; // by conference id
    std::map<int, Conference> m_conferences;
    int m_nextId = 1;
};
