// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <array>
#include <optional>

// Instant messaging on the wire (docs/protocol.md, "Instant messaging"). Every request and
// reply is a text of tab-separated fields; lists inside a field are joined by "~" (candidates,
// parties, call groups), "," (members, schedule blocks) or "|" (quick messages, the schedule's
// three parts, a shared criteria line). The readers take any bytes: a missing number reads as
// 0, a missing text as empty, and every list stops at the limit below, so nothing a peer sends
// makes them allocate more than a few times its own size.
namespace im {

// The events of an "IMM:" push (field 0); other codes are not events.
enum class IMEvent : int {
    PartyJoined = 1000,
    PartyLeft = 1001,
    Invitation = 1010,
    InvitationRevoked = 1011,
    Typing = 1020,
    ChatMessage = 1021,
    SearchShared = 1022,
    PartyNotice = 1023,
};
bool IsIMEvent(int code);

// The body of an "IMM:" push: event, conference id, the login id and name of the party the
// event is about, and two fields whose meaning is the event's (the accessors below).
struct IMMessage
{
    IMEvent event = IMEvent::PartyJoined;
    int conferenceId = 0;
    QByteArray loginId;
    QByteArray name;
    QByteArray field4;
    QByteArray field5;

    // PartyJoined and ChatMessage: field 4; SearchShared: field 5. A Windows colour
    // (0x00BBGGRR) in decimal.
    int colour() const;
    // Typing: field 4 is "1" while the party types.
    bool typing() const;
    // ChatMessage and PartyNotice: field 5.
    QByteArray text() const;
    // SearchShared: field 4 with its bars turned back into tabs.
    QByteArray criteriaLine() const;
    // Invitation: field 4, the login id of the invited person (fields 2 and 3 are the
    // inviter).
    QByteArray invitee() const { return field4; }

    bool operator==(const IMMessage &) const = default;
};
// Nothing for a body whose field 0 is not an event code or that is longer than
// kMaxIMMessageBytes.
inline constexpr qsizetype kMaxIMMessageBytes = 64 * 1024;
std::optional<IMMessage> DecodeIMMessage(QByteArrayView body);
// The push body (without "IMM:" and the end mark); every field loses its tabs and zero bytes.
QByteArray EncodeIMMessage(const IMMessage &message);

// The event builders the stand-in relays with.
IMMessage PartyJoinedEvent(int conferenceId, const QByteArray &loginId, const QByteArray &name,
                           int colour);
IMMessage PartyLeftEvent(int conferenceId, const QByteArray &loginId, const QByteArray &name);
IMMessage InvitationEvent(int conferenceId, const QByteArray &inviterLogin,
                          const QByteArray &inviterName, const QByteArray &inviteeLogin);
IMMessage InvitationRevokedEvent(int conferenceId, const QByteArray &loginId,
                                 const QByteArray &name);
IMMessage TypingEvent(int conferenceId, const QByteArray &loginId, const QByteArray &name,
                      bool typing);
IMMessage ChatMessageEvent(int conferenceId, const QByteArray &loginId, const QByteArray &name,
                           int colour, const QByteArray &text);
// criteriaLine with tabs; the event carries it with bars.
IMMessage SearchSharedEvent(int conferenceId, const QByteArray &loginId, const QByteArray &name,
                            const QByteArray &criteriaLine, int colour);
IMMessage PartyNoticeEvent(int conferenceId, const QByteArray &loginId, const QByteArray &name,
                           const QByteArray &text);

// The bars and tabs of a shared criteria line, and the tildes of a "~" list read as tabs.
QByteArray TabsToPipes(QByteArray text);
QByteArray PipesToTabs(QByteArray text);
QByteArray TildesToTabs(QByteArray text);

// The generic reply of most commands: 0 the flag ("1" set), 1 the server's message, then the
// command's own fields.
struct FlagReply
{
    bool flag = false;
    QByteArray message;
    QList<QByteArray> extra;

    bool operator==(const FlagReply &) const = default;
};
// At most kMaxExtraFields extra fields are read.
inline constexpr int kMaxExtraFields = 8;
FlagReply DecodeFlagReply(QByteArrayView reply);
QByteArray EncodeFlagReply(bool flag, const QByteArray &message,
                           const QList<QByteArray> &extra = {});

// Someone to call, as 7001 resolves a target: the client moves the three parts back in 7050
// and never reads them; an empty route means no call is to be placed.
struct CallCandidate
{
    QByteArray key;
    QByteArray label;
    QByteArray route;

    bool operator==(const CallCandidate &) const = default;
};
inline constexpr int kMaxCandidates = 50;
// 7001's reply: 0 the count, 1 a message (for count 0), 2 the candidates' parts joined by "~".
// count is the server's; candidates holds those whose three parts are there, at most
// kMaxCandidates.
struct ResolveReply
{
    int count = 0;
    QByteArray message;
    QList<CallCandidate> candidates;

    bool operator==(const ResolveReply &) const = default;
};
ResolveReply DecodeResolveReply(QByteArrayView reply);
// count is candidates' size; parts lose their "~" and tabs.
QByteArray EncodeResolveReply(const QByteArray &message, const QList<CallCandidate> &candidates);

// 7050's payload: target, label, route, key.
struct PlaceCallRequest
{
    QByteArray target;
    QByteArray label;
    QByteArray route;
    QByteArray key;

    bool operator==(const PlaceCallRequest &) const = default;
};
QByteArray EncodePlaceCall(const PlaceCallRequest &request);
std::optional<PlaceCallRequest> DecodePlaceCall(QByteArrayView payload);
// 7050's reply is a FlagReply whose extra field 0 is the party to invite.

// The contact list (7020): group records "F", id, name and person records kind, person id,
// login id, nickname, online flag, all joined by tabs; an empty first field ends it.
struct ContactRecord
{
    bool isGroup = false;
    int id = 0; // the group id or the person id
    QByteArray name; // the group name or the nickname
    QByteArray loginId; // people only
    QByteArray kind; // people only; never "F" nor empty
    bool online = false;

    bool operator==(const ContactRecord &) const = default;
};
inline constexpr int kMaxContactRecords = 5000;
QList<ContactRecord> DecodeContactList(QByteArrayView reply);
QByteArray EncodeContactList(const QList<ContactRecord> &records);

// A party of a conference: login id, name and colour, as 7003's reply lists them joined by "~".
struct IMParty
{
    QByteArray loginId;
    QByteArray name;
    int colour = 0;

    bool operator==(const IMParty &) const = default;
};
inline constexpr int kMaxParties = 100;
// 7003's reply: flag, message, the number of parties online, the parties (up to the first empty
// login id, at most kMaxParties).
struct JoinReply
{
    bool flag = false;
    QByteArray message;
    int online = 0;
    QList<IMParty> parties;

    bool operator==(const JoinReply &) const = default;
};
JoinReply DecodeJoinReply(QByteArrayView reply);
QByteArray EncodeJoinReply(const JoinReply &reply);

// A company's call group. Names hold no "~" or "|", and nor do the schedule's messages: each
// would split the groups or the schedule when read back.
struct CallGroup
{
    int id = 0;
    QByteArray name;
    QByteArray members; // the chosen members joined by ","
    bool tryAnyone = false;
    QByteArray schedule; // the schedule text (CallGroupSchedule)

    bool operator==(const CallGroup &) const = default;
};
inline constexpr int kMaxCallGroups = 50;
inline constexpr int kMaxSelectableMembers = 500;
// 7040's reply: 0 the number of groups, 1 their five fields each joined by "~", 2 the
// selectable members joined by ",". At most kMaxCallGroups groups are read, the first.
struct CallGroupList
{
    QList<CallGroup> groups;
    QList<QByteArray> members;

    bool operator==(const CallGroupList &) const = default;
};
CallGroupList DecodeCallGroups(QByteArrayView reply);
QByteArray EncodeCallGroups(const CallGroupList &list);
// 7041's payload: id, name, members, try-anyone "1"/"0", schedule, each followed by a tab.
// Encoding drops "~" from the name and "~" and tabs from every field.
QByteArray EncodeSaveCallGroup(const CallGroup &group);
std::optional<CallGroup> DecodeSaveCallGroup(QByteArrayView payload);
// Removes "~" and "|" from a name or a schedule message.
QByteArray WithoutListMarks(QByteArray text);

// The schedule text: blocks "day,begin,end," then "|", the after-hours message, "|", the
// message for in hours with nobody online, "|". Days 1 (Monday) to 7; times "hh:mm:00" on
// half hours, read as half-hour slots 0 (00:00) to 48 (24:00).
struct ScheduleBlock
{
    int day = 1;
    int begin = 0;
    int end = 0;

    bool operator==(const ScheduleBlock &) const = default;
};
inline constexpr int kMaxScheduleBlocks = 30;
struct CallGroupSchedule
{
    QList<ScheduleBlock> blocks;
    QByteArray afterHours;
    QByteArray unavailable;

    bool operator==(const CallGroupSchedule &) const = default;
};
// The slot of "hh:mm..." (minutes 30 give the odd slot, any other minutes the even one);
// nothing when the hours or the minutes are not digits or the slot lies outside 0..48.
std::optional<int> ScheduleSlot(QByteArrayView time);
// "hh:mm:00" of a slot.
QByteArray ScheduleSlotText(int slot);
// Reads triples until a day field is empty; a triple whose day is outside 1..7 or whose times
// give no slot, or that ends before it begins, is dropped; every other block is kept, however
// many.
CallGroupSchedule DecodeSchedule(QByteArrayView text);
// The first kMaxScheduleBlocks blocks; the messages lose "|", "~" and tabs.
QByteArray EncodeSchedule(const CallGroupSchedule &schedule);

// Quick messages: slot 0 is the welcome message (its title always empty), 1 to 9 the quick
// messages; one in use has a title. On the wire 20 fields joined by "|": title i, text i.
struct QuickMessages
{
    std::array<QByteArray, 10> titles;
    std::array<QByteArray, 10> texts;

    bool operator==(const QuickMessages &) const = default;
};
QuickMessages DecodeQuickMessages(QByteArrayView list);
// Every title and text loses "|" and tabs; title 0 is written empty.
QByteArray EncodeQuickMessages(const QuickMessages &messages);

// 7060's reply: 0 the public nickname, 1 the quick-message list.
struct StartInfo
{
    QByteArray nickname;
    QuickMessages messages;

    bool operator==(const StartInfo &) const = default;
};
StartInfo DecodeStartInfo(QByteArrayView reply);
QByteArray EncodeStartInfo(const StartInfo &info);
// 7061's payload: the trimmed nickname, tab, the list, tab.
QByteArray EncodeSavePrefs(const StartInfo &info);
std::optional<StartInfo> DecodeSavePrefs(QByteArrayView payload);

// The profile 7009 answers with: three fields, or an empty text when there is none.
struct PartyProfile
{
    QByteArray field0;
    QByteArray field1;
    QByteArray field2;

    bool operator==(const PartyProfile &) const = default;
};
std::optional<PartyProfile> DecodePartyProfile(QByteArrayView reply);
QByteArray EncodePartyProfile(const PartyProfile &profile);

// The small payloads, fields joined by tabs (TextFields::join), each field without tabs.
// 7002: conference id, label, key, party.
QByteArray EncodeInviteParty(int conferenceId, const QByteArray &label, const QByteArray &key,
                             const QByteArray &party);
struct InviteRequest
{
    int conferenceId = 0;
    QByteArray label;
    QByteArray key;
    QByteArray party;
};
std::optional<InviteRequest> DecodeInviteParty(QByteArrayView payload);
// 7003: conference id, nickname.
QByteArray EncodeJoinConference(int conferenceId, const QByteArray &nickname);
// 7004: conference id, the login id leaving (own) or dropped (another's).
QByteArray EncodeLeaveConference(int conferenceId, const QByteArray &loginId);
// 7005: conference id, then "\t1\t" or "\t0\t".
QByteArray EncodeTyping(int conferenceId, bool typing);
// 7006: conference id, text (tabs become blanks).
QByteArray EncodeSendMessage(int conferenceId, const QByteArray &text);
// 7007: conference id, the criteria line with its tabs as bars.
QByteArray EncodeSendSearch(int conferenceId, const QByteArray &criteriaLine);
// 7008: conference id, sender's login id, "1".
QByteArray EncodeShareAck(int conferenceId, const QByteArray &senderLogin);
// 7022 / 7027: id, new name; 7026: person id, group id; 7024: group id, login id, nickname.
QByteArray EncodeIdAndText(int id, const QByteArray &text);
QByteArray EncodeAddContact(int groupId, const QByteArray &loginId, const QByteArray &nickname);
QByteArray EncodeMoveContact(int personId, int groupId);

// The same payloads as the stand-in reads them: field 0 a strict number, the fields after it
// as each request lays them out; nullopt when the number is not there.
struct IdAndText
{
    int id = 0;
    QByteArray text;

    bool operator==(const IdAndText &) const = default;
};
// 7003: the nickname ends at a further tab.
std::optional<IdAndText> DecodeJoinConference(QByteArrayView payload);
// 7004, 7008 and 7022 / 7027: the login id, the sender's login id, the new name (up to a
// further tab); the field must be there, even empty.
std::optional<IdAndText> DecodeLeaveConference(QByteArrayView payload);
std::optional<IdAndText> DecodeShareAck(QByteArrayView payload);
std::optional<IdAndText> DecodeIdAndText(QByteArrayView payload);
// 7006 / 7007: the text is all the payload holds after its first tab.
std::optional<IdAndText> DecodeSendMessage(QByteArrayView payload);
std::optional<IdAndText> DecodeSendSearch(QByteArrayView payload);
struct TypingRequest
{
    int conferenceId = 0;
    bool typing = false;

    bool operator==(const TypingRequest &) const = default;
};
std::optional<TypingRequest> DecodeTyping(QByteArrayView payload);
struct AddContactRequest
{
    int groupId = 0;
    QByteArray loginId;
    QByteArray nickname;

    bool operator==(const AddContactRequest &) const = default;
};
std::optional<AddContactRequest> DecodeAddContact(QByteArrayView payload);
struct MoveContactRequest
{
    int personId = 0;
    int groupId = 0;

    bool operator==(const MoveContactRequest &) const = default;
};
std::optional<MoveContactRequest> DecodeMoveContact(QByteArrayView payload);

// Payloads of one value with the zero byte: a text (7009, 7021, 7050 and the look-ups) or a
// number (7001 status, 7023, 7025, 7041). A text is read up to its zero byte; a number must be
// strict (blanks around it allowed).
QByteArray EncodeTextPayload(const QByteArray &text);
QByteArray EncodeNumberPayload(int value);
QByteArray DecodeTextPayload(QByteArrayView payload);
std::optional<int> DecodeNumberPayload(QByteArrayView payload);

} // namespace im
