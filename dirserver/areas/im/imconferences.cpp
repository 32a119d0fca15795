// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/im/imconferences.h"

#include "dirserver/areas/im/imparties.h"

#include "common/wireframe.h"

#include <algorithm>
#include <climits>

using namespace im;

namespace {

constexpr qsizetype kMaxTextBytes = 4000;
constexpr int kMaxMembers = 50;

IMConferences::Outcome refused(const char *message)
{
    return { false, message };
}

const IMConferences::Outcome kDone { true, {} };
const char kEnded[] = "The conference has ended.";
const char kNotMember[] = "You are not a party of this conference.";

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
    qsizetype bytes = 0;
    for (const IMMessage &e : events)
        bytes += WireFrame::encodePush("IMM:", EncodeIMMessage(e)).size();
    return m_pushed.spend(QByteArray::number(conferenceId), int(qMin<qsizetype>(bytes, INT_MAX)));
}

int IMConferences::create(const QByteArray &caller)
{
    const auto held = std::count_if(m_conferences.cbegin(), m_conferences.cend(),
                                    [&](const auto &entry) {
                                        const Conference &c = entry.second;
                                        return SameLogin(c.caller, caller)
                                            && (c.members.isEmpty() || member(c, caller));
                                    });
    if (held >= kMaxCalledConferences)
        return 0;
    const int id = m_nextId++;
    m_conferences[id].caller = caller;
    return id;
}

IMConferences::Conference *IMConferences::find(int conferenceId)
{
    const auto it = m_conferences.find(conferenceId);
    return it == m_conferences.end() ? nullptr : &it->second;
}

const IMConferences::Party *IMConferences::member(const Conference &c, const QByteArray &loginId)
{
    for (const Party &p : c.members) {
        if (SameLogin(p.loginId, loginId))
            return &p;
    }
    return nullptr;
}

bool IMConferences::isMember(int conferenceId, const QByteArray &loginId) const
{
    const auto it = m_conferences.find(conferenceId);
    return it != m_conferences.end() && member(it->second, loginId);
}

void IMConferences::pushToMembers(const Conference &c, const IMMessage &event,
                                  const QByteArray &except)
{
    for (const Party &p : c.members) {
        if (FindPlayedParty(p.loginId) || (!except.isEmpty() && SameLogin(p.loginId, except)))
            continue;
        m_push(p.loginId, event);
    }
}

void IMConferences::addMember(int conferenceId, Conference &c, const QByteArray &loginId,
                              const QByteArray &name)
{
    const Party party { loginId, name.isEmpty() ? loginId : name, PartyColour(c.joins++) };
    pushToMembers(c, PartyJoinedEvent(conferenceId, party.loginId, party.name, party.colour));
    c.members.append(party);
    c.invitations.removeIf([&](const Invitation &i) { return SameLogin(i.invitee, loginId); });
}

JoinReply IMConferences::join(int conferenceId, const QByteArray &loginId, const QByteArray &name)
{
    Conference *c = find(conferenceId);
    if (!c)
        return { false, kEnded, 0, {} };
    if (!member(*c, loginId)) {
        const bool invited = std::any_of(c->invitations.cbegin(), c->invitations.cend(),
                                         [&](const Invitation &i) {
                                             return SameLogin(i.invitee, loginId);
                                         });
        if (!invited && !SameLogin(c->caller, loginId))
            return { false, "You have not been invited to this conference.", 0, {} };
        // Every event about the party carries its name.
        if (holdsEndMark(name))
            return { false, "A nickname may not contain \"!!EOM!!\".", 0, {} };
        if (c->members.size() >= kMaxMembers)
            return { false, "The conference is full.", 0, {} };
        addMember(conferenceId, *c, loginId, name.trimmed());
    }
    JoinReply reply { true, {}, int(c->members.size()), {} };
    for (const Party &p : c->members)
        reply.parties.append({ p.loginId, p.name, p.colour });
    return reply;
}

IMConferences::Outcome IMConferences::invite(int conferenceId, const QByteArray &inviter,
                                             const QByteArray &party, bool partyAvailable)
{
    Conference *c = find(conferenceId);
    if (!c)
        return refused(kEnded);
    const Party *from = member(*c, inviter);
    if (!from)
        return refused(kNotMember);
    if (party.isEmpty())
        return refused("There is nobody to invite.");
    if (member(*c, party))
        return { false, party + " is already in the conference." };
    if (!partyAvailable)
        return { false, party + " is not available right now." };
    if (c->members.size() >= kMaxMembers)
        return refused("The conference is full.");
    if (const PlayedParty *played = FindPlayedParty(party)) {
        addMember(conferenceId, *c, played->loginId, played->name);
        return kDone;
    }
    const bool pending = std::any_of(c->invitations.cbegin(), c->invitations.cend(),
                                     [&](const Invitation &i) {
                                         return SameLogin(i.invitee, party);
                                     });
    if (!pending)
        c->invitations.append({ party, from->loginId, from->name });
    m_push(party, InvitationEvent(conferenceId, from->loginId, from->name, party));
    return kDone;
}

IMConferences::Outcome IMConferences::leave(int conferenceId, const QByteArray &requester,
                                            const QByteArray &loginId)
{
    Conference *c = find(conferenceId);
    if (!c)
        return refused(kEnded);
    if (SameLogin(requester, loginId)) {
        if (!member(*c, loginId)) {
            // A caller who never joined gives the conference up.
            if (!SameLogin(c->caller, loginId))
                return refused(kNotMember);
            if (c->members.isEmpty())
                m_conferences.erase(conferenceId);
            return kDone;
        }
        const Party *p = member(*c, loginId);
        pushToMembers(*c, PartyLeftEvent(conferenceId, p->loginId, p->name), loginId);
        removeMember(conferenceId, loginId);
        return kDone;
    }
    if (!member(*c, requester) || !SameLogin(c->caller, requester))
        return refused("Only the caller may drop a party.");
    const Party *p = member(*c, loginId);
    if (!p)
        return refused(kNotMember);
    // The dropped party hears it too: its window closes on its own leaving.
    pushToMembers(*c, PartyLeftEvent(conferenceId, p->loginId, p->name));
    removeMember(conferenceId, loginId);
    return kDone;
}

void IMConferences::removeMember(int conferenceId, const QByteArray &loginId)
{
    Conference *c = find(conferenceId);
    if (!c)
        return;
    c->members.removeIf([&](const Party &p) { return SameLogin(p.loginId, loginId); });
    const bool anyoneReal = std::any_of(c->members.cbegin(), c->members.cend(),
                                        [](const Party &p) { return !FindPlayedParty(p.loginId); });
    // An invitation goes with the one who made it, and with the conference.
    QList<Invitation> revoked;
    c->invitations.removeIf([&](const Invitation &i) {
        if (anyoneReal && !SameLogin(i.inviter, loginId))
            return false;
        revoked.append(i);
        return true;
    });
    for (const Invitation &i : revoked)
        m_push(i.invitee, InvitationRevokedEvent(conferenceId, i.inviter, i.inviterName));
    if (!anyoneReal)
        m_conferences.erase(conferenceId);
}

void IMConferences::leaveAll(const QByteArray &loginId)
{
    QList<int> ids;
    for (const auto &[id, c] : m_conferences) {
        if (member(c, loginId) || SameLogin(c.caller, loginId))
            ids.append(id);
    }
    for (const int id : ids)
        leave(id, loginId, loginId);
}

IMConferences::Outcome IMConferences::typing(int conferenceId, const QByteArray &loginId,
                                             bool typing)
{
    Conference *c = find(conferenceId);
    const Party *p = c ? member(*c, loginId) : nullptr;
    if (!p)
        return refused(kNotMember);
    const IMMessage event = TypingEvent(conferenceId, p->loginId, p->name, typing);
    if (!mayPush(conferenceId, { event }))
        return refused(kTooFast);
    pushToMembers(*c, event, loginId);
    return kDone;
}

IMConferences::Outcome IMConferences::message(int conferenceId, const QByteArray &loginId,
                                              QByteArray text)
{
    Conference *c = find(conferenceId);
    const Party *p = c ? member(*c, loginId) : nullptr;
    if (!p)
        return refused(kNotMember);
    text.replace('\t', ' ');
    if (holdsEndMark(text))
        return refused("A message may not contain \"!!EOM!!\".");
    if (text.trimmed().isEmpty())
        return refused("There is no message to send.");
    if (text.size() > kMaxTextBytes)
        return refused("The message is too long.");
    // The sender too: its window shows its own message only as the server relays it.
    const QList<IMMessage> events
        = QList<IMMessage> { ChatMessageEvent(conferenceId, p->loginId, p->name, p->colour, text) }
        + playedAnswers(conferenceId, *c, loginId);
    if (!mayPush(conferenceId, events))
        return refused(kTooFast);
    for (const IMMessage &event : events)
        pushToMembers(*c, event);
    return kDone;
}

QList<IMMessage> IMConferences::playedAnswers(int conferenceId, const Conference &c,
                                              const QByteArray &sender)
{
    QList<IMMessage> answers;
    if (FindPlayedParty(sender))
        return answers;
    for (const Party &p : c.members) {
        const PlayedParty *played = FindPlayedParty(p.loginId);
        if (!played)
            continue;
        answers.append(TypingEvent(conferenceId, p.loginId, p.name, true));
        answers.append(ChatMessageEvent(conferenceId, p.loginId, p.name, p.colour, played->answer));
    }
    return answers;
}

IMConferences::Outcome IMConferences::shareSearch(int conferenceId, const QByteArray &loginId,
                                                  const QByteArray &criteria)
{
    Conference *c = find(conferenceId);
    const Party *p = c ? member(*c, loginId) : nullptr;
    if (!p)
        return refused(kNotMember);
    if (holdsEndMark(criteria))
        return refused("The search criteria may not contain \"!!EOM!!\".");
    if (criteria.size() > kMaxTextBytes)
        return refused("The search criteria are too long.");
    const IMMessage event
        = SearchSharedEvent(conferenceId, p->loginId, p->name,
                            PipesToTabs(QByteArray(criteria).replace('\t', ' ')), p->colour);
    if (!mayPush(conferenceId, { event }))
        return refused(kTooFast);
    pushToMembers(*c, event, loginId);
    return kDone;
}

IMConferences::Outcome IMConferences::acknowledgeSearch(int conferenceId,
                                                        const QByteArray &loginId,
                                                        const QByteArray &sender)
{
    Conference *c = find(conferenceId);
    const Party *p = c ? member(*c, loginId) : nullptr;
    if (!p)
        return refused(kNotMember);
    const Party *to = member(*c, sender);
    if (!to || SameLogin(sender, loginId))
        return refused("The sender is not a party of this conference.");
    if (!FindPlayedParty(to->loginId)) {
        const IMMessage notice
            = PartyNoticeEvent(conferenceId, p->loginId, p->name,
                               "has opened the search you sent in a new product search tab.");
        if (!mayPush(conferenceId, { notice }))
            return refused(kTooFast);
        m_push(to->loginId, notice);
    }
    return kDone;
}
