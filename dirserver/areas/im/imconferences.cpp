// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/im/imconferences.h"

#include "dirserver/areas/im/imparties.h"

#include "common/wireframe.h"

#include <algorithm>
#include <climits>

using namespace im;

namespace {

// Keeps the conferences and turns requests into checks, changes of the member list and events
// handed to the push callback. A request finds its conference and the asking session's party in
// it, then is refused or carried out; messages, typing notices, shared searches and their
// acknowledgements also pass mayPush() before anything is sent. Parties come in through
// addMember() and go out through removeMember(), which also clears invitations and ends a
// conference left with played parties only. A push may end a session, so the owner of the callback
// must hold leaveAll() back until the running call is over.
constexpr qsizetype kMaxTextBytes = 4000;
constexpr int kMaxMembers = 50;

IMConferences::Outcome refused(const char *message)
{
    return { false, message };
}

const IMConferences::Outcome kDone { true, {} };
const char kEnded[] = "The conference has ended.";
const char kNotMember[] = "You are not a party of this conference.";

// One session: a played party, of none, by its login id.
bool sameSession(const IMConferences::Session &a, const IMConferences::Session &b)
{
    // Serials decide first: 7 and 9 differ even under one login id, and 7 equals 7 whatever the
    // login ids, which lets leaveAll() search with a serial alone. When both are 0 the login ids
    // are compared, which keeps two played parties apart.
    return a.serial == b.serial && (a.serial != 0 || SameLogin(a.loginId, b.loginId));
}

// A relayed text may not hold what would end the push early.
bool holdsEndMark(const QByteArray &text)
{
    return text.contains(WireFrame::kPushEnd);
}

} // namespace

IMConferences::IMConferences(Push push, int bytesPerSecond)
    : m_push(std::move(push))
    , m_pushed(bytesPerSecond)
{ }

bool IMConferences::mayPush(int conferenceId, const QList<IMMessage> &events)
{
    // Counts the bytes one member receives, framing included, not multiplied by the number of
    // members.
    qsizetype bytes = 0;
    for (const IMMessage &e : events)
        bytes += WireFrame::encodePush("IMM:", EncodeIMMessage(e)).size();
    // Held to INT_MAX before the narrowing, so that a huge sum does not become a negative int.
    return m_pushed.spend(QByteArray::number(conferenceId), int(qMin<qsizetype>(bytes, INT_MAX)));
}

int IMConferences::create(const Session &caller)
{
    // A conference counts while its caller is in it or while nobody is. One the caller has left to
    // others no longer counts, so a long-running talk does not use up the caller's allowance.
    const auto held = std::count_if(m_conferences.cbegin(), m_conferences.cend(),
                                    [&](const auto &entry) {
                                        const Conference &c = entry.second;
                                        return sameSession(c.caller, caller)
                                            && (c.members.isEmpty() || member(c, caller));
                                    });
    if (held >= kMaxCalledConferences)
        return 0;
    // Ids start at 1 and are not given twice, so 0 can mean a refusal and the id of an ended
    // conference does not find a later one.
    const int id = m_nextId++;
    m_conferences[id].caller = caller;
    return id;
}

// The pointer stays good while other conferences come and go, because a std::map does not move its
// entries, but not past the erasing of this one.
IMConferences::Conference *IMConferences::find(int conferenceId)
{
    const auto it = m_conferences.find(conferenceId);
    return it == m_conferences.end() ? nullptr : &it->second;
}

// The result points into c.members and is good only until that list changes.
const IMConferences::Party *IMConferences::member(const Conference &c, const Session &session)
{
    for (const Party &p : c.members) {
        if (sameSession(p.session, session))
            return &p;
    }
    return nullptr;
}

const IMConferences::Party *IMConferences::memberByLogin(const Conference &c,
                                                         const QByteArray &loginId)
{
    for (const Party &p : c.members) {
        if (SameLogin(p.session.loginId, loginId))
            return &p;
    }
    return nullptr;
}

bool IMConferences::isMember(int conferenceId, const Session &session) const
{
    const auto it = m_conferences.find(conferenceId);
    return it != m_conferences.end() && member(it->second, session);
}

void IMConferences::pushToMembers(const Conference &c, const IMMessage &event,
                                  const Session &except)
{
    for (const Party &p : c.members) {
        if (FindPlayedParty(p.session.loginId) || sameSession(p.session, except))
            continue;
        // This call can lead to the end of a session, but the list must not change while the loop
        // walks it.
        m_push(p.session, event);
    }
}

void IMConferences::addMember(int conferenceId, Conference &c, const Session &session,
                              const QByteArray &name)
{
    // The colour follows the count of joins, not of members: after three joins and one leaving,
    // the next party gets PartyColour(3), where the member count would give PartyColour(2) again.
    const Party party { session, name.isEmpty() ? session.loginId : name, PartyColour(c.joins++) };
    // Sent before the party is appended, so the newcomer does not hear of its own joining; join()
    // gives it the whole list in the reply. The empty Session at the end excepts nobody.
    pushToMembers(c, PartyJoinedEvent(conferenceId, session.loginId, party.name, party.colour), {});
    c.members.append(party);
    // A used invitation must go. Kept, it would let the session back in after leaving, and would
    // be revoked later although it had been taken up.
    c.invitations.removeIf([&](const Invitation &i) { return sameSession(i.invitee, session); });
}

JoinReply IMConferences::join(int conferenceId, const Session &session, const QByteArray &name)
{
    Conference *c = find(conferenceId);
    if (!c)
        return { false, kEnded, 0, {} };
    // Joining twice is no error: a session already in skips the checks and the event, keeps its
    // first name and gets the present list of parties again.
    if (!member(*c, session)) {
        const bool invited
            = std::any_of(c->invitations.cbegin(), c->invitations.cend(),
                          [&](const Invitation &i) { return sameSession(i.invitee, session); });
        // The caller needs no invitation, not even to come back after leaving, as long as the
        // conference lasts.
        if (!invited && !sameSession(c->caller, session))
            return { false, "You have not been invited to this conference.", 0, {} };
        // Every event about the party carries its name.
        if (holdsEndMark(name))
            return { false, "A nickname may not contain \"!!EOM!!\".", 0, {} };
        if (c->members.size() >= kMaxMembers)
            return { false, "The conference is full.", 0, {} };
        addMember(conferenceId, *c, session, name.trimmed());
    }
    // Read after addMember(), so the newcomer is in it: a caller who joins its own new conference
    // gets a count of 1 and its own entry.
    JoinReply reply { true, {}, int(c->members.size()), {} };
    for (const Party &p : c->members)
        reply.parties.append({ p.session.loginId, p.name, p.colour });
    return reply;
}

IMConferences::Outcome IMConferences::invite(int conferenceId, const Session &inviter,
                                             const Session &party, bool partyAvailable)
{
    Conference *c = find(conferenceId);
    if (!c)
        return refused(kEnded);
    const Party *from = member(*c, inviter);
    if (!from)
        return refused(kNotMember);
    if (party.loginId.isEmpty())
        return refused("There is nobody to invite.");
    // Compared by login id, not by session, so one login cannot be in the conference with two
    // sessions through an invitation.
    if (memberByLogin(*c, party.loginId))
        return { false, party.loginId + " is already in the conference." };
    if (!partyAvailable)
        return { false, party.loginId + " is not available right now." };
    if (c->members.size() >= kMaxMembers)
        return refused("The conference is full.");
    if (const PlayedParty *played = FindPlayedParty(party.loginId)) {
        addMember(conferenceId, *c, { 0, played->loginId }, played->name);
        return kDone;
    }
    const bool pending
        = std::any_of(c->invitations.cbegin(), c->invitations.cend(),
                      [&](const Invitation &i) { return sameSession(i.invitee, party); });
    // Inviting again repeats the push but adds no second record, so one later revocation is
    // enough. The record stays with the first inviter.
    if (!pending)
        c->invitations.append({ party, from->session, from->name });
    m_push(party, InvitationEvent(conferenceId, from->session.loginId, from->name, party.loginId));
    return kDone;
}

IMConferences::Outcome IMConferences::leave(int conferenceId, const Session &requester,
                                            const QByteArray &loginId)
{
    Conference *c = find(conferenceId);
    if (!c)
        return refused(kEnded);
    // The login id only tells leaving from dropping somebody else; who leaves is then settled by
    // the session.
    if (SameLogin(requester.loginId, loginId)) {
        if (!member(*c, requester)) {
            // A caller who never joined gives the conference up.
            if (!sameSession(c->caller, requester))
                return refused(kNotMember);
            if (c->members.isEmpty())
                m_conferences.erase(conferenceId);
            return kDone;
        }
        removeMember(conferenceId, requester, false);
        return kDone;
    }
    // The caller keeps this right only while it is a member itself.
    if (!member(*c, requester) || !sameSession(c->caller, requester))
        return refused("Only the caller may drop a party.");
    const Party *p = memberByLogin(*c, loginId);
    if (!p)
        return refused(kNotMember);
    // The dropped party hears it too: its window closes on its own leaving.
    removeMember(conferenceId, p->session, true);
    return kDone;
}

void IMConferences::removeMember(int conferenceId, const Session &session, bool toldToo)
{
    Conference *c = find(conferenceId);
    const Party *p = c ? member(*c, session) : nullptr;
    if (!p)
        return;
    // A copy is needed: p, and the session argument too when leave() drops a party, refer into
    // c->members, which changes below.
    const Party gone = *p;
    pushToMembers(*c, PartyLeftEvent(conferenceId, gone.session.loginId, gone.name),
                  toldToo ? Session {} : gone.session);
    // A session a push ended (its socket failed) leaves after the walk: c is still there.
    c->members.removeIf([&](const Party &m) { return sameSession(m.session, gone.session); });
    const bool anyoneReal = std::any_of(c->members.cbegin(), c->members.cend(), [](const Party &m) {
        return !FindPlayedParty(m.session.loginId);
    });
    // An invitation goes with the one who made it, and with the conference.
    QList<Invitation> revoked;
    // With a real party left, only the invitations made by the leaver go; with none left, all go.
    // They are collected here and told of later, when the lists are settled.
    c->invitations.removeIf([&](const Invitation &i) {
        if (anyoneReal && !sameSession(i.inviter, gone.session))
            return false;
        revoked.append(i);
        return true;
    });
    // From here c may be gone, so the loop below works on the collected copies.
    if (!anyoneReal)
        m_conferences.erase(conferenceId);
    for (const Invitation &i : revoked)
        m_push(i.invitee, InvitationRevokedEvent(conferenceId, i.inviter.loginId, i.inviterName));
}

void IMConferences::leaveAll(quint64 session)
{
    if (session == 0)
        return;
    const Session ended { session, {} };
    // The ids are collected first because removeMember() may erase the very conference a walk over
    // the map stands on.
    QList<int> ids;
    for (auto &[id, c] : m_conferences) {
        // Nobody is left to tell of an invitation to it.
        c.invitations.removeIf([&](const Invitation &i) { return sameSession(i.invitee, ended); });
        if (member(c, ended) || sameSession(c.caller, ended))
            ids.append(id);
    }
    for (const int id : ids) {
        Conference *c = find(id);
        if (!c)
            continue;
        if (member(*c, ended))
            removeMember(id, ended, false);
        else if (c->members.isEmpty()) // called and never joined: given up
            m_conferences.erase(id);
    }
}

IMConferences::Outcome IMConferences::typing(int conferenceId, const Session &session, bool typing)
{
    Conference *c = find(conferenceId);
    const Party *p = c ? member(*c, session) : nullptr;
    if (!p)
        return refused(kNotMember);
    const IMMessage event = TypingEvent(conferenceId, p->session.loginId, p->name, typing);
    // Asked after the membership test, so a stranger's notices do not use up the conference's
    // budget.
    if (!mayPush(conferenceId, { event }))
        return refused(kTooFast);
    pushToMembers(*c, event, session);
    return kDone;
}

IMConferences::Outcome IMConferences::message(int conferenceId, const Session &session,
                                              QByteArray text)
{
    Conference *c = find(conferenceId);
    const Party *p = c ? member(*c, session) : nullptr;
    if (!p)
        return refused(kNotMember);
    text.replace('\t', ' ');
    if (holdsEndMark(text))
        return refused("A message may not contain \"!!EOM!!\".");
    if (text.trimmed().isEmpty())
        return refused("There is no message to send.");
    // The limit is in bytes and includes it: 4000 pass, 4001 do not.
    if (text.size() > kMaxTextBytes)
        return refused("The message is too long.");
    // The sender too: its window shows its own message only as the server relays it.
    const QList<IMMessage> events = QList<IMMessage> {
        ChatMessageEvent(conferenceId, p->session.loginId, p->name, p->colour, text)
    } + playedAnswers(conferenceId, *c, session);
    // The message and its answers are charged as one, so they go out together or not at all. With
    // two played parties that is five events: the message, and a typing notice and an answer from
    // each.
    if (!mayPush(conferenceId, events))
        return refused(kTooFast);
    // Each event reaches all the members before the next one starts, so everybody sees the message
    // ahead of the answers.
    for (const IMMessage &event : events)
        pushToMembers(*c, event, {});
    return kDone;
}

QList<IMMessage> IMConferences::playedAnswers(int conferenceId, const Conference &c,
                                              const Session &sender)
{
    QList<IMMessage> answers;
    // Played parties do not answer one another, which could go on without end.
    if (FindPlayedParty(sender.loginId))
        return answers;
    for (const Party &p : c.members) {
        const PlayedParty *played = FindPlayedParty(p.session.loginId);
        if (!played)
            continue;
        answers.append(TypingEvent(conferenceId, p.session.loginId, p.name, true));
        answers.append(
            ChatMessageEvent(conferenceId, p.session.loginId, p.name, p.colour, played->answer));
    }
    return answers;
}

IMConferences::Outcome IMConferences::shareSearch(int conferenceId, const Session &session,
                                                  const QByteArray &criteria)
{
    Conference *c = find(conferenceId);
    const Party *p = c ? member(*c, session) : nullptr;
    if (!p)
        return refused(kNotMember);
    if (holdsEndMark(criteria))
        return refused("The search criteria may not contain \"!!EOM!!\".");
    if (criteria.size() > kMaxTextBytes)
        return refused("The search criteria are too long.");
    // The order matters: tabs become blanks before bars become tabs, so only the bars part the
    // fields. "a", tab, "b|c" gives the two fields "a b" and "c". The inner QByteArray is a copy,
    // since replace() changes its object.
    const IMMessage event
        = SearchSharedEvent(conferenceId, p->session.loginId, p->name,
                            PipesToTabs(QByteArray(criteria).replace('\t', ' ')), p->colour);
    if (!mayPush(conferenceId, { event }))
        return refused(kTooFast);
    pushToMembers(*c, event, session);
    return kDone;
}

IMConferences::Outcome IMConferences::acknowledgeSearch(int conferenceId, const Session &session,
                                                        const QByteArray &sender)
{
    Conference *c = find(conferenceId);
    const Party *p = c ? member(*c, session) : nullptr;
    if (!p)
        return refused(kNotMember);
    const Party *to = memberByLogin(*c, sender);
    if (!to || sameSession(to->session, session))
        return refused("The sender is not a party of this conference.");
    // A played party is sent nothing, so no bytes are counted for it, and the request still
    // succeeds.
    if (!FindPlayedParty(to->session.loginId)) {
        const IMMessage notice
            = PartyNoticeEvent(conferenceId, p->session.loginId, p->name,
                               "has opened the search you sent in a new product search tab.");
        if (!mayPush(conferenceId, { notice }))
            return refused(kTooFast);
        m_push(to->session, notice);
    }
    return kDone;
}
