// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "dirserver/areas/im/imhandlers.h"

#include "dirserver/areas/im/imparties.h"
#include "dirserver/server/clientconnection.h"
#include "dirserver/server/commandtable.h"
#include "dirserver/server/servercontext.h"
#include "dirserver/server/serverscript.h"
#include "dirserver/server/sessionregistry.h"
#include "dirserver/store/dirstore.h"

#include "common/protocol/commands.h"
#include "common/protocol/textfields.h"
#include "common/win1252codec.h"

#include <QTimer>

#include <algorithm>

using namespace im;

namespace {

// Serves the messaging commands: handlers decode and check their payload and return an encoded
// reply, while what other users must hear goes out as pushes. Conference requests go to
// m_conferences, which calls back into push(); contacts, call groups and preferences go to m_store
// under the connection's account or organization. Sessions given to m_conferences come from
// sessionOf() or currentSession(), which watch the connection so that its end reaches leaveAll().
// An end that comes during a push waits in m_pendingLeaves, because the conferences may be walking
// their members just then.
constexpr int kMaxContactGroups = 100;
constexpr qsizetype kMaxNameBytes = 100;
constexpr qsizetype kMaxQuickMessageBytes = 500;
const char kUnreadable[] = "The request could not be read.";
const char kLogInFirst[] = "Please log in first.";
// The sender's own budget and its conference's refuse alike.
constexpr const char *kTooFast = IMConferences::kTooFast;

QByteArray okByte(bool ok)
{
    return QByteArray(1, ok ? '\1' : '\0');
}

QByteArray emptyText()
{
    return QByteArray(1, '\0');
}

QByteArray flagged(bool flag, const QByteArray &message, const QList<QByteArray> &extra = {})
{
    return EncodeFlagReply(flag, message, extra);
}

QByteArray outcomeReply(const IMConferences::Outcome &outcome)
{
    return flagged(outcome.done, outcome.message);
}

bool allDigits(const QByteArray &text)
{
    // An empty text is no number, and neither is one with a sign or a blank: "-5" is looked up as
    // a login id.
    return !text.isEmpty()
        && std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

QList<QByteArray> memberList(const QByteArray &members)
{
    QList<QByteArray> list;
    for (const QByteArray &m : members.split(',')) {
        // Blank entries are dropped and the others trimmed: "desk1, ,desk2 " gives "desk1" and
        // "desk2".
        if (!m.trimmed().isEmpty())
            list.append(m.trimmed());
    }
    return list;
}

// A schedule text keeps its three parts: a bar inside a message, or a tilde anywhere, would
// split the groups or the schedule when read back.
bool wellFormedSchedule(const QByteArray &schedule)
{
    if (schedule.contains('~'))
        return false;
    const QList<QByteArray> parts = schedule.split('|');
    // There is one part more than there are bars. Up to three parts pass, and a fourth only when
    // it is empty, which is a closing bar: "a|b|c|" passes, "a|b|c|d" does not.
    return parts.size() <= 3 || (parts.size() == 4 && parts.at(3).isEmpty());
}

// Route texts of a call candidate: a login id, or an owner's call group.
constexpr char kLoginRoute[] = "login:";
constexpr char kGroupRoute[] = "group:";

QByteArray groupRoute(IMStore::Owner kind, int owner, int groupId)
{
    // The kind is one character right after the prefix, with no colon behind it; only the owner
    // and the group id are parted by one, as in "42:7" for owner 42 and group 7.
    return kGroupRoute + QByteArray(1, char(kind)) + QByteArray::number(owner) + ':'
        + QByteArray::number(groupId);
}

struct GroupRoute
{
    IMStore::Owner kind;
    int owner;
    int groupId;
};
// Reads back what groupRoute() writes. The text has been with the client in between, so each part
// is checked and one bad part refuses the whole route.
std::optional<GroupRoute> parseGroupRoute(const QByteArray &route)
{
    if (!route.startsWith(kGroupRoute))
        return std::nullopt;
    // sizeof also counts the closing zero, so one less is the prefix's length of six.
    const QByteArray rest = route.mid(qsizetype(sizeof kGroupRoute) - 1);
    // For a bare "group:" rest is empty; mid(1) is then empty too and the split gives one part, so
    // the test below refuses it before at(0) could read past the end.
    const QList<QByteArray> parts = rest.mid(1).split(':');
    if (rest.isEmpty() || parts.size() != 2)
        return std::nullopt;
    const char kind = rest.at(0);
    // Tested before the cast below, which would turn any other character into an Owner that is
    // none of the known kinds.
    if (kind != char(IMStore::Owner::Organization) && kind != char(IMStore::Owner::Supplier))
        return std::nullopt;
    const std::optional<int> owner = TextFields::strictInt(parts.at(0));
    const std::optional<int> id = TextFields::strictInt(parts.at(1));
    if (!owner || !id)
        return std::nullopt;
    return GroupRoute { IMStore::Owner(kind), *owner, *id };
}

} // namespace

// The push callback holds this object's address, so the handlers must stay where they are for as
// long as m_conferences can push.
IMHandlers::IMHandlers(ServerContext &context)
    : m_context(context)
    , m_store(context.store)
    , m_conferences([this](const IMConferences::Session &to, const IMMessage &e) { push(to, e); },
                    context.imConferenceBytesPerSecond)
    , m_sends(context.imSendsPerSecond)
{ }

IMHandlers::~IMHandlers() = default;

void IMHandlers::registerWith(CommandTable &table)
{
    using Access = CommandTable::Access;
    // Every command added here needs a login. The refusal is what goes back without one: a number,
    // a flag with a message, a single byte or an empty text, to suit the command's reply.
    const auto add = [&](quint16 code, const QByteArray &refusal,
                         QByteArray (IMHandlers::*handler)(ClientConnection &, const QByteArray &)) {
        // The stored lambda copies the handler pointer, because add and its arguments are gone
        // when registerWith() returns.
        table.add(code, Access::LoggedIn, refusal,
                  [this, handler](ClientConnection &c, const QByteArray &p) {
                      return (this->*handler)(c, p);
                  });
    };
    const QByteArray refusedFlag = flagged(false, kLogInFirst);
    const QByteArray refusedInt = CommandTable::intReply(0);
    add(Command::IMCreateConference, refusedInt, &IMHandlers::createConference);
    add(Command::IMResolveCallee, EncodeResolveReply(kLogInFirst, {}), &IMHandlers::resolveCallee);
    add(Command::IMInviteParty, refusedFlag, &IMHandlers::inviteParty);
    add(Command::IMJoinConference, EncodeJoinReply({ false, kLogInFirst, 0, {} }),
        &IMHandlers::joinConference);
    add(Command::IMLeaveConference, okByte(false), &IMHandlers::leaveConference);
    add(Command::IMTyping, okByte(false), &IMHandlers::typing);
    add(Command::IMSendMessage, refusedFlag, &IMHandlers::sendMessage);
    add(Command::IMSendSearch, refusedFlag, &IMHandlers::sendSearch);
    add(Command::IMShareAck, refusedFlag, &IMHandlers::shareAck);
    add(Command::IMPartyDetails, emptyText(), &IMHandlers::partyDetails);
    add(Command::IMContactList, emptyText(), &IMHandlers::contactList);
    add(Command::IMNewGroup, refusedInt, &IMHandlers::newGroup);
    add(Command::IMRenameGroup, refusedFlag, &IMHandlers::renameGroup);
    add(Command::IMDeleteGroup, refusedFlag, &IMHandlers::deleteGroup);
    add(Command::IMAddContact, refusedFlag, &IMHandlers::addContact);
    add(Command::IMDeleteContact, refusedFlag, &IMHandlers::deleteContact);
    add(Command::IMMoveContact, refusedFlag, &IMHandlers::moveContact);
    add(Command::IMRenameContact, refusedFlag, &IMHandlers::renameContact);
    add(Command::IMLookupLogin, emptyText(), &IMHandlers::lookupLogin);
    add(Command::IMCallGroups, emptyText(), &IMHandlers::callGroups);
    add(Command::IMSaveCallGroup, refusedInt, &IMHandlers::saveCallGroup);
    add(Command::IMDeleteCallGroup, okByte(false), &IMHandlers::deleteCallGroup);
    add(Command::IMPlaceCall, refusedFlag, &IMHandlers::placeCall);
    add(Command::IMSetStatus, okByte(false), &IMHandlers::setStatus);
    add(Command::IMStartInfo, emptyText(), &IMHandlers::startInfo);
    add(Command::IMSavePrefs, okByte(false), &IMHandlers::savePrefs);
}

IMConferences::Session IMHandlers::sessionOf(ClientConnection &c)
{
    // Outside any push here: what waited for one leaves before this session acts, so the
    // others hear of an earlier session of the login going before they hear of this one.
    leavePending();
    // Watched before the serial is given out, so no session gets into a conference without its end
    // being noticed.
    watch(c);
    return { c.session(), Win1252Codec::fromUnicode(c.loginId()) };
}

IMConferences::Session IMHandlers::currentSession(const QByteArray &loginId)
{
    // This is the session of a named login, not of the connection that asks. Serial 0 comes back
    // for a played party and for a user who is not logged in; invite() tells the two apart by the
    // login id and its partyAvailable argument.
    ClientConnection *c = FindPlayedParty(loginId) ? nullptr : connectionOf(loginId);
    if (!c)
        return { 0, loginId };
    watch(*c);
    return { c->session(), loginId };
}

void IMHandlers::watch(ClientConnection &c)
{
    // Without this test each request would connect the signals once more, and one end would call
    // endSession() many times over. All three connections have m_watch as their context, so they
    // go when it does.
    if (m_watched.contains(&c))
        return;
    m_watched.insert(&c);
    // Kept by address until the connection is gone: a later connection may be given it.
    QObject::connect(&c, &QObject::destroyed, &m_watch,
                     [this, connection = &c] { m_watched.remove(connection); });
    QObject::connect(&c, &ClientConnection::sessionEnded, &m_watch,
                     [this](quint64 session) { endSession(session); });
    // A close ends the session the connection still carries (0 when it has ended already).
    QObject::connect(&c, &ClientConnection::closed, &m_watch,
                     [this, connection = &c] { endSession(connection->session()); });
}

void IMHandlers::endSession(quint64 session)
{
    if (session == 0)
        return;
    // Outside a push the session leaves at once. Inside one, leaveAll() would change a member list
    // that pushToMembers() is still walking.
    if (m_pushing == 0) {
        m_conferences.leaveAll(session);
        return;
    }
    m_pendingLeaves.append(session);
    // The zero timer fires from the event loop, after the push and its callers have returned. Each
    // waiting end starts a timer; the first to fire empties the list, and the others find nothing
    // to do.
    QTimer::singleShot(0, &m_watch, [this] { leavePending(); });
}

// Each serial is taken off the list before leaveAll() runs. The pushes made there can end further
// sessions, which are appended and picked up by the same loop.
void IMHandlers::leavePending()
{
    // Each leaving concerns its own session only, whenever it runs.
    while (!m_pendingLeaves.isEmpty())
        m_conferences.leaveAll(m_pendingLeaves.takeFirst());
}

bool IMHandlers::isAvailable(const QByteArray &loginId) const
{
    if (FindPlayedParty(loginId))
        return true;
    const ClientConnection *c = connectionOf(loginId);
    // A user who is connected but has status 0 cannot be called or invited.
    return c && c->imStatus() == 1;
}

ClientConnection *IMHandlers::connectionOf(const QByteArray &loginId) const
{
    const QByteArray key = loginId.toLower();
    // The account id behind a login is asked of the store once and then kept, with 0 for none,
    // because each push and each availability test comes through here. The key is in lower case,
    // so "Desk" and "desk" share an entry.
    auto it = m_accountOfLogin.constFind(key);
    if (it == m_accountOfLogin.cend()) {
        const std::optional<AccountRecord> account
            = loginId.isEmpty() ? std::nullopt
                                : m_context.store.accountByLogin(Win1252Codec::toUnicode(loginId));
        it = m_accountOfLogin.insert(key, account ? account->companyId : 0);
    }
    ClientConnection *c = *it ? m_context.sessions.holder(*it) : nullptr;
    // The account's connection counts only when it is open, logged in and under this very login
    // id; an id remembered for the login is not enough by itself.
    if (!c || !c->isOpen() || !c->isLoggedIn()
        || c->loginId().compare(Win1252Codec::toUnicode(loginId), Qt::CaseInsensitive) != 0)
        return nullptr;
    return c;
}

bool IMHandlers::mayPassOn(ClientConnection &c)
{
    // Counted by login id and not by connection, so logging in again brings no new allowance.
    // Asking already uses it up, so a handler asks once for each request.
    return m_sends.take(Win1252Codec::fromUnicode(c.loginId()));
}

bool IMHandlers::isKnown(const QByteArray &loginId) const
{
    // Known means that the login exists, online or not; isAvailable() tells whether it can be
    // reached now.
    return FindPlayedParty(loginId)
        || (!loginId.isEmpty()
            && m_context.store.accountByLogin(Win1252Codec::toUnicode(loginId)).has_value());
}

void IMHandlers::push(const IMConferences::Session &to, const IMMessage &event)
{
    if (to.serial == 0 || FindPlayedParty(to.loginId))
        return;
    ClientConnection *c = connectionOf(to.loginId);
    // The login may have logged in again since: an event meant for session 5 must not reach
    // session 6.
    if (!c || c->session() != to.serial)
        return;
    // queuePush() may end the session, which comes back into endSession(); a count above 0 makes
    // that end wait. It is a count and not a flag so that a push inside another does not clear it
    // too soon.
    ++m_pushing;
    c->queuePush("IMM:", EncodeIMMessage(event));
    --m_pushing;
}

int IMHandlers::organization(const ClientConnection &c) const
{
    const std::optional<AccountRecord> account = m_context.store.accountById(c.companyId());
    // A sub-account stands for its main account: account 31 with main account 12 gives 12. With a
    // main account of 0, or no record, the connection's own company id is used.
    return account && account->mainAccount != 0 ? account->mainAccount : c.companyId();
}

IMHandlers::Answer IMHandlers::answerOf(IMStore::Owner kind, int owner,
                                        const CallGroup &group, const QByteArray &caller) const
{
    const CallGroupSchedule schedule = DecodeSchedule(group.schedule);
    // The time comes from the server script's clock, so the script decides what counts as now for
    // the group's hours.
    const bool inHours = InHours(schedule, CentralTime(m_context.script.scheduleClock()));
    const QList<QByteArray> members = memberList(group.members);
    const auto firstAvailable = [&](const QList<QByteArray> &logins) -> QByteArray {
        for (const QByteArray &login : logins) {
            // The caller is passed over, or a member calling its own group could be connected to
            // itself.
            if (!SameLogin(login, caller) && isAvailable(login))
                return login;
        }
        return {};
    };
    QByteArray party = inHours ? firstAvailable(members) : QByteArray();
    // tryAnyone sets the hours aside: the members are tried whatever the time, then for an
    // organization all its logins. Outside the hours, a free member is thus found with tryAnyone,
    // while without it the caller gets the after-hours text.
    if (party.isEmpty() && group.tryAnyone) {
        party = firstAvailable(members);
        if (party.isEmpty() && kind == IMStore::Owner::Organization)
            party = firstAvailable(m_store.organizationLogins(owner));
    }
    if (!party.isEmpty())
        return { party, {} };
    // The hours choose the text even when tryAnyone has searched and found nobody. A text from the
    // schedule goes before the built-in one.
    if (!inHours) {
        return { {}, schedule.afterHours.isEmpty()
                     ? group.name + " is not available at this time."
                     : schedule.afterHours };
    }
    return { {}, schedule.unavailable.isEmpty()
                 ? "Nobody in " + group.name + " can take a call right now."
                 : schedule.unavailable };
}

QByteArray IMHandlers::createConference(ClientConnection &c, const QByteArray &)
{
    // An id of 0 tells the client that the caller already holds too many conferences.
    return CommandTable::intReply(m_conferences.create(sessionOf(c)));
}

QByteArray IMHandlers::resolveCallee(ClientConnection &c, const QByteArray &payload)
{
    const QByteArray target = DecodeTextPayload(payload).trimmed();
    const QByteArray own = sessionOf(c).loginId;
    if (target.isEmpty())
        return EncodeResolveReply("There is nobody to call.", {});
    // Desks are tried first, so a desk wins over a login id or a number with the same text.
    if (const PlayedParty *desk = FindDesk(target)) {
        return EncodeResolveReply({}, { { desk->loginId, desk->loginId,
                                          kLoginRoute + QByteArray(desk->loginId) } });
    }
    if (!allDigits(target)) {
        if (!isKnown(target))
            return EncodeResolveReply("There is no TAVOim user with the login ID " + target + ".",
                                      {});
        if (SameLogin(target, own))
            return EncodeResolveReply("You cannot call yourself.", {});
        // A known user is returned even when offline; placeCall() tests whether the user can be
        // reached.
        return EncodeResolveReply({}, { { target, target, kLoginRoute + target } });
    }
    // A number: a supplier's call groups, or those of an organization by its main account.
    const std::optional<int> number = TextFields::strictInt(target);
    IMStore::Owner kind = IMStore::Owner::Supplier;
    // The supplier's groups go first: where a number has groups as a supplier and as an
    // organization, only the supplier's are offered.
    QList<CallGroup> groups = number ? m_store.callGroups(kind, *number) : QList<CallGroup>();
    if (groups.isEmpty() && number) {
        kind = IMStore::Owner::Organization;
        groups = m_store.callGroups(kind, *number);
    }
    // Digits too long for an int leave number empty and groups with it, so they end here as well.
    // Past this line number holds a value, which the loop relies on.
    if (groups.isEmpty())
        return EncodeResolveReply("Nobody at this company can be reached through TAVOim.", {});
    QList<CallCandidate> candidates;
    QByteArray whyNot;
    // Groups that somebody can answer become candidates. Of the others only the first reason is
    // kept, and it is sent when no group can answer: one closed and one open group give one
    // candidate and no message.
    for (const CallGroup &g : groups) {
        const Answer answer = answerOf(kind, *number, g, own);
        if (!answer.party.isEmpty())
            candidates.append({ QByteArray::number(g.id), g.name, groupRoute(kind, *number, g.id) });
        else if (whyNot.isEmpty())
            whyNot = answer.whyNot;
    }
    return EncodeResolveReply(candidates.isEmpty() ? whyNot : QByteArray(), candidates);
}

QByteArray IMHandlers::placeCall(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<PlaceCallRequest> request = DecodePlaceCall(payload);
    if (!request)
        return flagged(false, kUnreadable);
    const QByteArray own = sessionOf(c).loginId;
    QByteArray party;
    // The route comes back from the client, perhaps long after resolveCallee() made it, so the
    // caller, the login and its availability are all tested here.
    if (request->route.startsWith(kLoginRoute)) {
        party = request->route.mid(qsizetype(sizeof kLoginRoute) - 1);
        if (SameLogin(party, own))
            return flagged(false, "You cannot call yourself.");
        if (!isKnown(party))
            return flagged(false, "There is no TAVOim user with the login ID " + party + ".");
        if (!isAvailable(party))
            return flagged(false, party + " is not available right now.");
    } else if (const std::optional<GroupRoute> route = parseGroupRoute(request->route)) {
        // A group route names no person, and the group may have been deleted since the route was
        // made.
        const std::optional<CallGroup> group
            = m_store.callGroup(route->kind, route->owner, route->groupId);
        if (!group)
            return flagged(false, "That call group no longer exists.");
        // The person is chosen now, because whoever was free when the callee was resolved may be
        // gone.
        const Answer answer = answerOf(route->kind, route->owner, *group, own);
        if (answer.party.isEmpty())
            return flagged(false, answer.whyNot);
        party = answer.party;
    } else {
        return flagged(false, "There is nobody to call.");
    }
    // No conference is made or joined here; the reply only names the party to invite.
    return flagged(true, {}, { party });
}

QByteArray IMHandlers::setStatus(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<int> status = DecodeNumberPayload(payload);
    // Anything but 0 or 1 is refused and leaves the present status as it was.
    if (!status || (*status != 0 && *status != 1))
        return okByte(false);
    c.setIMStatus(*status);
    return okByte(true);
}

QByteArray IMHandlers::joinConference(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<IdAndText> request = DecodeJoinConference(payload);
    if (!request)
        return EncodeJoinReply({ false, kUnreadable, 0, {} });
    // Asked after the decoding, so a request that cannot be read costs nothing of the allowance.
    if (!mayPassOn(c))
        return EncodeJoinReply({ false, kTooFast, 0, {} });
    // The list marks go first and the rest is cut to 100 bytes, so a long name is shortened and
    // not refused. An empty one is passed on, and addMember() then shows the login id.
    return EncodeJoinReply(m_conferences.join(request->id, sessionOf(c),
                                              WithoutListMarks(request->text).left(kMaxNameBytes)));
}

QByteArray IMHandlers::inviteParty(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<InviteRequest> request = DecodeInviteParty(payload);
    if (!request)
        return flagged(false, kUnreadable);
    if (!mayPassOn(c))
        return flagged(false, kTooFast);
    // Taken before the invited party is looked up: sessionOf() lets the waiting leavings run
    // first, so the invitation meets the present list of members.
    const IMConferences::Session inviter = sessionOf(c);
    const QByteArray party = request->party.trimmed();
    // An unknown or offline login is still passed on, with available false, so that invite() can
    // pick the right refusal, for instance that the party is already in.
    const bool available = isKnown(party) && isAvailable(party);
    return outcomeReply(
        m_conferences.invite(request->conferenceId, inviter, currentSession(party), available));
}

QByteArray IMHandlers::leaveConference(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<IdAndText> request = DecodeLeaveConference(payload);
    if (!request)
        return okByte(false);
    // Leaving is not charged to the allowance, so a user who has sent too much can still get out.
    return okByte(m_conferences.leave(request->id, sessionOf(c), request->text).done);
}

QByteArray IMHandlers::typing(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<TypingRequest> request = DecodeTyping(payload);
    // A single byte has no room for a reason, so a bad payload, too many requests and a conference
    // the session is not in all look alike to the client.
    if (!request || !mayPassOn(c))
        return okByte(false);
    return okByte(m_conferences.typing(request->conferenceId, sessionOf(c), request->typing).done);
}

QByteArray IMHandlers::sendMessage(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<IdAndText> request = DecodeSendMessage(payload);
    if (!request)
        return flagged(false, kUnreadable);
    // This allowance is the sender's, across all its conferences; message() then charges the
    // conference's own. A text can pass here and still be refused there.
    if (!mayPassOn(c))
        return flagged(false, kTooFast);
    return outcomeReply(m_conferences.message(request->id, sessionOf(c), request->text));
}

QByteArray IMHandlers::sendSearch(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<IdAndText> request = DecodeSendSearch(payload);
    if (!request)
        return flagged(false, kUnreadable);
    if (!mayPassOn(c))
        return flagged(false, kTooFast);
    // The text still has bars between its fields here; shareSearch() turns them into tabs.
    return outcomeReply(m_conferences.shareSearch(request->id, sessionOf(c), request->text));
}

QByteArray IMHandlers::shareAck(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<IdAndText> request = DecodeShareAck(payload);
    if (!request)
        return flagged(false, kUnreadable);
    if (!mayPassOn(c))
        return flagged(false, kTooFast);
    // The text is the login id of the member who shared the search, and that member alone is told.
    return outcomeReply(m_conferences.acknowledgeSearch(request->id, sessionOf(c), request->text));
}

QByteArray IMHandlers::partyDetails(ClientConnection &, const QByteArray &payload)
{
    const QByteArray login = DecodeTextPayload(payload).trimmed();
    if (const PlayedParty *played = FindPlayedParty(login))
        return EncodePartyProfile({ played->company, "Always online", played->name });
    if (login.isEmpty())
        return emptyText();
    const std::optional<AccountRecord> a
        = m_context.store.accountByLogin(Win1252Codec::toUnicode(login));
    if (!a)
        return emptyText();
    QString place = a->mailCity;
    // The comma comes only between two parts: "Springfield" and "IL" give "Springfield, IL", while
    // a state without a city stands alone.
    if (!a->mailState.isEmpty())
        place += (place.isEmpty() ? QString() : QStringLiteral(", ")) + a->mailState;
    return EncodePartyProfile({ Win1252Codec::fromUnicode(a->companyName),
                                Win1252Codec::fromUnicode(place),
                                Win1252Codec::fromUnicode(a->contact) });
}

QByteArray IMHandlers::contactList(ClientConnection &c, const QByteArray &)
{
    // Read once and matched to the groups in memory, instead of asking the store again for each
    // group.
    const QList<IMStore::Person> people = m_store.people(c.companyId());
    QList<ContactRecord> records;
    for (const IMStore::Group &g : m_store.groups(c.companyId())) {
        // A person's record holds no group id: its place after the group's record is what ties the
        // two together, so this order must stay.
        records.append({ true, g.id, g.name, {}, {}, false });
        for (const IMStore::Person &p : people) {
            if (p.groupId == g.id)
                records.append({ false, p.id, p.nickname, p.loginId, "P", isAvailable(p.loginId) });
        }
    }
    return EncodeContactList(records);
}

QByteArray IMHandlers::newGroup(ClientConnection &c, const QByteArray &payload)
{
    const QByteArray name = TextFields::noTabs(DecodeTextPayload(payload)).trimmed();
    // An empty name, one over 100 bytes and a full list all give 0. With 99 groups one more is
    // still taken, with 100 none.
    if (name.isEmpty() || name.size() > kMaxNameBytes
        || m_store.groupCount(c.companyId()) >= kMaxContactGroups)
        return CommandTable::intReply(0);
    return CommandTable::intReply(m_store.addGroup(c.companyId(), name));
}

QByteArray IMHandlers::renameGroup(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<IdAndText> request = DecodeIdAndText(payload);
    if (!request)
        return flagged(false, kUnreadable);
    const QByteArray name = request->text.trimmed();
    if (name.isEmpty() || name.size() > kMaxNameBytes)
        return flagged(false, "The group must have a name.");
    // The id comes from the client, so the account goes with it to the store; a failure is
    // reported as a missing group.
    if (!m_store.renameGroup(c.companyId(), request->id, name))
        return flagged(false, "The group was not found.");
    return flagged(true, {});
}

QByteArray IMHandlers::deleteGroup(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<int> id = DecodeNumberPayload(payload);
    if (!id)
        return flagged(false, kUnreadable);
    if (!m_store.deleteGroup(c.companyId(), *id))
        return flagged(false, "The group was not found.");
    return flagged(true, {});
}

QByteArray IMHandlers::addContact(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<AddContactRequest> request = DecodeAddContact(payload);
    if (!request)
        return flagged(false, kUnreadable);
    const QByteArray login = request->loginId.trimmed();
    QByteArray nickname = request->nickname.trimmed();
    if (!isKnown(login))
        return flagged(false, "There is no TAVOim user with the login ID " + login + ".");
    if (!m_store.hasGroup(c.companyId(), request->groupId))
        return flagged(false, "The group was not found.");
    const QList<IMStore::Person> people = m_store.people(c.companyId());
    // A login may be in several groups but only once in each.
    if (std::any_of(people.cbegin(), people.cend(), [&](const IMStore::Person &p) {
            return p.groupId == request->groupId && SameLogin(p.loginId, login);
        }))
        return flagged(false, login + " is already in this group.");
    if (nickname.isEmpty())
        nickname = login;
    // A long nickname is cut here, while renameContact() refuses one.
    const int id = m_store.addPerson(c.companyId(), request->groupId, login,
                                     nickname.left(kMaxNameBytes));
    if (id == 0)
        return flagged(false, "The person could not be added.");
    // The reply brings the new person's id and whether it is available, so the client can show the
    // entry without asking for the whole list.
    return flagged(true, {}, { QByteArray::number(id), isAvailable(login) ? "1" : "0" });
}

QByteArray IMHandlers::deleteContact(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<int> id = DecodeNumberPayload(payload);
    if (!id)
        return flagged(false, kUnreadable);
    if (!m_store.deletePerson(c.companyId(), *id))
        return flagged(false, "The person was not found.");
    return flagged(true, {});
}

QByteArray IMHandlers::moveContact(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<MoveContactRequest> request = DecodeMoveContact(payload);
    if (!request)
        return flagged(false, kUnreadable);
    // movePerson() has one result for every failure. With the person found first, a failure below
    // can be reported as a missing group.
    if (!m_store.person(c.companyId(), request->personId))
        return flagged(false, "The person was not found.");
    if (!m_store.movePerson(c.companyId(), request->personId, request->groupId))
        return flagged(false, "The group was not found.");
    return flagged(true, {});
}

QByteArray IMHandlers::renameContact(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<IdAndText> request = DecodeIdAndText(payload);
    if (!request)
        return flagged(false, kUnreadable);
    const QByteArray nickname = request->text.trimmed();
    // An overlong name gets the same message as an empty one.
    if (nickname.isEmpty() || nickname.size() > kMaxNameBytes)
        return flagged(false, "The party must have a name.");
    if (!m_store.renamePerson(c.companyId(), request->id, nickname))
        return flagged(false, "The person was not found.");
    return flagged(true, {});
}

QByteArray IMHandlers::lookupLogin(ClientConnection &, const QByteArray &payload)
{
    const QByteArray login = TextFields::noTabs(DecodeTextPayload(payload)).trimmed();
    if (const PlayedParty *played = FindPlayedParty(login))
        return TextFields::join({ played->name });
    const std::optional<AccountRecord> a = login.isEmpty()
        ? std::nullopt
        : m_context.store.accountByLogin(Win1252Codec::toUnicode(login));
    // An unknown login is answered with itself, so the client still has something to show.
    if (!a)
        return TextFields::join({ login });
    // The names are tried in order: the nickname the user saved, the contact in the account, then
    // the login id.
    const std::optional<StartInfo> prefs = m_store.prefs(a->companyId);
    if (prefs && !prefs->nickname.isEmpty())
        return TextFields::join({ prefs->nickname });
    return TextFields::join({ a->contact.isEmpty() ? login : Win1252Codec::fromUnicode(a->contact) });
}

QByteArray IMHandlers::callGroups(ClientConnection &c, const QByteArray &)
{
    // Call groups belong to the organization, so a main account and its sub-accounts share one set
    // of them.
    const int org = organization(c);
    return EncodeCallGroups({ m_store.callGroups(IMStore::Owner::Organization, org),
                              m_store.organizationLogins(org) });
}

QByteArray IMHandlers::saveCallGroup(ClientConnection &c, const QByteArray &payload)
{
    const QByteArray refused = CommandTable::intReply(0);
    std::optional<CallGroup> group = DecodeSaveCallGroup(payload);
    if (!group)
        return refused;
    group->name = group->name.trimmed();
    // The name is compared with its own form without list marks, so one that holds such a mark is
    // refused and not quietly changed.
    if (group->name.isEmpty() || group->name.size() > kMaxNameBytes
        || group->name != WithoutListMarks(group->name) || !wellFormedSchedule(group->schedule))
        return refused;
    const int org = organization(c);
    const QList<QByteArray> logins = m_store.organizationLogins(org);
    const QList<QByteArray> members = memberList(group->members);
    // Each member must be a login of the caller's own organization; a single stranger refuses the
    // whole group.
    for (const QByteArray &m : members) {
        if (std::none_of(logins.cbegin(), logins.cend(),
                         [&](const QByteArray &l) { return SameLogin(l, m); }))
            return refused;
    }
    // A group without members can be answered only through tryAnyone, which falls back on all the
    // organization's logins. With neither, nobody could take its calls.
    if (members.isEmpty() && !group->tryAnyone)
        return refused;
    // Stored in the cleaned form: "desk1, ,desk2 " is saved as "desk1,desk2".
    group->members = members.join(',');
    // The limit holds for new groups only, which come with id 0; with the list full, the existing
    // ones can still be changed.
    if (group->id == 0
        && m_store.callGroups(IMStore::Owner::Organization, org).size() >= kMaxCallGroups)
        return refused;
    return CommandTable::intReply(
        m_store.saveCallGroup(IMStore::Owner::Organization, org, *group));
}

QByteArray IMHandlers::deleteCallGroup(ClientConnection &c, const QByteArray &payload)
{
    const std::optional<int> id = DecodeNumberPayload(payload);
    // The id is tested first, so the store is not asked when the payload holds no number.
    return okByte(id && m_store.deleteCallGroup(IMStore::Owner::Organization, organization(c), *id));
}

QByteArray IMHandlers::startInfo(ClientConnection &c, const QByteArray &)
{
    // An account that has saved no preferences gets a default StartInfo.
    return EncodeStartInfo(m_store.prefs(c.companyId()).value_or(StartInfo {}));
}

QByteArray IMHandlers::savePrefs(ClientConnection &c, const QByteArray &payload)
{
    std::optional<StartInfo> info = DecodeSavePrefs(payload);
    if (!info)
        return okByte(false);
    info->nickname = info->nickname.trimmed();
    const auto tooLong = [](const QByteArray &text) { return text.size() > kMaxQuickMessageBytes; };
    // One text over its limit refuses the whole save, and nothing is cut: a quick message of 500
    // bytes passes, one of 501 does not. The nickname may be empty, and lookupLogin() then uses
    // the account's contact.
    if (info->nickname.size() > kMaxNameBytes
        || std::any_of(info->messages.titles.cbegin(), info->messages.titles.cend(), tooLong)
        || std::any_of(info->messages.texts.cbegin(), info->messages.texts.cend(), tooLong))
        return okByte(false);
    return okByte(m_store.savePrefs(c.companyId(), *info));
}
