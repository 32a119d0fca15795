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
// change sends to the parties concerned. Parties are login ids (letter case ignored); played
// parties (imparties.h) are members like the others but are sent nothing, and answer each
// message. A conference ends when its last party the stand-in does not play leaves.
//
// What a conference pushes to each member is bounded whoever sends it: messages, typing
// notices and shared searches (with the played parties' answers) count their bytes against
// the conference's budget a second, and past it they are refused as sending too fast. Joins
// and leaves are not counted: a conference holds at most kMaxMembers.
class IMConferences
{
public:
    // Sends one event to a login id's connections.
    using Push = std::function<void(const QByteArray &loginId, const im::IMMessage &event)>;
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
    int create(const QByteArray &caller);
    // Joins loginId as name (the caller, or someone invited); the reply of 7003.
    im::JoinReply join(int conferenceId, const QByteArray &loginId, const QByteArray &name);
    // A member invites party: a played party joins at once, anyone else gets an invitation.
    // partyAvailable tells whether party can be invited now.
    Outcome invite(int conferenceId, const QByteArray &inviter, const QByteArray &party,
                   bool partyAvailable);
    // loginId leaves (own) or, by the caller only, drops another member.
    Outcome leave(int conferenceId, const QByteArray &requester, const QByteArray &loginId);
    // Every conference loginId is in or called: it leaves them (a closed connection).
    void leaveAll(const QByteArray &loginId);
    Outcome typing(int conferenceId, const QByteArray &loginId, bool typing);
    // text has its tabs turned into blanks; one holding the push end mark is refused.
    Outcome message(int conferenceId, const QByteArray &loginId, QByteArray text);
    // criteriaLine with its tabs as bars, as 7007 carries it.
    Outcome shareSearch(int conferenceId, const QByteArray &loginId, const QByteArray &criteria);
    // loginId tells sender that the shared search was opened.
    Outcome acknowledgeSearch(int conferenceId, const QByteArray &loginId,
                              const QByteArray &sender);

    bool isMember(int conferenceId, const QByteArray &loginId) const;
    qsizetype count() const { return qsizetype(m_conferences.size()); }

private:
    struct Party
    {
        QByteArray loginId;
        QByteArray name;
        int colour = 0;
    };
    struct Invitation
    {
        QByteArray invitee;
        QByteArray inviter;
        QByteArray inviterName;
    };
    struct Conference
    {
        QByteArray caller;
        QList<Party> members;
        QList<Invitation> invitations;
        int joins = 0;
    };

    Conference *find(int conferenceId);
    static const Party *member(const Conference &c, const QByteArray &loginId);
    // Sends event to every member but except (and but the played ones).
    void pushToMembers(const Conference &c, const im::IMMessage &event,
                       const QByteArray &except = {});
    void addMember(int conferenceId, Conference &c, const QByteArray &loginId,
                   const QByteArray &name);
    // Removes the member; revokes the invitations it made; ends the conference when no
    // real party is left.
    void removeMember(int conferenceId, const QByteArray &loginId);
    // The played parties' answers to a message of sender.
    static QList<im::IMMessage> playedAnswers(int conferenceId, const Conference &c,
                                              const QByteArray &sender);
    // Counts the events, as each member is sent them, against the conference's budget; false
    // past it (nothing is to be sent).
    bool mayPush(int conferenceId, const QList<im::IMMessage> &events);

    Push m_push;
    PushBudget m_pushed; // by conference id
    std::map<int, Conference> m_conferences;
    int m_nextId = 1;
};
