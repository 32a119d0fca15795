// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "client/net/imcalls.h"

#include "common/protocol/commands.h"

using namespace im;

namespace calls {

namespace {

// A text reply read by decode; an empty reply is the decoded empty text, Answered.
template<typename F>
auto decodedText(TCM &cm, quint16 code, const QByteArray &payload, F &&decode)
    -> ServerCall<decltype(decode(QByteArrayView()))>
{
    using Value = decltype(decode(QByteArrayView()));
    // The lambda holds decode by reference, so whenReplied has to run it before this function
    // returns. Whatever decode makes of a reply is marked Answered, so callers must look for a
    // "not found" in the value itself.
    return servercall::text(cm, code, payload).whenReplied([&](const QByteArray &reply) {
        return ServerCall<Value> { CallStatus::Answered, decode(reply) };
    });
}

// A reply whose flag tells an answer from a refusal.
template<typename Value, typename Decode>
ServerCall<Value> flaggedAs(TCM &cm, quint16 code, const QByteArray &payload, Decode &&decode)
{
    return servercall::text(cm, code, payload).whenReplied([&](const QByteArray &reply) {
        Value value = decode(reply);
        // A refusal still carries the decoded value, so the caller can read the rest of the reply.
        // Value needs a flag member that converts to bool.
        const CallStatus status = value.flag ? CallStatus::Answered : CallStatus::Refused;
        return ServerCall<Value> { status, std::move(value) };
    });
}

ServerCall<FlagReply> flagged(TCM &cm, quint16 code, const QByteArray &payload)
{
    // Value is named here because flaggedAs cannot deduce it from its arguments.
    return flaggedAs<FlagReply>(cm, code, payload, DecodeFlagReply);
}

} // namespace

ServerCall<ResolveReply> imResolveCallee(TCM &cm, const QByteArray &target)
{
    // Uses decodedText, so the status is Answered for each decoded reply; whether the callee was
    // resolved has to be read from the ResolveReply.
    return decodedText(cm, Command::IMResolveCallee, EncodeTextPayload(target), DecodeResolveReply);
}

ServerCall<FlagReply> imPlaceCall(TCM &cm, const PlaceCallRequest &request)
{
    return flagged(cm, Command::IMPlaceCall, EncodePlaceCall(request));
}

ServerCall<bool> imSetStatus(TCM &cm, int status)
{
    return servercall::ok(cm, Command::IMSetStatus, EncodeNumberPayload(status));
}

ServerCall<qint32> imCreateConference(TCM &cm)
{
    // The payload is one zero byte, not an empty array as in imContactList. The size is given
    // because QByteArray("\0") would stop at the terminator and be empty.
    return servercall::number(cm, Command::IMCreateConference, QByteArray(1, '\0'));
}

ServerCall<JoinReply> imJoinConference(TCM &cm, int conferenceId, const QByteArray &nickname)
{
    // Calls flaggedAs directly because flagged() always decodes to a FlagReply, while a join
    // returns its own reply type. The flag rule is the same: a false flag gives Refused with the
    // JoinReply still filled in.
    return flaggedAs<JoinReply>(cm, Command::IMJoinConference,
                                EncodeJoinConference(conferenceId, nickname), DecodeJoinReply);
}

ServerCall<FlagReply> imInviteParty(TCM &cm, int conferenceId, const QByteArray &label,
                                    const QByteArray &key, const QByteArray &party)
{
    // label, key and party share one type, so swapped arguments would compile; keep this order in
    // step with EncodeInviteParty.
    return flagged(cm, Command::IMInviteParty, EncodeInviteParty(conferenceId, label, key, party));
}

ServerCall<bool> imLeaveConference(TCM &cm, int conferenceId, const QByteArray &loginId)
{
    return servercall::ok(cm, Command::IMLeaveConference,
                          EncodeLeaveConference(conferenceId, loginId));
}

ServerCall<bool> imTyping(TCM &cm, int conferenceId, bool typing)
{
    return servercall::ok(cm, Command::IMTyping, EncodeTyping(conferenceId, typing));
}

ServerCall<FlagReply> imSendMessage(TCM &cm, int conferenceId, const QByteArray &text)
{
    return flagged(cm, Command::IMSendMessage, EncodeSendMessage(conferenceId, text));
}

ServerCall<FlagReply> imSendSearch(TCM &cm, int conferenceId, const QByteArray &criteriaLine)
{
    return flagged(cm, Command::IMSendSearch, EncodeSendSearch(conferenceId, criteriaLine));
}

ServerCall<FlagReply> imShareAck(TCM &cm, int conferenceId, const QByteArray &senderLogin)
{
    return flagged(cm, Command::IMShareAck, EncodeShareAck(conferenceId, senderLogin));
}

ServerCall<PartyProfile> imPartyDetails(TCM &cm, const QByteArray &loginId)
{
    // Goes through servercall::decoded with CallStatus::Refused, since decodedText would mark
    // whatever it decoded as Answered.
    return servercall::decoded<PartyProfile>(
        servercall::text(cm, Command::IMPartyDetails, EncodeTextPayload(loginId)),
        DecodePartyProfile, CallStatus::Refused);
}

ServerCall<QList<ContactRecord>> imContactList(TCM &cm)
{
    // An empty reply is decoded like any other and counts as Answered, so it does not show up as a
    // failed call.
    return decodedText(cm, Command::IMContactList, {}, DecodeContactList);
}

ServerCall<qint32> imNewGroup(TCM &cm, const QByteArray &name)
{
    return servercall::number(cm, Command::IMNewGroup, EncodeTextPayload(name));
}

ServerCall<FlagReply> imRenameGroup(TCM &cm, int groupId, const QByteArray &name)
{
    // The payload has the same shape as in imRenameContact; only the command tells a group id from
    // a person id.
    return flagged(cm, Command::IMRenameGroup, EncodeIdAndText(groupId, name));
}

ServerCall<FlagReply> imDeleteGroup(TCM &cm, int groupId)
{
    // imDeleteContact and imDeleteCallGroup encode their ids the same way, so an id passed to the
    // wrong one of the three still makes a well-formed request.
    return flagged(cm, Command::IMDeleteGroup, EncodeNumberPayload(groupId));
}

ServerCall<FlagReply> imAddContact(TCM &cm, int groupId, const QByteArray &loginId,
                                   const QByteArray &nickname)
{
    return flagged(cm, Command::IMAddContact, EncodeAddContact(groupId, loginId, nickname));
}

ServerCall<FlagReply> imDeleteContact(TCM &cm, int personId)
{
    return flagged(cm, Command::IMDeleteContact, EncodeNumberPayload(personId));
}

ServerCall<FlagReply> imMoveContact(TCM &cm, int personId, int groupId)
{
    // Both ids are plain ints, so the compiler cannot catch a swap: the person comes first, then
    // the group.
    return flagged(cm, Command::IMMoveContact, EncodeMoveContact(personId, groupId));
}

ServerCall<FlagReply> imRenameContact(TCM &cm, int personId, const QByteArray &nickname)
{
    return flagged(cm, Command::IMRenameContact, EncodeIdAndText(personId, nickname));
}

ServerCall<QByteArray> imLookupLogin(TCM &cm, const QByteArray &loginId)
{
    // The lambda's return type sets the result type of the call. toByteArray makes a deep copy, so
    // the result does not point into the reply buffer after that is gone.
    return decodedText(cm, Command::IMLookupLogin, EncodeTextPayload(loginId),
                       [](QByteArrayView reply) { return reply.toByteArray(); });
}

ServerCall<CallGroupList> imCallGroups(TCM &cm)
{
    return decodedText(cm, Command::IMCallGroups, {}, DecodeCallGroups);
}

ServerCall<qint32> imSaveCallGroup(TCM &cm, const CallGroup &group)
{
    return servercall::number(cm, Command::IMSaveCallGroup, EncodeSaveCallGroup(group));
}

ServerCall<bool> imDeleteCallGroup(TCM &cm, int groupId)
{
    return servercall::ok(cm, Command::IMDeleteCallGroup, EncodeNumberPayload(groupId));
}

ServerCall<StartInfo> imStartInfo(TCM &cm)
{
    return decodedText(cm, Command::IMStartInfo, {}, DecodeStartInfo);
}

ServerCall<bool> imSavePrefs(TCM &cm, const StartInfo &info)
{
    // Takes the type that imStartInfo returns, so a caller can change the fetched value and hand
    // it back.
    return servercall::ok(cm, Command::IMSavePrefs, EncodeSavePrefs(info));
}

} // namespace calls
