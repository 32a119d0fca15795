// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include "common/protocol/imcodec.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>

// The parties the stand-in plays itself, always online, so that a demo needs one client: the
// help desk, the research assistance desk and Acme's two call groups. Each joins when invited and
// answers every message with a fixed reply, after a typing notice.
struct PlayedParty
{
    const char *loginId;
    const char *name;
    const char *company;
    const char *answer;
};
// Nothing for a login id no party has (letter case ignored).
const PlayedParty *FindPlayedParty(const QByteArray &loginId);
// The login id the help desk target ("999999") reaches.
inline constexpr char kHelpDeskLogin[] = "helpdesk";
inline constexpr char kHelpDeskTarget[] = "999999";
// The login id the product search's live research assistance ("#TAVOLiveAssist") reaches.
inline constexpr char kLiveAssistLogin[] = "liveassist";
inline constexpr char kLiveAssistTarget[] = "#TAVOLiveAssist";
// The desk a call target names (the targets above, exactly as written); nothing for any other.
const PlayedParty *FindDesk(const QByteArray &target);
// Acme's call groups' parties.
inline constexpr char kAcmeSalesLogin[] = "acmesales";
inline constexpr char kAcmeServiceLogin[] = "acmeservice";

// Login ids compare without regard to letter case (ASCII, as the accounts table does).
bool SameLogin(const QByteArray &a, const QByteArray &b);

// The colour of the n-th party to join a conference: Windows colours (0x00BBGGRR) that read
// on white.
int PartyColour(int n);

// Central time now: the schedule clock a test set, else the real clock turned into U.S.
// Central time.
QDateTime CentralTime(const std::optional<QDateTime> &scheduleClock);
// A schedule without blocks is always in hours; otherwise the day of week (Monday 1) and the
// half hour of centralTime must lie in one of its blocks.
bool InHours(const im::CallGroupSchedule &schedule, const QDateTime &centralTime);
