// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/imcodec.h"

// Hands a conference event to its window's handler with the fields the event carries; the
// invitation events belong to the manager and are not a window's (false).
//
//   if (TfrmIMChat *chat = FindChat(message.conferenceId))
//       RouteIMEvent(message, *chat);
template<typename Window> bool RouteIMEvent(const im::IMMessage &message, Window &window)
{
    using im::IMEvent;
    switch (message.event) {
    case IMEvent::PartyJoined:
        window.ShowPartyJoined(message.loginId, message.name, message.colour());
        return true;
    case IMEvent::PartyLeft:
        window.ShowPartyLeft(message.loginId, message.name);
        return true;
    case IMEvent::Typing:
        window.ShowTyping(message.loginId, message.name, message.typing());
        return true;
    case IMEvent::ChatMessage:
        window.ShowChatMessage(message.loginId, message.name, message.text(), message.colour());
        return true;
    case IMEvent::SearchShared:
        window.ShowSharedSearch(message.loginId, message.name, message.criteriaLine(),
                                message.colour());
        return true;
    case IMEvent::PartyNotice:
        window.ShowPartyNotice(message.loginId, message.name, message.text());
        return true;
    case IMEvent::Invitation:
    case IMEvent::InvitationRevoked:
        break;
    }
    return false;
}

// Whether the event is about a conference window (the others are the manager's own).
inline bool IsConferenceEvent(im::IMEvent event)
{
    return event != im::IMEvent::Invitation && event != im::IMEvent::InvitationRevoked;
}
