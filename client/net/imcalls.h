// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "client/net/servercall.h"
#include "common/protocol/imcodec.h"

class TCM;

// Instant messaging's requests (see servercall.h). A "flag, message" reply is Answered when
// its flag is set and Refused, with the server's message in the value, when it is not.
namespace calls {

// 7001: Answered whenever the reply reads, count 0 included (the message says why).
ServerCall<im::ResolveReply> imResolveCallee(TCM &cm, const QByteArray &target);
// 7050: extra field 0 of the value is the party to invite.
ServerCall<im::FlagReply> imPlaceCall(TCM &cm, const im::PlaceCallRequest &request);
// 7051.
ServerCall<bool> imSetStatus(TCM &cm, int status);

// 7000: the new conference's id; Refused (0) when none was made.
ServerCall<qint32> imCreateConference(TCM &cm);
// 7003.
ServerCall<im::JoinReply> imJoinConference(TCM &cm, int conferenceId, const QByteArray &nickname);
// 7002.
ServerCall<im::FlagReply> imInviteParty(TCM &cm, int conferenceId, const QByteArray &label,
                                        const QByteArray &key, const QByteArray &party);
// 7004: leaving (the own login id) or dropping another party.
ServerCall<bool> imLeaveConference(TCM &cm, int conferenceId, const QByteArray &loginId);
// 7005.
ServerCall<bool> imTyping(TCM &cm, int conferenceId, bool typing);
// 7006.
ServerCall<im::FlagReply> imSendMessage(TCM &cm, int conferenceId, const QByteArray &text);
// 7007: the criteria line with its tabs.
ServerCall<im::FlagReply> imSendSearch(TCM &cm, int conferenceId, const QByteArray &criteriaLine);
// 7008: the window does not wait for its outcome.
ServerCall<im::FlagReply> imShareAck(TCM &cm, int conferenceId, const QByteArray &senderLogin);
// 7009: Refused when the party has no profile.
ServerCall<im::PartyProfile> imPartyDetails(TCM &cm, const QByteArray &loginId);

// 7020: an empty list is Answered.
ServerCall<QList<im::ContactRecord>> imContactList(TCM &cm);
// 7021: the new group's id; Refused (0) when none was made.
ServerCall<qint32> imNewGroup(TCM &cm, const QByteArray &name);
// 7022, 7023, 7024 (extra 0 the person id, 1 the online flag), 7025, 7026, 7027.
ServerCall<im::FlagReply> imRenameGroup(TCM &cm, int groupId, const QByteArray &name);
ServerCall<im::FlagReply> imDeleteGroup(TCM &cm, int groupId);
ServerCall<im::FlagReply> imAddContact(TCM &cm, int groupId, const QByteArray &loginId,
                                       const QByteArray &nickname);
ServerCall<im::FlagReply> imDeleteContact(TCM &cm, int personId);
ServerCall<im::FlagReply> imMoveContact(TCM &cm, int personId, int groupId);
ServerCall<im::FlagReply> imRenameContact(TCM &cm, int personId, const QByteArray &nickname);
// 7028: the proposed nickname; an empty one is Answered.
ServerCall<QByteArray> imLookupLogin(TCM &cm, const QByteArray &loginId);

// 7040: an empty list is Answered.
ServerCall<im::CallGroupList> imCallGroups(TCM &cm);
// 7041: the group's id; Refused (0) when it was not saved.
ServerCall<qint32> imSaveCallGroup(TCM &cm, const im::CallGroup &group);
// 7042.
ServerCall<bool> imDeleteCallGroup(TCM &cm, int groupId);

// 7060.
ServerCall<im::StartInfo> imStartInfo(TCM &cm);
// 7061: Refused when the server did not keep them.
ServerCall<bool> imSavePrefs(TCM &cm, const im::StartInfo &info);

} // namespace calls
